// The barcode objects' cases, one table or check each: readable text height, printed rows, the
// anchor kept across a change of symbology, the display modes, rescaling to a new printer,
// the grip, the bearer frame, print values refused or given by use default, the 2D symbol,
// and the glyph factory's kinds.
#include "BarcodeFixtures.h"

#include "common/zErrorMg.h"
#include "testing/PainterPrinter.h"
#include "testing/RecordingPrinter.h"
#include "vantu/document/gBHatch.h"
#include "vantu/document/gBarcode2DData.h"
#include "vantu/document/gGrip.h"
#include "vantu/document/gRectData.h"
#include "vantu/document/gStripeData.h"
#include "vantu/document/gTextData.h"
#include "vantu/objects/gBCGrip.h"
#include "vantu/objects/gBarcode2D.h"
#include "vantu/objects/gBarcodeFacade.h"
#include "vantu/objects/gGraphicObjectFactory.h"
#include "vantu/objects/gRectangle.h"
#include "vantu/objects/gStripe.h"
#include "vantu/objects/gSymbologyGlyphs.h"
#include "vantu/objects/gText.h"
#include "vantu/objects/gXBarcode.h"

#include <QFile>
#include <QPainter>

using namespace vantu;
using namespace vantu::document;
using namespace vantu::objects;
using namespace vantu::objects::testing;
using vantu::testing::TRecordingPrinter;

namespace {

class BarcodeCases : public BarcodeTest {
protected:
    void draw(TGlyph_Ge& G, uint8_t Modes = 1, double Zoom = 1) {
        QImage Page = Canvas(1200, 900);
        QPainter P(&Page);
        TViewData V = MakeView(Zoom);
        V.DisplayModes = Modes;
        G.Draw(P, V);
    }
    QString readable(TBarCodeData& D) { return D.GetReadableTextData().Lines.value(0).mid(1); }
    // The one picture a 2D symbol prints at 96 dots an inch.
    TRecordingPrinter::TPictureCall printed(TBarcode2DData& D) {
        TBarcode2D G(&D);
        TRecordingPrinter P;
        P.Resolution = 96;
        TViewData V = MakeView(1);
        G.Print(P, V);
        EXPECT_EQ(P.Pictures.size(), 1u);
        return P.Pictures.empty() ? TRecordingPrinter::TPictureCall{} : P.Pictures[0];
    }
    QString log() {
        QFile F(ErrorLogFileName());
        return F.open(QIODevice::ReadOnly) ? QString::fromLatin1(F.readAll()) : QString();
    }
};

// round(round(96 x 12 / 72) x 1.2): 16 pixels, 19.2 units, 19.
TEST_F(BarcodeCases, DockedTextHeightFromTheCappedFontSize) {
    auto D = barcode(bc_CODE128_Auto, QStringLiteral("Code 128"), 6);
    D->SetFontSize(12);
    TBarcodeFacade G(D.get());
    draw(G);
    ASSERT_GE(G.Glyph->FontSizeCap, 12);
    EXPECT_EQ(D->TextHeight, 19);
    EXPECT_EQ(D->GetReadableTextData().Height, 19);
    // The cap below the font size decides: 8 points give round(round(10.67) x 1.2) = 13.
    G.Glyph->FontSizeCap = 8;
    EXPECT_EQ(G.Glyph->ReadableTextHeight(), 13);
}

// Bars are uniform along their length: 40 dots go as 2 rows, 10 stay 10; a pattern of several
// rows keeps them.
TEST_F(BarcodeCases, PrintedRowsShrinkAlongTheBars) {
    auto D = barcode(bc_CODE128_Auto, QStringLiteral("Code 128"));
    TBarcodeFacade F(D.get());
    TBarCodeGlyph& G = *F.Glyph;
    const QImage Row(95, 1, QImage::Format_RGB32), Column(1, 95, QImage::Format_RGB32);
    struct Case {
        int32_t Angle;
        const QImage* Pattern;
        TRect Target;
        QSize Size;
    } Cases[] = {{0, &Row, {0, 0, 190, 40}, {190, 2}},
                 {0, &Row, {0, 0, 190, 10}, {190, 10}},
                 {180, &Row, {0, 0, 190, 40}, {190, 2}},
                 {90, &Column, {0, 0, 40, 190}, {2, 190}}};
    for (const Case& C : Cases) {
        G.Angle = C.Angle;
        EXPECT_EQ(G.CompressPattern(*C.Pattern, C.Target).size(), C.Size) << C.Angle;
    }
    G.Angle = 0;
    const QImage Postnet(63, 3, QImage::Format_RGB32);
    EXPECT_EQ(G.CompressPattern(Postnet, {0, 0, 126, 48}).size(), QSize(126, 3));
}

// A symbol turned by 90 that changes to one with an add-on keeps its turned origin corner.
TEST_F(BarcodeCases, ANewSymbologyKeepsTheTurnedOrigin) {
    auto D = barcode(bc_EAN13, QStringLiteral("300254030013"), 2, 60, 200, 200);
    D->SetAngle(90);
    TBarcodeFacade G(D.get());
    draw(G);
    G.UpdateRotatedOrigin();
    const TDoublePoint Before{D->VisualXOrigin, D->VisualYOrigin};
    const TDoublePoint Origin{D->XOrigin, D->YOrigin};
    TBarCodeGlyph* Old = G.Glyph.get();
    D->SetBarcodeType(bc_EAN13_5d);
    D->SetBCText(QStringLiteral("30025403001351234"));
    D->ChangeKind = 3;
    D->ChangeCode = 17;
    D->Notify();
    ASSERT_NE(G.Glyph.get(), Old);
    ASSERT_NE(dynamic_cast<TXBarcode*>(G.Glyph.get()), nullptr);
    draw(G);
    // The origin moved so that the turned corner stays.
    EXPECT_NE(D->YOrigin, Origin.Y);
    EXPECT_NEAR(D->VisualXOrigin, Before.X, 1e-6);
    EXPECT_NEAR(D->VisualYOrigin, Before.Y, 1e-6);
    // A narrow bar one dot wider from the toolbar: the symbol grows, the corner stays.
    const TDoublePoint Corner{D->VisualXOrigin, D->VisualYOrigin};
    D->Ratio.SetNarrowBar(3);
    D->ChangeKind = 3;
    D->ChangeCode = 20;
    D->Notify();
    draw(G);
    EXPECT_NEAR(D->VisualXOrigin, Corner.X, 1e-6);
    EXPECT_NEAR(D->VisualYOrigin, Corner.Y, 1e-6);
    // A notification of a type that did not change keeps the glyph.
    TBarCodeGlyph* Same = G.Glyph.get();
    D->ChangeKind = 3;
    D->ChangeCode = 17;
    D->Notify();
    EXPECT_EQ(G.Glyph.get(), Same);
}

// Field sizes: a field without a maximum length shows "NO LIMITS" over nine characters; an
// EAN-13 shows its twelve data characters as "@"; field values show the caption, or "Invalid
// data" over the sample; design data come back.
TEST_F(BarcodeCases, DisplayModesOfABoundBarcode) {
    auto A = barcode(bc_CODE128_Auto, QStringLiteral("Design"));
    A->DynamicsFieldName = QStringLiteral("Serial");
    TBarcodeFacade GA(A.get());
    GA.SetCaptionSize(0);
    draw(GA, 2);
    EXPECT_EQ(readable(*A), QStringLiteral("NO LIMITS"));
    EXPECT_EQ(A->BCText, QStringLiteral("XXXXXXXXX"));
    GA.SetCaptionSize(5);
    draw(GA, 2);
    EXPECT_EQ(readable(*A), QStringLiteral("@@@@@"));
    GA.SetCaption(QStringLiteral("4711"));
    draw(GA, 4);
    EXPECT_EQ(A->BCText, QStringLiteral("4711"));
    draw(GA, 1);
    EXPECT_EQ(A->BCText, QStringLiteral("Design"));

    auto E = barcode(bc_EAN13, QStringLiteral("300254030013"));
    E->DynamicsFieldName = QStringLiteral("Item");
    TBarcodeFacade GE(E.get());
    draw(GE, 2);
    EXPECT_EQ(readable(*E), QString(12, u'@'));
    EXPECT_EQ(E->BCText, QStringLiteral("300254030013"));
    GE.SetCaption(QStringLiteral("not digits"));
    draw(GE, 4);
    EXPECT_EQ(readable(*E), QStringLiteral("Invalid data"));
    EXPECT_EQ(E->BCText, TEAN13::Class()->GetSampleData());

    // The variable name cleared: the hatch goes and the design data come back.
    GA.SetCaption(QStringLiteral("4711"));
    draw(GA, 4);
    ASSERT_NE(dynamic_cast<TBCHatch*>(GA.GetDecorator()), nullptr);
    A->DynamicsFieldName.clear();
    A->ChangeKind = 3;
    A->ChangeCode = 15;
    A->Notify();
    EXPECT_EQ(GA.GetDecorator(), nullptr);
    EXPECT_EQ(A->BCText, QStringLiteral("Design"));
    EXPECT_EQ(GA.Glyph->DisplayMode, 1);
}

TEST_F(BarcodeCases, GripResizesNarrowBarAndBarHeight) {
    EXPECT_EQ(ResizedNarrowBar(3, 300, 200), 4); // 4.5, halves to even
    EXPECT_EQ(ResizedNarrowBar(2, 300, 200), 3);
    EXPECT_EQ(ResizedNarrowBar(2, 300, 0), 2); // no start width: unchanged

    auto D = barcode(bc_CODE128_Auto, QStringLiteral("Code 128"), 3, 60, 100, 100);
    TBarcodeFacade G(D.get());
    draw(G);
    std::unique_ptr<TGlyph_Ge> Grip(G.CreateGrip());
    auto* BC = dynamic_cast<TBCGrip*>(Grip.get());
    ASSERT_NE(BC, nullptr);
    BC->TransformShape();
    BC->ComputeHandles();
    // The right edge's middle, dragged to 1.5 times the width.
    const TDoublePoint Right = BC->Handles[3];
    EXPECT_NE(BC->HitHandle(Right.X, Right.Y), 0);
    const double W = Right.X - 100;
    BC->BeginResize(3, Right.X, Right.Y);
    BC->ResizeTo(100 + 1.5 * W, Right.Y);
    BC->CommitMove();
    EXPECT_EQ(D->Ratio.NarrowBar, 4);
    // The corners cannot be taken; the top edge dragged down below the minimum keeps 15.
    BC->TransformShape();
    BC->ComputeHandles();
    EXPECT_EQ(BC->HitHandle(BC->Handles[0].X, BC->Handles[0].Y), 0);
    const TDoublePoint Top = BC->Handles[1];
    BC->BeginResize(1, Top.X, Top.Y);
    BC->ResizeTo(Top.X, Top.Y + 200);
    BC->CommitMove();
    EXPECT_EQ(D->BarHeight, 15);
}

// 1.9 mm: 7 pixels at 96 pixels per inch and zoom 1, 15 dots at 203 dots per inch.
TEST_F(BarcodeCases, BearerFrameOfItf14) {
    EXPECT_EQ(BearerThickness(96), 7);
    EXPECT_EQ(BearerThickness(203), 15);
    programState().PrinterResolution = QPoint(203, 203);
    auto D = barcode(bc_ITF14, QStringLiteral("1540014128876"), 2);
    TBarcodeFacade G(D.get());
    TRecordingPrinter P;
    P.Resolution = 203;
    TViewData V;
    V.SetTransform({0, 0}, {203.0 / 96, 203.0 / 96}, 0);
    V.Resolution = QPoint(203, 203);
    G.Print(P, V);
    ASSERT_EQ(P.Polylines.size(), 1u);
    EXPECT_EQ(P.Polylines[0].size(), 5);
    EXPECT_EQ(P.PenWidth, 15u);
}

// A refused value prints nothing unless use default gives the document's own data; either way
// the glyph reports it once, with its field, for the job to log and tell; an empty value stays
// silent. GS1-128 takes bracketed values. A manual Code 128 value without a code set of its own
// takes the design data's when that makes it valid (a counter's "0001" under "^B").
TEST_F(BarcodeCases, RefusedPrintValues) {
    struct Case {
        TBarcodeEnum Type;
        const char* Design;
        const char* Value;
        bool UseDefault;
        bool Visible;
        const char* Data; // the data printed
        bool Refused;
    } Cases[] = {
        {bc_EAN13, "300254030013", "ABC", false, false, nullptr, true},
        {bc_EAN13, "300254030013", "", false, false, nullptr, false},
        {bc_EAN13, "300254030013", "ABC", true, true, "300254030013", true},
        {bc_EAN13, "300254030013", "123456789012", false, true, "123456789012", false},
        {bc_EAN128, "^F100123456789123456789", "(01)12345678901231", false, true,
         "^F10112345678901231", false},
        {bc_EAN128, "^F100123456789123456789", "(99)ab(", true, true, "^F100123456789123456789",
         true},
        {bc_EAN128, "^F100123456789123456789", "(99)ab(", false, false, nullptr, true},
        // the add-on's digits refused: nothing of the composite prints
        {bc_EAN13_5d, "30025403001351234", "300254030013ABCDE", false, false, nullptr, true},
        {bc_CODE128_Man, "^BCode 128", "0001", true, true, "^B0001", false},
        {bc_CODE128_Man, "^BCode 128", "0001", false, true, "^B0001", false},
        {bc_CODE128_Man, "^C12345678", "0012", true, true, "^C0012", false},
        // its own code set stays, valid or not
        {bc_CODE128_Man, "^BCode 128", "^A0001", true, true, "^A0001", false},
        {bc_CODE128_Man, "^C12345678", "^C001", true, true, "^C12345678", true},
        // no code set makes an odd count of digits valid under C
        {bc_CODE128_Man, "^C12345678", "001", true, true, "^C12345678", true},
        {bc_CODE128_Man, "^C12345678", "001", false, false, nullptr, true},
    };
    for (const Case& C : Cases) {
        SCOPED_TRACE(std::string(C.Design) + " <- " + C.Value);
        auto D = barcode(C.Type, QString::fromLatin1(C.Design));
        D->UseDefault = C.UseDefault;
        D->DynamicsFieldName = QStringLiteral("Field");
        TBarcodeFacade G(D.get());
        G.SetVariableValue(QString::fromLatin1(C.Value));
        EXPECT_EQ(G.GetVisible(), C.Visible);
        if (C.Data) {
            EXPECT_EQ(G.GetDataText(), QString::fromLatin1(C.Data));
        }
        EXPECT_EQ(G.PrintsDesignData(), C.Refused && C.UseDefault);
        TRefusedValue refused;
        ASSERT_EQ(G.TakeRefusedValue(refused), C.Refused);
        if (C.Refused) {
            EXPECT_EQ(refused.Field, QStringLiteral("Field"));
            EXPECT_EQ(refused.Value, QString::fromLatin1(C.Value));
            EXPECT_EQ(refused.DesignData, C.UseDefault);
        }
        EXPECT_FALSE(G.TakeRefusedValue(refused)) << "told once";
    }
    // The bracketed value shows its brackets.
    auto D = barcode(bc_EAN128, QStringLiteral("^F100123456789123456789"));
    TBarcodeFacade G(D.get());
    G.SetVariableValue(QStringLiteral("(01)12345678901231"));
    EXPECT_EQ(readable(*D), QStringLiteral("(01)12345678901231"));
}

// Postnet never shows a guard row; RSS-14 stacked's separator changes its rows, not its zone.
TEST_F(BarcodeCases, PostnetAndStackedRows) {
    auto P = barcode(bc_Postnet, QStringLiteral("1234"), 2);
    P->SetGuardHeight(6);
    TBarcodeFacade GP(P.get());
    draw(GP);
    EXPECT_EQ(P->GuardHeight, 0);
    EXPECT_FALSE(GP.Glyph->HasGuardRow);
    EXPECT_EQ(GP.Glyph->BarsBitmap.height(), 3);

    QImage Rows[2];
    double Height[2];
    for (int k = 0; k < 2; ++k) {
        auto R = barcode(bc_RSS14_Stacked, QStringLiteral("200123456789"), 2);
        R->SeparatorHeight = k == 0 ? 1 : 3;
        TBarcodeFacade GR(R.get());
        draw(GR);
        Rows[k] = GR.Glyph->BarsBitmap;
        Height[k] = GR.Glyph->BarsRect.Bottom - GR.Glyph->BarsRect.Top;
    }
    EXPECT_EQ(Rows[1].height(), Rows[0].height() + 2);
    EXPECT_EQ(Height[0], Height[1]);
}

TEST_F(BarcodeCases, FacadeHeightAndGrips) {
    auto D = barcode(bc_EAN13, QStringLiteral("300254030013"));
    TBarcodeFacade G(D.get());
    EXPECT_GT(G.GetHeight(), 0);
    // A grip made while another one wraps the facade replaces it.
    TGlyph_Ge* First = G.CreateGrip();
    ASSERT_EQ(G.GetDecorator(), First);
    std::unique_ptr<TGlyph_Ge> Second(G.CreateGrip());
    EXPECT_EQ(G.GetDecorator(), Second.get());
}

// ---- Two-dimensional barcodes ----

std::unique_ptr<TBarcode2DData> matrix(TBarcode2DEnum Type, const QString& Data) {
    auto D = TBarcode2DData::CreateAt(40, 40);
    D->SetBarcodeType(Type);
    if (Type == bc2d_DATAMATRIX)
        D->SetECCLevel(200);
    D->SetXModule(4);
    D->SetYModule(4);
    D->SetData(Data);
    D->LoadFromParams();
    return D;
}

// Code 28 rescales the modules to the new printer, from the dots they were drawn in: 2 dots at
// 203 are 3 at 300, 2 of the screen's 96 (no printer) 6 at 300, 4 of a 2D symbol 12 (12.5,
// halves to even), and a 2D symbol's frame with them; the same resolution changes nothing. A symbol
// of the facade, one with an add-on (a glyph of its own) and a 2D symbol, each drawn in a view of
// the dots it was made in and told as the screen list tells it.
TEST_F(BarcodeCases, NarrowBarFollowsTheNewPrinterResolution) {
    enum TShape { Linear, AddOn, Matrix };
    const char* const Shapes[] = {"Code 128", "EAN-13 with an add-on", "Data Matrix"};
    const struct {
        TShape Shape;
        int32_t From, To, Dots;
    } Cases[] = {{Linear, 203, 300, 3}, {Linear, 203, 203, 2}, {Linear, 0, 300, 6},
                 {Linear, 300, 0, 1},   {Linear, 0, 0, 2},     {AddOn, 203, 300, 3},
                 {AddOn, 0, 300, 6},    {Matrix, 203, 300, 6}, {Matrix, 0, 300, 12},
                 {Matrix, 300, 300, 4}};
    for (const auto& C : Cases) {
        const std::string Name = std::string(Shapes[C.Shape]) + ", " + std::to_string(C.From) +
                                 " to " + std::to_string(C.To);
        programState().PrinterResolution = QPoint(C.From, C.From);
        std::unique_ptr<TGlyphData_Ge> D;
        std::unique_ptr<TGlyph_Ge> G;
        if (C.Shape == Matrix) {
            auto M = matrix(bc2d_DATAMATRIX, QStringLiteral("Design"));
            G = std::make_unique<TBarcode2D>(M.get());
            D = std::move(M);
        } else {
            auto B = C.Shape == AddOn ? barcode(bc_EAN13_5d, QStringLiteral("30025403001351234"), 2)
                                      : barcode(bc_CODE128_Auto, QStringLiteral("Code 128"), 2);
            G = std::make_unique<TBarcodeFacade>(B.get());
            D = std::move(B);
        }
        QImage Page = Canvas(1200, 900);
        QPainter P(&Page);
        TViewData V = MakeView(1, 0, 0, 0, C.From);
        G->Draw(P, V);
        programState().PrinterResolution = QPoint(C.To, C.To);
        const double Width = D->Width, Height = D->Height;
        D->ChangeKind = C.Shape == Matrix ? 3 : 2;
        D->ChangeCode = 28;
        D->Notify();
        if (C.Shape == Matrix) {
            const auto& M = static_cast<TBarcode2DData&>(*D);
            EXPECT_EQ(M.XModule, C.Dots) << Name;
            EXPECT_EQ(M.YModule, C.Dots) << Name;
            // Its frame keeps its size, within half a dot of the new printer (no printer
            // counting the screen's 96); the change taken, a glyph built later over the data
            // (a view built again) leaves them as they are.
            const double Scale = (C.To ? C.To : 96.0) / (C.From ? C.From : 96.0);
            EXPECT_NEAR(M.Width, Width * Scale, 0.5) << Name;
            EXPECT_NEAR(M.Height, Height * Scale, 0.5) << Name;
            const double Rescaled = M.Width;
            TBarcode2D Again(static_cast<TBarcode2DData*>(D.get()));
            EXPECT_EQ(M.XModule, C.Dots) << Name;
            EXPECT_EQ(M.Width, Rescaled) << Name;
        } else {
            EXPECT_EQ(static_cast<TBarCodeData&>(*D).Ratio.NarrowBar, C.Dots) << Name;
        }
        G.reset();
    }
}

TEST_F(BarcodeCases, TwoDimensionalPrintValues) {
    auto D = matrix(bc2d_DATAMATRIX, QStringLiteral("Design"));
    D->DynamicsFieldName = QStringLiteral("Code");
    struct Case {
        const char* Value;
        bool UseDefault;
        bool Visible;
        const char* Data;
        bool Logged;
    } Cases[] = {{"", false, false, nullptr, false},
                 {"", true, true, "Design", false},
                 {"Value", false, true, "Value", false}};
    for (const Case& C : Cases) {
        QFile::remove(ErrorLogFileName());
        D->useDefault = C.UseDefault;
        TBarcode2D G(D.get());
        G.SetVariableValue(QString::fromLatin1(C.Value));
        EXPECT_EQ(G.GetVisible(), C.Visible) << C.Value;
        if (C.Data) {
            EXPECT_EQ(D->Data, QString::fromLatin1(C.Data));
        }
        EXPECT_EQ(log().contains(QStringLiteral("Code")), C.Logged);
        D->SetData(QStringLiteral("Design"));
    }
    // Data longer than the symbol holds: not printed, logged with the field.
    QFile::remove(ErrorLogFileName());
    auto M = matrix(bc2d_DATAMATRIX, QStringLiteral("Design"));
    M->DynamicsFieldName = QStringLiteral("Code");
    M->useDefault = false;
    TBarcode2D GM(M.get());
    GM.SetVariableValue(QString(4000, u'x'));
    EXPECT_FALSE(GM.GetVisible());
    EXPECT_TRUE(log().contains(QStringLiteral("field Code")));
}

// PDF417 is drawn two modules inside its frame; a Data Matrix fills it; at 90 degrees the
// symbol starts from the second corner with its sides exchanged.
TEST_F(BarcodeCases, TwoDimensionalFrames) {
    for (TBarcode2DEnum Type : {bc2d_PDF417, bc2d_DATAMATRIX}) {
        auto D = matrix(Type, QStringLiteral("Vantu"));
        const QRect R = printed(*D).Rect;
        const int Inset = Type == bc2d_PDF417 ? 8 : 0; // two modules of 4 dots
        EXPECT_EQ(R.left(), 40 + Inset) << int(Type);
        EXPECT_EQ(R.top(), 40 + Inset) << int(Type);
        EXPECT_EQ(R.right(), 40 + int(D->Width) - Inset) << int(Type);
    }
    auto D = matrix(bc2d_PDF417, QStringLiteral("Vantu"));
    D->SetAngle(90);
    const auto Upright = printed(*D);
    // The wide PDF417 stands upright.
    EXPECT_GT(Upright.Rect.height(), Upright.Rect.width());
    EXPECT_GT(Upright.Picture.height(), Upright.Picture.width());
}

// A Data Matrix object is laid out at the size the library answers for its symbol, and
// printed, the symbol fills that frame with whole modules of the module size, two of them
// quiet on every side, down to modules of one dot, and reads back: on a two-colour printer
// (which prints its brush colour white and every other colour black, and scales by dropping
// or doubling pixels) and on a colour one. ECC 000 to 140 have no independent reader: their
// modules are compared with the pattern alone.
TEST_F(BarcodeCases, DataMatrixPrintsWholeModulesInItsFrame) {
    struct Case {
        int32_t Level;
        const char* Data;
        int32_t Module;
    } Cases[] = {{200, "Vantu", 1},
                 {200, "Vantu", 2},
                 {200, "Vantu 2D label 0123456789", 3},
                 {200, "Vantu 2D label: ABCDEFGHIJKLMNOPQRSTUVWXYZ 0123456789 abcdefghijklmnop", 1},
                 {200, "Vantu", 10},
                 {0, "VANTU 000", 1},
                 {140, "VANTU 140", 3}};
    for (const int32_t Colours : {2, -1})
        for (const Case& C : Cases) {
            SCOPED_TRACE(QStringLiteral("ECC %1 \"%2\", modules of %3 dots, %4 colours")
                             .arg(C.Level)
                             .arg(QString::fromLatin1(C.Data))
                             .arg(C.Module)
                             .arg(Colours)
                             .toStdString());
            auto D = matrix(bc2d_DATAMATRIX, QString::fromLatin1(C.Data));
            D->SetECCLevel(C.Level);
            D->SetXModule(C.Module);
            D->SetYModule(C.Module);
            D->LoadFromParams();
            const QImage Pattern = D->GetPattern();
            ASSERT_FALSE(Pattern.isNull());
            QPoint Size;
            D->GetSymbolSize(Size);
            // Frame, size query and pattern agree.
            EXPECT_EQ(D->Width, Size.x());
            EXPECT_EQ(D->Height, Size.y());
            EXPECT_EQ(Size, QPoint(Pattern.width(), Pattern.height()) * C.Module);

            QImage Page = Canvas(int(D->Width) + 80, int(D->Height) + 80);
            Page.setDotsPerMeterX(3780); // 96 dots an inch: a printer dot is a pixel of the page
            Page.setDotsPerMeterY(3780);
            {
                vantu::testing::TPainterPrinter Printer(Page);
                Printer.NumColors = Colours;
                TBarcode2D G(D.get());
                TViewData V = MakeView(1);
                G.Print(Printer, V);
            }
            // Every module of the pattern is a square of Module dots at its place in the frame,
            // and nothing is printed beyond the frame.
            int Wrong = 0;
            for (int y = 0; y < Size.y(); ++y)
                for (int x = 0; x < Size.x(); ++x) {
                    const bool Dark = Pattern.pixelIndex(x / C.Module, y / C.Module) == 1;
                    Wrong += Dark != IsInk(Page.pixel(40 + x, 40 + y));
                }
            EXPECT_EQ(Wrong, 0);
            EXPECT_EQ(InkCount(Page.copy(40, 40, Size.x(), Size.y())), InkCount(Page));
            if (C.Level != 200)
                continue;
            // Enlarged for the readers, which want more than a pixel a module.
            const int Scale = C.Module < 4 ? 4 : 1;
            const QString File = saved(
                Page.scaled(Page.size() * Scale),
                QStringLiteral("dm-%1-%2-%3").arg(Colours).arg(C.Module).arg(qstrlen(C.Data)));
            if (vantu::testing::peerReady("dmtxread"))
                EXPECT_EQ(vantu::testing::readWithDmtx(File.toStdString()), C.Data);
            if (vantu::testing::peerReady("ZXingReader"))
                EXPECT_EQ(vantu::testing::readWithZXing(File.toStdString(), "DataMatrix"), C.Data);
        }
}

// Why the size query answers the pattern's own side: a frame two modules smaller (the
// symbol's side and one quiet module on each side) squeezes the pattern into it, and at a dot
// a module the printer drops two rows and two columns of modules: no reader finds the symbol.
TEST_F(BarcodeCases, DataMatrixSqueezedIntoASmallerFrameDoesNotRead) {
    REQUIRE_PEER("dmtxread");
    REQUIRE_PEER("ZXingReader");
    auto D = matrix(bc2d_DATAMATRIX, QStringLiteral("Vantu"));
    D->SetXModule(1);
    D->SetYModule(1);
    D->LoadFromParams();
    const int Side = D->GetPattern().width() - 2;
    D->SetWidth(Side);
    D->SetHeight(Side);
    QImage Page = Canvas(Side + 80, Side + 80);
    Page.setDotsPerMeterX(3780);
    Page.setDotsPerMeterY(3780);
    {
        vantu::testing::TPainterPrinter Printer(Page);
        TBarcode2D G(D.get());
        TViewData V = MakeView(1);
        G.Print(Printer, V);
    }
    EXPECT_EQ(InkCount(Page.copy(40, 40, Side, Side)), InkCount(Page));
    const QString File = saved(Page.scaled(Page.size() * 4), QStringLiteral("dm-squeezed"));
    EXPECT_EQ(vantu::testing::readWithDmtx(File.toStdString()), std::nullopt);
    EXPECT_EQ(vantu::testing::readWithZXing(File.toStdString(), "DataMatrix"), std::nullopt);
}

TEST_F(BarcodeCases, TwoDimensionalOnScreen) {
    auto D = matrix(bc2d_DATAMATRIX, QStringLiteral("Vantu"));
    D->SetBrushColor(0xFFFFFF);
    D->Disabled = true;
    TBarcode2D G(D.get());
    QImage Page = Canvas(300, 300);
    {
        QPainter P(&Page);
        TViewData V = MakeView(1, 0, 0, 0, 96);
        G.Draw(P, V);
    }
    // Disabled: the ground stays white, the modules turn grey.
    bool Grey = false, Black = false;
    for (int y = 0; y < Page.height(); ++y)
        for (int x = 0; x < Page.width(); ++x) {
            const QRgb C = Page.pixel(x, y) & 0xFFFFFF;
            Grey = Grey || C == 0xC0C0C0;
            Black = Black || C == 0;
        }
    EXPECT_TRUE(Grey);
    EXPECT_FALSE(Black);
    // Showing the value hint and hiding it leaves the canvas as it was.
    const QImage Before = Page.copy();
    {
        QPainter P(&Page);
        G.ShowValueHint(true, P);
        G.ShowValueHint(false, P);
    }
    EXPECT_EQ(Page, Before);
    // A resize to nothing gives 10 dots.
    G.Width = 0;
    G.CommitResize();
    EXPECT_EQ(G.Width, 10);
}

// A symbol the library builds no pattern for is crossed out on screen and not printed.
TEST_F(BarcodeCases, TwoDimensionalWithoutPattern) {
    QFile::remove(ErrorLogFileName());
    auto D = matrix(bc2d_DATAMATRIX, QStringLiteral("Vantu"));
    D->SetECCLevel(30); // a level the library refuses
    TBarcode2D G(D.get());
    QImage Page = Canvas(300, 300);
    {
        QPainter P(&Page);
        TViewData V = MakeView(1, 0, 0, 0, 96);
        G.Draw(P, V);
    }
    EXPECT_GT(InkCount(Page), 0);
    TRecordingPrinter P;
    P.Resolution = 96;
    TViewData V = MakeView(1);
    G.Print(P, V);
    EXPECT_TRUE(P.Pictures.empty());
    EXPECT_TRUE(log().contains(QStringLiteral("cannot be built")));
}

// ---- The glyph factory ----

TEST_F(BarcodeCases, FactoryMakesTheGlyphOfEachKind) {
    TGraphicObjectFactory F(Factory.get());
    auto Rect = TRectData::CreateAt(0, 0);
    Rect->Kind = 0x84; // the high bit is no part of the kind
    std::unique_ptr<TGeometricGlyph> G(F.CreateGlyph(Rect.get()));
    ASSERT_NE(dynamic_cast<TRectangle*>(G.get()), nullptr);
    EXPECT_EQ(G->GetMaskBrush(), &F.MaskBrush);
    for (uint8_t K : {13, 14, 15}) {
        Rect->Kind = K;
        EXPECT_EQ(F.CreateGlyph(Rect.get()), nullptr) << int(K);
    }
    auto B = barcode(bc_EAN13, QStringLiteral("300254030013"));
    std::unique_ptr<TGeometricGlyph> GB(F.CreateGlyph(B.get()));
    EXPECT_NE(dynamic_cast<TBarcodeFacade*>(GB.get()), nullptr);
    auto M = matrix(bc2d_DATAMATRIX, QStringLiteral("Vantu"));
    std::unique_ptr<TGeometricGlyph> GM(F.CreateGlyph(M.get()));
    EXPECT_NE(dynamic_cast<TBarcode2D*>(GM.get()), nullptr);
    for (bool Bound : {false, true}) {
        auto T = TTextData::CreateAt(0, 0);
        T->SetFontName(QStringLiteral("Arial"));
        T->SetFontSize(10);
        if (Bound)
            T->DynamicsFieldName = QStringLiteral("Name");
        std::unique_ptr<TGeometricGlyph> GT(F.CreateGlyph(T.get()));
        auto* Text = dynamic_cast<TText*>(GT.get());
        ASSERT_NE(Text, nullptr);
        EXPECT_EQ(Text->EditBrush, &F.EditBrush);
        EXPECT_EQ(Text->SelectionBrush, &F.SelectionBrush);
    }
    // The patterns: the edit brush's rising diagonals, one dot in three for the mask.
    const QImage Edit = F.EditBrush.texture().toImage().convertToFormat(QImage::Format_RGB32);
    EXPECT_EQ(Edit.size(), QSize(8, 8));
    for (int r = 0; r < 8; ++r)
        for (int c = 0; c < 8; ++c)
            EXPECT_EQ((Edit.pixel(c, r) & 0xFFFFFF) == 0, c == 3 - r % 4 || c == 7 - r % 4)
                << r << "," << c;
    EXPECT_EQ(F.MaskBrush.texture().size(), QSize(3, 3));
}

TEST_F(BarcodeCases, OneStripePerCard) {
    auto Front = TStripeData::CreateAt(0, 0);
    auto Other = TStripeData::CreateAt(0, 0);
    TZGlyphList FrontList, BackList;
    auto* Existing = new TStripe(Front.get());
    FrontList.Add(Existing);
    TStripeFactory().AddStripe({&FrontList, &BackList}, Other.get());
    EXPECT_EQ(BackList.Count(), 0);
    FrontList.Clear();
    delete Existing;
    TStripeFactory().AddStripe({&FrontList, &BackList}, Other.get());
    ASSERT_EQ(BackList.Count(), 1);
    delete BackList.GetItem(0);
}

} // namespace

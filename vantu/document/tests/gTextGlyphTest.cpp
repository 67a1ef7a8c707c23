/*
 * Follows text objects from their data through layout to screen, printer, file and mouse handling.
 * A fixture swaps in a factory with fixed metrics, so positions and sizes can be worked out by
 * hand; the drawing tests use installed fonts instead and check where the ink lands. The usual
 * chain is a TTextData holding the rows and attributes, a TText_Ge that lays it out, and a TTGrip
 * around that glyph which changes the frame and commits it back to the data. After a direct change
 * to the data, the tests call Notify before they use the glyph again. Separate tests cover how the
 * value of a variable field becomes rows, including values that name a file.
 */
#include "vantu/document/DesignerValues.h"
#include "vantu/document/gBuffer.h"
#include "vantu/document/gDocumentNtt.h"
#include "vantu/document/gGrip.h"
#include "vantu/document/gGuideLine.h"
#include "vantu/document/gList_Mg.h"
#include "vantu/document/gTextData.h"
#include "vantu/document/gText_Ge.h"

#include "FixedFontMetrics.h"
#include "GuiApp.h"
#include "common/zFormatData.h"
#include "platform/com/ComPtr.h"
#include "platform/path/Path.h"
#include "platform/testing/TempHome.h"
#include "platform/ui/RecordingMessageService.h"

#include <QDir>
#include <QFile>
#include <QImage>
#include <QPainter>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <algorithm>

using namespace vantu::document;
using vantu::document::testing::TFixedMetrics;
using vantu::document::testing::TRecordingPrinter;

namespace {

// Rows in Lines begin with this start character. It occupies a character position of its own, so
// the first visible character of a text has index 1.
const QChar CR(0x0D);

// A process-wide factory over fixed metrics for the duration of a test.
class TextObjects : public ::testing::Test {
protected:
    // Keeps the previous process-wide factory so TearDown can put it back before this fixture's
    // own factory is destroyed; otherwise the global pointer would outlive its target.
    void SetUp() override {
        Saved = GetTextFactory();
        SetTextFactory(&Factory);
    }
    void TearDown() override { SetTextFactory(Saved); }

    // Builds an autosized text at (100, 50). Rows are given without their start character, which
    // is added here; an empty list gives a text with no rows at all.
    std::unique_ptr<TTextData> Text(const QStringList& Rows, int32_t Size = 10) {
        auto D = TTextData::CreateAt(100, 50);
        D->TextFactory = &Factory;
        D->FontName = "Fixed";
        D->FontSize = Size;
        D->Lines.clear();
        for (const QString& R : Rows)
            D->Lines.append(CR + R);
        return D;
    }

    // "ab" in a frame of fixed size, 40 x 20 at (X, Y).
    std::unique_ptr<TTextData> FramedText(double X = 100, double Y = 100) {
        auto D = Text({"ab"});
        // Autosize goes off before the size is set, because measuring an autosized text writes the
        // measured size into the data.
        D->SetAutosize(false);
        D->Width = 40;
        D->Height = 20;
        D->XOrigin = X;
        D->YOrigin = Y;
        return D;
    }

    // Rows in an installed font measured by Real, at (30, 40) and turned by Angle.
    static std::unique_ptr<TTextData> InstalledFontText(TTextFactory& Real, const QStringList& Rows,
                                                        int32_t Angle) {
        // The caller's factory is used rather than the fixture's, since fixed metrics would not
        // match the glyphs really painted.
        auto D = TTextData::CreateAt(30, 40);
        D->TextFactory = &Real;
        D->FontName = "DejaVu Sans";
        D->FontSize = 12;
        D->Lines.clear();
        for (const QString& R : Rows)
            D->Lines.append(CR + R);
        D->Angle = Angle;
        return D;
    }

    // Declared before Factory, which keeps a pointer to it: members are built in this order and
    // destroyed in reverse.
    TFixedMetrics Metrics;
    TTextFactory Factory{&Metrics};
    TTextFactory* Saved = nullptr;
};

TEST_F(TextObjects, NewTextDataStartsAsTheDesignerMakesIt) {
    auto D = TTextData::CreateAt(1, 2);
    EXPECT_EQ(D->HAlign, 1);
    EXPECT_EQ(D->VAlign, 0);
    EXPECT_EQ(D->RootVarField, 1);
    EXPECT_EQ(D->FontName, "none");
    EXPECT_TRUE(D->Autosize);
    EXPECT_TRUE(D->FitinWindow);
    EXPECT_EQ(D->BrushColor, TransparentColor);
    EXPECT_EQ(D->GetKind(), gkText);
    D->DynamicsFieldName = "Name";
    EXPECT_EQ(D->GetKind(), gkVariableText);
    // A default-constructed object doesn't get the designer's values: HAlign is 0 here, against 1
    // from CreateAt.
    TTextData Read;
    EXPECT_EQ(Read.HAlign, 0);
    // Turning autosize off also clears FitinWindow, and turning it on again doesn't bring that
    // flag back.
    D->SetAutosize(false);
    EXPECT_FALSE(D->FitinWindow);
    D->SetAutosize(true);
    EXPECT_FALSE(D->FitinWindow);
}

// Offers two kinds of face: "Printer A" with sizes 8, 10, 12 and no italic style, and other
// "Printer" names with sizes 10 and 14 and a combined style. It reports no metrics.
class FakePrinterFonts : public IPrinterFonts {
public:
    bool IsPrinterFont(const QString& Face) override { return Face.startsWith("Printer"); }
    bool GetFontMetrics(const QString&, int32_t, double&, int32_t&) override { return false; }
    bool FontHasItalic(const QString&) override { return false; }
    QString NativeFamily(const QString&) override { return {}; }
    int32_t ResolutionY() override { return 203; }
    double FindFontWidth(const QString&, int32_t) override { return 0; }
    QList<int32_t> FontSizes(const QString& Face) override {
        return Face == "Printer A" ? QList<int32_t>{8, 10, 12} : QList<int32_t>{10, 14};
    }
    QList<int32_t> FontStyles(const QString& Face) override {
        return Face == "Printer A" ? QList<int32_t>{0, 1} : QList<int32_t>{0, 3};
    }
};

TEST_F(TextObjects, PrinterFontsSnapTheirSizesAndStyles) {
    FakePrinterFonts Printer;
    Factory.SetPrinterFonts(&Printer);
    auto D = TTextData::CreateAt(0, 0);
    D->TextFactory = &Factory;
    // These are set directly, before the name, so the test can see SetFontName undo what a printer
    // face can't do.
    D->Wcoeff = 2;
    D->CharSpacing = 3;
    D->FontStyle = fsBold | fsItalic;
    D->SetFontName("Printer A");
    EXPECT_TRUE(D->IsPrinterFont());
    EXPECT_EQ(D->Wcoeff, 1.0);
    EXPECT_EQ(D->CharSpacing, 0);
    EXPECT_EQ(D->FontStyle, fsBold); // no italic on this face
    // Pairs of requested and resulting size. Between two offered sizes the smaller one is taken
    // (11 gives 10, 9 gives 8); below the smallest it becomes 8, above the largest 12.
    const std::pair<int32_t, int32_t> A[] = {{11, 10}, {12, 12}, {9, 8}, {3, 8}, {40, 12}};
    for (const auto& [In, Out] : A) {
        D->SetFontSize(In);
        EXPECT_EQ(D->FontSize, Out) << In;
    }
    D->SetCharSpacing(4);
    EXPECT_EQ(D->CharSpacing, 0);
    D->SetFontName("Printer B");
    D->SetFontSize(11);
    EXPECT_EQ(D->FontSize, 10);
    D->SetFontStyle(fsBold | fsItalic); // bold italic offered keeps both
    EXPECT_EQ(D->FontStyle, fsBold | fsItalic);
    // The factory belongs to the fixture and outlives the local Printer, so the pointer is
    // withdrawn before Printer goes out of scope.
    Factory.SetPrinterFonts(nullptr);
}

TEST_F(TextObjects, DocumentFileRoundTripsTextObjects) {
    vantu::testing::TempHome Home;
    // Collects messages raised during the load, so a failed load can print them with the
    // assertion.
    vantu::RecordingMessageService Recorder;
    vantu::ScopedMessageService Scoped{Recorder};
    // Both registrations come before the file is loaded, as the reader has to create text objects
    // from what the file names.
    RegisterDocumentClasses();
    RegisterTextClasses();

    TFont Bold;
    Bold.Name = "Liberation Sans";
    Bold.Size = 14;
    Bold.Style = fsBold;
    Bold.Color = 0x0000FF;
    const TFont* BoldFont = Factory.GetFont(Bold);

    TList_Mg Label;
    // The attributes differ from the defaults, so one that gets lost on the way shows up. The rows
    // include an empty one and a letter outside ASCII.
    auto Plain = Text({"Hello", "", "World \u00e9"});
    Plain->HAlign = 3;
    Plain->VAlign = 2;
    Plain->Bordered = true;
    Plain->Wcoeff = 1.25;
    Plain->DynamicsFieldName = "Customer";
    Plain->UseDefault = false;
    Plain->Angle = 90;
    auto Runs = Text({"ab", "cd"});
    {
        // The glyph lays the text out and writes its runs back into the data.
        TText_Ge Glyph(&Factory, Runs.get());
        // Positions are CR a b CR c d, numbered 0 to 5. Starting at 1 for 2 characters makes "ab"
        // bold and leaves both start characters in the base font.
        Glyph.GetContext().CurrentChar = 1;
        Glyph.GetContext().SetFontRange(BoldFont, 2);
        Glyph.StoreToData();
    }
    ASSERT_EQ(Runs->NodeCount, 3);
    // The runs are the first start character (1), the bold "ab" (2), and the second start
    // character with "cd" (3); the root holds their sum, 6.
    EXPECT_EQ(Runs->FontVarFields, (std::vector<int32_t>{1, 2, 3}));
    EXPECT_EQ(Runs->RootVarField, 6);
    auto Empty = TTextData::CreateAt(5, 5);
    // The layer takes ownership, so the local pointers are empty from here on and the checks go
    // through the loaded objects.
    Label.GetCalque(0)->AddGlyphData(std::move(Plain));
    Label.GetCalque(0)->AddGlyphData(std::move(Runs));
    Label.GetCalque(0)->AddGlyphData(std::move(Empty));

    const QString File = Home.filePath("texts.dct");
    TDocDataProperties Props;
    Props.Init(File, false);
    TDocumentNtt(File).Save(Label.GetCalqueList(), Props, "Printer", vantu::TFormatData());

    TList_Mg Loaded;
    // Emptied before loading, so the single layer counted below is the one read from the file.
    Loaded.Clear();
    std::unique_ptr<TDocDataProperties> ReadProps;
    QString PrinterName;
    vantu::TFormatData Format;
    ASSERT_TRUE(TDocumentNtt(File).Load(Loaded.GetCalqueList(), ReadProps, PrinterName, Format))
        << Recorder.texts().join("\n").toStdString();
    ASSERT_EQ(Loaded.GetCalqueList().Count(), 1);
    TCalque* Layer = Loaded.GetCalque(0);
    ASSERT_EQ(Layer->Count(), 3);
    auto* A = dynamic_cast<TTextData*>(Layer->GetGlyphData(0));
    auto* B = dynamic_cast<TTextData*>(Layer->GetGlyphData(1));
    auto* C = dynamic_cast<TTextData*>(Layer->GetGlyphData(2));
    // A null pointer here means the object was read back as another type, or not at all.
    ASSERT_TRUE(A && B && C);
    EXPECT_EQ(A->Lines,
              (QStringList{CR + QString("Hello"), QString(CR), CR + QString("World \u00e9")}));
    EXPECT_EQ(A->HAlign, 3);
    EXPECT_EQ(A->VAlign, 2);
    EXPECT_TRUE(A->Bordered);
    EXPECT_EQ(A->Wcoeff, 1.25);
    EXPECT_EQ(A->DynamicsFieldName, "Customer");
    EXPECT_FALSE(A->UseDefault);
    EXPECT_EQ(A->Angle, 90);
    EXPECT_EQ(A->FontName, "Fixed");
    EXPECT_EQ(A->FontSize, 10);
    EXPECT_EQ(A->XOrigin, 100);
    EXPECT_EQ(B->NodeCount, 3);
    EXPECT_EQ(B->FontVarFields, (std::vector<int32_t>{1, 2, 3}));
    ASSERT_EQ(B->Fonts.size(), 3u);
    EXPECT_EQ(B->Fonts[1], BoldFont); // resolved to the shared font
    EXPECT_EQ(B->Fonts[0]->Name, "Fixed");
    EXPECT_EQ(C->Lines, QStringList());
    // CreateAt had set 1 while a plain constructor gives 0, so this value can only have survived
    // by being stored.
    EXPECT_EQ(C->HAlign, 1);
    EXPECT_EQ(C->RootVarField, 1);

    // The loaded runs lay out as they were saved.
    TText_Ge Glyph(&Factory, B);
    // Indexes 1 and 2 are "ab"; index 3 is the second row's start character, which was outside the
    // bold range.
    EXPECT_EQ(Glyph.GetContext().FontAt(1), BoldFont);
    EXPECT_EQ(Glyph.GetContext().FontAt(2), BoldFont);
    EXPECT_EQ(Glyph.GetContext().FontAt(3)->Name, "Fixed");
    // The display text leaves out the first row's start character but keeps the second one as the
    // row separator.
    EXPECT_EQ(Glyph.GetDisplayText(), QString("ab") + CR + "cd");

    // Saved again, the file holds the same bytes.
    const QString Again = Home.filePath("again.dct");
    TDocumentNtt(Again).Save(Loaded.GetCalqueList(), *ReadProps, PrinterName, Format);
    QFile F1(File), F2(Again);
    ASSERT_TRUE(F1.open(QIODevice::ReadOnly) && F2.open(QIODevice::ReadOnly));
    const QByteArray Saved = F1.readAll(), Resaved = F2.readAll();
    // The sizes must agree first: this form of std::mismatch reads as many bytes from the second
    // range as the first one has.
    ASSERT_EQ(Saved.size(), Resaved.size());
    const auto Differ = std::mismatch(Saved.begin(), Saved.end(), Resaved.begin());
    EXPECT_TRUE(Differ.first == Saved.end())
        << "first difference at byte " << (Differ.first - Saved.begin());
    UnRegisterTextClasses();
}

TEST_F(TextObjects, SavingWhileValuesAreShownWritesTheDesignRows) {
    auto D = Text({"design"});
    // SaveLines sets the design rows aside while Lines shows a value. A copy made meanwhile
    // carries the shown rows, and RestoreLines brings the design back and empties the backup.
    D->SaveLines();
    D->Lines = QStringList{CR + QString("value")};
    auto Copy = TTextData::CreateCopy(*D);
    EXPECT_EQ(Copy->Lines, D->Lines);
    D->RestoreLines();
    EXPECT_EQ(D->Lines, QStringList{CR + QString("design")});
    EXPECT_TRUE(D->BackupLines.isEmpty());
}

TEST_F(TextObjects, AutosizedTextMeasuresItsRows) {
    auto D = Text({"ab", "abcd"});
    TText_Ge G(&Factory, D.get());
    G.MeasureText();
    // Widest row: start 2 + 4 x 5 + 2, less 1; two rows of 12, plus 1.
    EXPECT_EQ(G.GetWidth(), 23);
    EXPECT_EQ(G.GetHeight(), 25);
    EXPECT_EQ(D->Width, 23);
    // With no rows the layout still has one start character, at index 0, and one row of height: 12
    // + 1 = 13.
    auto E = Text({});
    TText_Ge Empty(&Factory, E.get());
    Empty.MeasureText();
    EXPECT_EQ(Empty.GetWidth(), 8.0);
    EXPECT_EQ(Empty.GetHeight(), 13);
    EXPECT_EQ(Empty.LastCharIndex(), 0);
    EXPECT_TRUE(Empty.IsVoidText());
    // A bordered text grows by the pen on both sides; the data keeps the text's own size.
    D->Bordered = true;
    D->PenWidth = 2;
    D->Notify();
    G.MeasureText();
    // 23 + 2 x 2 = 27.
    EXPECT_EQ(G.GetWidth(), 27);
    EXPECT_EQ(D->Width, 23);
}

TEST_F(TextObjects, PrintsEachCharacterAtItsPlace) {
    auto D = Text({"ab", "c"});
    D->HAlign = 3;
    D->SetAutosize(false);
    D->Width = 40;
    D->Height = 30;
    TText_Ge G(&Factory, D.get());
    vantu::ComPtr<TRecordingPrinter> Printer(new TRecordingPrinter);
    TViewData View;
    // Origin 0, scale 1 and no rotation, so printer coordinates equal label coordinates.
    View.SetTransform({0, 0}, {1, 1}, 0);
    G.Print(*Printer, View);
    // Only a, b and c reach the printer; the start characters take up room but print nothing.
    ASSERT_EQ(Printer->Texts.size(), 3u);
    // HAlign 3 centres a row. The first is 2 + 2 x 5 + 2 = 14 wide, so it starts at (40 - 14) / 2
    // = 13, and the start character adds 2.
    EXPECT_EQ(Printer->Texts[0].X, 100 + 13 + 2);
    EXPECT_EQ(Printer->Texts[0].Y, 50);
    // The row with "c" is 2 + 5 + 2 = 9 wide; (40 - 9) / 2 = 15.5, of which 15 is used. Its Y is
    // one row of 12 below 50.
    EXPECT_EQ(Printer->Texts[2].X, 100 + 15 + 2);
    EXPECT_EQ(Printer->Texts[2].Y, 62);
    EXPECT_EQ(Printer->Texts[0].Font, "Fixed");
    EXPECT_EQ(Printer->Clip, QRect(QPoint(100, 50), QPoint(140, 80)));
    // A disabled text prints nothing and clears its printed flag.
    Printer->Texts.clear();
    D->Disabled = true;
    D->Notify();
    G.Print(*Printer, View);
    EXPECT_TRUE(Printer->Texts.empty());
}

TEST_F(TextObjects, DrawnTextInksOnlyInsideItsFrame) {
    vantu::document::testing::EnsureGuiApp();
    TTextFactory Real; // installed fonts
    for (const auto& [Angle, Zoom] :
         std::vector<std::pair<int32_t, double>>{{0, 1}, {90, 2}, {180, 1.5}, {270, 1}}) {
        auto D = InstalledFontText(Real, {"Label W", "gjy|"}, Angle);
        TText_Ge G(&Real, D.get());
        QImage Img(400, 400, QImage::Format_RGB32);
        Img.fill(Qt::white);
        QPainter P(&Img);
        TViewData View;
        View.SetTransform({0, 0}, {Zoom, Zoom}, 0);
        View.Resolution = QPoint(96, 96);
        G.Draw(P, View);
        // The painter has to finish before the pixels are read back.
        P.end();
        // The frame as laid out: the rotated text box around the frame's centre.
        const bool Quarter = Angle == 90 || Angle == 270;
        const double W = (Quarter ? G.GetHeight() : G.GetWidth()) * Zoom;
        const double H = (Quarter ? G.GetWidth() : G.GetHeight()) * Zoom;
        const double CX = (D->XOrigin + G.GetWidth() / 2) * Zoom,
                     CY = (D->YOrigin + G.GetHeight() / 2) * Zoom;
        // One pixel of margin on each side allows for rounding and smoothed edges.
        const QRectF Frame(CX - W / 2 - 1, CY - H / 2 - 1, W + 2, H + 2);
        int Inked = 0;
        for (int y = 0; y < Img.height(); ++y)
            for (int x = 0; x < Img.width(); ++x)
                if (Img.pixel(x, y) != qRgb(255, 255, 255)) {
                    ++Inked;
                    ASSERT_TRUE(Frame.contains(x + 0.5, y + 0.5))
                        << x << "," << y << " angle " << Angle << " frame " << Frame.x() << ","
                        << Frame.y() << " " << Frame.width() << "x" << Frame.height();
                }
        // Without a minimum, a text that painted nothing would pass the frame check above.
        EXPECT_GT(Inked, 150) << Angle;
    }
}

TEST_F(TextObjects, FittedTextScalesItsFontWithTheFrame) {
    auto D = Text({"abcd"}, 10);
    TText_Ge G(&Factory, D.get());
    G.MeasureText();
    TTGrip Grip(&G);
    // Building the grip around the glyph registers it there as the decorator.
    EXPECT_EQ(G.GetDecorator(), &Grip);
    // Drag the bottom-right corner down to twice the height: the ratio is kept.
    Grip.ActiveHandle = 4;
    Grip.BeginResize(0, 0, 0);
    const double W0 = G.GetWidth(), H0 = G.GetHeight();
    // The X given is the unchanged right edge and only Y moves, yet the width doubles too because
    // the ratio is kept.
    Grip.ResizeTo(100 + W0, 50 + 2 * H0);
    EXPECT_NEAR(Grip.GetHeight(), 2 * H0, 1e-9);
    EXPECT_NEAR(Grip.GetWidth(), 2 * W0, 1e-9);
    EXPECT_EQ(Grip.GetXOrigin(), 100);
    Grip.CommitMove();
    // The height factor 2 is applied to the font on commit: 10 x 2 = 20, in the data as well as in
    // the laid out text.
    EXPECT_EQ(D->FontSize, 20);
    EXPECT_EQ(G.GetContext().FontAt(1)->Size, 20);
    // Dragged past the fixed corner, the commit keeps the frame where it was drawn.
    auto E = Text({"ab"}, 10);
    E->SetAutosize(false);
    E->Width = 40;
    E->Height = 20;
    TText_Ge F(&Factory, E.get());
    TTGrip G2(&F);
    G2.ActiveHandle = 4;
    G2.BeginResize(0, 0, 0);
    G2.ResizeTo(80, 40); // left of and above the origin corner (100, 50)
    // While dragging, the size may go negative: 80 - 100 = -20 wide and 40 - 50 = -10 high. The
    // commit turns that into a positive size with the origin moved to (80, 40).
    EXPECT_EQ(G2.GetWidth(), -20);
    G2.CommitMove();
    EXPECT_EQ(E->XOrigin, 80);
    EXPECT_EQ(E->Width, 20);
    EXPECT_EQ(E->YOrigin, 40);
    EXPECT_EQ(E->Height, 10);
}

TEST_F(TextObjects, SingleFontNeverShrinksBelowFourPoints) {
    auto D = Text({"ab"}, 10);
    TText_Ge G(&Factory, D.get());
    G.MeasureText();
    G.ResizeHandle = 4;
    // FitToFrame scales by the current height over this starting height. The factor is 1/10, so
    // size 10 would become 1, and the floor of 4 takes over.
    G.ResizeStartHeight = G.GetHeight();
    G.SetHeight(G.GetHeight() / 10);
    G.FitToFrame();
    EXPECT_EQ(D->FontSize, 4);
    // The side handles leave the fonts alone and stretch the characters instead.
    G.ResizeHandle = 3;
    // A start height of 100 would give a very different factor, so an unchanged size shows that
    // handle 3 doesn't scale the font.
    G.ResizeStartHeight = 100;
    G.FitToFrame();
    EXPECT_EQ(D->FontSize, 4);
    // The coefficient would drop from 1 to 0.01, but it is held at its lower limit of 0.05.
    G.ScaleWidthCoefficient(0.01);
    EXPECT_EQ(D->Wcoeff, 0.05);
    G.ResetCoefficients();
    EXPECT_EQ(D->Wcoeff, 1.0);
}

TEST_F(TextObjects, GripHandlesAreHitOutsideTheFrame) {
    auto D = FramedText();
    TText_Ge G(&Factory, D.get());
    TTGrip Grip(&G);
    Grip.Zoom = 1;
    // Handle 0 of an unrotated text at (100, 100): X 90..100 and Y 90..99.
    EXPECT_EQ(Grip.HandleAt(90, 90), 0);
    // Both ends count as hits: X 100 and Y 99 belong to the handle, X 101 and Y 100 don't.
    EXPECT_EQ(Grip.HandleAt(100, 99), 0);
    EXPECT_EQ(Grip.HandleAt(101, 95), -1);
    EXPECT_EQ(Grip.HandleAt(95, 100), -1);
    EXPECT_EQ(Grip.HandleAt(89, 95), -1);
    // The frame's right edge is at 140 and its middle at Y 110, so the point lies just outside it.
    // GetResizeDirection then answers for the handle hit.
    EXPECT_EQ(Grip.HitHandle(145, 110), 3); // right middle: west-east
    EXPECT_EQ(Grip.GetResizeDirection(), 3);
    // An autosized text that is not fitted offers no handle.
    D->SetAutosize(true);
    D->FitinWindow = false;
    // The glyph must take over the changed flags before the grip is asked again.
    D->Notify();
    EXPECT_EQ(Grip.HandleAt(95, 95), -1);
}

// The grip asks the text whether a point lies on its text, not whether it lies in the frame.
TEST_F(TextObjects, GripAsksTheTextForItsTextArea) {
    // Stands in for a text whose characters fill just part of the frame, and records the point it
    // was asked about to show that the grip passes coordinates on unchanged.
    class TEditedText : public TText_Ge {
    public:
        using TText_Ge::TText_Ge;
        bool HitTextArea(int32_t X, int32_t Y) override {
            Asked = QPoint(X, Y);
            return X < 110; // the text's characters end at 110
        }
        QPoint Asked;
    };
    auto D = FramedText();
    TEditedText G(&Factory, D.get());
    TTGrip Grip(&G);
    EXPECT_TRUE(Grip.HitTest(130, 110)) << "inside the frame";
    EXPECT_FALSE(Grip.HitsText(130, 110)) << "but beside the text";
    EXPECT_EQ(G.Asked, QPoint(130, 110));
    EXPECT_TRUE(Grip.HitsText(105, 110));
    // Calls through the base type, as a caller holding only a TGlyph_Ge would, and must still end
    // up in the wrapped text's override.
    TGlyph_Ge& Outer = Grip;
    EXPECT_TRUE(Outer.HitTextArea(105, 110)) << "the designer asks the outer glyph";
    EXPECT_FALSE(Outer.HitTextArea(130, 110));
}

TEST_F(TextObjects, RotatedGripResizesFromTheSameSide) {
    auto D = Text({"ab"});
    D->SetAutosize(false);
    D->Width = 40;
    D->Height = 20;
    D->Angle = 90;
    TText_Ge G(&Factory, D.get());
    TTGrip Grip(&G);
    Grip.SelectHandleByDirection(3, 0, 0); // east on the label
    // Turned by 90 degrees (counter-clockwise), the label's east side is the text's own
    // bottom side, handle 5; and back again.
    EXPECT_EQ(Grip.ActiveHandle, 5);
    EXPECT_EQ(Grip.GetResizeDirection(), 3);
    // Picking a handle by direction and reading the direction back must agree for the 8 codes at
    // each quarter turn. The angle is set first because the mapping depends on it.
    for (uint8_t Code = 1; Code <= 8; ++Code)
        for (int32_t Angle : {0, 90, 180, 270}) {
            Grip.SetAngle(Angle);
            Grip.SelectHandleByDirection(Code, 0, 0);
            EXPECT_EQ(Grip.GetResizeDirection(), Code) << int(Code) << " at " << Angle;
        }
    // The handle it picks lies on that side of the label: east means the largest X.
    Grip.SetAngle(90);
    Grip.SelectHandleByDirection(3, 0, 0);
    // Handle positions come from the transformed shape, so the shape is turned first and the
    // handles computed after it.
    Grip.TransformShape();
    Grip.ComputeHandles();
    double MaxX = -1e9;
    for (const TDoublePoint& H : Grip.Handles)
        MaxX = std::max(MaxX, H.X);
    EXPECT_DOUBLE_EQ(Grip.Handles[static_cast<size_t>(Grip.ActiveHandle)].X, MaxX);
}

TEST_F(TextObjects, NewFrameSmallerThanEightBecomesAnAutosizedText) {
    auto D = Text({"ab"});
    TText_Ge G(&Factory, D.get());
    TTGrip Grip(&G);
    Grip.SetXOrigin(10);
    Grip.SetYOrigin(10);
    Grip.BeginCreate();
    // From (10, 10) this is 4 wide and 20 high. One side under 8 is enough to treat the gesture as
    // a click and make an autosized text.
    Grip.SizeTo(14, 30);
    EXPECT_EQ(Grip.GetWidth(), 4);
    Grip.CommitResize();
    EXPECT_TRUE(D->Autosize);
    EXPECT_EQ(D->XOrigin, 10);
    // Now 50 by 40, large enough to count as a drawn frame, so autosize is switched off again and
    // the size is kept.
    Grip.SizeTo(60, 50);
    Grip.CommitResize();
    EXPECT_FALSE(D->Autosize);
    EXPECT_EQ(D->Width, 50);
    EXPECT_EQ(D->Height, 40);
}

TEST_F(TextObjects, HitTestAndMarquee) {
    auto D = Text({"ab"});
    D->SetAutosize(false);
    D->Width = 40;
    D->Height = 20;
    D->Angle = 90;
    TText_Ge G(&Factory, D.get());
    // Turned about its centre (120, 60): 20 wide and 40 high on the label.
    EXPECT_TRUE(G.HitTest(120, 30));
    // 20 left of the turned frame, though just 10 left of the unturned one.
    EXPECT_FALSE(G.HitTest(90, 60));
    EXPECT_TRUE(G.HitTest(105, 60)); // within the pointer tolerance
    EXPECT_TRUE(G.IntersectsRect(DoubleRect(0, 0, 200, 200)));
    // This strip crosses the frame between its corners, at Y 40 and 80, so testing corners alone
    // would miss it.
    EXPECT_TRUE(G.IntersectsRect(DoubleRect(0, 55, 200, 65)));
    EXPECT_FALSE(G.IntersectsRect(DoubleRect(0, 0, 20, 20)));
}

TEST(VariableText, FileValuesAreReadOnlyFromTheDataRootOrTheDocumentFolder) {
    vantu::testing::TempHome Home;
    QTemporaryDir DocFolder, Outside;
    const auto Write = [](const QString& Path, const QByteArray& Bytes) {
        QFile F(Path);
        ASSERT_TRUE(F.open(QIODevice::WriteOnly));
        F.write(Bytes);
    };
    Write(Home.filePath("lines.txt"), "one\r\ntwo\r\n");
    Write(DocFolder.filePath("doc.txt"), "here");
    Write(Outside.filePath("secret.txt"), "secret");
    // The folder has to exist so that "sub/../lines.txt" leads to a real, readable file; what gets
    // it refused is the parent step itself.
    QDir(Home.path()).mkdir("sub");
    bool Printed = false;
    int32_t Count = 0;

    QStringList Rows =
        VariableRows("@" + Home.filePath("lines.txt"), "", true, DocFolder.path(), Printed, Count);
    EXPECT_EQ(Rows, (QStringList{CR + QString("one"), CR + QString("two")}));
    // Each row counts its letters plus the start character, 3 + 1 = 4, and with more than one row
    // 2 is added per row for the line break.
    EXPECT_EQ(Count, 4 + 2 + 4 + 2);
    // A relative name is looked up in the document's folder.
    Rows = VariableRows("@doc.txt", "", true, DocFolder.path(), Printed, Count);
    EXPECT_EQ(Rows, QStringList{CR + QString("here")});

    // Outside both folders, or through a parent step: shown as typed.
    for (const QString& Path :
         {Outside.filePath("secret.txt"), Home.path() + "/sub/../lines.txt",
          QString("../") + QFileInfo(Outside.path()).fileName() + "/secret.txt",
          QString("/etc/passwd")}) {
        EXPECT_FALSE(IsReadableTextFile(Path, DocFolder.path())) << Path.toStdString();
        Rows = VariableRows("@" + Path, "", true, DocFolder.path(), Printed, Count);
        // A refused value comes back whole, with its "@" and without a start character, unlike
        // rows built from a value.
        EXPECT_EQ(Rows, QStringList{"@" + Path}) << Path.toStdString();
    }
    // A link inside the data root that leads outside is refused too.
    ASSERT_TRUE(QFile::link(Outside.filePath("secret.txt"), Home.filePath("link.txt")));
    // The link's own path is inside the data root, so the check has to follow it to the target.
    EXPECT_FALSE(IsReadableTextFile(Home.filePath("link.txt"), DocFolder.path()));
    Rows =
        VariableRows("@" + Home.filePath("link.txt"), "", true, DocFolder.path(), Printed, Count);
    EXPECT_EQ(Rows, QStringList{"@" + Home.filePath("link.txt")});

    // Stored paths written on other systems: "\" separators, and parent steps written that way.
    QDir(DocFolder.path()).mkdir("notes");
    // The byte 0x80 is not valid UTF-8 on its own, so the text has to be read as Windows-1252 for
    // the euro sign to appear.
    Write(DocFolder.filePath("notes/price.txt"), "12 \x80"); // the euro sign in Windows-1252
    Rows = VariableRows("@notes\\price.txt", "", true, DocFolder.path(), Printed, Count);
    EXPECT_EQ(Rows, QStringList{CR + QString::fromUtf8("12 \u20ac")});
    const QString Parent = "..\\" + QFileInfo(Outside.path()).fileName() + "\\secret.txt";
    EXPECT_FALSE(IsReadableTextFile(Parent, DocFolder.path()));
}

TEST(VariableText, ValuesBecomeRowsWithStartCharacters) {
    bool Printed = false;
    int32_t Count = 0;
    // A value that isn't empty wins over the design text "d". A single row counts 3 letters and a
    // start character, with nothing for a break.
    EXPECT_EQ(VariableRows("abc", "d", true, "", Printed, Count), QStringList{CR + QString("abc")});
    EXPECT_EQ(Count, 4);
    EXPECT_TRUE(Printed);
    EXPECT_EQ(VariableRows("a\r\nbc", "", true, "", Printed, Count),
              (QStringList{CR + QString("a"), CR + QString("bc")}));
    EXPECT_EQ(Count, 2 + 2 + 3 + 2);
    // A break at the end of a value closes the last row and doesn't open an empty one, so rows and
    // count equal those of the case before.
    EXPECT_EQ(VariableRows("a\r\nbc\r\n", "", true, "", Printed, Count),
              (QStringList{CR + QString("a"), CR + QString("bc")}));
    EXPECT_EQ(Count, 2 + 2 + 3 + 2);
    EXPECT_EQ(VariableRows("a\rbc", "", true, "", Printed, Count),
              (QStringList{CR + QString("a"), CR + QString("bc")}));
    EXPECT_EQ(VariableRows("abc\n", "", true, "", Printed, Count),
              QStringList{CR + QString("abc")});
    EXPECT_EQ(Count, 4);
    // With an empty value the design text supplies the rows.
    EXPECT_EQ(VariableRows("", "design", true, "", Printed, Count),
              QStringList{CR + QString("design")});
    // The design rows print as designed, a last empty row too.
    EXPECT_EQ(VariableRows("", "design\r\n", true, "", Printed, Count),
              (QStringList{CR + QString("design"), QString(CR)}));
    // Only a value names a file.
    EXPECT_EQ(VariableRows("", "@design", true, "", Printed, Count),
              QStringList{CR + QString("@design")});
    // With no value and the third argument false, the text is marked as not printed; with true,
    // the design rows stand in for the value.
    VariableRows("", "design", false, "", Printed, Count);
    EXPECT_FALSE(Printed);
}

} // namespace

namespace {

TEST_F(TextObjects, DraggedOriginFollowsGuidesThenTheGrid) {
    vantu::TScopedProgramState scoped;
    designerValues().MagnetTolerance = DefaultMagnetTolerance;
    designerValues().SnapToGrid = true;
    designerValues().GridSpacing = 10;
    TGuideLineList Guides;
    // A minimal vertical guide at X 33. Being vertical it can pull only the X coordinate, which
    // leaves Y to the grid.
    class TVertical : public TGuideLine {
    public:
        TVertical() : TGuideLine(33, 0) { Position = 33; }
        bool IsVertical() const override { return true; }
        void UpdateScreenLine(const TViewData&) override {}
        uint8_t HitTest(double, double) override { return 0; }
    };
    Guides.Add(std::make_unique<TVertical>());
    designerValues().ActiveGuideLines = &Guides;

    auto D = FramedText(30, 30);
    TText_Ge G(&Factory, D.get());
    TTGrip Grip(&G);
    Grip.BeginMove(0, 0);
    // X 31 is 2 away from the guide, and the guide takes precedence: the grid of 10 would have
    // given 30. Y 34 has no guide and goes to 30.
    Grip.MoveBy(1, 4); // left edge 31 near the guide at 33, Y 34 to the grid
    EXPECT_EQ(Grip.GetXOrigin(), 33);
    EXPECT_EQ(Grip.GetYOrigin(), 30);
    Grip.CommitMove();
    EXPECT_EQ(D->XOrigin, 33);
    EXPECT_EQ(D->YOrigin, 30);
}

TEST_F(TextObjects, RenderedIntoABufferATransparentTextFillsWhite) {
    auto D = Text({"ab"});
    D->SetBrushColor(0x00FF00);
    D->SetTransparent(true);
    TText_Ge G(&Factory, D.get());
    TBuffer Buffer;
    Buffer.SetSize(60, 40);
    // Black shows which pixels the rendering touched, since neither expected fill is black.
    Buffer.Image().fill(Qt::black);
    TViewData View;
    View.SetTransform({0, 0}, {1, 1}, 0);
    G.RenderToBuffer(Buffer, View);
    // Transparency overrides the green brush here. The text sits at (100, 50) on the label, yet
    // its frame starts at the buffer's corner.
    EXPECT_EQ(Buffer.Image().pixel(1, 1), qRgb(255, 255, 255));
    // The text measures 2 + 2 x 5 + 2 - 1 = 13 wide and 13 high, so this far corner keeps its
    // black.
    EXPECT_EQ(Buffer.Image().pixel(59, 39), qRgb(0, 0, 0)); // outside the text's frame
    D->SetTransparent(false);
    // The brush colour survived being transparent, and the glyph uses it once it is told of the
    // change.
    D->Notify();
    G.RenderToBuffer(Buffer, View);
    EXPECT_EQ(Buffer.Image().pixel(1, 1), qRgb(0, 255, 0));
}

} // namespace

namespace {

TEST_F(TextObjects, TurnedViewsInkInsideTheTurnedFrame) {
    vantu::document::testing::EnsureGuiApp();
    TTextFactory Real;
    for (int16_t ViewAngle : {90, 180, 270})
        for (int32_t Angle : {0, 90}) {
            auto D = InstalledFontText(Real, {"Turn W", "gy"}, Angle);
            TText_Ge G(&Real, D.get());
            QImage Img(300, 300, QImage::Format_RGB32);
            Img.fill(Qt::white);
            QPainter P(&Img);
            TViewData View;
            // Turned about the middle of the image.
            View.SetTransformAbout({0, 0}, {1, 1}, {150, 150}, ViewAngle);
            G.Draw(P, View);
            P.end();
            // Where the turned frame lands: its four corners through both turns.
            G.BuildShape();
            std::vector<TDoublePoint> Corners;
            vantu::document::TransformPoints(G.ShapePoints, Corners, G.TextMatrix);
            View.TransformPoints(Corners, Corners);
            TDoublePoint A = Corners[0], B = Corners[0];
            for (const TDoublePoint& C : Corners) {
                // Turned corners no longer come in a known order, so the enclosing box is gathered
                // from minimum and maximum over them.
                A = {std::min(A.X, C.X), std::min(A.Y, C.Y)};
                B = {std::max(B.X, C.X), std::max(B.Y, C.Y)};
            }
            const QRectF Frame(QPointF(A.X - 1.5, A.Y - 1.5), QPointF(B.X + 1.5, B.Y + 1.5));
            int Inked = 0, Outside = 0;
            for (int y = 0; y < Img.height(); ++y)
                for (int x = 0; x < Img.width(); ++x)
                    if (Img.pixel(x, y) != qRgb(255, 255, 255)) {
                        ++Inked;
                        // Strays are counted rather than stopping at the first one, so a single
                        // message reports the number for the whole image.
                        Outside += !Frame.contains(x + 0.5, y + 0.5);
                    }
            EXPECT_GT(Inked, 100) << ViewAngle << "/" << Angle;
            EXPECT_EQ(Outside, 0) << "view " << ViewAngle << " text " << Angle << " frame " << A.X
                                  << "," << A.Y << " - " << B.X << "," << B.Y;
        }
}

} // namespace

namespace {

// A text showing its variable field keeps the record of its design attributes; turning the
// text reaches that record, so the design text comes back turned and where the text now is.
TEST_F(TextObjects, TurningATextWithAFieldMarkerTurnsItsDesignRecord) {
    auto D = Text({"Design"});
    D->DynamicsFieldName = "Name";
    TText_Ge G(&Factory, D.get());
    G.HasFieldMarker = true;
    // The record is taken while Lines still holds the design row; taken after the next line it
    // would preserve the value instead.
    G.Memento = D->CreateMemento(mkAttributes);
    D->Lines = QStringList{CR + QString("A value")};
    D->SetAngle(90);
    // Read after the turn, since the record is expected to hold the position the text has now.
    const double VisualX = D->VisualXOrigin, VisualY = D->VisualYOrigin;
    D->Notify();

    // Reaches the text stored inside an attribute record. The reference cast throws if the saved
    // copy isn't a text.
    auto Design = [](const TMemento* M) -> TTextData& {
        auto* A = dynamic_cast<const TAttributMemento*>(M);
        EXPECT_NE(A, nullptr);
        return dynamic_cast<TTextData&>(*A->SavedCopy);
    };
    ASSERT_TRUE(G.Memento);
    const TTextData& Kept = Design(G.Memento.get());
    EXPECT_EQ(Kept.Lines, QStringList{CR + QString("Design")});
    EXPECT_EQ(Kept.Angle, 90);
    EXPECT_DOUBLE_EQ(Kept.VisualXOrigin, VisualX);
    EXPECT_DOUBLE_EQ(Kept.VisualYOrigin, VisualY);
    ASSERT_TRUE(D->Memento);
    EXPECT_NE(D->Memento.get(), G.Memento.get()) << "the data holds a copy of its own";
    EXPECT_EQ(Design(D->Memento.get()).Angle, 90);
    EXPECT_EQ(Design(D->Memento.get()).Lines, Kept.Lines);

    // Without a field marker the record is left as it is.
    G.HasFieldMarker = false;
    // The same address and an angle still at 90, while the text itself goes to 180, show that the
    // record was neither replaced nor edited.
    const TMemento* Before = G.Memento.get();
    D->SetAngle(180);
    D->Notify();
    EXPECT_EQ(G.Memento.get(), Before);
    EXPECT_EQ(Design(G.Memento.get()).Angle, 90);
}

} // namespace

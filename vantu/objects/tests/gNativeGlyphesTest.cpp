// Printer-native objects: what each object kind hands a printer-language driver, read back from
// the elements as the driver reads them.
#include "BarcodeFixtures.h"
#include "common/ProgramState.h"

#include "common/zErrorMg.h"
#include "platform/testing/BarcodeReaders.h"
#include "testing/InfoPValues.h"
#include "testing/PrintElementFakes.h"
#include "testing/RecordingNativePrinter.h"
#include "vantu/document/gBarcode2DData.h"
#include "vantu/document/gCercleData.h"
#include "vantu/document/gLineData.h"
#include "vantu/document/gNativeBarcode.h"
#include "vantu/document/gRectData.h"
#include "vantu/document/gTextData.h"
#include "vantu/document/gText_Ge.h"
#include "vantu/objects/gBarcode2D.h"
#include "vantu/objects/gBarcodeFacade.h"
#include "vantu/objects/gCercle.h"
#include "vantu/objects/gGlyphChain.h"
#include "vantu/objects/gLine.h"
#include "vantu/objects/gNativeGlyphes.h"
#include "vantu/objects/gRectangle.h"

#include <QFile>
#include <QPainter>

using namespace vantu;
using namespace vantu::document;
using namespace vantu::objects;
using namespace vantu::objects::testing;
using vantu::testing::TRecordingNativePrinter;

namespace {

// Prints through a recording driver in place of a real one. A test wraps an object's data in a
// glyph, has TNativeObjectFactory make the native object and prints it; Printer then holds what
// arrived, as text lines in Calls and as single fields in Records. Both grow with each print, so
// tests that check case by case clear them first.
class NativeObjects : public BarcodeTest {
protected:
    void SetUp() override {
        BarcodeTest::SetUp();
        Printer = new TRecordingNativePrinter;
        Holder.PrinterIntf = Printer;
        Info = new vantu::testing::TInfoPValues;
        Info->PrinterVar = &Holder;
        programState().PrinterResolution = QPoint(203, 203);
        // One data unit becomes 203/96 dots: 96 units make 203 dots, and 48 make 101.5, sent as
        // 102. The expected coordinates below rest on this scale.
        View.SetTransform({0, 0}, {203.0 / 96, 203.0 / 96}, 0);
        View.Resolution = QPoint(203, 203);
    }

    // The native object of Glyph printed once; the glyph is the native object's to keep.
    void print(TGeometricGlyph* Glyph) {
        // The native object goes before the glyph it was made from, so it is never left with a
        // deleted one. The glyph is freed here too: callers pass a new one and must not use it
        // afterwards.
        std::unique_ptr<TNativeGlyphes> N(
            TNativeObjectFactory().CreateNativeObject(Glyph, Info.get()));
        N->Print(Holder, View);
        N.reset();
        delete Glyph;
    }

    vantu::testing::TFakePrintElementClasses Elements;
    TRecordingNativePrinter* Printer = nullptr;
    TPrinterVar Holder;
    ComPtr<vantu::testing::TInfoPValues> Info;
    TViewData View;
};

// An opaque box goes out as kind 7 with filled=1, a transparent one as kind 4 with filled=0. The
// corners don't depend on that, nor does the pen of 3 widen them: 96 + 96 and 48 + 48 units give
// (406, 203).
TEST_F(NativeObjects, BoxesAreFilledOrNot) {
    struct Case {
        bool Transparent;
        int Kind;
        int Filled;
    } Cases[] = {{false, 7, 1}, {true, 4, 0}};
    for (const Case& C : Cases) {
        auto D = TRectData::CreateAt(96, 48);
        D->Width = 96;
        D->Height = 48;
        D->PenWidth = 3;
        D->SetBrushColor(C.Transparent ? TransparentColor : 0x00FF00);
        D->Transparent = C.Transparent;
        D->SetVisualXOrigin(96);
        D->SetVisualYOrigin(48);
        Printer->Calls.clear();
        print(new TRectangle(D.get()));
        ASSERT_EQ(Printer->Calls.size(), 1);
        EXPECT_EQ(
            Printer->Calls[0],
            QStringLiteral("PrintBox %1 @(203,102) [203,102,406,203] name= angle=0 marker=0 | "
                           "corner=(406,203) second=(0,0) flag=0 filled=%2 width=3")
                .arg(C.Kind)
                .arg(C.Filled));
    }
}

// For the level line the sent box includes the pen: y = 203 with a width of 8 gives 199 to 207.
// The slanted line's box goes from end to end. The quarter turn is about the middle (144, 96), so
// y runs from 48 to 144, which is 101.5 to 304.5 dots, rounded to the even 102 and 304.
TEST_F(NativeObjects, LinesGoFromTheirTopLeft) {
    struct Case {
        double X, Y, XEnd, YEnd;
        int32_t Angle;
        const char* Line;
    } Cases[] = {
        // drawn right to left: sent from its left end
        {192, 96, 96, 96, 0,
         "PrintLine 3 @(203,199) [203,199,406,207] name= angle=0 marker=0 | end=(406,207) "
         "direction=0 width=8"},
        // horizontal in the data, turned a quarter: a vertical line
        {96, 96, 192, 96, 90,
         "PrintLine 3 @(301,102) [301,102,308,304] name= angle=90 marker=0 | end=(308,304) "
         "direction=2 width=8"},
        // falling to the right
        {96, 96, 192, 144, 0,
         "PrintLine 3 @(203,203) [203,203,406,304] name= angle=0 marker=0 | end=(406,304) "
         "direction=4 width=8"},
    };
    for (const Case& C : Cases) {
        auto D = TLineData::CreateAt(C.X, C.Y);
        D->XEnd = C.XEnd;
        D->YEnd = C.YEnd;
        // The end may lie left of the start, as in the first case where XEnd - X is -96; the size
        // must still be positive.
        D->Width = std::abs(C.XEnd - C.X);
        D->Height = std::abs(C.YEnd - C.Y);
        D->PenWidth = 8;
        D->Angle = C.Angle;
        Printer->Calls.clear();
        print(new TLine(D.get()));
        ASSERT_EQ(Printer->Calls.size(), 1);
        EXPECT_EQ(Printer->Calls[0].toStdString(), C.Line);
    }
}

// The printer's own symbologies go as barcode commands; the others as pictures of the bars.
TEST_F(NativeObjects, BarcodesAsCommandsOrPictures) {
    REQUIRE_PEER("zbarimg");
    const uint16_t Code128 = static_cast<uint16_t>(BarcodeEnumToSymbologyCode(bc_CODE128_Auto));
    const uint16_t Ean13 = static_cast<uint16_t>(BarcodeEnumToSymbologyCode(bc_EAN13));
    // Supported lists what the driver prints itself, WantsCheck what it wants with a check digit.
    // Code 39 is in neither, which sends it out as a picture.
    Printer->Supported = {Code128, Ean13};
    Printer->WantsCheck = {Ean13};

    auto A = barcode(bc_CODE128_Auto, QStringLiteral("Code 128"), 2, 48, 48, 48);
    // Twelve digits, no check digit yet. Weighted 1, 3, 1, 3 and so on they sum to 9 + 3 * 12 =
    // 45; 5 more reaches the next ten, so 5 is the thirteenth digit expected below.
    auto B = barcode(bc_EAN13, QStringLiteral("300254030013"), 2, 48, 48, 200);
    auto C = barcode(bc_CODE39, QStringLiteral("CODE 39"), 2, 48, 48, 300);
    C->SetAngle(90);
    print(new TBarcodeFacade(A.get()));
    print(new TBarcodeFacade(B.get()));
    print(new TBarcodeFacade(C.get()));
    ASSERT_EQ(Printer->Records.size(), 3u);
    const auto& RA = Printer->Records[0];
    EXPECT_EQ(RA.Kind, "PrintBarCode");
    EXPECT_EQ(RA.Code, 2);
    EXPECT_TRUE(RA.Line.contains(QStringLiteral(" | type=%1 option=-1 ratio=3 narrow=2 wide=6 "
                                                "height=127 guard=0 readable=1 data=Code 128 ")
                                     .arg(Code128)))
        << RA.Line.toStdString();
    // EAN-13 with its check digit, the printer asking for it.
    EXPECT_EQ(Printer->Records[1].Data, QStringLiteral("3002540300135"));
    // Code 39 is not the printer's: a picture of the turned symbol, read back.
    const auto& RC = Printer->Records[2];
    EXPECT_EQ(RC.Kind, "PrintBitmap");
    EXPECT_EQ(RC.Code, 6);
    ASSERT_FALSE(RC.Picture.isNull());
    EXPECT_GT(RC.Picture.height(), RC.Picture.width());
    const auto Read = readAllWithZBar(saved(RC.Picture, QStringLiteral("c39")).toStdString());
    ASSERT_TRUE(Read);
    EXPECT_EQ(*Read, "CODE 39");
    // The data keeps its place after the picture.
    EXPECT_EQ(C->XOrigin, 48);
    EXPECT_EQ(C->YOrigin, 300);
}

// Three numbers may follow the printed text, each behind a separator, and they reach the counters
// in reverse: 0001, 5, 1, 9999 gives Data 0001 and counters 9999, 1, 5. A null Data in the table
// means that the barcode's stored 0000 is expected, which is what malformed values leave in place.
TEST_F(NativeObjects, CounterValuesSplitOffThePrintValue) {
    const QString Sep = CounterSeparator();
    const uint16_t Code128 = static_cast<uint16_t>(BarcodeEnumToSymbologyCode(bc_CODE128_Auto));
    Printer->Supported = {Code128};
    struct Case {
        QString Value;
        const char* Data;
        uint16_t C1;
        int32_t C2, C3;
        bool Logged;
    } Cases[] = {
        {"0001" + Sep + "5" + Sep + "1" + Sep + "9999", "0001", 9999, 1, 5, false},
        {"0002", "0002", 0, 0, 0, false},
        // two separators, or a part that is no number: the value as it is, no counters
        {"0003" + Sep + "5" + Sep + "1", nullptr, 0, 0, 0, true},
        {"0004" + Sep + "x" + Sep + "1" + Sep + "2", nullptr, 0, 0, 0, true},
    };
    for (const Case& C : Cases) {
        // The log file outlasts a case, so it is removed first; whether it exists after printing
        // then tells about this value alone.
        QFile::remove(ErrorLogFileName());
        auto D = barcode(bc_CODE128_Auto, QStringLiteral("0000"), 2, 48, 48, 48);
        D->DynamicsFieldName = QStringLiteral("Serial");
        auto* G = new TBarcodeFacade(D.get());
        // print() won't do here, because the value has to be merged between making the native
        // object and printing it.
        std::unique_ptr<TNativeGlyphes> N(
            TNativeObjectFactory().CreateNativeObject(OutermostGlyph(G), Info.get()));
        N->MergeVariableValue(C.Value);
        Printer->Records.clear();
        N->Print(Holder, View);
        N.reset();
        delete G;
        ASSERT_EQ(Printer->Records.size(), 1u) << C.Value.toStdString();
        const auto& R = Printer->Records[0];
        EXPECT_EQ(R.Data, C.Data ? QString::fromLatin1(C.Data) : QStringLiteral("0000"));
        EXPECT_EQ(R.Counter1, C.C1);
        EXPECT_EQ(R.Counter2, C.C2);
        EXPECT_EQ(R.Counter3, C.C3);
        EXPECT_EQ(R.Name, QStringLiteral("Serial"));
        EXPECT_EQ(QFile::exists(ErrorLogFileName()), C.Logged) << C.Value.toStdString();
    }
}

TEST_F(NativeObjects, TextsInAWindowsFontGoAsPictures) {
    auto D = TTextData::CreateAt(48, 48);
    D->SetFontName(QStringLiteral("Arial"));
    D->SetFontSize(12);
    D->Lines = {QChar(StartCharCode) + QStringLiteral("Vantu")};
    D->Angle = 90;
    TText_Ge T(Factory.get(), D.get());
    {
        // T is a local, not a heap glyph for print() to delete. The block ends the native object
        // while T is still alive to give its size.
        std::unique_ptr<TNativeGlyphes> N(
            TNativeObjectFactory().CreateNativeObject(&T, Info.get()));
        N->Print(Holder, View);
    }
    const double W = T.Width, H = T.Height;
    ASSERT_GT(W, 0);
    ASSERT_EQ(Printer->Records.size(), 1u);
    const auto& R = Printer->Records[0];
    EXPECT_EQ(R.Kind, "PrintBitmap");
    EXPECT_EQ(R.Code, 6);
    // The picture already contains the quarter turn, so the sides are swapped: the text's height
    // in dots is the picture's width.
    EXPECT_EQ(R.Picture.width(), RoundEven(H * 203 / 96));
    EXPECT_EQ(R.Picture.height(), RoundEven(W * 203 / 96));
}

TEST_F(NativeObjects, TwoDimensionalBarcodesAsPictures) {
    REQUIRE_PEER("ZXingReader");
    auto D = TBarcode2DData::CreateAt(48, 48);
    D->SetBarcodeType(bc2d_DATAMATRIX);
    D->SetECCLevel(200);
    D->SetXModule(8);
    D->SetYModule(8);
    D->SetData(QStringLiteral("Vantu 2D"));
    D->LoadFromParams();
    print(new TBarcode2D(D.get()));
    ASSERT_EQ(Printer->Records.size(), 1u);
    const auto& R = Printer->Records[0];
    EXPECT_EQ(R.Code, 6);
    // Readers need a light quiet zone around the symbol, so the picture gets 40 white pixels on
    // each side. The fill matters, as a new QImage starts with undefined pixels.
    QImage Framed(R.Picture.width() + 80, R.Picture.height() + 80, QImage::Format_RGB32);
    Framed.fill(Qt::white);
    QPainter(&Framed).drawImage(40, 40, R.Picture);

    const auto Read = vantu::testing::readWithZXing(
        saved(Framed, QStringLiteral("dm")).toStdString(), "DataMatrix");
    ASSERT_TRUE(Read);
    EXPECT_EQ(*Read, "Vantu 2D");
}

// The factory must still return an object for an ellipse, since print() calls it without a null
// test; its Print just sends nothing.
TEST_F(NativeObjects, EllipsesPrintNothing) {
    auto D = TCercleData::CreateAt(48, 48);
    D->Width = 96;
    D->Height = 48;
    print(new TCercle(D.get()));
    EXPECT_TRUE(Printer->Calls.isEmpty());
}

} // namespace

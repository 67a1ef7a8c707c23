// The print elements as the running program serves them: created by class identifier from the
// process-local table, plain holders that keep what they are given.
#include "vantu/automation/PrintElements.h"
#include "platform/com/ComObj.h"

#include <QImage>
#include <gtest/gtest.h>

using namespace vantu;
using namespace vantu::automation;

namespace {

// Creates print elements by class identifier and checks what their getters answer, first untouched
// and then after setters have run. The fixture puts the classes into the table before a test and
// takes them out after it, so a test body can rely on finding them. Its elements live in local
// pointers, which are gone before TearDown revokes the classes. The tests cover starting values,
// the width in which numbers are kept, unchanged storage of values and texts, and the effect of
// revoking.
class PrintElements : public ::testing::Test {
protected:
    void SetUp() override { RegisterPrintElementClasses(); }
    void TearDown() override { RevokePrintElementClasses(); }

    template <ComInterface I> ComPtr<I> create(const TGUID& classId) {
        return InterfaceCast<I>(CreateComObject(classId));
    }
};

TEST_F(PrintElements, NewElementsAnswerZerosEmptyTextsAndFalse) {
    auto header = create<IFieldHeader_It>(CLASS_FieldHeader);
    EXPECT_EQ(0, header->GetObjectCode());
    EXPECT_TRUE(header->GetName().isEmpty());
    EXPECT_EQ(QPoint(0, 0), header->GetOrigin());
    EXPECT_EQ(QRect(0, 0, 0, 0), header->GetBounds());
    // An OR is zero exactly when its operands are all zero, so one check covers six getters. A
    // failure shows the combined bits, not which getter set them.
    EXPECT_EQ(0, header->GetColor() | header->GetAngle() | header->GetDataPointer() |
                     header->GetDataLength() | header->GetFieldNumber() | header->GetMarker());

    auto text = create<IPrintText_It>(CLASS_PrintText);
    // Starting at -5 proves that GetFontSize writes both arguments: one left alone would keep its
    // bits in the OR below and fail the check.
    int32_t a = -5, b = -5;
    text->GetFontSize(a, b);
    EXPECT_EQ(0, a | b | text->GetCharSpacing() | text->GetCounter1() | text->GetCounter2() |
                     text->GetCounter3());
    EXPECT_TRUE(text->GetText().isEmpty() && text->GetFontName().isEmpty());

    auto barcode = create<IPrintBarCode_It>(CLASS_PrintBarCode);
    EXPECT_EQ(0.0, barcode->GetWideRatio());
    EXPECT_FALSE(barcode->GetShowReadable());
    EXPECT_TRUE(barcode->GetData().isEmpty());
    EXPECT_EQ(0, barcode->GetBarcodeType() | barcode->GetOption() | barcode->GetNarrowBar() |
                     barcode->GetWideBar() | barcode->GetBarHeight() | barcode->GetGuardHeight());

    auto line = create<IPrintLine_It>(CLASS_PrintLine);
    EXPECT_EQ(QPoint(0, 0), line->GetEndPoint());
    EXPECT_EQ(0, line->GetDirection() | line->GetLineWidth());

    auto box = create<IPrintBox_It>(CLASS_PrintBox);
    EXPECT_FALSE(box->GetFlag1() || box->GetFilled());
    EXPECT_EQ(QPoint(0, 0), box->GetCorner() + box->GetRadii());

    auto bitmap = create<IPrintBitmap_It>(CLASS_PrintBitmap);
    EXPECT_EQ(nullptr, bitmap->GetBitmap());
    EXPECT_FALSE(bitmap->GetFlag());
    EXPECT_EQ(0, bitmap->GetWidth() | bitmap->GetHeight());
}

TEST_F(PrintElements, SixteenBitValuesKeepTheirLowBitsAndDoublesStayWhole) {
    auto header = create<IFieldHeader_It>(CLASS_FieldHeader);
    // 65537 is 0x10001, so its low sixteen bits are 1. For -1 they are all set, and the marker
    // reads back as 65535, without a sign.
    header->SetObjectCode(65537);
    header->SetMarker(-1);
    EXPECT_EQ(1, header->GetObjectCode());
    EXPECT_EQ(65535, header->GetMarker());

    auto text = create<IPrintText_It>(CLASS_PrintText);
    // The two counters differ in width: the first cuts 65537 to 1, the second returns it whole.
    text->SetCounter1(65537);
    text->SetCounter2(65537);
    EXPECT_EQ(1, text->GetCounter1());
    EXPECT_EQ(65537, text->GetCounter2());

    auto barcode = create<IPrintBarCode_It>(CLASS_PrintBarCode);
    barcode->SetCounter1(65537);
    // 2.5 has an exact binary form, so the exact comparison below is sound.
    barcode->SetWideRatio(2.5);
    // Unlike the header's marker, the option keeps its sign: -1 comes back as -1.
    barcode->SetOption(-1);
    EXPECT_EQ(1, barcode->GetCounter1());
    EXPECT_EQ(2.5, barcode->GetWideRatio());
    EXPECT_EQ(-1, barcode->GetOption());
}

TEST_F(PrintElements, SettersStoreValuesUnchanged) {
    auto header = create<IFieldHeader_It>(CLASS_FieldHeader);
    // 40000 lies above 32767, the largest signed sixteen-bit number, so coordinates must be kept
    // wider than that, with their sign.
    header->SetOrigin(-3, 40000);
    header->SetBounds(QRect(QPoint(10, 20), QPoint(109, 69))); // right 110, bottom 70
    header->SetAngle(270);
    header->SetColor(0x00FF8000);
    EXPECT_EQ(QPoint(-3, 40000), header->GetOrigin());
    // QRect counts its second corner as inside: the width is 109 - 10 + 1 = 100 and the height 69
    // - 20 + 1 = 50.
    EXPECT_EQ(QRect(10, 20, 100, 50), header->GetBounds());
    EXPECT_EQ(270, header->GetAngle());
    EXPECT_EQ(0x00FF8000, header->GetColor());

    auto box = create<IPrintBox_It>(CLASS_PrintBox);
    box->SetCorner(300, 400);
    box->SetRadii(7, 8);
    box->SetFilled(true);
    box->SetLineWidth(0);
    EXPECT_EQ(QPoint(300, 400), box->GetCorner());
    EXPECT_EQ(QPoint(7, 8), box->GetRadii());
    EXPECT_TRUE(box->GetFilled());
    // Filling the box must leave the other flag as it was.
    EXPECT_FALSE(box->GetFlag1());

    // Declared before the element, the picture outlives it. The element is expected to answer this
    // very address, not that of a copy.
    QImage picture(13, 2, QImage::Format_Mono);
    auto bitmap = create<IPrintBitmap_It>(CLASS_PrintBitmap);
    bitmap->SetBitmap(&picture);
    bitmap->SetWidth(13);
    EXPECT_EQ(&picture, bitmap->GetBitmap());
    EXPECT_EQ(13, bitmap->GetWidth());
}

// The elements hand their texts on as they were given, of any script: the driver turns them
// into its printer's code page, or refuses them by name.
TEST_F(PrintElements, TextsComeBackAsTheyWereGiven) {
    auto text = create<IPrintText_It>(CLASS_PrintText);
    // The euro sign and the dash are outside Latin-1, and the line end must survive too, so
    // neither narrowing nor trimming is allowed.
    text->SetText(QString::fromUtf8("Prix 5 € – ok\r\n"));
    EXPECT_EQ(QString::fromUtf8("Prix 5 € – ok\r\n"), text->GetText());
    text->SetText(QString::fromUtf8("Ω日\r\n"));
    EXPECT_EQ(QString::fromUtf8("Ω日\r\n"), text->GetText());
    text->SetFontName(QString::fromUtf8("販売 Sans"));
    EXPECT_EQ(QString::fromUtf8("販売 Sans"), text->GetFontName());

    auto header = create<IFieldHeader_It>(CLASS_FieldHeader);
    header->SetName(QString::fromUtf8("Prénom_Δ"));
    EXPECT_EQ(QString::fromUtf8("Prénom_Δ"), header->GetName());
    auto barcode = create<IPrintBarCode_It>(CLASS_PrintBarCode);
    barcode->SetData(QString::fromUtf8("Łódź"));
    EXPECT_EQ(QString::fromUtf8("Łódź"), barcode->GetData());
}

TEST_F(PrintElements, RevokedClassesAreNoLongerServed) {
    // TearDown revokes once more after this test, which is why the classes are registered again
    // further down.
    RevokePrintElementClasses();
    ComPtr<IInterface> obj;
    // Called directly instead of through create, so that the result code itself can be compared.
    EXPECT_EQ(REGDB_E_CLASSNOTREG,
              CoCreateInstance(CLASS_PrintText, nullptr, IInterface::IID, obj.putVoid()));
    RegisterPrintElementClasses();
    EXPECT_EQ(S_OK, CoCreateInstance(CLASS_PrintText, nullptr, IPrintText_It::IID, obj.putVoid()));
}

} // namespace

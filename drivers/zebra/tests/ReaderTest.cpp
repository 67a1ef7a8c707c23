// A label of every field kind read back by the ZPL reader: each field's origin, font,
// orientation, barcode defaults and command, field number and data as the objects were sent,
// on the first label (stored format and recall) and on a later one (recall alone).
#include "ZebraTest.h"

#include "ZplReader.h"

using namespace vantu;
using namespace vantu::zebra;
using namespace vantu::zebra::testing;

namespace {

class Reader : public ZebraTest {};

TEST_F(Reader, EveryFieldReadsBackAsSent) {
    auto label = [](const QString& Value) {
        TTestObject name = textObject("Name", QPoint(10, 10), {Value}, "Zebra Font D", 16);
        TTestObject turned = textObject("", QPoint(10, 80), {"Turned"}, "Zebra Font B", 8);
        turned.Angle = 90;
        turned.Bounds = QRect(10, 80, 40, 200);
        TTestObject code39 = barcodeObject("Code", QPoint(10, 300), "C" + Value, 19);
        code39.NarrowBar = 3;
        code39.WideRatio = 2.5;
        TTestObject ean = barcodeObject("", QPoint(400, 150), "590123412345", 2);
        ean.Angle = 270;
        ean.ShowReadable = false;
        TTestObject rule;
        rule.Kind = TTestObject::Line;
        rule.Origin = QPoint(0, 280);
        rule.End = QPoint(700, 280);
        rule.LineWidth = 4;
        return TTestLabel{name, turned, code39, ean, rule};
    };
    const TZplReader reader(runJob(Z4000, {label("0001"), label("0002")}));
    EXPECT_TRUE(reader.Errors.isEmpty()) << reader.Errors.join("; ").toStdString();
    ASSERT_EQ(2, reader.Labels.size());
    for (int i = 0; i < 2; ++i) {
        const QByteArray value = i == 0 ? "0001" : "0002";
        const TZplLabel& l = reader.Labels[i];

        const TZplField* name = l.field(0);
        ASSERT_TRUE(name);
        EXPECT_EQ(QPoint(10, 10), QPoint(name->X, name->Y));
        EXPECT_EQ('D', name->Font);
        EXPECT_EQ('N', name->Orientation);
        EXPECT_EQ(36, name->FontHeight);
        EXPECT_EQ(20, name->FontWidth);
        EXPECT_EQ(value, name->Data);

        // Turned 90 degrees: at the frame's top; font B at 203 x 8 / 13 / 72 = 1.7.
        const TZplField* turned = l.fieldAt(10, 80);
        ASSERT_TRUE(turned);
        EXPECT_EQ('B', turned->Font);
        EXPECT_EQ('B', turned->Orientation);
        EXPECT_EQ(22, turned->FontHeight);
        EXPECT_EQ(14, turned->FontWidth);
        EXPECT_EQ(-1, turned->FieldNumber);
        EXPECT_EQ(QByteArray("Turned"), turned->Data);

        const TZplField* code39 = l.field(1);
        ASSERT_TRUE(code39);
        EXPECT_EQ(QPoint(10, 300), QPoint(code39->X, code39->Y));
        EXPECT_EQ(QByteArray("B3"), code39->Barcode);
        EXPECT_EQ(QByteArrayList({"N", "N", "80", "Y", "N"}), code39->BarcodeParameters);
        EXPECT_EQ(3, code39->ModuleWidth);
        EXPECT_EQ(QByteArray("2.5"), code39->Ratio);
        EXPECT_EQ("C" + value, code39->Data);

        // Turned 270 degrees: the bars' height from the frame's right; the EAN quiet zone
        // of 11 modules moves y.
        const TZplField* ean = l.fieldAt(400 + 300 - 80, 150 + 22);
        ASSERT_TRUE(ean);
        EXPECT_EQ(QByteArray("BE"), ean->Barcode);
        EXPECT_EQ(QByteArrayList({"R", "80", "N"}), ean->BarcodeParameters);
        EXPECT_EQ(QByteArray("590123412345"), ean->Data);

        const TZplField* rule = l.fieldAt(0, 280);
        ASSERT_TRUE(rule);
        EXPECT_TRUE(rule->Box);
        EXPECT_EQ(700, rule->BoxWidth);
        EXPECT_EQ(4, rule->BoxHeight);
        EXPECT_EQ(4, rule->BoxThickness);
    }
}

} // namespace

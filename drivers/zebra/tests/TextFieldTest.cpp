// Texts in the printer's fonts: font, magnification, orientation, line positions and the
// commands of each kind of text.
#include "ZebraTest.h"

#include "ZplReader.h"

using namespace vantu;
using namespace vantu::zebra;
using namespace vantu::zebra::testing;

namespace {

class TextField : public ZebraTest {};

TEST_F(TextField, FontMagnificationAndOrientationMakeTheLinePrefix) {
    struct Case {
        const char* Model;
        const char* Font;
        int Size;
        int Angle;
        const char* Prefix;
    };
    // The bounds of a one-line text are 200 x 40 dots from its origin (100, 50).
    const Case cases[] = {
        {Z4000, "Zebra Font D", 16, 0, "^FO100,50^ADN,36,20"}, // 203 x 16 / 22 / 72 = 2.05
        {Z4000, "zebra font b", 8, 0, "^FO100,50^ABN,22,14"},
        {Z4000, "Zebra OCR-B", 12, 0, "^FO100,50^AEN,82,40"}, // 1.03
        {"Z-4000 (300 dpi)", "Zebra OCR-A", 8, 0, "^FO100,50^AHN,30,19"},
        {"Z-4000 (300 dpi)", "Zebra OCR-B", 8, 0, "^FO100,50^AEN,41,20"},
        {Z4000, "Arial", 20, 0, "^FO100,50^AAN,54,30"},        // 203 x 20 / 9 / 72 = 6.3
        {Z4000, "Zebra Font A", 72, 0, "^FO100,50^AAN,90,50"}, // 18.5: at most 10
        {Z4000, "Zebra Font A", 1, 0, "^FO100,50^AAN,9,5"},    // 0.26: at least 1
        {Z4000, "Zebra Font G", 25, 900, "^FO100,50^AGB,60,40"},
        {Z4000, "Zebra Font F", 11, 1800, "^FO100,50^AFI,26,13"},
        {Z4000, "Zebra Font C", 10, 2700, "^FO100,50^ACR,18,10"},
    };
    for (const Case& c : cases) {
        TTestObject text = textObject("", QPoint(100, 50), {"Text"}, c.Font, c.Size);
        // The table holds tenths of a degree, while the object takes whole degrees. Object angles
        // run counterclockwise and ZPL's letters clockwise, so 90 becomes B and 270 becomes R.
        text.Angle = c.Angle / 10;
        const TLabelFiles files = labelFiles(c.Model, {text});
        EXPECT_EQ(QByteArray(c.Prefix) + "^FDText^FS\r\n", files.O) << c.Font << " " << c.Angle;
    }
}

TEST_F(TextField, LinesOfAFieldFollowTheirRotation) {
    struct Case {
        int Angle;
        QList<QPoint> Origins;
    };
    // Three lines in a frame (100, 50) to (400, 230); font A at magnification 1, cell 5 + 1.
    const Case cases[] = {
        {0, {{100, 50}, {100, 110}, {100, 170}}},
        {900, {{100, 206}, {200, 212}, {300, 200}}}, // y + 180 - 6 x characters
        {1800, {{376, 170}, {382, 110}, {370, 50}}}, // x + 300 - 6 x characters, y - pitch
        {2700, {{300, 50}, {200, 50}, {100, 50}}},
    };
    for (const Case& c : cases) {
        TTestObject text =
            textObject("", QPoint(100, 50), {"ABCD", "ABC", "ABCDE"}, "Zebra Font A", 4);
        text.Bounds = QRect(100, 50, 300, 180);
        text.Angle = c.Angle / 10;
        const QByteArray o = labelFiles(Z4000, {text}).O;
        // The O file holds bare fields, so the label's start and end are added for the reader to
        // see one label.
        const TZplReader reader("^XA" + o + "^XZ");
        ASSERT_EQ(1, reader.Labels.size()) << o.data();
        const QList<TZplField>& fields = reader.Labels[0].Fields;
        ASSERT_EQ(3, fields.size());
        for (int i = 0; i < 3; ++i)
            EXPECT_EQ(c.Origins[i], QPoint(fields[i].X, fields[i].Y)) << c.Angle << " line " << i;
    }
    // A frame 100 high: the second line is 50 below the first.
    TTestObject two = textObject("", QPoint(10, 20), {"One", "Two"});
    // The pitch comes from the frame and not from the font: 100 / 2 = 50 puts the second line at y
    // = 70, although the letters are 9 dots high.
    two.Bounds = QRect(10, 20, 200, 100);
    EXPECT_EQ(QByteArray("^FO10,20^AAN,9,5^FDOne^FS\r\n^FO10,70^AAN,9,5^FDTwo^FS\r\n"),
              labelFiles(Z4000, {two}).O);
}

TEST_F(TextField, AChangingTextOfThreeLinesIsOnePlaceholderNumberAndItsData) {
    // Numbers start at 0 in the order of the named fields, so "Name" has 0 and "Address" has 1.
    // All three lines share that number, and their data follow in line order. The unnamed "F"
    // takes no number and keeps its data in the stored part.
    TTestObject text = textObject("Address", QPoint(10, 20), {"A", "B", "C"});
    text.Bounds = QRect(10, 20, 200, 90);
    const TLabelFiles files = labelFiles(Z4000, {textObject("Name", QPoint(0, 0), {"N"}), text,
                                                 textObject("", QPoint(5, 5), {"F"})});
    EXPECT_EQ(QByteArray("^FO0,0^AAN,9,5^FN0^FS\r\n"
                         "^FO10,20^AAN,9,5^FN1^FS\r\n"
                         "^FO10,50^AAN,9,5^FN1^FS\r\n"
                         "^FO10,80^AAN,9,5^FN1^FS\r\n"
                         "^FO5,5^AAN,9,5^FDF^FS\r\n"),
              files.O);
    EXPECT_EQ(QByteArray("^FN0^FDN^FS\r\n^FN1^FDA^FS\r\n^FN1^FDB^FS\r\n^FN1^FDC^FS\r\n"), files.P);
}

TEST_F(TextField, FieldNumbersHoldForTheJobAndUnnamedTextsLeaveThemAlone) {
    // Fixed texts stand before and between the named ones, so numbering by position in the label
    // would give 1 and 3 where 0 and 1 are expected.
    std::vector<TTestLabel> labels;
    for (const char* value : {"1", "2"})
        labels.push_back({textObject("", QPoint(1, 1), {"fixed"}),
                          textObject("First", QPoint(10, 10), {value}),
                          textObject("", QPoint(2, 2), {"fixed"}),
                          textObject("Second", QPoint(10, 40), {value})});
    const TZplReader reader(runJob(Z4000, labels));
    ASSERT_EQ(2, reader.Labels.size());
    for (int i = 0; i < 2; ++i) {
        const QByteArray value = QByteArray::number(i + 1);
        // Both pointers are checked before they are followed below; a missing field stops the test
        // instead of crashing it.
        ASSERT_TRUE(reader.Labels[i].field(0) && reader.Labels[i].field(1));
        EXPECT_EQ(QPoint(10, 10),
                  QPoint(reader.Labels[i].field(0)->X, reader.Labels[i].field(0)->Y));
        EXPECT_EQ(value, reader.Labels[i].field(0)->Data);
        EXPECT_EQ(QPoint(10, 40),
                  QPoint(reader.Labels[i].field(1)->X, reader.Labels[i].field(1)->Y));
        EXPECT_EQ(value, reader.Labels[i].field(1)->Data);
    }
}

TEST_F(TextField, SerialNumbersCountOnThePrinter) {
    // The start value is sent as text with its zeros, and the final Y keeps leading zeros in
    // print. Mode 1 becomes a step of +1 and mode 2 a step of -1.
    TTestObject up = textObject("", QPoint(10, 20), {"0001"});
    up.SerialMode = 1;
    TTestObject down = textObject("Left", QPoint(10, 60), {"0100"});
    down.SerialMode = 2;
    const TLabelFiles files = labelFiles(Z4000, {up, down});
    // A counter is one whole command with its position and font, not a numbered field with
    // separate data. The name still chooses the file: the unnamed counter goes to O, the named one
    // to P.
    EXPECT_EQ(QByteArray("^FO10,20^AAN,9,5^SN0001,+1,Y^FS\r\n"), files.O);
    EXPECT_EQ(QByteArray("^FO10,60^AAN,9,5^SN0100,-1,Y^FS\r\n"), files.P);
    // A value with the separator would shift the counter's parameters: its label fails
    // (RefusedFieldTest).
}

TEST_F(TextField, AChangingTextWithoutANameIsAFixedText) {
    TTestObject text = textObject("", QPoint(10, 20), {"Same"});
    // The marker 2 asks for a changing field, but without a name it gets no field number: the data
    // go straight into the stored part and nothing is left for P.
    text.Marker = 2;
    const TLabelFiles files = labelFiles(Z4000, {text});
    EXPECT_EQ(QByteArray("^FO10,20^AAN,9,5^FDSame^FS\r\n"), files.O);
    EXPECT_TRUE(files.P.isEmpty());
}

} // namespace

// The generic field classes: lines of a text, picture rows, Code 128 in the escape notation,
// centring, the quiet zone and placement.
#include "EngineTest.h"

#include "drivers/engine/Code128Plan.h"

using namespace vantu;
using namespace vantu::drvengine;
using namespace vantu::drvengine::testing;

namespace {

// Fixes the font code, so that the text tests depend on the size, the tables and the CR LF pairs
// and not on how a family looks up a font name.
class TTextUnderTest : public TGenericTextField {
public:
    using TGenericTextField::TGenericTextField;
    int32_t GetFontCode(const QByteArray&) override { return 'A'; }
};

class Fields : public EngineTest {
protected:
    void SetUp() override { m_model = jobModel(); }
    // The header holds a bare pointer into m_data, so a record with data is good until the next
    // call of record(), which replaces the bytes. The box runs from 100,50 to 300,110: 200 wide
    // and 60 high, numbers the expected values below are derived from.
    TDriverFieldRecord record(uint16_t Code, const QByteArray& Data = {}) {
        m_data = Data;
        TDriverFieldRecord r;
        r.Header.ObjectCode = Code;
        r.Header.X = 100;
        r.Header.Y = 50;
        r.Header.Left = 100;
        r.Header.Top = 50;
        r.Header.Right = 300;
        r.Header.Bottom = 110;
        r.Header.Data = m_data.constData();
        r.Header.DataLength = static_cast<int32_t>(m_data.size());
        return r;
    }
    // Destroyed before the members of EngineTest, so the work folder and the message recorder are
    // still there while the model goes.
    std::unique_ptr<testfamily::TTestDrv> m_model;
    QByteArray m_data;
};

// LineCount and Lines are checked apart because they can differ: a single character after the last
// CR LF gets an entry in Lines but is not counted.
TEST_F(Fields, TextLinesFollowCrLfAndAnEmptyLineIsOneBlank) {
    struct Case {
        QByteArray text;
        int32_t count;
        QList<QByteArray> lines;
    };
    // In these cases the count is the number of CR LF pairs, plus one if at least two characters
    // follow the last pair, and never below 1. "AB\r\nCD" has one pair and two characters after
    // it, which makes 2.
    const Case cases[] = {
        {"AB\r\n\r\nCD\r\n", 3, {"AB", " ", "CD"}},
        {"AB\r\nC", 1, {"AB", "C"}}, // one character after the pair adds no line
        {"AB\r\nCD", 2, {"AB", "CD"}},
        {"AB\r\n", 1, {"AB"}},
        {"", 1, {" "}},
    };
    for (const Case& c : cases) {
        TDriverFieldRecord r = record(1, c.text);
        r.Text.FontName = "Font A";
        r.Text.FontSizeB = 10;
        TTextUnderTest field(r, *m_model);
        field.Init();
        EXPECT_EQ(c.count, field.LineCount) << c.text.toStdString();
        QList<QByteArray> lines;
        for (const TGenericSingleTextLine& line : field.Lines)
            lines << line.Text;
        EXPECT_EQ(c.lines, lines) << c.text.toStdString();
    }
}

// The values hang together: size and font height give the magnification, the magnification selects
// the advance, and the advance stretches the pitch between the lines.
TEST_F(Fields, TextMagnificationPitchAndLetter) {
    TDriverFieldRecord r = record(1, "L1\r\nL2\r\nL3\r\n");
    r.Text.FontName = "Font B"; // 30 dots high in the test family
    r.Text.FontSizeB = 22;      // 300 x 22 / 30 / 72 = 3.06
    TTextUnderTest field(r, *m_model);
    field.FontLetterRanges[0] = {'A', 'F'};
    // Slot 3 belongs to the magnification 3 that Init works out, so the table has to be filled
    // before Init runs.
    field.HAdvanceTable[3] = 2;
    field.Init();
    EXPECT_EQ(3, field.HMagnification);
    EXPECT_EQ(QByteArray("A"), field.FontLetter);
    EXPECT_EQ(2, field.HAdvance);
    // Height 60 over three lines, times the advance.
    EXPECT_EQ(40, field.LinePitch);
    ASSERT_EQ(3u, field.Lines.size());
    // The lines start at the header's Y and step by the pitch of 40: 50, 90, 130. With the advance
    // of 2 the third line starts below the header's Bottom of 110.
    EXPECT_EQ(50, field.Lines[0].Y);
    EXPECT_EQ(90, field.Lines[1].Y);
    EXPECT_EQ(130, field.Lines[2].Y);
    EXPECT_EQ(100, field.Lines[2].X);
    // 3 x 256 / 1 x 10 units per millimetre.
    EXPECT_EQ(7680, field.GetMagnificationUnits(true));
}

// Rows arrive padded to 16 bits, and the bits beyond the width may hold anything. The field has to
// clear them in Work without changing the row length.
TEST_F(Fields, PictureRowsAreMaskedToTheirWidth) {
    struct Case {
        int32_t width, bytesPerRow, padBits;
        uint8_t mask;
        bool padded;
        QByteArray rows, masked;
    };
    // Width 13 takes 2 bytes, leaves 16 - 13 = 3 spare bits and so the mask 0xF8. Widths 8 and 3
    // need one byte, so the second byte of each row is mere padding: RowPadded is set and that
    // byte becomes 0, as in ffaa to ff00.
    const Case cases[] = {
        {13, 2, 3, 0xF8, false, QByteArray::fromHex("ffffffff"), QByteArray::fromHex("fff8fff8")},
        {16, 2, 0, 0xFF, false, QByteArray::fromHex("ffffffff"), QByteArray::fromHex("ffffffff")},
        {8, 1, 0, 0xFF, true, QByteArray::fromHex("ffaaffaa"), QByteArray::fromHex("ff00ff00")},
        {3, 1, 5, 0xE0, true, QByteArray::fromHex("ffffffff"), QByteArray::fromHex("e000e000")},
    };
    for (const Case& c : cases) {
        TDriverFieldRecord r = record(6, c.rows);
        r.Picture.Width = c.width;
        r.Picture.Height = 2;
        TGenericBitmapField field(r, *m_model);
        field.Init();
        EXPECT_EQ(c.bytesPerRow, field.BytesPerRow) << c.width;
        EXPECT_EQ(c.padBits, field.PadBits) << c.width;
        EXPECT_EQ(c.mask, field.PadMask) << c.width;
        EXPECT_EQ(c.padded, field.RowPadded) << c.width;
        EXPECT_EQ(c.masked.toHex(), field.Work.toHex()) << c.width;
        EXPECT_EQ(QPoint(100, 50), QPoint(field.X1, field.Y1));
        // The far corner comes from the picture's own size, 50 + 2 rows = 52, and not from the
        // header's Right and Bottom.
        EXPECT_EQ(QPoint(100 + c.width, 52), QPoint(field.X2, field.Y2));
    }
}

// The symbol values of a Code 128 symbol, weighted by position, modulo 103.
int32_t checkOf(const QList<int32_t>& Values) {
    // The start value counts once, like the first data value, so the sum begins with it and the
    // list must not be empty. For 105, 12, 34, 56, 78 it is 105 + 12 + 68 + 168 + 312 = 665, and
    // 665 modulo 103 is 47.
    int32_t sum = Values[0];
    for (int i = 1; i < Values.size(); ++i)
        sum += i * Values[i];
    return sum % 103;
}

TEST_F(Fields, Code128DataInTheEscapeNotationWithItsCheckCharacter) {
    struct Case {
        QByteArray data, converted;
        int32_t check;
    };
    // The converted text is the start code, the data and the check character in the notation of
    // the set in force. In set C the check is two digits, such as 47; in set B it is the character
    // 32 above the value, so 19 becomes '3'. Four digits stay in set B here, while six or more
    // start in set C.
    const Case cases[] = {
        // Start C, 12 34 56 78.
        {"12345678", ">51234567847", checkOf({105, 12, 34, 56, 78})},
        // FNC1 at a digit-pair position, then the pairs.
        {"^F112345678", ">5>81234567820", checkOf({105, 102, 12, 34, 56, 78})},
        // Set B: A B 1 2.
        {"AB12", ">6AB123", checkOf({104, 33, 34, 17, 18})},
        // The escape character in the data is written escaped; V = 93 in set B.
        {"A>B", ">6A>0B}", checkOf({104, 33, 30, 34})},
        // Check values from 95 are escaped: V = 96 in set B, V = 100 in set C.
        {"0109", ">60109>2", checkOf({104, 16, 17, 16, 25})},
        {"980000", ">5980000>6", checkOf({105, 98, 0, 0})},
        // A control character by its caret notation, in set A.
        {"^13X", ">7>MX", -1},
    };
    for (const Case& c : cases) {
        TDriverFieldRecord r = record(2, c.data);
        r.Barcode.BarcodeType = 7;
        r.Barcode.RatioIndex = -1;
        r.Barcode.NarrowBar = 2;
        r.Barcode.WideBar = 4;
        TGenericBarCodeField field(r, *m_model);
        field.Init();
        field.PrepareData();
        const int32_t value = code128CheckValue(c.data);
        // A negative check marks the case whose check value is not worked out here, so the
        // converted data is compared by its beginning alone.
        if (c.check >= 0) {
            EXPECT_EQ(c.check, value) << c.data.toStdString();
            EXPECT_EQ(c.converted, field.ConvertedData) << c.data.toStdString();
        } else {
            EXPECT_TRUE(field.ConvertedData.startsWith(c.converted))
                << field.ConvertedData.toStdString();
        }
    }
}

// Ratio 1 takes the bar widths from the family's item and overrides the record's 2 and 4; with
// ratio 0 the record's narrow bar of 2 stands.
TEST_F(Fields, BarcodeItemsModulesAndQuietZone) {
    TDriverFieldRecord r = record(2, "1234");
    r.Barcode.BarcodeType = 7;
    r.Barcode.RatioIndex = 1;
    r.Barcode.NarrowBar = 2;
    r.Barcode.WideBar = 4;
    {
        TGenericBarCodeField field(r, *m_model);
        field.Init();
        EXPECT_EQ(QByteArray("CODE128"), field.CommandName);
        EXPECT_EQ(3, field.NarrowWidth); // the item's ratio 1 of the test family
        EXPECT_EQ(6, field.WideWidth);
        EXPECT_EQ(100, field.X1); // type 7 has no quiet zone
    }
    struct Case {
        uint16_t type;
        int32_t rotation;
        QPoint position;
    };
    // The quiet zone is a number of narrow bars, here 2 dots each: 7 for type 1 (14 dots), 11 for
    // types 2 and 15 (22 dots), none for 6 and 16. The rotation, in tenths of a degree, turns the
    // shift: right at 0, up at 900, left at 1800, down at 2700.
    const Case cases[] = {
        {1, 0, {114, 50}},     {1, 900, {100, 36}}, {2, 1800, {78, 50}},
        {15, 2700, {100, 72}}, {6, 0, {100, 50}},   {16, 0, {100, 50}},
    };
    for (const Case& c : cases) {
        r.Barcode.BarcodeType = c.type;
        r.Barcode.RatioIndex = 0;
        r.Header.Rotation = c.rotation;
        TGenericBarCodeField field(r, *m_model);
        field.Init();
        EXPECT_EQ(QByteArray("CB_NONE"), field.CommandName);
        EXPECT_EQ(2, field.NarrowWidth);
        EXPECT_EQ(c.position, QPoint(field.X1, field.Y1)) << c.type << " " << c.rotation;
    }
}

TEST_F(Fields, CentringOffsetIsHalfTheUnprintedWidth) {
    m_model->SetMaxPrintWidth(104);
    TDriverFormatRecord format;
    format.LabelWidth = 100;
    format.LabelsAcross = 1;
    m_model->SetFormat(&format);
    TDriverFieldRecord r = record(3);
    r.Line.EndX = 200;
    r.Line.EndY = 50;
    // The label is narrower than the print width here too, yet without CentreOnWidth the offset
    // stays 0.
    TGenericLineField off(r, *m_model);
    off.Init();
    EXPECT_EQ(0, off.OffsetX);
    TGenericLineField centred(r, *m_model);
    // Has to be set before Init, which works out the offset and adds it to both ends; the width of
    // 100 is therefore unchanged.
    centred.CentreOnWidth = true;
    centred.Init();
    EXPECT_EQ(20, centred.OffsetX); // (104 - 100) x 10 / 2
    EXPECT_EQ(120, centred.X1);
    EXPECT_EQ(220, centred.X2);
    EXPECT_EQ(100, centred.Width);
    EXPECT_EQ(1, centred.Thickness); // a line of thickness 0 is drawn 1 thick
}

// The corner lies left of the header's X, so the width must come out as a distance, 100 - 40 = 60,
// while X2 and Y2 keep the corner as given and are not sorted.
TEST_F(Fields, BoxesTakeTheirCornerAndAtLeastThicknessOne) {
    TDriverFieldRecord r = record(7);
    r.Box.CornerX = 40;
    r.Box.CornerY = 90;
    r.Box.Filled = -1;
    TGenericRectangleField box(r, *m_model);
    box.Init();
    EXPECT_EQ(1, box.Thickness);
    EXPECT_EQ(60, box.Width);
    EXPECT_EQ(40, box.Height);
    EXPECT_EQ(-1, box.Filled);
    EXPECT_EQ(QPoint(40, 90), QPoint(box.X2, box.Y2));
}

// The steps build on each other: each one starts from the counters the one before left behind, so
// their order cannot be changed without new numbers.
TEST_F(Fields, NumbersFromTheFieldCounterAdvanceDuringTheFirstLabel) {
    TVirtualData& data = m_model->Data();
    data.FieldCounter = 5;
    // A new two-line text takes 5 and moves the counters on by its lines.
    TDriverFieldRecord text = record(1, "A\r\nB\r\n");
    text.Text.FontName = "Font A";
    // -1 asks for a number; RunField writes the one it took back into the record.
    text.Header.FieldNumber = -1;
    RunField<TTextUnderTest>(text, *m_model);
    EXPECT_EQ(5, text.Header.FieldNumber);
    EXPECT_EQ(7, data.FieldCounter);
    EXPECT_EQ(2, data.TextCounter);
    // A known field keeps its number, and the counter follows it.
    TDriverFieldRecord known = record(3);
    known.Header.FieldNumber = 2;
    RunField<TGenericLineField>(known, *m_model);
    EXPECT_EQ(2, known.Header.FieldNumber);
    EXPECT_EQ(3, data.FieldCounter);
    EXPECT_EQ(1, data.GraphicCounter);
    // A box kept apart numbers from its code's counter and advances it with the graphic one.
    TDriverFieldRecord box = record(4);
    box.Header.FieldNumber = -1;
    // Far from the field counter's 3, so the number the box gets shows which counter it came from.
    data.GraphicCounters[gcBox] = 40;
    // RunField creates the field itself, which leaves no moment to set the flag from outside; the
    // constructor has to do it.
    class TApartBox : public TGenericRectangleField {
    public:
        TApartBox(TDriverFieldRecord& R, TVirtualDrv& M) : TGenericRectangleField(R, M) {
            CounterNumbering = true;
        }
    };
    RunField<TApartBox>(box, *m_model);
    EXPECT_EQ(40, box.Header.FieldNumber);
    EXPECT_EQ(41, data.GraphicCounters[gcBox]);
    EXPECT_EQ(2, data.GraphicCounter);
    // After the first label nothing advances.
    m_model->Label().LabelCounter = 2;
    TDriverFieldRecord later = record(3);
    later.Header.FieldNumber = -1;
    RunField<TGenericLineField>(later, *m_model);
    // The known field left the counter at 3, so the 4 shows that the box moved the general counter
    // on as well, although it took its number elsewhere.
    EXPECT_EQ(4, later.Header.FieldNumber);
    EXPECT_EQ(4, data.FieldCounter);
}

} // namespace

// Texts, bar codes, lines and boxes as EPL2 commands: positions by rotation, fonts and
// multipliers, raw declarations, bar code codes, widths and heights, long lines in pieces,
// and every command read back by the EPL2 reader with the values sent.
#include "EplTest.h"

#include "drivers/epl/EplMessages.h"
#include "drivers/epl/MarkBitmapField.h"
#include "drivers/epl/MarkTextField.h"

#include <deque>

using namespace vantu;
using namespace vantu::epl;
using namespace vantu::epl::testing;
using drvengine::TDriverFieldRecord;

namespace {

// Fixture for one record at a time: fixed() gives the exact bytes a record produces, and read()
// passes those bytes through the EPL2 reader. The tests below use both, so a command must match
// its expected text and also parse.
class EplFields : public EplTest {
protected:
    // The commands a record writes into letter Q (the fixed fields) of a first label.
    QByteArray fixed(TDriverFieldRecord Record, const char* Model = "TLP 2844 (200 dpi)") {
        // Each call makes its own model, so the commands of one case never add to those of the
        // next.
        auto model = jobModel(Model);
        model->AddField(Record);
        return sequence('Q');
    }

    // The elements of a Q letter drawn on a label of its own.
    std::vector<TEplElement> read(const QByteArray& Q) {
        // Q alone is not a printable label: N clears the image buffer before it and P1 prints one
        // label after it, which gives the reader something to collect the elements in.
        const TEplStream s = readEpl("N\r\n" + Q + "P1\r\n");
        EXPECT_EQ("", errorsOf(s)) << Q.toStdString();
        // Without a label the answer is an empty list instead of an access past the end; callers
        // that expect an element stop at their size assertion.
        return s.Labels.empty() ? std::vector<TEplElement>{} : s.Labels[0].Elements;
    }
};

// A copy of the data that outlives the records of the test program.
const QByteArray& keep(const QByteArray& Data) {
    // A deque keeps references to its elements valid through push_back, so data returned earlier
    // stays in place as more is added. A vector would move its elements when it grows.
    static std::deque<QByteArray> kept;
    kept.push_back(Data);
    return kept.back();
}

// The box runs from 30,40 to 230,120, so its four corners differ and a command shows which one the
// rotation picked. Rotation is in tenths of a degree.
TDriverFieldRecord text(const QByteArray& Data, int32_t Rotation = 0, int32_t Size = 18,
                        const char* Font = "Eltron 3") {
    TDriverFieldRecord r = fieldRecord(1, 30, 40, keep(Data));
    r.Header.Rotation = Rotation;
    r.Header.Right = 230;
    r.Header.Bottom = 120;
    r.Text.FontName = Font;
    r.Text.FontSizeB = Size;
    return r;
}

} // namespace

// The anchor moves with the rotation: 0 starts at left and top (30,40), 900 at left and bottom
// (30,120), 1800 at right and bottom (230,120), 2700 at right and top (230,40). EPL2 counts
// quarter turns clockwise, so 900 becomes 3 and 2700 becomes 1. Font names match in any case
// ("eltron 5"), and Arial gets font code A.
TEST_F(EplFields, TextsByRotationSizeAndFont) {
    const struct {
        int32_t Rotation;
        int32_t Size;
        const char* Font;
        QByteArray Command;
    } cases[] = {
        {0, 18, "Eltron 3", "A30,40,0,3,2,2,N,\"Hi\"\r\n"},
        {900, 18, "Eltron 3", "A30,120,3,3,2,2,N,\"Hi\"\r\n"},
        {1800, 18, "Eltron 3", "A230,120,2,3,2,2,N,\"Hi\"\r\n"},
        {2700, 18, "Eltron 3", "A230,40,1,3,2,2,N,\"Hi\"\r\n"},
        {0, 46, "Eltron 3", "A30,40,0,3,4,5,N,\"Hi\"\r\n"},
        {0, 200, "Eltron 3", "A30,40,0,3,8,9,N,\"Hi\"\r\n"},
        {0, 1, "Eltron 3", "A30,40,0,3,1,1,N,\"Hi\"\r\n"},
        {0, 12, "Arial", "A30,40,0,A,2,2,N,\"Hi\"\r\n"},
        {0, 29, "eltron 5", "A30,40,0,5,1,1,N,\"Hi\"\r\n"},
    };
    for (const auto& c : cases) {
        const QByteArray q = fixed(text("Hi", c.Rotation, c.Size, c.Font));
        EXPECT_EQ(c.Command, q) << c.Rotation << " " << c.Size << " " << c.Font;
        const auto elements = read(q);
        ASSERT_EQ(1u, elements.size());
        EXPECT_EQ("Hi", elements[0].Data);
    }
    // EPL2 has no horizontal multiplier 7 or 9, so the two directions can differ for one index: 9
    // gives 8 across and 9 down. Indexes outside the range are clamped, 0 to 1 and 12 to the
    // values of 9.
    for (const auto& [index, h, v] : {std::tuple{5, 4, 5}, {9, 8, 9}, {0, 1, 1}, {12, 8, 9}}) {
        EXPECT_EQ(h, TMarkTextField::HorizontalMultiplier(index)) << index;
        EXPECT_EQ(v, TMarkTextField::VerticalMultiplier(index)) << index;
    }
}

// The line break splits the data into one command per line, each with the reverse flag R. Font 3
// is 20 dots high at 200 dpi, doubled here to 40, so the second line starts at 40 + 40 = 80.
TEST_F(EplFields, LinesOfATextFollowEachOther) {
    TDriverFieldRecord r = text("One\r\nTwo");
    r.Text.Reverse = 1;
    const QByteArray q = fixed(r);
    EXPECT_EQ("A30,40,0,3,2,2,R,\"One\"\r\nA30,80,0,3,2,2,R,\"Two\"\r\n", q);
    const auto elements = read(q);
    ASSERT_EQ(2u, elements.size());
    EXPECT_EQ("Two", elements[1].Data);
    EXPECT_EQ(80, elements[1].Numbers[1]);
}

TEST_F(EplFields, RawDeclarationComesFromAFixedTextOnly) {
    auto model = jobModel("TLP 2844 (200 dpi)");
    TDriverFieldRecord raw = text("~C0,4,N,+1,\"Count\"");
    model->AddField(raw);
    EXPECT_EQ("C0,4,N,+1,\"Count\"\r\n", sequence('X'));
    // The text refers to the declared counter by its bare name C0; in quotes it would print those
    // two characters.
    EXPECT_EQ("A30,40,0,3,2,2,N,C0\r\n", sequence('Q'));
    // The same text as a variable value prints as text.
    setSetting("TLP2844.ini", "Work Mode", "3");
    model = jobModel("TLP 2844 (200 dpi)");
    TDriverFieldRecord variable = text("~C0,4,N,+1,\"Count\"");
    variable.Header.Name = "Data";
    variable.Header.Marker = 2;
    model->AddField(variable);
    EXPECT_EQ("", sequence('X'));
    // In work mode 3 a changing text goes to letter H instead of Q, and its inner quotes are
    // escaped so that they do not end the data.
    EXPECT_EQ("A30,40,0,3,2,2,N,\"~C0,4,N,+1,\\\"Count\\\"\"\r\n", sequence('H'));
    // A named text that does not change from label to label carries a value too.
    setSetting("TLP2844.ini", "Work Mode", "0");
    model = jobModel("TLP 2844 (200 dpi)");
    TDriverFieldRecord named = text("~C0,4,N,+1,\"Count\"");
    named.Header.Name = "Data";
    model->AddField(named);
    EXPECT_EQ("", sequence('X'));
    EXPECT_EQ("A30,40,0,3,2,2,N,\"~C0,4,N,+1,\\\"Count\\\"\"\r\n", sequence('Q'));
}

// A RatioIndex of 0 keeps the bar widths 2 and 5, another one replaces both (4 gives 5,5). The
// height is four fifths of bar and guard together: 150 gives 120, and 150 + 15 gives 132. UA0 also
// starts 11 dots further along its reading direction: x goes from 30 to 41 unrotated, y from 80 to
// 69 at 900.
TEST_F(EplFields, BarcodesWithCodesWidthsAndHeights) {
    const struct {
        uint16_t Type;
        int16_t Step;
        int32_t Rotation;
        int32_t Guard;
        bool Readable;
        const char* Data;
        QByteArray Command;
    } cases[] = {
        {2, 1, 0, 15, true, "590123412345", "B30,40,0,E30,3,3,132,B,\"590123412345\"\r\n"},
        {13, 0, 900, 0, false, "03600029145", "B30,69,3,UA0,2,5,120,N,\"03600029145\"\r\n"},
        {13, 0, 0, 0, false, "03600029145", "B41,40,0,UA0,2,5,120,N,\"03600029145\"\r\n"},
        {19, 0, 0, 0, true, "ABC-12", "B30,40,0,3,2,5,120,B,\"ABC-12\"\r\n"},
        {7, 4, 1800, 0, true, "Code 128", "B230,80,2,1,5,5,120,B,\"Code 128\"\r\n"},
        {20, 2, 2700, 0, false, "A123B", "B230,40,1,K,3,3,120,N,\"A123B\"\r\n"},
    };
    for (const auto& c : cases) {
        TDriverFieldRecord r = fieldRecord(2, 30, 40, keep(c.Data));
        r.Barcode.BarcodeType = c.Type;
        r.Barcode.RatioIndex = c.Step;
        r.Barcode.NarrowBar = 2;
        r.Barcode.WideBar = 5;
        r.Barcode.BarHeight = 150;
        r.Barcode.GuardHeight = c.Guard;
        r.Barcode.ShowReadable = c.Readable ? -1 : 0;
        r.Header.Rotation = c.Rotation;
        const QByteArray q = fixed(r);
        EXPECT_EQ(c.Command, q) << c.Type;
        const auto elements = read(q);
        ASSERT_EQ(1u, elements.size()) << c.Type;
        EXPECT_EQ(c.Data, elements[0].Data);
    }
    // A symbology without an EPL2 code cannot print: the field fails (the host draws the
    // symbologies the driver does not offer as pictures).
    TDriverFieldRecord none = fieldRecord(2, 30, 40, keep("123"));
    none.Barcode.BarcodeType = 17;
    EXPECT_THROW(fixed(none), EEplError);
}

// Declarations, placement and values land in separate letters: V00 is declared in F and C0 in G, Q
// places both by name without quotes, and V and Y carry the values. The counter's length 11 is the
// number of digits in its data.
TEST_F(EplFields, VariableAndCountingBarcodes) {
    auto model = jobModel("TLP 2844 (200 dpi)");
    TDriverFieldRecord variable = fieldRecord(2, 30, 40, keep("ABC"));
    variable.Barcode.BarcodeType = 7;
    variable.Barcode.BarHeight = 100;
    variable.Barcode.NarrowBar = 2;
    variable.Barcode.WideBar = 4;
    variable.Barcode.ShowReadable = -1;
    variable.Header.Name = "Code";
    variable.Header.Marker = 2;
    model->AddField(variable);
    TDriverFieldRecord counting = fieldRecord(2, 30, 140, keep("01234567890"));
    counting.Barcode.BarcodeType = 13;
    counting.Barcode.BarHeight = 100;
    counting.Barcode.NarrowBar = 2;
    counting.Barcode.WideBar = 4;
    counting.Barcode.ShowReadable = -1;
    // Counter1 of 2 counts down, hence the step -1 in the declaration.
    counting.Barcode.Counters.Counter1 = 2;
    model->AddField(counting);
    EXPECT_EQ("V00,99,N,\"\"\r\n", sequence('F'));
    EXPECT_EQ("C0,11,N,-1,\"\"\r\n", sequence('G'));
    EXPECT_EQ("B30,40,0,1,2,4,80,B,V00\r\nB41,140,0,UA0,2,4,80,B,C0\r\n", sequence('Q'));
    EXPECT_EQ("ABC\r\n", sequence('V'));
    EXPECT_EQ("01234567890\r\n", sequence('Y'));
}

// A piece is at most 552 dots long: 1000 dots become 552 and 448, the second starting at 10 + 552
// = 562. A diagonal is split evenly, each piece starting where the last one ended: 1200 less the
// thickness 2 is 1198, cut at 399 and 798. Kind 3 lies inside the right edge, at 50 - 2 = 48, and
// kind 5 falls from top right to bottom left.
TEST_F(EplFields, LinesAreCutIntoPiecesThePrinterDraws) {
    const struct {
        int32_t Kind;
        QPoint From;
        QPoint To;
        int32_t Thickness;
        QByteArray Commands;
    } cases[] = {
        {0, {10, 20}, {1010, 20}, 4, "LE10,20,552,4\r\nLE562,20,448,4\r\n"},
        {0, {300, 20}, {100, 20}, 3, "LE100,20,200,3\r\n"},
        {2, {10, 20}, {10, 120}, 2, "LE10,20,2,100\r\n"},
        {3, {10, 20}, {50, 620}, 2, "LE48,20,2,552\r\nLE48,572,2,48\r\n"},
        {4,
         {0, 0},
         {1200, 300},
         2,
         "LS0,0,2,399,100\r\nLS399,100,2,798,200\r\nLS798,200,2,1198,300\r\n"},
        {5, {0, 0}, {100, 50}, 2, "LS98,0,2,0,50\r\n"},
        {6, {10, 20}, {110, 20}, 1, "LE10,20,100,0\r\n"},
        {6, {10, 20}, {610, 20}, 1, ""},
    };
    for (const auto& c : cases) {
        TDriverFieldRecord r = fieldRecord(3, c.From.x(), c.From.y());
        // The header holds the sorted bounds while EndX and EndY keep the end as given, so the
        // line from 300 to 100 has its end at the left bound.
        r.Header.Left = std::min(c.From.x(), c.To.x());
        r.Header.Top = std::min(c.From.y(), c.To.y());
        r.Header.Right = std::max(c.From.x(), c.To.x());
        r.Header.Bottom = std::max(c.From.y(), c.To.y());
        r.Line.Kind = c.Kind;
        r.Line.EndX = c.To.x();
        r.Line.EndY = c.To.y();
        r.Line.Thickness = c.Thickness;
        const QByteArray q = fixed(r);
        EXPECT_EQ(c.Commands.toStdString(), q.toStdString()) << c.Kind;
        // The 600-dot line of kind 6 expects no command at all, which leaves nothing to read back.
        if (!q.isEmpty())
            read(q);
    }
}

// X takes two opposite corners (10,20 and 110,70), while LO and LE take a corner and a size, here
// 110 - 10 = 100 by 70 - 20 = 50. A filled box is LO or LE depending on the model.
TEST_F(EplFields, BoxesOutlinedAndFilled) {
    const struct {
        const char* Model;
        bool Filled;
        QByteArray Command;
    } cases[] = {
        {"TLP 2844 (200 dpi)", false, "X10,20,3,110,70\r\n"},
        {"TLP 2844 (200 dpi)", true, "LO10,20,100,50\r\n"},
        {"QB-440 (200 dpi)", true, "LO10,20,100,50\r\n"},
        {"QB-485 (300 dpi)", true, "LE10,20,100,50\r\n"},
        {"QB-485 (300 dpi)", false, "X10,20,3,110,70\r\n"},
    };
    for (const auto& c : cases) {
        // The record's own position is the lower right corner; CornerX and CornerY give the upper
        // left one.
        TDriverFieldRecord r = fieldRecord(4, 110, 70);
        r.Box.CornerX = 10;
        r.Box.CornerY = 20;
        r.Box.Thickness = 3;
        r.Box.Filled = c.Filled ? -1 : 0;
        const QByteArray q = fixed(r, c.Model);
        EXPECT_EQ(c.Command, q) << c.Model;
        read(q);
    }
    // These record kinds are accepted without an exception and write nothing into Q.
    for (const uint16_t kind : {5, 8, 9, 10, 11}) {
        TDriverFieldRecord r = fieldRecord(kind, 10, 10);
        EXPECT_EQ("", fixed(r)) << kind;
    }
}

// A bar code whose symbology has no EPL2 command, and a picture the engine found no memory for,
// cannot print: the field raises with a message naming it (the model shows it) and its label
// fails.
TEST_F(EplFields, AFieldWithoutItsCommandOrItsPictureFailsWithAMessageNamingIt) {
    auto model = jobModel("TLP 2844 (200 dpi)");
    TDriverFieldRecord code = fieldRecord(2, 30, 140, keep("123"));
    code.Header.Name = "Lot";
    code.Barcode.BarcodeType = 99;
    EXPECT_THROW(model->AddField(code), EEplError);
    EXPECT_EQ(QStringList{"The bar code \"Lot\" cannot be printed: the printer has no bar code "
                          "command for its symbology."},
              m_messages.texts());

    QByteArray rows;
    TDriverFieldRecord picture =
        drvengine::testing::pictureRecord("Logo", 40, 60, testPicture(24, 8), rows);
    // The field runs directly, with a picture class that finds no memory, instead of through
    // AddField. The text is therefore checked on the exception itself, not in m_messages.
    try {
        drvengine::RunField<drvengine::testing::TNoMemoryPicture<TMarkBitmapField>>(picture,
                                                                                    *model);
        // Reached only if nothing was thrown; without it the test would pass when the failure does
        // not happen.
        ADD_FAILURE() << "the picture was written";
    } catch (const EEplError& e) {
        EXPECT_EQ(std::string("The picture \"Logo\" cannot be printed: there was not enough "
                              "memory to prepare its picture."),
                  e.what());
    }
    // Checked after both failures: neither field may leave part of a command behind, in the fixed
    // fields or in G.
    EXPECT_EQ("", sequence('Q'));
    EXPECT_EQ("", sequence('G'));
}

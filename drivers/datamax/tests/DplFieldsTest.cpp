// The field records: texts line by line, boxes, lines cut to the longest line, circles, bar
// codes with their identifiers, widths, heights and positions, Code 128 in the DPL notation,
// counting fields, mirrored labels, and the kinds that write nothing. Each sequence file is
// read back by the DPL reader.
#include "DplTest.h"

#include "drivers/datamax/DplCode128.h"
#include "drivers/datamax/DplMessages.h"
#include "drivers/datamax/MarkBitmapField.h"

using namespace vantu;
using namespace vantu::datamax;
using namespace vantu::datamax::testing;

namespace {

class DplFields : public DplTest {
protected:
    void SetUp() override { m_model = jobModel("DMX 400 (203 dpi)"); }

    // A text in a box of 200 x 40 dots from (100, 50).
    drvengine::TDriverFieldRecord text(const QByteArray& Lines, const char* Font = "Dpl 0",
                                       int32_t Size = 2) {
        m_data = Lines;
        drvengine::TDriverFieldRecord r = fieldRecord(1, 100, 50, m_data);
        r.Text.FontName = Font;
        r.Text.FontSizeB = Size;
        return r;
    }
    drvengine::TDriverFieldRecord barcode(uint16_t Type, const QByteArray& Data) {
        m_data = Data;
        drvengine::TDriverFieldRecord r = fieldRecord(2, 100, 50, m_data);
        r.Barcode.BarcodeType = Type;
        r.Barcode.NarrowBar = 2;
        r.Barcode.WideBar = 4;
        r.Barcode.WideRatio = 2.0;
        r.Barcode.BarHeight = 150;
        r.Barcode.ShowReadable = -1;
        return r;
    }
    drvengine::TDriverFieldRecord box(uint16_t Kind, int32_t X2, int32_t Y2, int32_t Thickness) {
        drvengine::TDriverFieldRecord r = fieldRecord(Kind, 100, 50);
        r.Box.CornerX = X2;
        r.Box.CornerY = Y2;
        r.Box.Thickness = Thickness;
        return r;
    }

    std::unique_ptr<TDplModel> m_model;
    QByteArray m_data;
};

TEST_F(DplFields, TextLinesStackOnePitchApartInTheirDirection) {
    struct Case {
        int32_t rotation;
        int code;
        QList<std::pair<int, int>> points; // row, column of the first and second line
    };
    // k = 100 / 203; the box's left 49, right 148, bottom row 153, top row 172; pitch 10 over
    // its height, 49 over its width.
    const Case cases[] = {
        {0, 1, {{163, 49}, {153, 49}}},
        {900, 4, {{153, 99}, {153, 148}}},
        {1800, 3, {{162, 148}, {172, 148}}},
        {2700, 2, {{172, 98}, {172, 49}}},
    };
    for (const Case& c : cases) {
        m_model = jobModel("DMX 400 (203 dpi)");
        drvengine::TDriverFieldRecord r = text("L1\r\nL2\r\n");
        r.Header.Rotation = c.rotation;
        m_model->AddField(r);
        const TDplLabel label = readRecords('R');
        ASSERT_EQ(2u, label.Records.size()) << c.rotation;
        for (int i = 0; i < 2; ++i) {
            const TDplRecord& line = label.Records[static_cast<size_t>(i)];
            EXPECT_EQ(c.code, line.Rotation);
            EXPECT_EQ('0', line.Id);
            EXPECT_EQ(1, line.Multiplier1);
            EXPECT_EQ(c.points[i].first, line.Row) << c.rotation << " line " << i;
            EXPECT_EQ(c.points[i].second, line.Column) << c.rotation << " line " << i;
        }
        EXPECT_EQ(QByteArray("L1"), label.Records[0].Data);
    }
}

// The pitch of a text's lines is the box's share per line. The box already holds the lines at
// their printed size: 18 points of "Dpl 2" print with multiplier 3, 54 dots a line, in a box of
// about 51 dots a line. A pitch of the share times the multiplier (75 hundredths for two
// lines) would put the first line 75 hundredths above the box's bottom, 25 above its top.
TEST_F(DplFields, TextLinesAtAMultiplierStayInTheirBox) {
    const double k = 100.0 / 203;
    const double labelTop = 50 * 100 * 0.03937; // the label's top row, hundredths
    for (const int lines : {2, 3}) {
        QStringList texts;
        for (int i = 1; i <= lines; ++i)
            texts << QString("Line %1").arg(i);
        TTestObject object = TTestObject::text("Lines", QPoint(100, 60), texts);
        object.FontName = "Dpl 2";
        object.FontSize = 18;
        // 18 points at 203 dots per inch: 50.75 dots a line.
        object.Bounds = QRect(object.Origin, QSize(300, lines * 51));
        const TDplJob job = runJob("DMX 400 (203 dpi)", {{object}});
        ASSERT_EQ(1u, job.Stream.Labels.size()) << lines;
        const std::vector<TDplRecord>& records = job.Stream.Labels[0].Records;
        ASSERT_EQ(static_cast<size_t>(lines), records.size()) << job.Commands.toStdString();
        const double boxBottom = labelTop - k * (object.Bounds.top() + object.Bounds.height());
        const double boxTop = labelTop - k * object.Bounds.top();
        const int share = qRound(k * 51);
        for (int i = 0; i < lines; ++i) {
            const TDplRecord& line = records[static_cast<size_t>(i)];
            EXPECT_EQ(texts[i].toLatin1(), line.Data);
            EXPECT_EQ(3, line.Multiplier1);
            EXPECT_EQ(3, line.Multiplier2);
            EXPECT_GE(line.Row, boxBottom - 1) << lines << " lines, line " << i;
            EXPECT_LE(line.Row, boxTop) << lines << " lines, line " << i;
            // First line on top, each one share below the one before.
            if (i > 0)
                EXPECT_EQ(share, records[static_cast<size_t>(i - 1)].Row - line.Row);
        }
    }
}

TEST_F(DplFields, TextFontAndMultiplier) {
    struct Case {
        const char* font;
        int32_t size;
        QByteArray head;
    };
    const Case cases[] = {
        {"Dpl 2", 18, "1233000"},        // 18 / 18 / 72 x 203 = 2.8
        {"DPL OCRA III", 20, "1822000"}, // names compare without case: font 8
        {"Dpl 0", 30, "10CC000"},        // multiplier 12 is the letter C
        {"Dpl 0", 200, "10OO000"},       // beyond 24: clamped
        {"Dpl 6", 1, "1611000"},         // below 1: 1
        {"Arial", 10, "1044000"},        // any other name: font 0, 7 dots high
    };
    for (const Case& c : cases) {
        m_model = jobModel("DMX 400 (203 dpi)");
        drvengine::TDriverFieldRecord r = text("X", c.font, c.size);
        m_model->AddField(r);
        EXPECT_TRUE(sequence('R').startsWith(c.head))
            << c.font << " " << c.size << ": " << sequence('R').toStdString();
        readRecords('R');
    }
}

TEST_F(DplFields, CountingTextsAndMirroredLabelsWithTheOutputFlag) {
    setSetting("Dmx400.Ini", "Tag Rotation", "1");
    m_model = jobModel("DMX 400 (203 dpi)");
    drvengine::TDriverFieldRecord up = text("A1\r\nA2\r\n");
    up.Text.Counters.Counter1 = 1;
    up.Header.Marker = 1;
    m_model->AddField(up);
    drvengine::TDriverFieldRecord down = text("B");
    down.Text.Counters.Counter1 = 2;
    m_model->AddField(down);
    drvengine::TDriverFieldRecord held = text("C");
    held.Text.Counters.Counter1 = 1;
    held.Text.Counters.Hold = 1;
    m_model->AddField(held);

    // The flagged text went to S, each line mirrored and followed by its increment.
    EXPECT_TRUE(sequence('S').startsWith("M\r\n1011000"));
    const TDplLabel flagged = readRecords('S');
    ASSERT_EQ(2u, flagged.Records.size());
    for (const TDplRecord& record : flagged.Records) {
        EXPECT_TRUE(record.Mirrored);
        EXPECT_EQ(QByteArray("+00000001"), record.Increment);
    }
    const TDplLabel plain = readRecords('R');
    ASSERT_EQ(2u, plain.Records.size());
    EXPECT_EQ(QByteArray("-00000001"), plain.Records[0].Increment);
    EXPECT_EQ(QByteArray(), plain.Records[1].Increment);
}

TEST_F(DplFields, BoxesKeepTheirEdgesWithinHalfTheSmallerSide) {
    struct Case {
        uint16_t kind;
        int32_t thickness;
        int edge; // hundredths
    };
    const Case cases[] = {
        {4, 50, 9},  // (40 - 1) / 2 = 19 dots
        {4, 30, 15}, // 30 dots stay
        {7, 3, 9},   // filled: all edge
        {4, 0, 0},   // no thickness counts as 1 dot, 0.49 hundredths
    };
    for (const Case& c : cases) {
        m_model = jobModel("DMX 400 (203 dpi)");
        drvengine::TDriverFieldRecord r = box(c.kind, 200, 90, c.thickness);
        r.Box.Filled = c.kind == 7 ? -1 : 0;
        m_model->AddField(r);
        const TDplLabel label = readRecords('R');
        ASSERT_EQ(1u, label.Records.size());
        const TDplRecord& b = label.Records[0];
        EXPECT_EQ(TDplRecord::Box, b.Kind);
        EXPECT_EQ(153, b.Row);
        EXPECT_EQ(49, b.Column);
        EXPECT_EQ(49, b.Width);
        EXPECT_EQ(20, b.Height);
        EXPECT_EQ(c.edge, b.EdgeTopBottom) << c.thickness;
        EXPECT_EQ(c.edge, b.EdgeSides) << c.thickness;
    }
}

TEST_F(DplFields, LinesAreCutIntoPiecesOfTheLongestLine) {
    drvengine::TDriverFieldRecord r = fieldRecord(3, 10, 50);
    r.Line = {2010, 50, 0, 4};
    m_model->AddField(r);
    const TDplLabel label = readRecords('R');
    ASSERT_EQ(3u, label.Records.size());
    const int columns[] = {5, 497, 989};
    const int widths[] = {492, 492, 1}; // 999, 999 and 2 dots
    for (size_t i = 0; i < 3; ++i) {
        EXPECT_EQ(TDplRecord::Line, label.Records[i].Kind);
        EXPECT_EQ(170, label.Records[i].Row);
        EXPECT_EQ(columns[i], label.Records[i].Column);
        EXPECT_EQ(widths[i], label.Records[i].Width);
        EXPECT_EQ(2, label.Records[i].Height);
    }

    // A vertical line at the end of its span, and a diagonal that has no record.
    m_model = jobModel("DMX 400 (203 dpi)");
    drvengine::TDriverFieldRecord vertical = fieldRecord(3, 100, 20);
    vertical.Line = {110, 220, 3, 10};
    m_model->AddField(vertical);
    drvengine::TDriverFieldRecord diagonal = fieldRecord(3, 100, 20);
    diagonal.Line = {200, 220, 4, 2};
    m_model->AddField(diagonal);
    EXPECT_EQ(QByteArray("1X1100000880049l00050099\r\n"), sequence('R'));
}

TEST_F(DplFields, EllipsesAreCirclesWhereTheModelPrintsThem) {
    const char* printing[] = {"DMX 400 (203 dpi)", "D465 (203 dpi)", "Ovation (203 dpi)"};
    for (const char* model : printing) {
        m_model = jobModel(model);
        drvengine::TDriverFieldRecord r = box(5, 200, 90, 1);
        m_model->AddField(r);
        drvengine::TDriverFieldRecord filled = box(10, 200, 90, 1);
        filled.Box.Filled = -1;
        m_model->AddField(filled);
        EXPECT_EQ(QByteArray("1X1100001620074C00100010024\r\n1X1100101620074C00100010024\r\n"),
                  sequence('R'))
            << model;
        const TDplLabel label = readRecords('R');
        ASSERT_EQ(2u, label.Records.size());
        EXPECT_EQ(TDplRecord::Circle, label.Records[0].Kind);
        EXPECT_EQ(24, label.Records[0].Width);
    }
    const char* silent[] = {"Prodigy (203 dpi)", "D460 (152 dpi)", "Allegro (203 dpi)",
                            "Prodigy Plus Linerless (203 dpi)"};
    for (const char* model : silent) {
        m_model = jobModel(model);
        drvengine::TDriverFieldRecord r = box(5, 200, 90, 1);
        m_model->AddField(r);
        EXPECT_EQ(QByteArray(), sequence('R')) << model;
    }
}

TEST_F(DplFields, KindsWithoutRecords) {
    for (uint16_t kind : {0, 8, 9}) {
        drvengine::TDriverFieldRecord r = box(kind, 200, 90, 1);
        m_model->AddField(r);
    }
    EXPECT_EQ(QByteArray(), sequence('R'));
    EXPECT_TRUE(m_messages.records().empty());
    // A kind beyond the known ones says so and the label goes on.
    drvengine::TDriverFieldRecord r = box(11, 200, 90, 1);
    m_model->AddField(r);
    EXPECT_EQ(QByteArray(), sequence('R'));
    EXPECT_EQ(
        QStringList{QString::fromUtf8("Erreur.F75Probl\xC3\xA8me de typage d'un objet visuel")},
        m_messages.texts());
}

TEST_F(DplFields, BarCodeIdentifierWidthsHeightAndPlace) {
    struct Case {
        uint16_t type;
        QByteArray data;
        bool readable;
        int16_t ratioIndex;
        int narrow, wide;
        double ratio;
        QByteArray record;
    };
    const Case cases[] = {
        // Code 39 with its text: "A"; 150 tenths of a millimetre are 59 hundredths; a ratio
        // that rounds to 3 leaves 9 for the text.
        {19, "CODE39", true, -1, 2, 6, 3.0, "1A6205901040049CODE39"},
        {19, "CODE39", false, -1, 2, 6, 3.0, "1a6205901040049CODE39"},
        // Ratio index 0 takes the record's widths, clamped to 24.
        {19, "X", true, 0, 3, 30, 3.0, "1AO305901040049X"},
        // Interleaved 2 of 5 with a 2:1 ratio leaves 6 for the text.
        {18, "1234", true, -1, 2, 4, 2.0,
         "1D4205901070049"
         "1234"},
        // EAN-13: 8 for the text and 4 for the guard bars at 203 dpi.
        {2, "123456789012", true, -1, 2, 4, 2.0, "1F4205901050053123456789012"},
        // EAN-8: the guard is 7 narrow bars.
        {1, "1234567", true, -1, 2, 4, 2.0,
         "1G4205901050056"
         "1234567"},
        // UPC-A keeps 11 digits; MSI and Codabar go upper case.
        {13, "123456789012", true, -1, 2, 4, 2.0, "1B420590105005312345678901"},
        {17, "12ab", true, -1, 2, 4, 1.0,
         "1K4205901130049"
         "12AB"},
        {20, "a123b", true, -1, 2, 4, 1.0, "1I4205901130049A123B"},
    };
    for (const Case& c : cases) {
        m_model = jobModel("DMX 400 (203 dpi)");
        drvengine::TDriverFieldRecord r = barcode(c.type, c.data);
        r.Barcode.ShowReadable = c.readable ? -1 : 0;
        r.Barcode.RatioIndex = c.ratioIndex;
        r.Barcode.NarrowBar = static_cast<uint16_t>(c.narrow);
        r.Barcode.WideBar = static_cast<uint16_t>(c.wide);
        r.Barcode.WideRatio = c.ratio;
        m_model->AddField(r);
        EXPECT_EQ(c.record + "\r\n", sequence('R')) << c.type;
        readRecords('R');
    }
    // A symbology the printer has no identifier for cannot print: the field fails (the host
    // draws the symbologies the driver does not offer as pictures).
    m_model = jobModel("DMX 400 (203 dpi)");
    drvengine::TDriverFieldRecord r = barcode(4, "1234567890128");
    EXPECT_THROW(m_model->AddField(r), EDplError);
    EXPECT_EQ(QByteArray(), sequence('R'));
}

TEST_F(DplFields, BarCodesTurnWithTheirReferenceCorner) {
    struct Case {
        int32_t rotation;
        uint16_t type;
        int row, column;
    };
    // Box (100, 50) to (300, 90); height 59 and text room 6 (Code 128) or 8 (EAN-13 at
    // narrow 2), EAN-13 moved 4 along its bars' direction.
    const Case cases[] = {
        {0, 7, 107, 49},    {900, 7, 153, 114},  {1800, 7, 218, 148}, {2700, 7, 172, 83},
        {900, 2, 157, 116}, {1800, 2, 220, 144}, {2700, 2, 168, 81},
    };
    for (const Case& c : cases) {
        m_model = jobModel("DMX 400 (203 dpi)");
        drvengine::TDriverFieldRecord r = barcode(c.type, c.type == 7 ? "AB" : "123456789012");
        r.Header.Rotation = c.rotation;
        m_model->AddField(r);
        const TDplLabel label = readRecords('R');
        ASSERT_EQ(1u, label.Records.size());
        EXPECT_EQ(c.row, label.Records[0].Row) << c.rotation << " " << c.type;
        EXPECT_EQ(c.column, label.Records[0].Column) << c.rotation << " " << c.type;
    }
}

TEST_F(DplFields, Code128InTheDplNotationDecodesBackToTheData) {
    struct Case {
        QByteArray data;
        QByteArray dpl;
    };
    const Case cases[] = {
        {"12345678", "C12345678"},
        {"a&b", "Ba&&b"},
        {"AB12345", "BAB&D1234&E5"},
        {"^05^06", "Aef"},   // control characters of set A
        {"a^05b", "Ba&Ceb"}, // shifted into set A
        {"^F112345678", "C&G12345678"},
        {"^^x", "B^x"},
        {"abc^F4", "Babc&E"},
        {"^01^02x^03", "Aab&Cxc"},
        {"^C12345", "C1234&E5"},
        {"X^F2Y^F3", "BX&BY&A"},
        {"^04^F4", "Ad&F"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(c.dpl, dplCode128(c.data)) << c.data.toStdString();
        const auto decoded = decodeCode128(dplCode128(c.data));
        ASSERT_TRUE(decoded.has_value()) << c.data.toStdString();
        EXPECT_EQ(withoutSetHints(c.data), *decoded) << c.data.toStdString();
    }
    // Through the field: Code 128 by hand (6) and with automatic sets (7).
    for (uint16_t type : {6, 7}) {
        m_model = jobModel("DMX 400 (203 dpi)");
        drvengine::TDriverFieldRecord r = barcode(type, "Lot&^F1A1");
        m_model->AddField(r);
        const TDplLabel label = readRecords('R');
        ASSERT_EQ(1u, label.Records.size());
        EXPECT_EQ('E', label.Records[0].Id);
        EXPECT_EQ(QByteArray("Lot&^F1A1"), label.Records[0].Decoded);
    }
}

TEST_F(DplFields, AFieldOutsideTheLabelFailsWithAMessageNamingIt) {
    m_data = "X";
    drvengine::TDriverFieldRecord r = fieldRecord(1, 100, 400, m_data);
    r.Header.Name = "Price";
    r.Text.FontName = "Dpl 0";
    r.Text.FontSizeB = 2;
    EXPECT_THROW(m_model->AddField(r), EDplError);
    EXPECT_EQ(QByteArray(), sequence('R'));
    EXPECT_EQ(QStringList{"Erreur fatale\r\nThe text \"Price\" cannot be printed: its row -20 "
                          "does not fit the 4 digits of its DPL record."},
              m_messages.texts());

    m_messages.clear();
    drvengine::TDriverFieldRecord tall = barcode(19, "X");
    tall.Barcode.BarHeight = 3000;
    EXPECT_THROW(m_model->AddField(tall), EDplError);
    EXPECT_EQ(QStringList{"Erreur fatale\r\nThe bar code at 100, 50 cannot be printed: its bar "
                          "height 1181 does not fit the 3 digits of its DPL record."},
              m_messages.texts());
}

// A bar code whose symbology has no DPL command, and a picture the engine found no memory
// for, cannot print: the field raises with a message naming it (the model shows it) and its
// label fails.
TEST_F(DplFields, AFieldWithoutItsCommandOrItsPictureFailsWithAMessageNamingIt) {
    drvengine::TDriverFieldRecord code = barcode(99, "123");
    code.Header.Name = "Lot";
    EXPECT_THROW(m_model->AddField(code), EDplError);
    EXPECT_EQ(QStringList{"Erreur fatale\r\nThe bar code \"Lot\" cannot be printed: the printer "
                          "has no bar code command for its symbology."},
              m_messages.texts());

    QByteArray rows;
    drvengine::TDriverFieldRecord picture =
        drvengine::testing::pictureRecord("Logo", 40, 60, testPicture(24, 8), rows);
    try {
        drvengine::RunField<drvengine::testing::TNoMemoryPicture<TMarkBitmapField>>(picture,
                                                                                    *m_model);
        ADD_FAILURE() << "the picture was written";
    } catch (const EDplError& e) {
        EXPECT_EQ(std::string("The picture \"Logo\" cannot be printed: there was not enough "
                              "memory to prepare its picture."),
                  e.what());
    }
    EXPECT_EQ(QByteArray(), sequence('I'));
    EXPECT_EQ(QByteArray(), sequence('R'));
}

} // namespace

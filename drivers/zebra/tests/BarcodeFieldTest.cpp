// Barcodes the printer draws: the command of every kind, origin and ratio, Code 128 data in
// invocation codes, and the data commands by work mode.
#include "ZebraTest.h"

#include "ZplReader.h"

#include <QLocale>
#include <clocale>

using namespace vantu;
using namespace vantu::zebra;
using namespace vantu::zebra::testing;

namespace {

// Gives the tests one reference barcode whose numbers can be traced: unrotated, its origin is
// ^FO100,50, and bars of 10 mm come out as 80 dots on the Z4000, 8 dots to the millimetre.
class BarcodeField : public ZebraTest {
protected:
    // A fixed barcode of the kind at (100, 50), 300 x 100 dots, bars 10 mm high, module 2.
    static TTestObject code(int Type, const QString& Data, int Angle = 0) {
        TTestObject object = barcodeObject("", QPoint(100, 50), Data, Type);
        object.Angle = Angle;
        return object;
    }
};

TEST_F(BarcodeField, TheWorkedExampleOfAFixedCode128) {
    TTestObject object = code(7, "12345678");
    // The ratio goes into the second parameter of ^BY; the digits, an even count, open with >; and
    // so are encoded in pairs.
    object.WideRatio = 2.5;
    EXPECT_EQ(QByteArray("^BY2,2.5^FO100,50^BCN,80,Y,N,N^FR^FD>;12345678^FS\r\n"),
              labelFiles(Z4000, {object}).O);
}

TEST_F(BarcodeField, EveryKindHasItsCommand) {
    struct Case {
        int Type;
        const char* Data;
        const char* Expected;
    };
    // EAN and UPC origins move right by the quiet zone: 7 modules of 2 dots for type 1 (100 + 14 =
    // 114), 11 modules for types 2, 3 and 13 (100 + 22 = 122). For type 20 the letters around the
    // data become the last two parameters, so A1234B sends 1234 with A,B, and plain 1234 leaves
    // both empty.
    const Case cases[] = {
        {1, "1234567", "^BY2,2.0^FO114,50^B8N,80,Y^FR^FD1234567^FS"},
        {2, "123456789012", "^BY2,2.0^FO122,50^BEN,80,Y^FR^FD123456789012^FS"},
        {3, "0123456", "^BY2,2.0^FO122,50^B9N,80,Y,N,Y^FR^FD0123456^FS"},
        {13, "01234567890", "^BY2,2.0^FO122,50^BUN,80,Y,N,Y^FR^FD01234567890^FS"},
        {6, "AB", "^BY2,2.0^FO100,50^BCN,80,Y,N,N^FR^FD>:AB^FS"},
        {8, "CODE93", "^BY2,2.0^FO100,50^BAN,80,Y,N,N^FR^FDCODE93^FS"},
        {18, "1234", "^BY2,2.0^FO100,50^B2N,80,Y,N,N^FR^FD1234^FS"},
        {17, "1234", "^BY2,2.0^FO100,50^BMN,A,80,Y,N,N^FR^FD1234^FS"},
        {19, "CODE39", "^BY2,2.0^FO100,50^B3N,N,80,Y,N^FR^FDCODE39^FS"},
        {20, "A1234B", "^BY2,2.0^FO100,50^BKN,N,80,Y,N,A,B^FR^FD1234^FS"},
        {20, "1234", "^BY2,2.0^FO100,50^BKN,N,80,Y,N,,^FR^FD1234^FS"},
        {4, "12345678901212", "^FD12345678901212^FS"}, // an add-on kind has no command
    };
    for (const Case& c : cases)
        EXPECT_EQ(QByteArray(c.Expected) + "\r\n", labelFiles(Z4000, {code(c.Type, c.Data)}).O)
            << c.Type << " " << c.Data;
    EXPECT_TRUE(m_messages.records().empty());
    // Kinds without a ZPL command, which the host draws as pictures, cannot print as bar codes:
    // their label fails (RefusedFieldTest).
    for (int type : {16, 25}) {
        auto driver = newDriver();
        // The job is run directly because the answer given at the end of the label is needed along
        // with the commands: one label, so exactly one -1, and not even part of the label is sent.
        const auto result =
            drvengine::testing::runDriverJob(*driver, m_job, Z4000, 1, {{code(type, "1234")}});
        EXPECT_EQ(QList<int32_t>{-1}, result.EndLabelAnswers) << type;
        EXPECT_EQ(QByteArray(), result.Commands) << type;
    }
}

TEST_F(BarcodeField, OriginsByRotationAndTheEanQuietZone) {
    struct Case {
        int Type;
        int Angle;
        // The angle turns anticlockwise while ZPL orientations turn clockwise, so 90 gives B and
        // 270 gives R. Code 128 at 180 starts at y 150 - 80 = 70, and at 270 at x 400 - 80 = 320.
        // The EAN-13 adds its quiet zone along the bars' row: 11 modules (33 dots) at 0 and 270,
        // giving 133 and 83, but 7 modules (21 dots) at 90 and 180, giving 71 and 121.
        const char* Expected; // ^FO and the orientation
    };
    // The rectangle is (100, 50) to (400, 150); bars 80 dots; module 3 for the EAN-13.
    const Case cases[] = {
        {7, 90, "^FO100,50^BCB"},  {7, 180, "^FO100,70^BCI"}, {7, 270, "^FO320,50^BCR"},
        {2, 0, "^FO133,50^BEN"},   {2, 90, "^FO100,71^BEB"},  {2, 180, "^FO121,70^BEI"},
        {2, 270, "^FO320,83^BER"},
    };
    for (const Case& c : cases) {
        TTestObject object = code(c.Type, c.Type == 2 ? "123456789012" : "12", c.Angle);
        object.NarrowBar = c.Type == 2 ? 3 : 2;
        const QByteArray o = labelFiles(Z4000, {object}).O;
        EXPECT_TRUE(o.contains(c.Expected)) << c.Type << " " << c.Angle << ": " << o.data();
    }
}

TEST_F(BarcodeField, RatioTextAndModuleWidthStep) {
    // Whatever the decimal separator of the system.
    const QLocale locale;
    // Both the Qt default and the C locale are switched, since either could format the number. A
    // decimal comma would read as a parameter separator in ^BY.
    QLocale::setDefault(QLocale(QLocale::German));
    const char* previous = std::setlocale(LC_NUMERIC, nullptr);
    // Copied because the text setlocale returns may be overwritten by the next call.
    const std::string saved = previous ? previous : "C";
    // On a system without this locale the call changes nothing, and only the Qt default is German.
    std::setlocale(LC_NUMERIC, "de_DE.UTF-8");
    struct Case {
        double Ratio;
        const char* Text;
    };
    // The ratio is rounded to one decimal and held between 2.0 and 3.0: 2.96 rounds up to 3.0, 3.7
    // is cut to 3.0 and 1.5 raised to 2.0.
    for (const Case& c : {Case{2.0, "2.0"}, Case{2.04, "2.0"}, Case{2.5, "2.5"}, Case{2.96, "3.0"},
                          Case{3.7, "3.0"}, Case{1.5, "2.0"}}) {
        TTestObject object = code(7, "12");
        object.WideRatio = c.Ratio;
        EXPECT_TRUE(labelFiles(Z4000, {object}).O.startsWith(QByteArray("^BY2,") + c.Text + "^FO"))
            << c.Ratio;
    }
    // The locales are global to the process, so they must be put back for later tests; an ASSERT
    // in the loop above would leave the function before this point.
    std::setlocale(LC_NUMERIC, saved.c_str());
    QLocale::setDefault(locale);

    // Step 3 of the barcode list: modules of 3 dots, whatever the record's widths.
    TTestObject stepped = code(7, "12");
    stepped.Option = 3;
    EXPECT_TRUE(labelFiles(Z4000, {stepped}).O.startsWith("^BY3,2.0^FO"));
}

TEST_F(BarcodeField, Code128DataInInvocationCodes) {
    struct Case {
        const char* Data;
        const char* Converted;
        const char* Read; // what the printer encodes
    };
    // Data opens with >; for set C or >: for set B, and >5 and >6 switch to C and B midway.
    // Characters with a meaning of their own are replaced: > by >0, ~ by >= and a doubled ^^ by
    // one ><. ^F1 becomes >8, which reads back as the byte 1D, while ^F2 becomes >3 and adds
    // nothing to the text read.
    const Case cases[] = {
        {"12345678", ">;12345678", "12345678"},
        {"AB12345678", ">:AB>512345678", "AB12345678"},
        {"12345678AB", ">;12345678>6AB", "12345678AB"},
        {"A>B", ">:A>0B", "A>B"},
        {"A~B", ">:A>=B", "A~B"},
        {"A^^B", ">:A><B", "A^B"},
        {"^F1AB", ">:>8AB",
         "\x1D"
         "AB"},
        {"AB^F2C", ">:AB>3C", "ABC"},
        {"x^65", ">:x>4>\x81", nullptr}, // shifted to set A
    };
    for (const Case& c : cases) {
        const QByteArray o = labelFiles(Z4000, {code(7, c.Data)}).O;
        // The label file holds bare fields, so the format's start and end are added for the
        // reader.
        const TZplReader reader("^XA" + o + "^XZ");
        // An ASSERT, since the next line indexes the first label.
        ASSERT_EQ(1, reader.Labels.size()) << c.Data;
        const TZplField& field = reader.Labels[0].Fields[0];
        EXPECT_EQ(QByteArray(c.Converted), field.Data) << c.Data;
        if (c.Read != nullptr) {
            QString error;
            // Decoding checks the meaning as well as the spelling: the set switches must lead back
            // to the original text.
            EXPECT_EQ(QByteArray(c.Read), decodeCode128(field.Data, &error)) << c.Data;
            EXPECT_TRUE(error.isEmpty()) << c.Data << ": " << error.toStdString();
        }
    }
}

TEST_F(BarcodeField, ChangingAndCountingBarcodesByWorkMode) {
    TTestObject up = barcodeObject("Up", QPoint(10, 10), "0001");
    up.SerialMode = 1;
    TTestObject down = barcodeObject("", QPoint(10, 200), "0100");
    down.SerialMode = 2;
    // The named barcode is split: its layout keeps ^FN0 in one file and its value follows under
    // the same ^FN0 in the other. The two counters go whole into the second file, as ^SN with a
    // step of +1 or -1, and their digits stay in set B.
    const TLabelFiles files =
        labelFiles(Z4000, {barcodeObject("Code", QPoint(10, 400), "ABC"), up, down});
    EXPECT_EQ(QByteArray("^BY2,2.0^FO10,400^BCN,80,Y,N,N^FR^FN0^FS\r\n"), files.O);
    EXPECT_EQ(QByteArray("^FN0^FD>:ABC^FS\r\n"
                         "^BY2,2.0^FO10,10^BCN,80,Y,N,N^FR^SN>:0001,+1^FS\r\n"
                         "^BY2,2.0^FO10,200^BCN,80,Y,N,N^FR^SN>:0100,-1^FS\r\n"),
              files.P);

    // In mode 3 the value travels inside the field as ^FV, so no ^FN number links two parts.
    setSetting(Z4000, "Work Mode", 3);
    EXPECT_TRUE(runJob(Z4000, {{barcodeObject("Code", QPoint(10, 400), "ABC")}})
                    .contains("^BY2,2.0^FO10,400^BCN,80,Y,N,N^FR^FV>:ABC^FS\r\n"));
    // The mode must go back to 0 first, as the setting from the step above would still hold. The
    // stored label is then recalled by ^IL and the changing field follows complete with ^FD.
    setSetting(Z4000, "Work Mode", 0);
    setSetting(Z4000, "Loading Mode", 1);
    EXPECT_TRUE(
        runJob(Z4000, {{barcodeObject("Code", QPoint(10, 400), "ABC")}})
            .contains("^ILLabel.GRF^FS\r\n^BY2,2.0^FO10,400^BCN,80,Y,N,N^FR^FD>:ABC^FS\r\n"));
}

// Thirty changing bar codes fill the printer's variable areas; a label with a 31st fails
// (RefusedFieldTest). Field values sent whole with every label take no area.
TEST_F(BarcodeField, ALabelHoldsThirtyChangingBarcodes) {
    for (int workMode : {0, 3}) {
        // The framework calls SetUp once per test, so this call prepares the fixture anew for each
        // work mode.
        SetUp();
        setSetting(Z4000, "Work Mode", workMode);
        // Mode 3 gets 31, one more than the areas hold, to show that the limit does not apply
        // there.
        const int count = workMode == 3 ? 31 : 30;
        TTestLabel label;
        for (int i = 1; i <= count; ++i)
            label.push_back(barcodeObject(QString("Code%1").arg(i), QPoint(10, 10 * i), "12"));
        m_messages.clear();
        const TZplReader reader(runJob(Z4000, {label}));
        ASSERT_EQ(1, reader.Labels.size());
        int barcodes = 0;
        // A field counts only if it has both the barcode command and data, so a layout whose value
        // never arrived lowers the total.
        for (const TZplField& field : reader.Labels[0].Fields)
            barcodes += field.Barcode == "BC" && field.HasData ? 1 : 0;
        EXPECT_EQ(count, barcodes) << workMode;
        EXPECT_TRUE(m_messages.records().empty()) << workMode;
    }
}

} // namespace

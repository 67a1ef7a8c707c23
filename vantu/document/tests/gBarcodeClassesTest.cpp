/*
 * Checks the barcode descriptors returned by the static Class() methods: which data they accept,
 * the check characters and readable text they add, how wide their bars are, and how text is laid
 * out under them. Fixed tables give the expected results for most tests; three tests take them
 * from zint instead, either as printed text or as rows of modules. A drawn symbol is first turned
 * into a string of ones and zeros by bits(), so that it can be compared with zint's rows. Check
 * methods appear both as enum values and as positions in a descriptor's own list, and the two must
 * not be mixed.
 */
#include "vantu/document/gBarcodeClasses.h"

#include "platform/error/EVantuError.h"
#include "platform/testing/Peer.h"
#include "platform/testing/QtPrinters.h"
#include "platform/testing/TempHome.h"
#include "platform/testing/ZintDump.h"

#include <gtest/gtest.h>

#include <vector>

using namespace vantu;
using namespace vantu::document;

namespace {

// gtest builds a new fixture object for each test, so every test has its own TempHome, in place
// before the body runs and destroyed after it.
class BarcodeClasses : public ::testing::Test {
protected:
    vantu::testing::TempHome home;
};

// Reads palette indexes, not colours, so the image must be an indexed one whose bars have index 1.
// Indexes 1, 1, 0, 1 give "1101". A null image has width 0 and gives an empty string.
std::string bits(const QImage& image, int row = 0) {
    std::string out;
    for (int x = 0; x < image.width(); ++x)
        out += image.pixelIndex(x, row) == 1 ? '1' : '0';
    return out;
}

// One row of the validity table; data is Latin-1 and leaves out the check digit that the symbology
// adds itself.
struct ValidityCase {
    TBarcodeClass cls;
    const char* data;
    bool valid;
};

TEST_F(BarcodeClasses, Validity) {
    // Fixed lengths are those without the check digit: EAN-13 takes 12 digits, EAN-8 takes 7 and
    // ITF-14 takes 13. For GS1-128 the application identifier sets the length: 00 needs 18 digits
    // after it, so the row with 17 fails, and 01 needs 14, so "123" is too short.
    const ValidityCase cases[] = {
        {TEAN13::Class(), "300254030013", true},
        {TEAN13::Class(), "30025403001", false},
        {TEAN13::Class(), "30025403001A", false},
        {TEAN8::Class(), "2254706", true},
        {TEAN8::Class(), "225470", false},
        {TUPCA::Class(), "02310000210", true},
        {TUPCE::Class(), "712003", true},
        {TEAN13_2d::Class(), "34", true},
        {TEAN13_2d::Class(), "345", false},
        {TUPCE_5d::Class(), "51234", true},
        {TEAN13_5d::Class(), "5123", false},
        {TCode128_Auto::Class(), "A", true}, // no length rule of its own
        {TCode128Man::Class(), "^BCode 128", true},
        {TCode128Man::Class(), "^", false},
        {TEAN128::Class(), "^F100123456789123456789", true},
        {TEAN128::Class(), "^F10012345678912345678", false},
        {TEAN128::Class(), "^F101123", false},
        {TITF::Class(), "22511200", true},
        {TITF::Class(), "2", false},
        {TITF::Class(), "22A1", false},
        {TITF14::Class(), "1540014128876", true},
        {TITF14::Class(), "154001412887", false},
        {TCode39::Class(), "CODE 39", true},
        {TCode39::Class(), "A", false},
        {TCode39_FA::Class(), "a", true},
        {TCode93::Class(), "CODE 93", true},
        {TCode93::Class(), "C", false},
        {TNW7::Class(), "a$12345b", true},
        {TNW7::Class(), "a", false},
        {TMSI::Class(), "12345678", true},
        {TMSI::Class(), "1", false},
        {TMSI::Class(), "12G", false},
        {TPostnet::Class(), "1234", true},
        {TPostnet::Class(), "12A4", false},
        {TCode11::Class(), "123-45", true},
        {TCode11::Class(), "12A", false},
        {TPlessey::Class(), "1234567890", true},
        {TSTF::Class(), "12345", true},
        {TSTF::Class(), "12X45", false},
        {TRSS14_Single::Class(), "200123456789", true},
        {TRSS14_Single::Class(), "2001234567890", false},
        {TRSS14_Stacked::Class(), "20012345678901234", false},
    };
    // EXPECT rather than ASSERT lets the remaining rows run after a mismatch, and the class name
    // with the data tells which row it was.
    for (const ValidityCase& c : cases)
        EXPECT_EQ(c.cls->IsValid(QString::fromLatin1(c.data)), c.valid)
            << c.cls->ClassName() << " " << c.data;
}

// Every descriptor's own sample is valid data that draws as wide as it measures.
TEST_F(BarcodeClasses, SamplesAreValidAndDrawAsWideAsTheyMeasure) {
    // The list is written out by hand, so a new descriptor is covered here only once it has been
    // added.
    const TBarcodeClass all[] = {
        TCode128_Auto::Class(), TEAN128::Class(),       TCode128Man::Class(),   TEAN13::Class(),
        TEAN8::Class(),         TUPCA::Class(),         TUPCE::Class(),         TEAN13_2d::Class(),
        TEAN13_5d::Class(),     TITF::Class(),          TITF14::Class(),        TCode39::Class(),
        TCode39_FA::Class(),    TCode93::Class(),       TNW7::Class(),          TCodabar::Class(),
        TMSI::Class(),          TPostnet::Class(),      TCode11::Class(),       TPlessey::Class(),
        TSTF::Class(),          TRSS14_Single::Class(), TRSS14_Stacked::Class()};
    for (TBarcodeClass cls : all) {
        const QString sample = cls->GetSampleData();
        EXPECT_TRUE(cls->IsValid(sample)) << cls->ClassName();
        const QImage line = cls->GetBitmapLine(sample);
        // Stops at a null bitmap, since its width of 0 would only produce a second, misleading
        // failure.
        ASSERT_FALSE(line.isNull()) << cls->ClassName();
        // For ITF-14 the drawn width is not held to GetLineWidth; the test asks only that its
        // sample is valid and gives a bitmap.
        if (cls->GetBarcodeType() != bc_ITF14) {
            EXPECT_EQ(line.width(), cls->GetLineWidth(sample)) << cls->ClassName();
        }
    }
}

// The check characters and readable text that zint prints for the same data and option.
struct ZintTextCase {
    TBarcodeClass cls;
    const char* data;
    // A TBarCodeCheckDigit value. Failure messages cast it to int, because a uint8_t would be
    // streamed as a character.
    uint8_t option;
    const char* symbology;
    // Extra arguments for zint; "--vers" selects the check method there and has to match option,
    // while an empty string leaves zint at its default.
    const char* options;
};

TEST_F(BarcodeClasses, ReadableTextAgreesWithZint) {
    REQUIRE_PEER("zint");
    // Worked example for EAN-13: in 300254030013 the digits at odd places add up to 9 and those at
    // even places to 12, so 9 + 3 * 12 = 45 and the check digit is 5. MSI modulo 11 of "6" gives 6
    // * 2 = 12, remainder 1, and 11 - 1 = 10, which is printed as two digits.
    const ZintTextCase cases[] = {
        {TMSI::Class(), "1234567", ckdModulo10, "MSI_PLESSEY", "--vers=1"},
        {TMSI::Class(), "80523", ckdModulo10, "MSI_PLESSEY", "--vers=1"},
        {TMSI::Class(), "1234567", ckdDoubleModulo10, "MSI_PLESSEY", "--vers=2"},
        {TMSI::Class(), "80523", ckdDoubleModulo10, "MSI_PLESSEY", "--vers=2"},
        {TMSI::Class(), "21", ckdModulo11, "MSI_PLESSEY", "--vers=3"},
        {TMSI::Class(), "6", ckdModulo11, "MSI_PLESSEY", "--vers=3"}, // check 10
        {TMSI::Class(), "9876543210", ckdModulo11, "MSI_PLESSEY", "--vers=3"},
        {TCode39::Class(), "ABC-12", ckdModulo43, "CODE39", "--vers=1"},
        {TCode39::Class(), "abc", ckdNone, "CODE39", ""},
        {TITF::Class(), "1234567", ckdModulo10, "C25INTER", "--vers=1"},
        {TITF14::Class(), "1540014128876", ckdModulo10, "ITF14", ""},
        {TEAN13::Class(), "300254030013", ckdModulo10, "EANX", ""},
        {TEAN8::Class(), "2254706", ckdModulo10, "EANX", ""},
        {TUPCA::Class(), "02310000210", ckdModulo10, "UPCA", ""},
    };
    for (const ZintTextCase& c : cases) {
        const QString text = c.cls->GetText(QString::fromLatin1(c.data), c.option);
        EXPECT_EQ(text.toStdString(), vantu::testing::zintText(c.symbology, c.data, c.options))
            << c.cls->ClassName() << " " << c.data << " option " << int(c.option);
    }
}

// Uses two kinds of comparison: the printed text where zint shows the check characters, and the
// pattern of bars for Full ASCII Code 39 and Plessey.
TEST_F(BarcodeClasses, CheckCharactersAgreeWithZint) {
    REQUIRE_PEER("zint");
    // Standard 2 of 5: zint prints the check digit after the data.
    for (const char* data : {"4711", "1234567", "90"})
        EXPECT_EQ((data + TSTF::Class()->GetCheckDigit(ckdModulo10, data)).toStdString(),
                  vantu::testing::zintText("C25IND", data, "--vers=1"))
            << data;
    // Full ASCII Code 39: the modulo 43 character counts the shift pairs, so the symbol of the
    // data followed by its check matches zint's symbol with a check character.
    for (const char* data : {"abc", "Code-39!", "a1"}) {
        // For "a1" the letter becomes the pair "+A", so the sum runs over "+", "A" and "1": 41 +
        // 10 + 1 = 52, and 52 modulo 43 is 9. Counting the two typed characters alone would give
        // another check.
        const QString check = TCode39_FA::Class()->GetCheckDigit(ckdModulo43, data);
        ASSERT_EQ(check.size(), 1);
        // The symbol is drawn by plain Code 39 from the shift pairs. The asterisks are removed
        // first, or the check character would land behind the closing one instead of directly
        // after the data.
        const std::string ours = bits(TCode39::Class()->GetBitmapLine(
            TCode39_FA::Class()->GetReadableData(data).remove(QLatin1Char('*')) + check));
        const auto zint = vantu::testing::zintRows("EXCODE39", data, "--vers=1");
        ASSERT_FALSE(zint.empty());
        // Both symbols pass through narrowWide before they are compared, so the test does not hold
        // them to the same module string.
        EXPECT_EQ(vantu::testing::narrowWide(ours), vantu::testing::narrowWide(zint[0])) << data;
    }
    // Code 11: one check digit is C at any length; two are C and K.
    for (const char* data : {"123-45", "12345678901234", "0"}) {
        // For "123-45" the weights 1, 2, 3 and so on run from the right, with the dash worth 10: 5
        // + 8 + 30 + 12 + 10 + 6 = 71, and 71 modulo 11 is 5. The fourteen-digit case is longer
        // than the ten weights of C, so they start over.
        EXPECT_EQ((data + TCode11::Class()->GetCheckDigit(ckdModulo9_11_1D, data)).toStdString(),
                  vantu::testing::zintText("CODE11", data, "--vers=1"))
            << data;
        // K is computed over the data and C together. For "123-45" with C = 5 the sum is 101,
        // whose remainder by 11 is 2, so the full text ends in 52.
        EXPECT_EQ((data + TCode11::Class()->GetCheckDigit(ckdModulo9_11_2D, data)).toStdString(),
                  vantu::testing::zintText("CODE11", data))
            << data;
    }
    // Plessey: the data followed by its two check characters draws zint's symbol.
    for (const char* data : {"1234567890", "0A3F"}) {
        // The check is computed apart and appended by the test, because GetBitmapLine is given the
        // complete character sequence here.
        const QString check = TPlessey::Class()->GetCheckDigit(ckdRecursive, data);
        const auto zint = vantu::testing::zintRows("PLESSEY", data);
        ASSERT_FALSE(zint.empty());
        EXPECT_EQ(vantu::testing::narrowWide(bits(TPlessey::Class()->GetBitmapLine(data + check))),
                  vantu::testing::narrowWide(zint[0]))
            << data;
    }
}

// Module-based symbols draw zint's bars; their width is what zint draws (EAN and UPC add
// their quiet zones to it).
TEST_F(BarcodeClasses, WidthsAgreeWithZint) {
    REQUIRE_PEER("zint");
    // Two data fields are needed because the notations differ: the manual Code 128 descriptor
    // wants a leading "^B" that zint does not, and GS1-128 is written with "^F1" here but with
    // bracketed identifiers for zint.
    struct Case {
        TBarcodeClass cls;
        const char* data;
        const char* symbology;
        const char* zintData;
    };
    const Case cases[] = {
        {TEAN13::Class(), "300254030013", "EANX", "300254030013"},
        {TEAN8::Class(), "2254706", "EANX", "2254706"},
        {TUPCA::Class(), "02310000210", "UPCA", "02310000210"},
        {TCode128_Auto::Class(), "Code 128", "CODE128", "Code 128"},
        {TCode128_Auto::Class(), "123456789012", "CODE128", "123456789012"},
        {TCode128Man::Class(), "^BCode 128", "CODE128", "Code 128"},
        {TCode93::Class(), "CODE 93", "CODE93", "CODE 93"},
        {TEAN128::Class(), "^F10112345678901231", "GS1_128", "[01]12345678901231"},
        {TRSS14_Single::Class(), "200123456789", "DBAR_OMN", "200123456789"},
        {TRSS14_Stacked::Class(), "200123456789", "DBAR_STK", "200123456789"},
    };
    for (const Case& c : cases) {
        const auto zint = vantu::testing::zintRows(c.symbology, c.zintData);
        ASSERT_FALSE(zint.empty()) << c.symbology;
        // The widest row counts, since a stacked symbol comes back as several rows that need not
        // be equally long.
        int width = 0;
        for (const std::string& row : zint)
            width = std::max(width, vantu::testing::rowWidth(row));
        const QString data = QString::fromLatin1(c.data);
        const std::string ours = bits(c.cls->GetBitmapLine(data));
        int quiet = 0;
        // Relies on the order of TBarcodeEnum: types up to bc_UPCA have their margins measured,
        // the others keep quiet at 0. Moving enum values would change which symbols are compared
        // bar for bar.
        if (c.cls->GetBarcodeType() <= bc_UPCA) {
            // The first dark module marks the end of the left margin; what follows the last bar is
            // added below as the right margin. For EAN-13 the whole line is 113 modules and the
            // bars are 95, so quiet ends up as 18.
            quiet = static_cast<int>(ours.find('1'));
            const std::string bars = ours.substr(quiet, vantu::testing::rowWidth(ours) - quiet);
            EXPECT_EQ(bars, zint[0].substr(0, width)) << c.cls->ClassName();
            quiet += static_cast<int>(ours.size()) - vantu::testing::rowWidth(ours);
        }
        EXPECT_EQ(c.cls->GetLineWidth(data) - quiet, width) << c.cls->ClassName() << " " << c.data;
    }
}

// A pair of digits would also fit into one symbol character of code set C, which would give 11 +
// 11 + 11 + 13 = 46 modules. The expected 57 shows that set B was chosen. GetRatioWidth has to
// make the same choice, or text and frame would be sized for another symbol: 3 * 57 = 171.
TEST_F(BarcodeClasses, TwoCharacterCode128IsDrawnInCodeSetB) {
    const TBarcodeClass code = TCode128_Auto::Class();
    // Start B, two data characters, check and stop.
    const int setB = 11 + 2 * 11 + 11 + 13;
    EXPECT_EQ(code->GetBitmapLine("12").width(), setB);
    TRatioRecord ratio;
    ratio.NarrowBar = 3;
    EXPECT_EQ(code->GetRatioWidth("12", ratio), 3 * setB);
    EXPECT_EQ(code->GetRatioWidth("1234", ratio), 3 * code->GetLineWidth("1234"));
}

TEST_F(BarcodeClasses, ReadableTextByOption) {
    EXPECT_EQ(TITF::Class()->GetText("1234567", ckdNone), "1234567");
    // From the right the weights are 3 and 1 in turn: 3 * (7 + 5 + 3 + 1) + (6 + 4 + 2) = 60, so
    // the check digit is 0.
    EXPECT_EQ(TITF::Class()->GetText("1234567", ckdModulo10), "12345670");
    // A method that the symbology does not offer gives an empty check, not an error.
    EXPECT_EQ(TITF::Class()->GetCheckDigit(ckdModulo43, "1234567"), "");
    // Lower case is raised, and the start and stop characters are part of the readable text.
    EXPECT_EQ(TCode39::Class()->GetText("abc", ckdNone), "*ABC*");
    EXPECT_EQ(TCode39::Class()->GetCheckDigit(ckdNone, "ABC"), "");
    // Plessey has no option without a check, so ckdNone still appends both characters.
    EXPECT_EQ(TPlessey::Class()->GetText("1234", ckdNone),
              "1234" + TPlessey::Class()->GetCheckDigit(ckdRecursive, "1234"));
    EXPECT_EQ(TPlessey::Class()->GetCheckDigit(ckdRecursive, "1234").size(), 2);
    EXPECT_EQ(TPostnet::Class()->GetText("1234", ckdNone), "1234");
    // With a method Postnet does not offer, GetText returns an empty string rather than the bare
    // data, so callers must pass a listed option.
    EXPECT_EQ(TPostnet::Class()->GetText("1234", ckdModulo43), "");
    EXPECT_EQ(TCode128_Auto::Class()->GetText("Code 128", ckdNone), "Code 128");
    // The check digit of EAN-13 is mandatory: ckdNone and ckdModulo10 give the same text. The
    // five-digit add-on below shows its data alone.
    EXPECT_EQ(TEAN13::Class()->GetText("300254030013", ckdNone),
              TEAN13::Class()->GetText("300254030013", ckdModulo10));
    EXPECT_EQ(TEAN13_5d::Class()->GetText("51234", ckdNone), "51234");
    EXPECT_EQ(TEAN13_5d::Class()->GetCheckDigit(ckdModulo10, "51234"), "");
    // The bracketed form of GS1-128 data, whatever the option; other data as it is.
    EXPECT_EQ(TEAN128::Class()->GetText("^F1011234567890123110ABC", ckdNone),
              "(01)12345678901231(10)ABC");
    EXPECT_EQ(TEAN128::Class()->GetText("^F1xx", ckdPseudo103), "^F1xx");
    // MSI modulo 11 of data that is not a number.
    EXPECT_EQ(TMSI::Class()->GetCheckDigit(ckdModulo11, "12A"), "");
    // Empty input is answered with an empty string, so there is no digit to append.
    EXPECT_EQ(Modulo11CheckDigit(""), "");
    // The second digit is taken over the data with the first one already appended: 1234567 gives
    // 4, then 12345674 gives 1, so the check is "41".
    EXPECT_EQ(TMSI::Class()->GetCheckDigit(ckdDoubleModulo10, "1234567").size(), 2);
}

// GetCheckDigitName takes a position in the descriptor's list, whereas GetCheckDigitLength takes
// the method's enum value. Modulo 79 has length 0 although the RSS-14 descriptors list it as their
// option.
TEST_F(BarcodeClasses, CheckOptionsAndNames) {
    EXPECT_EQ(TMSI::Class()->GetCheckDigitCount(), 3);
    EXPECT_EQ(TMSI::Class()->GetCheckDigitName(1), "Double Modulo 10");
    EXPECT_EQ(TITF::Class()->GetCheckDigitName(0), "<None>");
    EXPECT_EQ(TITF::Class()->GetCheckDigitName(1), "Modulo 10");
    EXPECT_EQ(TCode93::Class()->GetCheckDigitName(0), "Modulo 47 (C-K)");
    EXPECT_EQ(TCode11::Class()->GetCheckDigitName(1), "Modulo 9/11(2 digits)");
    EXPECT_EQ(TNW7::Class()->GetCheckDigitName(0), "<None>");
    EXPECT_EQ(TBarcode::GetCheckDigitLength(ckdModulo79), 0);
    EXPECT_EQ(TBarcode::GetCheckDigitLength(ckdRecursive), 2);
    EXPECT_EQ(TBarcode::GetCheckDigitLength(ckdPseudo103), 1);
    EXPECT_EQ(TBarcode::GetCheckDigitLength(11), 0);
    // The EAN-8 add-on reports the EAN-13 add-on type, so GetBarcodeType alone cannot tell which
    // descriptor it came from.
    EXPECT_EQ(TEAN8_5d::Class()->GetBarcodeType(), bc_EAN13_5d);
    EXPECT_EQ(TEAN8_5d::Class()->GetMaxLength(), 5);
    EXPECT_TRUE(TCode93::Class()->IsModuleBased());
    EXPECT_FALSE(TCode39::Class()->IsModuleBased());
}

// The check options every descriptor lists, in order; a symbology whose check is optional lists
// "<None>" first and appends its check only for that one option.
TEST_F(BarcodeClasses, CheckOptionListsOfEverySymbology) {
    struct Case {
        TBarcodeClass cls;
        // Names in the order of GetCheckDigitName's index, which starts at 0.
        std::vector<const char*> names;
    };
    const Case cases[] = {
        {TCode128_Auto::Class(), {"Modulo 103"}},
        {TEAN128::Class(), {"Modulo 103"}},
        {TCode128Man::Class(), {"Modulo 103"}},
        {TEAN13::Class(), {"Modulo 10"}},
        {TEAN8::Class(), {"Modulo 10"}},
        {TUPCA::Class(), {"Modulo 10"}},
        {TUPCE::Class(), {"Modulo 10"}},
        {TEAN13_2d::Class(), {"Modulo 10"}},
        {TUPCA_5d::Class(), {"Modulo 10"}},
        {TITF::Class(), {"<None>", "Modulo 10"}},
        {TITF14::Class(), {"Modulo 10"}},
        {TCode39::Class(), {"<None>", "Modulo 43"}},
        {TCode39_FA::Class(), {"<None>", "Modulo 43"}},
        {TCode93::Class(), {"Modulo 47 (C-K)"}},
        {TNW7::Class(), {"<None>"}},
        {TCodabar::Class(), {"<None>"}},
        {TMSI::Class(), {"Modulo 10", "Double Modulo 10", "Modulo 11"}},
        {TPostnet::Class(), {"<None>", "Modulo 10"}},
        {TCode11::Class(), {"Modulo 9/11(1 digit)", "Modulo 9/11(2 digits)"}},
        {TPlessey::Class(), {"Recursive"}},
        {TSTF::Class(), {"Modulo 10"}},
        {TRSS14_Single::Class(), {"Modulo 79"}},
        {TRSS14_Stacked::Class(), {"Modulo 79"}},
    };
    for (const Case& c : cases) {
        // The count is asserted first, so the loop below does not ask a descriptor for a position
        // it does not have.
        ASSERT_EQ(c.cls->GetCheckDigitCount(), static_cast<int32_t>(c.names.size()))
            << c.cls->ClassName();
        for (size_t i = 0; i < c.names.size(); ++i)
            EXPECT_EQ(c.cls->GetCheckDigitName(static_cast<int32_t>(i)), c.names[i])
                << c.cls->ClassName() << " " << i;
    }
    EXPECT_EQ(TPostnet::Class()->GetCheckDigit(ckdNone, "1234"), "");
    EXPECT_EQ(TPostnet::Class()->GetCheckDigit(ckdModulo10, "1234").size(), 1);
    EXPECT_EQ(TCode39_FA::Class()->GetCheckDigit(ckdModulo10, "abc"), "");
    EXPECT_EQ(TNW7::Class()->GetCheckDigit(ckdModulo10, "a$12345b"), "");
    // An add-on has no check digit of its own: the answer is empty even for Modulo 10, the option
    // that add-ons such as TEAN13_2d list.
    EXPECT_EQ(TUPCE_2d::Class()->GetCheckDigit(ckdModulo10, "34"), "");
    // Modulo 10 is the single option of Standard 2 of 5, so ckdNone does not switch the digit off.
    EXPECT_EQ(TSTF::Class()->GetCheckDigit(ckdNone, "12345").size(), 1);
}

// The count covers data characters only. Prefixes and the start and stop characters come on top, a
// negative count is treated like 0, and the two-digit add-on returns its fixed "34" whatever is
// asked.
TEST_F(BarcodeClasses, PlaceholderData) {
    EXPECT_EQ(TCode128Man::Class()->GetPlaceholderData(3), "^BXXX");
    EXPECT_EQ(TCode128Man::Class()->GetPlaceholderData(0), "^B");
    EXPECT_EQ(TEAN128::Class()->GetPlaceholderData(2), "XX");
    EXPECT_EQ(TITF14::Class()->GetPlaceholderData(4), "9999");
    EXPECT_EQ(TCodabar::Class()->GetPlaceholderData(2), "a$XXb");
    EXPECT_EQ(TCodabar::Class()->GetPlaceholderData(-1), "a$b");
    EXPECT_EQ(TUPCE_2d::Class()->GetPlaceholderData(7), "34");
}

TEST_F(BarcodeClasses, RatioWidths) {
    // Four different values, so that a width computed from the wrong field shows up.
    TRatioRecord r;
    r.NarrowBar = 2;
    r.WideBar = 6;
    r.NarrowSpace = 3;
    r.WideSpace = 7;
    // Module-based symbols scale with NarrowBar alone: 113 modules at 2 make 226, and the stacked
    // RSS-14 has 50 modules, hence 100.
    EXPECT_EQ(TEAN13::Class()->GetRatioWidth("300254030013", r), 113 * 2);
    EXPECT_EQ(TRSS14_Stacked::Class()->GetRatioWidth("200123456789", r), 100);
    // With narrow at 1 and wide at 3, the ratio width must equal GetLineWidth, which shows that
    // the line is drawn at a ratio of 1 to 3.
    TRatioRecord even;
    even.NarrowBar = even.NarrowSpace = 1;
    even.WideBar = even.WideSpace = 3;
    for (TBarcodeClass cls : {TCode39::Class(), TITF::Class(), TNW7::Class()}) {
        const QString sample = cls->GetSampleData();
        EXPECT_EQ(cls->GetRatioWidth(sample, even), cls->GetLineWidth(sample)) << cls->ClassName();
        // In r the bars are exactly twice those of even (2 and 6), but the spaces are 3 and 7
        // instead of 2 and 6, so the total must exceed twice the line width.
        EXPECT_GT(cls->GetRatioWidth(sample, r), 2 * cls->GetLineWidth(sample)) << cls->ClassName();
    }
}

TEST_F(BarcodeClasses, Layouts) {
    ReadableTextLayout layout;
    TCode39::Class()->LayoutReadableText("ABCDE", layout, 103);
    // Entry 0 is the cell width, entry 1 the offset of the first character, and the following
    // entries are steps from one character to the next, closed by -1. Here 103 / 5 gives 20, and
    // half of the 3 pixels left over rounds down to 1.
    EXPECT_EQ(layout[0], 20);
    EXPECT_EQ(layout[1], 1);
    for (int i = 2; i <= 5; ++i)
        EXPECT_EQ(layout[i], 20);
    EXPECT_EQ(layout[6], -1);
    TCode39::Class()->LayoutReadableText("", layout, 103);
    // Empty text has the end mark already in entry 0, so a reader must test that entry before
    // using it as a width.
    EXPECT_EQ(layout[0], -1);

    // EAN-13 at two pixels per module (113 modules with the quiet zones).
    TEAN13::Class()->LayoutReadableText("3002540300135", layout, 226);
    // A digit is 7 modules wide, so 14 pixels. The first digit stands alone on the left, and the
    // step to the eighth is 22 rather than 14 because the centre guard bars lie between the
    // halves.
    EXPECT_EQ(layout[0], 14);
    EXPECT_EQ(layout[1], 2);
    EXPECT_EQ(layout[2], 28);
    EXPECT_EQ(layout[3], 14);
    EXPECT_EQ(layout[8], 22);
    EXPECT_EQ(layout[13], 14);

    // UPC-A at two pixels per module: cell [84 / 5] = 17.
    const int upca = TUPCA::Class()->GetLineWidth(TUPCA::Class()->GetSampleData());
    TUPCA::Class()->LayoutReadableText("023100002101", layout, 2 * upca);
    EXPECT_EQ(layout[0], 17);
    EXPECT_EQ(layout[1], 8);
    // Steps count from the previous character: the first digit starts at 8, so a step of 24 puts
    // the second at 32. Entry 7 opens the right half, and entry 12 moves the check digit out
    // beyond the bars.
    EXPECT_EQ(layout[2], 32 - 8);
    EXPECT_EQ(layout[7], 24);
    EXPECT_EQ(layout[12], 27);

    TEAN13_2d::Class()->LayoutReadableText("34", layout, 41);
    // Two cells of 10 take 20 of the 41 pixels, and half of the remaining 21 rounds down to an
    // offset of 10.
    EXPECT_EQ(layout[0], 10);
    EXPECT_EQ(layout[1], 10);
    EXPECT_EQ(layout[2], 10);
}

// Data the library cannot take whole is refused, never cut.
TEST_F(BarcodeClasses, DataLongerThanTheLibraryTakesIsNotValid) {
    // The limit of 255 characters includes the check characters, so 254 letters plus one check
    // still fit.
    const QString x255(255, QLatin1Char('A'));
    const QString x300(300, QLatin1Char('A'));
    EXPECT_FALSE(TCode128_Auto::Class()->IsValid(x300));
    EXPECT_FALSE(TCode128_Auto::Class()->IsValid(x255)); // no room for the check character
    EXPECT_TRUE(TCode128_Auto::Class()->IsValid(QString(254, QLatin1Char('A'))));
    // The check of Code 39 is optional, yet room for it is kept, as IsValid is not told which
    // option will be used.
    EXPECT_FALSE(TCode39::Class()->IsValid(x255));
    EXPECT_TRUE(TCode39::Class()->IsValid(QString(254, QLatin1Char('A'))));
    // MSI modulo 10/10 appends two digits.
    EXPECT_FALSE(TMSI::Class()->IsValid(QString(254, QLatin1Char('1'))));
    // 253 digits and the two check digits of the longest MSI option make exactly 255.
    EXPECT_TRUE(TMSI::Class()->IsValid(QString(253, QLatin1Char('1'))));
    // Measuring, drawing and computing a check raise on such data too, so a caller that skips
    // IsValid gets an exception instead of a shortened symbol.
    EXPECT_THROW(TCode128_Auto::Class()->GetLineWidth(x300), vantu::EVantuError);
    EXPECT_THROW(TCode128_Auto::Class()->GetBitmapLine(x300), vantu::EVantuError);
    EXPECT_THROW(TCode39::Class()->GetCheckDigit(ckdModulo43, x300), vantu::EVantuError);
}

// A character bar codes cannot encode (outside Windows-1252) is refused, never encoded as "?",
// which Code 128 would take as data.
TEST_F(BarcodeClasses, DataOutsideTheCodePageIsNotValid) {
    // The first and last letters lie outside Windows-1252 while the o with an acute accent is in
    // it, so one foreign character is enough for a refusal.
    const QString lodz = QString::fromUtf8("\u0141\u00f3d\u017a");
    EXPECT_FALSE(TCode128_Auto::Class()->IsValid(lodz));
    EXPECT_FALSE(TCode128_Auto::Class()->IsValid(QString::fromUtf8("A\U0001F600")));
    // A question mark that was really typed stays valid, so looking for "?" in the encoded text
    // could not serve as the test.
    EXPECT_TRUE(TCode128_Auto::Class()->IsValid(QStringLiteral("AB?")));
    EXPECT_THROW(TCode128_Auto::Class()->GetBitmapLine(lodz), vantu::EVantuError);
}

TEST_F(BarcodeClasses, SymbologyToClasses) {
    TBarcodeClass main = nullptr;
    TBarcodeClass addOn = nullptr;
    BarcodeClassesOf(bc_UPCE_5d, main, addOn);
    EXPECT_EQ(main, TUPCE::Class());
    EXPECT_EQ(addOn, TUPCE_5d::Class());
    // Both variables still hold the UPC-E results, so the null below proves that the call clears
    // addOn for a symbology without one.
    BarcodeClassesOf(bc_EAN128, main, addOn);
    EXPECT_EQ(main, TEAN128::Class());
    EXPECT_EQ(addOn, nullptr);
    for (int t = bc_EAN13; t <= bc_ITF14; ++t) {
        BarcodeClassesOf(static_cast<TBarcodeEnum>(t), main, addOn);
        const TBarcodeEnum expected = static_cast<TBarcodeEnum>(t);
        // With an add-on, the enum value names the combination and neither descriptor has to
        // report it. The add-on descriptors share the two EAN-13 add-on types, so only those are
        // accepted.
        if (addOn != nullptr)
            EXPECT_TRUE(addOn->GetBarcodeType() == bc_EAN13_2d ||
                        addOn->GetBarcodeType() == bc_EAN13_5d);
        else
            EXPECT_EQ(main->GetBarcodeType(), expected);
    }
}

} // namespace

// The dialogs map check-digit methods by value through the same table the descriptors name
// them with, so every method a descriptor offers reads back as itself.
TEST_F(BarcodeClasses, CheckDigitMethodsAndNamesShareOneTable) {
    // Covers each value from ckdNone to ckdRecursive. Two methods with the same display name could
    // not both read back as themselves, so names must stay unique.
    for (int v = ckdNone; v <= ckdRecursive; ++v) {
        const auto method = static_cast<TBarCodeCheckDigit>(v);
        TBarCodeCheckDigit back = ckdRecursive;
        ASSERT_TRUE(CheckDigitFromDisplayName(CheckDigitDisplayName(method), back)) << v;
        EXPECT_EQ(back, method);
    }
    EXPECT_EQ(CheckDigitDisplayName(ckdModulo47), "Modulo 47 (C-K)");
    EXPECT_EQ(CheckDigitDisplayName(ckdModulo79), "Modulo 79");
    TBarCodeCheckDigit untouched = ckdModulo11;
    // The whole name has to match; a leading part of "Modulo 47 (C-K)" is not enough, and a failed
    // lookup leaves the caller's variable alone.
    EXPECT_FALSE(CheckDigitFromDisplayName("Modulo 47", untouched));
    EXPECT_EQ(untouched, ckdModulo11);
    for (TBarcodeClass code : {TCode93::Class(), TRSS14_Single::Class(), TMSI::Class(),
                               TCode11::Class(), TITF::Class(), TCode128_Auto::Class()})
        for (int32_t i = 0; i < code->GetCheckDigitCount(); ++i)
            EXPECT_EQ(code->GetCheckDigitName(i),
                      CheckDigitDisplayName(code->GetCheckDigitMethod(i)));
    // The position in the list is not the enum value in general: position 0 is ckdNone for ITF but
    // ckdPseudo103 for Code 128.
    EXPECT_EQ(TITF::Class()->GetCheckDigitMethod(0), ckdNone);
    EXPECT_EQ(TITF::Class()->GetCheckDigitMethod(1), ckdModulo10);
    EXPECT_EQ(TCode128_Auto::Class()->GetCheckDigitMethod(0), ckdPseudo103);
}

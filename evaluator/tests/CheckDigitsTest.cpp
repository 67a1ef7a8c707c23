// The check-digit functions through the plug-in, with Luhn and EAN digits checked against
// python-stdnum and the Code 39 modulo 43 character against zint's own check character.
#include "EvaluatorHost.h"

#include "platform/testing/Command.h"
#include "platform/testing/QtPrinters.h"
#include "platform/testing/ZintDump.h"

using namespace vantu;
using namespace vantu::evaltest;
using vantu::testing::shellQuoted;

namespace {

// Expected from functions that read their text as a number: the empty text, a blank as in '12 3'
// and a minus sign as in '-1' fail alike.
const char kNumeric[] = "The parameter must be a numeric string";
// Expected where a character has no value in the function's table, and also from WEIGHTEDMODULO10
// and MODULO3SUISSES for a letter among digits.
const char kInvalid[] = "Parameter not valid";

class CheckDigits : public ::testing::Test {
protected:
    // For formulas that must succeed. The expectation doesn't stop the test: after a failure the
    // formula is printed and the result still goes back to the caller's own comparison.
    QString check(const QString& Formula) {
        const TOutcome out = host.Evaluate(Formula);
        EXPECT_EQ(out.Message, "") << Formula.toStdString();
        return out.Result;
    }
    TEvaluatorHost host;
};

} // namespace

TEST_F(CheckDigits, ModuloOfTheNumber) {
    // Error spans start at 0 and cover the whole argument, quotes included: in MODULO7DR('') the
    // argument begins after 10 characters and is 2 long. The remainder of 100 by 7 is 2, and
    // MODULO7DSR gives 7 - 2 = 5. For multiples of 9, MODULO9 gives 0 where MODULO9DSR gives 9.
    // Values above 9 continue in character code order, so 10 is ":" and 11 is ";".
    // WEIGHTEDMODULO11 of 1234567 fits weights 2 to 7 from the right, then 2 again: the sum is
    // 106, the remainder 7, and 11 - 7 = 4.
    const TRow rows[] = {
        Ok("MODULO7DR('100')", "2"),
        Ok("Modulo7dr('0')", "0"),
        Ok("MODULO7DR('99999999999')", "4"), // any length, reduced digit by digit
        Err("MODULO7DR('')", kNumeric, 10, 2),
        Err("MODULO7DR('12 3')", kNumeric, 10, 6),
        Err("MODULO7DR(123)", "This parameter must be 'text' subtype", 10, 3),
        Ok("MODULO7DSR('100')", "5"),
        Ok("MODULO7DSR('7')", "7"),
        Ok("MODULO7DSR('99999999999')", "3"),
        Ok("MODULO9('100')", "8"),
        Ok("MODULO9('9')", "0"),
        Ok("MODULO9('123456789')", "0"),
        Err("MODULO9('9a')", kNumeric, 8, 4),
        Ok("MODULO9DSR('100')", "8"),
        Ok("MODULO9DSR('9')", "9"),
        Ok("MODULO9DSR('99999999999')", "9"),
        Ok("MODULO11('100')", "1"),
        Ok("MODULO11('10')", ":"),
        Ok("MODULO11('99999999999')", "9"),
        Ok("WEIGHTEDMODULO11('100')", "7"),
        Ok("WEIGHTEDMODULO11('0')", ";"),
        Ok("WEIGHTEDMODULO11('1234567')", "4"),
        Err("WEIGHTEDMODULO11('-1')", kNumeric, 17, 4),
        Ok("MODULO11ABC('100')", "8"),
        Ok("MODULO11ABC('0')", "0"),
        Ok("MODULO11ABC('6')", "1"), // the first weights give 1: the second weights are taken
        Ok("MODULO11ABC('5')", "1"),
        Ok("MODULO11ABC('1234567890123')", "1"),
    };
    ExpectRows(host, TInputs(), rows);
}

TEST_F(CheckDigits, WeightedCharacterTables) {
    // MODULO16 adds up the character values and subtracts the remainder from 16: '88' sums to 16,
    // remainder 0, so the value is 16 and not 0. MODULO43 gives the remainder itself: CODE39 is 12
    // + 24 + 13 + 14 + 3 + 9 = 75, and 75 - 43 = 32 is W. The weight 999999999 * 3 has already
    // wrapped to -1294967299 when WEIGHTEDMODULO10 receives it.
    const TRow rows[] = {
        Ok("MODULO16('900')", "7"),
        Ok("MODULO16('16')", "9"),
        Ok("MODULO16('88')", "A"), // the value 16 is written A
        Ok("MODULO16('-$:/.+')", "5"),
        Ok("MODULO16('a')", "A"),
        Err("MODULO16('1F')", kInvalid, 9, 4),
        Err("MODULO16('')", kInvalid, 9, 2),
        Ok("WEIGHTEDMODULO36('100')", "3"),
        Ok("WEIGHTEDMODULO36('a')", "U"),
        Ok("WEIGHTEDMODULO36('A')", "U"),
        Ok("WEIGHTEDMODULO36('Z9')", "6"),
        Err("WEIGHTEDMODULO36('A-B')", kInvalid, 17, 5),
        Ok("ARITHMETICMODULO36('100')", "3"),
        Ok("ARITHMETICMODULO36('ab')", "V"),
        Err("ARITHMETICMODULO36('')", kInvalid, 19, 2),
        Ok("WEIGHTEDMODULO43('100')", "3"),
        Ok("WEIGHTEDMODULO43('A B')", "V"),
        Ok("WEIGHTEDMODULO43('%')", "%"),
        Err("WEIGHTEDMODULO43('a*')", kInvalid, 17, 4),
        Ok("MODULO43('100')", "1"),
        Ok("MODULO43('CODE39')", "W"),
        Err("MODULO43('A#')", kInvalid, 9, 4),
        Ok("MODULO3SUISSES('300254030013')", "9"),
        Ok("MODULO3SUISSES('3002 5403 0013')", "9"), // spaces are left out
        Ok("MODULO3SUISSES('12-3')", "3"),           // a hyphen reads as 0
        Ok("MODULO3SUISSES('')", "0"),
        Err("MODULO3SUISSES('12a')", kInvalid, 15, 5),
        Ok("WEIGHTEDMODULO10('10', 4)", "9"),
        Ok("WEIGHTEDMODULO10('5', 2)", "9"), // the product 10 becomes 1
        Ok("WEIGHTEDMODULO10('7992739871', 2)", "3"),
        Ok("WEIGHTEDMODULO10('12', -3)", "5"),
        Ok("WEIGHTEDMODULO10('2', 999999999 * 3)", "5"), // weights wrap as 32-bit integers
        Err("WEIGHTEDMODULO10('', 2)", kInvalid, 17, 2),
        Err("WEIGHTEDMODULO10('1a', 2)", kInvalid, 17, 4),
        Err("WEIGHTEDMODULO10(12, 2)", "This parameter must be 'text' subtype", 17, 2),
        Err("WEIGHTEDMODULO10('12', '2')", "This parameter must be 'integer' subtype", 23, 3),
    };
    ExpectRows(host, TInputs(), rows);
}

TEST_F(CheckDigits, FromTheLinearBarcodeLibrary) {
    // For EAN the rightmost digit weighs 3: '100' sums to 3, and 10 - 3 = 7. MODULO103 takes the
    // twelve digits as the pairs 30, 02, 54, 03, 00, 13 with weights 1 to 6; with Code 128's start
    // value 105 the sum is 391, remainder 82, the character code of R. Spans count characters, not
    // UTF-8 bytes, so the quoted accented letter is 3 long.
    const TRow rows[] = {
        Ok("MODULO10EAN('100')", "7"),
        Ok("MODULO10EAN('400638133393')", "1"),
        Ok("MODULO10UPCA('100')", "7"),
        Ok("MODULO10UPCA('03600029145')", "2"),
        Ok("MODULO10UPCE('100')", "9"), // of its UPC-A form 01000000000
        Ok("MODULO10UPCE('123456')", "5"),
        Err("MODULO10EAN('')", kNumeric, 12, 2),
        Err("MODULO10UPCE('12E4')", kNumeric, 13, 6),
        Ok("MODULO103('300254030013')", "R"),
        Err("MODULO103('')", kInvalid, 10, 2),
        Err("MODULO103('\xC3\xA9')", kInvalid, 10, 3),
        Err("MODULO47('A')", kInvalid, 9, 3), // fewer than two characters
    };
    ExpectRows(host, TInputs(), rows);

    // The check values come as character codes, zero included.
    EXPECT_EQ(check("MODULO103(' S')"), QString(QChar(0)));
    // The length shows that the zero character is kept as text and doesn't end it.
    EXPECT_EQ(check("Len(MODULO103(' S'))"), "1");
    // The first check value weighs the digits 1, 2, 3 and so on from the right: 142 mod 47 = 1.
    // The second counts that 1 as the new rightmost character: 164 mod 47 = 23.
    EXPECT_EQ(check("MODULO47('300254030013')"), QString(QChar(1)) + QChar(23));
    EXPECT_EQ(check("MODULO47('S ')"), QString(QChar(0)) + QChar(19));
    EXPECT_EQ(check("Len(MODULO47('00'))"), "2");
}

// Luhn (WEIGHTEDMODULO10 with weight 2) and EAN digits of numbers of many lengths, against
// python-stdnum.
TEST_F(CheckDigits, LuhnAndEanAgainstStdnum) {
    // The fixed seed repeats the same 40 numbers in each run, one for each length from 1 to 40
    // digits, well past what a 64-bit integer holds.
    const std::string script = "import random\n"
                               "from stdnum import luhn, ean\n"
                               "random.seed(21)\n"
                               "for n in range(1, 41):\n"
                               "    d = ''.join(random.choice('0123456789') for _ in range(n))\n"
                               "    print(d, luhn.calc_check_digit(d), ean.calc_check_digit(d))\n";
    // Standard error is merged in so that a Python traceback, such as a missing module's, reaches
    // the search for "Error" below.
    const std::string out =
        vantu::testing::runCommand("/usr/bin/python3 -c " + shellQuoted(script) + " 2>&1");
    REQUIRE_PEER(out.find("Error") == std::string::npos && !out.empty(), "python3-stdnum");
    const QStringList lines = QString::fromStdString(out).split(u'\n', Qt::SkipEmptyParts);
    // A script that stops halfway would otherwise pass with fewer comparisons.
    ASSERT_EQ(lines.size(), 40);
    for (const QString& line : lines) {
        const QStringList f = line.split(u' ');
        ASSERT_EQ(f.size(), 3) << line.toStdString();
        EXPECT_EQ(check(QStringLiteral("WEIGHTEDMODULO10('%1', 2)").arg(f[0])), f[1])
            << line.toStdString();
        EXPECT_EQ(check(QStringLiteral("MODULO10EAN('%1')").arg(f[0])), f[2]) << line.toStdString();
    }
}

// zint appends Code 39's modulo 43 character itself: the symbol it draws must be the one of
// the data followed by ours.
TEST_F(CheckDigits, Modulo43AgainstZint) {
    REQUIRE_PEER("zint");
    for (const char* data : {"CODE39", "ABC-123", "A B$/+%.", "100", "HELLO WORLD", "Z"}) {
        const QString ours = check(QStringLiteral("MODULO43('%1')").arg(QLatin1String(data)));
        // A longer or empty result would make the data drawn below something other than the text
        // plus one check character.
        ASSERT_EQ(ours.size(), 1) << data;
        // With --vers=1 zint adds the check character; the second call leaves the option out, or
        // the symbol would carry two.
        const auto withZintsCheck =
            vantu::testing::zintDumpRows("-b 8 --vers=1 -d " + shellQuoted(data));
        const auto withOurs =
            vantu::testing::zintDumpRows("-b 8 -d " + shellQuoted(data + ours.toStdString()));
        // Two empty dumps would compare equal and hide a failed zint run.
        ASSERT_FALSE(withZintsCheck.empty()) << data;
        EXPECT_EQ(withOurs, withZintsCheck) << data << " + " << ours.toStdString();
    }
}

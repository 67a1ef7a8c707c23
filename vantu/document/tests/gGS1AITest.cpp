/*
 * Checks that GS1 data keeps its fields when it moves between two text forms: bracketed, as in
 * (10)ABC, and encoded, where ^F1 opens the data and closes fields of open length.
 * ParseBracketedAIs and ParseFNC1AIs fill a TAIArray and return false on bad input. AIArrayToText
 * and AIArrayToFNC1Data write such an array out again. The requirement check runs on a parsed
 * array, while the exclusion check works on a list of AIs that grows with each call. Fixed
 * examples pin exact results and messages, and random chains of tokens then test the round trip.
 */
#include "vantu/document/gGS1AI.h"

#include "platform/testing/QtPrinters.h"
#include "platform/testing/TempHome.h"

#include <gtest/gtest.h>

#include <random>

using namespace vantu::document;

namespace {

// The home is a member, so googletest builds a new one with the fixture before each test body and
// destroys it afterwards.
class GS1AI : public ::testing::Test {
protected:
    vantu::testing::TempHome home;
};

const QString F = QStringLiteral("^F1");

// The order checked here is not numeric: 252 and 8008 close the table after higher and lower AIs
// alike, so sorting the entries would fail this test.
TEST_F(GS1AI, TableIsShippedInSearchOrder) {
    const auto& table = AITable();
    ASSERT_EQ(table.size(), 120u);
    EXPECT_EQ(table.front().AI, "00");
    EXPECT_EQ(table.front().Description, "Numero de colis");
    EXPECT_EQ(table[table.size() - 2].AI, "252");
    EXPECT_EQ(table.back().AI, "8008");
    for (const TAIInfos& e : table) {
        // The lengths follow from the format: 14 digits plus at least 1 character give 15, and 14
        // plus at most 16 give 30.
        if (e.AI == "8003") {
            EXPECT_EQ(e.Format, "n14+an..16");
            EXPECT_EQ(e.MinLength, 15);
            EXPECT_EQ(e.MaxLength, 30);
            EXPECT_EQ(e.Kind, "N14AN");
        }
        if (e.AI == "423")
            EXPECT_EQ(e.Title, "COUNTRY-INITIAL PROCESS");
        // A minimum is either -1 or at least 1; zero is not accepted in the table.
        EXPECT_TRUE(e.MinLength == -1 || e.MinLength >= 1) << e.AI.toStdString();
    }
}

TEST_F(GS1AI, BracketedAndEncodedFormsConvertBothWays) {
    const QString text = "(00)123456789012345675(10)ABC";
    TAIArray items;
    ASSERT_TRUE(ParseBracketedAIs(text, items));
    ASSERT_EQ(items.size(), 2u);
    EXPECT_EQ(items[0].Code, "00");
    EXPECT_EQ(items[0].Value, "123456789012345675");
    EXPECT_EQ(items[1].Value, "ABC");
    QString data;
    AIArrayToFNC1Data(items, data);
    // The 18 digits after 00 fill a field of fixed length, so 10 follows them with no separator
    // between.
    EXPECT_EQ(data, F + "00123456789012345675" + "10ABC");

    TAIArray back;
    ASSERT_TRUE(ParseFNC1AIs(data, back));
    QString again;
    AIArrayToText(back, again);
    EXPECT_EQ(again, text);

    // A variable field in the middle is closed by a separator, the last one is not.
    ASSERT_TRUE(ParseBracketedAIs("(10)ABC(21)X7(3102)000150", items));
    AIArrayToFNC1Data(items, data);
    EXPECT_EQ(data, F + "10ABC" + F + "21X7" + F + "3102000150");
    // Reading back depends on the separators: without them 10ABC21X7 would be one lot value, since
    // 21X7 is also legal text for AI 10.
    ASSERT_TRUE(ParseFNC1AIs(data, back));
    ASSERT_EQ(back.size(), 3u);
    EXPECT_EQ(back[1].Value, "X7");
    EXPECT_EQ(back[2].Code, "3102");
}

TEST_F(GS1AI, DecimalPositionDigit) {
    TAIArray items;
    ASSERT_TRUE(ParseBracketedAIs("(3102)000150", items));
    EXPECT_EQ(items[0].Code, "3102");
    EXPECT_EQ(items[0].Digit, 2);
    // One entry, 310n, serves the whole group. Code keeps the AI as typed, 3102, and its last
    // character goes to Digit as 2.
    EXPECT_EQ(items[0].Infos.AI, "310n");
    EXPECT_FALSE(ParseBracketedAIs("(310x)000150", items));
    ASSERT_EQ(items.size(), 1u);
    // This failure leaves a field with an empty Value instead of a message. The value 000150 of
    // the earlier parse is gone, so the array was filled anew.
    EXPECT_EQ(items[0].Value, "");
    ASSERT_TRUE(ParseFNC1AIs(F + "7034" + "250ABC", items));
    EXPECT_EQ(items[0].Code, "7034");
    EXPECT_EQ(items[0].Value, "250ABC");
}

TEST_F(GS1AI, LotNumberOfTransitionalUseHasItsOwnLength) {
    TAIArray items;
    // 231: 2 x 1 + 1 digits, then the next AI without a separator.
    ASSERT_TRUE(ParseBracketedAIs("(231)123(10)A", items));
    QString data;
    AIArrayToFNC1Data(items, data);
    EXPECT_EQ(data, F + "231123" + "10A");
    ASSERT_TRUE(ParseFNC1AIs(data, items));
    ASSERT_EQ(items.size(), 2u);
    EXPECT_EQ(items[0].Value, "123");
    // The last digit of the AI sets the length: for 233 it is 2 x 3 + 1 = 7 characters, and only 2
    // are given.
    EXPECT_FALSE(ParseBracketedAIs("(233)12", items));
    EXPECT_EQ(items.back().Value, "Bad data length  7 characters needed");
}

TEST_F(GS1AI, EmptyVariableFieldIsAccepted) {
    TAIArray items;
    ASSERT_TRUE(ParseBracketedAIs("(10)", items));
    ASSERT_EQ(items.size(), 1u);
    EXPECT_EQ(items[0].Value, "");
    ASSERT_TRUE(ParseFNC1AIs(F + "10", items));
    ASSERT_EQ(items.size(), 1u);
    EXPECT_EQ(items[0].Value, "");
}

// With fnc1 set, data is written without its opening separator, which the test puts in front.
struct BadCase {
    const char* data;
    bool fnc1;
    const char* message; // Value of the failed field
};

// GS1AI already derives from Test, so the parameter comes from WithParamInterface; TestWithParam
// would bring in a second Test base.
class GS1AIFailures : public GS1AI, public ::testing::WithParamInterface<BadCase> {};

TEST_P(GS1AIFailures, FailedFieldCarriesTheMessage) {
    const BadCase c = GetParam();
    TAIArray items;
    const QString data = c.fnc1 ? F + QString::fromUtf8(c.data) : QString::fromUtf8(c.data);
    ASSERT_FALSE(c.fnc1 ? ParseFNC1AIs(data, items) : ParseBracketedAIs(data, items));
    // Reading back() of an empty array is undefined, so the test stops here if the parser left no
    // field.
    ASSERT_FALSE(items.empty());
    EXPECT_EQ(items.back().Value, QString::fromUtf8(c.message));
}

// Each case breaks one rule. 011234567890 leaves ten digits for AI 01, too few even with the three
// characters of a separator. The check digit of 0061414100003 is 6, as its weighted sum is 54, so
// a final 7 is refused. In the 8003 case the length of 16 is within 15 to 30, but only 13 digits
// come before the A.
INSTANTIATE_TEST_SUITE_P(
    Cases, GS1AIFailures,
    ::testing::Values(
        // 13 digits for a 14-digit field: the added separator is read into the value.
        BadCase{"011234567890123", true, "Erreur : Il ne faut que des chiffres pour cette donnée."},
        BadCase{"011234567890", true, "Bad data length  14 characters needed"},
        BadCase{"(01)123", false, "Bad data length  14 characters needed"},
        BadCase{"(01)0061414100003A", false,
                "Erreur : Il ne faut que des chiffres pour cette donnée."},
        // The GTIN and the SSCC carry a check digit of their own.
        BadCase{"(01)00614141000037", false, "Bad check digit"},
        BadCase{"00123456789012345678", true, "Bad check digit"},
        BadCase{"(421)25X12345", false,
                "Erreur : Il faut impérativement 3 chiffres au début de la donnée."},
        BadCase{"(8003)0123456789012ABC", false,
                "Erreur : Il faut impérativement 14 chiffres au début de la donnée."},
        // Longer than the AI allows: refused, never cut.
        BadCase{"(10)123456789012345678901", false, "Bad data length  20 characters maximum"},
        BadCase{"10123456789012345678901", true, "Bad data length  20 characters maximum"},
        BadCase{"(30)123456789", false, "Bad data length  8 characters maximum"}));

TEST_F(GS1AI, UnknownAIFails) {
    TAIArray items;
    EXPECT_FALSE(ParseBracketedAIs("(04)12", items));
    // An AI that is not in the table adds no field, so there is no Value to hold a message and
    // callers must not rely on back() after a failure.
    EXPECT_TRUE(items.empty());
    EXPECT_FALSE(ParseBracketedAIs("10ABC", items));
    EXPECT_FALSE(ParseFNC1AIs(F + "04", items));
    QString message;
    EXPECT_FALSE(CheckAIData("(04)12", message));
    // CheckAIData reports the unknown AI in its own general words, as the parser has no field to
    // take a message from.
    EXPECT_EQ(message, "Incorrect Value");
    EXPECT_TRUE(CheckAIData("(01)00614141000036(10)A", message));
}

// The letter in an entry stands for one digit and also matches itself, so an entry name can be
// passed in place of a real AI. The characters before it must be equal: 3112 differs from 310n at
// the third.
TEST_F(GS1AI, MatchingOfDecimalPositionEntries) {
    EXPECT_TRUE(AIMatches("310n", "3102"));
    EXPECT_TRUE(AIMatches("310n", "310n"));
    EXPECT_TRUE(AIMatches("23n", "231"));
    EXPECT_TRUE(AIMatches("703x", "7039"));
    EXPECT_FALSE(AIMatches("310n", "3112"));
    EXPECT_FALSE(AIMatches("01", "02"));
    EXPECT_TRUE(AIMatches("01", "01"));
}

TEST_F(GS1AI, Requirements) {
    TAIArray items;
    QString message;
    // Parsing succeeds although the lot has no item: the parser judges each field, and only
    // CheckAIRequirements looks at the fields together.
    ASSERT_TRUE(ParseBracketedAIs("(10)ABC", items));
    EXPECT_FALSE(CheckAIRequirements(items, message));
    EXPECT_EQ(message, "AI (10) nécessite (01) or (02)");

    ASSERT_TRUE(ParseBracketedAIs("(01)00614141000036(10)ABC(3103)001250", items));
    EXPECT_TRUE(CheckAIRequirements(items, message)) << message.toStdString();

    ASSERT_TRUE(ParseBracketedAIs("(37)12", items));
    EXPECT_FALSE(CheckAIRequirements(items, message));
    EXPECT_EQ(message, "AI (37) nécessite (02).");

    ASSERT_TRUE(ParseBracketedAIs("(02)00614141000036(37)12", items));
    EXPECT_TRUE(CheckAIRequirements(items, message));

    // A weight says nothing without the item or the unit it weighs.
    ASSERT_TRUE(ParseBracketedAIs("(3102)000150", items));
    EXPECT_FALSE(CheckAIRequirements(items, message));
    // The message names the group 3nnn, not the AI 3102 that was read.
    EXPECT_EQ(message, "AI (3nnn) nécessite (01) or (02)");
    ASSERT_TRUE(ParseBracketedAIs("(00)123456789012345675(3302)000150", items));
    EXPECT_TRUE(CheckAIRequirements(items, message)) << message.toStdString();

    // The lot number of transitional use needs its item like any lot number.
    ASSERT_TRUE(ParseBracketedAIs("(231)123", items));
    EXPECT_FALSE(CheckAIRequirements(items, message));
}

TEST_F(GS1AI, Exclusions) {
    QString message;
    QStringList ais{"01"};
    EXPECT_FALSE(CheckAIExclusions(ais, "01", message));
    EXPECT_EQ(message, "(01) and (01)");
    // The AI is appended to the list even when it is refused, so a caller that goes on after a
    // failure still has it in later comparisons.
    EXPECT_EQ(ais.size(), 2);

    ais = {"10"};
    EXPECT_FALSE(CheckAIExclusions(ais, "23n", message));
    EXPECT_EQ(message, "(10) and (23n)");

    ais = {"390n"};
    EXPECT_FALSE(CheckAIExclusions(ais, "3913", message));
    // The AI passed as 3913 is reported under its entry name, 391n, with the AI already in the
    // list named first.
    EXPECT_EQ(message, "(390n) and (391n)");

    ais = {"01", "10"};
    EXPECT_TRUE(CheckAIExclusions(ais, "21", message));
    EXPECT_EQ(ais.size(), 3);
}

} // namespace

namespace {

// Inputs on which one form once wrote what the other could not read back (found by fuzzing):
// each is refused now, or reads back to itself.
TEST_F(GS1AI, FuzzingReproducers) {
    struct Case {
        const char* data;
        bool fnc1;
        bool valid;
        // Null means that writing gives back data unchanged. The test looks at the pointer, not at
        // the text behind it.
        const char* written = nullptr; // the same form written again, when not data itself
    };
    const Case cases[] = {
        {"(10)00^F1100", false, false}, // the separator inside a value: two fields once encoded
        {"($390(", true, false},        // unread text before the first AI
        {"^F190(", true, false},        // "(" in an encoded value starts a field once bracketed
        {"^F1", true, true, ""},
        {"", true, true},
        {"^F", true, false},
        {"10ABC", true, false},   // encoded data opens with the function character
        {"(10)a^b", false, true}, // a "^" that is no separator stays in its value
        {"(10)a^", false, true},
        {"(10)a^F(21)1", false, true},
        {"(10)abc(", false, false}, // the last character is read like the others
        {"x", false, false},
    };
    for (const Case& c : cases) {
        const QString data = QString::fromUtf8(c.data);
        TAIArray items;
        const bool read = c.fnc1 ? ParseFNC1AIs(data, items) : ParseBracketedAIs(data, items);
        EXPECT_EQ(read, c.valid) << c.data;
        // A refused input has no complete set of fields to write, so only its refusal is checked.
        if (!read)
            continue;
        QString text, encoded;
        AIArrayToText(items, text);
        AIArrayToFNC1Data(items, encoded);
        EXPECT_EQ(c.fnc1 ? encoded : text, c.written ? QString::fromUtf8(c.written) : data)
            << c.data;
    }
    TAIArray items;
    // Written in encoded form, this value would give ^F11000^F1100, which reads as two lots, 00
    // and 0, instead of one.
    ASSERT_FALSE(ParseBracketedAIs("(10)00^F1100", items));
    EXPECT_EQ(items.back().Value, "Character not allowed in the data : ^F1");
}

// Whatever either form reads, the other form of it reads back to the same fields.
TEST_F(GS1AI, EachFormReadsBackWhatTheOtherWrites) {
    // Whole AIs, halves of them and stray brackets are mixed so that chains are valid often enough
    // but also break at field borders. 00614141000036 and 123456789012345675 have correct check
    // digits for 01 and 00; 12345678901234 does not, as it would have to end in 1.
    const QStringList tokens = {"(",
                                ")",
                                "^",
                                "F",
                                "1",
                                "^F1",
                                "0",
                                "7",
                                "A",
                                "x",
                                "10",
                                "21",
                                "231",
                                "3102",
                                "8008",
                                "90",
                                "(10)",
                                "(21)",
                                "(231)",
                                "(3102)",
                                "(703",
                                "7034",
                                "(8003)",
                                "8003",
                                "(01)",
                                "01",
                                "(00)",
                                "00",
                                "(20)",
                                "20",
                                "00614141000036",
                                "123456789012345675",
                                "12345678901234"};
    // The standard fixes the sequence of mt19937 for a given seed, and plain remainders are used
    // instead of a distribution, whose results differ between libraries. A failing chain therefore
    // comes up again on each run.
    std::mt19937 random(20240611);
    int readBracketed = 0, readEncoded = 0;
    for (int round = 0; round < 20000; ++round) {
        QString s;
        const int count = static_cast<int>(random() % 10);
        for (int i = 0; i < count; ++i)
            s += tokens[static_cast<qsizetype>(random() % tokens.size())];
        // Read in one form, written in the other, read back: the same fields.
        auto roundTrip = [&](const QString& data, bool encoded) {
            TAIArray first, second;
            // Refused chains are left out of the counts and are not a failure here; the test only
            // asks that what was read survives.
            if (!(encoded ? ParseFNC1AIs(data, first) : ParseBracketedAIs(data, first)))
                return;
            ++(encoded ? readEncoded : readBracketed);
            QString other;
            if (encoded)
                AIArrayToText(first, other);
            else
                AIArrayToFNC1Data(first, other);
            EXPECT_TRUE(encoded ? ParseBracketedAIs(other, second) : ParseFNC1AIs(other, second))
                << data.toStdString();
            EXPECT_TRUE(first == second) << data.toStdString();
        };
        roundTrip(s, false);
        // The same chain is tried in both forms. The encoded one needs the opening separator, as
        // text without it is refused.
        roundTrip(F + s, true);
    }
    // Enough of the chains were valid for the round trips to mean something.
    EXPECT_GT(readBracketed, 500);
    // The forms are counted apart, so that many valid chains in one cannot hide that the other was
    // hardly tested. Changes to the tokens or the seed must keep both above 500.
    EXPECT_GT(readEncoded, 500);
}

} // namespace

// The picking text: which texts pick records, their normal form, the positions kept for a record
// set, and the picking of selected rows.
#include "formulary/FPicking.h"

#include <gtest/gtest.h>

using namespace vantu::formulary;

namespace {

// Normal is null for an invalid text and may be read only when Valid is true.
struct TPickingCase {
    const char* Text;
    bool Valid;
    const char* Normal; // the normal form of a valid text
};

// The normal form sorts the runs, swaps reversed bounds and joins runs that overlap or touch: in
// "5;1-3;2" the 2 vanishes into 1-3, and "1;2;" becomes "1-2". One semicolon may end a text, but
// none may lead it or be doubled. The largest position is 2147483647, the top of a 32-bit int.
const TPickingCase kCases[] = {
    {"", true, ""},
    {"7", true, "7"},
    {"3-1;7", true, "1-3;7"},
    {"5;1-3;2", true, "1-3;5"},
    {"1;2;", true, "1-2"},
    {"4-4", true, "4"},
    {"2;4;3", true, "2-4"},
    {"10-12;11-20;1", true, "1;10-20"},
    {"2147483647", true, "2147483647"},
    {"1-2147483647", true, "1-2147483647"},
    {"1-2-3", false, nullptr},
    {"-4", false, nullptr},
    {"4-", false, nullptr},
    {";1", false, nullptr},
    {"1;;2", false, nullptr},
    {";", false, nullptr},
    {"0", false, nullptr}, // positions start at 1
    {"2147483648", false, nullptr},
    {"99999999999", false, nullptr},
    {"1-2147483648", false, nullptr},
    {"1 ;2", false, nullptr},
    {"a", false, nullptr},
    {"+3", false, nullptr},
};

TEST(Picking, ValidityAndNormalForm) {
    for (const TPickingCase& c : kCases) {
        const QString text = QString::fromLatin1(c.Text);
        EXPECT_EQ(c.Valid, IsValidPicking(text)) << c.Text;
        TPickingSet set;
        // A position is put in first so that a refused text can be shown to leave the set
        // untouched.
        set.AddRange(100, 100);
        EXPECT_EQ(c.Valid, ReadPicking(text, set)) << c.Text;
        if (c.Valid) {
            // The set still holds 100 from above, so it is emptied and the text read again before
            // the normal form is compared.
            set.Clear();
            ReadPicking(text, set);
            EXPECT_EQ(QString::fromLatin1(c.Normal), PickingText(set)) << c.Text;
        } else {
            EXPECT_EQ("100", PickingText(set)) << "an invalid text adds nothing: " << c.Text;
        }
    }
}

// The whole range of positions is two numbers, not two billion.
TEST(Picking, TheSetKeepsRuns) {
    TPickingSet set;
    ASSERT_TRUE(ReadPicking("1-2147483647;5", set));
    // The 5 lies inside the first run and adds neither a run nor a position.
    EXPECT_EQ(1u, set.Ranges().size());
    EXPECT_EQ(2147483647, set.Count());
}

// The text joins to 1-9 first; a limit inside a run then cuts it, so 5 records leave 1-5.
TEST(Picking, PositionsAboveTheRecordCountDrop) {
    TPickingSet set;
    ASSERT_TRUE(ReadPicking("1-3;7;4-9", set));
    EXPECT_EQ("1-5", PickingText(LimitedPicking(set, 5)));
    EXPECT_EQ("1-3", PickingText(LimitedPicking(set, 3)));
    EXPECT_EQ("", PickingText(LimitedPicking(set, 0)));
    EXPECT_EQ("1-9", PickingText(LimitedPicking(set, 100)));
}

// Rows count from 0 and positions from 1: rows 0, 1, 2 and 4 give "1-3;5".
TEST(Picking, SelectedRowsBecomeRuns) {
    EXPECT_EQ("1-3;5", PickingOfRows({true, true, true, false, true}));
    EXPECT_EQ("2", PickingOfRows({false, true, false}));
    EXPECT_EQ("", PickingOfRows({false, false}));
    EXPECT_EQ("1;3;5-6", PickingOfRows({true, false, true, false, true, true}));
}

// Characters are judged one at a time, so "-4" can be typed although it is no valid text.
TEST(Picking, OnlyDigitsDashesAndSemicolonsAreTyped) {
    for (QChar c : QStringLiteral("0123456789-;"))
        EXPECT_TRUE(IsPickingCharacter(c)) << c.toLatin1();
    for (QChar c : QStringLiteral("aZ ,.+/=\t"))
        EXPECT_FALSE(IsPickingCharacter(c)) << c.toLatin1();
}

} // namespace

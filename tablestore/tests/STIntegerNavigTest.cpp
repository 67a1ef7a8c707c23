// The record selection: numbers and ranges in any order, read as an ascending list.

#include "TablestoreTestEnv.h"

#include "platform/error/EVantuError.h"
#include "tablestore/STIntegerNavig.h"

#include <vector>

using namespace vantu;
using namespace vantu::tablestore;

namespace {

// Checks how a text such as "7;3-5;4" fills a record selection, which keeps merged ranges instead
// of single numbers, and how its cursor walks the result. Parsing adds token by token to the list
// it is given. This helper reads a small list out by index for comparison with a plain vector; the
// huge ranges are checked through Count, Ranges and Items, without being expanded.
std::vector<std::int32_t> numbers(const TIntegerNavig& list) {
    std::vector<std::int32_t> all;
    for (std::int64_t i = 0; i < list.Count(); ++i)
        all.push_back(list.Items(i));
    return all;
}

TEST(RecordSelection, ParsesNumbersAndRangesIntoAnAscendingList) {
    const struct {
        QString text;
        std::vector<std::int32_t> records;
    } cases[] = {
        {"7;3-5;4", {3, 4, 5, 7}},
        {"5-3", {3, 4, 5}},
        {"2;", {2}},
        {"", {}},
        {"1;1;1", {1}},
        {"9;1-3;2-6;8", {1, 2, 3, 4, 5, 6, 8, 9}},
        {"3--2", {-2, -1, 0, 1, 2, 3}},
    };
    for (const auto& c : cases) {
        TIntegerNavig list;
        ParseRecordNumbers(c.text, list);
        EXPECT_EQ(numbers(list), c.records) << c.text.toStdString();
    }
}

// One semicolon may end the text, but an empty token before another is an error. A leading minus
// is taken as the range sign, so "-1" lacks its first number, while "3--2" runs from 3 to -2.
TEST(RecordSelection, ATokenThatIsNoNumberRaisesTheConversionError) {
    for (const char* text : {";2", "2;;3", "x", "1-", "-1", "1-2-3", "4;a-b", " ;"}) {
        TIntegerNavig list;
        try {
            ParseRecordNumbers(text, list);
            ADD_FAILURE() << text << " was accepted";
        } catch (const EVantuError& e) {
            EXPECT_EQ(e.className(), "EConvertError") << text;
        }
    }
    // What came before the bad token stays.
    TIntegerNavig list;
    EXPECT_THROW(ParseRecordNumbers("3-5;x;9", list), EVantuError);
    EXPECT_EQ(numbers(list), (std::vector<std::int32_t>{3, 4, 5}));
}

TEST(RecordSelection, AHugeRangeStaysTwoNumbers) {
    TIntegerNavig list;
    // The 7 lies inside the first range and 2000000001 adjoins its end, so one range remains.
    ParseRecordNumbers("1-2000000000;7;2000000001", list);
    EXPECT_EQ(list.Count(), 2000000001);
    EXPECT_EQ(list.Ranges(), (std::vector<TIntegerNavig::TRange>{{1, 2000000001}}));
    EXPECT_EQ(list.Items(0), 1);
    EXPECT_EQ(list.Items(1234567), 1234568);
    EXPECT_EQ(list.Items(list.Count() - 1), 2000000001);

    TIntegerNavig whole;
    ParseRecordNumbers("2147483647--2147483648", whole);
    // All 32-bit values together number 4294967296, which is why the count needs 64 bits.
    EXPECT_EQ(whole.Count(), std::int64_t(1) << 32);
    EXPECT_EQ(whole.Items(0), INT32_MIN);
    EXPECT_EQ(whole.Items(whole.Count() - 1), INT32_MAX);
}

TEST(RecordSelection, TheCursorWalksTheList) {
    TIntegerNavig empty;
    empty.First();
    EXPECT_TRUE(empty.Eof());

    TIntegerNavig list;
    ParseRecordNumbers("20;1-2;10", list);
    AddSortedUnique(list, 11);
    AddSortedUnique(list, 2);
    std::vector<std::int32_t> walked;
    for (list.First(); !list.Eof(); list.Next())
        walked.push_back(list.Current());
    EXPECT_EQ(walked, (std::vector<std::int32_t>{1, 2, 10, 11, 20}));
    // The position counts from 0, so after the fifth number it equals the count; reading there
    // raises.
    EXPECT_EQ(list.Position, 5);
    EXPECT_THROW(list.Current(), EVantuError);
}

} // namespace

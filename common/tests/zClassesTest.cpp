#include "common/zClasses.h"

#include <gtest/gtest.h>

#include <vector>

using namespace vantu;

namespace {

// Records the order in which objects die.
struct TTracked {
    TTracked(int id, std::vector<int>& log) : Id(id), Log(log) {}
    virtual ~TTracked() { Log.push_back(Id); }
    int Id;
    std::vector<int>& Log;
};

// A descendant with clearing of its own, as the system's lists have.
class TTrackedList : public TZList<TTracked> {
public:
    void Clear() override {
        ++ClearCalls;
        CountAtClear = Count();
        TZList<TTracked>::Clear();
    }
    int ClearCalls = 0;
    int CountAtClear = -1;
};

TEST(TZListTest, FreeObjectsFreesFromTheLastThenRunsTheOverriddenClearOnce) {
    std::vector<int> log;
    TTrackedList list;
    list.Add(new TTracked(1, log));
    list.Add(nullptr); // an empty slot is dropped without error
    list.Add(new TTracked(3, log));
    list.Add(new TTracked(4, log));

    list.FreeObjects();
    EXPECT_EQ(log, (std::vector<int>{4, 3, 1}));
    EXPECT_EQ(list.Count(), 0);
    EXPECT_EQ(list.ClearCalls, 1);
    EXPECT_EQ(list.CountAtClear, 0) << "Clear must run after every object is gone";

    list.FreeObjects(); // empty: only clears
    EXPECT_EQ(list.ClearCalls, 2);
    EXPECT_EQ(log.size(), 3u);
}

TEST(TZListTest, ClearAndRemovalLeaveTheObjectsAlone) {
    std::vector<int> log;
    TTracked a(1, log), b(2, log), c(3, log);
    TZList<TTracked> list;
    EXPECT_EQ(list.Add(&a), 0);
    EXPECT_EQ(list.Add(&b), 1);
    list.Insert(0, &c);
    EXPECT_EQ(list.IndexOf(&a), 1);
    EXPECT_EQ(list.Remove(&a), 1);
    EXPECT_EQ(list.Remove(&a), -1);
    EXPECT_EQ(list.Extract(&c), &c);
    EXPECT_EQ(list.First(), &b);
    list.Clear();
    EXPECT_EQ(list.Count(), 0);
    EXPECT_TRUE(log.empty());
}

TEST(TZListTest, OrderOperationsAndBounds) {
    int v[4] = {};
    TZList<int> list;
    for (int& x : v)
        list.Add(&x);
    list.Move(0, 3);
    EXPECT_EQ(list[3], &v[0]);
    EXPECT_EQ(list[0], &v[1]);
    list.Exchange(0, 3);
    EXPECT_EQ(list.First(), &v[0]);
    EXPECT_EQ(list.Last(), &v[1]);
    list.SetItem(1, nullptr);
    list.Pack();
    EXPECT_EQ(list.Count(), 3);

    EXPECT_THROW(list.Items(3), EListError);
    EXPECT_THROW(list.Items(-1), EListError);
    EXPECT_THROW(list.Insert(5, nullptr), EListError);
    try {
        list.Delete(7);
        ADD_FAILURE() << "no error";
    } catch (const EListError& e) {
        EXPECT_STREQ(e.what(), "List index out of bounds (7)");
    }
    list.Insert(3, nullptr); // at Count appends
    EXPECT_EQ(list.Count(), 4);
    TZList<int> empty;
    EXPECT_THROW(empty.First(), EListError);
}

TEST(TIntegerListTest, ItemsGivesTheStoredBox) {
    TIntegerList list;
    list.Add(new TInteger(5));
    list.Add(new TInteger(-7));
    EXPECT_EQ(list.Items(1)->Value, -7);
    list.Items(0)->Value = 9; // not a copy
    EXPECT_EQ(list[0]->Value, 9);

    const auto clone = list.Items(1)->Clone();
    EXPECT_EQ(clone->Value, -7);
    EXPECT_NE(clone.get(), list.Items(1));
    list.FreeObjects();
}

TEST(TIntegerListTest, IndexOutsideTheListRaisesTheGeneralError) {
    TIntegerList list;
    struct Case {
        int count;
        int index;
        const char* message;
    };
    const Case cases[] = {
        {0, 0, "Index hors de champs : TIntegerList.Items\\nindice : 0 Max : -1"},
        {3, 3, "Index hors de champs : TIntegerList.Items\\nindice : 3 Max : 2"},
        {3, -1, "Index hors de champs : TIntegerList.Items\\nindice : -1 Max : 2"},
        {3, 100, "Index hors de champs : TIntegerList.Items\\nindice : 100 Max : 2"},
    };
    for (const Case& c : cases) {
        while (list.Count() < c.count)
            list.Add(new TInteger(list.Count()));
        try {
            list.Items(c.index);
            ADD_FAILURE() << "no error for index " << c.index;
        } catch (const EVantuError& e) {
            EXPECT_STREQ(e.what(), c.message);
            EXPECT_EQ(e.className(), "Exception");
        }
    }
    list.FreeObjects();
}

} // namespace

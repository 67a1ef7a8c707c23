#include "common/zClasses.h"

#include <gtest/gtest.h>

#include <algorithm>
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

TEST(TZOwnedListTest, ObjectsDieWithTheirSlotOrTheListLastFirst) {
    std::vector<int> log;
    {
        TZOwnedList<TTracked> list;
        for (int id = 1; id <= 5; ++id)
            EXPECT_EQ(list.Add(std::make_unique<TTracked>(id, log)), id - 1);
        list.Delete(1);                     // 2
        EXPECT_EQ(list.Remove(list[1]), 1); // 3
        TTracked* four = list[1];
        EXPECT_EQ(list.Remove(four), 1);
        EXPECT_EQ(list.Remove(four), -1); // no longer held: nothing freed twice
        EXPECT_EQ(log, (std::vector<int>{2, 3, 4}));
        list.Add(std::make_unique<TTracked>(6, log));
        log.clear();
    }
    EXPECT_EQ(log, (std::vector<int>{6, 5, 1}));
}

TEST(TZOwnedListTest, ExtractAndReplaceHandTheObjectOver) {
    std::vector<int> log;
    TZOwnedList<TTracked> list;
    list.Add(std::make_unique<TTracked>(1, log));
    list.Add(std::make_unique<TTracked>(2, log));
    list.Insert(0, std::make_unique<TTracked>(3, log));
    std::unique_ptr<TTracked> taken = list.Extract(list[1]);
    ASSERT_TRUE(taken);
    EXPECT_EQ(taken->Id, 1);
    EXPECT_EQ(list.Count(), 2);
    EXPECT_EQ(list.Extract(taken.get()), nullptr);
    std::unique_ptr<TTracked> old = list.Replace(0, std::move(taken));
    EXPECT_EQ(old->Id, 3);
    EXPECT_EQ(list.First()->Id, 1);
    EXPECT_TRUE(log.empty());

    list.Free(1); // 2 dies, its slot stays until packed
    EXPECT_EQ(log, (std::vector<int>{2}));
    EXPECT_EQ(list.Count(), 2);
    EXPECT_EQ(list[1], nullptr);
    list.Pack();
    EXPECT_EQ(list.Count(), 1);
}

TEST(TZOwnedListTest, OrderOperationsReadingAndBounds) {
    std::vector<int> log;
    TZOwnedList<TTracked> list;
    for (int id = 0; id < 4; ++id)
        list.Add(std::make_unique<TTracked>(id, log));
    list.Move(0, 3);
    list.Exchange(0, 1);
    std::vector<int> ids;
    for (TTracked* t : list)
        ids.push_back(t->Id);
    EXPECT_EQ(ids, (std::vector<int>{2, 1, 3, 0}));
    EXPECT_EQ(list.IndexOf(list.Last()), 3);
    EXPECT_EQ(std::count_if(list.begin(), list.end(), [](TTracked* t) { return t->Id > 1; }), 2);
    EXPECT_THROW(list.Items(4), EListError);
    EXPECT_THROW(list.Move(0, 4), EListError);
    EXPECT_THROW(list.Move(4, 4), EListError); // no slot 4, even when nothing would move
    EXPECT_THROW(list.Insert(6, nullptr), EListError);
    EXPECT_THROW(list.Extract(-1), EListError);
    EXPECT_EQ(list.Count(), 4);
    EXPECT_TRUE(log.empty());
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

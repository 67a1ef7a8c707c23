// Lock, rotation, alignment and order of the selection in a designer window: each makes the
// undo entries it should (lock states join the last one), and undo and redo give back the
// objects exactly; property dialogs open beside the selection.
#include "DesignerFixtures.h"

#include "common/ProgramState.h"
#include "platform/testing/TempHome.h"
#include "vantu/designer/gChildMediator.h"
#include "vantu/designer/gChildwin.h"
#include "vantu/designer/gDirectCmd.h"
#include "vantu/designer/gDocument.h"
#include "vantu/designer/gScreenListMg.h"
#include "vantu/designer/gScreenView.h"
#include "vantu/document/gCalque.h"
#include "vantu/document/gDocumentNtt.h"
#include "vantu/document/gRectData.h"
#include "vantu/document/gTextFactory.h"

#include <QMdiArea>
#include <QMdiSubWindow>
#include <QScreen>

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <tuple>
#include <vector>

using namespace vantu;
using namespace vantu::designer;
using namespace vantu::document;
using vantu::designer::testing::EnsureApp;

namespace {

// What undo must give back of an object, in list order.
using TShot = std::tuple<double, double, double, double, int32_t, bool>;

class Arrange : public vantu::designer::testing::TWindowTest {
protected:
    void SetUp() override {
        TWindowTest::SetUp();
        // Three objects told apart by their place: A at 10, B at 50, C at 90.
        for (const double X : {10.0, 50.0, 90.0}) {
            const auto R = TRectData::CreateAt(X, 20 + X);
            R->Width = 30;
            R->Height = 10;
            Child->Document->InsertCopy(layer().Count(), *R);
        }
        Child->ReloadView();
    }

    TCalque& layer() const { return *Child->Document->GetLayer(0); }
    void select(const std::vector<int32_t>& Indexes) {
        Child->Document->ClearSelection();
        for (const int32_t I : Indexes)
            Child->Document->SelectIndex(I);
        Child->ReloadView();
    }
    std::vector<TShot> shots() const {
        std::vector<TShot> Result;
        for (int32_t i = 0; i < layer().Count(); ++i) {
            const TGlyphData_Ge* G = layer().GetGlyphData(i);
            Result.emplace_back(G->XOrigin, G->YOrigin, G->Width, G->Height, G->Angle, G->Locked);
        }
        return Result;
    }
    std::vector<double> order() const {
        std::vector<double> Result;
        for (int32_t i = 0; i < layer().Count(); ++i)
            Result.push_back(layer().GetGlyphData(i)->XOrigin);
        return Result;
    }
    bool locked(int32_t Index) const { return layer().GetGlyphData(Index)->Locked; }

    // Runs Change, which must make one entry, then checks undo and redo against it.
    void expectOneEntry(const std::function<bool()>& Change) {
        const std::vector<TShot> Before = shots();
        const int32_t Entries = undoEntries();
        ASSERT_TRUE(Change());
        EXPECT_EQ(undoEntries(), Entries + 1);
        const std::vector<TShot> After = shots();
        EXPECT_NE(After, Before);
        Child->Mediator->Undo();
        EXPECT_EQ(shots(), Before);
        Child->Mediator->Redo();
        EXPECT_EQ(shots(), After);
    }
};

TEST_F(Arrange, RotationIsOneEntry) {
    for (const uint8_t Code : {0, 1, 2}) {
        SCOPED_TRACE(Code);
        select({1});
        expectOneEntry([&] { return Child->Mediator->RotateSelection(Code); });
    }
}

TEST_F(Arrange, AlignmentIsOneEntryWhenSomethingMoved) {
    select({0, 2});
    expectOneEntry([&] { return Child->Mediator->AlignSelection(2); });
    EXPECT_DOUBLE_EQ(layer().GetGlyphData(2)->XOrigin, 10);
    // Aligning what is aligned already, or one object, records nothing.
    for (const std::vector<int32_t>& Selection : {std::vector<int32_t>{0, 2}, {1}}) {
        select(Selection);
        const int32_t Entries = undoEntries();
        EXPECT_FALSE(Child->Mediator->AlignSelection(2));
        EXPECT_EQ(undoEntries(), Entries);
    }
}

TEST_F(Arrange, OrderMovesTheSelectionAndUndoPutsEveryObjectBack) {
    struct TCase {
        uint8_t Code;
        std::vector<int32_t> Selection;
        std::vector<double> Order; // empty: nothing to do
    };
    const std::vector<TCase> Cases{
        {0, {0}, {50, 90, 10}}, {0, {0, 1}, {90, 10, 50}}, {1, {2}, {90, 10, 50}},
        {2, {0}, {50, 10, 90}}, {3, {2}, {10, 90, 50}},    {1, {0}, {}},
        {0, {2}, {}},
    };
    for (const TCase& C : Cases) {
        SCOPED_TRACE(::testing::Message() << int(C.Code) << " of " << C.Selection.size());
        TearDown();
        SetUp();
        select(C.Selection);
        if (C.Order.empty()) {
            EXPECT_FALSE(Child->Mediator->OrderSelection(C.Code));
            EXPECT_EQ(undoEntries(), 0);
            EXPECT_EQ(order(), (std::vector<double>{10, 50, 90}));
            continue;
        }
        ASSERT_TRUE(Child->Mediator->OrderSelection(C.Code));
        EXPECT_EQ(undoEntries(), 1);
        EXPECT_EQ(order(), C.Order);
        Child->Mediator->Undo();
        EXPECT_EQ(order(), (std::vector<double>{10, 50, 90}));
        Child->Mediator->Redo();
        EXPECT_EQ(order(), C.Order);
        Child->Mediator->Undo();
        EXPECT_EQ(order(), (std::vector<double>{10, 50, 90}));
    }
}

TEST_F(Arrange, LockStatesJoinTheLastEntry) {
    // Without an entry to join, the lock is done and nothing is recorded.
    select({0});
    ASSERT_TRUE(Child->Mediator->SetLocked(true));
    EXPECT_TRUE(locked(0));
    EXPECT_EQ(undoEntries(), 0);
    EXPECT_FALSE(Child->Mediator->SetLocked(true)) << "nothing left to lock";

    select({1});
    ASSERT_TRUE(Child->Mediator->RotateSelection(0));
    const std::vector<TShot> Rotated = shots();
    select({0, 1});
    ASSERT_TRUE(Child->Mediator->SetLocked(true));
    EXPECT_EQ(undoEntries(), 1);
    EXPECT_TRUE(locked(0) && locked(1));

    // Undo gives every object the state it had: the one locked before stays locked.
    Child->Mediator->Undo();
    EXPECT_TRUE(locked(0));
    EXPECT_FALSE(locked(1));
    EXPECT_EQ(layer().GetGlyphData(1)->Angle, 0);
    Child->Mediator->Redo();
    std::vector<TShot> Expected = Rotated;
    std::get<5>(Expected[1]) = true;
    EXPECT_EQ(shots(), Expected);

    // Only the last lock state stays in the entry: undoing unlock then lock leaves both as the
    // unlock left them.
    ASSERT_TRUE(Child->Mediator->SetLocked(false));
    EXPECT_FALSE(locked(0) || locked(1));
    ASSERT_TRUE(Child->Mediator->SetLocked(true));
    EXPECT_EQ(undoEntries(), 1);
    Child->Mediator->Undo();
    EXPECT_FALSE(locked(0) || locked(1));
    EXPECT_EQ(layer().GetGlyphData(1)->Angle, 0);
}

} // namespace

// A property dialog opens 20 pixels beside the selection, trying right, below, left and above
// in turn; where none fits it goes to the screen's edge, or to its origin on the side that
// misses the least.
TEST(DialogPlace, BesideTheSelectionWhereItFits) {
    // A 1024 x 768 screen: usable height 738, centre X 304, centre Y 184.
    struct TCase {
        const char* What;
        TRect Selection;
        QPoint Place;
    };
    const TCase Cases[] = {
        {"right", {100, 100, 200, 200}, {220, 184}},
        {"below when the right is short", {100, 100, 700, 200}, {304, 220}},
        {"left when below is short too", {500, 100, 700, 500}, {64, 184}},
        {"above when only it is left", {300, 500, 700, 650}, {304, 80}},
        {"nowhere: the far edges", {300, 300, 700, 600}, {608, 338}},
        {"nowhere, left missing least: X at 0", {400, 350, 1000, 600}, {0, 338}},
        {"nowhere, above missing least: both at 0", {100, 400, 980, 500}, {0, 0}},
    };
    for (const TCase& C : Cases)
        EXPECT_EQ(TComputeDLGPosCmd::PlaceBeside(C.Selection, 1024, 768), C.Place) << C.What;
}

// The mediator places the dialog beside the selection as the window shows it on its screen.
TEST_F(Arrange, PlaceDialogFollowsTheSelectionOnScreen) {
    select({0});
    Child->Mediator->PlaceDialog();
    TDoubleRect R;
    Child->View->ListManager->GetSelectionBounds(R);
    const QPoint BottomRight = Child->mapToGlobal(Child->View->DocToWindow({R.Right, R.Bottom}));
    const QSize Screen = Child->screen()->geometry().size();
    ASSERT_LT(BottomRight.x() + 436, Screen.width()) << "the right side fits";
    EXPECT_EQ(Child->Mediator->DialogPlace,
              QPoint(BottomRight.x() + 20, (Screen.height() - 30 - 400) / 2 + 15));
}

// The designer's arithmetic, as tables: grid and handle settings, snapping, handle places,
// limits, the alignment and size commands, and the name lists.

#include "design/FDGeometry.h"

#include <gtest/gtest.h>

#include <map>

using namespace vantu::design;

namespace {

TEST(FDGeometry, SettingsAreClampedToTheirRanges) {
    const std::pair<int, int> steps[] = {{1, 2}, {2, 2}, {8, 8}, {128, 128}, {200, 128}, {-5, 2}};
    for (auto [in, out] : steps)
        EXPECT_EQ(ClampGridStep(in), out) << in;
    const std::pair<int, int> grabs[] = {{2, 3}, {3, 3}, {5, 5}, {32, 32}, {40, 32}};
    for (auto [in, out] : grabs)
        EXPECT_EQ(ClampGrabSize(in), out) << in;
}

TEST(FDGeometry, MovesSnapTheOffsetToTheNearestMultipleTiesToEven) {
    const std::pair<int, int> cases[] = {{11, 8},   {13, 16}, {4, 0}, {12, 16}, {20, 16},
                                         {28, 32},  {3, 0},   {5, 8}, {-4, 0},  {-12, -16},
                                         {-11, -8}, {0, 0},   {8, 8}, {36, 32}};
    for (auto [offset, snapped] : cases)
        EXPECT_EQ(SnapOffset(offset, 8), snapped) << offset;
}

TEST(FDGeometry, SizingMovesTheNamedEdgesAndSnapsThemToTheGrid) {
    const TFDRect b{10, 20, 50, 60};
    const std::map<TGrabPosition, TFDRect> moved = {
        {gpLeftTop, {13, 25, 50, 60}},      {gpLeftMiddle, {13, 20, 50, 60}},
        {gpLeftBottom, {13, 20, 50, 65}},   {gpTopMiddle, {10, 25, 50, 60}},
        {gpBottomMiddle, {10, 20, 50, 65}}, {gpRightTop, {10, 25, 53, 60}},
        {gpRightMiddle, {10, 20, 53, 60}},  {gpRightBottom, {10, 20, 53, 65}},
        {gpNone, {13, 25, 53, 65}}};
    for (const auto& [position, rect] : moved)
        EXPECT_EQ(SizedRect(b, position, 3, 5), rect) << position;
    // Right 37 becomes 33: a grid line and one; Left and Top go onto grid lines.
    EXPECT_EQ(SnapSizedRect({11, 13, 37, 45}, gpRightBottom, 8), (TFDRect{11, 13, 33, 41}));
    EXPECT_EQ(SnapSizedRect({11, 13, 37, 45}, gpLeftTop, 8), (TFDRect{8, 8, 37, 45}));
    EXPECT_EQ(SnapSizedRect({11, 13, 37, 45}, gpTopMiddle, 8), (TFDRect{11, 8, 37, 45}));
    EXPECT_EQ(NormalizedRect({50, 60, 10, 20}), (TFDRect{10, 20, 50, 60}));
}

TEST(FDGeometry, EightHandlesSitAroundTheControlCutToTheParent) {
    const TFDRect b{10, 20, 50, 60};
    const TFDRect parent{0, 0, 200, 100};
    const std::map<TGrabPosition, TFDRect> places = {
        {gpLeftTop, {8, 18, 13, 23}},       {gpLeftMiddle, {8, 37, 13, 42}},
        {gpLeftBottom, {8, 57, 13, 62}},    {gpTopMiddle, {27, 18, 32, 23}},
        {gpBottomMiddle, {27, 57, 32, 62}}, {gpRightTop, {47, 18, 52, 23}},
        {gpRightMiddle, {47, 37, 52, 42}},  {gpRightBottom, {47, 57, 52, 62}}};
    for (const auto& [position, rect] : places)
        EXPECT_EQ(HandleRect(position, b, 5, parent), rect) << position;
    // A control in the parent's corner: the handles outside are cut away.
    const TFDRect corner{0, 0, 40, 30};
    EXPECT_EQ(HandleRect(gpLeftTop, corner, 5, parent), (TFDRect{0, 0, 3, 3}));
    EXPECT_EQ(HandleRect(gpTopMiddle, corner, 5, parent), (TFDRect{17, 0, 22, 3}));
    EXPECT_EQ(HandleRect(gpLeftMiddle, corner, 5, parent), (TFDRect{0, 12, 3, 17}));
    const TFDRect farCorner{170, 80, 200, 100};
    EXPECT_EQ(HandleRect(gpRightBottom, farCorner, 5, parent), (TFDRect{197, 97, 200, 100}));
}

TEST(FDGeometry, AlignToGridRoundsFromHalfAStepUp) {
    const std::pair<int, int> cases[] = {{11, 8}, {12, 16}, {13, 16}, {8, 8},
                                         {0, 0},  {3, 0},   {4, 8}};
    for (auto [in, out] : cases)
        EXPECT_EQ(AlignToGridValue(in, 8), out) << in;
}

TEST(FDGeometry, MovesStayInsideTheLimitAndSizesWithinTheirBounds) {
    const TFDRect limit{0, 0, 200, 100};
    EXPECT_EQ(LimitMove({-1, 10, 39, 30}, limit, 5), (TFDRect{0, 10, 40, 30}));
    EXPECT_EQ(LimitMove({10, -3, 50, 17}, limit, 5), (TFDRect{10, 0, 50, 20}));
    // The right and bottom edges stop half a handle short.
    EXPECT_EQ(LimitMove({170, 10, 201, 30}, limit, 5), (TFDRect{167, 10, 198, 30}));
    EXPECT_EQ(LimitMove({10, 80, 50, 99}, limit, 5), (TFDRect{10, 79, 50, 98}));
    EXPECT_EQ(LimitMove({10, 10, 50, 30}, limit, 5), (TFDRect{10, 10, 50, 30}));
    EXPECT_EQ(LimitSize({10, 10, 12, 50}, 5, 0, 100, 20), (TFDRect{10, 10, 15, 30}));
    EXPECT_EQ(LimitSize({10, 10, 5, 5}, 0, 0, INT32_MAX, INT32_MAX), (TFDRect{10, 10, 10, 10}));
}

TEST(FDGeometry, AlignmentModes) {
    // Index 0 is the current control.
    const std::vector<TSpan> spans = {{20, 40}, {10, 40}, {90, 40}};
    struct Case {
        int mode;
        std::vector<int32_t> starts;
    } cases[] = {
        {0, {20, 10, 90}}, {1, {10, 10, 10}}, {2, {50, 50, 50}},
        {3, {90, 90, 90}}, {4, {50, 10, 90}}, {5, {30, 20, 100}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(AlignedStarts(spans, c.mode, 160), c.starts) << c.mode;
    // Space equally spaces the starts, not the gaps: 10, 20, 100 give 10, 55, 100.
    EXPECT_EQ(AlignedStarts({{20, 5}, {10, 30}, {100, 8}}, 4, 0),
              (std::vector<int32_t>{55, 10, 100}));
    // Centres of controls spanning 10..50 and 30..130: one 20 wide goes to 60.
    EXPECT_EQ(AlignedStarts({{10, 40}, {30, 100}, {40, 20}}, 2, 0)[2], 60);
    // One control alone: only centring in the window moves it.
    for (int mode = 1; mode <= 4; ++mode)
        EXPECT_EQ(AlignedStarts({{17, 30}}, mode, 200), (std::vector<int32_t>{17})) << mode;
    EXPECT_EQ(AlignedStarts({{17, 30}}, 5, 200), (std::vector<int32_t>{85}));
    EXPECT_EQ(SizedExtents({30, 10, 50}, 1, 0), (std::vector<int32_t>{10, 10, 10}));
    EXPECT_EQ(SizedExtents({30, 10, 50}, 2, 0), (std::vector<int32_t>{50, 50, 50}));
    EXPECT_EQ(SizedExtents({30, 10, 50}, 3, 44), (std::vector<int32_t>{44, 44, 44}));
    EXPECT_EQ(SizedExtents({30, 10, 50}, 0, 44), (std::vector<int32_t>{30, 10, 50}));
}

TEST(FDGeometry, NameListsMatchQualifiedNamesInEachChildrenMode) {
    EXPECT_EQ(QualifiedNames("Button1", {"Form1", "Host"}),
              (QStringList{"Button1", "Form1.Button1", "Host.Form1.Button1"}));
    EXPECT_TRUE(MatchesNameList({"form1.BUTTON1"}, QualifiedNames("Button1", {"Form1"})));
    EXPECT_FALSE(MatchesNameList({"Form2.Button1"}, QualifiedNames("Button1", {"Form1"})));
    EXPECT_FALSE(MatchesNameList({""}, QualifiedNames("", {})));
    // A chain: a label (0) in a panel (1) in a group (2) on the form (3); only the group
    // is listed.
    const auto listed = [](int level) { return level == 2; };
    EXPECT_FALSE(MatchesInChain(cmNone, 4, listed));
    EXPECT_FALSE(MatchesInChain(cmNormal, 4, listed));
    EXPECT_TRUE(MatchesInChain(cmRecurse, 4, listed));
    const auto parentListed = [](int level) { return level == 1; };
    EXPECT_FALSE(MatchesInChain(cmNone, 4, parentListed));
    EXPECT_TRUE(MatchesInChain(cmNormal, 4, parentListed));
    // cmRecurse never tests the form itself; cmNormal tests a parent that is the form.
    const auto formListed = [](int level) { return level == 1; };
    EXPECT_FALSE(MatchesInChain(cmRecurse, 2, formListed));
    EXPECT_TRUE(MatchesInChain(cmNormal, 2, formListed));
    EXPECT_EQ(UniqueComponentName("TButton", [](const QString& n) { return n == "Button2"; }),
              "Button3");
    // Started where the last search ended, as a reader does while names only join.
    int next = 0;
    const QStringList taken = {"Label2", "Label3", "Label5"};
    const auto isTaken = [&](const QString& n) { return taken.contains(n); };
    EXPECT_EQ(UniqueComponentName("TLabel", isTaken, &next), "Label4");
    EXPECT_EQ(next, 5);
    EXPECT_EQ(UniqueComponentName("TLabel", isTaken, &next), "Label6");
    EXPECT_EQ(next, 7);
}

} // namespace

// Sheet scenarios: the print order of a sheet's positions by corner and direction, and the
// numbering of each sheet's labels from a start label.
#include "printengine/RScenario.h"
#include "vantu/automation/RFormatRecord.h"

#include <gtest/gtest.h>

using namespace vantu;
using namespace vantu::printengine;

namespace {

// The numbering alone, whatever the order.
struct TScenarioForTest : TScenario {
    using TScenario::TScenario;
    // The output list stays untouched; the test using this type calls only NextSheet and
    // ApplyStart, which do not depend on the order.
    void OrderPositions(const QList<TOffset>&, QList<TOffset>&) const override {}
};

// Fields not set here keep the defaults of TPaoFormatInfo, so only corner and direction differ
// between the cases.
TPaoFormatInfo format(uint8_t Corner, uint8_t Direction) {
    TPaoFormatInfo f;
    f.Kind = 3;
    f.StartCorner = Corner;
    f.SensImp = Direction;
    return f;
}

// The grid of Rows × Cols in row-major order, each position telling its own index.
QList<TOffset> grid(int Rows, int Cols) {
    // The index travels in x, so after ordering it tells which grid position landed where: 2 × 3
    // gives x from 0 to 5.
    QList<TOffset> positions;
    for (int i = 0; i < Rows * Cols; ++i)
        positions.append(TOffset(i, 0));
    return positions;
}

std::vector<int> order(uint8_t Corner, uint8_t Direction, int Rows, int Cols) {
    const auto scenario = CreateScenario(format(Corner, Direction), Rows, Cols, true);
    // A function with a result cannot use ASSERT_TRUE, so the failure is recorded here and the
    // empty return avoids using a null scenario.
    EXPECT_TRUE(scenario);
    if (!scenario)
        return {};
    QList<TOffset> positions;
    scenario->OrderPositions(grid(Rows, Cols), positions);
    std::vector<int> indexes;
    for (const TOffset& p : positions)
        indexes.push_back(p.x());
    return indexes;
}

struct TOrderCase {
    uint8_t Corner;
    uint8_t Direction;
    std::vector<int> Expected; // grid indexes of 3 across, 2 down, in print order
};

TEST(Scenario, EveryCornerAndDirectionVisitsTheGridInItsOrder) {
    // The grid is 0 1 2 above 3 4 5. Corner 1 with direction 0 starts top right and runs left, 2 1
    // 0, then takes the next row, 5 4 3. Corner 2 with direction 1 starts bottom left and runs up
    // each column: 3 0, then 4 1, then 5 2.
    const TOrderCase cases[] = {
        {0, 0, {0, 1, 2, 3, 4, 5}}, // TLH
        {1, 0, {2, 1, 0, 5, 4, 3}}, // TRH
        {2, 0, {3, 4, 5, 0, 1, 2}}, // BLH
        {3, 0, {5, 4, 3, 2, 1, 0}}, // BRH
        {0, 1, {0, 3, 1, 4, 2, 5}}, // TLV
        {1, 1, {2, 5, 1, 4, 0, 3}}, // TRV
        {2, 1, {3, 0, 4, 1, 5, 2}}, // BLV
        {3, 1, {5, 2, 4, 1, 3, 0}}, // BRV
    };
    for (const TOrderCase& c : cases)
        EXPECT_EQ(c.Expected, order(c.Corner, c.Direction, 2, 3))
            << "corner " << int(c.Corner) << " direction " << int(c.Direction);
}

TEST(Scenario, ASimpleFormatHasOnePositionWhateverTheCorner) {
    for (uint8_t corner = 0; corner < 4; ++corner)
        for (uint8_t direction = 0; direction < 2; ++direction)
            EXPECT_EQ(std::vector<int>{0}, order(corner, direction, 1, 1));
}

TEST(Scenario, UnknownCornerOrDirectionGivesNoScenario) {
    // Corners run from 0 to 3 and directions from 0 to 1; 4 and 2 are the first values beyond, and
    // the answer is an empty pointer.
    EXPECT_FALSE(CreateScenario(format(4, 0), 2, 3, true));
    EXPECT_FALSE(CreateScenario(format(0, 2), 2, 3, true));
}

TEST(Scenario, AnUnattendedJobStartsAtTheFirstPositionWithoutAsking) {
    TPaoFormatInfo f = format(0, 0);
    f.QStart = true;
    const auto scenario = CreateScenario(f, 2, 3, true);
    ASSERT_TRUE(scenario);
    // Start labels count from 1, so 1 leaves no position empty.
    EXPECT_EQ(1, scenario->StartLabel());
}

TEST(Scenario, StartFourOnSixLeavesThreeEmptyThenNumbersOnFromSheetToSheet) {
    // The arguments are rows, columns and start label. Start 4 leaves 4 - 1 = 3 positions empty,
    // marked 0, on the first sheet only; the scenario remembers the last number, so the order of
    // the NextSheet calls matters.
    TScenarioForTest scenario(2, 3, 4);
    std::vector<int32_t> labels;
    scenario.NextSheet(labels);
    EXPECT_EQ((std::vector<int32_t>{0, 0, 0, 1, 2, 3}), labels);
    scenario.NextSheet(labels);
    EXPECT_EQ((std::vector<int32_t>{4, 5, 6, 7, 8, 9}), labels);
    scenario.NextSheet(labels);
    EXPECT_EQ((std::vector<int32_t>{10, 11, 12, 13, 14, 15}), labels);

    QList<TOffset> first;
    // ApplyStart drops the same three leading positions, and does so even after three sheets were
    // numbered.
    scenario.ApplyStart(grid(2, 3), first);
    EXPECT_EQ((QList<TOffset>{TOffset(3, 0), TOffset(4, 0), TOffset(5, 0)}), first);
    // Start 7 lies past the six positions, so none remains. The list still holds three entries
    // from the call above, which shows that the result replaces its content.
    TScenarioForTest beyond(2, 3, 7);
    beyond.ApplyStart(grid(2, 3), first);
    EXPECT_TRUE(first.isEmpty());
}

} // namespace

/*
 * Decides the order in which label positions on a sheet are filled and which label number each
 * position gets. CreateScenario picks one of eight variants of a single template, whose flags swap
 * the loops or mirror rows and columns. OrderPositions then lists the grid in print order,
 * ApplyStart cuts that list for a partly used first sheet, and NextSheet numbers one sheet per
 * call, counting the sheets itself.
 */
#include "printengine/RScenario.h"

#include "vantu/automation/RChooseLabel.h"
#include "vantu/automation/RFormatRecord.h"

#include <numeric>

namespace vantu::printengine {

// StartLabel counts from 1 and must not be lower; CreateScenario turns such values away. Two rows
// of three with start 3 give 6 labels per sheet and 4 on the first.
TScenario::TScenario(int32_t Rows, int32_t Cols, int32_t StartLabel)
    : m_rows(Rows), m_cols(Cols), m_order(static_cast<size_t>(Rows * Cols)),
      m_perSheet(Rows * Cols), m_firstCount(Rows * Cols - StartLabel + 1),
      m_startLabel(StartLabel) {
    std::iota(m_order.begin(), m_order.end(), 1);
}

// With 6 per sheet and start 3, the calls give 0 0 1 2 3 4, then 5 to 10, then 11 to 16. From the
// third call on the numbers are built on the vector's old content, so pass the same vector back
// unchanged.
void TScenario::NextSheet(std::vector<int32_t>& LabelIndexes) {
    LabelIndexes.resize(static_cast<size_t>(m_perSheet));
    const int32_t skipped = m_startLabel - 1;
    for (int32_t i = 0; i < m_perSheet; ++i) {
        int32_t& index = LabelIndexes[static_cast<size_t>(i)];
        if (m_sheetNumber == 1)
            index = i < skipped ? 0 : m_order[static_cast<size_t>(i - skipped)];
        else if (m_sheetNumber == 2)
            index = m_order[static_cast<size_t>(i)] + m_firstCount;
        else
            index += m_perSheet;
    }
    ++m_sheetNumber;
}

// Positions must already be in print order; start 3 leaves out its first two entries.
void TScenario::ApplyStart(const QList<TOffset>& Positions, QList<TOffset>& FirstPositions) const {
    FirstPositions.clear();
    for (qsizetype i = m_startLabel - 1; i < Positions.size(); ++i)
        FirstPositions.append(Positions[i]);
}

namespace {

// Walks the grid in print order: Outer steps run over rows (horizontal) or columns (vertical),
// Inner over the other; each is reversed when it starts from the far side.
template <bool Vertical, bool FromBottom, bool FromRight> class TScenarioOf : public TScenario {
public:
    using TScenario::TScenario;
    // Positions is not cleared first, and Grid must hold rows x columns entries. For two rows of
    // three, starting top right along the rows gives grid entries 2 1 0 5 4 3; starting bottom
    // left along the columns gives 3 0 4 1 5 2.
    void OrderPositions(const QList<TOffset>& Grid, QList<TOffset>& Positions) const override {
        const int32_t outerCount = Vertical ? m_cols : m_rows;
        const int32_t innerCount = Vertical ? m_rows : m_cols;
        for (int32_t outer = 0; outer < outerCount; ++outer)
            for (int32_t inner = 0; inner < innerCount; ++inner) {
                int32_t row = Vertical ? inner : outer;
                int32_t col = Vertical ? outer : inner;
                if (FromBottom)
                    row = m_rows - 1 - row;
                if (FromRight)
                    col = m_cols - 1 - col;
                Positions.append(Grid[row * m_cols + col]);
            }
    }
};

} // namespace

// The eight classes by corner (T/B top or bottom, L/R left or right) and direction (H along
// the rows, V down the columns).
using TScenarioTLH = TScenarioOf<false, false, false>;
using TScenarioTRH = TScenarioOf<false, false, true>;
using TScenarioBLH = TScenarioOf<false, true, false>;
using TScenarioBRH = TScenarioOf<false, true, true>;
using TScenarioTLV = TScenarioOf<true, false, false>;
using TScenarioTRV = TScenarioOf<true, false, true>;
using TScenarioBLV = TScenarioOf<true, true, false>;
using TScenarioBRV = TScenarioOf<true, true, true>;

std::unique_ptr<TScenario> CreateScenario(const TPaoFormatInfo& Format, int32_t Rows, int32_t Cols,
                                          bool Unattended) {
    int32_t start = 1;
    // An unattended job never reaches the chooser and keeps start 1.
    if (!Unattended && Format.QStart && !ChooseStartLabel(Format, start))
        start = 0;
    if (start <= 0)
        return nullptr;
    const auto make = [&]<class T>() -> std::unique_ptr<TScenario> {
        return std::make_unique<T>(Rows, Cols, start);
    };
    if (Format.SensImp == 0) {
        switch (Format.StartCorner) {
        case 0:
            return make.template operator()<TScenarioTLH>();
        case 1:
            return make.template operator()<TScenarioTRH>();
        case 2:
            return make.template operator()<TScenarioBLH>();
        case 3:
            return make.template operator()<TScenarioBRH>();
        }
    } else if (Format.SensImp == 1) {
        switch (Format.StartCorner) {
        case 0:
            return make.template operator()<TScenarioTLV>();
        case 1:
            return make.template operator()<TScenarioTRV>();
        case 2:
            return make.template operator()<TScenarioBLV>();
        case 3:
            return make.template operator()<TScenarioBRV>();
        }
    }
    // An unknown corner or direction ends here, so callers must test for null.
    return nullptr;
}

} // namespace vantu::printengine

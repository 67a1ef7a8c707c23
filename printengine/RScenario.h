#pragma once

#include <QList>
#include <QPoint>
#include <cstdint>
#include <memory>
#include <vector>

namespace vantu {
struct TPaoFormatInfo;
}

// Sheet scenarios: the order in which the positions of a sheet are filled, by the format's start
// corner and print direction, and the numbering of the labels of each sheet from a start label.
namespace vantu::printengine {

// One label position on a sheet, in printer dots.
using TOffset = QPoint;

class TScenario {
public:
    TScenario(int32_t Rows, int32_t Cols, int32_t StartLabel);
    virtual ~TScenario() = default;

    // Appends to Positions the entries of Grid (Rows × Cols, row-major: index = row × Cols +
    // column) in print order.
    virtual void OrderPositions(const QList<TOffset>& Grid, QList<TOffset>& Positions) const = 0;
    // The 1-based label number of each position of the next sheet, 0 for a position left empty
    // before the start label; LabelIndexes holds PerSheet entries.
    void NextSheet(std::vector<int32_t>& LabelIndexes);
    // FirstPositions: the positions of the first sheet, from the start label on.
    void ApplyStart(const QList<TOffset>& Positions, QList<TOffset>& FirstPositions) const;

    int32_t PerSheet() const { return m_perSheet; }
    int32_t StartLabel() const { return m_startLabel; }
    int32_t FirstCount() const { return m_firstCount; }

protected:
    int32_t m_rows;
    int32_t m_cols;

private:
    std::vector<int32_t> m_order;
    int32_t m_perSheet;
    int32_t m_firstCount;
    int32_t m_sheetNumber = 1;
    int32_t m_startLabel;
};

// The scenario of the format's corner and direction. The start label is 1, or, when the job
// is attended and the format asks for it (QStart), what the start-label chooser answers. No
// scenario when the chooser is cancelled or answers below 1, or the corner or direction is
// unknown.
std::unique_ptr<TScenario> CreateScenario(const TPaoFormatInfo& Format, int32_t Rows, int32_t Cols,
                                          bool Unattended);

} // namespace vantu::printengine

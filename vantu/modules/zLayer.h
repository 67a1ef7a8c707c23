#pragma once

#include "common/zEnumDefs.h"

#include <QPointer>
#include <QRect>
#include <QSize>
#include <QValidator>
#include <QWidget>

#include <cstdint>
#include <vector>

// Plain geometry for the pages that lay controls out in a grid of cells whose columns and rows
// are sized in percent of the container or in pixels, and the typing rules of a criterion's
// value by the kind of its field.
namespace vantu::modules {

// Which bounds ApplyLayout gives a placed control.
enum TLayerBounds : std::uint8_t {
    lbNone = 1,
    lbWidth = 2,
    lbHeight = 4,
    lbLeft = 8,
    lbTop = 16,
    lbAll = 32
};

class TGridLayer {
public:
    TGridLayer(int Rows, int Columns);

    // Ignored outside the grid; one percent value switches every column (or row) to percent,
    // one pixel value every row to pixels.
    void SetColumnPercent(int Column, int Value);
    void SetColumnPixels(int Column, int Value);
    void SetRowPercent(int Row, int Value);
    void SetRowPixels(int Row, int Value);

    // Cell (Column, Row) of a client area of that size: percent sizes rounded (half to even),
    // each cell right of and below the ones before it. False for an empty grid.
    bool ComputeLayout(const QSize& Client);
    bool Computed() const { return m_computed; }
    QRect Cell(int Column, int Row) const;

    // Only a child of Container and a cell inside the grid; the cell keeps its first control.
    // Once computed, the control takes the cell's bounds at once.
    bool Place(QWidget* Container, QWidget* Control, int Column, int Row);
    // Computes over the container's client area, then bounds every placed control.
    void ApplyLayout(QWidget* Container);
    std::uint8_t Bounds = lbAll;

    int Rows() const { return m_rows; }
    int Columns() const { return m_columns; }

private:
    int index(int Column, int Row) const { return Column + Row * m_columns; }
    void bound(QWidget& Control, const QRect& Cell) const;

    int m_rows;
    int m_columns;
    bool m_columnPercent = false;
    bool m_rowPercent = false;
    bool m_computed = false;
    std::vector<int> m_widths;
    std::vector<int> m_heights;
    std::vector<QRect> m_cells;
    std::vector<QPointer<QWidget>> m_controls;
};

// The characters a criterion's value edit takes while typing, by its field's kind: those of
// whole numbers for integer kinds, of numbers for real ones, of dates, times and date-times for
// theirs, anything for texts and kinds it cannot check. Any text of them is acceptable.
class TFieldValidator : public QValidator {
public:
    explicit TFieldValidator(TFldTypes Kind, QObject* Parent = nullptr);
    State validate(QString& Input, int& Pos) const override;
    TFldTypes Kind;
};

} // namespace vantu::modules

/*
 * Places widgets in a grid of cells, and limits which characters an edit accepts for a kind of
 * field. For the grid, sizes are set in percent or pixels, ComputeLayout turns them into
 * rectangles, and bound applies a rectangle to a control as far as the Bounds flags allow. Place
 * may come before or after the layout: a control placed early gets its position from ApplyLayout.
 * The validator is separate from the grid and maps the field kind to a class of typing, then tests
 * each character by itself.
 */
#include "vantu/modules/zLayer.h"

#include "platform/numeric/Rounding.h"

namespace vantu::modules {

// Negative counts become zero, which gives a grid without cells that ComputeLayout refuses.
TGridLayer::TGridLayer(int Rows, int Columns)
    : m_rows(std::max(0, Rows)), m_columns(std::max(0, Columns)),
      m_widths(static_cast<size_t>(m_columns), 0), m_heights(static_cast<size_t>(m_rows), 0),
      m_cells(static_cast<size_t>(m_rows * m_columns)),
      m_controls(static_cast<size_t>(m_rows * m_columns)) {}

// One unit flag covers all columns, so the last setter called decides how every stored width is
// read. Stored cells do not change until the next ComputeLayout.
void TGridLayer::SetColumnPercent(int Column, int Value) {
    if (Column < 0 || Column >= m_columns)
        return;
    m_widths[static_cast<size_t>(Column)] = Value;
    m_columnPercent = true;
}

// After SetColumnPercent(0, 30) and then SetColumnPixels(1, 50), the widths are 30 and 50 pixels.
void TGridLayer::SetColumnPixels(int Column, int Value) {
    if (Column < 0 || Column >= m_columns)
        return;
    m_widths[static_cast<size_t>(Column)] = Value;
    m_columnPercent = false;
}

// Rows have a flag of their own, so heights can be in percent while widths are in pixels.
void TGridLayer::SetRowPercent(int Row, int Value) {
    if (Row < 0 || Row >= m_rows)
        return;
    m_heights[static_cast<size_t>(Row)] = Value;
    m_rowPercent = true;
}

void TGridLayer::SetRowPixels(int Row, int Value) {
    if (Row < 0 || Row >= m_rows)
        return;
    m_heights[static_cast<size_t>(Row)] = Value;
    m_rowPercent = false;
}

bool TGridLayer::ComputeLayout(const QSize& Client) {
    m_computed = false;
    if (m_rows == 0 || m_columns == 0)
        return false;
    // Halves round to the even number: 33 percent of 250 is 82.5 and gives 82, while 35 percent is
    // 87.5 and gives 88. Each size is rounded alone, so 33, 33 and 34 percent of 250 add up to 82
    // + 82 + 85 = 249.
    const auto size = [](bool Percent, int Whole, int Value) {
        return Percent ? static_cast<int>(RoundHalfEven(Whole / 100.0 * Value)) : Value;
    };
    int y = 0;
    for (int r = 0; r < m_rows; ++r) {
        const int h = size(m_rowPercent, Client.height(), m_heights[static_cast<size_t>(r)]);
        int x = 0;
        for (int c = 0; c < m_columns; ++c) {
            const int w = size(m_columnPercent, Client.width(), m_widths[static_cast<size_t>(c)]);
            // Offsets add up the rounded sizes, so neighbouring cells meet without gap or overlap.
            m_cells[static_cast<size_t>(index(c, r))] = QRect(x, y, w, h);
            x += w;
        }
        y += h;
    }
    m_computed = true;
    return true;
}

QRect TGridLayer::Cell(int Column, int Row) const {
    if (Column < 0 || Column >= m_columns || Row < 0 || Row >= m_rows)
        return {};
    return m_cells[static_cast<size_t>(index(Column, Row))];
}

// The control must already be a child of the container; it is not reparented here. A cell takes
// one control, and a second is refused.
bool TGridLayer::Place(QWidget* Container, QWidget* Control, int Column, int Row) {
    if (!Container || !Control || Control->parentWidget() != Container || Column < 0 ||
        Column >= m_columns || Row < 0 || Row >= m_rows)
        return false;
    // A QPointer turns null when its widget is deleted, which frees the cell for another control.
    QPointer<QWidget>& slot = m_controls[static_cast<size_t>(index(Column, Row))];
    if (slot)
        return false;
    slot = Control;
    if (m_computed)
        bound(*Control, Cell(Column, Row));
    return true;
}

// lbAll wins over the other flags, and lbNone wins over the single edges and sizes.
void TGridLayer::bound(QWidget& Control, const QRect& Cell) const {
    if (Bounds & lbAll) {
        Control.setGeometry(Cell);
        return;
    }
    if (Bounds & lbNone)
        return;
    // Moving keeps the size and resizing keeps the top left corner, so the flags combine freely.
    // With lbLeft and lbWidth, a control at (5, 5) sized 40 by 20 and a cell at (100, 0) sized 80
    // by 30 give (100, 5) sized 80 by 20.
    QRect g = Control.geometry();
    if (Bounds & lbLeft)
        g.moveLeft(Cell.left());
    if (Bounds & lbTop)
        g.moveTop(Cell.top());
    if (Bounds & lbWidth)
        g.setWidth(Cell.width());
    if (Bounds & lbHeight)
        g.setHeight(Cell.height());
    Control.setGeometry(g);
}

void TGridLayer::ApplyLayout(QWidget* Container) {
    if (!Container || !ComputeLayout(Container->contentsRect().size()))
        return;
    // Cells that are empty or whose widget has been deleted are skipped.
    for (int r = 0; r < m_rows; ++r)
        for (int c = 0; c < m_columns; ++c)
            if (QWidget* control = m_controls[static_cast<size_t>(index(c, r))])
                bound(*control, Cell(c, r));
}

// ---- Values by field kind ----

namespace {

enum class TTyping { Whole, Real, Date, Time, DateTime, Free };

TTyping typingOf(TFldTypes Kind) {
    switch (Kind) {
    case ftSmallIntField:
    case ftIntegerField:
    case ftWordField:
    case ftAutoIncField:
    case ftLargeIntField:
        return TTyping::Whole;
    case ftFloatField:
    case ftCurrencyField:
    case ftBCDField:
        return TTyping::Real;
    case ftDateField:
        return TTyping::Date;
    case ftTimeField:
        return TTyping::Time;
    case ftDateTimeField:
        return TTyping::DateTime;
    default: // texts, and what no character can tell (typed binaries among them)
        return TTyping::Free;
    }
}

// Looks at one character without its position, so "1e5" and "--" both pass as Real. The letters of
// AM and PM count as time signs, which lets "10:30 PM" through for Time and DateTime but not for
// Date.
bool allowed(TTyping Typing, QChar C) {
    const bool digit = C.isDigit();
    const bool dateSign = C == u'/' || C == u'-' || C == u'.';
    const bool timeSign = C == u':' || C == u' ' || QStringLiteral("AaPpMm").contains(C);
    switch (Typing) {
    case TTyping::Whole:
        return digit || C == u'+' || C == u'-';
    case TTyping::Real:
        return digit || C == u'+' || C == u'-' || C == u'.' || C == u',' || C == u'e' || C == u'E';
    case TTyping::Date:
        return digit || dateSign;
    case TTyping::Time:
        return digit || timeSign || C == u'.';
    case TTyping::DateTime:
        return digit || dateSign || timeSign;
    case TTyping::Free:
        return true;
    }
    return true;
}

} // namespace

TFieldValidator::TFieldValidator(TFldTypes Kind, QObject* Parent)
    : QValidator(Parent), Kind(Kind) {}

// Only typed characters are refused: a blank or half-typed value ("-", "3/") stays acceptable,
// so that leaving the edit stores it as it reads; a value that does not suit its field is
// refused when the filter is applied.
QValidator::State TFieldValidator::validate(QString& Input, int&) const {
    // Empty input never enters the loop and is Acceptable; "12a" in a whole-number field is
    // Invalid because of its last character.
    const TTyping typing = typingOf(Kind);
    for (const QChar c : Input)
        if (!allowed(typing, c))
            return Invalid;
    return Acceptable;
}

} // namespace vantu::modules

/*
 * Drives two drop-down pickers, one for a line's style and one for its width. Each combo hands its
 * current value to a new pop-up container, whose BuildItems lays out one drawable row per choice
 * and marks the current one. ItemChosen records the pick in the container and emits Chosen;
 * TakeChoice copies it from there into the combo and emits OnChange. Setting a value from code
 * repaints the combo but does not emit OnChange.
 */
#include "vantu/dialogs/MrvLineCombos.h"

#include "common/controls/LineStyleComboBox.h"

#include <QFontMetrics>
#include <QPainter>

namespace vantu::dialogs {

namespace {
QFont smallFont() {
    QFont f(QStringLiteral("Small Fonts"));
    f.setPointSize(7);
    return f;
}
} // namespace

// ---- style ----

void TMrvLineStyleItems::DrawContent(QPainter& Painter) const {
    const int y = Top + Height / 2;
    DrawSampleLine(Painter, QPoint(Left + 3, y), QPoint(Left + Width - 3, y), Style, 3, Qt::black);
}

TMrvLineStyleContainer::TMrvLineStyleContainer(TMrvComboPop* Combo, bool NoSelection, int ItemWidth,
                                               int ItemHeight, int Style)
    : TMrvBtnItemsContainer(Combo, NoSelection, ItemWidth, ItemHeight), CurrentStyle(Style) {}

void TMrvLineStyleContainer::BuildItems() {
    // The 14 added here is the 14 that CreateContainer took off PopWidth, so the pop-up is
    // PopWidth wide with 7 pixels free on each side. The 12 leaves 6 above and below the rows.
    resize(ItemWidth + 14, 5 * ItemHeight + 12);
    for (int i = 0; i < 5; ++i) {
        auto item = std::make_unique<TMrvLineStyleItems>();
        item->Left = 7;
        item->Top = i * ItemHeight + 6;
        item->Width = ItemWidth;
        item->Height = ItemHeight;
        item->Style = i;
        if (i == CurrentStyle && !NoSelection) {
            item->Selected = true;
            HighlightIndex = i;
        }
        Items.push_back(std::move(item));
    }
}

void TMrvLineStyleContainer::ItemChosen(TMrvBtnItems& Item) {
    const int style = static_cast<TMrvLineStyleItems&>(Item).Style;
    // Compared before CurrentStyle is overwritten, or the two would be equal every time. All state
    // is in place before Chosen is emitted, since directly connected slots run inside the emit.
    ValueChanged = style != CurrentStyle;
    CurrentStyle = style;
    m_chosen = true;
    emit Chosen();
}

void TMrvLineStyleCombo::SetPStyle(int Value) {
    // CreateContainer passes this flag on as NoSelection, so clearing it lets the next pop-up mark
    // the current row.
    m_noDisplay = false;
    m_style = Value;
    update();
}

TMrvBtnItemsContainer* TMrvLineStyleCombo::CreateContainer() {
    return new TMrvLineStyleContainer(this, m_noDisplay, PopWidth - 14, ItemHeight, m_style);
}

void TMrvLineStyleCombo::TakeChoice() {
    m_style = static_cast<TMrvLineStyleContainer*>(Popup())->CurrentStyle;
    emit OnChange(this, m_style);
}

void TMrvLineStyleCombo::DrawValue(QPainter& Painter) {
    const int y = height() / 2;
    DrawSampleLine(Painter, QPoint(3, y), QPoint(width() - 16, y), m_style, 3,
                   hasFocus() ? Qt::white : Qt::black);
}

// ---- size ----

void TMrvLineSizeItems::DrawContent(QPainter& Painter) const {
    Painter.setFont(smallFont());
    Painter.setPen(Qt::black);
    const int y = Top + Height / 2;
    Painter.drawText(QRect(Left + 3, y - 6, TextOffset, 12), Qt::AlignLeft | Qt::AlignVCenter,
                     Label());
    DrawSampleLine(Painter, QPoint(Left + TextOffset, y), QPoint(Left + Width - 3, y), 0, Size,
                   Qt::black);
}

TMrvLineSizeContainer::TMrvLineSizeContainer(TMrvComboPop* Combo, bool NoSelection, int ItemWidth,
                                             int ItemHeight, const TInfoSize& Info)
    : TMrvBtnItemsContainer(Combo, NoSelection, ItemWidth, ItemHeight), Info(Info) {}

void TMrvLineSizeContainer::BuildItems() {
    const int span = Info.Number * Info.Pas;
    // Replaces the row height passed in, so that the thickest sample fits. Six widths in steps of
    // 1 span 6 and get rows of 16; in steps of 2 they span 12 and get 18, with a thickest line of
    // 11.
    ItemHeight = span <= 10 ? 16 : span + 6;
    resize(ItemWidth + 14, Info.Number * ItemHeight + 12);
    for (int i = 0; i < Info.Number; ++i) {
        auto item = std::make_unique<TMrvLineSizeItems>();
        item->Left = 7;
        item->Top = i * ItemHeight + 6;
        item->Width = ItemWidth;
        item->Height = ItemHeight;
        item->Size = 1 + i * Info.Pas;
        item->TextOffset = Info.TextOffset;
        item->Prefix = Info.Prefix;
        // A current width outside the series, such as 4 among 1, 3, 5, marks no row.
        if (item->Size == Info.LineSize && !NoSelection) {
            item->Selected = true;
            HighlightIndex = i;
        }
        Items.push_back(std::move(item));
    }
}

void TMrvLineSizeContainer::ItemChosen(TMrvBtnItems& Item) {
    const int size = static_cast<TMrvLineSizeItems&>(Item).Size;
    ValueChanged = size != Info.LineSize;
    Info.LineSize = size;
    m_chosen = true;
    emit Chosen();
}

TMrvLineSizeCombo::TMrvLineSizeCombo(QWidget* Parent) : TMrvComboPop(Parent) {
    ItemHeight = 16;
    setFont(smallFont());
}

void TMrvLineSizeCombo::SetLineSize(int Value) {
    if (Value <= 0)
        return;
    m_noDisplay = false;
    m_size = Value;
    update();
}

int TMrvLineSizeCombo::TextOffset() const {
    // For a step of 1 or more, Number * Pas is no smaller than the last width, 1 + (Number - 1) *
    // Pas: six steps of 2 measure "12pt" for a last label of "11pt".
    return QFontMetrics(font()).horizontalAdvance(QString::number(Number * Pas) + Prefix) + 7;
}

TMrvBtnItemsContainer* TMrvLineSizeCombo::CreateContainer() {
    TInfoSize info{Prefix, TextOffset(), m_size, Number, Pas};
    return new TMrvLineSizeContainer(this, m_noDisplay, PopWidth - 14, ItemHeight, info);
}

void TMrvLineSizeCombo::TakeChoice() {
    m_size = static_cast<TMrvLineSizeContainer*>(Popup())->Info.LineSize;
    emit OnChange(this, m_size);
}

void TMrvLineSizeCombo::DrawValue(QPainter& Painter) {
    const int y = height() / 2;
    // A width too large for the box is drawn thinner: 30 becomes 18 in a box 24 high, while m_size
    // stays 30.
    DrawSampleLine(Painter, QPoint(3, y), QPoint(width() - 16, y), 0,
                   std::min(m_size, height() - 6), hasFocus() ? Qt::white : Qt::black);
}

} // namespace vantu::dialogs

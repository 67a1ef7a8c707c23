#include "common/controls/GridLook.h"

#include "common/zSysColors.h"

#include <QPainter>

namespace vantu {

TGradientHeader::TGradientHeader(QWidget* Parent) : QHeaderView(Qt::Horizontal, Parent) {}

void TGradientHeader::paintSection(QPainter* Painter, const QRect& Rect, int Logical) const {
    TColumnSort sort = csNotSorted;
    if (SortOf)
        sort = SortOf(Logical);
    else if (isSortIndicatorShown() && Logical == sortIndicatorSection())
        sort = sortIndicatorOrder() == Qt::AscendingOrder ? csAscending : csDescending;
    const QString caption =
        model() ? model()->headerData(Logical, orientation()).toString() : QString();
    Painter->save();
    DrawGradientColumnHeader(*Painter, Rect, sort, caption);
    Painter->restore();
}

void TStripedRows::initStyleOption(QStyleOptionViewItem* Option, const QModelIndex& Index) const {
    QStyledItemDelegate::initStyleOption(Option, Index);
    const bool selected = Option->state & QStyle::State_Selected;
    TColor colour = 0;
    GetStripedRowColor(Index.row(), selected, colour);
    if (!selected)
        Option->backgroundBrush = ColorToQColor(colour);
}

} // namespace vantu

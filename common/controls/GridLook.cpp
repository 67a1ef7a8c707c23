#include "common/controls/GridLook.h"

#include "common/zSysColors.h"

#include <QPainter>
#include <QTableView>
#include <QTreeView>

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

namespace {

TGradientHeader* gradientLike(const QHeaderView& Old, QWidget* Parent) {
    auto* header = new TGradientHeader(Parent);
    header->setStretchLastSection(Old.stretchLastSection());
    header->setSectionsClickable(Old.sectionsClickable());
    header->setSortIndicatorShown(Old.isSortIndicatorShown());
    header->setHighlightSections(Old.highlightSections());
    header->setDefaultAlignment(Old.defaultAlignment());
    return header;
}

} // namespace

void UseGridLook(QTableView& Grid) {
    const bool sorting = Grid.isSortingEnabled();
    Grid.setHorizontalHeader(gradientLike(*Grid.horizontalHeader(), &Grid));
    Grid.setItemDelegate(new TStripedRows(&Grid));
    Grid.setAlternatingRowColors(false);
    // the new header takes the sort clicks again
    Grid.setSortingEnabled(false);
    Grid.setSortingEnabled(sorting);
}

void UseGridLook(QTreeView& Tree) {
    const bool sorting = Tree.isSortingEnabled();
    Tree.setHeader(gradientLike(*Tree.header(), &Tree));
    Tree.setItemDelegate(new TStripedRows(&Tree));
    Tree.setAlternatingRowColors(false);
    Tree.setSortingEnabled(false);
    Tree.setSortingEnabled(sorting);
}

} // namespace vantu

#include "common/controls/zUtilsGrid.h"

#include <QHeaderView>
#include <QItemSelectionModel>
#include <QTableView>

namespace vantu {

void AdjustGridScrollBars(QTableView& Grid) {
    const QAbstractItemModel* model = Grid.model();
    if (!model)
        return;
    // One update: the grid is repainted once, with its final bars.
    Grid.setUpdatesEnabled(false);
    Grid.setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    Grid.setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    Grid.resizeColumnsToContents();
    int columns = 0;
    for (int c = 0; c < model->columnCount(); ++c)
        if (!Grid.isColumnHidden(c))
            columns += Grid.columnWidth(c);
    if (columns != Grid.width() - 5) {
        const QHeaderView* header = Grid.horizontalHeader();
        const int headerHeight = header->isHidden() ? 0 : header->sizeHint().height();
        const int rowHeight = Grid.verticalHeader()->defaultSectionSize();
        const int fitting = rowHeight > 0 ? (Grid.height() - headerHeight) / rowHeight : 0;
        const bool tall = model->rowCount() > fitting;
        Grid.setVerticalScrollBarPolicy(tall ? Qt::ScrollBarAlwaysOn : Qt::ScrollBarAlwaysOff);
        Grid.setHorizontalScrollBarPolicy(tall ? Qt::ScrollBarAlwaysOff : Qt::ScrollBarAlwaysOn);
    }
    Grid.setUpdatesEnabled(true);
}

void SetViewModel(QAbstractItemView& View, QAbstractItemModel* Model) {
    if (View.model() == Model)
        return;
    View.setModel(Model);
    // the view and its headers each made one, and the headers take the view's: every selection
    // model they made that none of them uses any more goes
    QList<QAbstractItemView*> owners =
        View.findChildren<QAbstractItemView*>(QString(), Qt::FindDirectChildrenOnly);
    owners << &View;
    QList<QItemSelectionModel*> used;
    for (const QAbstractItemView* owner : owners)
        used << owner->selectionModel();
    for (QAbstractItemView* owner : owners)
        for (QItemSelectionModel* made :
             owner->findChildren<QItemSelectionModel*>(QString(), Qt::FindDirectChildrenOnly))
            if (!used.contains(made))
                delete made;
}

} // namespace vantu

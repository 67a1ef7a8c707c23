/*
 * Adds to the tree a pointer to the node in edit, which clears itself when that node leaves the
 * model, and callbacks that run after the base class has scrolled.
 */
#include "tablestore/connection/STTreeViewPlus.h"

namespace vantu::tablestore {

TTreeViewPlus::TTreeViewPlus(QWidget* Parent) : QTreeWidget(Parent) {
    setHeaderHidden(true);
    setRootIsDecorated(false);
    // a node that goes away is no longer the one being edited
    connect(model(), &QAbstractItemModel::rowsAboutToBeRemoved, this,
            [this](const QModelIndex& Parent, int First, int Last) {
                if (!m_oldNode)
                    return;
                // Climbs to the root, since removing an ancestor takes the node along: for a node
                // at row 2 under removed row 0, the second step matches.
                for (QModelIndex at = indexFromItem(m_oldNode); at.isValid(); at = at.parent())
                    if (at.parent() == Parent && at.row() >= First && at.row() <= Last) {
                        m_oldNode = nullptr;
                        return;
                    }
            });
    connect(model(), &QAbstractItemModel::modelAboutToBeReset, this,
            [this] { m_oldNode = nullptr; });
}

void TTreeViewPlus::SetOldNode(QTreeWidgetItem* Node) {
    m_oldNode = Node;
}

void TTreeViewPlus::scrollContentsBy(int Dx, int Dy) {
    QTreeWidget::scrollContentsBy(Dx, Dy);
    if (Dy != 0 && OnVScroll)
        OnVScroll();
    if (Dx != 0 && OnHScroll)
        OnHScroll();
}

} // namespace vantu::tablestore

#pragma once

#include "vantu/modules/zCommonTreeCreation.h"

#include <QTreeWidgetItem>

#include <memory>

class QTreeWidget;

// The data-source tree of the record-field dialog and the field wizard, shown in a tree view
// from the abstract tree that the common builder makes.
namespace vantu::data {

// A node of the tree view; it owns the context of the abstract node it shows.
class TContextItem : public QTreeWidgetItem {
public:
    explicit TContextItem(std::unique_ptr<TContext> Context);
    TContext* Context() const { return m_context.get(); }

private:
    std::unique_ptr<TContext> m_context;
};

// The context of a view node; null for a node that carries none.
TContext* ContextOf(const QTreeWidgetItem* Item);

class TDATATreeCreation : public TCommonTreeCreation {
public:
    using TCommonTreeCreation::TCommonTreeCreation;

    // Replaces the view's content by the tree built last (BuildTree first): the contexts move
    // to the view, so each fill needs a new build. Filter nodes are not shown.
    void FillTree(QTreeWidget& TreeView) override;
    // Removes every node of the view with its context.
    static void ClearTree(QTreeWidget& TreeView);
    // Shows the first child and the next sibling of AbstractNode, and everything below them.
    static void AddChildren(TNodeAbstractTree& AbstractNode, QTreeWidgetItem& ViewNode,
                            QTreeWidget& TreeView);
    // The image of the node's kind; the selected image is the same.
    static void SetNodeImage(QTreeWidgetItem& ViewNode, TCtxtType Kind);
};

// The image of a node of the data-source tree, by kind (the root has 14).
int ImageIndexOfKind(TCtxtType Kind);
// The view keeps the image index of a node under this role.
inline constexpr int ImageIndexRole = Qt::UserRole + 1;

} // namespace vantu::data

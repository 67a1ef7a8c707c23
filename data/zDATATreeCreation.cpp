/*
 * Shows an abstract tree of data-source nodes as items of a Qt tree widget. FillTree empties the
 * widget, makes the top item from the root and lets AddChildren walk the rest by first child and
 * next sibling. Each shown node hands its context over to its view item, so the widget then owns
 * the contexts, and ContextOf only lends them out until the item is deleted. The image is stored
 * as an index under ImageIndexRole.
 */
#include "data/zDATATreeCreation.h"

#include "common/zUtils.h"

#include <QTreeWidget>

namespace vantu::data {

namespace {

bool isFilterKind(TCtxtType Kind) {
    return Kind == ctFilter || Kind == ctFilterDefault || Kind == ctFilters;
}

// The folder kinds have fixed captions, shown in the user's language.
bool isFolderKind(TCtxtType Kind) {
    switch (Kind) {
    case ctDataSource:
    case ctDataBase:
    case ctTables:
    case ctFilters:
    case ctQuerys:
    case ctVariables:
    case ctPrintRoot:
    case ctCustFormRoot:
    case ctBatchRoot:
    case ctRights:
    case ctUsers:
    case ctProfils:
    case ctDocAudit:
    case ctAudit:
    case ctBacRes:
    case ctPrtSrvRoot:
    case ctPrtAgt:
    case ctTxtFile:
    case ctPrtJob:
    case ctMaster:
        return true;
    default:
        return false;
    }
}

// A view node showing the abstract node: its caption, its image; it takes the context over.
std::unique_ptr<TContextItem> viewNodeOf(TNodeAbstractTree& Node) {
    // Kind and caption are read before TakeContext, while the abstract node still holds its
    // context.
    const TCtxtType kind = Node.Kind();
    const QString caption = Node.GetCaption();
    auto item = std::make_unique<TContextItem>(Node.TakeContext());
    item->setText(0, isFolderKind(kind) ? TranslateText(caption) : caption);
    TDATATreeCreation::SetNodeImage(*item, kind);
    return item;
}

} // namespace

TContextItem::TContextItem(std::unique_ptr<TContext> Context) : m_context(std::move(Context)) {}

TContext* ContextOf(const QTreeWidgetItem* Item) {
    // The cast gives null for a null item and for a plain QTreeWidgetItem, so callers need no
    // check of their own.
    auto* item = dynamic_cast<const TContextItem*>(Item);
    return item != nullptr ? item->Context() : nullptr;
}

int ImageIndexOfKind(TCtxtType Kind) {
    switch (Kind) {
    case ctSource:
        return 0;
    case ctTable:
        return 13;
    case ctQuery:
        return 11;
    case ctFilter:
        return 5;
    case ctJoin:
        return 8;
    case ctDataBase:
        return 3;
    case ctTables:
        return 12;
    case ctField:
    case ctQField:
        return 4;
    // Kinds without an image of their own share 17.
    default:
        return 17;
    }
}

void TDATATreeCreation::SetNodeImage(QTreeWidgetItem& ViewNode, TCtxtType Kind) {
    ViewNode.setData(0, ImageIndexRole, ImageIndexOfKind(Kind));
}

void TDATATreeCreation::ClearTree(QTreeWidget& TreeView) {
    // Deleting a node deletes its context and its children with it.
    for (int i = TreeView.topLevelItemCount() - 1; i >= 0; --i)
        delete TreeView.takeTopLevelItem(i);
}

void TDATATreeCreation::FillTree(QTreeWidget& TreeView) {
    ClearTree(TreeView);
    // With no tree built the view stays empty, as it has been cleared already.
    TNodeAbstractTree* root = Root();
    if (root == nullptr)
        return;
    const QString caption = root->GetCaption();
    auto item = std::make_unique<TContextItem>(root->TakeContext());
    item->setText(0, TranslateText(caption));
    item->setData(0, ImageIndexRole, 14);
    // The plain pointer is kept because release() gives the item to the view.
    TContextItem* top = item.get();
    TreeView.addTopLevelItem(item.release());
    AddChildren(*root, *top, TreeView);
}

void TDATATreeCreation::AddChildren(TNodeAbstractTree& AbstractNode, QTreeWidgetItem& ViewNode,
                                    QTreeWidget& TreeView) {
    // The first child, shown under the view node; a filter node is left out, and what follows
    // it is shown in its place.
    if (TNodeAbstractTree* first = AbstractNode.FirstChild()) {
        if (isFilterKind(first->Kind())) {
            if (TNodeAbstractTree* next = first->NextSibling())
                AddChildren(*next, ViewNode, TreeView);
        } else {
            // The item must be attached before the recursion: that call also places the siblings
            // of this node, and finds where through parent().
            auto child = viewNodeOf(*first);
            QTreeWidgetItem* shown = child.get();
            ViewNode.addChild(child.release());
            AddChildren(*first, *shown, TreeView);
        }
    }
    // The next sibling, shown beside the view node.
    if (TNodeAbstractTree* next = AbstractNode.NextSibling()) {
        if (isFilterKind(next->Kind())) {
            if (TNodeAbstractTree* after = next->NextSibling())
                AddChildren(*after, ViewNode, TreeView);
        } else {
            auto sibling = viewNodeOf(*next);
            QTreeWidgetItem* shown = sibling.get();
            // A top-level item has no parent item, so its siblings go to the view itself.
            if (QTreeWidgetItem* parent = ViewNode.parent())
                parent->addChild(sibling.release());
            else
                TreeView.addTopLevelItem(sibling.release());
            AddChildren(*next, *shown, TreeView);
        }
    }
}

} // namespace vantu::data

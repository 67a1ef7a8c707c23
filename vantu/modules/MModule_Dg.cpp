/*
 * Builds the explorer widget, a banner above a tree that sits beside a stack of pages, and ties it
 * to the TModuleExplorer it owns. The explorer holds the state; the widget forwards clicks, keys,
 * drags and edits to it and redraws from its nodes. treeLoaded makes one item per node and records
 * it in m_items, then treeStateChanged lays expansion, selection and focus over those items, so it
 * has effect only on nodes already loaded. m_drawing is raised while the widget changes its own
 * tree, so that the handlers do not send those changes back as user actions.
 */
#include "vantu/modules/MModule_Dg.h"

#include "common/zUtils.h"

#include <QApplication>
#include <QDragMoveEvent>
#include <QDropEvent>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QMenu>
#include <QSplitter>
#include <QStackedWidget>
#include <QStandardItemModel>
#include <QStyle>
#include <QToolButton>
#include <QTreeView>
#include <QVBoxLayout>

namespace vantu::modules {

namespace {

// Holds the address of the TViewNode behind an item. This is also the role QStandardItem::setData
// uses when none is given, so a setData call without a role on these items would overwrite the
// pointer that nodeOf reads.
constexpr int NodeRole = Qt::UserRole + 1;

// The shared icon list's pictures, drawn from the desktop's own: a folder for the roots and
// folders of a page, a page for the objects.
QIcon imageOf(int Image) {
    // A number not listed falls to the file icon: 53 gives the computer, 101 the folder, 102 the
    // file.
    QStyle* style = QApplication::style();
    switch (Image) {
    case 53:
    case 199:
    case 234:
        return style->standardIcon(QStyle::SP_ComputerIcon);
    case 101:
    case 231:
    case 147:
    case 200:
    case 212:
    case 214:
    case 215:
    case 220:
    case 235:
    case 236:
    case 243:
    case 242:
    case 241:
        return style->standardIcon(QStyle::SP_DirIcon);
    default:
        return style->standardIcon(QStyle::SP_FileIcon);
    }
}

} // namespace

TModule_Dg::TModule_Dg(shell::TMainFormModel& MainForm, QWidget* Parent)
    : QWidget(Parent), m_explorer(std::make_unique<TModuleExplorer>(MainForm)) {
    setObjectName(QStringLiteral("Module_Dg"));
    m_explorer->View = this;

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);

    auto* banner = new QWidget(this);
    banner->setObjectName(QStringLiteral("pnlBanner"));
    auto* bannerLayout = new QHBoxLayout(banner);
    bannerLayout->setContentsMargins(4, 2, 4, 2);
    m_infoButton = new QToolButton(banner);
    m_infoButton->setObjectName(QStringLiteral("btnSpInfoView"));
    m_infoButton->setText(TranslateText(QStringLiteral("MODULE")));
    m_infoButton->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    QFont bold = m_infoButton->font();
    bold.setBold(true);
    m_infoButton->setFont(bold);
    connect(m_infoButton, &QToolButton::clicked, this,
            [this] { m_explorer->btnSpInfoViewClick(); });
    bannerLayout->addWidget(m_infoButton);
    bannerLayout->addStretch(1);
    layout->addWidget(banner);

    m_splitter = new QSplitter(Qt::Horizontal, this);
    m_splitter->setObjectName(QStringLiteral("spSplitterVert"));
    m_treePane = new QWidget(m_splitter);
    m_treePane->setObjectName(QStringLiteral("pnlTreeView"));
    auto* paneLayout = new QVBoxLayout(m_treePane);
    paneLayout->setContentsMargins(0, 0, 0, 0);
    paneLayout->setSpacing(0);
    auto* title = new QWidget(m_treePane);
    title->setObjectName(QStringLiteral("pnlTreeViewTitle"));
    auto* titleLayout = new QHBoxLayout(title);
    titleLayout->setContentsMargins(4, 2, 2, 2);
    m_treeTitle = new QLabel(title);
    titleLayout->addWidget(m_treeTitle, 1);
    m_bug = new QToolButton(title);
    m_bug->setObjectName(QStringLiteral("imgBug"));
    m_bug->setIcon(style()->standardIcon(QStyle::SP_TitleBarNormalButton));
    m_bug->setAutoRaise(true);
    connect(m_bug, &QToolButton::clicked, this, [this] { m_explorer->imgBugClick(); });
    titleLayout->addWidget(m_bug);
    m_cross = new QToolButton(title);
    m_cross->setObjectName(QStringLiteral("imgCross"));
    m_cross->setIcon(style()->standardIcon(QStyle::SP_TitleBarCloseButton));
    m_cross->setAutoRaise(true);
    connect(m_cross, &QToolButton::clicked, this, [this] { m_explorer->imgCrossClick(); });
    titleLayout->addWidget(m_cross);
    paneLayout->addWidget(title);

    m_tree = new QTreeView(m_treePane);
    m_tree->setObjectName(QStringLiteral("dxTreeView"));
    m_tree->setHeaderHidden(true);
    m_tree->setRootIsDecorated(true);
    m_tree->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_tree->setContextMenuPolicy(Qt::CustomContextMenu);
    m_tree->setDragDropMode(QAbstractItemView::DragDrop);
    // With the view's own default action set to ignore, the tree does not move rows by itself;
    // eventFilter decides what a drop does.
    m_tree->setDefaultDropAction(Qt::IgnoreAction);
    m_model = new QStandardItemModel(this);
    m_tree->setModel(m_model);
    // Two filters are needed because key presses reach the tree itself while drag and drop events
    // reach its viewport; eventFilter tells them apart by the watched object.
    m_tree->installEventFilter(this);
    m_tree->viewport()->installEventFilter(this);
    paneLayout->addWidget(m_tree, 1);

    m_client = new QStackedWidget(m_splitter);
    m_client->setObjectName(QStringLiteral("cbClient"));
    m_splitter->addWidget(m_treePane);
    m_splitter->addWidget(m_client);
    // Index 1 is the page stack, so the pages take the extra width when the window grows and the
    // tree pane keeps its own.
    m_splitter->setStretchFactor(1, 1);
    m_splitter->setSizes({220, 600});
    layout->addWidget(m_splitter, 1);

    m_popup = new QMenu(this);
    m_popup->setObjectName(QStringLiteral("pmTreeView"));

    // These connections must follow setModel, which gives the tree a new selection model. Both
    // signals are used because the selection can change while the current index is still the
    // former one; the second signal then reports the list again with the new current node at its
    // head.
    connect(m_tree->selectionModel(), &QItemSelectionModel::selectionChanged, this,
            [this] { selectionChanged(); });
    connect(m_tree->selectionModel(), &QItemSelectionModel::currentChanged, this,
            [this] { selectionChanged(); });
    connect(m_tree, &QTreeView::doubleClicked, this, [this] { m_explorer->DblClick(); });
    connect(m_tree, &QTreeView::expanded, this, [this](const QModelIndex& I) {
        if (!m_drawing)
            m_explorer->SetExpanded(nodeOf(I), true);
    });
    connect(m_tree, &QTreeView::collapsed, this, [this](const QModelIndex& I) {
        if (!m_drawing)
            m_explorer->SetExpanded(nodeOf(I), false);
    });
    connect(m_tree, &QTreeView::customContextMenuRequested, this,
            [this](const QPoint& Pos) { showPopup(Pos); });
    connect(m_model, &QStandardItemModel::itemChanged, this, [this](QStandardItem* Item) {
        if (m_drawing)
            return;
        QString error;
        // The text is copied out first because the command may rebuild the tree and delete Item,
        // which is not touched after EditValidate.
        const QString text = Item->text();
        const bool accepted = m_explorer->EditValidate(text, error);
        // The command redraws the tree; a refused name goes back on a node still drawn.
        if (!accepted && m_items.contains(m_explorer->FocusedNode)) {
            // Without the flag, putting the old caption back would fire itemChanged again and send
            // that caption to EditValidate.
            m_drawing = true;
            m_items[m_explorer->FocusedNode]->setText(m_explorer->FocusedNode->Caption);
            m_drawing = false;
        }
    });

    displayModeChanged();
    setVisible(false);
}

TModule_Dg::~TModule_Dg() {
    // The body runs before the members are destroyed, so the explorer's own teardown finds a null
    // View instead of a half-destroyed widget.
    m_explorer->View = nullptr;
}

TViewNode* TModule_Dg::nodeOf(const QModelIndex& Index) const {
    // Empty space below the rows yields an invalid index, so callers that pass the result on, such
    // as the drag handlers, can hand the explorer a null node.
    if (!Index.isValid())
        return nullptr;
    return static_cast<TViewNode*>(Index.data(NodeRole).value<void*>());
}

QStandardItem* TModule_Dg::itemOf(const TViewNode* Node) const {
    // Looks the address up without dereferencing it, so a null node or one that is not drawn
    // simply gives null.
    const auto it = m_items.find(Node);
    return it != m_items.end() ? it->second : nullptr;
}

void TModule_Dg::addItems(QStandardItem* Parent, TViewNode& Node) {
    auto* item = new QStandardItem(imageOf(Node.Image), Node.Caption);
    // The item only borrows the node. Nodes must therefore stay alive as long as their items are
    // drawn, or treeLoaded must run again.
    item->setData(QVariant::fromValue<void*>(&Node), NodeRole);
    item->setEditable(Node.Data != nullptr &&
                      (Node.Data->Kind == ctBatch || Node.Data->Kind == ctBacResJob ||
                       Node.Data->Kind == ctGlobalReport));
    // Profiles can be dragged and users can receive a drop; a node without Data can do neither.
    // These flags only open the gesture, and DragOver still decides on each target.
    item->setDragEnabled(Node.Data != nullptr && Node.Data->Kind == ctProfil);
    item->setDropEnabled(Node.Data != nullptr && Node.Data->Kind == ctUser);
    m_items[&Node] = item;
    Parent->appendRow(item);
    for (auto& child : Node.Children)
        addItems(item, *child);
}

void TModule_Dg::treeLoaded() {
    m_drawing = true;
    // The map goes first because clearing the model deletes the items it points to.
    m_items.clear();
    m_model->clear();
    if (TViewNode* top = m_explorer->Top())
        addItems(m_model->invisibleRootItem(), *top);
    // m_drawing is a plain flag, not a counter, so it is lowered here and treeStateChanged raises
    // it again for its own work.
    m_drawing = false;
    treeStateChanged();
}

void TModule_Dg::treeStateChanged() {
    m_drawing = true;
    const TTreeOptions& options = m_explorer->Options;
    m_tree->setSelectionMode(options.MultiSelect ? QAbstractItemView::ExtendedSelection
                                                 : QAbstractItemView::SingleSelection);
    m_tree->setEditTriggers(options.InPlaceEdit ? QAbstractItemView::EditKeyPressed
                                                : QAbstractItemView::NoEditTriggers);
    QItemSelection selection;
    m_explorer->ForEach([&](TViewNode& N) {
        QStandardItem* item = itemOf(&N);
        if (item == nullptr)
            return;
        // Setting the expansion emits expanded or collapsed, which the handlers drop while
        // m_drawing is set.
        m_tree->setExpanded(item->index(), N.Expanded);
        if (N.Selected)
            selection.select(item->index(), item->index());
    });
    if (QStandardItem* focused = itemOf(m_explorer->FocusedNode))
        m_tree->selectionModel()->setCurrentIndex(focused->index(), QItemSelectionModel::NoUpdate);
    m_tree->selectionModel()->select(selection, QItemSelectionModel::ClearAndSelect);
    m_drawing = false;
}

void TModule_Dg::selectionChanged() {
    if (m_drawing)
        return;
    std::vector<TViewNode*> nodes;
    // The current node goes to the front of the list if it is selected, and the others follow
    // without repeating it: with B current and A, B, C selected, the explorer gets B, A, C.
    TViewNode* current = nodeOf(m_tree->currentIndex());
    if (current != nullptr && m_tree->selectionModel()->isSelected(m_tree->currentIndex()))
        nodes.push_back(current);
    for (const QModelIndex& index : m_tree->selectionModel()->selectedIndexes())
        if (TViewNode* n = nodeOf(index); n != nullptr && n != current)
            nodes.push_back(n);
    // An empty selection is not reported, so the explorer keeps the one it had.
    if (!nodes.empty())
        m_explorer->SetSelection(nodes);
}

void TModule_Dg::displayModeChanged() {
    // Mode 0 hides the whole tree pane, mode 1 shows it with the m_bug button and mode 2 with the
    // m_cross button. The banner's arrow appears in every mode but 2.
    const int mode = m_explorer->DisplayMode;
    m_treePane->setVisible(mode != 0);
    // Floating and docked both keep the pane beside the pages; the pin shows which it is.
    m_cross->setVisible(mode == 2);
    m_bug->setVisible(mode == 1);
    m_infoButton->setIcon(mode == 2 ? QIcon() : style()->standardIcon(QStyle::SP_ArrowRight));
}

void TModule_Dg::setExplorerVisible(bool Shown) {
    setVisible(Shown);
}

void TModule_Dg::startRename() {
    if (QStandardItem* item = itemOf(m_explorer->FocusedNode)) {
        item->setEditable(true);
        // Opens the editor whatever edit triggers are set; the typed text comes back through the
        // itemChanged handler of the constructor.
        m_tree->edit(item->index());
    }
}

void TModule_Dg::titlesChanged() {
    m_infoButton->setText(m_explorer->BannerCaption);
    m_treeTitle->setText(m_explorer->TreeTitle);
    LayoutBanner();
}

void TModule_Dg::LayoutBanner() {
    // The width follows the caption, so this runs again after each change of title: a text 200
    // pixels wide gives a minimum of 340.
    m_infoButton->setMinimumWidth(
        m_infoButton->fontMetrics().horizontalAdvance(m_infoButton->text()) + 140);
}

void TModule_Dg::showPopup(const QPoint& Pos) {
    // Removes the former actions together with their connections, so an old entry cannot fire
    // beside a new one.
    m_popup->clear();
    const std::vector<TPopupItem> items = m_explorer->Popup;
    for (size_t i = 0; i < items.size(); ++i) {
        if (items[i].Caption == QLatin1String("-")) {
            m_popup->addSeparator();
            continue;
        }
        QAction* action = m_popup->addAction(items[i].Caption);
        action->setEnabled(items[i].Enabled);
        // The index counts separators too, so it matches the position in the explorer's Popup: in
        // Open, -, Delete, the last sends 2. It is captured by value because popup() returns
        // before the user chooses, when the local list is gone.
        connect(action, &QAction::triggered, this,
                [this, i] { m_explorer->PopupItemClick(int(i)); });
    }
    if (!items.empty())
        m_popup->popup(m_tree->viewport()->mapToGlobal(Pos));
}

bool TModule_Dg::eventFilter(QObject* Watched, QEvent* Event) {
    // Keys typed into the in-place editor go to the editor, not here.
    if (Watched == m_tree && Event->type() == QEvent::KeyPress) {
        // Returning true keeps the key from the tree, so its own handling of Enter, Delete and
        // Insert does not run.
        switch (static_cast<QKeyEvent*>(Event)->key()) {
        case Qt::Key_Return:
        case Qt::Key_Enter:
            m_explorer->KeyEnter();
            return true;
        case Qt::Key_Delete:
            m_explorer->KeyDelete();
            return true;
        case Qt::Key_Insert:
            m_explorer->KeyInsert();
            return true;
        default:
            break;
        }
    }
    if (Watched == m_tree->viewport()) {
        switch (Event->type()) {
        case QEvent::DragEnter:
            // Only a drag begun in this tree is taken. A drag that leaves and comes back passes
            // through EndDrag and then BeginDrag again.
            if (static_cast<QDropEvent*>(Event)->source() == m_tree) {
                m_explorer->BeginDrag();
                static_cast<QDropEvent*>(Event)->acceptProposedAction();
            } else {
                Event->ignore();
            }
            return true;
        case QEvent::DragMove: {
            auto* move = static_cast<QDragMoveEvent*>(Event);
            if (m_explorer->DragOver(nodeOf(m_tree->indexAt(move->position().toPoint()))))
                move->acceptProposedAction();
            else
                move->ignore();
            return true;
        }
        case QEvent::DragLeave:
            m_explorer->EndDrag();
            return true;
        case QEvent::Drop: {
            auto* drop = static_cast<QDropEvent*>(Event);
            // The target is resolved to a node before the command runs, since an index or item
            // might not outlive a redraw.
            TViewNode* target = nodeOf(m_tree->indexAt(drop->position().toPoint()));
            // The drop changes links, never the drawn tree itself.
            drop->setDropAction(Qt::IgnoreAction);
            drop->accept();
            m_explorer->DragDrop(target);
            return true;
        }
        default:
            break;
        }
    }
    return QWidget::eventFilter(Watched, Event);
}

// The page becomes a child of the explorer's page stack, which deletes it with itself if it still
// exists then. The mediator is held by reference and must outlive the page's use of it.
TIhmSub_Dg_Ge::TIhmSub_Dg_Ge(TModule_Dg& Explorer, TIhmSubMediator_Ge& Mediator)
    : QWidget(&Explorer.pageArea()), m_area(Explorer.pageArea()), m_mediator(Mediator) {
    m_area.addWidget(this);
}

void TIhmSub_Dg_Ge::ShowPage() {
    m_area.setCurrentWidget(this);
    // Needed when the page is already the current one: setCurrentWidget then does nothing, and a
    // page hidden by HidePage would stay hidden.
    show();
}

void TIhmSub_Dg_Ge::HidePage() {
    // The page stays the current one of the stack, so the area is blank until some page is shown.
    hide();
}

} // namespace vantu::modules

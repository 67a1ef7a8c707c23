/*
 * Builds the pages where a user picks what a backup job saves, edits its folders and restores from
 * its archive. Each page holds a TCheckViews, which shows a tree of check nodes, and on the two
 * main pages a list of files, as Qt items. A click goes from item to node, the node tree works out
 * the new states, and sync() paints them back; m_syncing keeps that painting from being taken for
 * more clicks. Nodes point into data owned by the page, so list rows go first, then nodes, then
 * the data. SetJob() loads a job before the page has anything to save or restore.
 */
#include "backup/UBckpPages.h"

#include "common/zUtils.h"
#include "common/zWaitCursor.h"
#include "platform/ui/MessageService.h"

#include <QAction>
#include <QButtonGroup>
#include <QDialogButtonBox>
#include <QDir>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QFileIconProvider>
#include <QFileInfo>
#include <QFileSystemModel>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMimeData>
#include <QMimeDatabase>
#include <QPushButton>
#include <QRadioButton>
#include <QSplitter>
#include <QStyle>
#include <QToolButton>
#include <QTreeView>
#include <QTreeWidget>
#include <QUrl>
#include <QVBoxLayout>

#include <iterator>

namespace vantu::backup {

// The title's size follows the widget's default font instead of being fixed: a 10 point font gives
// a 14 point title.
QLabel* captionPanel(const QString& Text, QWidget* Parent) {
    auto* label = new QLabel(Text, Parent);
    QFont font = label->font();
    font.setBold(true);
    font.setPointSizeF(font.pointSizeF() * 1.4);
    label->setFont(font);
    return label;
}

namespace {

// A state other than csChecked or csPartly comes out as unchecked, csNone included. Qt has no
// value for "no box", so sync() handles csNone for tree items before it gets here.
Qt::CheckState checkOf(int32_t State) {
    return State == csChecked  ? Qt::Checked
           : State == csPartly ? Qt::PartiallyChecked
                               : Qt::Unchecked;
}

// The restore page's pictures at the indexes its tree and list use (TRestorePicture): the
// style's icons, which follow the desktop's theme where there is one.
QList<QIcon> restorePictures(const QStyle& Style) {
    static constexpr QStyle::StandardPixmap kinds[] = {
        QStyle::SP_DirClosedIcon,
        QStyle::SP_DirOpenIcon,
        QStyle::SP_FileIcon,
        QStyle::SP_ComputerIcon,           // Configuration
        QStyle::SP_FileDialogContentsView, // Documents
        QStyle::SP_DesktopIcon,            // Images
        QStyle::SP_DriveNetIcon,           // Data Bases
        QStyle::SP_FileDialogListView,     // Variables
        QStyle::SP_FileDialogInfoView,     // Text Library
        QStyle::SP_FileDialogDetailedView, // Document Audit
        QStyle::SP_TitleBarNormalButton,   // Formulary
        QStyle::SP_DriveHDIcon,
    };
    // The tree and the list pick a picture by its index, so the array's order is part of its
    // meaning. A picture added to one side alone stops the build here; two swapped entries would
    // not be noticed.
    static_assert(std::size(kinds) == rpCount);
    QList<QIcon> pictures;
    for (const QStyle::StandardPixmap kind : kinds)
        pictures << Style.standardIcon(kind);
    return pictures;
}

// With one column the header is hidden, since it would only repeat the title. The column count
// also matters later: ShowFolder() fills in size and date only when the list has more than three
// columns.
QTreeWidget* newView(const QString& Name, const QStringList& Columns, QWidget* Parent) {
    auto* view = new QTreeWidget(Parent);
    view->setObjectName(Name);
    view->setColumnCount(int(Columns.size()));
    view->setHeaderLabels(Columns);
    view->setHeaderHidden(Columns.size() == 1);
    return view;
}

} // namespace

// --- tree and list views ----------------------------------------------------------------

TCheckViews::TCheckViews(QTreeWidget* TreeView, QTreeWidget* ListView, QObject* Parent)
    : QObject(Parent), m_treeView(TreeView), m_listView(ListView),
      m_folderIcon(QFileIconProvider().icon(QFileIconProvider::Folder)) {
    // Qt sends itemChanged for changes made by code as well as for clicks, so code that touches
    // items in a view sets m_syncing around it.
    connect(m_treeView, &QTreeWidget::itemChanged, this,
            [this](QTreeWidgetItem* Item, int) { treeChanged(Item); });
    // The folder dialog's tree has no list.
    if (m_listView == nullptr)
        return;
    // Links the tree model to the list model, so that a toggle in the tree can reach the rows
    // shown. List is a member, so the pointer lives as long as Tree does.
    Tree.ListView = &List;
    connect(m_listView, &QTreeWidget::itemChanged, this,
            [this](QTreeWidgetItem* Item, int) { listChanged(Item); });
    connect(m_treeView, &QTreeWidget::currentItemChanged, this, [this](QTreeWidgetItem* Item) {
        if (TCheckNode* node = NodeOf(Item))
            ShowFolder(node);
    });
}

// Makes the items again from Tree.Nodes. The earlier items are deleted, so a caller that wants to
// go back to a place must keep a node or its data, not an item. Call it after each change of
// Tree.Nodes made outside this class; until then m_nodes still maps items to the former nodes.
void TCheckViews::Rebuild() {
    m_syncing = true;
    m_treeView->clear();
    m_nodes.clear();
    // The items are made apart from the view and shown at once; from a list of their own, as an
    // archive's folders may nest deeply.
    QList<QTreeWidgetItem*> tops;
    // A stack of parent item and node takes the place of recursion. Pushing in reverse keeps the
    // order: for roots A and B, with A1 and A2 under A, the stack is B, A; A is popped and pushes
    // A2, A1; the items are then made as A, A1, A2, B. A parent's item thus exists before its
    // children need it.
    std::vector<std::pair<QTreeWidgetItem*, TCheckNode*>> pending;
    for (auto it = Tree.Nodes.rbegin(); it != Tree.Nodes.rend(); ++it)
        pending.emplace_back(nullptr, it->get());
    while (!pending.empty()) {
        const auto [parent, node] = pending.back();
        pending.pop_back();
        QTreeWidgetItem* item = parent ? addItem(parent, node) : newItem(node);
        if (parent == nullptr)
            tops << item;
        for (auto it = node->Children.rbegin(); it != node->Children.rend(); ++it)
            pending.emplace_back(item, it->get());
    }
    m_treeView->addTopLevelItems(tops);
    m_syncing = false;
    // sync() clears m_syncing when it ends, as the flag is no counter. It is therefore called
    // after the guarded part is over, not from within it.
    sync();
    m_treeView->expandToDepth(0);
}

// The item belongs to no view yet: the caller must attach it. It is entered in m_nodes at once,
// which is what lets a later click on it find its node.
QTreeWidgetItem* TCheckViews::newItem(TCheckNode* Node) {
    auto* item = new QTreeWidgetItem;
    item->setText(0, Node->Caption);
    if (Pictures.isEmpty() || Node->Data == nullptr) {
        item->setIcon(0, m_folderIcon);
    } else {
        item->setIcon(0, picture(Node->Data->ImageIndex, Node->Data->SelectedIndex));
        item->setData(0, PictureRole, Node->Data->ImageIndex);
    }
    m_nodes[item] = Node;
    return item;
}

// Joins two pictures into one icon that changes when its row is selected. The result is cached
// under the pair of indexes alone, so Pictures has to be set before the first item is made: a
// later change would still give the old joined icons. An index outside Pictures gives an empty
// icon.
QIcon TCheckViews::picture(int32_t Normal, int32_t Selected) {
    if (Normal == Selected)
        return Pictures.value(Normal);
    const auto known = m_pictures.find({Normal, Selected});
    if (known != m_pictures.end())
        return known->second;
    // Drawn at the sizes the pictures have, else at the small icons' size and twice that.
    const int side = m_treeView->style()->pixelMetric(QStyle::PM_SmallIconSize);
    // An icon that can be drawn at any size may report no sizes. With small icons of 16 pixels it
    // is then drawn at 16 and 32, the larger one for dense screens.
    auto sizesOf = [side](const QIcon& Picture) {
        const QList<QSize> sizes = Picture.availableSizes();
        return sizes.isEmpty() ? QList<QSize>{QSize(side, side), QSize(2 * side, 2 * side)} : sizes;
    };
    QIcon icon;
    const QIcon normal = Pictures.value(Normal);
    const QIcon selected = Pictures.value(Selected);
    for (const QSize& size : sizesOf(normal))
        icon.addPixmap(normal.pixmap(size), QIcon::Normal);
    for (const QSize& size : sizesOf(selected))
        icon.addPixmap(selected.pixmap(size), QIcon::Selected);
    m_pictures[{Normal, Selected}] = icon;
    return icon;
}

QTreeWidgetItem* TCheckViews::addItem(QTreeWidgetItem* Parent, TCheckNode* Node) {
    QTreeWidgetItem* item = newItem(Node);
    if (Parent)
        Parent->addChild(item);
    else
        m_treeView->addTopLevelItem(item);
    return item;
}

// Adds items just for the nodes that Expanding() reports, instead of calling Rebuild(), so the
// rest of the tree stays open and scrolled as it was. A new node is placed under its parent's
// item, so parents must come before their children in that result; a node whose parent has no item
// is not shown.
void TCheckViews::ListSubfoldersOnExpand() {
    connect(m_treeView, &QTreeWidget::itemExpanded, this, [this](QTreeWidgetItem* Item) {
        TCheckNode* node = NodeOf(Item);
        if (node == nullptr)
            return;
        const std::vector<TCheckNode*> added = Expanding(*node);
        m_syncing = true;
        for (TCheckNode* n : added)
            if (QTreeWidgetItem* parent = ItemOf(n->Parent))
                addItem(parent, n);
        m_syncing = false;
        sync();
    });
}

// List.Clear() is handed Tree, so call this while the nodes are still there, before Tree.Nodes is
// emptied or replaced. Without a list view only the model is cleared.
void TCheckViews::ClearList() {
    List.Clear(Tree);
    if (m_listView) {
        m_syncing = true;
        m_listView->clear();
        m_syncing = false;
    }
}

// A null item is simply not found, so callers may pass the result of itemAt() or currentItem()
// unchecked.
TCheckNode* TCheckViews::NodeOf(QTreeWidgetItem* Item) const {
    const auto it = m_nodes.find(Item);
    return it == m_nodes.end() ? nullptr : it->second;
}

// Searches all the items, as the map leads only from item to node. That is fine for a single
// lookup but slow if done for each node of a large tree.
QTreeWidgetItem* TCheckViews::ItemOf(const TCheckNode* Node) const {
    for (const auto& [item, node] : m_nodes)
        if (node == Node)
            return item;
    return nullptr;
}

// Fills the list for one folder. FilesOf gives file names and paths as two lists that run in step;
// List.ShowFolder() turns them and the node into rows, and each row becomes an item. Check boxes
// are left to sync() at the end.
void TCheckViews::ShowFolder(TCheckNode* Node) {
    if (m_listView == nullptr)
        return;
    QStringList names, paths;
    if (FilesOf)
        FilesOf(Node, names, paths);
    List.ShowFolder(Tree, Node, names, paths);
    m_syncing = true;
    m_listView->clear();
    QFileIconProvider icons;
    QMimeDatabase types;
    // Item i of the list stands for List.Rows[i]. Both sync() and listChanged() rely on that, so
    // the list view must not be sorted or have rows added by other means.
    for (const TCheckRow& row : List.Rows) {
        auto* item = new QTreeWidgetItem(m_listView);
        item->setText(0, row.Caption);
        // With pictures of its own, as on the restore page, a row is finished here: the file
        // details below are read from the disk, where an archived file need not exist.
        if (!Pictures.isEmpty() && RowPicture) {
            const int32_t shown = RowPicture(row);
            item->setIcon(0, picture(shown, shown));
            item->setData(0, PictureRole, shown);
            continue;
        }
        const QFileInfo info(row.Path);
        if (row.IsFolderRow) {
            item->setIcon(0, icons.icon(QFileIconProvider::Folder));
        } else {
            item->setIcon(0, icons.icon(QFileIconProvider::File));
            // Only a list with all four columns gets size and date, and only for a file that is
            // there; otherwise those cells stay empty.
            if (info.exists() && m_listView->columnCount() > 3) {
                item->setText(1, SizeInKo(info.size()));
                item->setText(3, info.lastModified().toString(Qt::TextDate));
            }
            // The type is told from the name's extension alone, so no file is opened to fill the
            // list. Long descriptions are cut to 80 characters.
            item->setText(2, types.mimeTypeForFile(row.Caption, QMimeDatabase::MatchExtension)
                                 .comment()
                                 .left(80));
        }
    }
    m_syncing = false;
    sync();
}

// Paints the states of all nodes and rows onto their items. The models decide: whatever Qt put in
// a box at a click is overwritten here, which is also how parents and children of the clicked item
// get their new look.
void TCheckViews::sync() {
    m_syncing = true;
    for (const auto& [item, node] : m_nodes) {
        if (node->State == csNone) {
            item->setFlags(item->flags() & ~Qt::ItemIsUserCheckable);
            // Clearing the flag only stops the user from changing the box. The box itself goes
            // away when the item has no check state value at all, hence the empty QVariant.
            item->setData(0, Qt::CheckStateRole, QVariant());
        } else {
            item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
            item->setCheckState(0, checkOf(node->State));
        }
    }
    // Stops at the shorter of the view and the rows, so the two may briefly differ in length.
    // Without a list view the loop does not start.
    for (int i = 0; m_listView && i < m_listView->topLevelItemCount() && i < int(List.Rows.size());
         ++i) {
        QTreeWidgetItem* item = m_listView->topLevelItem(i);
        item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
        item->setCheckState(0, checkOf(List.Rows[size_t(i)].State));
    }
    m_syncing = false;
}

// Asked before a toggle, because the toggle may give the root a state and the answer would then be
// lost. keepRootWithoutBox() uses it afterwards.
bool TCheckViews::rootWithoutBox() const {
    return !Tree.Nodes.empty() && Tree.Nodes.front()->State == csNone;
}

// The archive's root keeps no check box, whatever changed below it.
void TCheckViews::keepRootWithoutBox(bool NoBox) {
    if (!NoBox)
        return;
    Tree.Nodes.front()->State = csNone;
    // The root's data gets the state too, so that node and data agree.
    Tree.Nodes.front()->CopyToData();
}

// Handles a click on a tree box. The item's new check state is not read: the node still has the
// state from before the click, and ToggleNode() is told whether that was anything but unchecked. A
// partly checked folder therefore counts as checked. Changes made under m_syncing and nodes
// without a box are ignored.
void TCheckViews::treeChanged(QTreeWidgetItem* Item) {
    TCheckNode* node = NodeOf(Item);
    if (m_syncing || node == nullptr || node->State == csNone)
        return;
    const bool noBox = rootWithoutBox();
    Tree.ToggleNode(node, node->State != csUnchecked);
    keepRootWithoutBox(noBox);
    sync();
    // Called last, when models and views agree again, so the page may read either.
    if (OnToggled)
        OnToggled();
}

// The list's counterpart of treeChanged(): the item's position gives the row to toggle. A position
// beyond the rows is ignored.
void TCheckViews::listChanged(QTreeWidgetItem* Item) {
    if (m_syncing)
        return;
    const int row = m_listView->indexOfTopLevelItem(Item);
    if (row < 0 || row >= int(List.Rows.size()))
        return;
    const bool noBox = rootWithoutBox();
    List.ToggleItem(Tree, row);
    keepRootWithoutBox(noBox);
    sync();
    if (OnToggled)
        OnToggled();
}

// --- backup page ------------------------------------------------------------------------

TBackUpDlg::TBackUpDlg(QWidget* Parent) : QWidget(Parent) {
    setObjectName("TBackUpDlg");
    setWindowFlag(Qt::FramelessWindowHint);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(captionPanel("Back Up Selection", this));
    auto* intro = new QLabel("Use Back up to create a file  on this computer containing all "
                             "documents, databases, personal information, configuration files  "
                             "correctly on your computer",
                             this);
    intro->setWordWrap(true);
    layout->addWidget(intro);
    auto* buttons = new QHBoxLayout;
    BtBckpNow = new QPushButton("Back Up Now", this);
    BtBckpNow->setObjectName("BtBckpNow");
    sbtAddFolder = new QToolButton(this);
    sbtAddFolder->setText("Add Folder");
    sbtAddFolder->setObjectName("sbtAddFolder");
    sbtRemoveFolder = new QToolButton(this);
    sbtRemoveFolder->setText("Remove Folder");
    sbtRemoveFolder->setObjectName("sbtRemoveFolder");
    BtnSaveSelection = new QToolButton(this);
    BtnSaveSelection->setText("Save Selection");
    BtnSaveSelection->setObjectName("BtnSaveSelection");
    for (QWidget* w : {static_cast<QWidget*>(sbtAddFolder), static_cast<QWidget*>(sbtRemoveFolder),
                       static_cast<QWidget*>(BtnSaveSelection)})
        buttons->addWidget(w);
    buttons->addStretch();
    buttons->addWidget(BtBckpNow);
    layout->addLayout(buttons);
    auto* pathRow = new QHBoxLayout;
    pathRow->addWidget(new QLabel("Path:", this));
    edPath = new QLineEdit(this);
    edPath->setObjectName("edPath");
    edPath->setReadOnly(true);
    pathRow->addWidget(edPath, 1);
    layout->addLayout(pathRow);
    layout->addWidget(new QLabel("Check or uncheck folder to save", this));
    auto* split = new QSplitter(this);
    BckpTree = newView("BckpTree", {"Name"}, split);
    BckpList = newView("BckpList", {"Name", "Size", "Type", "Modified"}, split);
    layout->addWidget(split, 1);

    Views = new TCheckViews(BckpTree, BckpList, this);
    Views->ListSubfoldersOnExpand();
    // Modified is 0 after loading, 1 with unsaved changes and 2 once saved. Only 1 makes
    // AskSaveOnClose() ask.
    Views->OnToggled = [this] { Modified = 1; };
    // Lists the files straight from the disk each time a folder is shown, sorted by name and
    // without those of its subfolders. Files that do not belong to the node's category are left
    // out. A node without data, or whose path is no folder, lists none.
    Views->FilesOf = [](TCheckNode* Node, QStringList& Names, QStringList& Paths) {
        if (!Node->Data || !QFileInfo(Node->Data->Path).isDir())
            return;
        for (const QFileInfo& f : QDir(Node->Data->Path).entryInfoList(QDir::Files, QDir::Name))
            if (IsFileOfCategory(f.fileName(), Node->Data->Category)) {
                Names << f.fileName();
                Paths << f.filePath();
            }
    };
    connect(BckpTree, &QTreeWidget::currentItemChanged, this, [this](QTreeWidgetItem* Item) {
        const TCheckNode* node = Views->NodeOf(Item);
        edPath->setText(node && node->Data ? node->Data->Path : QString());
    });
    connect(BtnSaveSelection, &QToolButton::clicked, this, [this] { SaveSelection(); });
    // Both folder buttons open the same dialog, since folders are added and deleted in it alike.
    connect(sbtAddFolder, &QToolButton::clicked, this, [this] { EditFolders(); });
    connect(sbtRemoveFolder, &QToolButton::clicked, this, [this] { EditFolders(); });
    connect(BtBckpNow, &QPushButton::clicked, this, [this] { BackupNow(); });
}

TBackUpDlg::~TBackUpDlg() = default;

// Shows the selection stored in the job's file. If the file is absent, cannot be opened, or holds
// no readable tree, the default selection takes its place, so the page is not left with an empty
// tree on that account. Loading counts as no change: Modified is reset last.
void TBackUpDlg::SetJob(const QString& JobName) {
    m_jobPath = JobsFolder() + JobName + ".bkf";
    // The list and the tree point into the selection: they go first.
    Views->ClearList();
    Views->Tree.Nodes.clear();
    Selection.clear();
    bool opened = false;
    if (QFileInfo::exists(m_jobPath)) {
        TBckpTreeNtt job(m_jobPath, opened);
        if (opened) {
            job.GetBackupFileName(m_backupFile);
            // A failed read may have left some nodes behind; they are dropped so that the default
            // selection is used whole.
            if (!job.ReadDataNodes("Tree", Selection))
                Selection.clear();
            TakeFormatLibrary(Selection);
        }
    }
    if (Selection.empty())
        Selection = DefaultSelection();
    BtBckpNow->setEnabled(!m_backupFile.isEmpty());
    ShowSelection(Views->Tree, Selection);
    Views->Rebuild();
    Modified = 0;
}

// The page does not call this itself; its host has to, before the page goes. Any answer but Yes
// leaves the job's file as it was.
void TBackUpDlg::AskSaveOnClose() {
    if (Modified == 1 && messages().messageBox("Save back up selection before close ?", "Warning",
                                               mtWarning, mbYesNo) == mrYes)
        SaveSelection();
}

void TBackUpDlg::SaveSelection() {
    try {
        TBckpTreeNtt(m_jobPath).WriteDataNodes("Tree", Selection);
        // Reached only when the write did not throw. After a failure Modified keeps its value, so
        // unsaved changes are still asked about on closing.
        Modified = 2;
    } catch (const std::exception& E) {
        messages().messageBox(QString::fromStdString(E.what()), "Error", mtError, mbOK);
    }
}

// Backs up Selection as it stands in memory, whether or not it was saved to the job. Without an
// archive name nothing happens.
void TBackUpDlg::BackupNow() {
    if (m_backupFile.isEmpty())
        return;
    setCursor(Qt::WaitCursor);
    try {
        const TBackupResult result = Backup(Selection, m_backupFile);
        // Stored only after Backup() returned: if it throws, the job keeps the file count of its
        // previous backup.
        TBckpTreeNtt(m_jobPath).SetFilesNumber(result.FilesAdded);
        // Collisions and unstorable names do not stop a backup. The other files are in the
        // archive, and the user is told which ones are not.
        if (!result.Collisions.isEmpty())
            messages().messageBox("These files were not backed up: another file of the same "
                                  "folder has the same first 28 characters.\n\n" +
                                      result.Collisions.join('\n'),
                                  "Warning", mtWarning, mbOK);
        if (!result.Unstorable.isEmpty())
            messages().messageBox("These files and folders were not backed up: their names hold "
                                  "characters a backup archive cannot store.\n\n" +
                                      result.Unstorable.join('\n'),
                                  "Warning", mtWarning, mbOK);
    } catch (const std::exception& E) {
        messages().messageBox(QString::fromStdString(E.what()), "Error", mtError, mbOK);
    }
    unsetCursor();
}

// The dialog works on copies of the categories, so Cancel needs no undoing; only Ok moves them
// into the page's selection.
void TBackUpDlg::EditFolders() {
    TAddFoldersDlg dialog(Selection, this);
    if (dialog.exec() == QDialog::Accepted)
        TakeFolderDialog(dialog);
    Views->ClearList();
}

// Replaces the page's folder categories with the dialog's and keeps the rest. The data nodes are
// moved, not copied, so Dialog.Categories is empty afterwards and the dialog must not be used for
// further editing.
void TBackUpDlg::TakeFolderDialog(TAddFoldersDlg& Dialog) {
    // The page's nodes point into the categories about to be destroyed, so they go before
    // Selection is replaced.
    Views->ClearList();
    Views->Tree.Nodes.clear();
    TDataNodeList taken;
    for (auto& k : Selection)
        if (!IsFolderDialogCategory(k->DisplayName))
            taken.push_back(std::move(k));
    for (auto& k : Dialog.Categories)
        taken.push_back(std::move(k));
    Dialog.Categories.clear();
    // The old list now holds emptied entries and the categories left behind above; this assignment
    // destroys them.
    Selection = std::move(taken);
    // Ok without an edit leaves Modified alone, so earlier unsaved changes are not forgotten.
    if (Dialog.Changed)
        Modified = 1;
    ApplyFolderDialogOrder();
}

// Puts the categories in a fixed order by caption. Those with a caption not listed follow in the
// order they had: Variables, Other, Images becomes Images, Variables, Other.
void TBackUpDlg::ApplyFolderDialogOrder() {
    Views->ClearList();
    Views->Tree.Nodes.clear();
    static const char* const order[] = {"Configuration",  "Documents", "Images",    "Data Bases",
                                        "Document Audit", "Formulary", "Variables", "Text Library"};
    TDataNodeList ordered;
    for (const char* caption : order)
        for (auto& k : Selection)
            if (k && k->DisplayName == caption)
                ordered.push_back(std::move(k));
    // Entries taken by the first loop are null by now, so what is left here are the unlisted ones,
    // and none is added twice.
    for (auto& k : Selection)
        if (k)
            ordered.push_back(std::move(k));
    Selection = std::move(ordered);
    ShowSelection(Views->Tree, Selection);
    Views->Rebuild();
}

// --- folder dialog ---------------------------------------------------------------------

namespace {

// Searches depth first for the node that shows this very data object; two folders with equal names
// are not confused. Data nodes outlive a rebuild of the view tree, which makes them the way to
// find a place again.
TCheckNode* findNode(const std::vector<std::unique_ptr<TCheckNode>>& Nodes, const TDataNode* Data) {
    for (const auto& n : Nodes) {
        if (n->Data == Data)
            return n.get();
        if (TCheckNode* found = findNode(n->Children, Data))
            return found;
    }
    return nullptr;
}

} // namespace

// Limits which files the dialog's browser shows. The model compares names without regard to case,
// as its filter does not ask for case, so "*.JPG" also shows "a.jpg".
const QStringList TAddFoldersDlg::ShellFilter = {
    "*.dct",  "*.dat",  "*.BMP",  "*.DXF", "*.EPS", "*.FPX", "*.IMG", "*.JPG",
    "*.JPEG", "*.JIF",  "*.JFIF", "*.PCD", "*.PCX", "*.DCX", "*.PNG", "*.TGA",
    "*.TIF",  "*.TIFF", "*.XIF",  "*.WMF", "*.WPG", "*.db",  "*.dbf"};

TAddFoldersDlg::TAddFoldersDlg(const TDataNodeList& Selection, QWidget* Parent) : QDialog(Parent) {
    setObjectName("TAddFoldersDlg");
    setWindowTitle("Add Folder - ");
    auto* layout = new QVBoxLayout(this);
    auto* pathRow = new QHBoxLayout;
    pathRow->addWidget(new QLabel("Path:", this));
    edPath = new QLineEdit(this);
    edPath->setObjectName("edPath");
    edPath->setReadOnly(true);
    pathRow->addWidget(edPath, 1);
    layout->addLayout(pathRow);

    auto* split = new QSplitter(this);
    auto* selection = new QGroupBox("Folder Selection", split);
    auto* selectionLayout = new QVBoxLayout(selection);
    DirTree = newView("DirTree", {"Name"}, selection);
    DirTree->setContextMenuPolicy(Qt::CustomContextMenu);
    DirTree->setAcceptDrops(true);
    DirTree->viewport()->setAcceptDrops(true);
    // In a scrolling view the drag and drop events go to the viewport, not to the tree itself, so
    // the filter has to sit there.
    DirTree->viewport()->installEventFilter(this);
    selectionLayout->addWidget(DirTree);

    auto* browser = new QGroupBox("File Browser", split);
    auto* browserLayout = new QVBoxLayout(browser);
    m_folders = new QFileSystemModel(this);
    m_folders->setFilter(QDir::AllDirs | QDir::NoDotAndDotDot);
    m_folders->setReadOnly(true);
    // The model reads no folders until it has a root path.
    m_folders->setRootPath(QDir::rootPath());
    ShellTree = new QTreeView(browser);
    ShellTree->setObjectName("ShellTree");
    ShellTree->setModel(m_folders);
    for (int c = 1; c < m_folders->columnCount(); ++c)
        ShellTree->hideColumn(c);
    ShellTree->setHeaderHidden(true);
    m_files = new QFileSystemModel(this);
    // AllDirs keeps the folders whatever their names; the name filters then apply to files only.
    // Plain Dirs would hide the folders that match no pattern.
    m_files->setFilter(QDir::AllDirs | QDir::Files | QDir::NoDotAndDotDot);
    m_files->setNameFilters(ShellFilter);
    // Files that do not match are hidden; by default the model would show them greyed out.
    m_files->setNameFilterDisables(false);
    m_files->setReadOnly(true);
    ShellList = new QTreeView(browser);
    ShellList->setObjectName("ShellList");
    ShellList->setModel(m_files);
    ShellList->setRootIsDecorated(false);
    ShellList->setItemsExpandable(false);
    ShellList->setSelectionMode(QAbstractItemView::ExtendedSelection);
    ShellList->setEditTriggers(QAbstractItemView::NoEditTriggers);
    // Folders are dragged out of the browser, and nothing can be dropped on it, so it cannot move
    // or change files on the disk.
    for (QTreeView* view : {ShellTree, ShellList}) {
        view->setDragEnabled(true);
        view->setDragDropMode(QAbstractItemView::DragOnly);
    }
    auto* shellSplit = new QSplitter(Qt::Vertical, browser);
    shellSplit->addWidget(ShellTree);
    shellSplit->addWidget(ShellList);
    browserLayout->addWidget(shellSplit, 1);
    auto* hint = new QLabel("Use drag and drop to add a folder to your folder selection ", browser);
    hint->setWordWrap(true);
    browserLayout->addWidget(hint);
    layout->addWidget(split, 1);

    auto* buttons = new QDialogButtonBox(this);
    BtnOk = buttons->addButton("Ok", QDialogButtonBox::AcceptRole);
    BtnCancel = buttons->addButton("Cancel", QDialogButtonBox::RejectRole);
    BtnOk->setObjectName("BtnOk");
    BtnCancel->setObjectName("BtnCancel");
    layout->addWidget(buttons);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);

    DeleteFolderAction = new QAction("Delete Folder", this);
    connect(DeleteFolderAction, &QAction::triggered, this,
            [this] { DeleteFolder(DirTree->currentItem()); });
    connect(DirTree, &QWidget::customContextMenuRequested, this, [this](const QPoint& At) {
        QTreeWidgetItem* item = DirTree->itemAt(At);
        if (item == nullptr)
            return;
        // The menu's action deletes the current item, so the item under the pointer is made
        // current first. Otherwise a right click could delete a folder selected earlier.
        DirTree->setCurrentItem(item);
        const TCheckNode* node = Views->NodeOf(item);
        DeleteFolderAction->setVisible(node && node->Data && node->Data->IsFolder());
        QMenu menu(this);
        menu.addAction(DeleteFolderAction);
        menu.exec(DirTree->viewport()->mapToGlobal(At));
    });
    connect(DirTree, &QTreeWidget::currentItemChanged, this, [this](QTreeWidgetItem* Item) {
        const TCheckNode* node = Views->NodeOf(Item);
        edPath->setText(node && node->Data ? node->Data->Path : QString());
    });
    connect(ShellTree, &QTreeView::clicked, this, [this](const QModelIndex& Index) {
        const QString folder = m_folders->filePath(Index);
        // setRootPath() makes the model load the folder and returns its index, which the list
        // needs as its root.
        ShellList->setRootIndex(m_files->setRootPath(folder));
    });
    const QString start = QDir::homePath();
    ShellTree->setCurrentIndex(m_folders->index(start));
    ShellList->setRootIndex(m_files->setRootPath(start));

    // The categories of folders of the user's choice, copied: Cancel leaves the page's own.
    for (const auto& k : Selection) {
        if (!IsFolderDialogCategory(k->DisplayName))
            continue;
        auto copy = std::make_unique<TDataNode>();
        copy->Assign(*k);
        copy->FixParents();
        Categories.push_back(std::move(copy));
    }
    // The handlers connected above use Views, which exists from here on. They are not called
    // sooner because the tree gets its first items in rebuild() below.
    Views = new TCheckViews(DirTree, nullptr, this);
    Views->ListSubfoldersOnExpand();
    Views->OnToggled = [this] { Changed = true; };
    rebuild(nullptr);
    resize(760, 480);
}

TAddFoldersDlg::~TAddFoldersDlg() = default;

// Makes the tree again from Categories and scrolls to the item of the given data, if it is still
// shown. The place is passed as data because neither nodes nor items survive the call; scrolling
// also opens the folders above the item.
void TAddFoldersDlg::rebuild(const TDataNode* Visible) {
    ShowSelection(Views->Tree, Categories);
    Views->Rebuild();
    if (const TCheckNode* node = Visible ? findNode(Views->Tree.Nodes, Visible) : nullptr)
        if (QTreeWidgetItem* item = Views->ItemOf(node))
            DirTree->scrollToItem(item);
}

// Adds the dropped folders below the item's node. True means at least one was added: of three
// paths with one refused, the user gets one warning and the other two appear. An item without data
// or without a check box takes no folders.
bool TAddFoldersDlg::DropFolders(QTreeWidgetItem* Item, const QStringList& Paths) {
    TCheckNode* node = Views->NodeOf(Item);
    if (node == nullptr || node->Data == nullptr || node->State == csNone)
        return false;
    std::vector<TDataNode*> added;
    // The qualified name is needed: inside the class the plain one would find this method instead
    // of the function that changes the data.
    const QStringList refused =
        backup::DropFolders(*node->Data, node->Parent == nullptr, Paths, &added);
    for (qsizetype i = 0; i < refused.size(); ++i)
        messages().messageBox("Directory Already exists in the same location", "Warning", mtWarning,
                              mbOK);
    if (added.empty())
        return false;
    Changed = true;
    // From here on the node looked up at the start must not be used, as the view tree is made
    // anew. The added folders are found again by their data.
    ShowSelection(Views->Tree, Categories);
    // A new folder is checked: its parents say so.
    for (const TDataNode* data : added)
        if (TCheckNode* shown = findNode(Views->Tree.Nodes, data))
            Views->Tree.PropagateUp(shown);
    Views->Rebuild();
    if (QTreeWidgetItem* item = Views->ItemOf(findNode(Views->Tree.Nodes, added.back())))
        DirTree->scrollToItem(item);
    return true;
}

// Only a folder below another node can be deleted; a category at the top has no parent and stays.
bool TAddFoldersDlg::DeleteFolder(QTreeWidgetItem* Item) {
    const TCheckNode* node = Views->NodeOf(Item);
    if (node == nullptr || node->Data == nullptr || !node->Data->IsFolder() ||
        node->Data->Parent == nullptr)
        return false;
    // Fetched before the deletion, since the folder's data must not be read after it. It is also
    // where the tree scrolls to afterwards.
    const TDataNode* parent = node->Data->Parent;
    backup::DeleteFolder(*node->Data);
    Changed = true;
    rebuild(parent);
    return true;
}

// Takes over drag and drop on the selection tree; returning true keeps the tree widget's own
// handling out. Everything else goes on to QDialog.
bool TAddFoldersDlg::eventFilter(QObject* Watched, QEvent* Event) {
    if (Watched != DirTree->viewport())
        return QDialog::eventFilter(Watched, Event);
    switch (Event->type()) {
    case QEvent::DragEnter:
    case QEvent::DragMove: {
        auto* drag = static_cast<QDropEvent*>(Event);
        const bool onNode = Views->NodeOf(DirTree->itemAt(drag->position().toPoint())) != nullptr;
        // A drag may enter anywhere, since Qt sends no moves after a refused enter and the user
        // could then not reach a folder from an empty spot. While moving, only a spot over a node
        // is accepted.
        if (drag->mimeData()->hasUrls() && (onNode || Event->type() == QEvent::DragEnter))
            drag->acceptProposedAction();
        else
            drag->ignore();
        return true;
    }
    case QEvent::Drop: {
        auto* drop = static_cast<QDropEvent*>(Event);
        QStringList paths;
        // Links to places that are not on a local file system are skipped, as folders are added by
        // path.
        for (const QUrl& url : drop->mimeData()->urls())
            if (url.isLocalFile())
                paths << url.toLocalFile();
        DropFolders(DirTree->itemAt(drop->position().toPoint()), paths);
        drop->acceptProposedAction();
        return true;
    }
    default:
        return QDialog::eventFilter(Watched, Event);
    }
}

// --- restore page -----------------------------------------------------------------------

TBckpResDlg::TBckpResDlg(QWidget* Parent) : QWidget(Parent) {
    setObjectName("TBckpResDlg");
    setWindowFlag(Qt::FramelessWindowHint);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(captionPanel(TranslateText("Restore"), this));

    auto* methods = new QGroupBox(TranslateText("Restore Method"), this);
    auto* methodLayout = new QVBoxLayout(methods);
    rbNoReplace =
        new QRadioButton(TranslateText("Do not replace existing files (recommended)"), methods);
    rbReplaceOldest =
        new QRadioButton(TranslateText("Replace only the oldest files on disk"), methods);
    rbReplaceAlways =
        new QRadioButton(TranslateText("Always replace files on my computer"), methods);
    rbNoReplace->setObjectName("rbNoReplace");
    rbReplaceOldest->setObjectName("rbReplaceOldest");
    rbReplaceAlways->setObjectName("rbReplaceAlways");
    // The button is not offered but still exists, so a job that has method 1 stored is shown with
    // it checked in SetJob() and keeps that method.
    rbReplaceOldest->setVisible(false);
    methodLayout->addWidget(rbNoReplace);
    methodLayout->addWidget(rbReplaceOldest);
    methodLayout->addWidget(rbReplaceAlways);
    layout->addWidget(methods);

    auto* locations = new QGroupBox(TranslateText("File Location"), this);
    auto* locationLayout = new QVBoxLayout(locations);
    rbOriginalLocation = new QRadioButton(TranslateText("Original Location"), locations);
    rbOtherLocation = new QRadioButton(TranslateText("Other Location"), locations);
    rbOriginalLocation->setObjectName("rbOriginalLocation");
    rbOtherLocation->setObjectName("rbOtherLocation");
    locationLayout->addWidget(rbOriginalLocation);
    auto* otherRow = new QHBoxLayout;
    otherRow->addWidget(rbOtherLocation);
    edRestoreLocation = new QLineEdit(locations);
    edRestoreLocation->setObjectName("edRestoreLocation");
    edRestoreLocation->setReadOnly(true);
    otherRow->addWidget(edRestoreLocation, 1);
    btBrowse = new QPushButton(TranslateText("Browse..."), locations);
    btBrowse->setObjectName("btBrowse");
    otherRow->addWidget(btBrowse);
    locationLayout->addLayout(otherRow);
    BtRestoreNow = new QPushButton(TranslateText("Restore Now"), locations);
    BtRestoreNow->setObjectName("BtRestoreNow");
    locationLayout->addWidget(BtRestoreNow, 0, Qt::AlignRight);
    layout->addWidget(locations);

    auto* pathRow = new QHBoxLayout;
    pathRow->addWidget(new QLabel(TranslateText("Path:"), this));
    edPath = new QLineEdit(this);
    edPath->setObjectName("edPath");
    edPath->setReadOnly(true);
    pathRow->addWidget(edPath, 1);
    layout->addLayout(pathRow);
    layout->addWidget(new QLabel(TranslateText("Check or uncheck folder to restore"), this));
    auto* split = new QSplitter(this);
    RestoreTree = newView("RestoreTree", {TranslateText("Name")}, split);
    RestoreList = newView("RestoreList", {TranslateText("Name")}, split);
    layout->addWidget(split, 1);

    // Each group of buttons is exclusive on its own.
    auto* methodGroup = new QButtonGroup(this);
    for (QRadioButton* b : {rbNoReplace, rbReplaceOldest, rbReplaceAlways})
        methodGroup->addButton(b);
    auto* locationGroup = new QButtonGroup(this);
    locationGroup->addButton(rbOriginalLocation);
    locationGroup->addButton(rbOtherLocation);

    Views = new TCheckViews(RestoreTree, RestoreList, this);
    // Set before SetJob() makes the first items: newItem() and ShowFolder() fall back to plain
    // folder and file icons while Pictures is empty.
    Views->Pictures = restorePictures(*style());
    Views->RowPicture = &RestoreRowPicture;
    Views->FilesOf = [this](TCheckNode* Node, QStringList& Names, QStringList& Paths) {
        if (!m_archive || !Node->Data)
            return;
        QStringList captions = CollectNodeCaptions(Node);
        captions.removeLast();
        // ListFiles() takes no folder, it lists the archive's current one, so the path has to be
        // set before each listing. Other code must not count on the current path staying where it
        // was.
        m_archive->SetCurrentPath(captions);
        const QString folder = SourcePath(*Node);
        for (const QString& name : m_archive->ListFiles()) {
            Names << name;
            // Nothing is put between folder and name, so SourcePath() has to end with its
            // separator.
            Paths << folder + name;
        }
    };
    connect(RestoreTree, &QTreeWidget::currentItemChanged, this, [this](QTreeWidgetItem* Item) {
        const TCheckNode* node = Views->NodeOf(Item);
        edPath->setText(node && node->Data ? SourcePath(*node) : QString());
    });
    // A switch between radio buttons sends toggled twice, once for the button going off. Only the
    // one going on sets the value: 0, 1 or 2 for the method.
    connect(rbNoReplace, &QRadioButton::toggled, this, [this](bool On) {
        if (On)
            Method = 0;
    });
    connect(rbReplaceOldest, &QRadioButton::toggled, this, [this](bool On) {
        if (On)
            Method = 1;
    });
    connect(rbReplaceAlways, &QRadioButton::toggled, this, [this](bool On) {
        if (On)
            Method = 2;
    });
    connect(rbOriginalLocation, &QRadioButton::toggled, this, [this](bool On) {
        if (!On)
            return;
        Location = 0;
        // The folder is kept aside so that Other Location can bring it back: with "/data/out"
        // chosen, Original empties the field and a return to Other shows "/data/out" again. An
        // empty folder does not overwrite the one remembered.
        RememberedLocation = CurrentLocation.isEmpty() ? RememberedLocation : CurrentLocation;
        CurrentLocation.clear();
        edRestoreLocation->clear();
        updateButtons();
    });
    connect(rbOtherLocation, &QRadioButton::toggled, this, [this](bool On) {
        if (!On)
            return;
        Location = 1;
        CurrentLocation = RememberedLocation;
        edRestoreLocation->setText(CurrentLocation);
        updateButtons();
    });
    connect(btBrowse, &QPushButton::clicked, this, [this] {
        const QString folder =
            messages().selectDirectory(TranslateText("Files Location"), CurrentLocation);
        // An empty answer means the dialog was cancelled; the earlier folder stays.
        if (folder.isEmpty())
            return;
        CurrentLocation = folder;
        edRestoreLocation->setText(folder);
        updateButtons();
    });
    connect(BtRestoreNow, &QPushButton::clicked, this, [this] { RestoreNow(); });
}

// Saves the restore choices in the job's file. Without a job there is no file to write. Exceptions
// must be caught here, as one leaving a destructor ends the program.
TBckpResDlg::~TBckpResDlg() {
    if (m_jobPath.isEmpty())
        return;
    try {
        TBckpTreeNtt job(m_jobPath);
        job.SetRestoreMethod(Method);
        job.SetRestoreLocation(Location);
        job.SetFilesLocation(CurrentLocation);
    } catch (const std::exception&) {
        // The page goes all the same; the choices are only remembered for the next time.
    }
}

// Restoring needs an open archive and, for another location, a chosen folder. Call this after any
// change of m_archive, Location or CurrentLocation.
void TBckpResDlg::updateButtons() {
    const bool archive = m_archive != nullptr;
    btBrowse->setEnabled(Location == 1);
    BtRestoreNow->setEnabled(archive && (Location == 0 || !CurrentLocation.isEmpty()));
}

// Loads a job's restore choices and its archive's tree. A missing archive is no error: the page
// shows an empty tree and Restore Now stays disabled. One that cannot be read gives the same, plus
// a message.
void TBckpResDlg::SetJob(const QString& JobName) {
    m_jobPath = JobsFolder() + JobName + ".bkf";
    m_backupFile.clear();
    if (QFileInfo::exists(m_jobPath)) {
        TBckpTreeNtt job(m_jobPath);
        job.GetBackupFileName(m_backupFile);
        job.GetRestoreMethod(Method);
        job.GetRestoreLocation(Location);
        job.GetFilesLocation(RememberedLocation);
    }
    // The order counts: rows point to nodes, and nodes to data in m_owned, so each goes before
    // what it points to.
    Views->ClearList();
    Views->Tree.Nodes.clear();
    m_archive.reset();
    m_owned.clear();
    QString failure;
    {
        // An archive's tree may take a while to read and show.
        const TWaitCursor hourglass;
        if (!m_backupFile.isEmpty() && QFileInfo::exists(m_backupFile)) {
            try {
                m_archive = std::make_unique<TAbArchiveReader>(m_backupFile);
                LoadArchiveTree(Views->Tree, *m_archive, m_owned);
            } catch (const std::exception& E) {
                // Loading may have failed halfway, so the reader, nodes and data are all dropped;
                // a partial tree would look like the whole archive.
                m_archive.reset();
                Views->Tree.Nodes.clear();
                m_owned.clear();
                failure = QStringLiteral("\"%1\": %2").arg(m_backupFile, E.what());
            }
        }
        Views->Rebuild();
    }
    // Shown only now, after the block above has ended the hourglass, so the user does not answer a
    // message under a wait cursor.
    if (!failure.isEmpty())
        messages().messageBox(failure, TranslateText("Error"), mtError, mbOK);
    (Method == 2 ? rbReplaceAlways : Method == 1 ? rbReplaceOldest : rbNoReplace)->setChecked(true);
    // Checking a button runs its handler, which writes Location, so the stored value is copied
    // first. Any value but 0 counts as another location: a stored 2 checks rbOtherLocation and
    // becomes 1.
    const int32_t location = Location;
    rbOriginalLocation->setChecked(location == 0);
    rbOtherLocation->setChecked(location != 0);
    Location = location == 0 ? 0 : 1;
    // The handlers run only when a button really changes. If the previous job had the same choice
    // they stay silent, so folder, field and buttons are set here as well.
    CurrentLocation = Location == 1 ? RememberedLocation : QString();
    edRestoreLocation->setText(CurrentLocation);
    updateButtons();
}

// Restores what is checked in the tree. Restore() is not given Location: while Original Location
// is chosen CurrentLocation is empty, and that is how it can tell.
void TBckpResDlg::RestoreNow() {
    if (!m_archive)
        return;
    setCursor(Qt::WaitCursor);
    try {
        const TRestoreResult result = Restore(Views->Tree, *m_archive, Method, CurrentLocation);
        // Staged configuration files get their own step before the failures are reported. Failures
        // do not undo the files already restored.
        if (!result.Staged.isEmpty())
            ConfirmConfiguration(result.Staged, Method);
        if (!result.Failures.isEmpty())
            messages().messageBox(TranslateText("These files were not restored; the files on "
                                                "disk are as they were:") +
                                      "\n\n" + result.Failures.join('\n'),
                                  TranslateText("Warning"), mtWarning, mbOK);
    } catch (const std::exception& E) {
        messages().messageBox(QString::fromStdString(E.what()), TranslateText("Error"), mtError,
                              mbOK);
    }
    // Reached after a caught exception too, so the wait cursor does not stay on the page.
    unsetCursor();
}

} // namespace vantu::backup

#pragma once

#include "backup/UAbCompoundFile.h"
#include "backup/UBckpRun.h"

#include <QDialog>
#include <QIcon>
#include <QWidget>

#include <map>
#include <memory>

class QAction;
class QFileSystemModel;
class QLabel;
class QTreeView;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QToolButton;
class QTreeWidget;
class QTreeWidgetItem;

// The backup and restore pages: borderless widgets shown in the host's panel, thin views over
// the tree and list rules and the runs.
namespace vantu::backup {

// The bold caption at the top of the plug-in's pages.
QLabel* captionPanel(const QString& Text, QWidget* Parent);

// The item data role holding the index in TCheckViews::Pictures of the picture an item shows.
inline constexpr int PictureRole = Qt::UserRole + 1;

// A three-state tree and its companion list drawn in two QTreeWidgets; a click on a check box
// goes through the rules and every state shown is read back from them.
class TCheckViews : public QObject {
public:
    TCheckViews(QTreeWidget* TreeView, QTreeWidget* ListView, QObject* Parent);

    TCheckTree Tree;
    TCheckList List;
    // The page's own pictures, by index: a tree item shows its data's ImageIndex, and its
    // SelectedIndex while selected; a list row the one RowPicture gives. Without them the
    // system's folder and file icons are shown.
    QList<QIcon> Pictures;
    std::function<int32_t(const TCheckRow&)> RowPicture;
    // Called after a check box changed the selection.
    std::function<void()> OnToggled;
    // The files of a folder for the list: names and full paths.
    std::function<void(TCheckNode*, QStringList&, QStringList&)> FilesOf;

    void Rebuild();
    // Empties the list; before the tree's nodes go, since its rows point at them.
    void ClearList();
    void ShowFolder(TCheckNode* Node);
    // Opening a folder node lists its children's subfolders (the pages over folders on disk).
    void ListSubfoldersOnExpand();
    TCheckNode* NodeOf(QTreeWidgetItem* Item) const;
    QTreeWidgetItem* ItemOf(const TCheckNode* Node) const;

private:
    QTreeWidgetItem* newItem(TCheckNode* Node);
    // One icon of Pictures, showing Selected while its item is selected.
    QIcon picture(int32_t Normal, int32_t Selected);
    QTreeWidgetItem* addItem(QTreeWidgetItem* Parent, TCheckNode* Node);
    void sync();
    bool rootWithoutBox() const;
    void keepRootWithoutBox(bool NoBox);
    void treeChanged(QTreeWidgetItem* Item);
    void listChanged(QTreeWidgetItem* Item);

    QTreeWidget* m_treeView;
    QTreeWidget* m_listView;
    std::map<QTreeWidgetItem*, TCheckNode*> m_nodes;
    QIcon m_folderIcon;
    // The icons made of Pictures, shared by the items that show the same two.
    std::map<std::pair<int32_t, int32_t>, QIcon> m_pictures;
    bool m_syncing = false;
};

// The backup page of one job.
class TBackUpDlg : public QWidget {
public:
    explicit TBackUpDlg(QWidget* Parent = nullptr);
    ~TBackUpDlg() override;

    void SetJob(const QString& JobName);
    // Asks to save a changed selection; the host calls it before the page goes.
    void AskSaveOnClose();
    void SaveSelection();
    void BackupNow();
    // "Add Folder" and "Remove Folder": the folder dialog, modal.
    void EditFolders();
    // Takes the dialog's categories after Ok: the selection shows them with the others.
    void TakeFolderDialog(class TAddFoldersDlg& Dialog);
    // The folder dialog's order once it is closed with Ok.
    void ApplyFolderDialogOrder();

    QPushButton* BtBckpNow;
    QToolButton* sbtAddFolder;
    QToolButton* sbtRemoveFolder;
    QToolButton* BtnSaveSelection;
    QLineEdit* edPath;
    QTreeWidget* BckpTree;
    QTreeWidget* BckpList;
    TCheckViews* Views;
    TDataNodeList Selection;
    int Modified = 0; // 1 changed, 2 saved

private:
    QString m_jobPath;
    QString m_backupFile;
};

// The folder dialog of the backup page: a copy of the categories of the selection that hold
// folders of the user's choice; folders dropped on it (text/uri-list) are added, "Delete
// Folder" removes one. The page takes the copy only after Ok.
class TAddFoldersDlg : public QDialog {
public:
    TAddFoldersDlg(const TDataNodeList& Selection, QWidget* Parent = nullptr);
    ~TAddFoldersDlg() override;

    // Adds the folders under a node of DirTree; a folder already there is refused with a
    // message. True when one was added.
    bool DropFolders(QTreeWidgetItem* Item, const QStringList& Paths);
    // Removes the folder of a node of DirTree; false for a node that is no folder.
    bool DeleteFolder(QTreeWidgetItem* Item);

    QLineEdit* edPath;
    QTreeWidget* DirTree;
    QTreeView* ShellTree;
    QTreeView* ShellList;
    QAction* DeleteFolderAction;
    QPushButton* BtnOk;
    QPushButton* BtnCancel;
    TCheckViews* Views;
    // The edited categories, in the page's order; taken by the page after Ok.
    TDataNodeList Categories;
    bool Changed = false;

    // The file browser's filter.
    static const QStringList ShellFilter;

protected:
    bool eventFilter(QObject* Watched, QEvent* Event) override;

private:
    void rebuild(const TDataNode* Visible);
    QFileSystemModel* m_folders;
    QFileSystemModel* m_files;
};

// The restore page of one job.
class TBckpResDlg : public QWidget {
public:
    explicit TBckpResDlg(QWidget* Parent = nullptr);
    // Writes the method and the location back into the job.
    ~TBckpResDlg() override;

    void SetJob(const QString& JobName);
    void RestoreNow();

    QRadioButton* rbNoReplace;
    QRadioButton* rbReplaceOldest;
    QRadioButton* rbReplaceAlways;
    QRadioButton* rbOriginalLocation;
    QRadioButton* rbOtherLocation;
    QLineEdit* edRestoreLocation;
    QPushButton* btBrowse;
    QPushButton* BtRestoreNow;
    QLineEdit* edPath;
    QTreeWidget* RestoreTree;
    QTreeWidget* RestoreList;
    TCheckViews* Views;

    int32_t Method = 0;
    int32_t Location = 1;
    QString CurrentLocation;
    QString RememberedLocation;

private:
    void updateButtons();
    QString m_jobPath;
    QString m_backupFile;
    std::unique_ptr<TAbArchiveReader> m_archive;
    TDataNodeList m_owned;
};

} // namespace vantu::backup

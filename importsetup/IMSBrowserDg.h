#pragma once

#include <QDialog>
#include <QFileInfo>
#include <QString>

class QFileSystemModel;
class QTreeView;
class QPushButton;

// "Select a file ": picks a folder or a file for the job dialogs.
namespace vantu::importsetup {

class TBrowserFilter;

class TfmBrowser : public QDialog {
    Q_OBJECT
public:
    explicit TfmBrowser(QWidget* Parent = nullptr);

    // In folder mode the tree shows folders only. The start folder is taken but not used.
    void Configure(bool FolderMode, const QString& StartFolder, const QString& Ext,
                   bool FilterByExt, bool FoldersOnly);
    // Whether an item is shown: a file only with the extension Ext (without regard to case)
    // when FilterByExt is set, and no file at all when FoldersOnly is set.
    static bool Accepts(const QFileInfo& Item, const QString& Ext, bool FilterByExt,
                        bool FoldersOnly);

    // The selected item's full path without a trailing slash; empty when none.
    QString SelectedPath() const;
    // Makes Path the selected item (the tree opens down to it).
    void SelectPath(const QString& Path);
    // "Select" and a double click: closes with OK when the selection suits the mode.
    void Select();

    bool FolderMode = false;
    QString Ext = QStringLiteral(".dct");
    bool FilterByExt = false;
    bool FoldersOnly = false;

private:
    QFileSystemModel* m_model;
    TBrowserFilter* m_filter;
    QTreeView* m_tree;
};

} // namespace vantu::importsetup

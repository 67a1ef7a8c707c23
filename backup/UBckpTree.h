#pragma once

#include "backup/UBckpJob.h"

#include <QString>
#include <QStringList>

#include <memory>
#include <unordered_map>
#include <vector>

// The three-state tree and list of the backup and restore pages, without widgets: the rules
// that keep parents, children and list rows consistent. The views only draw them.
namespace vantu::backup {

class TCheckList;

class TCheckNode {
public:
    TCheckNode() = default;
    // Frees the subtree without a call per level: an archive's folders may nest deeply.
    ~TCheckNode();
    TCheckNode(const TCheckNode&) = delete;
    TCheckNode& operator=(const TCheckNode&) = delete;

    QString Caption;
    int32_t State = csChecked;
    TDataNode* Data = nullptr; // not owned
    TCheckNode* Parent = nullptr;
    std::vector<std::unique_ptr<TCheckNode>> Children;

    TCheckNode* AddChild(const QString& Caption, TDataNode* Data, int32_t State);
    // The state to the data node, then its Checked.
    void CopyToData();
};

class TCheckTree {
public:
    std::vector<std::unique_ptr<TCheckNode>> Nodes;
    TCheckList* ListView = nullptr;

    TCheckNode* AddTop(const QString& Caption, TDataNode* Data, int32_t State);
    TCheckNode* Find(const QString& Caption) const;
    // A click on a check box: Uncheck when the node is not unchecked now.
    void ToggleNode(TCheckNode* Node, bool Uncheck);
    void PropagateDown(TCheckNode* Node);
    void PropagateUp(TCheckNode* Node);
    void UpdateListRows(TCheckNode* Node);
};

struct TCheckRow {
    QString Caption;
    int32_t State = csChecked;
    bool IsFolderRow = false;
    QString Path;
    // The folder's tree node (folder rows) or that of the folder holding the file.
    TCheckNode* TreeNode = nullptr;
};

class TCheckList {
public:
    std::vector<TCheckRow> Rows;

    // The folder row of a tree node, or null; found by its node, so that setting every child
    // of a wide folder costs no search of the rows for each.
    TCheckRow* FolderRowOf(const TCheckNode* Node);
    void Clear(TCheckTree& Tree);
    // The files (and subfolders) of a tree node's folder, listed with the check states they
    // take from the node and its exceptions. Files of other categories are not listed.
    void ShowFolder(TCheckTree& Tree, TCheckNode* Node, const QStringList& FileNames,
                    const QStringList& FilePaths);
    void ToggleItem(TCheckTree& Tree, int Row);
    int32_t ListFolderState(TCheckTree& Tree, TCheckNode* Folder);

private:
    std::unordered_map<const TCheckNode*, size_t> m_folderRows;
};

} // namespace vantu::backup

/*
 * Keeps three things in step: the check states of a folder tree, the data nodes behind it and the
 * list showing one folder's contents. A toggle in the tree or the list sets one state, pushes it
 * down through the subfolders and then recomputes the ancestors from their children. New states go
 * to the data node, if there is one, and to the folder's row if it is listed. Files have no tree
 * nodes: a file has its folder's base state, Checked, inverted when CheckedFiles holds its path.
 */
#include "backup/UBckpTree.h"

namespace vantu::backup {

namespace {

// N counts partly checked entries too, while Sum and Same cover only the others, so neither means
// much until Partial is known to be false.
struct TSums {
    bool Partial = false;
    bool Same = true;
    int64_t Sum = 0;
    int64_t N = 0;
};

template <class States> TSums sums(const States& List) {
    TSums s;
    int32_t first = 0;
    bool seen = false;
    for (int32_t state : List) {
        ++s.N;
        if (state == csPartly) {
            s.Partial = true;
            continue;
        }
        s.Sum += state;
        if (!seen) {
            first = state;
            seen = true;
        } else if (state != first) {
            s.Same = false;
        }
    }
    return s;
}

// The state of a folder from the states of its contents and its own base state.
int32_t folderState(const TSums& S, int32_t Current, bool Checked, bool NoExceptions) {
    int32_t state = Current;
    // Same rules out mixes: 0 and 2 add up to 2 just as 1 and 1 do. Uniform contents pass their
    // state on only if the folder's own base agrees and it has no exceptions; otherwise it is
    // partly checked.
    if (S.Sum == 2 * S.N && S.Same)
        state = Checked && NoExceptions ? csChecked : csPartly;
    else if (S.Sum == S.N && S.Same)
        state = !Checked && NoExceptions ? csUnchecked : csPartly;
    // Has to come last. One entry of 2 beside a partly checked one gives Sum 2 and N 2, which the
    // test above takes for all unchecked.
    if (S.Partial || !S.Same)
        state = csPartly;
    return state;
}

} // namespace

TCheckNode::~TCheckNode() {
    // Children are taken out before their node goes, so no node frees a subtree of its own.
    std::vector<std::unique_ptr<TCheckNode>> pending = std::move(Children);
    while (!pending.empty()) {
        std::unique_ptr<TCheckNode> node = std::move(pending.back());
        pending.pop_back();
        for (auto& c : node->Children)
            pending.push_back(std::move(c));
        node->Children.clear();
    }
}

TCheckNode* TCheckNode::AddChild(const QString& Caption, TDataNode* Data, int32_t State) {
    auto node = std::make_unique<TCheckNode>();
    node->Caption = Caption;
    node->Data = Data;
    node->State = State;
    node->Parent = this;
    Children.push_back(std::move(node));
    // The pointer stays valid while Children grows, since the vector holds owners and not the
    // nodes themselves.
    return Children.back().get();
}

void TCheckNode::CopyToData() {
    if (Data) {
        Data->StateIndex = State;
        Data->SyncChecked();
    }
}

TCheckNode* TCheckTree::AddTop(const QString& Caption, TDataNode* Data, int32_t State) {
    auto node = std::make_unique<TCheckNode>();
    node->Caption = Caption;
    node->Data = Data;
    node->State = State;
    Nodes.push_back(std::move(node));
    return Nodes.back().get();
}

TCheckNode* TCheckTree::Find(const QString& Caption) const {
    for (const auto& n : Nodes)
        if (n->Caption == Caption)
            return n.get();
    return nullptr;
}

void TCheckTree::ToggleNode(TCheckNode* Node, bool Uncheck) {
    Node->State = Uncheck ? csUnchecked : csChecked;
    Node->CopyToData();
    if (ListView)
        UpdateListRows(Node);
    PropagateDown(Node);
    PropagateUp(Node);
}

void TCheckTree::PropagateDown(TCheckNode* Node) {
    // A folder set as a whole loses its exceptions, with or without subfolders: otherwise its
    // files would show inverted against its new state.
    if (Node->Data)
        Node->Data->CheckedFiles.clear();
    for (auto& child : Node->Children) {
        if (child->State == csNone)
            continue; // a missing folder keeps no check box
        child->State = Node->State;
        child->CopyToData();
        if (ListView)
            UpdateListRows(child.get());
        PropagateDown(child.get());
    }
}

void TCheckTree::PropagateUp(TCheckNode* Node) {
    TCheckNode* p = Node->Parent;
    if (p == nullptr)
        return;
    std::vector<int32_t> states;
    for (const auto& c : p->Children)
        states.push_back(c->State);
    // The states cover subfolders only; the base state and the exceptions stand in for the
    // folder's own files.
    const bool checked = p->Data ? p->Data->Checked : true;
    const bool noExceptions = p->Data ? p->Data->CheckedFiles.isEmpty() : true;
    p->State = folderState(sums(states), p->State, checked, noExceptions);
    p->CopyToData();
    if (ListView && p->Data && p->Data->Listed)
        UpdateListRows(p);
    PropagateUp(p);
}

void TCheckTree::UpdateListRows(TCheckNode* Node) {
    if (TCheckRow* row = ListView->FolderRowOf(Node))
        row->State = Node->State;
}

// Rows are found by index because Rows may reallocate while it is filled. The pointer returned
// lasts only until the list is cleared or filled again.
TCheckRow* TCheckList::FolderRowOf(const TCheckNode* Node) {
    const auto it = m_folderRows.find(Node);
    return it == m_folderRows.end() ? nullptr : &Rows[it->second];
}

// Follows the rows' node pointers to reset Listed, so it must run while those tree nodes still
// exist.
void TCheckList::Clear(TCheckTree& Tree) {
    for (TCheckRow& row : Rows)
        if (row.IsFolderRow && row.TreeNode && row.TreeNode->Data)
            row.TreeNode->Data->Listed = false;
    Rows.clear();
    m_folderRows.clear();
    (void)Tree;
}

// FileNames and FilePaths run in parallel and need the same length. File rows point to the shown
// folder itself, folder rows to their own node.
void TCheckList::ShowFolder(TCheckTree& Tree, TCheckNode* Node, const QStringList& FileNames,
                            const QStringList& FilePaths) {
    Clear(Tree);
    for (auto& child : Node->Children) {
        if (child->State == csNone)
            continue;
        TCheckRow row;
        row.Caption = child->Caption;
        row.State = child->State;
        row.IsFolderRow = true;
        row.TreeNode = child.get();
        if (child->Data) {
            child->Data->Listed = true;
            row.Path = child->Data->Path;
        }
        m_folderRows[child.get()] = Rows.size();
        Rows.push_back(row);
    }
    const bool checked = Node->Data ? Node->Data->Checked : true;
    for (qsizetype i = 0; i < FileNames.size(); ++i) {
        TCheckRow row;
        row.Caption = FileNames[i];
        row.Path = FilePaths[i];
        const bool inverted = Node->Data && Node->Data->CheckedFiles.contains(row.Path);
        // With a checked base, a path among the exceptions gives true != true, hence unchecked;
        // with an unchecked base it gives checked.
        row.State = checked != inverted ? csChecked : csUnchecked;
        row.TreeNode = Node;
        Rows.push_back(row);
    }
}

// Sets the state on the node only; the caller must still copy it to the data and propagate it
// upwards.
int32_t TCheckList::ListFolderState(TCheckTree& Tree, TCheckNode* Folder) {
    (void)Tree;
    std::vector<int32_t> states;
    for (const TCheckRow& row : Rows)
        states.push_back(row.State);
    const bool checked = Folder->Data ? Folder->Data->Checked : true;
    // The rows stand for all the folder's contents: its exceptions are what makes them differ.
    Folder->State = folderState(sums(states), Folder->State, checked, true);
    return Folder->State;
}

void TCheckList::ToggleItem(TCheckTree& Tree, int Index) {
    TCheckRow& row = Rows[size_t(Index)];
    // A partly checked row becomes unchecked on the first toggle.
    row.State = row.State == csUnchecked ? csChecked : csUnchecked;
    if (row.IsFolderRow) {
        TCheckNode* f = row.TreeNode;
        f->State = row.State;
        f->CopyToData();
        Tree.PropagateDown(f);
        if (TCheckNode* p = f->Parent) {
            // The parent is computed from the rows, which include its files, before its own
            // ancestors are updated from it.
            ListFolderState(Tree, p);
            p->CopyToData();
            Tree.PropagateUp(p);
        }
        return;
    }
    TCheckNode* f = row.TreeNode;
    ListFolderState(Tree, f);
    f->CopyToData();
    if (f->Data) {
        QStringList& exceptions = f->Data->CheckedFiles;
        // With a checked base, unchecking one of three files gives 2, 1, 2 and a partly checked
        // folder. Unchecking all three leaves it partly checked too, as the base disagrees.
        // Removing the path before appending keeps it from being listed twice.
        if (f->State == csPartly) {
            const int32_t base = f->Data->Checked ? csChecked : csUnchecked;
            exceptions.removeAll(row.Path);
            if (row.State != base)
                exceptions.append(row.Path);
        } else {
            exceptions.clear();
        }
    }
    Tree.PropagateUp(f);
}

} // namespace vantu::backup

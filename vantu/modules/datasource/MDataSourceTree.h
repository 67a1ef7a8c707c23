#pragma once

#include "vantu/modules/zCommonTreeCreation.h"

#include <QSqlDatabase>
#include <QString>
#include <QStringList>

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

// The data-source explorer's tree without widgets: the shown nodes with their contexts,
// captions, pictures and expansion; the builder of the whole tree (databases, variables and
// phrase topics); the expansion and focus kept across rebuilds in "TreeState.ini"; the
// record context the libraries read.
namespace vantu::modules::datasource {

// Parts of the explorer (SubModule of a node's context).
enum TDsPart : uint8_t {
    dpRoot = 1,
    dpDatabases = 2,
    dpVariables = 3,
    dpPhrasebook = 4,
    // A node while the drop of database fields on it is answered.
    dpDrop = 5
};

// A shown node; it owns its context and its children.
class TDsNode {
public:
    TDsNode* AddChild(std::unique_ptr<TContext> Context, const QString& Caption, int Image,
                      int SelectedImage);
    TCtxtType Kind() const { return Context ? Context->Kind : ctNoNode; }
    int32_t Id() const { return Context ? Context->Id : -1; }
    TDsNode* Parent() const { return m_parent; }
    // Children in shown order.
    const std::vector<std::unique_ptr<TDsNode>>& Children() const { return m_children; }
    void RemoveChild(TDsNode* Child);

    QString Caption;
    int Image = -1;
    int SelectedImage = -1;
    bool Expanded = false;
    std::unique_ptr<TContext> Context;

private:
    friend class TDsTree;
    TDsNode* m_parent = nullptr;
    std::vector<std::unique_ptr<TDsNode>> m_children;
};

// The shown tree: one top node, the nodes in their full order (a node before its children),
// the focused node.
class TDsTree {
public:
    TDsNode* Top() const { return m_top.get(); }
    TDsNode* SetTop(std::unique_ptr<TContext> Context, const QString& Caption, int Image);
    void Clear();
    bool IsEmpty() const { return !m_top; }
    int Count() const;
    // The node at an absolute index; null outside the tree.
    TDsNode* NodeAt(int Index) const;
    // -1 for a node that is not shown.
    int AbsoluteIndex(const TDsNode* Node) const;
    TDsNode* Focused() const { return m_focused; }
    void SetFocused(TDsNode* Node) { m_focused = Node; }
    // Siblings sorted by caption, without regard to case (the view's automatic sort).
    void SortAll();
    void CollapseAll();
    // Every node, a node before its children.
    void ForEach(const std::function<void(TDsNode&)>& Visit) const;

private:
    std::unique_ptr<TDsNode> m_top;
    TDsNode* m_focused = nullptr;
};

// The image of a node of the explorer by its kind; -1 for none.
int DsKindImage(TCtxtType Kind);
// The kind of a variable by the Type column of the catalogue; ctUnknown for any other.
TCtxtType VariableKindOf(const QString& Type);
// The section a node's state is kept under: the parent's caption, "\", the caption.
QString NodeStateSection(const TDsNode& Node);

// The expansion of the nodes below the top node and the focused node's absolute index, in an
// ini file. A save writes the whole file at once.
class TTreeViewState {
public:
    explicit TTreeViewState(QString FileName) : FileName(std::move(FileName)) {}
    void SaveState(const TDsTree& Tree) const;
    // Expands the top node and the nodes saved expanded; answers the saved index (0 when none).
    int RestoreState(TDsTree& Tree) const;

    // Nothing is read or written while empty.
    QString FileName;
};

// "TreeState.ini" in the program folder.
QString TreeStateFile();

// The whole tree of the explorer: the database branch of the common builder, then
// "Variables" and "Text Library" for the users allowed to see them.
class TIHMTreeCreation : public TCommonTreeCreation {
public:
    // Sid: the catalogue; Phrases: the phrase store (both opened for the build when closed).
    TIHMTreeCreation(QSqlDatabase Sid, QSqlDatabase Phrases);
    TNodeAbstractTree* BuildTree();
    // Replaces the view's content by the tree held (its state saved before, restored after)
    // and frees the tree.
    void FillTreeView(TDsTree& Tree);

    TTreeViewState ViewState;

protected:
    bool IsAuthorize(int32_t Action) override;

private:
    void AddVariables(TNodeAbstractTree& Root);
    void AddTopics(TNodeAbstractTree& Root);
    QSqlDatabase m_sid;
    QSqlDatabase m_phrases;
};

// The connections of the explorer to Sid and to the phrase store.
QSqlDatabase ExplorerSid();
QSqlDatabase ExplorerPhrases();

// The record context of a node: from the node up to the top, one line per source, table,
// query or filter met.
QStringList GetRecordContext(const TDsNode* Node);
// The record context of a field followed by its "FieldName=" line.
QStringList RecordDescription(const TDsNode& Field);

// The variables of the catalogue in table order; all, or only the public ones.
QStringList GetVariableNames(bool PublicOnly = false);
inline QStringList GetPublicVariableNames() {
    return GetVariableNames(true);
}
// The kind of the catalogue's variable of that name; ctNoNode when there is none.
TCtxtType VariableKind(const QString& Name);

} // namespace vantu::modules::datasource

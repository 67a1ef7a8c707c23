/*
 * Builds the explorer's tree in two stages and keeps its look across rebuilds. TIHMTreeCreation
 * extends the common builder's tree with variables and phrase topics; FillTreeView then moves the
 * contexts out of it into a TDsTree, whose nodes own them, and frees the builder's tree. The order
 * there matters: the old tree's state is saved before it is cleared, and the new one is sorted
 * before its state is restored, because focus is kept as a position in the sorted order. The
 * remaining functions turn a node into its record context lines or read variables straight from
 * the catalogue.
 */
#include "vantu/modules/datasource/MDataSourceTree.h"

#include "accesscontrol/IRights_IT.h"
#include "common/ProgramState.h"
#include "common/VantuInterface.h"
#include "common/zErrorMg.h"
#include "common/zPhraseStore.h"
#include "common/zWorkDatabase.h"
#include "platform/path/Path.h"
#include "vantu/modules/MIhmModule_Ge.h"

#include <QDir>
#include <QFile>
#include <QHash>
#include <QSet>
#include <QSqlQuery>
#include <QTextStream>
#include <QVariant>

#include <algorithm>

namespace vantu::modules::datasource {

// ---- Shown tree ----

TDsNode* TDsNode::AddChild(std::unique_ptr<TContext> NewContext, const QString& NewCaption,
                           int NewImage, int NewSelectedImage) {
    // The returned pointer stays good when more siblings are added: the vector may move its
    // unique_ptrs, but the nodes themselves stay where they are.
    auto node = std::make_unique<TDsNode>();
    node->Context = std::move(NewContext);
    node->Caption = NewCaption;
    node->Image = NewImage;
    node->SelectedImage = NewSelectedImage;
    node->m_parent = this;
    m_children.push_back(std::move(node));
    return m_children.back().get();
}

// Destroys the child with its whole subtree; only direct children are looked at. The tree's
// focused pointer is not touched here, so a caller must first move the focus out of that subtree.
void TDsNode::RemoveChild(TDsNode* Child) {
    std::erase_if(m_children, [Child](const auto& c) { return c.get() == Child; });
}

TDsNode* TDsTree::SetTop(std::unique_ptr<TContext> Context, const QString& Caption, int Image) {
    Clear();
    m_top = std::make_unique<TDsNode>();
    m_top->Context = std::move(Context);
    m_top->Caption = Caption;
    m_top->Image = m_top->SelectedImage = Image;
    return m_top.get();
}

// The focus goes first, so it never points at a destroyed node. SetTop comes through here too.
void TDsTree::Clear() {
    m_focused = nullptr;
    m_top.reset();
}

void TDsTree::ForEach(const std::function<void(TDsNode&)>& Visit) const {
    if (!m_top)
        return;
    // An explicit stack: deep topic trees do not reach the call stack.
    std::vector<TDsNode*> stack{m_top.get()};
    while (!stack.empty()) {
        TDsNode* node = stack.back();
        stack.pop_back();
        // The children are read only after the visit, so a visitor may reorder them, which SortAll
        // does.
        Visit(*node);
        // Pushed last to first, so that the first child is popped next and the walk follows the
        // shown order from top to bottom.
        for (auto it = node->m_children.rbegin(); it != node->m_children.rend(); ++it)
            stack.push_back(it->get());
    }
}

int TDsTree::Count() const {
    int count = 0;
    ForEach([&count](TDsNode&) { ++count; });
    return count;
}

// Index 0 is the top node. The walk always runs to its end, so the cost is the whole tree even for
// a small index.
TDsNode* TDsTree::NodeAt(int Index) const {
    if (Index < 0)
        return nullptr;
    TDsNode* found = nullptr;
    int i = 0;
    ForEach([&](TDsNode& node) {
        if (i++ == Index)
            found = &node;
    });
    return found;
}

// A null node matches no visited address and so gives -1, which SaveState writes when nothing is
// focused.
int TDsTree::AbsoluteIndex(const TDsNode* Node) const {
    int index = -1;
    int i = 0;
    ForEach([&](TDsNode& node) {
        if (&node == Node)
            index = i;
        ++i;
    });
    return index;
}

void TDsTree::SortAll() {
    ForEach([](TDsNode& node) {
        // Stable, so captions that differ only in case keep the builder's order and a saved index
        // finds the same node after an unchanged rebuild.
        std::stable_sort(
            node.m_children.begin(), node.m_children.end(), [](const auto& a, const auto& b) {
                return QString::compare(a->Caption, b->Caption, Qt::CaseInsensitive) < 0;
            });
    });
}

void TDsTree::CollapseAll() {
    ForEach([](TDsNode& node) { node.Expanded = false; });
}

// ---- Kinds and pictures ----

int DsKindImage(TCtxtType Kind) {
    // These numbers mean something only together with imageOf in the window's code, which turns
    // them into icons; -1 becomes an empty icon there. A new kind needs its number in both places.
    switch (Kind) {
    case ctDataSource:
        return 123;
    case ctDataBase:
        return 112;
    case ctSource:
        return 105;
    case ctTables:
        return 121;
    case ctTable:
        return 122;
    case ctField:
    case ctQField:
        return 113;
    case ctFilters:
        return 115;
    case ctFilter:
        return 114;
    case ctFilterDefault:
        return 203;
    case ctQuerys:
        return 119;
    case ctQuery:
        return 120;
    case ctVariables:
        return 107;
    case ctStandard:
    case ctValueList:
    case ctCustomed:
        return 137;
    case ctRecord:
        return 139;
    case ctCalculated:
        return 133;
    case ctTime:
    case ctDate:
        return 134;
    case ctMaster:
        return 125;
    case ctSubTopic:
        return 126;
    case ctTopic:
        return 130;
    default:
        return -1;
    }
}

TCtxtType VariableKindOf(const QString& Type) {
    // The lookup is exact, case included: "formula" would give ctUnknown, not ctCalculated.
    static const QHash<QString, TCtxtType> kinds{
        {QStringLiteral("Standard"), ctStandard},  {QStringLiteral("Value List"), ctValueList},
        {QStringLiteral("Custom"), ctCustomed},    {QStringLiteral("Record"), ctRecord},
        {QStringLiteral("Formula"), ctCalculated}, {QStringLiteral("Time"), ctTime},
        {QStringLiteral("Date"), ctDate}};
    return kinds.value(Type, ctUnknown);
}

QString NodeStateSection(const TDsNode& Node) {
    // Only one level of parent is used, so nodes with the same caption under parents with the same
    // caption share a section: two nodes "Orders" below two folders "Tables" both use
    // "Tables\Orders".
    return (Node.Parent() != nullptr ? Node.Parent()->Caption : QString()) + u'\\' + Node.Caption;
}

// ---- Tree state ----

namespace {

// Post order below the top node: a node's children before the node.
void postOrder(TDsNode& Node, const std::function<void(TDsNode&)>& Visit) {
    // The node passed in is not visited itself, which is why RestoreState sets the top node's
    // expansion separately.
    for (const auto& child : Node.Children()) {
        postOrder(*child, Visit);
        Visit(*child);
    }
}

// Cannot clash with a node's section, since NodeStateSection always puts a backslash in the name.
const QString kSelected = QStringLiteral("SelectedNode");

// The sections of an ini text, names folded to upper case as the ini class compares them.
QHash<QString, QHash<QString, QString>> readIni(const QString& FileName) {
    // A file that cannot be opened gives no sections, so a first run simply restores nothing.
    QHash<QString, QHash<QString, QString>> sections;
    QFile file(FileName);
    if (!file.open(QIODevice::ReadOnly))
        return sections;
    QTextStream in(&file);
    QHash<QString, QString>* current = nullptr;
    QString line;
    while (in.readLineInto(&line)) {
        const QString trimmed = line.trimmed();
        if (trimmed.startsWith(u'[') && trimmed.endsWith(u']')) {
            // A section met twice is merged into one. The pointer into the hash is replaced at
            // each header, so it is not used after an insertion has moved the entries.
            current = &sections[trimmed.mid(1, trimmed.size() - 2).toUpper()];
            continue;
        }
        const qsizetype eq = trimmed.indexOf(u'=');
        // Splits at the first "=", so a value may hold further ones. Lines before the first
        // header, or with nothing before the "=", are ignored.
        if (current != nullptr && eq > 0)
            current->insert(trimmed.left(eq).trimmed().toUpper(), trimmed.mid(eq + 1).trimmed());
    }
    return sections;
}

} // namespace

void TTreeViewState::SaveState(const TDsTree& Tree) const {
    // An empty tree is not saved, which keeps the state of the last filled one.
    if (FileName.isEmpty() || Tree.IsEmpty())
        return;
    // Sections in first-write order; a later node of the same section overwrites its value,
    // as writing value after value would.
    QStringList order;
    // Maps the folded section name to its position in both lists, order and values, which grow
    // together.
    QHash<QString, qsizetype> at;
    QStringList values;
    postOrder(*Tree.Top(), [&](TDsNode& node) {
        const QString section = NodeStateSection(node);
        const QString value =
            node.Expanded ? QStringLiteral("expanded") : QStringLiteral("collapse");
        const QString key = section.toUpper();
        if (auto it = at.constFind(key); it != at.constEnd()) {
            values[*it] = value;
            return;
        }
        at.insert(key, order.size());
        order << section;
        values << value;
    });
    QString text;
    text.reserve(order.size() * 48);
    for (qsizetype i = 0; i < order.size(); ++i)
        text += u'[' + order[i] + QStringLiteral("]\nState=") + values[i] + QStringLiteral("\n\n");
    // The position counts in the tree's present order, so it is only useful for a tree sorted the
    // same way.
    text += u'[' + kSelected + QStringLiteral("]\nIndex=") +
            QString::number(Tree.AbsoluteIndex(Tree.Focused())) + u'\n';
    writeFileWhole(FileName, text.toUtf8());
}

int TTreeViewState::RestoreState(TDsTree& Tree) const {
    if (FileName.isEmpty() || Tree.IsEmpty())
        return 0;
    const auto sections = readIni(FileName);
    Tree.Top()->Expanded = true;
    postOrder(*Tree.Top(), [&](TDsNode& node) {
        // A node without a saved section, such as a new one, comes back collapsed.
        const auto it = sections.constFind(NodeStateSection(node).toUpper());
        node.Expanded = it != sections.constEnd() &&
                        it->value(QStringLiteral("STATE")) == QLatin1String("expanded");
    });
    // A missing or unreadable number becomes 0, the top node. A saved -1 is passed on as it is;
    // FillTreeView brings it into range.
    bool ok = false;
    const int index = sections.value(kSelected.toUpper()).value(QStringLiteral("INDEX")).toInt(&ok);
    return ok ? index : 0;
}

QString TreeStateFile() {
    // The folder is joined without a separator, so ApplicationDir has to end with one.
    return programState().ApplicationDir + QStringLiteral("TreeState.ini");
}

// ---- Builder ----

QSqlDatabase ExplorerSid() {
    return OpenWorkDatabase(QString::fromLatin1(WorkAliasSid), QStringLiteral("DataSourceSid"));
}

QSqlDatabase ExplorerPhrases() {
    return OpenPhraseStore(QStringLiteral("DataSourcePhrases"));
}

TIHMTreeCreation::TIHMTreeCreation(QSqlDatabase Sid, QSqlDatabase Phrases)
    : TCommonTreeCreation(Sid), ViewState(TreeStateFile()), m_sid(std::move(Sid)),
      m_phrases(std::move(Phrases)) {}

bool TIHMTreeCreation::IsAuthorize(int32_t Action) {
    return isAuthorized(Action);
}

TNodeAbstractTree* TIHMTreeCreation::BuildTree() {
    TNodeAbstractTree* root = TCommonTreeCreation::BuildTree();
    if (root == nullptr)
        return nullptr;
    // A branch the user may not view is left out altogether, not shown empty.
    if (IsAuthorize(arDSVariablesView))
        AddVariables(*root);
    if (IsAuthorize(arDSPhrasebookView))
        AddTopics(*root);
    return root;
}

void TIHMTreeCreation::AddVariables(TNodeAbstractTree& Root) {
    TNodeAbstractTree* folder =
        Root.AddChild(QStringLiteral("Variables"), dpVariables, ctVariables, -1);
    // A connection that was already open is left open at the end; only one opened here is closed
    // again.
    const bool wasOpen = m_sid.isOpen();
    if (!wasOpen)
        m_sid.open();
    QSqlQuery query(m_sid);
    if (query.exec(QStringLiteral("SELECT Name, Type FROM LstCommonField ORDER BY rowid")))
        while (query.next())
            folder->AddChild(query.value(0).toString(), dpVariables,
                             VariableKindOf(query.value(1).toString()), -1);
    // Releases the statement before the connection may be closed under it.
    query.finish();
    if (!wasOpen)
        m_sid.close();
}

void TIHMTreeCreation::AddTopics(TNodeAbstractTree& Root) {
    // The folder carries id 0, the parent id of the first-level topics, so the loop below can
    // treat it like another topic.
    TNodeAbstractTree* library =
        Root.AddChild(QStringLiteral("Text Library"), dpPhrasebook, ctMaster, 0);
    struct TRow {
        int32_t Id;
        QString Name;
    };
    // Rows are grouped by parent in one read, so the tree needs no query per topic. Each group
    // keeps the table's row order.
    QHash<int32_t, std::vector<TRow>> children;
    {
        QSqlQuery query(m_phrases);
        // A failed read leaves the "Text Library" folder in place without topics.
        if (!query.exec(QStringLiteral(
                "SELECT ID_TOPIC, ID_EVEN_TOPIC, NAME_TOPIC FROM TOPIC ORDER BY rowid")))
            return;
        while (query.next())
            children[query.value(1).toInt()].push_back(
                {query.value(0).toInt(), query.value(2).toString()});
    }
    // A parent chain that loops back is cut where it meets a topic already placed.
    QSet<int32_t> placed{0};
    // Walks down from id 0. A topic whose chain of parents does not lead to 0 is never reached and
    // so not shown.
    std::vector<std::pair<int32_t, TNodeAbstractTree*>> pending{{0, library}};
    while (!pending.empty()) {
        const auto [parentId, parent] = pending.back();
        pending.pop_back();
        const auto it = children.constFind(parentId);
        if (it == children.constEnd())
            continue;
        for (const TRow& row : *it) {
            if (placed.contains(row.Id)) {
                LogError(
                    QStringLiteral("MDataSourceTree"), QStringLiteral("TIHMTreeCreation"),
                    QStringLiteral("AddTopics"),
                    QStringLiteral("Topic %1 is its own ancestor; the loop is cut").arg(row.Id),
                    nullptr, Continuable);
                continue;
            }
            placed.insert(row.Id);
            // A topic that other rows name as their parent is ctSubTopic, a leaf is ctTopic. With
            // rows (1, parent 0) and (2, parent 1), topic 1 becomes ctSubTopic and topic 2
            // ctTopic.
            const TCtxtType kind = children.contains(row.Id) ? ctSubTopic : ctTopic;
            pending.emplace_back(row.Id, parent->AddChild(row.Name, dpPhrasebook, kind, row.Id));
        }
    }
}

namespace {

// Moves the contexts out of the builder's nodes, which leaves those nodes without one. A node that
// has no context is skipped together with everything below it.
void mirror(const TNodeAbstractTree* First, TDsNode& Parent) {
    for (const TNodeAbstractTree* node = First; node != nullptr; node = node->NextSibling()) {
        auto* self = const_cast<TNodeAbstractTree*>(node);
        std::unique_ptr<TContext> context = self->TakeContext();
        if (!context)
            continue;
        // Kind and caption are read before the context is moved into the new node.
        const TCtxtType kind = context->Kind;
        const QString caption = NodeCaption(*context);
        const int image = DsKindImage(kind);
        TDsNode* shown =
            Parent.AddChild(std::move(context), caption, image, kind == ctSubTopic ? 127 : image);
        mirror(node->FirstChild(), *shown);
    }
}

} // namespace

void TIHMTreeCreation::FillTreeView(TDsTree& Tree) {
    // On the first fill there is nothing to save, so the state of the previous session is the one
    // restored.
    if (!Tree.IsEmpty())
        ViewState.SaveState(Tree);
    Tree.Clear();
    TNodeAbstractTree* root = Root();
    if (root != nullptr && root->Context() != nullptr) {
        TDsNode* top = Tree.SetTop(root->TakeContext(), QString(), 123);
        // Set in a second step because the caption is derived from the context, which the node
        // owns by now.
        top->Caption = NodeCaption(*top->Context);
        mirror(root->FirstChild(), *top);
        Tree.SortAll();
        const int index = ViewState.RestoreState(Tree);
        const int count = Tree.Count();
        // The tree may have shrunk since the save: with 12 nodes a saved 40 focuses node 11, and
        // -1 focuses the top. The top node exists here, so count is at least 1.
        Tree.SetFocused(Tree.NodeAt(std::clamp(index, 0, count - 1)));
    }
    // Runs without a root as well. The shown nodes keep their contexts, which were moved out
    // before.
    FreeTree();
}

// ---- Record context ----

QStringList GetRecordContext(const TDsNode* Node) {
    // Lines run from the node upwards: a filter Paid below table Orders below source Sales gives
    // "FilterName=Paid", "LTableName=Orders", "SourceName=Sales". Other kinds on the way, such as
    // folders, add nothing.
    QStringList lines;
    for (const TDsNode* node = Node; node != nullptr && node->Kind() != ctDataSource;
         node = node->Parent()) {
        switch (node->Kind()) {
        case ctSource:
            lines << QStringLiteral("SourceName=") + node->Caption;
            break;
        case ctTable:
            lines << QStringLiteral("LTableName=") + node->Caption;
            break;
        case ctQuery:
        case ctQueryDefault:
            lines << QStringLiteral("QueryName=") + node->Caption;
            break;
        case ctFilter:
        case ctFilterDefault:
            lines << QStringLiteral("FilterName=") + node->Caption;
            break;
        default:
            break;
        }
    }
    return lines;
}

QStringList RecordDescription(const TDsNode& Field) {
    QStringList lines = GetRecordContext(&Field);
    lines << QStringLiteral("FieldName=") + Field.Caption;
    return lines;
}

QStringList GetVariableNames(bool PublicOnly) {
    // A failed query gives an empty list, the same answer as a catalogue without variables.
    QSqlDatabase sid = ExplorerSid();
    QStringList names;
    QSqlQuery query(sid);
    // The range is bound, never spliced.
    query.prepare(PublicOnly ? QStringLiteral(
                                   "SELECT Name FROM LstCommonField WHERE Range = ? ORDER BY rowid")
                             : QStringLiteral("SELECT Name FROM LstCommonField ORDER BY rowid"));
    if (PublicOnly)
        query.addBindValue(QStringLiteral("Public"));
    if (query.exec())
        while (query.next())
            names << query.value(0).toString();
    return names;
}

TCtxtType VariableKind(const QString& Name) {
    QSqlDatabase sid = ExplorerSid();
    QSqlQuery query(sid);
    query.prepare(QStringLiteral("SELECT Type FROM LstCommonField WHERE Name = ?"));
    query.addBindValue(Name);
    // A name that is not found gives ctNoNode, while a variable whose Type is not known gives
    // ctUnknown.
    if (query.exec() && query.next())
        return VariableKindOf(query.value(0).toString());
    return ctNoNode;
}

} // namespace vantu::modules::datasource

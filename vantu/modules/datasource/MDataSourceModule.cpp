/*
 * Holds the logic of the data source module without its widgets: the tree of sources, variables
 * and phrase topics, the commands on it, and the states and mediator that tie it to the main
 * window. A command comes from a popup menu or from the command table by way of TDataFacade, and
 * ends in TDataSourceExplorer. There the right is checked, a library is called, and after a change
 * the tree is rebuilt and focused by name. A rebuild replaces the nodes, so node pointers must not
 * be kept across it. The screen is reached through View, which may be null.
 */
#include "vantu/modules/datasource/MDataSourceModule.h"
#include "vantu/modules/datasource/MDataSourceGrids.h"

#include "accesscontrol/IRights_IT.h"
#include "common/ProgramState.h"
#include "common/VantuInterface.h"
#include "common/zUtils.h"
#include "common/zVntIniFile.h"
#include "data/IData_IT.h"
#include "tablestore/ITablestore_It.h"
#include "vantu/modules/MCommonsDM.h"
#include "vantu/modules/datasource/MPhraseLibrary.h"
#include "vantu/shell/MBarItems.h"
#include "vantu/shell/MBarLayout.h"
#include "vantu/shell/MainFormModel.h"

#include <QDir>

#include <algorithm>
#include <tuple>

namespace vantu::modules::datasource {

namespace {

// The registered explorer, not owned here. It is set through SetDataSourceExplorer and cleared by
// the explorer's own destructor.
TDataSourceExplorer* gExplorer = nullptr;

// Tests a range, so it depends on the order of TCtxtType: a new variable kind must be placed
// between these two ends to get the variable commands. The folder ctVariables lies outside the
// range.
bool isVariableKind(TCtxtType Kind) {
    return Kind >= ctPeriph && Kind <= ctInterpretation;
}

// The value of Key in "key=value" lines; empty when absent.
QString valueOf(const QStringList& Lines, const QString& Key) {
    // The equals sign is part of the prefix, so a key does not match a longer key that begins with
    // it. The comparison minds the case and the first match counts: "QueryName=Sales" read with
    // the key QueryName gives "Sales".
    const QString prefix = Key + u'=';
    for (const QString& line : Lines)
        if (line.startsWith(prefix))
            return line.mid(prefix.size());
    return QString();
}

// The one place that builds the path of the public variables, so that OpenPublicFields and
// OnActivate give the data library the same file.
QString publicStore() {
    return QDir(GetVariableFieldsDirectory()).filePath(QStringLiteral("Public.dat"));
}

// Only the caption is translated. The name stays fixed because MenuItemClick finds its action by
// comparing it, so a name changed here must be changed there too.
TDsMenuItem item(const char* Name, const char* Caption, std::vector<TDsMenuItem> Items = {}) {
    return {QString::fromLatin1(Name), TranslateText(QString::fromLatin1(Caption)),
            std::move(Items)};
}
// The caption "-" marks a separator. It still has a name, so it appears in the list that Names
// returns.
TDsMenuItem separator(const char* Name) {
    return {QString::fromLatin1(Name), QStringLiteral("-"), {}};
}

// Goes through the menu depth first: an entry's name comes before the names of its submenu, and
// those before the next entry on the same level.
void collectNames(const std::vector<TDsMenuItem>& Items, QStringList& Names) {
    for (const TDsMenuItem& i : Items) {
        Names << i.Name;
        collectNames(i.Items, Names);
    }
}

} // namespace

QStringList TDsPopupMenu::Names() const {
    QStringList names;
    collectNames(Items, names);
    return names;
}

// The libraries are looked up at each call and not when the services are made. An interface that
// is created or released later is therefore seen correctly, and callers have to test the pointer
// they get.
TDsServices defaultDsServices() {
    TDsServices services;
    services.Tablestore = [] { return programState().TablestoreIntf.get(); };
    services.Data = [] { return programState().DataIntf.get(); };
    // Uses the registered explorer at the moment of the call, so the wizard does nothing while
    // none is registered.
    services.DatabaseWizard = [] {
        if (TDataSourceExplorer* explorer = DataSourceExplorer())
            RunDatabaseWizard(*explorer);
    };
    return services;
}

TDataSourceExplorer* DataSourceExplorer() {
    return gExplorer;
}

// Takes no ownership: the caller keeps the explorer alive and may pass null to unregister it.
void SetDataSourceExplorer(TDataSourceExplorer* Explorer) {
    gExplorer = Explorer;
}

// ---- Explorer model ----

TDataSourceExplorer::TDataSourceExplorer(TDsServices NewServices)
    : Services(std::move(NewServices)) {}

// The registration is cleared only if it names this object. A short-lived explorer, such as the
// one TDataFacade::NewField may create, thus leaves another one's registration in place.
TDataSourceExplorer::~TDataSourceExplorer() {
    if (gExplorer == this)
        gExplorer = nullptr;
}

// Builds the tree for the start of the program. In contrast to RebuildAndFocus, it ignores the
// saved view state and shows no node page.
void TDataSourceExplorer::Create() {
    try {
        TIHMTreeCreation creation(ExplorerSid(), ExplorerPhrases());
        // The program starts on the collapsed top node, whatever was saved.
        creation.ViewState.FileName.clear();
        creation.BuildTree();
        creation.FillTreeView(Tree);
        // These members point into the tree as it was before the refill, so they are cleared
        // together with it.
        DraggedNodes.clear();
        DropNode = nullptr;
        m_menuNode = nullptr;
    } catch (const std::exception&) {
        // A store that cannot be opened leaves the tree as the build got it.
    }
    // Placed after the try block so that it also runs when the build failed: focus, collapsed
    // state and CurrentNode then agree with whatever the tree holds.
    Tree.SetFocused(Tree.NodeAt(0));
    Tree.CollapseAll();
    CurrentNode = Tree.Focused();
    if (View != nullptr)
        View->TreeChanged();
}

// The usual end of every change. It reads the stores again and then looks for the node by kind and
// caption, because the old node pointers no longer count. Name is taken by value, so that it stays
// valid even if it came from a node that the refill replaces.
void TDataSourceExplorer::RebuildAndFocus(QString Name, TCtxtType Kind) {
    try {
        TIHMTreeCreation creation(ExplorerSid(), ExplorerPhrases());
        creation.BuildTree();
        creation.FillTreeView(Tree);
        DraggedNodes.clear();
        DropNode = nullptr;
        m_menuNode = nullptr;
        CurrentNode = Tree.Focused();
        TDsNode* found = nullptr;
        // The walk does not stop at a match, so among nodes of the same kind and caption the last
        // one visited is focused. Without a match, the focus left by FillTreeView remains.
        Tree.ForEach([&](TDsNode& node) {
            if (node.Kind() == Kind && node.Caption == Name)
                found = &node;
        });
        if (found != nullptr) {
            // Scrolled into view: every node above it is opened.
            for (TDsNode* up = found->Parent(); up != nullptr; up = up->Parent())
                up->Expanded = true;
            Tree.SetFocused(found);
            CurrentNode = found;
        }
        // The view is told about the new tree before it is asked to focus it. The keyboard focus
        // is taken only in the active form, so a rebuild in the background does not pull it away
        // from another window.
        if (View != nullptr) {
            View->TreeChanged();
            if (View->IsActiveForm())
                View->FocusTree();
        }
        ShowFocusedNode();
    } catch (const std::exception&) {
        // A failed rebuild leaves the explorer as it is.
    }
}

// Rebuilds around the focused node. With nothing focused it does nothing, so an empty tree is not
// filled by this call; Create does that.
void TDataSourceExplorer::RefreshTree() {
    // Caption and kind are read before the rebuild starts, since the focused node itself does not
    // outlive it.
    if (const TDsNode* focused = Tree.Focused())
        RebuildAndFocus(QString(focused->Caption), focused->Kind());
}

// Brings everything outside the tree into line with the focus: the current variable name, the page
// in the view, and through NodeShown the edit buttons of the module.
void TDataSourceExplorer::ShowFocusedNode() {
    TDsNode* focused = Tree.Focused();
    if (focused == nullptr)
        return;
    CurrentVariableName = focused->Caption;
    if (View != nullptr)
        View->ShowNodePage(focused);
    if (NodeShown)
        NodeShown(focused->Kind());
}

// An empty tree is not written, so a state saved earlier is not replaced by one without nodes.
void TDataSourceExplorer::SaveState() const {
    if (!Tree.IsEmpty())
        TTreeViewState(TreeStateFile()).SaveState(Tree);
}

// While nodes are dragged the focus may move over the tree without changing the page. EndDrag
// shows the page afterwards.
void TDataSourceExplorer::FocusNode(TDsNode* Node) {
    Tree.SetFocused(Node);
    if (!Dragging)
        ShowFocusedNode();
}

// Records the node under the mouse for either button. The right button also shows the page of the
// focused node, and then opens the menu if the click was on a node.
void TDataSourceExplorer::MouseDown(TDsNode* Node, bool RightButton, int X, int Y) {
    CurrentNode = Node;
    if (!RightButton)
        return;
    ShowFocusedNode();
    if (Node != nullptr)
        ShowPopup(Node, X, Y);
}

// Opens the editor that fits the focused node: a database command for sources, tables and filters,
// the variable dialog for variables. Other kinds only have their page shown again.
void TDataSourceExplorer::DoubleClick() {
    TDsNode* focused = Tree.Focused();
    if (focused == nullptr)
        return;
    switch (focused->Kind()) {
    case ctSource:
        RunRefCommand(rcModifySource);
        break;
    case ctTable:
        RunRefCommand(rcModifyTable);
        break;
    case ctFilter:
    case ctFilterDefault:
        RunRefCommand(rcModifyFilter);
        break;
    default:
        // The folder "Variables" is no variable: it opens nothing.
        if (isVariableKind(focused->Kind()))
            ModifyVariable();
        break;
    }
    // The command may have rebuilt the tree, so the local pointer must not be used here.
    // ShowFocusedNode asks the tree for its focus again.
    ShowFocusedNode();
}

// Keeps plain pointers to the nodes for the later drop. Both kinds of tree build clear the list,
// because the nodes would be gone.
void TDataSourceExplorer::BeginDrag(std::vector<TDsNode*> Nodes) {
    Dragging = true;
    DraggedNodes = std::move(Nodes);
}

// Accepts a drop only on the variables folder and only when something is dragged. The kind of the
// first dragged node decides: a table's field or a query's field can become a record variable.
bool TDataSourceExplorer::AcceptsDrop(const TDsNode* Target) const {
    if (Target == nullptr || Target->Kind() != ctVariables || DraggedNodes.empty())
        return false;
    // Only those who may create variables make them by a drop.
    if (!isAuthorized(arDSVariablesUse))
        return false;
    const TCtxtType first = DraggedNodes.front()->Kind();
    return first == ctField || first == ctQField;
}

// Creates nothing yet. It opens the menu that asks for the scope, and the variables are made when
// miPrivate or miPublic reaches MenuItemClick.
void TDataSourceExplorer::Drop(TDsNode* Target, int X, int Y) {
    if (Target == nullptr || !AcceptsDrop(Target))
        return;
    // Only the node whose menu the drop changed is set back later.
    DropNode = Target;
    // PopupFor chooses the menu by SubModule, so for the length of the drop the folder passes for
    // dpDrop and gets pmScope in place of its own menu.
    Target->Context->SubModule = dpDrop;
    ShowPopup(Target, X, Y);
}

// Dragging is reset before the page is shown. DraggedNodes is kept on purpose, because the answer
// to the scope menu may come later and CreateRecordVariables still needs the nodes.
void TDataSourceExplorer::EndDrag() {
    Dragging = false;
    ShowFocusedNode();
    // The scope menu is built already: the folder's own menu comes back now, whatever it is
    // answered later.
    RestoreDropNode();
}

void TDataSourceExplorer::EscapeKey() {
    RestoreDropNode();
}

void TDataSourceExplorer::MenuClosed() {
    RestoreDropNode();
}

// Reached from the end of a drag, the Escape key and the closing of the menu, in whichever order
// they come. DropNode is cleared on the first call, so the later ones change nothing.
void TDataSourceExplorer::RestoreDropNode() {
    if (DropNode != nullptr && DropNode->Context)
        DropNode->Context->SubModule = dpVariables;
    DropNode = nullptr;
}

// Builds the menu of a node from its module, its kind and the user's rights, without changing any
// state. An empty list of items means that no menu is to be opened, although the menu's name may
// be set already.
TDsPopupMenu TDataSourceExplorer::PopupFor(const TDsNode* Node) const {
    TDsPopupMenu menu;
    if (Node == nullptr || !Node->Context)
        return menu;
    const TCtxtType kind = Node->Kind();
    switch (Node->Context->SubModule) {
    case dpDatabases: {
        menu.Name = QStringLiteral("pmTablestore");
        // The fields of a table have no commands of their own, and without the right to use
        // databases the menu stays empty.
        if (kind == ctField || !isAuthorized(arDSDatabasesUse))
            return menu;
        std::vector<TDsMenuItem> items;
        switch (kind) {
        case ctDataBase:
            items = {item("miNewSourcepmTablestore", "New Database"),
                     item("miTableWizardpmTablestore", "Database Wizard")};
            break;
        case ctSource:
            items = {item("miModifypmTablestore", "Modify"),
                     item("miDeletepmTablestore", "Delete")};
            break;
        case ctTable:
        case ctQuery:
        case ctQueryDefault:
            items = {item("miDeletepmTablestore", "Delete")};
            break;
        case ctFilters:
            items = {item("miAddpmTablestore", "Add")};
            break;
        case ctFilter:
            items = {item("miModifypmTablestore", "Modify"), item("miDeletepmTablestore", "Delete"),
                     item("miDefaultpmTablestore", "Default")};
            break;
        case ctFilterDefault:
            items = {item("miModifypmTablestore", "Modify"),
                     item("miDeletepmTablestore", "Delete")};
            break;
        default:
            break;
        }
        // The wizards and the creation come before the separator, the changes after it.
        bool separated = false;
        // The first entry that is neither of the two creation entries puts the separator in front
        // of itself, once. A source thus gets N2, Modify, Delete, and the top node gets its two
        // creation entries without a separator.
        for (TDsMenuItem& i : items) {
            const bool top = i.Name == QLatin1String("miNewSourcepmTablestore") ||
                             i.Name == QLatin1String("miTableWizardpmTablestore");
            if (!top && !separated) {
                menu.Items.push_back(separator("N2"));
                separated = true;
            }
            menu.Items.push_back(std::move(i));
        }
        return menu;
    }
    case dpVariables: {
        menu.Name = QStringLiteral("pmDATA");
        if (!isAuthorized(arDSVariablesUse))
            return menu;
        if (kind == ctVariables) {
            // The two flags are copied from toolbar items in TDataSourceStates::OnActivate, so
            // that the menu follows the bars. If both are off, the folder has no menu.
            if (NewItemEnabled)
                menu.Items.push_back(
                    item("miNewpmDATA", "New",
                         {item("miNewInputpmDATA", "Input",
                               {item("miNewInputStandardpmDATA", "Free"),
                                item("miNewInputValueListpmDATA", "Value list"),
                                item("miNewInputCustomed", "Mask edit")}),
                          item("miNewRecordpmDATA", "Database"),
                          item("miNewSystempmDATA", "System",
                               {item("miNewSystemDate", "Date"), item("miNewSystemTime", "Time")}),
                          item("miNewCalculatedpmDATA", "Formula")}));
            if (WizardItemEnabled)
                menu.Items.push_back(item("miVariableWizardpmDATA", "Variable Wizard"));
        } else if (isVariableKind(kind)) {
            menu.Items = {item("miModifypmDATA", "Modify"), item("miCopypmDATA", "Copy"),
                          item("miDeletepmDATA", "Delete")};
        }
        return menu;
    }
    case dpPhrasebook:
        if (!isAuthorized(arDSPhrasebookUse))
            return menu;
        // Id 0 marks the top of the phrase topics, which can be searched and extended but neither
        // renamed nor deleted. Other nodes get the menu for a single topic.
        if (Node->Id() == 0) {
            menu.Name = QStringLiteral("pmPhrasebook1");
            menu.Items = {item("Addtopic", "Add topic..."), separator("sp3"),
                          item("Search", "Search")};
        } else {
            menu.Name = QStringLiteral("pmPhrasebook2");
            menu.Items = {item("Add", "Add"), item("Delete", "Delete"),
                          separator("sp1"),   item("Rename", "Rename"),
                          separator("sp2"),   item("Import", "Import")};
        }
        return menu;
    case dpDrop:
        menu.Name = QStringLiteral("pmScope");
        if (!isAuthorized(arDSVariablesUse))
            return menu;
        menu.Items = {item("miPrivate", "Save with your document (private)"),
                      item("miPublic", "Sharing this variable data with all documents (public)")};
        return menu;
    default:
        return menu;
    }
}

// Opens the menu for a node and remembers the node for the click that follows. CurrentVariableName
// is set even if the menu turns out empty, while m_menuNode changes only when there is a menu to
// show.
void TDataSourceExplorer::ShowPopup(TDsNode* Node, int X, int Y) {
    if (Node == nullptr || !Node->Context)
        return;
    if (Node->Context->SubModule == dpVariables)
        CurrentVariableName = Node->Caption;
    TDsPopupMenu menu = PopupFor(Node);
    if (menu.Items.empty())
        return;
    m_menuNode = Node;
    if (View != nullptr)
        View->Popup(menu, X, Y);
}

// Turns the fixed name of a menu entry into a command; an unknown name does nothing. The rights
// are checked again in the methods called here, so an entry that was shown earlier gives no right
// by itself.
void TDataSourceExplorer::MenuItemClick(const QString& Name) {
    // The node under the menu and the focused node can differ, for example after a drop on the
    // variables folder. Both kinds are read now, before a command rebuilds the tree and
    // invalidates m_menuNode.
    const TCtxtType menuKind = m_menuNode != nullptr ? m_menuNode->Kind() : ctNoNode;
    const TCtxtType focusedKind = Tree.Focused() != nullptr ? Tree.Focused()->Kind() : ctNoNode;
    static const QHash<QString, TCtxtType> newKinds{
        {QStringLiteral("miNewInputStandardpmDATA"), ctStandard},
        {QStringLiteral("miNewInputValueListpmDATA"), ctValueList},
        {QStringLiteral("miNewInputCustomed"), ctCustomed},
        {QStringLiteral("miNewRecordpmDATA"), ctRecord},
        {QStringLiteral("miNewSystemDate"), ctDate},
        {QStringLiteral("miNewSystemTime"), ctTime},
        {QStringLiteral("miNewCalculatedpmDATA"), ctCalculated}};
    // The entries that create a variable differ only in the kind they pass on, so they are looked
    // up in the table before the chain of single names is tried.
    if (const auto it = newKinds.constFind(Name); it != newKinds.constEnd()) {
        NewField(*it);
        return;
    }
    if (Name == QLatin1String("miNewSourcepmTablestore")) {
        RunRefCommand(rcNewSource);
    } else if (Name == QLatin1String("miTableWizardpmTablestore")) {
        if (Services.DatabaseWizard)
            Services.DatabaseWizard();
    } else if (Name == QLatin1String("miAddpmTablestore")) {
        if (menuKind == ctFilters)
            RunRefCommand(rcNewFilter);
    } else if (Name == QLatin1String("miModifypmTablestore")) {
        if (focusedKind == ctSource)
            RunRefCommand(rcModifySource);
        else if (focusedKind == ctTable)
            RunRefCommand(rcModifyTable);
        else if (focusedKind == ctFilter || focusedKind == ctFilterDefault)
            RunRefCommand(rcModifyFilter);
        // Modifying can rebuild the tree or leave it alone; the page is shown again in either
        // case, for whichever node has the focus now.
        ShowFocusedNode();
    } else if (Name == QLatin1String("miDeletepmTablestore")) {
        // Here the kind of the node under the menu chooses the command. RunRefCommand itself takes
        // its context from the focused node.
        if (menuKind == ctSource)
            RunRefCommand(rcDeleteSource);
        else if (menuKind == ctTable)
            RunRefCommand(rcDeleteTable);
        else if (menuKind == ctQuery || menuKind == ctQueryDefault)
            RunRefCommand(rcDeleteQuery);
        else if (menuKind == ctFilter || menuKind == ctFilterDefault)
            RunRefCommand(rcDeleteFilter);
    } else if (Name == QLatin1String("miDefaultpmTablestore")) {
        RunRefCommand(rcDefaultFilter);
    } else if (Name == QLatin1String("miVariableWizardpmDATA")) {
        WizardVariable();
    } else if (Name == QLatin1String("miModifypmDATA")) {
        ModifyVariable();
    } else if (Name == QLatin1String("miCopypmDATA")) {
        CopyVariable();
    } else if (Name == QLatin1String("miDeletepmDATA")) {
        DeleteVariable();
    } else if (Name == QLatin1String("miPrivate")) {
        CreateRecordVariables(2);
    } else if (Name == QLatin1String("miPublic")) {
        CreateRecordVariables(1);
    } else if (Name == QLatin1String("Addtopic")) {
        NewTopic();
    } else if (Name == QLatin1String("Search")) {
        if (View != nullptr)
            View->Message(QStringLiteral("Boite en cour de construction"));
    } else if (Name == QLatin1String("Add")) {
        // NameEditorDone and NameEditorCancelled read this flag to tell a new topic from a renamed
        // one, so it has to be set before the name editor opens.
        TopicRenameMode = false;
        AddTopicNode();
    } else if (Name == QLatin1String("Delete")) {
        DeleteTopic();
    } else if (Name == QLatin1String("Rename")) {
        TopicRenameMode = true;
        RenameTopicNode();
    } else if (Name == QLatin1String("Import")) {
        ImportTopic();
    }
}

// ---- Database library ----

void TDataSourceExplorer::RunRefCommand(TRefCommand Command) {
    enum TOp { opCreate, opUpdate, opDelete, opDefault };
    // One row for each database command. Kind is what the library works on, RebuildKind is what
    // the tree looks for afterwards, and Key names the answer line that gives its name. They
    // differ for a deleted table: the table is gone, so its source is focused.
    struct TRow {
        TOp Op;
        TCtxtType Kind;
        // Tells whether the call gets the variable data library. Rows with false pass a null
        // pointer to the create and update calls.
        bool WithData;
        const char* Key; // null: the rebuild looks for no name
        TCtxtType RebuildKind;
        // True for commands after which the tree is rebuilt whatever status comes back, as for
        // modifying a source or a table.
        bool Always;
    };
    // Every command here changes the catalogue: each needs the databases' use right, the
    // filter creation and the default filter too.
    static const TRow rows[] = {
        {opCreate, ctSource, true, "SourceName", ctSource, false},  // rcNewSource
        {opCreate, ctFilter, false, "FilterName", ctFilter, false}, // rcNewFilter
        {opUpdate, ctSource, true, "SourceName", ctSource, true},   // rcModifySource
        {opUpdate, ctTable, true, "LTableName", ctTable, true},     // rcModifyTable
        {opUpdate, ctFilter, false, "FilterName", ctFilter, false}, // rcModifyFilter
        {opDelete, ctSource, false, nullptr, ctSource, false},      // rcDeleteSource
        {opDelete, ctTable, false, "SourceName", ctSource, false},  // rcDeleteTable
        {opDelete, ctFilter, false, "FilterName", ctFilter, false}, // rcDeleteFilter
        {opDelete, ctQuery, false, "QueryName", ctQuery, false},    // rcDeleteQuery
        {opDefault, ctFilter, false, "FilterName", ctFilter, false} // rcDefaultFilter
    };
    if (!isAuthorized(arDSDatabasesUse))
        return;
    ITablestore_It* tablestore = Services.Tablestore ? Services.Tablestore() : nullptr;
    if (tablestore == nullptr)
        return;
    // The row is found by position, so the table must keep the order of TRefCommand. The name at
    // the end of each row shows which value it stands for.
    const TRow& row = rows[Command];
    // A new source has no place in the tree yet and starts from an empty context. Every other
    // command describes the focused node to the library.
    const QStringList context =
        Command == rcNewSource ? QStringList() : GetRecordContext(Tree.Focused());
    IData_IT* data = row.WithData && Services.Data ? Services.Data() : nullptr;
    const WId window = View != nullptr ? View->AppWindow() : 0;
    QStringList answer;
    // Starts as a failure, since DatabaseChanged takes only 0 and 7 for a change.
    uint8_t status = 1;
    switch (row.Op) {
    case opCreate:
        status = tablestore->CreateRef(row.Kind, context, answer, data, window);
        break;
    case opUpdate:
        status = tablestore->UpdateRef(row.Kind, context, answer, data, window);
        break;
    case opDelete:
        status = tablestore->DeleteRef(row.Kind, context, answer);
        break;
    case opDefault:
        status = tablestore->CreateDefaultFilter(context, answer);
        break;
    }
    // Besides testing the status, this call shows the message for status 7, so it must stand first
    // in the condition and run for the Always rows too.
    if (!DatabaseChanged(status) && !row.Always)
        return;
    QString name;
    if (row.Key != nullptr) {
        const QString key = QString::fromLatin1(row.Key);
        // For a deleted table the answer is asked for SourceName first and the context second.
        // Without this second look the rebuilt tree could lose the user's place at the source.
        name = valueOf(answer, key);
        // A table deleted: its source is in the context when the answer does not name it.
        if (name.isEmpty() && Command == rcDeleteTable)
            name = valueOf(context, key);
    }
    RebuildAndFocus(name, row.RebuildKind);
}

// Tells whether the catalogue in use was changed. Status 7 counts as a change that could not be
// saved: the tree must show it, and the user is warned that it may be lost.
bool TDataSourceExplorer::DatabaseChanged(uint8_t Status) {
    if (Status == 7 && View != nullptr)
        View->Message(TranslateText(QStringLiteral(
            "The database model could not be saved: this change is lost when the program ends "
            "unless a later change is saved.")));
    return Status == 0 || Status == 7;
}

// ---- Variable data library ----

void TDataSourceExplorer::MarkVariablesChanged() {
    // Called before the library runs, so listeners hear of a possible change even if the user then
    // cancels the dialog.
    if (Services.VariablesChanged)
        Services.VariablesChanged();
}

// Status 0 is the one success value of the variable library. After any other status the tree, the
// focus and the page stay untouched.
void TDataSourceExplorer::refreshAfter(uint8_t Status, const QString& Name, TCtxtType Kind) {
    if (Status == 0)
        RebuildAndFocus(Name, Kind);
}

// Creates a variable of the given kind through the library's dialog and returns its name. An empty
// string stands for a missing right, a missing library or a status other than 0.
QString TDataSourceExplorer::NewField(TCtxtType Kind) {
    IData_IT* data = Services.Data ? Services.Data() : nullptr;
    if (!isAuthorized(arDSVariablesUse) || data == nullptr)
        return QString();
    MarkVariablesChanged();
    QString name;
    uint8_t status = 1;
    data->CreateField(status, name, uint8_t(Kind),
                      View != nullptr ? View->DialogParent() : nullptr);
    refreshAfter(status, name, Kind);
    return status == 0 ? name : QString();
}

void TDataSourceExplorer::onFocusedVariable(
    const std::function<void(IData_IT&, uint8_t&, QString&)>& Call) {
    // The common frame of deleting, modifying and copying: check the right, the library and the
    // focus, announce the change, run the call, then rebuild on success.
    IData_IT* data = Services.Data ? Services.Data() : nullptr;
    TDsNode* focused = Tree.Focused();
    if (!isAuthorized(arDSVariablesUse) || data == nullptr || focused == nullptr)
        return;
    MarkVariablesChanged();
    // The call receives this copy by reference and may write another name into it. The rebuild
    // then searches for the name the call left behind, not for the old caption. The kind is saved
    // as well, because the node may not survive the rebuild.
    QString name = focused->Caption;
    const TCtxtType kind = focused->Kind();
    uint8_t status = 1;
    Call(*data, status, name);
    refreshAfter(status, name, kind);
}

// The rebuild searches for the deleted name as well. Once no node bears it, the tree keeps the
// focus that FillTreeView gave it.
void TDataSourceExplorer::DeleteVariable() {
    onFocusedVariable(
        [](IData_IT& Data, uint8_t& Status, QString& Name) { Data.DeleteField(Status, Name); });
}

void TDataSourceExplorer::ModifyVariable() {
    onFocusedVariable([this](IData_IT& Data, uint8_t& Status, QString& Name) {
        // The dialog gets a parent window when there is a view and null otherwise, so the command
        // also works without a screen.
        Data.UpdateField(Status, Name, View != nullptr ? View->DialogParent() : nullptr);
    });
}

// The variable copied is the focused one, whichever road the command took.
void TDataSourceExplorer::CopyVariable() {
    onFocusedVariable([this](IData_IT& Data, uint8_t& Status, QString& Name) {
        Data.CopyField(Status, Name, View != nullptr ? View->DialogParent() : nullptr);
    });
}

// Does not use onFocusedVariable, because the wizard starts without a name and its result may be
// of a kind other than the focused node's. A focused node is nevertheless required.
void TDataSourceExplorer::WizardVariable() {
    IData_IT* data = Services.Data ? Services.Data() : nullptr;
    if (!isAuthorized(arDSVariablesUse) || data == nullptr || Tree.Focused() == nullptr)
        return;
    MarkVariablesChanged();
    QString name;
    uint8_t status = 1;
    data->WizardField(status, name, View != nullptr ? View->DialogParent() : nullptr);
    // The wizard chooses the kind: the new variable is found under its own.
    if (status == 0)
        RebuildAndFocus(name, VariableKind(name));
}

// Makes one record variable from each dragged field. Scope comes from the scope menu: 2 for
// private to the document, 1 for public.
void TDataSourceExplorer::CreateRecordVariables(uint8_t Scope) {
    IData_IT* data = Services.Data ? Services.Data() : nullptr;
    if (!isAuthorized(arDSVariablesUse) || data == nullptr || DraggedNodes.empty())
        return;
    MarkVariablesChanged();
    // All nodes are described before the first variable is created, so the creating loop works on
    // text and no longer touches the tree.
    std::vector<QStringList> descriptions;
    for (const TDsNode* node : DraggedNodes)
        descriptions.push_back(RecordDescription(*node));
    uint8_t status = 1;
    QString name;
    for (const QStringList& description : descriptions)
        data->CreateRecordField(status, description, name, Scope);
    refreshAfter(status, name, ctRecord);
}

// ---- Phrase topics ----

void TDataSourceExplorer::NewTopic() {
    // The dialog adds the topic by itself, so nothing is returned here. The tree is rebuilt in any
    // case, without a name to look for.
    if (!isAuthorized(arDSPhrasebookUse))
        return;
    if (View != nullptr)
        View->AddTopicDialog();
    RebuildAndFocus(QString(), ctMaster);
}

void TDataSourceExplorer::AddTopicNode() {
    // Adds a nameless child under the focused topic and opens the editor on it. The id -1 marks it
    // as not stored yet: NameEditorDone finds it by that id and gives it a real one, and
    // NameEditorCancelled removes it by the same sign.
    TDsNode* focused = Tree.Focused();
    if (!isAuthorized(arDSPhrasebookUse) || focused == nullptr || focused->Kind() < ctMaster)
        return;
    TDsNode* node = focused->AddChild(
        std::make_unique<TContext>(dpPhrasebook, ctTopic, -1, QString()), QString(), 130, 130);
    // Both pictures are saved before they change, so that a cancelled entry can give the parent
    // its old look back. The top node keeps its own pictures in any case.
    m_addedUnderImages = {focused->Image, focused->SelectedImage};
    if (focused->Kind() != ctMaster) {
        focused->Image = 126;
        focused->SelectedImage = 127;
    }
    focused->Expanded = true;
    if (View != nullptr) {
        View->TreeChanged();
        View->EditNodeName(node);
    } else {
        // Without a view nobody can type a name. The empty text makes NameEditorDone choose a free
        // one at once.
        NameEditorDone(QString());
    }
}

void TDataSourceExplorer::RenameTopicNode() {
    // Opens the name editor for topics and subtopics only; the top node keeps its name. The new
    // text comes back through NameEditorDone with TopicRenameMode set.
    TDsNode* focused = Tree.Focused();
    if (!isAuthorized(arDSPhrasebookUse) || focused == nullptr ||
        (focused->Kind() != ctTopic && focused->Kind() != ctSubTopic))
        return;
    if (View != nullptr)
        View->EditNodeName(focused);
}

namespace {

// Compares in upper case, so "Sales" and "SALES" count as the same topic.
bool sameCaption(const QString& A, const QString& B) {
    return A.toUpper() == B.toUpper();
}

} // namespace

// Finishes both adding and renaming. When adding, the focused node is the parent of the new one;
// when renaming, it is the topic itself. An unusable name is replaced by a default for a new
// topic, and ignored for an existing one.
void TDataSourceExplorer::NameEditorDone(const QString& Text) {
    TDsNode* focused = Tree.Focused();
    if (focused == nullptr || !isAuthorized(arDSPhrasebookUse))
        return;
    TDsNode* parent = TopicRenameMode ? focused->Parent() : focused;
    const int32_t topicId = TopicRenameMode ? focused->Id() : 0;
    if (parent == nullptr)
        return;
    // Gives the renamed node the same mark as a new one, so that one search finds either. The real
    // id was saved just above and must be put back on every way out.
    if (TopicRenameMode)
        focused->Context->Id = -1;
    TDsNode* node = nullptr;
    for (const auto& child : parent->Children())
        if (child->Id() == -1)
            node = child.get();
    if (node == nullptr) {
        if (TopicRenameMode)
            focused->Context->Id = topicId;
        return;
    }
    // Goes through all the children, the node in question among them. A new node takes no name
    // away, as its caption is still empty.
    const auto taken = [parent](const QString& Caption) {
        return std::any_of(parent->Children().begin(), parent->Children().end(),
                           [&](const auto& c) { return sameCaption(c->Caption, Caption); });
    };
    if (!Text.isEmpty() && !taken(Text) && TTLTopicManager::IsValidName(Text)) {
        node->Caption = Text;
    } else if (!TopicRenameMode) {
        // Counts up to the first free name: with Topic1 and Topic2 among the children, the new
        // topic becomes Topic3.
        int n = 1;
        while (taken(QStringLiteral("Topic%1").arg(n)))
            ++n;
        node->Caption = QStringLiteral("Topic%1").arg(n);
    }
    TTLTopicManager manager(ExplorerPhrases());
    if (TopicRenameMode) {
        // The store is addressed by the saved id, since the node carries -1 at this moment. The
        // real id returns to the node right after, and Context->Name is kept equal to the caption.
        manager.RenameTopic(topicId, node->Caption);
        node->Context->Id = topicId;
        node->Context->Name = node->Caption;
    } else {
        // AddTopic returns the id under which the store keeps the topic, and it replaces -1. From
        // here on the node can be renamed, deleted or used as a parent like any other.
        node->Context->Id = manager.AddTopic(node->Caption, parent->Id());
        node->Context->Name = node->Caption;
        if (View != nullptr)
            View->ShowTopic(parent->Id());
    }
    if (View != nullptr)
        View->TreeChanged();
}

// Undoes AddTopicNode. A cancelled rename needs nothing, since the node was not changed before the
// editor opened.
void TDataSourceExplorer::NameEditorCancelled() {
    TDsNode* focused = Tree.Focused();
    if (TopicRenameMode || focused == nullptr)
        return;
    // The nodes are gathered first and removed afterwards, because removing a child while going
    // through Children would disturb the loop.
    std::vector<TDsNode*> unnamed;
    for (const auto& child : focused->Children())
        if (child->Id() == -1)
            unnamed.push_back(child.get());
    if (unnamed.empty())
        return;
    for (TDsNode* child : unnamed)
        focused->RemoveChild(child);
    // Gives the parent the pictures it had before AddTopicNode. This is reached only if a nameless
    // child was really there, so the saved pair belongs to that attempt.
    std::tie(focused->Image, focused->SelectedImage) = m_addedUnderImages;
    if (View != nullptr)
        View->TreeChanged();
}

// Decides whether a caption may be edited in place, and keeps the old text for EndEdit to put back
// if the new one is refused.
bool TDataSourceExplorer::BeginEdit() {
    TDsNode* focused = Tree.Focused();
    if (focused == nullptr || (focused->Kind() != ctTopic && focused->Kind() != ctSubTopic) ||
        !isAuthorized(arDSPhrasebookUse))
        return false;
    EditedTopicName = focused->Caption;
    return true;
}

// Accepts or refuses a caption typed in the tree. It must follow a BeginEdit that returned true,
// because the text restored on refusal was saved there.
void TDataSourceExplorer::EndEdit(const QString& NewCaption) {
    TDsNode* node = Tree.Focused();
    if (node == nullptr || node->Parent() == nullptr)
        return;
    bool valid = !NewCaption.isEmpty() && TTLTopicManager::IsValidName(NewCaption) &&
                 isAuthorized(arDSPhrasebookUse);
    // Compares with the siblings only and leaves the node itself out, so its own name may be
    // entered again or given another case.
    for (const auto& child : node->Parent()->Children())
        if (child.get() != node && child->Id() != node->Id() &&
            sameCaption(child->Caption, NewCaption))
            valid = false;
    // The store is changed first, and the node follows only if that succeeded. An invalid name
    // does not reach the store, because the condition stops before the call.
    if (valid && TTLTopicManager(ExplorerPhrases()).RenameTopic(node->Id(), NewCaption)) {
        node->Caption = NewCaption;
        node->Context->Name = NewCaption;
        if (View != nullptr)
            View->ShowTopic(node->Id());
    } else {
        node->Caption = EditedTopicName;
    }
    if (View != nullptr)
        View->TreeChanged();
}

// Ids up to 0 are refused: 0 is the top of the topics and -1 a topic not stored yet. The user is
// asked first if there is a view; without one the topic is deleted at once.
void TDataSourceExplorer::DeleteTopic() {
    TDsNode* focused = Tree.Focused();
    if (!isAuthorized(arDSPhrasebookUse) || focused == nullptr || focused->Id() <= 0)
        return;
    if (View != nullptr &&
        !View->Confirm(TranslateText(QStringLiteral("Do you want to delete this topic"))))
        return;
    TTLTopicManager(ExplorerPhrases()).DeleteTopic(focused->Id());
    RebuildAndFocus(QString(), ctMaster);
}

void TDataSourceExplorer::ImportTopic() {
    TDsNode* focused = Tree.Focused();
    if (!isAuthorized(arDSPhrasebookUse) || focused == nullptr)
        return;
    // The id is read before the import dialog opens, so the page shown afterwards does not depend
    // on the node still being there.
    const int32_t id = focused->Id();
    if (View != nullptr) {
        View->ImportTopic(id);
        View->ShowTopic(id);
    }
}

// Points the data library at the public store and then rebuilds the tree. In the other order the
// tree would still show the variables of the store used before. Either step is skipped if its
// object is missing.
void OpenPublicFields() {
    if (IData_IT* data = programState().DataIntf.get())
        data->ChangeCurrentPublicDoc(publicStore());
    if (TDataSourceExplorer* explorer = DataSourceExplorer())
        explorer->RefreshTree();
}

// ---- Facade ----

TDataFacade::TDataFacade(TDataSourceExplorer* Explorer) : m_explorer(Explorer) {}

// Saves the tree's view state, so the explorer must still exist when the facade is destroyed.
TDataFacade::~TDataFacade() {
    if (TDataSourceExplorer* e = explorer())
        e->SaveState();
}

// An explorer given at construction has priority. Otherwise the registered one is looked up at
// each call, so a facade made early finds an explorer that is registered later.
TDataSourceExplorer* TDataFacade::explorer() const {
    return m_explorer != nullptr ? m_explorer : DataSourceExplorer();
}

void TDataFacade::NewField(TCtxtType Kind) {
    // Cleared first, so that the name of an earlier variable is not left standing when this
    // creation fails or is cancelled.
    m_currentName.clear();
    if (TDataSourceExplorer* e = explorer()) {
        m_currentName = e->NewField(Kind);
        return;
    }
    // No explorer in this build: the library's dialog alone.
    TDataSourceExplorer alone;
    // The local explorer ends with this method; only the name is kept.
    m_currentName = alone.NewField(Kind);
}

// Checks the kind here because TDataSourceExplorer::CopyVariable copies whatever is focused. A
// toolbar click on a source or a folder therefore does nothing.
void TDataFacade::CopyVariable() {
    TDataSourceExplorer* e = explorer();
    if (e == nullptr || e->Tree.Focused() == nullptr)
        return;
    const TCtxtType kind = e->Tree.Focused()->Kind();
    if (kind >= ctUnknown && kind <= ctInterpretation)
        e->CopyVariable();
}

// One delete command for the whole tree, sent on by the kind of the focused node. Filters, queries
// and topics are not handled here; their menus delete them.
void TDataFacade::DeleteSelected() {
    TDataSourceExplorer* e = explorer();
    if (e == nullptr || e->Tree.Focused() == nullptr)
        return;
    const TCtxtType kind = e->Tree.Focused()->Kind();
    if (kind == ctSource)
        e->RunRefCommand(TDataSourceExplorer::rcDeleteSource);
    else if (kind == ctTable)
        e->RunRefCommand(TDataSourceExplorer::rcDeleteTable);
    else if (isVariableKind(kind))
        e->DeleteVariable();
}

void TDataFacade::VariableWizard() {
    if (TDataSourceExplorer* e = explorer())
        e->WizardVariable();
}

void TDataFacade::DatabaseWizard() {
    if (TDataSourceExplorer* e = explorer(); e != nullptr && e->Services.DatabaseWizard)
        e->Services.DatabaseWizard();
}

void TDataFacade::NewSource() {
    if (TDataSourceExplorer* e = explorer())
        e->RunRefCommand(TDataSourceExplorer::rcNewSource);
}

// Changes nothing in the tree, so no rebuild follows. It needs the same right as the database
// commands.
void TDataFacade::TextFileDescriptor() {
    TDataSourceExplorer* e = explorer();
    if (e == nullptr || !isAuthorized(arDSDatabasesUse) || !e->Services.Tablestore)
        return;
    if (ITablestore_It* tablestore = e->Services.Tablestore())
        tablestore->FileDescriptor(e->View != nullptr ? e->View->AppWindow() : 0);
}

// Opens the manager through a service, so this code does not depend on the dialog. An unset
// service leaves the command without effect.
void TDataFacade::ShowVariableManager() {
    // Reached from Design too (the banner, "Variable Fields" with "<None>"): the right that
    // gives the manager's own item is the one that opens it.
    if (!isAuthorized(arDSVariablesView))
        return;
    if (TDataSourceExplorer* e = explorer(); e != nullptr && e->Services.ShowVariableManager)
        e->Services.ShowVariableManager();
}

void TDataFacade::ToggleTreePanel() {
    if (TDataSourceExplorer* e = explorer(); e != nullptr && e->View != nullptr)
        e->View->ToggleTreePanel();
}

void TDataFacade::RefreshExplorer() {
    if (TDataSourceExplorer* e = explorer())
        e->RefreshTree();
}

// ---- Commands ----

const std::vector<TDsCommandRow>& dataSourceCommands() {
    // Maps command numbers to facade calls. Several numbers may share one action, as 151 and 235
    // both start a new source. The empty entries count as well: the factory finds them and returns
    // a command that does nothing, where a missing row would go to the base factory.
    static const std::vector<TDsCommandRow> rows{
        {15, [](TDataFacade&) {}},
        {28, [](TDataFacade&) {}},
        {36, [](TDataFacade& F) { F.CopyVariable(); }},
        {40, [](TDataFacade& F) { F.DeleteSelected(); }},
        {41, [](TDataFacade& F) { F.CopyVariable(); }},
        {117, [](TDataFacade& F) { F.TextFileDescriptor(); }},
        {151, [](TDataFacade& F) { F.NewSource(); }},
        {154, [](TDataFacade& F) { F.NewStandardField(); }},
        {155, [](TDataFacade& F) { F.NewValueListField(); }},
        {156, [](TDataFacade& F) { F.NewCustomField(); }},
        {157, [](TDataFacade& F) { F.NewRecordField(); }},
        {159, [](TDataFacade& F) { F.NewDateField(); }},
        {160, [](TDataFacade& F) { F.NewTimeField(); }},
        {161, [](TDataFacade& F) { F.NewCalculatedField(); }},
        {168, [](TDataFacade& F) { F.VariableWizard(); }},
        {170, [](TDataFacade& F) { F.DatabaseWizard(); }},
        {171, [](TDataFacade&) {}},
        {176, [](TDataFacade& F) { F.ShowVariableManager(); }},
        {234, [](TDataFacade& F) { F.ToggleTreePanel(); }},
        {235, [](TDataFacade& F) { F.NewSource(); }},
        {236, [](TDataFacade& F) { F.ShowVariableManager(); }},
        {237, [](TDataFacade&) {}},
    };
    return rows;
}

// Runs the first row with this number; a number outside the table does nothing.
void TDataSourceCmd::Execute(const QString&, uint16_t CommandId) {
    for (const TDsCommandRow& row : dataSourceCommands())
        if (row.Id == CommandId) {
            row.Run(*Mediator.Facade);
            return;
        }
}

std::unique_ptr<shell::TIhmCommand_Ge>
TDataSourceCmdFactory::createOperation(uint16_t Operation, shell::TIhmMediator_Ge& Mediator) {
    // The cast gives null for a mediator of another module. That case, like an operation not in
    // the table, goes on to the base factory.
    auto* module = dynamic_cast<TDataSourceMediator*>(&Mediator);
    if (module != nullptr)
        for (const TDsCommandRow& row : dataSourceCommands())
            if (operationOf(row.Id) == Operation)
                return std::make_unique<TDataSourceCmd>(*module);
    return TCmdFactory_Ge::createOperation(Operation, Mediator);
}

// ---- State ----

TDataSourceStates::TDataSourceStates(shell::TMainFormModel& MainForm, TDataSourceExplorer& Explorer)
    : TIhmState_Ge(MainForm), m_explorer(Explorer) {
    BarsKey = shell::barsKeyOf(QStringLiteral("DataSource"));
    HelpContext = 4000;
    // The lambda holds a reference to the main form, which must therefore outlive this object. As
    // SetLinkPanelVisible is a replaceable function, its users test that it is set.
    SetLinkPanelVisible = [&MainForm](const QString& Name, bool Visible) {
        MainForm.Banner().ShowLink(Name, Visible);
    };
}

TDataSourceStates::~TDataSourceStates() = default;

void TDataSourceStates::ShowCommonItems() {
    shell::TBarManager& bars = mainForm().bars();
    // Drawing is held back while the items change, so the bars are redrawn once. Each lock needs
    // its unlock, and nothing between the two may leave the method early.
    bars.LockDrawing();
    for (const char* name :
         {"siEdit", "siAction", "btnDelete", "btnCopy", "btnTextFileDescriptor",
          "siNewDynamicFieldCategory", "siInput", "btnStandard", "btnValueList", "btnCustomed",
          "btnRecord", "siSystem", "btnDate", "btnTime", "btnVariableAssist", "btnNewDataBase",
          "btnDBAliasAssist", "btnFieldManager", "btnCalculated"})
        if (shell::TBarItem* i = bars.Item(QLatin1String(name)))
            i->SetVisible(true);
    bars.UnlockDrawing();
    TIhmState_Ge::ShowCommonItems();
}

// The base applies the general rights first, and this class then adjusts the banner links. The
// tree is rebuilt so that its content and page follow the new rights.
void TDataSourceStates::ApplyRights() {
    TIhmState_Ge::ApplyRights();
    if (SetLinkPanelVisible) {
        SetLinkPanelVisible(QStringLiteral("pnVariable"), isAuthorized(arDSVariablesView));
        SetLinkPanelVisible(QStringLiteral("pnDatabase"), isAuthorized(arDSDatabasesUse));
    }
    m_explorer.RefreshTree();
    // If the module itself is no longer allowed, the program moves to Design, or to Print without
    // the right to Design. This stands last because nothing here should work on the module after
    // it has been left.
    if (!isAuthorized(arModDataSource))
        mainForm().SwitchModule(isAuthorized(arModDesign) ? shell::modDesign : shell::modPrint);
}

void TDataSourceStates::HandleCommand(const QString& Sender, uint16_t CommandId) {
    // The numbers 235 to 237 are the banner's links. The clicked one is painted before the command
    // runs, since a command may open a dialog and return much later.
    if (CommandId >= 235 && CommandId <= 237 && PaintClickedLink)
        PaintClickedLink(Sender);
    TIhmState_Ge::HandleCommand(Sender, CommandId);
}

// The base hides every bar. The menu and the standard bar are then listed again, so the two remain
// available to the user.
void TDataSourceStates::HideAllBars() {
    TIhmState_Ge::HideAllBars();
    mainForm().bars().Bar(shell::MenuBar).SetListed(true);
    mainForm().bars().Bar(shell::StandardBar).SetListed(true);
}

void TDataSourceStates::OnActivate() {
    TIhmState_Ge::OnActivate();
    // The library gets the public store and the current document together, because variables can
    // be public or private to a document. This comes before the explorer is shown.
    if (IData_IT* data = m_explorer.Services.Data ? m_explorer.Services.Data() : nullptr)
        data->SetParam(publicStore(),
                       QDir(mainForm().CurrentDocFolder).filePath(mainForm().CurrentDocName));
    if (ShowExplorer)
        ShowExplorer(true);
    mainForm().view().setFormPanelVisible(true);
    shell::TBarManager& bars = mainForm().bars();
    if (shell::TBarItem* button = bars.Item(QStringLiteral("btnModDataSource")))
        button->SetDown(true);
    ShowModuleBars();
    // The tree may have been rebuilt while another module was active, so the current node is taken
    // again from the focus.
    m_explorer.CurrentNode = m_explorer.Tree.Focused();
    if (m_explorer.View != nullptr && m_explorer.View->IsActiveForm())
        m_explorer.View->FocusTree();
    if (shell::TBarItem* i = bars.Item(QStringLiteral("btnVariableAssist")))
        m_explorer.NewItemEnabled = i->Enabled();
    if (shell::TBarItem* i = bars.Item(QStringLiteral("siNewDynamicFieldCategory")))
        m_explorer.WizardItemEnabled = i->Enabled();
    if (SetLinkPanelVisible) {
        if (isAuthorized(arDSVariablesView))
            SetLinkPanelVisible(QStringLiteral("pnVariable"), true);
        SetLinkPanelVisible(QStringLiteral("pnText"), false);
        if (isAuthorized(arDSDatabasesView))
            SetLinkPanelVisible(QStringLiteral("pnDatabase"), true);
    }
    mainForm().ShowBanner(TranslateText(QStringLiteral("Data Sources")));
    mainForm().StatusLine().setVisible(false);
}

// Undoes OnActivate: explorer, form panel, module button, banner links and status line go back.
// The bar layout is saved before the base class deactivates the state.
void TDataSourceStates::OnDeactivate() {
    // the table the pages showed is let go while another module works
    if (TCommonsDM* module = commonsDM(); module != nullptr && module->ReponseOpen())
        module->CloseReponse();
    if (ShowExplorer)
        ShowExplorer(false);
    mainForm().view().setFormPanelVisible(false);
    if (shell::TBarItem* button = mainForm().bars().Item(QStringLiteral("btnModDataSource")))
        button->SetDown(false);
    SaveBarLayout();
    if (SetLinkPanelVisible)
        for (const char* name : {"pnDatabase", "pnVariable", "pnText"})
            SetLinkPanelVisible(QLatin1String(name), false);
    mainForm().StatusLine().setVisible(true);
    TIhmState_Ge::OnDeactivate();
}

// Enables the copy and delete buttons according to the kind of the node shown. It needs both items
// and changes nothing if either is absent from the bars.
void TDataSourceStates::UpdateEditItems(TCtxtType Kind) {
    shell::TBarItem* copy = mainForm().bars().Item(QStringLiteral("btnCopy"));
    shell::TBarItem* remove = mainForm().bars().Item(QStringLiteral("btnDelete"));
    if (copy == nullptr || remove == nullptr)
        return;
    if (Kind == ctSource || Kind == ctTable) {
        remove->SetEnabled(true);
    } else if (isVariableKind(Kind)) {
        copy->SetEnabled(true);
        remove->SetEnabled(true);
    } else {
        copy->SetEnabled(false);
        remove->SetEnabled(false);
    }
}

// ---- Mediator ----

TDataSourceMediator::TDataSourceMediator(shell::TMainFormModel& MainForm,
                                         TDataSourceExplorer& Explorer)
    : TIhmMediator_Ge(MainForm, std::make_unique<TDataSourceCmdFactory>(),
                      std::make_unique<TDataSourceStates>(MainForm, Explorer)),
      Explorer(Explorer), Facade(std::make_unique<TDataFacade>(&Explorer)) {
    // The explorer reports each node it shows. The edit buttons belong to the active module, so
    // the report is ignored while this one is inactive.
    Explorer.NodeShown = [this](TCtxtType Kind) {
        if (m_active)
            UpdateEditItems(Kind);
    };
}

// The facade goes first, because its destructor saves the tree through the explorer. The callback
// is then removed, since it holds a pointer to this mediator and the explorer may live on.
TDataSourceMediator::~TDataSourceMediator() {
    Facade.reset();
    Explorer.NodeShown = nullptr;
}

// The flag is set first, because refreshing the explorer shows a node, and that report must
// already reach the edit buttons.
void TDataSourceMediator::Activate() {
    m_active = true;
    TIhmMediator_Ge::Activate();
    Facade->RefreshExplorer();
}

// Cleared before the base class works, so that nodes shown during deactivation no longer touch the
// buttons.
void TDataSourceMediator::Deactivate() {
    m_active = false;
    TIhmMediator_Ge::Deactivate();
}

void TDataSourceMediator::SaveLayout() {
    State().SaveBarLayout();
}

void TDataSourceMediator::UpdateView() {
    if (OnUpdateView)
        OnUpdateView();
}

void TDataSourceMediator::UpdateEditItems(TCtxtType Kind) {
    DsState().UpdateEditItems(Kind);
}

} // namespace vantu::modules::datasource

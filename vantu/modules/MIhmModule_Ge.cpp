/*
 * Provides the common frame of the modules that work through the explorer: a module mediator owns
 * pages, and each page builds an abstract tree of contexts. On activation and after a command the
 * page trees are chained, loaded into the explorer and unchained again, and the earlier selection
 * is restored. A page rebuilds its tree only when its part is flagged in the shared TModifMg or it
 * has no tree yet. Commands go to the current page's factory chain, then to the base factory, and
 * the page and module states are told afterwards. Nodes are owned by their page, so links between
 * pages are temporary and must be cut before a tree is freed.
 */
#include "vantu/modules/MIhmModule_Ge.h"

#include "common/zEnumDefs.h"
#include "common/zUtils.h"
#include "vantu/modules/MModuleExplorer.h"
#include "vantu/shell/MainFormModel.h"

#include <QHash>

namespace vantu::modules {

// ---- Contexts ----

void TContextSubModule::Assign(const TContextSubModule* Source) {
    // A null source leaves this context as it was.
    if (Source == nullptr)
        return;
    TContext::Assign(Source);
    Expanded = Source->Expanded;
    Mediator = Source->Mediator;
}

// Expanded and Mediator are left out, so a node still matches its earlier context after it was
// opened or closed.
bool SameContext(const TContext& A, const TContext& B) {
    return A.SubModule == B.SubModule && A.Kind == B.Kind && A.Id == B.Id && A.Name == B.Name;
}

// Kinds whose name is a fixed caption and is translated for display. Other kinds show their stored
// name unchanged, so a new fixed heading must be added here to appear in the user's language.
bool IsFixedCaptionKind(TCtxtType Kind) {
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

QString NodeCaption(const TContext& Context) {
    return IsFixedCaptionKind(Context.Kind) ? TranslateText(Context.Name) : Context.Name;
}

// Gives the index of the node's picture; a kind not listed gets 105.
int NodeImage(TCtxtType Kind) {
    switch (Kind) {
    case ctTable:
        return 122;
    case ctQuery:
        return 120;
    case ctFilter:
        return 114;
    case ctFilterDefault:
        return 203;
    case ctJoin:
        return 117;
    case ctDataBase:
        return 112;
    case ctTables:
        return 121;
    case ctFilters:
        return 115;
    case ctField:
    case ctQField:
        return 113;
    case ctVariables:
        return 107;
    case ctRecord:
        return 139;
    case ctCalculated:
        return 133;
    case ctTime:
    case ctDate:
        return 134;
    case ctStandard:
    case ctValueList:
    case ctCustomed:
        return 137;
    case ctPrintRoot:
        return 53;
    case ctCustFormRoot:
        return 231;
    case ctCustForm:
        return 232;
    case ctBatchRoot:
        return 101;
    case ctBatch:
        return 130;
    case ctAdmiRoot:
        return 199;
    case ctRights:
        return 147;
    case ctUsers:
        return 200;
    case ctUser:
    case ctProfilUsers:
        return 211;
    case ctUserProfils:
    case ctProfil:
        return 213;
    case ctProfils:
        return 212;
    case ctDocAudit:
        return 214;
    case ctAudit:
        return 215;
    case ctAuditReport:
        return 216;
    case ctBacRes:
        return 220;
    case ctBacResJob:
        return 245;
    case ctBacResBackup:
        return 246;
    case ctBacResRestore:
        return 247;
    case ctBacResReport:
        return 248;
    case ctBacResSchedule:
        return 249;
    case ctPrtSrvRoot:
        return 234;
    case ctPrtAgt:
        return 235;
    case ctTxtFile:
        return 236;
    case ctFixedJob:
    case ctDelimitedJob:
    case ctDataBlockJob:
        return 244;
    case ctPrtJob:
        return 243;
    case ctDirGlobalReport:
        return 242;
    case ctGlobalReport:
    case ctDocumentReport:
        return 240;
    case ctDirDocumentReport:
        return 241;
    default:
        return 105;
    }
}

// ---- Abstract trees ----

TihmNodeAbstractTree::TihmNodeAbstractTree(const QString& Name, uint8_t SubModule, TCtxtType Kind,
                                           int32_t Id, bool Expanded, TIhmSubMediator_Ge* Mediator)
    : Context(std::make_unique<TContextSubModule>(SubModule, Kind, Id, Name, Expanded, Mediator)),
      IsPageRoot(false) {}

// A node frees its children by walking their sibling chain, and never its own siblings. Page roots
// are passed over because their page owns them. The next link is read first, since the child may
// be gone after the delete.
TihmNodeAbstractTree::~TihmNodeAbstractTree() {
    TihmNodeAbstractTree* child = FirstChild;
    while (child != nullptr) {
        TihmNodeAbstractTree* next = child->NextSibling;
        if (!child->IsPageRoot)
            delete child;
        child = next;
    }
}

// The new node goes to the end of the parent's children, which keeps the order of the calls, and
// the parent then owns it.
TihmNodeAbstractTree* TihmNodeAbstractTree::AddChild(TihmNodeAbstractTree& Parent,
                                                     const QString& Name, uint8_t SubModule,
                                                     TCtxtType Kind, int32_t Id, bool Expanded,
                                                     TIhmSubMediator_Ge* Mediator) {
    if (Parent.FirstChild == nullptr) {
        Parent.FirstChild = new TihmNodeAbstractTree(Name, SubModule, Kind, Id, Expanded, Mediator);
        return Parent.FirstChild;
    }
    return AddSibling(*Parent.FirstChild, Name, SubModule, Kind, Id, Expanded, Mediator);
}

// Node may be any member of the chain: with A, B, C linked, adding D to A gives A, B, C, D.
TihmNodeAbstractTree* TihmNodeAbstractTree::AddSibling(TihmNodeAbstractTree& Node,
                                                       const QString& Name, uint8_t SubModule,
                                                       TCtxtType Kind, int32_t Id, bool Expanded,
                                                       TIhmSubMediator_Ge* Mediator) {
    TihmNodeAbstractTree* last = &Node;
    while (last->NextSibling != nullptr)
        last = last->NextSibling;
    last->NextSibling = new TihmNodeAbstractTree(Name, SubModule, Kind, Id, Expanded, Mediator);
    return last->NextSibling;
}

QString TihmNodeAbstractTree::GetName(const TihmNodeAbstractTree* Node) {
    return Node != nullptr && Node->Context ? Node->Context->Name : QString();
}

// Node keeps its own NextSibling, so the caller must cut that link first or the siblings come
// along. Ownership does not move: the destructor skips page roots.
void TihmNodeAbstractTree::AppendGraft(TihmNodeAbstractTree& Root, TihmNodeAbstractTree* Node) {
    if (Root.FirstChild == nullptr) {
        Root.FirstChild = Node;
        return;
    }
    TihmNodeAbstractTree* last = Root.FirstChild;
    while (last->NextSibling != nullptr)
        last = last->NextSibling;
    last->NextSibling = Node;
}

void TihmNodeAbstractTree::DetachGrafts(TihmNodeAbstractTree& Root) {
    // Holding the address of the link lets the first child and a later one be removed in the same
    // way. With children A, P, B and P a page root, A is linked straight to B. The link does not
    // advance after a removal, so two page roots in a row are both taken out. Only direct children
    // are examined.
    TihmNodeAbstractTree** link = &Root.FirstChild;
    while (*link != nullptr) {
        TihmNodeAbstractTree* node = *link;
        if (node->IsPageRoot) {
            *link = node->NextSibling;
            node->NextSibling = nullptr;
        } else {
            link = &node->NextSibling;
        }
    }
}

// ---- Tree builders ----

QString TIhmAbstractTreeCreation_Ge::NodeKey(const TihmNodeAbstractTree& Node) {
    // The key is the kind's identifier followed by the name. The Id is not part of it, so two
    // nodes of the same kind and name share one expanded state.
    if (!Node.Context)
        return QString();
    return QString::fromLatin1(EnumIdentifier(Node.Context->Kind)) + Node.Context->Name;
}

void TIhmAbstractTreeCreation_Ge::SaveExpanded(const TihmNodeAbstractTree* Node) {
    // Depth first, siblings one after the other rather than by recursion.
    for (; Node != nullptr; Node = Node->NextSibling) {
        // A node without a context writes no line, but its children are still visited.
        if (Node->Context)
            ExpandedList << NodeKey(*Node) + QLatin1Char('=') +
                                (Node->Context->Expanded ? QStringLiteral("True")
                                                         : QStringLiteral("False"));
        SaveExpanded(Node->FirstChild);
    }
}

void TIhmAbstractTreeCreation_Ge::RestoreExpanded(TihmNodeAbstractTree* Node) {
    QHash<QString, bool> saved;
    for (const QString& line : ExpandedList) {
        // The last equals sign is the separator, because a name may contain one itself: a key
        // ending in a=b is stored as a=b=True and is read back whole.
        const qsizetype eq = line.lastIndexOf(QLatin1Char('='));
        const QString key = line.left(eq);
        // The first line of a key wins.
        if (!saved.contains(key))
            saved.insert(key, line.mid(eq + 1) == QLatin1String("True"));
    }
    const std::function<void(TihmNodeAbstractTree*)> walk = [&](TihmNodeAbstractTree* N) {
        for (; N != nullptr; N = N->NextSibling) {
            // A page grafted into this tree keeps the states its own build restored.
            if (N->IsPageRoot && N != Node)
                continue;
            // A node with no saved line is collapsed, whatever BuildTree gave it; on a first build
            // that is every node with a context.
            if (N->Context)
                N->Context->Expanded = saved.value(NodeKey(*N), false);
            walk(N->FirstChild);
        }
    };
    // The new root only: its siblings are other pages.
    TihmNodeAbstractTree* next = Node->NextSibling;
    Node->NextSibling = nullptr;
    walk(Node);
    Node->NextSibling = next;
}

// Replaces the whole tree while keeping which nodes were open: the states are saved as lines, the
// old tree is freed, the new one is built and the lines are matched to it by key. Pointers to
// nodes of the old tree are invalid afterwards.
void TIhmAbstractTreeCreation_Ge::Build(std::unique_ptr<TihmNodeAbstractTree>& Root) {
    ExpandedList.clear();
    if (Root) {
        // Only this page's root, not the pages chained after it.
        TihmNodeAbstractTree* next = Root->NextSibling;
        Root->NextSibling = nullptr;
        SaveExpanded(Root.get());
        Root->NextSibling = next;
    }
    Root = std::make_unique<TihmNodeAbstractTree>();
    BuildTree(*Root);
    RestoreExpanded(Root.get());
}

// ---- Pending changes ----

TModifMg::TModifMg() {
    // Every page tree is built on first use.
    for (uint8_t part = 0; part <= 12; ++part)
        SetModified(part);
}

// Each part has one bit in a 16-bit mask: part 3 sets the value 8. A part above 15 is ignored. The
// constructor flags parts 0 to 12, which gives 8191.
void TModifMg::SetModified(uint8_t Part) {
    if (Part <= 15)
        Modified |= uint16_t(1u << Part);
}

// The complement is computed as an int, so it is cut back to 16 bits: with parts 1 and 3 set the
// mask is 10, and clearing part 1 leaves 8.
void TModifMg::ClearModified(uint8_t Part) {
    if (Part <= 15)
        Modified &= uint16_t(~(1u << Part));
}

bool TModifMg::IsModified(uint8_t Part) const {
    return Part <= 15 && (Modified & (1u << Part)) != 0;
}

// Stores the context to be selected at the module's next rebuild. SubModule is not stored, and a
// slot out of range is ignored.
void TModifMg::SetContext(uint8_t Slot, const QString& Name, int32_t Id, TCtxtType Kind) {
    if (Slot >= Contexts.size())
        return;
    Contexts[Slot].Name = Name;
    Contexts[Slot].Id = Id;
    Contexts[Slot].Kind = Kind;
}

// Dest keeps its values when the slot is out of range, and keeps its SubModule in any case, so the
// caller passes a context already initialised.
void TModifMg::GetContext(uint8_t Slot, TContext& Dest) const {
    if (Slot >= Contexts.size())
        return;
    Dest.Name = Contexts[Slot].Name;
    Dest.Kind = Contexts[Slot].Kind;
    Dest.Id = Contexts[Slot].Id;
}

void TModifMg::ClearContext(uint8_t Slot) {
    SetContext(Slot, QString(), -1, ctNoNode);
}

namespace {
// The holder is made on first use, so it is ready however early another static object asks for it.
std::unique_ptr<TModifMg>& modifMgHolder() {
    static std::unique_ptr<TModifMg> holder;
    return holder;
}
} // namespace

TModifMg& GetModifMg() {
    std::unique_ptr<TModifMg>& holder = modifMgHolder();
    if (!holder)
        holder = std::make_unique<TModifMg>();
    return *holder;
}

// References obtained from GetModifMg are invalid after this. A later call makes a new object with
// parts 0 to 12 flagged, so their pages rebuild.
void FreeModifMg() {
    modifMgHolder().reset();
}

// Turns the typed sender into the text that the base commands and states expect; only an item
// carries its own name.
QString TCommandSender::name() const {
    switch (Kind) {
    case skItem:
        return Item;
    case skTree:
        return QStringLiteral("dxTreeView");
    case skSelection:
        return QStringLiteral("Selection");
    case skExchange:
        return QStringLiteral("CmdExchange");
    }
    return QString();
}

// ---- Pop-up menus ----

void TIhmModulePopupFactory_Ge::BuildMenu(TCtxtType) {
    // The base menu is empty for every kind; clearing here also removes the entries of the node
    // focused before.
    m_explorer.Popup.clear();
}

void TIhmModulePopupFactory_Ge::AddItem(const QString& Caption, uint16_t CommandId, bool Enabled,
                                        int ImageIndex) {
    // A single dash is kept as it is and not sent through translation.
    m_explorer.Popup.push_back({Caption == QLatin1String("-") ? Caption : TranslateText(Caption),
                                CommandId, Enabled, ImageIndex});
}

// ---- States ----

TIhmSubState_Ge::TIhmSubState_Ge(shell::TMainFormModel& MainForm, TModuleExplorer& Explorer,
                                 IModulePage* Page, int32_t HelpContext)
    : TIhmState_Ge(MainForm), Page(Page), m_explorer(Explorer) {
    // The parameter hides the member of the same name, hence the explicit this. Page may still be
    // null here; the sub-mediator sets it later and passes the help context on then.
    this->HelpContext = HelpContext;
    if (Page != nullptr)
        Page->setHelpContext(HelpContext);
}

// BeforePopup runs ahead of UpdatePopup, so what it changes is in place when the menu is built.
void TIhmSubState_Ge::OnActivate() {
    ShowCommonItems();
    BeforePopup();
    UpdatePopup();
    ShowPage();
}

void TIhmSubState_Ge::ShowPage() {
    if (Page != nullptr)
        Page->ShowPage();
}

void TIhmSubState_Ge::UpdatePopup() {
    // Done before the test of the factory, so the explorer's help follows the page even when it
    // has no menu.
    m_explorer.HelpContext = HelpContext;
    if (!PopupFactory) {
        m_explorer.Popup.clear();
        return;
    }
    const TContextSubModule* focused =
        m_explorer.FocusedNode != nullptr ? m_explorer.FocusedNode->Data : nullptr;
    // The context is set before the menu is built, so BuildMenu can consult it. With no focused
    // node, or one without data, the context is null and the kind is ctUnknown.
    PopupFactory->SetContext(focused);
    PopupFactory->BuildMenu(focused != nullptr ? focused->Kind : ctUnknown);
}

TIhmModuleState_Ge::TIhmModuleState_Ge(shell::TMainFormModel& MainForm, TModuleExplorer& Explorer,
                                       uint8_t ContextSlot)
    : TIhmState_Ge(MainForm), ContextSlot(ContextSlot), m_explorer(Explorer) {}

void TIhmModuleState_Ge::OnActivate() {
    ShowModuleBars();
    mainForm().ShowBanner(QString());
    mainForm().view().setFormPanelVisible(true);
    m_explorer.setVisible(true);
    ShowTitle();
    // Brings back the display mode that OnDeactivate stored when the module was last left.
    m_explorer.SetDisplayMode(DisplayMode);
}

void TIhmModuleState_Ge::OnDeactivate() {
    DisplayMode = uint8_t(m_explorer.DisplayMode);
    m_explorer.setVisible(false);
    mainForm().view().setFormPanelVisible(false);
}

// The focused context is copied, not pointed to, because a rebuild may free the node's data;
// RebuildTree uses the copy to find the place again.
void TIhmModuleState_Ge::OnEnterPage() {
    if (m_explorer.FocusedNode != nullptr && m_explorer.FocusedNode->Data != nullptr)
        LastContext.Assign(m_explorer.FocusedNode->Data);
    m_explorer.ResetTreeOptions();
}

void TIhmModuleState_Ge::RebuildTree(
    const std::vector<std::unique_ptr<TIhmSubMediator_Ge>>& Pages) {
    // Links the page roots as siblings so the explorer can load them as one tree. A page without a
    // tree is skipped: with pages A, B, C and none for B, A is linked to C. If no page has one, a
    // null tree is loaded.
    TihmNodeAbstractTree* top = nullptr;
    TihmNodeAbstractTree* last = nullptr;
    for (const auto& page : Pages) {
        TihmNodeAbstractTree* tree = page->GetTree();
        if (tree == nullptr)
            continue;
        if (top == nullptr)
            top = tree;
        else
            last->NextSibling = tree;
        last = tree;
    }
    if (!Pages.empty())
        m_explorer.LoadTree(top);
    // The chain is needed only while loading. Each tree belongs to its page, so a link left behind
    // would point to freed memory once the next page rebuilt its tree.
    for (const auto& page : Pages)
        if (page->Tree)
            page->Tree->NextSibling = nullptr;
    TContext pending;
    GetModifMg().GetContext(ContextSlot, pending);
    // Cleared before the selection, so the pending context serves one rebuild only, even if
    // selecting it leads to another.
    GetModifMg().ClearContext(ContextSlot);
    m_explorer.SelectContext(LastContext, pending);
}

// ---- Command factories ----

std::unique_ptr<TIhmModuleCommand_Ge> TModuleCmdFactory::Create(uint16_t CommandId,
                                                                TIhmSubMediator_Ge& Page) const {
    // The factory's own rows are searched before its parent's, and the first match wins, so a page
    // can replace a command of its module. Null means that nobody in the chain answers;
    // ExecuteModuleCommand then tries the base factory.
    for (const TModuleCommandRow& row : m_rows)
        for (uint16_t id : row.Ids)
            if (id == CommandId)
                return row.Make(Page);
    return m_parent != nullptr ? m_parent->Create(CommandId, Page) : nullptr;
}

// ---- Mediators ----

TIhmSubMediator_Ge::TIhmSubMediator_Ge(TIhmModuleMediator_Ge& Module, uint8_t ModifiedPart,
                                       std::unique_ptr<TIhmSubState_Ge> State,
                                       std::unique_ptr<TModuleCmdFactory> Factory)
    : TIhmMediator_Ge(Module.mainForm(), std::move(Factory), std::move(State)),
      ModifiedPart(ModifiedPart), m_module(Module) {
    // The derived mediator is not constructed yet at this point, so the page factory can store the
    // reference but must not rely on derived members or overrides.
    if (Module.Explorer().PageFactory)
        Page = Module.Explorer().PageFactory(*this);
    SubState().Page = Page.get();
    if (Page)
        Page->setHelpContext(SubState().HelpContext);
}

TIhmSubMediator_Ge::~TIhmSubMediator_Ge() {
    // The grafted pages' roots may still hang under this tree; unlink them first.
    if (Tree)
        TihmNodeAbstractTree::DetachGrafts(*Tree);
    Tree.reset();
    TreeCreation.reset();
    Page.reset();
    // Released last: the grafted pages own roots that hang under this tree until they are unlinked
    // above.
    GraftedPages.clear();
}

TModuleExplorer& TIhmSubMediator_Ge::Explorer() const {
    return m_module.Explorer();
}

// Builds without looking at the modified flag or clearing it, so a flagged part is built again by
// the next GetTree.
void TIhmSubMediator_Ge::InitTree() {
    if (TreeCreation)
        TreeCreation->Build(Tree);
}

void TIhmSubMediator_Ge::ExecuteModuleCommand(const TCommandSender& Sender, uint16_t CommandId) {
    if (const std::unique_ptr<TIhmModuleCommand_Ge> cmd = ModuleFactory().Create(CommandId, *this))
        cmd->Execute(Sender, CommandId);
    // Neither the page nor its module answers: the commands every module shares (connect
    // user, password, options, printers, help) come from the base factory.
    else if (const std::unique_ptr<shell::TIhmCommand_Ge> common = CreateCommand(CommandId))
        common->Execute(Sender.name(), CommandId);
    // The page's state is told of the command even when no factory produced one.
    State().HandleCommand(Sender.name(), CommandId);
}

void TIhmSubMediator_Ge::AfterCommand(const TCommandSender& Sender, uint16_t CommandId) {
    SubState().AfterCommand(Sender, CommandId);
}

// Returns the page's tree, rebuilt if needed, with the grafted pages' roots at the end of its
// children. The page keeps ownership. Grafts are unlinked on both paths, because they are all
// appended again below and would otherwise be linked twice.
TihmNodeAbstractTree* TIhmSubMediator_Ge::GetTree() {
    TModifMg& modif = GetModifMg();
    if (modif.IsModified(ModifiedPart) || !Tree) {
        if (Tree)
            TihmNodeAbstractTree::DetachGrafts(*Tree);
        if (TreeCreation)
            TreeCreation->Build(Tree);
    } else {
        TihmNodeAbstractTree::DetachGrafts(*Tree);
    }
    for (const auto& grafted : GraftedPages)
        if (TihmNodeAbstractTree* sub = grafted->GetTree()) {
            // AppendGraft keeps the node's sibling link, so an old one is cut here.
            sub->NextSibling = nullptr;
            TihmNodeAbstractTree::AppendGraft(*Tree, sub);
        }
    // The flag is cleared by the first page that reads it. Another page with the same part number,
    // asked later, would keep its old tree, so pages shown together need separate numbers.
    modif.ClearModified(ModifiedPart);
    return Tree.get();
}

namespace {
// Gives the caller a copy of its own, which stays valid when the tree is rebuilt. It is a plain
// TContext, without the expanded state and the mediator.
std::unique_ptr<TContext> copyOf(const TViewNode* Node) {
    if (Node == nullptr || Node->Data == nullptr)
        return nullptr;
    auto context = std::make_unique<TContext>();
    context->Assign(Node->Data);
    return context;
}
} // namespace

std::unique_ptr<TContext> TIhmSubMediator_Ge::GetCurrentContext() const {
    return copyOf(Explorer().FocusedNode);
}

std::unique_ptr<TContext> TIhmSubMediator_Ge::GetPreviousContext() const {
    const TViewNode* focused = Explorer().FocusedNode;
    return focused != nullptr ? copyOf(Explorer().PreviousVisible(focused)) : nullptr;
}

// Null for a node at the top level, which has no parent, as well as when nothing is focused.
std::unique_ptr<TContext> TIhmSubMediator_Ge::GetParentContext() const {
    const TViewNode* focused = Explorer().FocusedNode;
    return focused != nullptr ? copyOf(focused->Parent) : nullptr;
}

TIhmModuleMediator_Ge::TIhmModuleMediator_Ge(shell::TMainFormModel& MainForm,
                                             TModuleExplorer& Explorer,
                                             std::unique_ptr<TIhmModuleState_Ge> State,
                                             std::unique_ptr<TModuleCmdFactory> Factory)
    : TIhmMediator_Ge(MainForm, std::move(Factory), std::move(State)), m_explorer(Explorer) {}

TIhmModuleMediator_Ge::~TIhmModuleMediator_Ge() {
    if (m_explorer.Mediator == this) {
        // The explorer lets go of the tree before the pages that own it are freed. If another
        // module has taken the explorer over, its tree is left alone.
        m_explorer.LoadTree(nullptr);
        m_explorer.Mediator = nullptr;
    }
    CurrentPage = nullptr;
    Pages.clear();
}

void TIhmModuleMediator_Ge::ExecuteCommand(const QString& Sender, uint16_t CommandId) {
    // An unauthorised command ends here without any message and without reaching the states.
    if (!shell::isCommandAuthorized(CommandId))
        return;
    TCommandSender sender;
    sender.Item = Sender;
    ExecuteCommand(sender, CommandId);
}

void TIhmModuleMediator_Ge::ExecuteCommand(const TCommandSender& Sender, uint16_t CommandId) {
    if (mainForm().Closing())
        return;
    // With no page entered there is no factory to ask and nothing to rebuild; only the module's
    // state hears of the command.
    if (CurrentPage == nullptr) {
        State().HandleCommand(Sender.name(), CommandId);
        ModuleState().HandleModuleCommand(Sender, CommandId);
        return;
    }
    // The page may be left while its command runs (a rebuild focuses another page): keep it.
    TIhmSubMediator_Ge* page = CurrentPage;
    // The order matters: the command runs first, then the module's state, then the page's
    // AfterCommand, and the tree is rebuilt last so that it shows the changes all of them made.
    page->ExecuteModuleCommand(Sender, CommandId);
    State().HandleCommand(Sender.name(), CommandId);
    ModuleState().HandleModuleCommand(Sender, CommandId);
    page->AfterCommand(Sender, CommandId);
    // The exit command at start-up and the bars' commands do not redraw a tree not shown.
    if (m_explorer.Mediator == this)
        RebuildTree();
}

// The explorer must name this mediator first, since ExecuteCommand rebuilds the tree only for the
// mediator found there. The tree is rebuilt last, after the base activation has prepared the
// module.
void TIhmModuleMediator_Ge::Activate() {
    m_explorer.Mediator = this;
    m_explorer.LastContext.SubModule = 0;
    CurrentPage = nullptr;
    TIhmMediator_Ge::Activate();
    RebuildTree();
}

// The module is deactivated before its page. The explorer's Mediator is not reset here, which is
// why the destructor tests it.
void TIhmModuleMediator_Ge::Deactivate() {
    TIhmMediator_Ge::Deactivate();
    if (CurrentPage != nullptr)
        CurrentPage->Deactivate();
}

void TIhmModuleMediator_Ge::ShowHelp() {
    if (CurrentPage != nullptr)
        CurrentPage->ShowHelp();
    else
        TIhmMediator_Ge::ShowHelp();
}

// CurrentPage is left unchanged, so the module state's handler can still see which page is being
// left.
void TIhmModuleMediator_Ge::LeavePage() {
    if (CurrentPage != nullptr)
        CurrentPage->Deactivate();
    ModuleState().OnLeavePage();
}

// The caller sets CurrentPage beforehand. The module's state goes first, so LastContext is already
// stored when the page is activated.
void TIhmModuleMediator_Ge::EnterPage() {
    ModuleState().OnEnterPage();
    if (CurrentPage != nullptr)
        CurrentPage->Activate();
}

} // namespace vantu::modules

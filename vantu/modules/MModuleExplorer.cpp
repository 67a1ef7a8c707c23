/*
 * Turns the page trees of a module into one tree of view nodes and turns what the user does on it
 * into commands for the module's mediator. LoadTree builds the view nodes, SelectContext then
 * picks the one to focus, and ChangeNode moves the mediator to the page owning that node. View
 * nodes borrow their contexts from the page trees, so the tree has to be loaded again after a page
 * frees its nodes. Clicks, keys, drops and menu items gather contexts from the focus and the
 * selection marks, then leave through send.
 */
#include "vantu/modules/MModuleExplorer.h"

#include "common/zUtils.h"

#include <algorithm>
#include <utility>

namespace vantu::modules {

TModuleExplorer::TModuleExplorer(shell::TMainFormModel& MainForm) : m_mainForm(MainForm) {
    // Keeps the starting options, which ResetTreeOptions puts back later.
    SavedOptions = Options;
}

TModuleExplorer::~TModuleExplorer() = default;

void TModuleExplorer::notify() {
    if (View != nullptr)
        View->treeStateChanged();
}

// ---- Drawing ----

namespace {

std::unique_ptr<TViewNode> viewNodeOf(TihmNodeAbstractTree& Node, TViewNode* Parent) {
    auto view = std::make_unique<TViewNode>();
    // Borrowed from the page's node, which goes on owning it. A root whose context is not built
    // yet gives a null Data and an empty caption, hence the null tests on Data elsewhere.
    view->Data = Node.Context.get();
    view->Parent = Parent;
    if (Node.Context) {
        view->Caption = NodeCaption(*Node.Context);
        view->Image = NodeImage(Node.Context->Kind);
    }
    return view;
}

// A's first child becomes a child of V; A's next sibling a child of V's parent (of V itself at
// the top), so the other pages' roots hang under the home page's root.
void addChildren(TihmNodeAbstractTree& A, TViewNode& V) {
    for (TihmNodeAbstractTree* child = A.FirstChild; child != nullptr; child = child->NextSibling) {
        V.Children.push_back(viewNodeOf(*child, &V));
        addChildren(*child, *V.Children.back());
    }
}

void sortChildren(TViewNode& Node) {
    // Captions that differ just by case compare equal, and the stable sort leaves them in the
    // order their page built them.
    std::stable_sort(Node.Children.begin(), Node.Children.end(),
                     [](const std::unique_ptr<TViewNode>& A, const std::unique_ptr<TViewNode>& B) {
                         return QString::localeAwareCompare(A->Caption.toLower(),
                                                            B->Caption.toLower()) < 0;
                     });
    for (auto& child : Node.Children)
        sortChildren(*child);
}

// A parent is visited before its children and shut branches are visited too; the search in
// SelectContext and the order of the collected selection rest on this.
void forEach(TViewNode& Node, const std::function<void(TViewNode&)>& Visit) {
    Visit(Node);
    for (auto& child : Node.Children)
        forEach(*child, Visit);
}

} // namespace

void TModuleExplorer::LoadTree(TihmNodeAbstractTree* Root) {
    ++m_generation;
    // The focus and the selection point into the old view tree, so they are emptied before m_top
    // is freed.
    FocusedNode = nullptr;
    Selection.clear();
    m_top.reset();
    if (Root != nullptr) {
        m_top = viewNodeOf(*Root, nullptr);
        if (Root->Context)
            m_top->Caption = TranslateText(Root->Context->Name);
        addChildren(*Root, *m_top);
        // The other pages come chained as siblings of the first root. They become its children
        // here, and the sort below mixes them with that page's own nodes.
        for (TihmNodeAbstractTree* page = Root->NextSibling; page != nullptr;
             page = page->NextSibling) {
            m_top->Children.push_back(viewNodeOf(*page, m_top.get()));
            addChildren(*page, *m_top->Children.back());
        }
        sortChildren(*m_top);
        forEach(*m_top, [](TViewNode& N) { N.Expanded = N.Data != nullptr && N.Data->Expanded; });
        // The top is opened in the view alone; its context keeps the value it had.
        m_top->Expanded = true;
    }
    if (View != nullptr)
        View->treeLoaded();
}

void TModuleExplorer::ForEach(const std::function<void(TViewNode&)>& Visit) const {
    if (m_top)
        forEach(*m_top, Visit);
}

// The node drawn just above. With root R holding A (open, with A1 and A2) and then B, the answer
// for B is A2, for A it is R, and for R null.
TViewNode* TModuleExplorer::PreviousVisible(const TViewNode* Node) const {
    if (Node == nullptr || Node->Parent == nullptr)
        return nullptr;
    const auto& siblings = Node->Parent->Children;
    auto it = std::find_if(siblings.begin(), siblings.end(),
                           [Node](const auto& S) { return S.get() == Node; });
    if (it == siblings.begin())
        return Node->Parent;
    TViewNode* prev = std::prev(it)->get();
    while (prev->Expanded && !prev->Children.empty())
        prev = prev->Children.back().get();
    return prev;
}

void TModuleExplorer::SelectContext(const TContext& Last, const TContext& Pending) {
    // EnterAgain serves once: when set, ChangeNode is told to enter the page even if the context
    // equals the last one.
    const bool again = std::exchange(EnterAgain, false);
    const TTreeOptions before = Options;
    // Updating keeps SetSelection from changing the focus while the options are switched.
    Updating = true;
    Options.MultiSelect = true;
    Updating = false;

    const auto find = [this](const TContext& Wanted) -> TViewNode* {
        TViewNode* found = nullptr;
        const QString caption = NodeCaption(Wanted);
        ForEach([&](TViewNode& N) {
            // The first match in display order wins. A wanted Id of -1 accepts any Id, so caption
            // and kind decide alone.
            if (found == nullptr && N.Data != nullptr && N.Caption == caption &&
                N.Data->Kind == Wanted.Kind && (Wanted.Id == -1 || N.Data->Id == Wanted.Id))
                found = &N;
        });
        return found;
    };
    TViewNode* node = find(Pending);
    if (node == nullptr)
        node = find(Last);
    if (node == nullptr)
        node = m_top.get();
    if (node != nullptr) {
        // Leaves a single node marked. The parents open in the view nodes but not in their
        // contexts, so the next LoadTree does not remember it.
        ForEach([](TViewNode& N) { N.Selected = false; });
        node->Selected = true;
        // Shown: its parents open.
        for (TViewNode* p = node->Parent; p != nullptr; p = p->Parent)
            p->Expanded = true;
        ChangeNode(node, !again);
    }

    Updating = true;
    // This also undoes the options ChangeNode applied for the kind of the node.
    Options = before;
    Updating = false;
    notify();
}

void TModuleExplorer::SetDisplayMode(int Mode) {
    if (Mode < 0 || Mode > 2)
        return;
    DisplayMode = Mode;
    if (View != nullptr)
        View->displayModeChanged();
}

// Shuts the pane or brings back the mode it had: from 1 a click gives 0 and the next one 1 again.
// A RestoreMode other than 1 reopens in mode 2.
void TModuleExplorer::btnSpInfoViewClick() {
    if (DisplayMode == 1 || DisplayMode == 2) {
        RestoreMode = DisplayMode;
        SetDisplayMode(0);
    } else {
        SetDisplayMode(RestoreMode == 1 ? 1 : 2);
    }
}

void TModuleExplorer::imgCrossClick() {
    SetDisplayMode(0);
    // After the cross, the button reopens in mode 1 even when the pane was closed from mode 2.
    RestoreMode = 1;
}

void TModuleExplorer::ResetTreeOptions() {
    Options = SavedOptions;
    Popup.clear();
}

void TModuleExplorer::setTitles(const QString& Banner, const QString& Title) {
    BannerCaption = Banner;
    TreeTitle = Title;
    if (View != nullptr)
        View->titlesChanged();
}

void TModuleExplorer::setVisible(bool Shown) {
    Visible = Shown;
    if (View != nullptr)
        View->setExplorerVisible(Shown);
}

// ---- Events ----

void TModuleExplorer::ApplyNodeOptions(TCtxtType Kind) {
    // Kinds not named here switch all three options off. ctProfil gets dragging and multiple
    // selection but no in-place edit.
    Options.AutoDrag = Kind == ctProfil;
    Options.MultiSelect = Kind == ctCustForm || Kind == ctUser || Kind == ctUserProfils ||
                          Kind == ctProfil || Kind == ctProfilUsers;
    Options.InPlaceEdit = Kind == ctBatch || Kind == ctBacResJob || Kind == ctGlobalReport;
}

void TModuleExplorer::ChangeNode(TViewNode* Node, bool FromSender) {
    if (Dragging || Node == nullptr)
        return;
    FocusedNode = Node;
    if (Node->Data == nullptr)
        return;
    // Compared by value, so the same node met again after a redraw does not enter its page twice.
    if (FromSender && SameContext(*Node->Data, LastContext))
        return;
    LastContext.Assign(Node->Data);
    if (Node->Data->Mediator == nullptr || Mediator == nullptr)
        return;
    // LeavePage runs while CurrentPage is still the old page, EnterPage once it is the new one.
    Mediator->LeavePage();
    Mediator->CurrentPage = Node->Data->Mediator;
    Mediator->EnterPage();
    ApplyNodeOptions(Node->Data->Kind);
    notify();
}

void TModuleExplorer::SetSelection(const std::vector<TViewNode*>& Nodes) {
    ForEach([](TViewNode& N) { N.Selected = false; });
    for (TViewNode* n : Nodes)
        n->Selected = true;
    // The first node given takes the focus; an empty list clears the marks and leaves the focus
    // alone.
    if (!Updating && !Nodes.empty())
        ChangeNode(Nodes.front());
}

void TModuleExplorer::CollectSelection() {
    Selection.clear();
    // Without multiple selection the focused node stands alone, whatever the marks say.
    if (Options.MultiSelect) {
        // The focused node first, then the others in display order.
        if (FocusedNode != nullptr && FocusedNode->Selected)
            Selection.push_back(FocusedNode);
        ForEach([this](TViewNode& N) {
            if (N.Selected && &N != FocusedNode)
                Selection.push_back(&N);
        });
        // Nothing is marked, so the command falls back on the focused node.
        if (Selection.empty() && FocusedNode != nullptr)
            Selection.push_back(FocusedNode);
    } else if (FocusedNode != nullptr) {
        Selection.push_back(FocusedNode);
    }
}

std::vector<TContextSubModule*> TModuleExplorer::SelectionContexts() const {
    std::vector<TContextSubModule*> contexts;
    // Nodes without a context are dropped, so the result can be shorter than Selection. The
    // pointers still belong to the page trees.
    for (TViewNode* n : Selection)
        if (n->Data != nullptr)
            contexts.push_back(n->Data);
    return contexts;
}

void TModuleExplorer::send(const TCommandSender& Sender, uint16_t CommandId) {
    // Without a mediator the command is dropped; a rename then comes back not accepted.
    if (Mediator != nullptr)
        Mediator->ExecuteCommand(Sender, CommandId);
}

void TModuleExplorer::DblClick() {
    TCommandSender sender;
    sender.Kind = TCommandSender::skTree;
    send(sender, cmdTreeDblClick);
}

void TModuleExplorer::KeyEnter() {
    TCommandSender sender;
    sender.Kind = TCommandSender::skTree;
    send(sender, cmdTreeEnter);
}

void TModuleExplorer::KeyInsert() {
    TCommandSender sender;
    sender.Kind = TCommandSender::skTree;
    send(sender, cmdTreeInsert);
}

void TModuleExplorer::KeyDelete() {
    CollectSelection();
    TCommandSender sender;
    sender.Kind = TCommandSender::skSelection;
    sender.Selection = SelectionContexts();
    send(sender, cmdTreeDelete);
}

void TModuleExplorer::BeginDrag() {
    DragKind = FocusedNode != nullptr && FocusedNode->Data != nullptr ? FocusedNode->Data->Kind
                                                                      : ctUnknown;
    CollectSelection();
    // Blocks ChangeNode until the drop, so passing over nodes does not switch pages.
    Dragging = true;
}

bool TModuleExplorer::DragOver(const TViewNode* Target) const {
    return DragKind == ctProfil && Target != nullptr && Target->Data != nullptr &&
           Target->Data->Kind == ctUser;
}

void TModuleExplorer::DragDrop(TViewNode* Target) {
    // Cleared before the test, so that a refused drop also lets the focus move again.
    Dragging = false;
    if (!DragOver(Target))
        return;
    // The target goes last: ctProfil nodes P1 and P2 dropped on user U are sent as P1, P2, U.
    Selection.push_back(Target);
    TCommandSender sender;
    sender.Kind = TCommandSender::skSelection;
    sender.Selection = SelectionContexts();
    send(sender, cmdTreeDrop);
}

void TModuleExplorer::PopupItemClick(int Index) {
    CollectSelection();
    if (Index < 0 || Index >= int(Popup.size()))
        return;
    const uint16_t id = Popup[size_t(Index)].CommandId;
    // These identifiers open the in-place edit and send no command here; the rename itself goes
    // out from EditValidate as cmdTreeRename.
    if (id == 240 || id == 245 || id == 255) {
        if (View != nullptr)
            View->startRename();
        return;
    }
    TCommandSender sender;
    sender.Kind = TCommandSender::skSelection;
    sender.Selection = SelectionContexts();
    send(sender, id);
}

bool TModuleExplorer::EditValidate(const QString& Text, QString& ErrorText) {
    TCmdExchange exchange;
    exchange.Strings << Text
                     << (FocusedNode != nullptr && FocusedNode->Data != nullptr
                             ? FocusedNode->Data->Name
                             : QString())
                     << ErrorText;
    // A rename command that redraws the tree names the node itself.
    TContextSubModule* focused = FocusedNode != nullptr ? FocusedNode->Data : nullptr;
    const uint64_t generation = m_generation;
    TCommandSender sender;
    sender.Kind = TCommandSender::skExchange;
    sender.Exchange = &exchange;
    send(sender, cmdTreeRename);
    ErrorText = exchange.Strings.value(2);
    // LoadTree raises the generation, so a count gone from 5 to 6 means the tree was redrawn
    // during the command and focused may point to a freed context. It is written to only when the
    // count has not moved.
    if (exchange.Accept && focused != nullptr && generation == m_generation)
        focused->Name = exchange.Strings.value(0);
    return exchange.Accept;
}

void TModuleExplorer::SetExpanded(TViewNode* Node, bool Expanded) {
    if (Node == nullptr)
        return;
    Node->Expanded = Expanded;
    // LoadTree reads the expansion back from the context, so a change kept in the view node alone
    // would be lost at the next drawing.
    if (Node->Data != nullptr)
        Node->Data->Expanded = Expanded;
}

} // namespace vantu::modules

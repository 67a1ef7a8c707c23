#pragma once

#include "vantu/modules/zAbstractTree.h"
#include "vantu/shell/MIhmMediator_Ge.h"

#include <QString>
#include <QStringList>

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

// The module explorer without its widgets: the contexts and page trees of the Print,
// Administration and Printing-service modules, the page and module mediators and states that
// route command identifiers to the current page, the builders that keep the expansion of a
// tree across rebuilds, and the one object through which commands ask for rebuilds and name
// the node to focus next. The explorer window (TModule_Dg) only draws what TModuleExplorer holds.
namespace vantu::modules {

class TIhmSubMediator_Ge;
class TIhmModuleMediator_Ge;
class TModuleExplorer;

// The explorer parts (SubModule of a context).
enum TSubModule : uint8_t {
    smNone = 0,
    smPrintHome = 6,
    smCustForms = 7,
    smBatches = 8,
    smAdminHome = 9,
    smUsers = 10,
    smAudit = 11,
    smBackup = 12,
    smPrtSrvHome = 14,
    smPrtAgents = 15,
    smImportJobs = 16,
    smPrintReports = 17
};

// The page numbers that TModifMg marks for rebuilding (7 and 12 belong to no page).
enum TModifiedPart : uint8_t {
    mpPrintHome = 0,
    mpCustForms = 1,
    mpBatches = 2,
    mpAdminHome = 3,
    mpUsers = 4,
    mpAudit = 5,
    mpBackup = 6,
    mpPrtSrvHome = 8,
    mpPrtAgents = 9,
    mpImportJobs = 10,
    mpPrintReports = 11
};

// The tree events every page shares.
inline constexpr uint16_t cmdTreeDblClick = 277;
inline constexpr uint16_t cmdTreeEnter = 278;
inline constexpr uint16_t cmdTreeDelete = 279;
inline constexpr uint16_t cmdTreeInsert = 280;
inline constexpr uint16_t cmdTreeDrop = 281;
inline constexpr uint16_t cmdTreeRename = 282;

// The context of a node of an explorer page: the node's expansion and the page that owns it.
class TContextSubModule : public TContext {
public:
    TContextSubModule() = default;
    TContextSubModule(uint8_t SubModule, TCtxtType Kind, int32_t Id, const QString& Name,
                      bool Expanded, TIhmSubMediator_Ge* Mediator)
        : TContext(SubModule, Kind, Id, Name), Expanded(Expanded), Mediator(Mediator) {}
    // All six fields; nothing for a null source.
    void Assign(const TContextSubModule* Source);
    using TContext::Assign;

    bool Expanded = false;
    // Not owned.
    TIhmSubMediator_Ge* Mediator = nullptr;
};

// Same SubModule, Kind, Id and Name.
bool SameContext(const TContext& A, const TContext& B);
// The kinds whose caption is the translation of their stored name.
bool IsFixedCaptionKind(TCtxtType Kind);
// The caption a view shows for a context.
QString NodeCaption(const TContext& Context);
// The index of a kind's picture in the shared icon list.
int NodeImage(TCtxtType Kind);

// A node of a page tree. A parent frees its children, except page roots linked under it: those
// are other pages' trees grafted there for one drawing, which their own page frees. A node
// never frees its next sibling: the parent does, and the page trees a module chains for
// drawing stay each with its page.
class TihmNodeAbstractTree {
public:
    // A page root: no context yet.
    TihmNodeAbstractTree() = default;
    TihmNodeAbstractTree(const QString& Name, uint8_t SubModule, TCtxtType Kind, int32_t Id,
                         bool Expanded, TIhmSubMediator_Ge* Mediator);
    ~TihmNodeAbstractTree();
    TihmNodeAbstractTree(const TihmNodeAbstractTree&) = delete;
    TihmNodeAbstractTree& operator=(const TihmNodeAbstractTree&) = delete;

    static TihmNodeAbstractTree* AddChild(TihmNodeAbstractTree& Parent, const QString& Name,
                                          uint8_t SubModule, TCtxtType Kind, int32_t Id,
                                          bool Expanded, TIhmSubMediator_Ge* Mediator);
    static TihmNodeAbstractTree* AddSibling(TihmNodeAbstractTree& Node, const QString& Name,
                                            uint8_t SubModule, TCtxtType Kind, int32_t Id,
                                            bool Expanded, TIhmSubMediator_Ge* Mediator);
    static QString GetName(const TihmNodeAbstractTree* Node);
    // Links an existing node as the last child.
    static void AppendGraft(TihmNodeAbstractTree& Root, TihmNodeAbstractTree* Node);
    // Unlinks every page root among Root's children, without freeing it.
    static void DetachGrafts(TihmNodeAbstractTree& Root);

    TihmNodeAbstractTree* FirstChild = nullptr;
    TihmNodeAbstractTree* NextSibling = nullptr;
    std::unique_ptr<TContextSubModule> Context;
    bool IsPageRoot = true;
};

// Builds one page's tree and keeps the expansion of its nodes across rebuilds.
class TIhmAbstractTreeCreation_Ge {
public:
    explicit TIhmAbstractTreeCreation_Ge(TIhmSubMediator_Ge* Mediator) : m_mediator(Mediator) {}
    virtual ~TIhmAbstractTreeCreation_Ge() = default;

    // A new tree in place of Root; nodes met before keep their expansion, new ones are shut.
    void Build(std::unique_ptr<TihmNodeAbstractTree>& Root);
    // Sets Root's context and adds the page's nodes.
    virtual void BuildTree(TihmNodeAbstractTree& Root) = 0;
    // The kind's identifier followed by the name ("ctBatchB1").
    static QString NodeKey(const TihmNodeAbstractTree& Node);

    QStringList ExpandedList;

protected:
    TIhmSubMediator_Ge* mediator() const { return m_mediator; }

private:
    void SaveExpanded(const TihmNodeAbstractTree* Node);
    void RestoreExpanded(TihmNodeAbstractTree* Node);

    TIhmSubMediator_Ge* m_mediator;
};

// The tree of a page whose only node is its root.
class TRootOnlyTreeCreation : public TIhmAbstractTreeCreation_Ge {
public:
    TRootOnlyTreeCreation(TIhmSubMediator_Ge* Mediator, uint8_t SubModule, TCtxtType Kind,
                          QString Caption)
        : TIhmAbstractTreeCreation_Ge(Mediator), m_subModule(SubModule), m_kind(Kind),
          m_caption(std::move(Caption)) {}
    void BuildTree(TihmNodeAbstractTree& Root) override {
        Root.Context = std::make_unique<TContextSubModule>(m_subModule, m_kind, -1, m_caption,
                                                           false, mediator());
    }

private:
    uint8_t m_subModule;
    TCtxtType m_kind;
    QString m_caption;
};

// The pages to rebuild and the node each module focuses next: one for the program.
class TModifMg {
public:
    TModifMg();
    void SetModified(uint8_t Part);
    void ClearModified(uint8_t Part);
    bool IsModified(uint8_t Part) const;
    // The SubModule of the stored context stays as it was.
    void SetContext(uint8_t Slot, const QString& Name, int32_t Id, TCtxtType Kind);
    void GetContext(uint8_t Slot, TContext& Dest) const;
    void ClearContext(uint8_t Slot);
    uint16_t Modified = 0;
    std::array<TContext, 8> Contexts;
};
TModifMg& GetModifMg();
// End of the program (and a fresh start for each test).
void FreeModifMg();

// An in-place rename on its way to command 282: line 0 the text typed, 1 the node's name,
// 2 the error text.
class TCmdExchange {
public:
    QStringList Strings;
    bool Accept = false;
};

// What a command learns of where it came from.
struct TCommandSender {
    enum TKind { skItem, skTree, skSelection, skExchange } Kind = skItem;
    // The item, when Kind is skItem.
    QString Item;
    // The selected contexts, when Kind is skSelection (not owned).
    std::vector<TContextSubModule*> Selection;
    // When Kind is skExchange.
    TCmdExchange* Exchange = nullptr;
    QString name() const;
};

// One item of the tree's pop-up menu.
struct TPopupItem {
    QString Caption;
    uint16_t CommandId = 0;
    bool Enabled = true;
    int ImageIndex = -1;
};

// Fills the explorer's pop-up menu for the focused node.
class TIhmModulePopupFactory_Ge {
public:
    explicit TIhmModulePopupFactory_Ge(TModuleExplorer& Explorer) : m_explorer(Explorer) {}
    virtual ~TIhmModulePopupFactory_Ge() = default;
    // The base empties the menu; a page's factory calls it, then adds its items.
    virtual void BuildMenu(TCtxtType Kind);
    void AddItem(const QString& Caption, uint16_t CommandId, bool Enabled, int ImageIndex);
    void AddSeparator() { AddItem(QStringLiteral("-"), 0, true, -1); }
    void SetContext(const TContextSubModule* Context) { m_context = Context; }
    const TContextSubModule* Context() const { return m_context; }

protected:
    TModuleExplorer& explorer() const { return m_explorer; }

private:
    TModuleExplorer& m_explorer;
    const TContextSubModule* m_context = nullptr;
};

// A page form as the framework sees it; the widget pages implement it.
class IModulePage {
public:
    virtual ~IModulePage() = default;
    // Into the explorer's page area, visible.
    virtual void ShowPage() = 0;
    virtual void HidePage() = 0;
    virtual void setHelpContext(int32_t) {}
};

// The state of one page.
class TIhmSubState_Ge : public shell::TIhmState_Ge {
public:
    TIhmSubState_Ge(shell::TMainFormModel& MainForm, TModuleExplorer& Explorer, IModulePage* Page,
                    int32_t HelpContext = 100);
    void HandleCommand(const QString&, uint16_t) override {}
    void OnActivate() override;
    virtual void ShowPage();
    virtual void UpdatePopup();
    virtual void BeforePopup() {}
    virtual void AfterCommand(const TCommandSender&, uint16_t) {}

    IModulePage* Page;
    std::unique_ptr<TIhmModulePopupFactory_Ge> PopupFactory;

protected:
    TModuleExplorer& explorer() const { return m_explorer; }

private:
    TModuleExplorer& m_explorer;
};

// The state of one module: its tree pane, its last focused node and its pending selection.
class TIhmModuleState_Ge : public shell::TIhmState_Ge {
public:
    TIhmModuleState_Ge(shell::TMainFormModel& MainForm, TModuleExplorer& Explorer,
                       uint8_t ContextSlot);
    void OnActivate() override;
    void OnDeactivate() override;
    virtual void OnLeavePage() {}
    virtual void OnEnterPage();
    // Draws the module's tree from its pages and focuses the pending node.
    virtual void RebuildTree(const std::vector<std::unique_ptr<TIhmSubMediator_Ge>>& Pages);
    // The banner and tree-pane captions.
    virtual void ShowTitle() = 0;
    // Module commands that are not a page's: none in the base.
    virtual void HandleModuleCommand(const TCommandSender&, uint16_t) {}

    TContext LastContext;
    uint8_t ContextSlot;
    uint8_t DisplayMode = 2;

protected:
    TModuleExplorer& explorer() const { return m_explorer; }

private:
    TModuleExplorer& m_explorer;
};

// A page command: it learns its sender whole (tree, selection or rename exchange).
class TIhmModuleCommand_Ge : public shell::TIhmCommand_Ge {
public:
    void Execute(const QString&, uint16_t) override {}
    virtual void Execute(const TCommandSender& Sender, uint16_t CommandId) = 0;
};

// A command factory as an id table: each row gives the identifiers it serves and how to make
// the command. A page's table is searched first, then the module's, then the base factory's
// operations every module shares.
using TModuleCommandMaker =
    std::function<std::unique_ptr<TIhmModuleCommand_Ge>(TIhmSubMediator_Ge& Page)>;
struct TModuleCommandRow {
    std::vector<uint16_t> Ids;
    TModuleCommandMaker Make;
};
class TModuleCmdFactory : public shell::TCmdFactory_Ge {
public:
    TModuleCmdFactory(std::vector<TModuleCommandRow> Rows, const TModuleCmdFactory* Parent)
        : m_rows(std::move(Rows)), m_parent(Parent) {}
    // Null when no row answers the identifier.
    std::unique_ptr<TIhmModuleCommand_Ge> Create(uint16_t CommandId,
                                                 TIhmSubMediator_Ge& Page) const;

private:
    std::vector<TModuleCommandRow> m_rows;
    const TModuleCmdFactory* m_parent;
};

// The mediator of one page: its form, state, tree and builder, and the pages grafted under it.
class TIhmSubMediator_Ge : public shell::TIhmMediator_Ge {
public:
    TIhmSubMediator_Ge(TIhmModuleMediator_Ge& Module, uint8_t ModifiedPart,
                       std::unique_ptr<TIhmSubState_Ge> State,
                       std::unique_ptr<TModuleCmdFactory> Factory);
    ~TIhmSubMediator_Ge() override;

    // Runs the page's command for the identifier (the base factory's when no table answers),
    // then its state's hook.
    void ExecuteModuleCommand(const TCommandSender& Sender, uint16_t CommandId);
    virtual void AfterCommand(const TCommandSender& Sender, uint16_t CommandId);
    // The page's tree, rebuilt when its number is marked, with the grafted pages under it;
    // a page may answer null to stay out of the module tree.
    virtual TihmNodeAbstractTree* GetTree();
    // Copies of the focused node's context, of the node shown above it, of its parent's; null
    // when there is none.
    std::unique_ptr<TContext> GetCurrentContext() const;
    std::unique_ptr<TContext> GetPreviousContext() const;
    std::unique_ptr<TContext> GetParentContext() const;

    TIhmSubState_Ge& SubState() const { return static_cast<TIhmSubState_Ge&>(State()); }
    const TModuleCmdFactory& ModuleFactory() const {
        return static_cast<const TModuleCmdFactory&>(Factory());
    }
    TIhmModuleMediator_Ge& Module() const { return m_module; }
    TModuleExplorer& Explorer() const;

    std::unique_ptr<IModulePage> Page;
    std::unique_ptr<TihmNodeAbstractTree> Tree;
    std::unique_ptr<TIhmAbstractTreeCreation_Ge> TreeCreation;
    uint8_t ModifiedPart;
    std::vector<std::unique_ptr<TIhmSubMediator_Ge>> GraftedPages;

protected:
    // The page's own constructor calls it once its builder is set.
    void InitTree();

private:
    TIhmModuleMediator_Ge& m_module;
};

// The mediator of an explorer module: it routes every command to the current page.
class TIhmModuleMediator_Ge : public shell::TIhmMediator_Ge {
public:
    TIhmModuleMediator_Ge(shell::TMainFormModel& MainForm, TModuleExplorer& Explorer,
                          std::unique_ptr<TIhmModuleState_Ge> State,
                          std::unique_ptr<TModuleCmdFactory> Factory);
    ~TIhmModuleMediator_Ge() override;

    // Menu and toolbar items: the item's name is the sender.
    void ExecuteCommand(const QString& Sender, uint16_t CommandId) override;
    // The explorer's own events.
    void ExecuteCommand(const TCommandSender& Sender, uint16_t CommandId);
    void Activate() override;
    void Deactivate() override;
    void ShowHelp() override;
    virtual void LeavePage();
    virtual void EnterPage();
    void RebuildTree() { ModuleState().RebuildTree(Pages); }

    TIhmModuleState_Ge& ModuleState() const { return static_cast<TIhmModuleState_Ge&>(State()); }
    const TModuleCmdFactory& ModuleFactory() const {
        return static_cast<const TModuleCmdFactory&>(Factory());
    }
    TModuleExplorer& Explorer() const { return m_explorer; }

    std::vector<std::unique_ptr<TIhmSubMediator_Ge>> Pages;
    TIhmSubMediator_Ge* CurrentPage = nullptr;

private:
    TModuleExplorer& m_explorer;
};

} // namespace vantu::modules

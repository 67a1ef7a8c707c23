#pragma once

#include "vantu/modules/IDataFacade.h"
#include "vantu/modules/datasource/MDataSourceTree.h"
#include "vantu/shell/MCmdFactory_Ge.h"
#include "vantu/shell/MIhmMediator_Ge.h"
#include "vantu/shell/MIhmState_Ge.h"

#include <QString>
#include <QStringList>
#include <QtGui/qwindowdefs.h>

#include <cstdint>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

class QWidget;
namespace vantu {
class IData_IT;
class ITablestore_It;
} // namespace vantu

// The data-source module without widgets: the explorer's model (tree, current node, drag and
// drop, pop-up menus and what their items run), the commands of the module's identifiers, the
// facade the designer shares, the module's state and mediator. The window (MDataSource_Dg)
// draws the model and reports the user's gestures to it.
namespace vantu::modules::datasource {

class TDataSourceExplorer;
class TDataSourceMediator;

// One item of a pop-up menu; "-" as caption is a separator.
struct TDsMenuItem {
    QString Name;
    QString Caption;
    std::vector<TDsMenuItem> Items;
};
struct TDsPopupMenu {
    QString Name;
    std::vector<TDsMenuItem> Items;
    // The visible item names, sub-items included, in menu order.
    QStringList Names() const;
};

// What the model asks of its window.
class IDataSourceView {
public:
    virtual ~IDataSourceView() = default;
    // The tree changed: draw it again (nodes, expansion, focus).
    virtual void TreeChanged() = 0;
    // The page of the focused node (home page, phrase page...).
    virtual void ShowNodePage(const TDsNode* Node) = 0;
    // Shows the menu at the screen point; a chosen item comes back as MenuItemClick.
    virtual void Popup(const TDsPopupMenu& Menu, int X, int Y) = 0;
    virtual bool IsActiveForm() const = 0;
    virtual void FocusTree() = 0;
    // The tree panel shown or hidden (id 234); the view keeps its docking.
    virtual void ToggleTreePanel() = 0;
    // The name editor over a node (topic add and rename).
    virtual void EditNodeName(TDsNode* Node) = 0;
    // Yes or No.
    virtual bool Confirm(const QString& Question) = 0;
    virtual void Message(const QString& Text) = 0;
    // The parent of the libraries' dialogs; null for none.
    virtual QWidget* DialogParent() const = 0;
    virtual WId AppWindow() const = 0;
    // The import dialog for a topic (0: none preset); the add-topic dialog.
    virtual void ImportTopic(int32_t TopicId) = 0;
    virtual void AddTopicDialog() = 0;
    // The phrase page shows a topic again.
    virtual void ShowTopic(int32_t TopicId) = 0;
};

// The libraries and dialogs the commands reach; the program's by default.
struct TDsServices {
    std::function<ITablestore_It*()> Tablestore;
    std::function<IData_IT*()> Data;
    // The variables of the active document change: the active label document counts as
    // modified (nothing without one). The program's explorer has the Design module's.
    std::function<void()> VariablesChanged;
    // The connection wizard (RunDatabaseWizard by default).
    std::function<void()> DatabaseWizard;
    // The "Variable Manager" window; the explorer window installs it.
    std::function<void()> ShowVariableManager;
};
TDsServices defaultDsServices();

// The explorer's model: one for the program (DataSourceExplorer).
class TDataSourceExplorer {
public:
    explicit TDataSourceExplorer(TDsServices Services = defaultDsServices());
    ~TDataSourceExplorer();

    // Creation: the tree built, focused on its top node, collapsed.
    void Create();
    // A rebuild focusing the node of that caption and kind (the last one met depth first);
    // the restored focus stays when none matches. A failing build is dropped.
    void RebuildAndFocus(QString Name, TCtxtType Kind);
    // A rebuild on the focused node.
    void RefreshTree();
    void ShowFocusedNode();
    // Writes the tree's state (end of the program).
    void SaveState() const;

    // ---- Gestures ----
    void FocusNode(TDsNode* Node);
    void MouseDown(TDsNode* Node, bool RightButton, int X, int Y);
    void DoubleClick();
    // A drag of the selected nodes starts; whether a drop on Target is taken; the drop.
    void BeginDrag(std::vector<TDsNode*> Nodes);
    bool AcceptsDrop(const TDsNode* Target) const;
    void Drop(TDsNode* Target, int X, int Y);
    // The drag's end, Escape, and the close of a pop-up menu give the node a drop changed its
    // own menu back.
    void EndDrag();
    void EscapeKey();
    void MenuClosed();
    // An item of the last pop-up menu was chosen.
    void MenuItemClick(const QString& Name);
    // In-place edit of a topic node: allowed or not, then its end.
    bool BeginEdit();
    void EndEdit(const QString& NewCaption);
    // The name editor was left with Text.
    void NameEditorDone(const QString& Text);
    // The name box was left by Escape: a rename keeps the topic's name, and a topic being
    // added is not made.
    void NameEditorCancelled();

    // The menu a right click (or a drop) on the node shows; empty for none.
    TDsPopupMenu PopupFor(const TDsNode* Node) const;
    void ShowPopup(TDsNode* Node, int X, int Y);

    // ---- Commands ----
    // The database library on the focused node's record context (ctSource, ctTable...).
    enum TRefCommand {
        rcNewSource,
        rcNewFilter,
        rcModifySource,
        rcModifyTable,
        rcModifyFilter,
        rcDeleteSource,
        rcDeleteTable,
        rcDeleteFilter,
        rcDeleteQuery,
        rcDefaultFilter
    };
    void RunRefCommand(TRefCommand Command);
    // Whether the database library's status after a change means the tree must show it: 0, or
    // 7, the change made but its files not written, which the person is told here (it would
    // be lost at the end of the program without a word).
    bool DatabaseChanged(uint8_t Status);
    // Each command of the variable data library first tells the services that the active
    // document's variables change.
    void MarkVariablesChanged();
    // The variable data library. NewField answers the created variable's name ("" when none).
    QString NewField(TCtxtType Kind);
    void DeleteVariable();
    void ModifyVariable();
    void CopyVariable();
    void WizardVariable();
    // Database variables of the dragged fields, scope 1 public, 2 private.
    void CreateRecordVariables(uint8_t Scope);
    // Phrase topics.
    void NewTopic();
    void AddTopicNode();
    void RenameTopicNode();
    void DeleteTopic();
    void ImportTopic();

    TDsTree Tree;
    TDsNode* CurrentNode = nullptr;
    QString CurrentVariableName;
    std::vector<TDsNode*> DraggedNodes;
    TDsNode* DropNode = nullptr;
    bool Dragging = false;
    bool TopicRenameMode = false;
    QString EditedTopicName;
    // The variable menu's "New" and "Variable Wizard" (from the main window's items).
    bool NewItemEnabled = true;
    bool WizardItemEnabled = true;

    IDataSourceView* View = nullptr;
    TDsServices Services;
    // The module hears of each node shown (edit items).
    std::function<void(TCtxtType)> NodeShown;

private:
    void RestoreDropNode();
    void refreshAfter(uint8_t Status, const QString& Name, TCtxtType Kind);
    // Runs Call on the focused variable with the variables' right, then refreshes the tree.
    void onFocusedVariable(const std::function<void(IData_IT&, uint8_t&, QString&)>& Call);
    TDsNode* m_menuNode = nullptr;
    // The images of the node a topic is being added under, before the add changed them.
    std::pair<int, int> m_addedUnderImages{};
};

// The explorer of the program; null before the module's state made it.
TDataSourceExplorer* DataSourceExplorer();
void SetDataSourceExplorer(TDataSourceExplorer* Explorer);

// The public variables of the variable-fields folder become the data object's, and the
// explorer shows them.
void OpenPublicFields();

// The module's operations object; the designer makes one of its own.
class TDataFacade : public IDataFacade {
public:
    // Explorer: the explorer acted on; null takes the program's.
    explicit TDataFacade(TDataSourceExplorer* Explorer = nullptr);
    ~TDataFacade() override;

    void NewStandardField() override { NewField(ctStandard); }
    void NewValueListField() override { NewField(ctValueList); }
    void NewCustomField() override { NewField(ctCustomed); }
    void NewRecordField() override { NewField(ctRecord); }
    void NewCalculatedField() override { NewField(ctCalculated); }
    void NewDateField() override { NewField(ctDate); }
    void NewTimeField() override { NewField(ctTime); }
    QString CurrentName() const override { return m_currentName; }
    void NewField(TCtxtType Kind);
    void CopyVariable();
    void DeleteSelected();
    void VariableWizard();
    void DatabaseWizard();
    void NewSource();
    void TextFileDescriptor();
    void ShowVariableManager() override;
    void ToggleTreePanel();
    void RefreshExplorer();

private:
    TDataSourceExplorer* explorer() const;
    TDataSourceExplorer* m_explorer;
    QString m_currentName;
};

// The module's command for an identifier of its table.
class TDataSourceCmd : public shell::TIhmCommand_Ge {
public:
    explicit TDataSourceCmd(TDataSourceMediator& Mediator) : Mediator(Mediator) {}
    void Execute(const QString& Sender, uint16_t CommandId) override;
    TDataSourceMediator& Mediator;
};

// The identifiers the module serves and what each runs on the facade.
struct TDsCommandRow {
    uint16_t Id;
    void (*Run)(TDataFacade&);
};
const std::vector<TDsCommandRow>& dataSourceCommands();

class TDataSourceCmdFactory : public shell::TCmdFactory_Ge {
protected:
    std::unique_ptr<shell::TIhmCommand_Ge>
    createOperation(uint16_t Operation, shell::TIhmMediator_Ge& Mediator) override;
};

class TDataSourceStates : public shell::TIhmState_Ge {
public:
    TDataSourceStates(shell::TMainFormModel& MainForm, TDataSourceExplorer& Explorer);
    ~TDataSourceStates() override;
    void ShowCommonItems() override;
    void ApplyRights() override;
    void HandleCommand(const QString& Sender, uint16_t CommandId) override;
    void HideAllBars() override;
    void OnActivate() override;
    void OnDeactivate() override;
    void UpdateEditItems(TCtxtType Kind);

    // The main window's link panels "pnDatabase", "pnVariable", "pnText".
    std::function<void(const QString& Name, bool Visible)> SetLinkPanelVisible;
    // A link panel's command ran: its text turns white.
    std::function<void(const QString& Name)> PaintClickedLink;
    // The explorer window shown in the main window's form panel, or hidden.
    std::function<void(bool Visible)> ShowExplorer;

private:
    TDataSourceExplorer& m_explorer;
};

class TDataSourceMediator : public shell::TIhmMediator_Ge {
public:
    // Explorer: the program's explorer model, which outlives the mediator.
    TDataSourceMediator(shell::TMainFormModel& MainForm, TDataSourceExplorer& Explorer);
    ~TDataSourceMediator() override;
    void Activate() override;
    void Deactivate() override;
    void SaveLayout() override;
    void UpdateView();
    void UpdateEditItems(TCtxtType Kind);

    TDataSourceStates& DsState() const { return static_cast<TDataSourceStates&>(State()); }
    TDataSourceExplorer& Explorer;
    std::unique_ptr<TDataFacade> Facade;
    std::function<void()> OnUpdateView;

private:
    // The module is the main window's current one.
    bool m_active = false;
};

} // namespace vantu::modules::datasource

#pragma once

#include "vantu/modules/MIhmModule_Ge.h"

#include <QString>

#include <functional>
#include <memory>
#include <vector>

// The explorer window without its widgets: the drawn tree (captions, pictures, expansion,
// focus, selection), the pop-up menu, the tree pane's display mode and the events of the tree
// turned into command identifiers for the active module. TModule_Dg shows it and feeds it
// the user's actions; tests drive it directly.
namespace vantu::modules {

// A node as the tree view shows it. Its data is the context of the abstract node it was drawn
// from, which the page's tree owns.
struct TViewNode {
    TContextSubModule* Data = nullptr;
    QString Caption;
    int Image = 105;
    bool Expanded = false;
    bool Selected = false;
    TViewNode* Parent = nullptr;
    std::vector<std::unique_ptr<TViewNode>> Children;
};

// The tree options a node kind switches.
struct TTreeOptions {
    bool MultiSelect = false;
    bool InPlaceEdit = false;
    bool AutoDrag = false;
    bool operator==(const TTreeOptions&) const = default;
};

// What the explorer asks of its window.
class IModuleExplorerView {
public:
    virtual ~IModuleExplorerView() = default;
    // The tree was drawn again: rebuild the view from the explorer's nodes.
    virtual void treeLoaded() = 0;
    // Focus, selection, expansion or options changed.
    virtual void treeStateChanged() = 0;
    virtual void displayModeChanged() = 0;
    virtual void setExplorerVisible(bool Visible) = 0;
    // The in-place editor on the focused node.
    virtual void startRename() = 0;
    // Captions of the banner button and the tree pane.
    virtual void titlesChanged() = 0;
};

class TModuleExplorer {
public:
    explicit TModuleExplorer(shell::TMainFormModel& MainForm);
    ~TModuleExplorer();
    TModuleExplorer(const TModuleExplorer&) = delete;
    TModuleExplorer& operator=(const TModuleExplorer&) = delete;

    // ---- Used by the framework ----
    // Draws the chained page trees: the first is the single top node, its siblings its
    // children; children are sorted by caption.
    void LoadTree(TihmNodeAbstractTree* Root);
    // Focuses Pending's node, else Last's, else the top node; enters its page when the context
    // changed, or always once EnterAgain was set (which it clears).
    void SelectContext(const TContext& Last, const TContext& Pending);
    void SetDisplayMode(int Mode);
    // The options saved at creation; the pop-up menu emptied.
    void ResetTreeOptions();
    void setTitles(const QString& Banner, const QString& TreeTitle);
    void setVisible(bool Visible);

    // ---- Events of the window ----
    // A node took the focus; FromSender false forces a page entry for an unchanged context.
    void ChangeNode(TViewNode* Node, bool FromSender = true);
    // The view's selection as it now is (the focused node first when present).
    void SetSelection(const std::vector<TViewNode*>& Nodes);
    void DblClick();
    void KeyEnter();
    void KeyDelete();
    void KeyInsert();
    void BeginDrag();
    bool DragOver(const TViewNode* Target) const;
    void DragDrop(TViewNode* Target);
    void EndDrag() { Dragging = false; }
    void PopupItemClick(int Index);
    // The end of an in-place edit: answers whether the text is taken.
    bool EditValidate(const QString& Text, QString& ErrorText);
    void SetExpanded(TViewNode* Node, bool Expanded);
    // The banner button: hide the tree pane, or show it in the mode it had.
    void btnSpInfoViewClick();
    void imgCrossClick();
    void imgBugClick() { SetDisplayMode(2); }

    // ---- Queries ----
    TViewNode* Top() const { return m_top.get(); }
    // The node shown just above, in display order.
    TViewNode* PreviousVisible(const TViewNode* Node) const;
    // Depth first, a node before its children.
    void ForEach(const std::function<void(TViewNode&)>& Visit) const;
    std::vector<TContextSubModule*> SelectionContexts() const;

    shell::TMainFormModel& MainForm() const { return m_mainForm; }

    TIhmModuleMediator_Ge* Mediator = nullptr;
    int DisplayMode = 2;
    int RestoreMode = 2;
    TTreeOptions Options;
    TTreeOptions SavedOptions;
    TViewNode* FocusedNode = nullptr;
    TContextSubModule LastContext;
    // Set by a command that changed the table a page shows: the table is refilled when the tree
    // is drawn again, and the page focused then is entered again to show it, even with the
    // context it had.
    bool EnterAgain = false;
    bool Updating = false;
    TCtxtType DragKind = ctUnknown;
    std::vector<TViewNode*> Selection;
    bool Dragging = false;
    std::vector<TPopupItem> Popup;
    int32_t HelpContext = 100;
    QString BannerCaption = QStringLiteral("MODULE");
    QString TreeTitle;
    bool Visible = false;
    IModuleExplorerView* View = nullptr;
    // Makes the page forms; none without a window.
    std::function<std::unique_ptr<IModulePage>(TIhmSubMediator_Ge&)> PageFactory;

private:
    void CollectSelection();
    void ApplyNodeOptions(TCtxtType Kind);
    void send(const TCommandSender& Sender, uint16_t CommandId);
    void notify();

    shell::TMainFormModel& m_mainForm;
    std::unique_ptr<TViewNode> m_top;
    // Counts the drawings, so an event knows whether its nodes are still the drawn ones.
    uint64_t m_generation = 0;
};

} // namespace vantu::modules

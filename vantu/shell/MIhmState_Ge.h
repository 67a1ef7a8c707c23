#pragma once

#include <QString>
#include <QStringList>

#include <cstdint>
#include <span>

// The state of one module of the main window: which menu and toolbar items it shows, what the
// user's rights take away, and what happens to the bars after each command.
namespace vantu::shell {

class TMainFormModel;

// One row of the rights table: without the right, the side items of these modules are
// disabled and these items are never visible.
struct TRightItems {
    int32_t Right;
    std::span<const int> SideItems;
    std::span<const char* const> Items;
};
std::span<const TRightItems> rightsTable();

// False when the rights table hides an item bound to the identifier from the connected user.
bool isCommandAuthorized(uint16_t CommandId);

class TIhmState_Ge {
public:
    explicit TIhmState_Ge(TMainFormModel& MainForm);
    virtual ~TIhmState_Ge();

    // The registry key of the module's toolbar layout (barsKeyOf); none in the base.
    QString BarsKey;
    // The module's help topic.
    int32_t HelpContext = 100;

    // The items every module shows, then UpdateItems.
    virtual void ShowCommonItems();
    // Everything hidden, the common items shown, the module's layout loaded, HideAllBars.
    virtual void ShowModuleBars();
    virtual void UpdateItems() { UpdateItemStates(); }
    // Hides what the user's rights forbid (rightsTable).
    virtual void UpdateItemStates();
    virtual void ApplyRights() {}
    // Run after each command.
    virtual void HandleCommand(const QString& Sender, uint16_t CommandId);
    // Every toolbar left out of the customising dialog's list.
    virtual void HideAllBars();
    virtual void OnActivate() {}
    virtual void OnDeactivate() {}
    virtual void SaveBarLayout();

    // Every item never visible.
    void HideAllItems();
    // Shows or hides toolbar Bar (1 to 5) and sets the down state of the bar buttons.
    void ToggleBar(int32_t Bar);
    void ShowHelp();

protected:
    TMainFormModel& mainForm() const { return m_mainForm; }

private:
    void rebuildCommonItems();

    TMainFormModel& m_mainForm;
};

} // namespace vantu::shell

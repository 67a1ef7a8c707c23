#pragma once

#include "vantu/shell/MCmdFactory_Ge.h"
#include "vantu/shell/MIhmState_Ge.h"

#include <QString>

#include <cstdint>
#include <memory>

// The mediator of one module of the main window: it turns command identifiers into command
// objects of its factory, executes them once, and lets its state update the menus and
// toolbars after each.
namespace vantu::shell {

class TMainFormModel;

class TIhmMediator_Ge {
public:
    // A mediator over the base factory and the base state.
    explicit TIhmMediator_Ge(TMainFormModel& MainForm);
    virtual ~TIhmMediator_Ge();
    TIhmMediator_Ge(const TIhmMediator_Ge&) = delete;
    TIhmMediator_Ge& operator=(const TIhmMediator_Ge&) = delete;

    // The mediator DispatchToOwner hands commands to; none in the base.
    TIhmMediator_Ge* Owner = nullptr;

    virtual void DispatchToOwner(const QString& Sender, uint16_t CommandId);
    // Nothing while the main window closes, nor for a command the user's rights hide. The
    // command is freed also when it raises; the exception reaches the caller, and the state's
    // hook does not run then.
    virtual void ExecuteCommand(const QString& Sender, uint16_t CommandId);
    virtual void Activate();
    virtual void Deactivate();
    virtual void SaveLayout();
    virtual void ClearStatusBar();
    virtual void RefreshView() {}
    virtual void ShowHelp();

    std::unique_ptr<TIhmCommand_Ge> CreateCommand(uint16_t CommandId);

    TCmdFactory_Ge& Factory() const { return *m_factory; }
    TIhmState_Ge& State() const { return *m_state; }
    TMainFormModel& mainForm() const { return m_mainForm; }

protected:
    // Descendants bring their module's factory and state.
    TIhmMediator_Ge(TMainFormModel& MainForm, std::unique_ptr<TCmdFactory_Ge> Factory,
                    std::unique_ptr<TIhmState_Ge> State);

private:
    TMainFormModel& m_mainForm;
    std::unique_ptr<TCmdFactory_Ge> m_factory;
    std::unique_ptr<TIhmState_Ge> m_state;
};

} // namespace vantu::shell

/*
 * Runs one command in a fixed order: the guard checks, creation by the factory, execution, then
 * the state's hook. Activation, deactivation, layout saving and help go straight to the state
 * without these checks. The factory and the state belong to the mediator, while the main form is
 * only held by reference and has to outlive it.
 */
#include "vantu/shell/MIhmMediator_Ge.h"

#include "vantu/shell/MainFormModel.h"

namespace vantu::shell {

TIhmMediator_Ge::TIhmMediator_Ge(TMainFormModel& MainForm)
    : TIhmMediator_Ge(MainForm, std::make_unique<TCmdFactory_Ge>(),
                      std::make_unique<TIhmState_Ge>(MainForm)) {}

TIhmMediator_Ge::TIhmMediator_Ge(TMainFormModel& MainForm, std::unique_ptr<TCmdFactory_Ge> Factory,
                                 std::unique_ptr<TIhmState_Ge> State)
    : m_mainForm(MainForm), m_factory(std::move(Factory)), m_state(std::move(State)) {}

TIhmMediator_Ge::~TIhmMediator_Ge() = default;

void TIhmMediator_Ge::DispatchToOwner(const QString& Sender, uint16_t CommandId) {
    if (Owner != nullptr)
        Owner->DispatchToOwner(Sender, CommandId);
}

std::unique_ptr<TIhmCommand_Ge> TIhmMediator_Ge::CreateCommand(uint16_t CommandId) {
    return m_factory->CreateCommand(CommandId, *this);
}

void TIhmMediator_Ge::ExecuteCommand(const QString& Sender, uint16_t CommandId) {
    if (m_mainForm.Closing())
        return;
    // Whatever road the identifier took (item, drop, forwarded path, key), what the rights
    // hide from the menus is not run.
    if (!isCommandAuthorized(CommandId))
        return;
    // A null command skips only the execution; HandleCommand still runs. The command lives just
    // for this if statement, so it is freed before the state rebuilds any items.
    if (const std::unique_ptr<TIhmCommand_Ge> cmd = CreateCommand(CommandId))
        cmd->Execute(Sender, CommandId);
    m_state->HandleCommand(Sender, CommandId);
}

void TIhmMediator_Ge::Activate() {
    m_state->OnActivate();
    ClearStatusBar();
    RefreshView();
}

void TIhmMediator_Ge::Deactivate() {
    m_state->OnDeactivate();
}

void TIhmMediator_Ge::SaveLayout() {
    m_state->SaveBarLayout();
}

void TIhmMediator_Ge::ClearStatusBar() {
    m_mainForm.ClearStatusLine();
}

void TIhmMediator_Ge::ShowHelp() {
    m_state->ShowHelp();
}

} // namespace vantu::shell

/*
 * Forwards the shell's hooks to free functions of the program, giving each dialog the window that
 * m_window returns at the moment of the call.
 */
#include "vantu/shell/MProgramHooks.h"

#include "common/VantuInterface.h"
#include "vantu/shell/options/MOptionsCommands.h"
#include "vantu/shell/printers/MPrinterAdmin.h"
#include "vantu/shell/workdb/WorkDatabases.h"

namespace vantu::shell {

void TProgramHooks::CreateWorkDatabases(const std::function<void()>& AdvanceProgress) {
    // Without the namespace the name would find this method again and recurse without end.
    vantu::CreateWorkDatabases(AdvanceProgress);
}

void TProgramHooks::RemoveWorkDatabases() {
    vantu::RemoveWorkDatabases();
}

bool TProgramHooks::showOptions(int32_t& VisibleLastOpened) {
    return ShowOptionsDialog(m_window(), VisibleLastOpened);
}

void TProgramHooks::showPrinterManager() {
    if (TPrinterVar* printer = programState().PrinterVar)
        ShowPrinterManager(m_window(), *printer);
}

void TProgramHooks::showAbout() {
    ShowAboutDialog(m_window());
}

} // namespace vantu::shell

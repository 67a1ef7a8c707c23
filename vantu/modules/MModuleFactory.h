#pragma once

#include "vantu/shell/MainFormModel.h"

#include <memory>

// The explorer modules of the side bar for the program's main window: one explorer window
// in the window's form panel, shared by the modules, and their page forms.
namespace vantu::modules {

// The mediator of an explorer module slot; null for the slots this build has no module for
// (and for a window that is not the program's main window).
std::unique_ptr<shell::TIhmMediator_Ge> createExplorerModuleMediator(int Module,
                                                                     shell::TMainFormModel& Form);

} // namespace vantu::modules

#include "vantu/VantuProgram.h"

#include "common/zLibraryMessages.h"
#include "vantu/AutomationHooks.h"
#include "vantu/PhraseImport.h"
#include "vantu/automation/PrintClasses.h"
#include "vantu/automation/ProgramClasses.h"
#include "vantu/designer/gVisualModeMg.h"
#include "vantu/designmodule/MGDIMediator.h"
#include "vantu/modules/MFNavFieldDlg.h"
#include "vantu/modules/MModuleFactory.h"
#include "vantu/modules/datasource/MDataSource_Dg.h"
#include "vantu/shell/MStartupUi.h"
#include "vantu/shell/Main.h"
#include "vantu/shell/VantuStartup.h"

namespace vantu {

int RunVantu(const QStringList& Arguments) {
    // People in front of a screen see real message boxes; offscreen runs write them to the log.
    useLibraryMessages();
    automation::RegisterProgramClasses();
    RegisterPhraseImportClass();

    const shell::TStartOptions options = shell::TStartOptions::parse(Arguments);
    // The Design module and the explorer modules of the side bar; a slot neither fills stays
    // empty and its side item does nothing.
    shell::TStartupUi ui([](int Module, shell::TMainFormModel& Form) {
        if (Module == shell::modDesign)
            return designer::createDesignModuleMediators(Module, Form);
        if (Module == shell::modDataSource)
            if (auto mediator = modules::datasource::createDataSourceMediator(Form))
                return mediator;
        if (auto mediator = modules::createExplorerModuleMediator(Module, Form))
            return mediator;
        return shell::createBaseMediator(Module, Form);
    });
    TAutomationHooks hooks([&ui]() -> QWidget* { return ui.mainForm(); });
    // One "Field Navigator" for every designer view, over the main window.
    designer::fieldNavigatorShare().Create = [&ui] {
        return modules::CreateFieldNavigator(ui.mainForm());
    };
    shell::TServedComponents served = shell::servedComponents();
    served.uncreatableClasses = [] {
        QStringList missing = automation::uncreatableClasses(automation::documentPrintClasses());
        for (const QString& name : automation::uncreatableClasses(automation::sessionClasses()))
            if (!missing.contains(name))
                missing << name;
        return missing;
    };
    shell::TVantuStartup startup(ui, hooks, options, std::move(served));
    const int result = startup.StartProgram();
    designer::fieldNavigatorShare().Create = nullptr;
    return result;
}

} // namespace vantu

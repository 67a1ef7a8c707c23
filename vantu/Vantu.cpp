// The program entry of Vantu.
#include "common/zErrorMg.h"
#include "platform/com/ComServer.h"
#include "platform/ui/InteractiveMessageService.h"
#include "vantu/AutomationHooks.h"
#include "vantu/automation/ProgramClasses.h"
#include "vantu/designmodule/MGDIMediator.h"
#include "vantu/shell/MStartupUi.h"
#include "vantu/shell/VantuStartup.h"

#include "vantu/shell/Main.h"

#include <QApplication>

int main(int argc, char* argv[]) {
    QApplication application(argc, argv);
    QCoreApplication::setOrganizationName(QStringLiteral("Morvi Systems"));
    QCoreApplication::setApplicationName(QStringLiteral("Vantu"));
    vantu::InstallErrorLogSink();
    // People in front of a screen see real message boxes; offscreen runs write them to the log.
    vantu::useInteractiveMessages();
    vantu::automation::RegisterProgramClasses();

    const vantu::shell::TStartOptions options =
        vantu::shell::TStartOptions::parse(QCoreApplication::arguments().mid(1));
    vantu::shell::TStartupUi ui(vantu::designer::createDesignModuleMediators);
    vantu::TAutomationHooks hooks([&ui]() -> QWidget* { return ui.mainForm(); });
    vantu::shell::TVantuStartup startup(ui, hooks, options);
    return startup.StartProgram();
}

VANTU_PROGRAM_CLASS_TABLE_EXPORT()

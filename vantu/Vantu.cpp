// The program entry of Vantu.
#include "common/zErrorMg.h"
#include "platform/ui/InteractiveMessageService.h"
#include "vantu/shell/MProgramHooks.h"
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

    const vantu::shell::TStartOptions options =
        vantu::shell::TStartOptions::parse(QCoreApplication::arguments().mid(1));
    vantu::shell::TStartupUi ui;
    vantu::shell::TProgramHooks hooks([&ui]() -> QWidget* { return ui.mainForm(); });
    vantu::shell::TVantuStartup startup(ui, hooks, options);
    return startup.StartProgram();
}

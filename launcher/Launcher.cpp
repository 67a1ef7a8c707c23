// Launcher [form file]: runs one custom data-entry form through the main program.
#include "common/zDictionary.h"
#include "common/zInit.h"
#include "launcher/LRunner.h"
#include "platform/ui/InteractiveMessageService.h"

#include <QApplication>

int main(int argc, char* argv[]) {
    QApplication app(argc, argv);
    vantu::useInteractiveMessages();
    const auto dictionary =
        vantu::InitLanguage(QStringLiteral("AllVantu.mld"), QStringLiteral("VantuDico"));
    const QString file = vantu::launcher::FormFileOf(QCoreApplication::arguments());
    return vantu::launcher::RunForm(file, QDBusConnection::sessionBus());
}

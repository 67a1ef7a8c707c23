#include "vantu/AutomationHooks.h"

#include "common/ProgramState.h"
#include "vantu/automation/dbus/PrintServerHost.h"
#include "vantu/modules/MCommonsDM.h"
#include "vantu/modules/datasource/MDataSourceModule.h"

#include <QCoreApplication>
#include <QWidget>

namespace vantu {

TAutomationHooks::TAutomationHooks(std::function<QWidget*()> Window)
    : TProgramHooks(std::move(Window)) {}

TAutomationHooks::~TAutomationHooks() {
    // its layer object goes before the component libraries are unloaded
    modules::FreeCommonsDM();
}

void TAutomationHooks::createCommonsDM() {
    modules::CreateCommonsDM();
}

bool TAutomationHooks::startAutomation(QString& Error) {
    // A start that asks this program to serve while it is giving the name back keeps it.
    if (m_automation)
        return m_automation->Reclaim(&Error);
    TPrinterVar* printers = programState().PrinterVar;
    if (printers == nullptr) {
        Error = QStringLiteral("No printer holder.");
        return false;
    }
    auto host = std::make_unique<TPrintServerHost>(*printers, QDBusConnection::sessionBus());
    if (!host->Start(&Error))
        return false;
    // Quit once the call that freed the last object has returned, unless someone has the main
    // window open (it ends the program then) or a client made an object meanwhile. The name
    // goes first: a client that comes while this program ends has the bus start another, one
    // the bus sent here before is served here.
    const auto windowShown = [this] {
        const QWidget* main = window();
        return main != nullptr && main->isVisible();
    };
    QObject::connect(
        host.get(), &TPrintServerHost::LastReleased, host.get(),
        [windowShown, served = host.get()] {
            if (windowShown() || served->ObjectCount() > 0)
                return;
            served->Withdraw([windowShown, served] {
                // Opened meanwhile: the open program serves outside programs.
                if (windowShown())
                    served->Reclaim();
                else
                    QCoreApplication::quit();
            });
        },
        Qt::QueuedConnection);
    m_automation = std::move(host);
    return true;
}

void TAutomationHooks::stopAutomation() {
    m_automation.reset();
}

void TAutomationHooks::GetVariableNames(QStringList& Names) {
    Names << modules::datasource::GetVariableNames();
}

void TAutomationHooks::OpenPublicFields() {
    modules::datasource::OpenPublicFields();
}

} // namespace vantu

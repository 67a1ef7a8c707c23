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
    if (m_automation)
        return true;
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
    // goes first: a client that comes while this program ends has the bus start another.
    QObject::connect(
        host.get(), &TPrintServerHost::LastReleased, host.get(),
        [this, served = host.get()] {
            const QWidget* main = window();
            if ((main != nullptr && main->isVisible()) || served->ObjectCount() > 0)
                return;
            served->Withdraw();
            QCoreApplication::quit();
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

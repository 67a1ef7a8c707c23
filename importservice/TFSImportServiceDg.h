#pragma once

#include "importservice/TFSImportMg.h"
#include "importservice/TFSServiceNames.h"

#include <QDBusConnection>
#include <QObject>
#include <QString>

#include <memory>

// The import service as the session bus sees it: started on demand, controlled through
// "com.morvisystems.VantuImportService" at "/Service" (Stop, Pause, Continue, State).
namespace vantu::importservice {

class TVantuImportService : public QObject {
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "com.morvisystems.VantuImportService")
public:
    explicit TVantuImportService(const QDBusConnection& Bus, QObject* Parent = nullptr);
    ~TVantuImportService() override;

    // Reads the program folder from the registry, loads the jobs, connects to the automation
    // server and starts the pollers; every failure is logged under its code.
    void ServiceStart(bool& Started);
    void ServiceStop(bool& Stopped);
    void ServicePause(bool& Paused);
    void ServiceContinue(bool& Continued);

    TTextASCIIMg* ImportMg() const { return m_importMg.get(); }

public slots:
    // The controls of the bus. Stop answers, then ends the program's loop.
    void Stop();
    void Pause();
    void Continue();
    int State() const { return m_state; }

signals:
    void StopRequested();

private:
    QDBusConnection m_bus;
    std::unique_ptr<TTextASCIIMg> m_importMg;
    int m_state = 1;
};

} // namespace vantu::importservice

#pragma once

#include "importservice/TFSDecodeFile.h"
#include "platform/error/EVantuError.h"

#include <QDBusConnection>
#include <QDBusMessage>
#include <QString>
#include <QStringList>

#include <functional>
#include <memory>

class QDBusInterface;

// Printing decoded records through Vantu's automation server "Vantu.PrintServer" on the
// session bus: one object of the server for the life of the connection.
namespace vantu::importservice {

// The bus lost the automation server (it ended, or never answered): the file being printed is
// left for the next scan, and the next file connects again.
class EPeerLost : public EVantuError {
public:
    explicit EPeerLost(const std::string& message) : EVantuError("EPeerLost", message) {}
};

class TPrintJob {
public:
    // Creates the server's object and reads its printers. Raises EServiceError 7 when the
    // server cannot be reached or set up.
    explicit TPrintJob(const QDBusConnection& Bus);
    // Releases the server's object.
    ~TPrintJob();
    TPrintJob(const TPrintJob&) = delete;
    TPrintJob& operator=(const TPrintJob&) = delete;

    // The index of the first printer named Name (any case); -1 when the server has none.
    int PortIndex(const QString& Name) const;

    // Prints the records of one file. Skip says whether a document was already printed from
    // this file (its records are left out); Ended is told each document whose data session
    // ended. Raises EPeerLost when the server is lost.
    void Print(const TPrintInfoList& Records, const std::function<bool(const QString&)>& Skip,
               const std::function<void(const QString&)>& Ended);

    QStringList Ports;

private:
    // The reply of Member; a server-side error raises EAutomationFailure, a lost server
    // EPeerLost.
    QDBusMessage call(const QString& Member, const QVariantList& Arguments = {});
    template <class T> T value(const QString& Member, const QVariantList& Arguments = {});

    QDBusConnection m_bus;
    QString m_path;
};

} // namespace vantu::importservice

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
    // Printing can take a while; a server that answers nothing for this long is taken as lost.
    static constexpr int DefaultCallTimeoutMs = 120000;

    // Creates the server's object and reads its printers. Raises EServiceError 7 when the
    // server cannot be reached or set up. A call the server does not answer within
    // CallTimeoutMs counts as the server lost, but for the end of a data session, where the
    // server prints: that one is waited for while the server is on the bus.
    explicit TPrintJob(const QDBusConnection& Bus, int CallTimeoutMs = DefaultCallTimeoutMs);
    // Releases the server's object.
    ~TPrintJob();
    TPrintJob(const TPrintJob&) = delete;
    TPrintJob& operator=(const TPrintJob&) = delete;

    // The index of the first printer named Name (any case); -1 when the server has none.
    int PortIndex(const QString& Name) const;

    // Prints the records of one file. Skip says whether a document was already printed from
    // this file (its records are left out); Ended is told each document as soon as the server
    // answered the end of its data session, and also when the server left during that end,
    // which is logged: whether it printed is not known, and printing it again could print it
    // twice. Raises EPeerLost when the server is lost.
    void Print(const TPrintInfoList& Records, const std::function<bool(const QString&)>& Skip,
               const std::function<void(const QString&)>& Ended);

    QStringList Ports;

private:
    // The reply of Member; a server-side error raises EAutomationFailure, a lost server
    // EPeerLost.
    QDBusMessage call(const QString& Member, const QVariantList& Arguments = {}, int TimeoutMs = 0);
    template <class T> T value(const QString& Member, const QVariantList& Arguments = {});

    QDBusConnection m_bus;
    int m_timeoutMs;
    QString m_path;
};

} // namespace vantu::importservice

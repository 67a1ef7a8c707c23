#pragma once

#include <QProcess>
#include <QProcessEnvironment>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>

// A session bus of the test's own, so a program that takes a well-known name never meets
// another test's program on the shared bus of a parallel run. dbus-daemon (package dbus-daemon)
// runs in the foreground on a unix socket in a private folder; the services it starts on demand
// are those of ServiceDirs, and they inherit Environment. The destructor stops it.
namespace vantu::testing {

class PrivateBus {
public:
    explicit PrivateBus(
        const QStringList& ServiceDirs = {},
        const QProcessEnvironment& Environment = QProcessEnvironment::systemEnvironment());
    ~PrivateBus();
    PrivateBus(const PrivateBus&) = delete;
    PrivateBus& operator=(const PrivateBus&) = delete;

    bool ok() const { return !m_address.isEmpty(); }
    QString error() const { return m_error; }
    // The value of DBUS_SESSION_BUS_ADDRESS for the bus's clients.
    QString address() const { return m_address; }

private:
    QTemporaryDir m_dir;
    QProcess m_daemon;
    QString m_address;
    QString m_error;
};

} // namespace vantu::testing

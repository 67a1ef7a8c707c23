#pragma once

#include <QByteArray>
#include <QProcess>
#include <QString>
#include <QTemporaryDir>

#include <chrono>

// A network printer for print tests: a small program (printer_emulator.py, run with
// /usr/bin/python3) that listens on 127.0.0.1 at a port the system picked free, so any number
// of emulators run side by side. Each connection is one job; its bytes are kept unchanged in
// a file of their own. A raw CUPS queue reaches it with deviceUri() (see PrivateCups).
//
// When the program cannot start, ok() is false and error() says why.
namespace vantu::testing {

class PrinterEmulator {
public:
    PrinterEmulator();
    // Ends the program and removes the job files.
    ~PrinterEmulator();
    PrinterEmulator(const PrinterEmulator&) = delete;
    PrinterEmulator& operator=(const PrinterEmulator&) = delete;

    bool ok() const { return m_port != 0; }
    QString error() const { return m_error; }
    int port() const { return m_port; }
    // "socket://127.0.0.1:<port>".
    QString deviceUri() const;

    // Waits until `count` connections have closed; false after the timeout.
    bool waitForJobs(int count, std::chrono::milliseconds timeout = std::chrono::seconds(30));
    // Jobs completed so far.
    int jobCount() const { return m_jobs; }
    // The bytes of job `number` (from 1), "<missing>" when there is none.
    QByteArray job(int number) const;

private:
    void readReports();

    QTemporaryDir m_dir;
    QProcess m_process;
    int m_port = 0;
    int m_jobs = 0;
    QString m_error;
    QByteArray m_pending;
};

} // namespace vantu::testing

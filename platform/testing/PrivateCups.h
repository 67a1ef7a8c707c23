#pragma once

#include <QProcess>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>

#include <chrono>

// A CUPS scheduler of the test's own, so print tests never touch the machine's printers and
// can run side by side (parallel ctest runs, several developers on one machine).
//
// The constructor writes a configuration into a fresh temporary folder (spool, cache, logs,
// state, all inside it; FileDevice Yes, so queues may print into files), starts cupsd
// (package cups-daemon; its backends and filters come with the package cups, the tools with
// cups-client) in the foreground on a unix socket in a private sub-folder, and waits
// until the socket accepts a connection (bounded, by polling the socket; no network port is
// opened). While the object lives, CUPS_SERVER names that socket for the whole process and
// the calling thread's libcups is pointed at it, so our code and the cups-client tools (lpstat,
// lpadmin) both talk to this scheduler. The destructor stops cupsd, puts CUPS_SERVER back and
// removes the folder.
//
// A test that crashes takes its scheduler with it. Use one instance at a time per process:
// CUPS_SERVER is process-wide and libcups remembers its server per thread (only the calling thread
// is re-pointed).
//
// When cupsd cannot start (missing package, bad configuration) ok() is false and error() says
// why, with the scheduler's log.
namespace vantu::testing {

class PrivateCups {
public:
    PrivateCups();
    ~PrivateCups();
    PrivateCups(const PrivateCups&) = delete;
    PrivateCups& operator=(const PrivateCups&) = delete;

    bool ok() const { return m_ok; }
    QString error() const { return m_error; }
    // The socket clients connect to (the value of CUPS_SERVER).
    QString socketPath() const;
    // A path inside the private folder, for output files of file queues.
    QString filePath(const QString& name) const;

    // A queue without a driver: jobs reach the device untouched. deviceUri is for example
    // "socket://127.0.0.1:<port>" (see PrinterEmulator). Enabled and accepting jobs.
    bool addRawQueue(const QString& name, const QString& deviceUri);
    // A page printer whose jobs land in outputFile: a file device with a driver that accepts
    // PDF and passes it through unchanged (CUPS's gziptoany filter), 300 dpi, A4 default,
    // custom sizes allowed, no margins. Each job replaces the file; waitForCompletedJobs tells
    // when it is written.
    bool addFileQueue(const QString& name, const QString& outputFile);
    // Stops the queue and makes it refuse new jobs.
    bool stopQueue(const QString& name);
    bool setDefault(const QString& name);
    bool removeQueue(const QString& name);

    // Runs a cups-client tool (lpstat, lpadmin, lp, ...) against this scheduler; its standard
    // output, and false in *ok when it failed.
    QString runTool(const QString& program, const QStringList& arguments, bool* ok = nullptr) const;
    // The completed jobs of a queue, counted by the scheduler.
    int completedJobs(const QString& queue) const;
    // Waits until the queue has at least `count` completed jobs; false after the timeout.
    bool waitForCompletedJobs(const QString& queue, int count,
                              std::chrono::milliseconds timeout = std::chrono::seconds(30)) const;
    // What the scheduler answers to Get-Job-Attributes for each completed job of the queue,
    // oldest first: the text of the attribute `name` (a MIME type, keyword or name), empty
    // when the job lacks it.
    QStringList completedJobAttribute(const QString& queue, const QString& name) const;

    // The scheduler's error log, for failure messages.
    QString log() const;

private:
    bool start();
    void stop();
    QString writeConfiguration();

    QTemporaryDir m_dir;
    QProcess m_cupsd;
    bool m_ok = false;
    QString m_error;
    bool m_hadServer = false;
    QByteArray m_previousServer;
    bool m_hadHome = false;
    QByteArray m_previousHome;
};

} // namespace vantu::testing

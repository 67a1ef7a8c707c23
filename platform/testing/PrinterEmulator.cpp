/*
 * Runs the printer program as a child process and follows it through its standard output. The
 * constructor waits for the line naming the port; later lines beginning with "job " are counted as
 * finished jobs. Output gathers in m_pending until a line is complete, and it is read only inside
 * the calls here, so the job count moves on in waitForJobs() and not by itself. The jobs' bytes
 * come from files in the shared temporary folder.
 */
#include "platform/testing/PrinterEmulator.h"

#include "platform/testing/TempHome.h"

#include <QDeadlineTimer>
#include <QFile>

#include <signal.h>
#include <sys/prctl.h>

namespace vantu::testing {

namespace {

// Bounds the start and the wait for the port separately, so the constructor may take twice as
// long.
constexpr int StartTimeoutMs = 20000;

} // namespace

PrinterEmulator::PrinterEmulator() {
    if (!m_dir.isValid()) {
        m_error = QStringLiteral("no temporary folder");
        return;
    }
    m_process.setProgram(QStringLiteral("/usr/bin/python3"));
    m_process.setArguments(
        {sourceDir() + QStringLiteral("/platform/testing/printer_emulator.py"), m_dir.path()});
    m_process.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    // A test that crashes takes its emulator with it.
    m_process.setChildProcessModifier([] { prctl(PR_SET_PDEATHSIG, SIGTERM); });
    m_process.start();
    if (!m_process.waitForStarted(StartTimeoutMs)) {
        m_error = QStringLiteral("the emulator did not start: ") + m_process.errorString();
        return;
    }
    // The first line gives the port it listens on.
    const QDeadlineTimer deadline(StartTimeoutMs);
    while (!m_pending.contains('\n')) {
        if (deadline.hasExpired() ||
            !m_process.waitForReadyRead(static_cast<int>(deadline.remainingTime()))) {
            m_error = QStringLiteral("the emulator gave no port");
            return;
        }
        m_pending += m_process.readAllStandardOutput();
    }
    const qsizetype end = m_pending.indexOf('\n');
    const QByteArray line = m_pending.left(end);
    // What follows the first line stays, as it may already be the beginning of a report.
    m_pending.remove(0, end + 1);
    if (line.startsWith("port "))
        m_port = line.mid(5).toInt();
    // toInt() gives 0 for text that is no number, so "port x" ends here just like a line without
    // the prefix.
    if (m_port == 0)
        m_error = QStringLiteral("unexpected first line: ") + QString::fromLatin1(line);
    readReports();
}

PrinterEmulator::~PrinterEmulator() {
    if (m_process.state() == QProcess::NotRunning)
        return;
    m_process.closeWriteChannel(); // the emulator ends when its input closes
    if (!m_process.waitForFinished(5000)) {
        m_process.kill();
        // The program must be gone before its folder is removed.
        m_process.waitForFinished(5000);
    }
}

QString PrinterEmulator::deviceUri() const {
    return QStringLiteral("socket://127.0.0.1:%1").arg(m_port);
}

// Takes complete lines only: "job 1\njo" counts one job and keeps "jo" for the next read.
void PrinterEmulator::readReports() {
    m_pending += m_process.readAllStandardOutput();
    qsizetype end;
    while ((end = m_pending.indexOf('\n')) >= 0) {
        const QByteArray line = m_pending.left(end);
        m_pending.remove(0, end + 1);
        if (line.startsWith("job "))
            ++m_jobs;
    }
}

// `count` is the total since the start, not a number of further jobs: after two jobs, 3 waits for
// one more.
bool PrinterEmulator::waitForJobs(int count, std::chrono::milliseconds timeout) {
    const QDeadlineTimer deadline(timeout);
    readReports();
    while (m_jobs < count) {
        if (deadline.hasExpired() || m_process.state() == QProcess::NotRunning)
            return false;
        // Passing the remaining time keeps a run of reports from stretching the timeout.
        if (m_process.waitForReadyRead(static_cast<int>(deadline.remainingTime())))
            readReports();
    }
    return true;
}

QByteArray PrinterEmulator::job(int number) const {
    QFile file(m_dir.filePath(QStringLiteral("job-%1.bin").arg(number)));
    if (!file.open(QIODevice::ReadOnly))
        return QByteArrayLiteral("<missing>");
    return file.readAll();
}

} // namespace vantu::testing

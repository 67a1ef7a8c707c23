/*
 * Starts a D-Bus daemon of its own for a test, apart from the desktop's session bus. The
 * constructor writes a configuration into a temporary folder, starts the daemon with it and waits
 * for the address, which the daemon prints on standard output; an empty address means failure,
 * with the reason in m_error. The destructor stops the daemon.
 */
#include "platform/testing/PrivateBus.h"

#include <QDeadlineTimer>
#include <QFile>

namespace vantu::testing {

namespace {

constexpr int StartTimeoutMs = 30000;

QString escaped(QString Text) {
    // The ampersand has to go first: replaced last, it would turn the "&lt;" made from "<" into
    // "&amp;lt;".
    return Text.replace('&', "&amp;").replace('<', "&lt;").replace('>', "&gt;");
}

} // namespace

PrivateBus::PrivateBus(const QStringList& ServiceDirs, const QProcessEnvironment& Environment) {
    if (!m_dir.isValid()) {
        m_error = QStringLiteral("no temporary folder");
        return;
    }
    QString services;
    for (const QString& dir : ServiceDirs)
        services += "  <servicedir>" + escaped(dir) + "</servicedir>\n";
    // The socket is created inside the temporary folder, so buses of several tests do not collide.
    // The policy lets each connection own any name and send to any other.
    const QString config =
        "<!DOCTYPE busconfig PUBLIC \"-//freedesktop//DTD D-Bus Bus Configuration 1.0//EN\"\n"
        " \"http://www.freedesktop.org/standards/dbus/1.0/busconfig.dtd\">\n"
        "<busconfig>\n"
        "  <type>session</type>\n"
        "  <listen>unix:dir=" +
        escaped(m_dir.path()) +
        "</listen>\n"
        "  <auth>EXTERNAL</auth>\n"
        // As long as a desktop's session bus waits for a service to start: a program under
        // the sanitizers on a busy machine takes longer than the daemon's own 25 s.
        "  <limit name=\"service_start_timeout\">120000</limit>\n" +
        services +
        "  <policy context=\"default\">\n"
        "    <allow send_destination=\"*\" eavesdrop=\"true\"/>\n"
        "    <allow eavesdrop=\"true\"/>\n"
        "    <allow own=\"*\"/>\n"
        "  </policy>\n"
        "</busconfig>\n";
    const QString file = m_dir.filePath(QStringLiteral("bus.conf"));
    QFile out(file);
    if (!out.open(QIODevice::WriteOnly) || out.write(config.toUtf8()) < 0) {
        m_error = QStringLiteral("the bus configuration cannot be written");
        return;
    }
    // Writes out the buffered text, which the daemon reads as soon as it starts.
    out.close();
    // Services the daemon starts inherit this environment.
    m_daemon.setProcessEnvironment(Environment);
    m_daemon.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    // Without --nofork a configuration could send the daemon into the background, where
    // terminate() would not reach it.
    m_daemon.start(QStringLiteral("dbus-daemon"),
                   {"--nofork", "--print-address=1", "--config-file=" + file});
    // The daemon prints its address once it listens.
    const QDeadlineTimer deadline(StartTimeoutMs);
    // Ends on a full line, on a daemon that has stopped or could not start, or at the deadline;
    // without a line the address stays empty.
    while (!m_daemon.canReadLine() && m_daemon.state() != QProcess::NotRunning &&
           !deadline.hasExpired())
        m_daemon.waitForReadyRead(int(deadline.remainingTime()));
    m_address = QString::fromUtf8(m_daemon.readLine()).trimmed();
    if (m_address.isEmpty())
        m_error = QStringLiteral("dbus-daemon did not start: ") + m_daemon.errorString();
}

PrivateBus::~PrivateBus() {
    if (m_daemon.state() != QProcess::NotRunning) {
        m_daemon.terminate();
        if (!m_daemon.waitForFinished(StartTimeoutMs))
            m_daemon.kill();
        // Collects the killed process; after a normal end it returns at once.
        m_daemon.waitForFinished(StartTimeoutMs);
    }
}

} // namespace vantu::testing

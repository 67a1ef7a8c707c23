#include "platform/testing/PrivateDisplay.h"

#include <QDeadlineTimer>

namespace vantu::testing {

namespace {

constexpr int StartTimeoutMs = 30000;

} // namespace

PrivateDisplay::PrivateDisplay() {
    m_server.setProcessChannelMode(QProcess::SeparateChannels);
    // -displayfd: the server picks a free number and writes it once it accepts clients.
    m_server.start(QStringLiteral("Xvfb"),
                   {"-displayfd", "1", "-nolisten", "tcp", "-screen", "0", "1280x1024x24"});
    const QDeadlineTimer deadline(StartTimeoutMs);
    while (!m_server.canReadLine() && m_server.state() != QProcess::NotRunning &&
           !deadline.hasExpired())
        m_server.waitForReadyRead(int(deadline.remainingTime()));
    const QString number = QString::fromLatin1(m_server.readLine()).trimmed();
    bool isNumber = false;
    number.toInt(&isNumber);
    if (isNumber)
        m_display = QLatin1Char(':') + number;
    else
        m_error = QStringLiteral("Xvfb did not start: ") + m_server.errorString() + ' ' +
                  QString::fromLocal8Bit(m_server.readAllStandardError());
}

PrivateDisplay::~PrivateDisplay() {
    if (m_server.state() != QProcess::NotRunning) {
        m_server.terminate();
        if (!m_server.waitForFinished(StartTimeoutMs))
            m_server.kill();
        m_server.waitForFinished(StartTimeoutMs);
    }
}

QProcessEnvironment PrivateDisplay::environment() const {
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("DISPLAY"), m_display);
    environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
    environment.remove(QStringLiteral("WAYLAND_DISPLAY"));
    return environment;
}

} // namespace vantu::testing

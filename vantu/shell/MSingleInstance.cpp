#include "vantu/shell/MSingleInstance.h"

#include <QDeadlineTimer>
#include <QDir>
#include <QLocalSocket>
#include <QLockFile>
#include <QPointer>
#include <QStandardPaths>
#include <QtEndian>

#include <algorithm>

#include <unistd.h>

namespace vantu::shell {

namespace {

// A request is its kind, the length of its path and the path; the first instance answers with
// one byte once it did what was asked.
constexpr char KindShow = 'O';  // a desktop start: the window, and the path when there is one
constexpr char KindServe = 'A'; // a start for automation: the automation object
constexpr char AckTaken = 'K';
constexpr char AckRefused = 'E';
constexpr int HeaderSize = 5;

// The user's private runtime folder (only the user may create files there), so that no one
// else can put a socket where this user's program looks for its running instance.
QString runtimeFolder() {
    const QString dir = QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation);
    return dir.isEmpty() ? QDir::tempPath() : dir;
}

QString userTag() {
    return QStringLiteral("Vantu-") + QString::number(::getuid());
}

} // namespace

QString instanceServerName() {
    return QDir(runtimeFolder()).filePath(userTag());
}

TInstanceServer::TInstanceServer(std::function<void(const QString&)> OnPath,
                                 std::function<bool()> OnServe)
    : m_onPath(std::move(OnPath)), m_onServe(std::move(OnServe)) {
    QObject::connect(&m_server, &QLocalServer::newConnection, [this] { accept(); });
}

TInstanceServer::~TInstanceServer() {
    m_server.close();
}

bool TInstanceServer::listen() {
    const QString name = instanceServerName();
    QLocalSocket probe;
    probe.connectToServer(name);
    m_otherInstance = probe.waitForConnected(1000);
    if (m_otherInstance) {
        probe.disconnectFromServer();
        return false;
    }
    // Nobody answers: a socket file still there was left by an instance that did not end
    // cleanly.
    QLocalServer::removeServer(name);
    m_server.setSocketOptions(QLocalServer::UserAccessOption);
    return m_server.listen(name);
}

void TInstanceServer::close() {
    m_server.close();
    for (QLocalSocket* socket : m_server.findChildren<QLocalSocket*>())
        socket->abort();
}

void TInstanceServer::accept() {
    while (QLocalSocket* socket = m_server.nextPendingConnection()) {
        QObject::connect(socket, &QLocalSocket::readyRead, socket,
                         [this, socket] { read(socket); });
        QObject::connect(socket, &QLocalSocket::disconnected, socket, &QObject::deleteLater);
        if (socket->bytesAvailable() > 0)
            read(socket);
    }
}

void TInstanceServer::read(QLocalSocket* Socket) {
    if (Socket->bytesAvailable() < HeaderSize)
        return;
    uchar header[HeaderSize];
    Socket->peek(reinterpret_cast<char*>(header), HeaderSize);
    const char kind = char(header[0]);
    const quint32 length = qFromBigEndian<quint32>(header + 1);
    if ((kind != KindShow && kind != KindServe) || length > MaxForwardedPathBytes) {
        Socket->write(&AckRefused, 1);
        Socket->disconnectFromServer();
        return;
    }
    if (Socket->bytesAvailable() < HeaderSize + qint64(length))
        return;
    Socket->skip(HeaderSize);
    const QString path = QString::fromUtf8(Socket->read(length));
    if (kind == KindServe) {
        const bool served = m_onServe && m_onServe();
        Socket->write(served ? &AckTaken : &AckRefused, 1);
        Socket->flush();
        return;
    }
    Socket->write(&AckTaken, 1);
    Socket->flush();
    if (m_onPath)
        m_onPath(path);
}

namespace {

TForwardResult sendRequest(char Kind, const QString& Path, int TimeoutMs) {
    const QDeadlineTimer deadline(TimeoutMs);
    QLocalSocket socket;
    socket.connectToServer(instanceServerName());
    if (!socket.waitForConnected(std::min(TimeoutMs, 5000)))
        return TForwardResult::NoInstance;
    const QByteArray bytes = Path.toUtf8();
    uchar header[HeaderSize];
    header[0] = uchar(Kind);
    qToBigEndian<quint32>(static_cast<quint32>(bytes.size()), header + 1);
    socket.write(reinterpret_cast<const char*>(header), HeaderSize);
    socket.write(bytes);
    while (socket.bytesToWrite() > 0)
        if (!socket.waitForBytesWritten(int(deadline.remainingTime())))
            return TForwardResult::Failed;
    while (socket.bytesAvailable() < 1)
        if (deadline.hasExpired() || !socket.waitForReadyRead(int(deadline.remainingTime())))
            return socket.state() == QLocalSocket::UnconnectedState ? TForwardResult::Ended
                                                                    : TForwardResult::Failed;
    char answer = 0;
    socket.getChar(&answer);
    socket.disconnectFromServer();
    return answer == AckTaken ? TForwardResult::Forwarded : TForwardResult::Failed;
}

} // namespace

TForwardResult ForwardToRunningInstance(const QString& Path, int TimeoutMs) {
    return sendRequest(KindShow, Path, TimeoutMs);
}

TForwardResult AskRunningInstanceToServe(int TimeoutMs) {
    return sendRequest(KindServe, QString(), TimeoutMs);
}

TInstanceLock::TInstanceLock()
    : m_lock(std::make_unique<QLockFile>(
          QDir(runtimeFolder()).filePath(userTag() + QStringLiteral(".lock")))) {
    // A start that cannot get the lock in time goes on: it then only risks what the lock
    // guards against, two instances starting at the same moment.
    m_lock->tryLock(10000);
}

TInstanceLock::~TInstanceLock() {
    m_lock->unlock();
}

} // namespace vantu::shell

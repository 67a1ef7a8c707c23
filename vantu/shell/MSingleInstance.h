#pragma once

#include <QLocalServer>
#include <QString>

#include <functional>
#include <memory>

class QLocalSocket;
class QLockFile;

// One running instance per user. The first instance listens on a local socket named
// "Vantu-" + the user's id in the user's private runtime folder; a second start finds it
// there and ends: a desktop start once the instance showed its window (and took the path it
// was given), a start for automation once the instance serves the automation object itself.
namespace vantu::shell {

// The full path of the socket.
QString instanceServerName();

// The paths longer than this are refused whole; none is ever cut.
inline constexpr qint64 MaxForwardedPathBytes = 65536;

class TInstanceServer {
public:
    // OnPath receives each desktop start's path, whole (empty for a start without one), on the
    // thread that runs the event loop; OnServe is asked by each start for automation and
    // answers whether the automation object is served now.
    explicit TInstanceServer(std::function<void(const QString&)> OnPath,
                             std::function<bool()> OnServe = {});
    ~TInstanceServer();
    TInstanceServer(const TInstanceServer&) = delete;
    TInstanceServer& operator=(const TInstanceServer&) = delete;

    // Listens, only for this user. A socket an instance left behind when it ended without
    // removing it is removed first. False when another instance answers on it, or when the
    // socket cannot be made (errorString says why).
    bool listen();
    bool isListening() const { return m_server.isListening(); }
    // Stops listening as the instance ends; the starts waiting for an answer learn it at once.
    void close();
    // The last listen found another instance answering.
    bool otherInstanceAnswered() const { return m_otherInstance; }
    QString errorString() const { return m_server.errorString(); }

private:
    void accept();
    void read(QLocalSocket* Socket);

    std::function<void(const QString&)> m_onPath;
    std::function<bool()> m_onServe;
    QLocalServer m_server;
    bool m_otherInstance = false;
};

enum class TForwardResult {
    NoInstance, // nobody listens: this is the first instance
    Forwarded,  // the running instance took the request
    Failed,     // an instance answered but did not take the request in time, or refused it
    Ended       // the instance was ending: it let go without an answer, and is gone now
};

// A desktop start, when an instance runs: asks it to show its window and hands it Path (none
// when empty); waits at most TimeoutMs for it to have the whole path.
TForwardResult ForwardToRunningInstance(const QString& Path, int TimeoutMs = 5000);
// A start for automation, when an instance runs: asks it to serve the automation object and
// waits at most TimeoutMs for it to say that it does (Forwarded) or cannot (Failed).
TForwardResult AskRunningInstanceToServe(int TimeoutMs);

// Keeps two starts of the program from testing and taking the socket at the same moment.
class TInstanceLock {
public:
    TInstanceLock();
    ~TInstanceLock();
    TInstanceLock(const TInstanceLock&) = delete;
    TInstanceLock& operator=(const TInstanceLock&) = delete;

private:
    std::unique_ptr<QLockFile> m_lock;
};

} // namespace vantu::shell

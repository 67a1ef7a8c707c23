/*
 * Runs a program as a child process and exchanges bytes with it over a socket pair, while a clock,
 * a memory look and a byte count decide whether it may go on. The order of calls is Start, Send,
 * Receive until it returns false, then Finish, which collects the exit status. Limits are looked
 * at inside Receive and Finish, not by a background thread. Whatever goes wrong with the child's
 * run ends in Stop, which kills and reaps it and keeps the first reason; m_pid above zero means a
 * child that is still to be reaped.
 */
#include "tablestore/STChildProgram.h"

#include <QFile>
#include <QFileInfo>

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/socket.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <vector>

extern char** environ;

namespace vantu::tablestore {

namespace {

using Clock = std::chrono::steady_clock;
using std::chrono::milliseconds;

// How often the memory of a running program is looked at.
constexpr milliseconds kMemoryCheck{100};

// Resident bytes of a process; 0 when it cannot be told.
std::uint64_t residentBytes(pid_t Pid) {
    QFile statm(QStringLiteral("/proc/%1/statm").arg(Pid));
    if (!statm.open(QIODevice::ReadOnly))
        return 0;
    // The second field of statm is the resident size in pages, hence the page size: 300 pages of
    // 4096 bytes give 1228800. A process that cannot be read yields 0, which passes the memory
    // limit.
    const QList<QByteArray> fields = statm.readAll().split(' ');
    return fields.size() < 2 ? 0
                             : fields[1].toULongLong() * static_cast<std::uint64_t>(getpagesize());
}

// Fractions survive for the message: 1500 ms reads "1.5", 2000 ms reads "2".
QString seconds(milliseconds Time) {
    return QString::number(static_cast<double>(Time.count()) / 1000.0);
}

// Repeats a wait broken by a signal. With WNOHANG the result is 0 while the child still runs; a
// negative result is a real error.
int waitFor(pid_t Pid, int& Status, int Flags) {
    for (;;) {
        const pid_t done = waitpid(Pid, &Status, Flags);
        if (done >= 0 || errno != EINTR)
            return done;
    }
}

} // namespace

TChildProgram::TChildProgram(const TChildLimits& Limits) : m_limits(Limits) {}

TChildProgram::~TChildProgram() {
    Stop(QString());
    if (m_socket >= 0)
        close(m_socket);
}

bool TChildProgram::Start(const QString& Program, const QList<QByteArray>& Arguments) {
    m_name = QFileInfo(Program).fileName();
    int sockets[2];
    // Close-on-exec keeps both ends out of other programs started meanwhile; the copies made by
    // dup2 below lose that flag, so the child keeps its standard input and output.
    if (socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, sockets) != 0)
        return stopped(QStringLiteral("%1 cannot be started (%2)")
                           .arg(m_name, QString::fromLocal8Bit(strerror(errno))));
    // The child's end becomes its standard input and output; nothing else of ours stays open
    // in it, and it starts with no signal blocked and SIGPIPE ending it.
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, sockets[1], STDIN_FILENO);
    posix_spawn_file_actions_adddup2(&actions, sockets[1], STDOUT_FILENO);
    posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addclosefrom_np(&actions, STDERR_FILENO + 1);
    posix_spawnattr_t attributes;
    posix_spawnattr_init(&attributes);
    sigset_t none;
    sigemptyset(&none);
    // Blocked and ignored signals are inherited across exec, so both the mask and the SIGPIPE
    // action must be set here; the two flags below make the attributes take effect.
    posix_spawnattr_setsigmask(&attributes, &none);
    sigset_t defaults;
    sigemptyset(&defaults);
    sigaddset(&defaults, SIGPIPE);
    posix_spawnattr_setsigdefault(&attributes, &defaults);
    posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETSIGMASK | POSIX_SPAWN_SETSIGDEF);

    QByteArray path = QFile::encodeName(Program);
    QList<QByteArray> arguments = Arguments;
    // argv points into path and the local copy of the arguments, so neither may change or go away
    // before posix_spawn returns. The program's path stands as argument zero and a null pointer
    // closes the list.
    std::vector<char*> argv{path.data()};
    for (QByteArray& argument : arguments)
        argv.push_back(argument.data());
    argv.push_back(nullptr);
    const int spawned =
        posix_spawn(&m_pid, path.constData(), &actions, &attributes, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    posix_spawnattr_destroy(&attributes);
    // Our copy of the child's end must go: while it stayed open, recv would not see the end of the
    // answer when the child exits.
    close(sockets[1]);
    m_socket = sockets[0];
    // posix_spawn returns its error number instead of setting errno, and leaves the pid undefined
    // on failure; -1 keeps Stop from signalling a stray process.
    if (spawned != 0) {
        m_pid = -1;
        return stopped(QStringLiteral("%1 cannot be started (%2)")
                           .arg(m_name, QString::fromLocal8Bit(strerror(spawned))));
    }
    // this glibc declares pidfd_open without C linkage
    m_pidfd = static_cast<int>(syscall(SYS_pidfd_open, m_pid, 0));
    // All three clocks start together, so the idle limit also covers the wait for the first byte.
    m_started = m_lastAnswer = m_lastMemoryCheck = Clock::now();
    return true;
}

bool TChildProgram::Send(const QByteArray& Bytes) {
    qsizetype at = 0;
    while (m_socket >= 0 && at < Bytes.size()) {
        // A stream socket may take only part of the bytes, so the loop goes on from what was
        // accepted. MSG_NOSIGNAL turns a child that has gone into an error return instead of a
        // SIGPIPE that would end this process.
        const ssize_t n =
            send(m_socket, Bytes.constData() + at, size_t(Bytes.size() - at), MSG_NOSIGNAL);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            return false;
        at += n;
    }
    return m_socket >= 0;
}

bool TChildProgram::Receive(QByteArray& Into) {
    while (m_socket >= 0 && m_pid > 0) {
        if (overLimits())
            return false;
        const auto now = Clock::now();
        // Sleeps no longer than the nearest of the idle limit, the total limit and the next memory
        // look, so that overLimits runs in time even when the child is silent.
        const auto until = std::min({m_lastAnswer + m_limits.Idle, m_started + m_limits.Total,
                                     m_lastMemoryCheck + kMemoryCheck});
        const auto wait = std::chrono::duration_cast<milliseconds>(until - now).count();
        pollfd readable{m_socket, POLLIN, 0};
        // The cast drops the fraction of a millisecond; adding 1 avoids waking just before the
        // deadline and spinning. With 99.6 ms left the wait is 99 + 1 = 100 ms.
        const int ready = poll(&readable, 1, static_cast<int>(std::max<qint64>(wait, 0) + 1));
        if (ready <= 0)
            continue; // a limit, or a signal
        char buffer[65536];
        const ssize_t n = recv(m_socket, buffer, sizeof buffer, 0);
        if (n < 0 && (errno == EINTR || errno == EAGAIN))
            continue;
        if (n < 0)
            return stopped(QStringLiteral("the answer of %1 cannot be read (%2)")
                               .arg(m_name, QString::fromLocal8Bit(strerror(errno))));
        if (n == 0)
            return false; // the end of the answer
        // Counted over all calls and tested before the append: an answer of exactly the limit
        // passes, and the piece that goes over it does not reach Into.
        m_received += n;
        if (m_received > m_limits.Answer)
            return stopped(
                QStringLiteral("%1 answered more than %2 bytes").arg(m_name).arg(m_limits.Answer));
        Into.append(buffer, n);
        m_lastAnswer = Clock::now();
        return true;
    }
    return false;
}

// Stops for the first limit found, total time before idle time before memory. Reading the memory
// is spaced by kMemoryCheck, so a short peak between two looks goes unnoticed.
bool TChildProgram::overLimits() {
    const auto now = Clock::now();
    QString why;
    if (now - m_started >= m_limits.Total)
        why = QStringLiteral("%1 ran longer than %2 s").arg(m_name, seconds(m_limits.Total));
    else if (now - m_lastAnswer >= m_limits.Idle)
        why = QStringLiteral("%1 answered nothing for %2 s").arg(m_name, seconds(m_limits.Idle));
    else if (now - m_lastMemoryCheck >= kMemoryCheck) {
        m_lastMemoryCheck = now;
        if (residentBytes(m_pid) > m_limits.Memory)
            why = QStringLiteral("%1 held more than %2 MiB").arg(m_name).arg(m_limits.Memory >> 20);
    }
    if (why.isEmpty())
        return false;
    Stop(why);
    return true;
}

bool TChildProgram::Finish() {
    if (m_pid <= 0)
        return false;
    // Its answer ended: it ends too, at once.
    const auto until = std::min(Clock::now() + m_limits.Idle, m_started + m_limits.Total);
    int status = 0;
    for (;;) {
        // Asked before each sleep, so a child that has already ended is reaped without waiting.
        if (waitFor(m_pid, status, WNOHANG) == m_pid)
            break;
        const auto wait = std::chrono::duration_cast<milliseconds>(until - Clock::now()).count();
        if (wait <= 0) {
            Stop(QStringLiteral("%1 did not end after its answer").arg(m_name));
            return false;
        }
        // without a pidfd (an old kernel), a look every hundredth of a second
        pollfd ended{m_pidfd, POLLIN, 0};
        // A pidfd becomes readable when its process ends, so poll wakes at once. Without one, poll
        // has no descriptor and is a mere sleep of at most 10 ms.
        poll(m_pidfd >= 0 ? &ended : nullptr, m_pidfd >= 0 ? 1 : 0,
             static_cast<int>(m_pidfd >= 0 ? wait : std::min<qint64>(wait, 10)));
    }
    // The child is reaped and its number may be given to another process, so it is forgotten
    // before anything could call Stop.
    m_pid = -1;
    if (m_pidfd >= 0) {
        close(m_pidfd);
        m_pidfd = -1;
    }
    if (WIFEXITED(status) && WEXITSTATUS(status) == 0)
        return true;
    if (WIFSIGNALED(status))
        m_failure = QStringLiteral("%1 ended on signal %2 (%3)")
                        .arg(m_name)
                        .arg(WTERMSIG(status))
                        .arg(QString::fromLocal8Bit(strsignal(WTERMSIG(status))));
    else
        m_failure = QStringLiteral("%1 ended with status %2").arg(m_name).arg(WEXITSTATUS(status));
    return false;
}

void TChildProgram::Stop(const QString& Why) {
    // The first reason wins; the empty one from the destructor adds nothing.
    if (m_failure.isEmpty())
        m_failure = Why;
    if (m_pid > 0) {
        // Until it is reaped the child keeps its number, so the signal cannot reach another
        // process. The wait after it blocks, which SIGKILL keeps short as a rule, and a second
        // Stop finds nothing to do.
        kill(m_pid, SIGKILL);
        int status = 0;
        waitFor(m_pid, status, 0);
        m_pid = -1;
    }
    if (m_pidfd >= 0) {
        close(m_pidfd);
        m_pidfd = -1;
    }
}

bool TChildProgram::stopped(const QString& Why) {
    Stop(Why);
    return false;
}

} // namespace vantu::tablestore

#pragma once

#include <QByteArray>
#include <QList>
#include <QString>

#include <sys/types.h>

#include <chrono>
#include <cstdint>

// A program of the program folder run as a child under limits the caller keeps: one socket is
// its standard input and output (its errors go nowhere), and it is killed when it answers
// nothing for a while, runs too long, holds too much memory or answers too much.
namespace vantu::tablestore {

struct TChildLimits {
    std::chrono::milliseconds Idle{0};  // longest wait for more of the answer
    std::chrono::milliseconds Total{0}; // the whole run
    std::uint64_t Memory = 0;           // resident bytes
    std::int64_t Answer = 0;            // bytes of the answer
};

class TChildProgram {
public:
    explicit TChildProgram(const TChildLimits& Limits);
    ~TChildProgram(); // a program still running is killed; the child is always reaped
    TChildProgram(const TChildProgram&) = delete;
    TChildProgram& operator=(const TChildProgram&) = delete;

    // Program: its full path; Arguments: what follows its name.
    bool Start(const QString& Program, const QList<QByteArray>& Arguments);
    bool Send(const QByteArray& Bytes);
    // Waits for more of the answer and appends it to Into. False at its end, or when the
    // program was stopped (Failure() then says why).
    bool Receive(QByteArray& Into);
    // At the end of the answer: waits for the program to end. True when it ended by itself
    // with status 0; otherwise Failure() says how it ended.
    bool Finish();
    // Kills the program.
    void Stop(const QString& Why);
    const QString& Failure() const { return m_failure; }

private:
    bool stopped(const QString& Why);
    // Stops the program when it is over a limit.
    bool overLimits();

    TChildLimits m_limits;
    QString m_name;
    pid_t m_pid = -1;
    int m_socket = -1;
    int m_pidfd = -1;
    std::int64_t m_received = 0;
    std::chrono::steady_clock::time_point m_started;
    std::chrono::steady_clock::time_point m_lastAnswer;
    std::chrono::steady_clock::time_point m_lastMemoryCheck;
    QString m_failure;
};

} // namespace vantu::tablestore

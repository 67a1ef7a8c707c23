/*
 * Gives a reader program its frame: the check of its arguments, the limits on its own process, the
 * choice read from standard input and the buffered answer. The exit status tells the endings
 * apart: 2 for a wrong start, 3 when the answer's channel cannot be set up or written, 0 after
 * finish().
 */
#include "tablestore/STReaderProgram.h"

#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>

namespace vantu::tablestore::reader {

std::int64_t ReaderArguments(int argc, char** argv, std::initializer_list<std::string_view> Modes,
                             std::string& Mode) {
    if (argc != 3)
        _exit(2);
    Mode = argv[1];
    bool known = false;
    for (std::string_view mode : Modes)
        known = known || mode == Mode;
    if (!known)
        _exit(2);
    struct stat file {};
    return stat(argv[2], &file) == 0 ? static_cast<std::int64_t>(file.st_size) : -1;
}

void LimitProcess(int CpuSeconds, std::uint64_t MemoryBytes) {
    rlimit limit{};
    limit.rlim_cur = static_cast<rlim_t>(CpuSeconds);
    // With CpuSeconds at 10, SIGXCPU comes at 10 seconds and the kill at 11.
    limit.rlim_max = limit.rlim_cur + 1;
    setrlimit(RLIMIT_CPU, &limit);
    limit.rlim_cur = limit.rlim_max = 0;
    setrlimit(RLIMIT_CORE, &limit);
    setrlimit(RLIMIT_FSIZE, &limit);
    unsigned long pages = 0;
    if (FILE* statm = std::fopen("/proc/self/statm", "r")) {
        if (std::fscanf(statm, "%lu", &pages) != 1)
            pages = 0;
        std::fclose(statm);
    }
    if (pages != 0) {
        // The first number of statm is the mapped size in pages: 5000 pages of 4096 bytes and a
        // MemoryBytes of 67108864 give a limit of 87588864 bytes.
        limit.rlim_cur = limit.rlim_max =
            static_cast<rlim_t>(pages) * static_cast<rlim_t>(sysconf(_SC_PAGESIZE)) + MemoryBytes;
        setrlimit(RLIMIT_AS, &limit);
    }
}

bool ReadChoice(std::uint32_t& Choice) {
    unsigned char bytes[4];
    std::size_t at = 0;
    while (at < sizeof bytes) {
        // A read may bring fewer than four bytes, so the loop goes on from where it stopped; end
        // of input gives false.
        const ssize_t n = read(STDIN_FILENO, bytes + at, sizeof bytes - at);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            return false;
        at += static_cast<std::size_t>(n);
    }
    Choice = std::uint32_t(bytes[0]) | std::uint32_t(bytes[1]) << 8 |
             std::uint32_t(bytes[2]) << 16 | std::uint32_t(bytes[3]) << 24;
    return Choice != NoChoice;
}

// The copy must be made before standard output is redirected, or the channel would be lost.
TAnswer::TAnswer() : m_out(dup(STDOUT_FILENO)) {
    if (m_out < 0 || dup2(STDERR_FILENO, STDOUT_FILENO) < 0)
        _exit(3);
}

void TAnswer::flush() {
    std::size_t at = 0;
    while (at < m_buffer.size()) {
        const ssize_t n = write(m_out, m_buffer.data() + at, m_buffer.size() - at);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            _exit(3); // the layer has gone
        at += static_cast<std::size_t>(n);
    }
    m_buffer.clear();
    clock_gettime(CLOCK_MONOTONIC, &m_flushed);
}

// _exit drops whatever is still buffered, so the flush comes first.
void TAnswer::finish() {
    flush();
    _exit(0);
}

// The nanosecond part may be negative: from 5.9 to 6.1 seconds it is 1 - 0.8 = 0.2.
double TAnswer::elapsedSinceFlush() const {
    timespec now{};
    clock_gettime(CLOCK_MONOTONIC, &now);
    return double(now.tv_sec - m_flushed.tv_sec) + double(now.tv_nsec - m_flushed.tv_nsec) / 1e9;
}

} // namespace vantu::tablestore::reader

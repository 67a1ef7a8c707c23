#pragma once

#include <csignal>
#include <sys/resource.h>

// Makes the disk run out of room half-way through a write: while it lives, no file of this
// process grows past Bytes (the limit binds root too), and the signal of a write past it is
// ignored, so the write just falls short.
namespace vantu::testing {

class TFileSizeLimit {
public:
    explicit TFileSizeLimit(rlim_t Bytes) {
        m_set = getrlimit(RLIMIT_FSIZE, &m_saved) == 0;
        if (!m_set)
            return;
        m_handler = std::signal(SIGXFSZ, SIG_IGN);
        struct rlimit small = m_saved;
        small.rlim_cur = Bytes;
        m_set = setrlimit(RLIMIT_FSIZE, &small) == 0;
    }
    ~TFileSizeLimit() {
        if (m_set)
            setrlimit(RLIMIT_FSIZE, &m_saved);
        if (m_handler != SIG_ERR)
            std::signal(SIGXFSZ, m_handler);
    }
    TFileSizeLimit(const TFileSizeLimit&) = delete;
    TFileSizeLimit& operator=(const TFileSizeLimit&) = delete;

    // False when the limit could not be set: the test then proves nothing.
    bool ok() const { return m_set; }

private:
    struct rlimit m_saved {};
    void (*m_handler)(int) = SIG_ERR;
    bool m_set = false;
};

} // namespace vantu::testing

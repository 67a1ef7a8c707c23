#pragma once

#include <cstdint>
#include <cstring>
#include <linux/capability.h>
#include <sys/syscall.h>
#include <unistd.h>

// Takes from this thread, and from the threads it starts, the capabilities that let root read
// and write any file: file permissions then count for root as for anyone, so that a test run
// as root sees a read-only file or folder refuse what it refuses a user. Other capabilities
// can be named instead, as CAP_CHOWN for a group root is no member of.
namespace vantu::testing {

class TNoPermissionOverride {
public:
    explicit TNoPermissionOverride(uint32_t Taken = (1u << CAP_DAC_OVERRIDE) |
                                                    (1u << CAP_DAC_READ_SEARCH)) {
        if (::syscall(SYS_capget, &m_header, m_saved) != 0)
            return;
        __user_cap_data_struct reduced[2];
        std::memcpy(reduced, m_saved, sizeof reduced);
        reduced[0].effective &= ~Taken;
        m_changed = ::syscall(SYS_capset, &m_header, reduced) == 0;
    }
    ~TNoPermissionOverride() {
        if (m_changed)
            ::syscall(SYS_capset, &m_header, m_saved);
    }
    TNoPermissionOverride(const TNoPermissionOverride&) = delete;
    TNoPermissionOverride& operator=(const TNoPermissionOverride&) = delete;

private:
    __user_cap_header_struct m_header{_LINUX_CAPABILITY_VERSION_3, 0};
    __user_cap_data_struct m_saved[2]{};
    bool m_changed = false;
};

} // namespace vantu::testing

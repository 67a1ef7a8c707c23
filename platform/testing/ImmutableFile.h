#pragma once

#include <QFile>
#include <QString>

#include <fcntl.h>
#include <linux/fs.h>
#include <sys/ioctl.h>
#include <unistd.h>

// A file nobody may change while this lives, root included: the immutable attribute, which
// the file system must take (set() tells). It goes again whatever the test meets, or the data
// root could not be removed.
namespace vantu::testing {

class TImmutableFile {
public:
    explicit TImmutableFile(const QString& Path)
        : m_fd(::open(QFile::encodeName(Path).constData(), O_RDONLY | O_CLOEXEC)) {
        if (m_fd >= 0 && ::ioctl(m_fd, FS_IOC_GETFLAGS, &m_flags) == 0) {
            m_flags |= FS_IMMUTABLE_FL;
            m_set = ::ioctl(m_fd, FS_IOC_SETFLAGS, &m_flags) == 0;
        }
    }
    ~TImmutableFile() {
        if (m_set) {
            m_flags &= ~FS_IMMUTABLE_FL;
            ::ioctl(m_fd, FS_IOC_SETFLAGS, &m_flags);
        }
        if (m_fd >= 0)
            ::close(m_fd);
    }
    TImmutableFile(const TImmutableFile&) = delete;
    TImmutableFile& operator=(const TImmutableFile&) = delete;

    bool set() const { return m_set; }

private:
    int m_fd;
    int m_flags = 0;
    bool m_set = false;
};

} // namespace vantu::testing

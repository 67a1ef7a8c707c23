#pragma once

#include "platform/testing/FileSizeLimit.h"
#include "platform/testing/PermissionOverride.h"

#include <QFile>
#include <QString>

#include <memory>
#include <optional>

// The ways a file of the data root fails to be written, for tables of cases: none, a data root
// that became read-only, and a disk that runs out of room half-way through a write (the
// file-size limit). While a TScopedWriteFailure lives, the failure holds.
namespace vantu::testing {

enum class TWriteFailure { None, ReadOnlyRoot, DiskFull };

inline const char* writeFailureName(TWriteFailure Failure) {
    switch (Failure) {
    case TWriteFailure::None:
        return "writable";
    case TWriteFailure::ReadOnlyRoot:
        return "read-only data root";
    case TWriteFailure::DiskFull:
        return "disk full";
    }
    return "";
}

// The words of the system for the failure, as a message shows them.
inline QString writeFailureReason(TWriteFailure Failure) {
    switch (Failure) {
    case TWriteFailure::None:
        return QString();
    case TWriteFailure::ReadOnlyRoot:
        return QStringLiteral("Permission denied");
    case TWriteFailure::DiskFull:
        return QStringLiteral("File too large");
    }
    return QString();
}

inline constexpr TWriteFailure AllWriteFailures[] = {
    TWriteFailure::None, TWriteFailure::ReadOnlyRoot, TWriteFailure::DiskFull};

class TScopedWriteFailure {
public:
    // Root: the data root, made read-only for ReadOnlyRoot (its files stay writable, as on a
    // share whose folder the user may not change). The disk holds 8 bytes more per file.
    TScopedWriteFailure(TWriteFailure Failure, const QString& Root) : m_root(Root) {
        if (Failure == TWriteFailure::ReadOnlyRoot) {
            m_permissions = QFile::permissions(Root);
            m_changed =
                QFile::setPermissions(Root, QFileDevice::ReadOwner | QFileDevice::ExeOwner |
                                                QFileDevice::ReadGroup | QFileDevice::ExeGroup);
            m_noOverride = std::make_unique<TNoPermissionOverride>();
        } else if (Failure == TWriteFailure::DiskFull) {
            m_limit = std::make_unique<TFileSizeLimit>(8);
            m_changed = m_limit->ok();
        } else {
            m_changed = true;
        }
    }
    ~TScopedWriteFailure() {
        m_noOverride.reset();
        m_limit.reset();
        if (m_permissions)
            QFile::setPermissions(m_root, *m_permissions);
    }
    TScopedWriteFailure(const TScopedWriteFailure&) = delete;
    TScopedWriteFailure& operator=(const TScopedWriteFailure&) = delete;

    // False when the failure could not be set up: the case then proves nothing.
    bool ok() const { return m_changed; }

private:
    QString m_root;
    std::optional<QFileDevice::Permissions> m_permissions;
    std::unique_ptr<TNoPermissionOverride> m_noOverride;
    std::unique_ptr<TFileSizeLimit> m_limit;
    bool m_changed = false;
};

} // namespace vantu::testing

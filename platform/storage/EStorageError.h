#pragma once

#include "platform/error/EVantuError.h"

namespace vantu::storage {

// Failure of the compound-file layer. The kind lets callers tell a missing element or a file
// held by someone else from damage without parsing the message.
class EStorageError : public EVantuError {
public:
    enum class Kind {
        NotFound,      // file or element does not exist
        AccessDenied,  // no right to open or change it (read-only file or stream)
        InUse,         // held by another opener: a writer, or readers when writing
        Invalid,       // not a compound file, or damaged
        AlreadyExists, // element name taken
        InvalidName,   // element name not allowed by the format
        Io             // the operating system failed to read or write
    };

    EStorageError(Kind kind, const std::string& message)
        : EVantuError("EStorageError", message), m_kind(kind) {}

    Kind kind() const noexcept { return m_kind; }

private:
    Kind m_kind;
};

} // namespace vantu::storage

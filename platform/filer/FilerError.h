#pragma once

#include "platform/error/EVantuError.h"

namespace vantu::filer {

// A component stream that cannot be read or written.
class EFilerError : public EVantuError {
public:
    explicit EFilerError(const std::string& message, std::string className = "EFilerError")
        : EVantuError(std::move(className), message) {}
};

// Damaged or unexpected stream content: end of data, bad signature, a value that does not fit
// its property, a property the class does not have.
class EReadError : public EFilerError {
public:
    explicit EReadError(const std::string& message) : EFilerError(message, "EReadError") {}
};

// A stream names a class that was never registered ("Class %s not found").
class EClassNotFound : public EFilerError {
public:
    explicit EClassNotFound(const std::string& className)
        : EFilerError("Class " + className + " not found", "EClassNotFound"), m_missing(className) {
    }
    const std::string& missingClass() const noexcept { return m_missing; }

private:
    std::string m_missing;
};

} // namespace vantu::filer

#pragma once

#include <stdexcept>
#include <string>

namespace vantu {

// The one base class of the errors raised inside a library. It carries the name of the
// failing class, as the error log and the message boxes show it, beside the message.
class EVantuError : public std::runtime_error {
public:
    EVantuError(std::string className, const std::string& message)
        : std::runtime_error(message), m_className(std::move(className)) {}
    explicit EVantuError(const std::string& message) : EVantuError("EVantuError", message) {}

    const std::string& className() const noexcept { return m_className; }

private:
    std::string m_className;
};

} // namespace vantu

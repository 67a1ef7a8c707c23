#pragma once

#include "platform/com/Interface.h"
#include "platform/error/EVantuError.h"

#include <string>

namespace vantu {

// A component could not be created: the class is not registered, its library does not load
// or does not serve the class.
class EOleSysError : public EVantuError {
public:
    EOleSysError(const std::string& message, HRESULT errorCode)
        : EVantuError("EOleSysError", message), m_errorCode(errorCode) {}
    HRESULT ErrorCode() const noexcept { return m_errorCode; }

private:
    HRESULT m_errorCode;
};

// An object does not provide the interface a caller cast it to.
class EIntfCastError : public EVantuError {
public:
    explicit EIntfCastError(const std::string& message) : EVantuError("EIntfCastError", message) {}
};

// The text of a result code as the component model words it.
std::string comErrorMessage(HRESULT hr);

} // namespace vantu

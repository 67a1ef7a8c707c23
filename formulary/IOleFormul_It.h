#pragma once

#include "platform/com/Interface.h"

#include <cstdint>

namespace vantu {

class IData_IT;
class IInfoP_It;

// The data-entry form a printing session shows before it prints a document: the operator
// enters the values of the job in Info; Mode is a TInputFormMode (0 empty values, 1 all values
// read-only, 2 all values to change). Returns when the form has closed.
class IOleFormul_It : public IInterface {
public:
    VANTU_INTERFACE(IOleFormul_It, IInterface, "{75285B0F-B524-43BE-805E-6132CC506C2E}");

    virtual void Run(IInfoP_It* Info, IData_IT* Data, int32_t Mode) = 0; // 3
};

inline constexpr TGUID CLASS_OleFormul = TGUID::literal("{272A3546-9CB4-4B02-8748-AA9D1B9A72B8}");

} // namespace vantu

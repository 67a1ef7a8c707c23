#pragma once

#include "platform/com/Interface.h"

#include <cstdint>

namespace vantu {

class IData_IT;
class IInfoP_It;

// The input dialog a printing session shows before it prints a document: the operator enters
// the values of the input fields of Info, which Data checks. Mode is a TInputFormMode (0 the
// empty values only, 1 every value read-only, 2 every value to change). Unattended (a service,
// or no one to see a window) shows nothing and takes the values as they are, checked as the
// dialog's Ok checks them. False when the print must not go on: the operator cancelled, or a
// value was refused while unattended (logged). Returns when the dialog has closed.
class IOleFormul_It : public IInterface {
public:
    VANTU_INTERFACE(IOleFormul_It, IInterface, "{75285B0F-B524-43BE-805E-6132CC506C2E}");

    virtual bool ShowInputForm(IInfoP_It* Info, IData_IT* Data, int32_t Mode,
                               bool Unattended) = 0; // 3
};

inline constexpr TGUID CLASS_OleFormul = TGUID::literal("{272A3546-9CB4-4B02-8748-AA9D1B9A72B8}");

} // namespace vantu

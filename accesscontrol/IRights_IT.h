#pragma once

#include "platform/com/Interface.h"

#include <cstdint>

namespace vantu {

// Users, profiles and rights of the running session.
class IRights_IT : public IInterface {
public:
    VANTU_INTERFACE(IRights_IT, IInterface, "{E32EB408-D141-4F1B-92AA-C51453DCA377}");

    // True when the connected user's profile grants the action.
    virtual bool IsAuthorize(int32_t Action) = 0;
};

inline constexpr TGUID CLASS_Rights = TGUID::literal("{069582CC-A64F-4CFF-8137-4AEDC72A2BF8}");

} // namespace vantu

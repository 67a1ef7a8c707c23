#pragma once

#include "platform/com/Interface.h"

#include <cstdint>

namespace vantu {

// The database layer: data sources, tables, queries and record access.
class ITablestore_It : public IInterface {
public:
    VANTU_INTERFACE(ITablestore_It, IInterface, "{C2A1CE41-5991-11D5-A72B-0050043EBA41}");

    // Switches the library's texts to the language of that code.
    virtual void SetIdLanguage(int32_t Language) = 0;
};

inline constexpr TGUID CLASS_Tablestore = TGUID::literal("{C2A1CE42-5991-11D5-A72B-0050043EBA41}");

} // namespace vantu

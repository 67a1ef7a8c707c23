#pragma once

#include "platform/com/Interface.h"

namespace vantu {

// One print job, created anew for each print command.
class IVexoNof_It : public IInterface {
public:
    VANTU_INTERFACE(IVexoNof_It, IInterface, "{0C786987-B6B9-46D2-BDC5-738CD0F27DDF}");
};

// Document printing for the automation object and the print module, one per use.
class IVexoOle_It : public IInterface {
public:
    VANTU_INTERFACE(IVexoOle_It, IInterface, "{7B3C7BEA-A00E-48AE-9680-9E154EDA5710}");
};

inline constexpr TGUID CLASS_VexoNof = TGUID::literal("{9CAC0E1F-FF66-4366-B49E-72F6863D0138}");
inline constexpr TGUID CLASS_VexoOle = TGUID::literal("{6643CD88-638B-4C17-98C7-801C7129E67E}");

} // namespace vantu

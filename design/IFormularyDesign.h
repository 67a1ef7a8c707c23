#pragma once

#include "platform/com/Interface.h"

#include <cstdint>

namespace vantu {

// The run-time designer of custom data-entry forms.
class IFormularyDesign : public IInterface {
public:
    VANTU_INTERFACE(IFormularyDesign, IInterface, "{772CD9A3-A1F3-49C9-A9B3-681C96897424}");

    // Reads the designer's settings from the program settings file again.
    virtual void ReloadSettings() = 0;
    // Switches the designer's texts to the language of that code and translates its captions.
    virtual void SetIdLanguage(int32_t Language) = 0;
};

// The class has the identifier of its interface.
inline constexpr TGUID CLASS_FormularyDesign = IFormularyDesign::IID;

} // namespace vantu

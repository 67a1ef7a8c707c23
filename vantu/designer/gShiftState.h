#pragma once

#include <Qt>

#include <cstdint>

// The shift state the designer's mouse and keyboard commands hand around, one bit per key.
namespace vantu::designer {

enum TShiftFlag : uint8_t { ssShift = 1, ssAlt = 2, ssCtrl = 4 };

inline uint8_t ShiftStateOf(Qt::KeyboardModifiers Modifiers) {
    return static_cast<uint8_t>((Modifiers & Qt::ShiftModifier ? ssShift : 0) |
                                (Modifiers & Qt::AltModifier ? ssAlt : 0) |
                                (Modifiers & Qt::ControlModifier ? ssCtrl : 0));
}

} // namespace vantu::designer

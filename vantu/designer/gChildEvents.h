#pragma once

#include <Qt>

#include <cstdint>

// The designer window's keys in the codes its states and keyboard commands work with, and the
// keys each combination of Ctrl, Shift and Alt lets through to them.
namespace vantu::designer {

enum TKeyCode : uint16_t {
    kcBack = 8,
    kcReturn = 13,
    kcEscape = 27,
    kcEnd = 35,
    kcHome = 36,
    kcLeft = 37,
    kcUp = 38,
    kcRight = 39,
    kcDown = 40,
    kcDelete = 46,
    kcA = 65,
    kcC = 67,
    kcV = 86,
    kcX = 88,
    kcF12 = 123
};

// The code of a Qt key, 0 for a key the designer does not use.
uint16_t KeyCodeOf(int QtKey);
// A key press reaches the state only when its code is in the set of its shift situation.
bool KeyPasses(uint16_t Code, uint8_t Shift);
// Text typed with Ctrl is a character only with Alt as well (AltGr).
bool TypedTextIsCharacter(uint8_t Shift);

} // namespace vantu::designer

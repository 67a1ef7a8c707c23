/*
 * Translates Qt keys into the codes of TKeyCode and decides which of them get through under the
 * shift flags held. KeyCodeOf gives 0 for a key it does not list, and each branch of KeyPasses
 * refuses 0, so such a key needs no check of its own.
 */
#include "vantu/designer/gChildEvents.h"

#include "vantu/designer/gShiftState.h"

namespace vantu::designer {

uint16_t KeyCodeOf(int QtKey) {
    switch (QtKey) {
    case Qt::Key_Backspace:
        return kcBack;
    case Qt::Key_Return:
    case Qt::Key_Enter:
        return kcReturn;
    case Qt::Key_Escape:
        return kcEscape;
    case Qt::Key_End:
        return kcEnd;
    case Qt::Key_Home:
        return kcHome;
    case Qt::Key_Left:
        return kcLeft;
    case Qt::Key_Up:
        return kcUp;
    case Qt::Key_Right:
        return kcRight;
    case Qt::Key_Down:
        return kcDown;
    case Qt::Key_Delete:
        return kcDelete;
    case Qt::Key_A:
        return kcA;
    case Qt::Key_C:
        return kcC;
    case Qt::Key_V:
        return kcV;
    case Qt::Key_X:
        return kcX;
    case Qt::Key_F12:
        return kcF12;
    default:
        return 0;
    }
}

bool KeyPasses(uint16_t Code, uint8_t Shift) {
    const bool Ctrl = Shift & ssCtrl;
    const bool Arrow = Code >= kcLeft && Code <= kcDown;
    // All three flags are compared, so Ctrl+Alt+Shift misses this set and falls to the Ctrl set
    // below. It stands before the Ctrl test, which would otherwise refuse Ctrl+Alt+Return.
    if ((Shift & (ssCtrl | ssAlt | ssShift)) == (ssCtrl | ssAlt))
        return Code == kcBack || Code == kcReturn || Code == kcEnd || Code == kcHome || Arrow ||
               Code == kcDelete;
    if (Ctrl)
        return Arrow || Code == kcC || Code == kcV || Code == kcX;
    if (Shift & ssShift)
        return Code == kcEnd || Code == kcHome || Arrow;
    // No flag, or Alt alone. The codes 35 to 40 are End, Home and the four arrows.
    return Code == kcBack || Code == kcReturn || (Code >= kcEnd && Code <= kcDown) ||
           Code == kcDelete;
}

bool TypedTextIsCharacter(uint8_t Shift) {
    return !(Shift & ssCtrl) || (Shift & (ssCtrl | ssAlt)) == (ssCtrl | ssAlt);
}

} // namespace vantu::designer

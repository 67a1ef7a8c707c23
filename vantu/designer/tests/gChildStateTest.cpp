// The designer window's key mapping and the pieces of its states and commands that stand apart
// from a whole session.
#include "vantu/designer/gChildEvents.h"
#include "vantu/designer/gKeyboardCmd.h"
#include "vantu/designer/gShiftState.h"

#include <gtest/gtest.h>

using namespace vantu::designer;

// Which keys reach the states in each shift situation.
TEST(DesignerKeys, PassByShiftSituation) {
    // The same key can pass or not depending on the shift state: Delete passes alone and with
    // Ctrl+Alt, but not with Shift or with Ctrl alone. C is the other way round, passing with Ctrl
    // but not with Ctrl+Alt.
    struct Case {
        uint16_t Code;
        uint8_t Shift;
        bool Passes;
    } Cases[] = {
        {kcDelete, 0, true},
        {kcDelete, ssShift, false},
        {kcBack, 0, true},
        {kcReturn, 0, true},
        {kcHome, ssShift, true},
        {kcLeft, ssShift, true},
        {kcBack, ssShift, false},
        {kcC, ssCtrl, true},
        {kcV, ssCtrl, true},
        {kcX, ssCtrl, true},
        {kcA, ssCtrl, false},
        {kcLeft, ssCtrl, true},
        {kcDelete, ssCtrl, false},
        {kcDelete, ssCtrl | ssAlt, true},
        {kcBack, ssCtrl | ssAlt, true},
        {kcC, ssCtrl | ssAlt, false},
        {kcF12, 0, false},
        {kcEscape, 0, false},
        {kcA, 0, false},
    };
    for (const Case& C : Cases)
        EXPECT_EQ(KeyPasses(C.Code, C.Shift), C.Passes)
            << "key " << C.Code << " shift " << int(C.Shift);
}

TEST(DesignerKeys, QtKeysAndTypedText) {
    // Code 0 stands for a key without a mapping, as with Tab and B. Return and Enter share 13, so
    // later code cannot tell them apart.
    struct Case {
        int QtKey;
        uint16_t Code;
    } Cases[] = {{Qt::Key_Backspace, 8}, {Qt::Key_Return, 13}, {Qt::Key_Enter, 13},
                 {Qt::Key_Escape, 27},   {Qt::Key_End, 35},    {Qt::Key_Home, 36},
                 {Qt::Key_Left, 37},     {Qt::Key_Up, 38},     {Qt::Key_Right, 39},
                 {Qt::Key_Down, 40},     {Qt::Key_Delete, 46}, {Qt::Key_A, 65},
                 {Qt::Key_C, 67},        {Qt::Key_V, 86},      {Qt::Key_X, 88},
                 {Qt::Key_F12, 123},     {Qt::Key_Tab, 0},     {Qt::Key_B, 0}};
    for (const Case& C : Cases)
        EXPECT_EQ(KeyCodeOf(C.QtKey), C.Code) << C.QtKey;
    EXPECT_TRUE(TypedTextIsCharacter(0));
    EXPECT_TRUE(TypedTextIsCharacter(ssShift));
    EXPECT_FALSE(TypedTextIsCharacter(ssCtrl));
    // Ctrl+Alt counts as typing because AltGr arrives as that pair on some keyboards; Ctrl alone
    // marks a command.
    EXPECT_TRUE(TypedTextIsCharacter(ssCtrl | ssAlt));
}

// On a turned view an arrow moves the way it points.
TEST(DesignerKeys, ArrowsFollowTheViewAngle) {
    // Each quarter turn moves a key one place along the ring left, up, right, down: at 90 Left
    // becomes Up, at 180 Right, at 270 Down. An angle that is no quarter turn, such as 45, leaves
    // the arrows as they are.
    struct Case {
        int32_t Angle;
        uint16_t Left, Up, Right, Down;
    } Cases[] = {{0, kcLeft, kcUp, kcRight, kcDown},
                 {90, kcUp, kcRight, kcDown, kcLeft},
                 {180, kcRight, kcDown, kcLeft, kcUp},
                 {270, kcDown, kcLeft, kcUp, kcRight},
                 {45, kcLeft, kcUp, kcRight, kcDown}};
    for (const Case& C : Cases) {
        EXPECT_EQ(RemapArrowKey(kcLeft, C.Angle), C.Left) << C.Angle;
        EXPECT_EQ(RemapArrowKey(kcUp, C.Angle), C.Up) << C.Angle;
        EXPECT_EQ(RemapArrowKey(kcRight, C.Angle), C.Right) << C.Angle;
        EXPECT_EQ(RemapArrowKey(kcDown, C.Angle), C.Down) << C.Angle;
    }
    // Keys other than arrows keep their code even on a turned view.
    EXPECT_EQ(RemapArrowKey(kcDelete, 90), kcDelete);
}

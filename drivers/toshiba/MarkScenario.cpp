/*
 * Routes a label through its files as a chain of small steps, each answering whether the file of
 * its letter is copied and which letter follows, until Z. FirstLabelStep and NextLabelStep choose
 * the step through StepOf, and the printer families override single steps to add, drop or reorder
 * files. The steps read the settings and the model without changing them; what one step hands on
 * to later ones is the mask, which StepK sets.
 */
#include "drivers/toshiba/MarkScenario.h"

#include "drivers/engine/DrvMessages.h"
#include "drivers/toshiba/TecMessages.h"

namespace vantu::toshiba {

// ---- TMarkScenario ----

int32_t TMarkScenario::FirstLabelStep(int32_t Mask, int32_t& NextMask, int32_t& Mode,
                                      char& NextLetter, char Letter) {
    if (Letter < 'A' || Letter > 'M') {
        drvengine::showDriverError(SReferenceError);
        return -1;
    }
    return StepOf(Letter, Mask, NextMask, Mode, NextLetter);
}

// A letter that is not kept is passed over to its neighbour in the alphabet without running its
// own step. In the B-372 family a later label thus passes A, B, C and D uncopied before StepE
// decides.
int32_t TMarkScenario::NextLabelStep(int32_t Mask, int32_t& NextMask, int32_t& Mode,
                                     char& NextLetter, char Letter) {
    // Until a label reaches the printer, every label walks the first label's route.
    if (firstLabel())
        return FirstLabelStep(Mask, NextMask, Mode, NextLetter, Letter);
    if (keptLetters().contains(Letter))
        return StepOf(Letter, Mask, NextMask, Mode, NextLetter);
    return step(Mode, NextLetter, false, static_cast<char>(Letter + 1));
}

int32_t TMarkScenario::StepB(int32_t, int32_t&, int32_t& Mode, char& NextLetter) {
    return step(Mode, NextLetter, true, 'C');
}

// ---- TScenario_FM_Bx30 ----

int32_t TScenario_FM_Bx30::StepA(int32_t Mask, int32_t&, int32_t& Mode, char& NextLetter) {
    // A is among the kept letters for this jump alone: every walk starts at A, and a later label
    // goes on from there to J without copying the file again.
    if (!firstLabel())
        return step(Mode, NextLetter, false, 'J');
    // High-speed pictures go first: K, then back to A with the loop flag.
    if (m_mark.Settings().GraphicHighSpeed && (Mask & LoopFlag) == 0)
        return step(Mode, NextLetter, false, 'K');
    return step(Mode, NextLetter, true, afterA());
}

int32_t TScenario_FM_Bx30::StepC(int32_t, int32_t&, int32_t& Mode, char& NextLetter) {
    return step(Mode, NextLetter, true, 'L');
}

int32_t TScenario_FM_Bx30::StepL(int32_t, int32_t&, int32_t& Mode, char& NextLetter) {
    return step(Mode, NextLetter, m_mark.Settings().BackfeedAdjust != 0, 'D');
}

int32_t TScenario_FM_Bx30::StepD(int32_t, int32_t&, int32_t& Mode, char& NextLetter) {
    const TMarkData& s = m_mark.Settings();
    return step(Mode, NextLetter, s.FeedLabel && s.IssueMode != 'E', 'E');
}

// File E is left out when the pictures have already gone ahead in file K.
int32_t TScenario_FM_Bx30::StepE(int32_t, int32_t&, int32_t& Mode, char& NextLetter) {
    return step(Mode, NextLetter, !m_mark.Settings().GraphicHighSpeed, 'I');
}

int32_t TScenario_FM_Bx30::StepI(int32_t, int32_t&, int32_t& Mode, char& NextLetter) {
    return step(Mode, NextLetter, true, 'J');
}

int32_t TScenario_FM_Bx30::StepJ(int32_t, int32_t&, int32_t& Mode, char& NextLetter) {
    return step(Mode, NextLetter, true, 'F');
}

int32_t TScenario_FM_Bx30::StepF(int32_t, int32_t&, int32_t& Mode, char& NextLetter) {
    return step(Mode, NextLetter, true, 'Z');
}

int32_t TScenario_FM_Bx30::StepK(int32_t Mask, int32_t& NextMask, int32_t& Mode, char& NextLetter) {
    // Without the flag StepA would choose K again, and the walk would alternate between A and K
    // without end.
    NextMask = Mask | LoopFlag;
    return step(Mode, NextLetter, true, 'A');
}

// ---- TScenario_B30 ----

int32_t TScenario_B30::StepC(int32_t, int32_t&, int32_t& Mode, char& NextLetter) {
    // This route does not visit L, so these models get no backfeed adjustment from file L.
    return step(Mode, NextLetter, true, 'D');
}

int32_t TScenario_B30::StepD(int32_t, int32_t&, int32_t& Mode, char& NextLetter) {
    return step(Mode, NextLetter, m_mark.Settings().FeedLabel, 'G');
}

int32_t TScenario_B30::StepG(int32_t, int32_t&, int32_t& Mode, char& NextLetter) {
    return step(Mode, NextLetter, m_mark.Settings().Cutter, 'E');
}

int32_t TScenario_B30::StepF(int32_t, int32_t&, int32_t& Mode, char& NextLetter) {
    return step(Mode, NextLetter, true, 'H');
}

int32_t TScenario_B30::StepH(int32_t, int32_t&, int32_t& Mode, char& NextLetter) {
    return step(Mode, NextLetter, m_mark.Settings().Cutter && m_mark.GetCutFlag() != 0, 'Z');
}

// ---- TScenario_B602 ----

int32_t TScenario_B602::StepM(int32_t, int32_t&, int32_t& Mode, char& NextLetter) {
    return step(Mode, NextLetter, true, 'B');
}

// ---- TScenario_FM_Bx72 ----

int32_t TScenario_FM_Bx72::StepA(int32_t, int32_t&, int32_t& Mode, char& NextLetter) {
    return step(Mode, NextLetter, true, 'B');
}

int32_t TScenario_FM_Bx72::StepC(int32_t, int32_t&, int32_t& Mode, char& NextLetter) {
    return step(Mode, NextLetter, true, 'D');
}

int32_t TScenario_FM_Bx72::StepD(int32_t, int32_t&, int32_t& Mode, char& NextLetter) {
    return step(Mode, NextLetter, m_mark.Settings().FeedLabel, 'E');
}

int32_t TScenario_FM_Bx72::StepE(int32_t, int32_t&, int32_t& Mode, char& NextLetter) {
    // One answer governs both files: without definitions E is not copied and G is not even
    // visited, so a later label goes from E to H and F.
    const bool define = definesFields();
    return step(Mode, NextLetter, define, define ? 'G' : 'H');
}

int32_t TScenario_FM_Bx72::StepG(int32_t, int32_t&, int32_t& Mode, char& NextLetter) {
    return step(Mode, NextLetter, definesFields(), 'H');
}

int32_t TScenario_FM_Bx72::StepH(int32_t, int32_t&, int32_t& Mode, char& NextLetter) {
    return step(Mode, NextLetter, true, 'F');
}

int32_t TScenario_FM_Bx72::StepF(int32_t, int32_t&, int32_t& Mode, char& NextLetter) {
    return step(Mode, NextLetter, true, 'Z');
}

// ---- TScenario_B672 ----

int32_t TScenario_B672::StepD(int32_t, int32_t&, int32_t& Mode, char& NextLetter) {
    return step(Mode, NextLetter, m_mark.Settings().FeedLabel, 'I');
}

int32_t TScenario_B672::StepI(int32_t, int32_t&, int32_t& Mode, char& NextLetter) {
    return step(Mode, NextLetter, true, 'E');
}

} // namespace vantu::toshiba

/*
 * Decides in which order the lettered steps of a label are run. Each step reads the work mode, the
 * download type and whether this is the first label, and answers with a mode, the next letter and
 * a mask; the route ends at 'Z'. The Stored bit in the mask is the memory between steps: J and M
 * set it, and O, H and P branch on it. The first ASCII label in work mode 0 runs A S R B C D E F G
 * O H J T P K I.
 */
#include "drivers/zebra/MarkScenario.h"

#include "drivers/zebra/Mark.h"

namespace vantu::zebra {

using drvengine::smAddThenNext;
using drvengine::smSkip;

namespace {

// The letter after 'T' that ends a route.
constexpr char End = 'Z';

// Fills the three results of a step at once. Every step here ends in this call, so each of them
// returns 0.
int32_t step(int32_t& NextMask, int32_t Mask, int32_t& Mode, int32_t M, char& NextLetter,
             char Next) {
    NextMask = Mask;
    Mode = M;
    NextLetter = Next;
    return 0;
}

} // namespace

TMarkScenario::TMarkScenario(TMark& Family) : TVirtualScenario(Family), m_family(Family) {}

int32_t TMarkScenario::workMode() const {
    return m_family.Settings().WorkMode;
}

int32_t TMarkScenario::downloadType() const {
    return m_family.Settings().DownloadType;
}

// Read from the label counter and not from which of the two entry points was called, so the steps
// shared by both can branch on it.
bool TMarkScenario::first() const {
    return m_family.GetLabelCounter() == 1;
}

int32_t TMarkScenario::FirstLabelStep(int32_t Mask, int32_t& NextMask, int32_t& Mode,
                                      char& NextLetter, char Letter) {
    return StepOf(Letter, Mask, NextMask, Mode, NextLetter);
}

int32_t TMarkScenario::NextLabelStep(int32_t Mask, int32_t& NextMask, int32_t& Mode,
                                     char& NextLetter, char Letter) {
    // B to H, L and N are missing because they belong to the first label only. Such a letter is
    // passed over to the next one in the alphabet, with the mask unchanged.
    switch (Letter) {
    case 'A':
    case 'I':
    case 'J':
    case 'K':
    case 'M':
    case 'O':
    case 'P':
    case 'Q':
    case 'R':
    case 'S':
    case 'T':
        return StepOf(Letter, Mask, NextMask, Mode, NextLetter);
    default:
        return step(NextMask, Mask, Mode, smSkip, NextLetter, static_cast<char>(Letter + 1));
    }
}

int32_t TMarkScenario::StepA(int32_t Mask, int32_t& NextMask, int32_t& Mode, char& NextLetter) {
    return step(NextMask, Mask, Mode, smAddThenNext, NextLetter, 'S');
}

int32_t TMarkScenario::StepS(int32_t Mask, int32_t& NextMask, int32_t& Mode, char& NextLetter) {
    return step(NextMask, Mask, Mode, smAddThenNext, NextLetter, 'R');
}

int32_t TMarkScenario::StepR(int32_t Mask, int32_t& NextMask, int32_t& Mode, char& NextLetter) {
    // The main fork. A first label goes through B and the format steps, except in work mode 2,
    // which heads straight for M. Later labels skip the format: work mode 0 goes to J, or to M for
    // a bitmap download, work mode 1 ends at once, and work mode 3 goes on at Q.
    switch (workMode()) {
    case 0:
        if (first())
            return step(NextMask, Mask, Mode, smAddThenNext, NextLetter, 'B');
        return step(NextMask, Mask, Mode, smSkip, NextLetter, downloadType() == 1 ? 'M' : 'J');
    case 1:
        if (first())
            return step(NextMask, Mask, Mode, smAddThenNext, NextLetter, 'B');
        return step(NextMask, Mask, Mode, smSkip, NextLetter, End);
    case 2:
        return step(NextMask, Mask, Mode, smAddThenNext, NextLetter, 'M');
    default:
        if (first())
            return step(NextMask, Mask, Mode, smAddThenNext, NextLetter, 'B');
        return step(NextMask, Mask, Mode, smSkip, NextLetter, 'Q');
    }
}

int32_t TMarkScenario::StepB(int32_t Mask, int32_t& NextMask, int32_t& Mode, char& NextLetter) {
    // Work mode 3 leaves out C altogether.
    return step(NextMask, Mask, Mode, smAddThenNext, NextLetter, workMode() == 3 ? 'D' : 'C');
}

int32_t TMarkScenario::StepC(int32_t Mask, int32_t& NextMask, int32_t& Mode, char& NextLetter) {
    // C stays on the route for a bitmap download but is skipped.
    return step(NextMask, Mask, Mode, downloadType() == 1 ? smSkip : smAddThenNext, NextLetter,
                'D');
}

int32_t TMarkScenario::StepD(int32_t Mask, int32_t& NextMask, int32_t& Mode, char& NextLetter) {
    return step(NextMask, Mask, Mode, smAddThenNext, NextLetter, 'E');
}

int32_t TMarkScenario::StepE(int32_t Mask, int32_t& NextMask, int32_t& Mode, char& NextLetter) {
    return step(NextMask, Mask, Mode, smAddThenNext, NextLetter, 'F');
}

int32_t TMarkScenario::StepF(int32_t Mask, int32_t& NextMask, int32_t& Mode, char& NextLetter) {
    return step(NextMask, Mask, Mode, smAddThenNext, NextLetter, 'G');
}

int32_t TMarkScenario::StepG(int32_t Mask, int32_t& NextMask, int32_t& Mode, char& NextLetter) {
    return step(NextMask, Mask, Mode, smAddThenNext, NextLetter, 'O');
}

int32_t TMarkScenario::StepO(int32_t Mask, int32_t& NextMask, int32_t& Mode, char& NextLetter) {
    // O can be met twice. On the first bitmap label of work mode 0 it is added before H, then met
    // again after M with Stored set; skipping it the second time keeps it from being added twice
    // and leads on to P.
    if (Mask & Stored)
        return step(NextMask, Mask, Mode, smSkip, NextLetter, 'P');
    return step(NextMask, Mask, Mode, smAddThenNext, NextLetter, workMode() == 3 ? 'P' : 'H');
}

int32_t TMarkScenario::StepH(int32_t Mask, int32_t& NextMask, int32_t& Mode, char& NextLetter) {
    const bool ascii = downloadType() != 1;
    switch (workMode()) {
    case 0:
        if (Mask & Stored)
            return step(NextMask, 0, Mode, smAddThenNext, NextLetter, End);
        // An ASCII label adds H and a bitmap one skips it; both continue at J.
        return step(NextMask, Mask, Mode, ascii ? smAddThenNext : smSkip, NextLetter, 'J');
    case 1:
        // Download only ends here for ASCII, while a bitmap still has to pass J and L.
        if (ascii)
            return step(NextMask, Mask, Mode, smAddThenNext, NextLetter, End);
        return step(NextMask, Mask, Mode, smSkip, NextLetter, 'J');
    case 2:
        return step(NextMask, Mask, Mode, smAddThenNext, NextLetter, End);
    default:
        // Work mode 3 arrives here from P on the first label, and K then leads to N.
        return step(NextMask, Mask, Mode, smSkip, NextLetter, 'K');
    }
}

int32_t TMarkScenario::StepI(int32_t Mask, int32_t& NextMask, int32_t& Mode, char& NextLetter) {
    return step(NextMask, Mask, Mode, smAddThenNext, NextLetter, End);
}

int32_t TMarkScenario::StepJ(int32_t Mask, int32_t& NextMask, int32_t& Mode, char& NextLetter) {
    // The first bitmap label turns off to L and M before its data; any other label goes on to T.
    if (first() && downloadType() == 1)
        return step(NextMask, Mask | Stored, Mode, smSkip, NextLetter, 'L');
    return step(NextMask, Mask | Stored, Mode, smAddThenNext, NextLetter, 'T');
}

int32_t TMarkScenario::StepK(int32_t Mask, int32_t& NextMask, int32_t& Mode, char& NextLetter) {
    // N is inserted only on the first label of work mode 3; every other route goes directly to I.
    return step(NextMask, Mask, Mode, smAddThenNext, NextLetter,
                workMode() == 3 && first() ? 'N' : 'I');
}

int32_t TMarkScenario::StepL(int32_t Mask, int32_t& NextMask, int32_t& Mode, char& NextLetter) {
    // Work mode 1 is finished after L, as nothing is to be printed.
    return step(NextMask, Mask, Mode, smAddThenNext, NextLetter, workMode() == 1 ? End : 'M');
}

int32_t TMarkScenario::StepM(int32_t Mask, int32_t& NextMask, int32_t& Mode, char& NextLetter) {
    // A first bitmap label returns to O, which Stored makes it skip, and a later one goes to T;
    // both then reach P.
    if (downloadType() == 1)
        return step(NextMask, Mask | Stored, Mode, smAddThenNext, NextLetter, first() ? 'O' : 'T');
    // An ASCII label only passes through, as in work mode 2, which always enters M from R.
    return step(NextMask, Mask | Stored, Mode, smSkip, NextLetter, 'J');
}

int32_t TMarkScenario::StepN(int32_t Mask, int32_t& NextMask, int32_t& Mode, char& NextLetter) {
    return step(NextMask, Mask, Mode, smAddThenNext, NextLetter, 'I');
}

int32_t TMarkScenario::StepP(int32_t Mask, int32_t& NextMask, int32_t& Mode, char& NextLetter) {
    // Only a first label without Stored turns to H, as in work mode 3, where O leads directly to
    // P. Without this test later labels of that mode would go through H again.
    return step(NextMask, Mask, Mode, smAddThenNext, NextLetter,
                (Mask & Stored) || !first() ? 'K' : 'H');
}

int32_t TMarkScenario::StepQ(int32_t Mask, int32_t& NextMask, int32_t& Mode, char& NextLetter) {
    // Reached from R on later labels of work mode 3, which then run Q T P K I.
    return step(NextMask, Mask, Mode, smAddThenNext, NextLetter, 'T');
}

int32_t TMarkScenario::StepT(int32_t Mask, int32_t& NextMask, int32_t& Mode, char& NextLetter) {
    return step(NextMask, Mask, Mode, smAddThenNext, NextLetter, 'P');
}

} // namespace vantu::zebra

/*
 * Decides the walk over the sequence letters that puts a label's commands in their order. Given a
 * letter, a step returns the one after it and a mode that adds the current letter or skips it;
 * next() holds the order and ends at Z. The work mode, job flags and variable flags are read from
 * TMark at each step, so fields that set them earlier steer the walk.
 */
#include "drivers/epl/MarkScenario.h"

#include "drivers/epl/Mark.h"

#include <cstring>

namespace vantu::epl {

namespace {
constexpr char End = 'Z';
}

TMarkScenario::TMarkScenario(TMark& Model, bool Companion)
    : TVirtualScenario(Model), m_mark(Model), m_companion(Companion) {}

char TMarkScenario::next(char Letter) const {
    const TMarkData& s = m_mark.PrinterData();
    const int32_t wm = s.WorkMode;
    switch (Letter) {
    case 'A':
        return wm == 2 ? 'D' : 'B';
    case 'E':
        return wm == 2 ? 'S' : wm == 3 ? 'I' : 'F';
    case 'G':
        return 'I';
    case 'H':
        return wm == 3 ? 'S' : 'I';
    case 'P':
        return 'X';
    case 'Q':
        return wm == 3 ? 'H' : 'R';
    case 'S':
        if (wm == 1)
            return End;
        if (wm == 3)
            return 'V';
        if (m_mark.GetJobFlags() == 1 || s.VariablePicture)
            return 'T';
        return s.VariablesPresent ? 'U' : 'V';
    case 'T':
        return s.VariablesPresent ? 'U' : 'V';
    case 'V':
        return 'Y';
    case 'W':
        return End;
    case 'X':
        return 'Q';
    case 'Y':
        return 'W';
    default:
        return static_cast<char>(Letter + 1);
    }
}

int32_t TMarkScenario::FirstLabelStep(int32_t Mask, int32_t& NextMask, int32_t& Mode,
                                      char& NextLetter, char Letter) {
    NextMask = Mask;
    Mode = drvengine::smAddThenNext;
    NextLetter = next(Letter);
    return 0;
}

int32_t TMarkScenario::NextLabelStep(int32_t Mask, int32_t& NextMask, int32_t& Mode,
                                     char& NextLetter, char Letter) {
    // The Companion's own set also takes Y, whose step leads to the print commands: without
    // it a following label would end before W and never be printed.
    const char* stepping = m_companion                          ? "ADEHIJKMNOQSUVWY"
                           : m_mark.PrinterData().WorkMode == 3 ? "DEHIQSUVWY"
                                                                : "DESTUVWY";
    if (std::strchr(stepping, Letter) != nullptr)
        return FirstLabelStep(Mask, NextMask, Mode, NextLetter, Letter);
    NextMask = Mask;
    Mode = drvengine::smSkip;
    // A skipped letter moves on alphabetically, not through next(). In mode 0 a later label
    // therefore passes F to R one at a time until it reaches S.
    NextLetter = static_cast<char>(Letter + 1);
    return 0;
}

} // namespace vantu::epl

/*
 * Steps through the sequence letters one at a time, passing the mask on unchanged, and tells the
 * caller whether the current letter's file belongs to the label.
 */
#include "drivers/datamax/MarkScenario.h"

namespace vantu::datamax {

int32_t TMarkScenario::FirstLabelStep(int32_t Mask, int32_t& NextMask, int32_t& Mode,
                                      char& NextLetter, char Letter) {
    NextMask = Mask;
    Mode = drvengine::smAddThenNext;
    NextLetter = static_cast<char>(Letter + 1);
    return 0;
}

int32_t TMarkScenario::NextLabelStep(int32_t Mask, int32_t& NextMask, int32_t& Mode,
                                     char& NextLetter, char Letter) {
    NextMask = Mask;
    // J, the label feed, falls between the two ranges and is skipped along with the setup letters.
    const bool repeated = Letter == 'I' || (Letter >= 'K' && Letter <= 'V');
    Mode = repeated ? drvengine::smAddThenNext : drvengine::smSkip;
    NextLetter = static_cast<char>(Letter + 1);
    return 0;
}

} // namespace vantu::datamax

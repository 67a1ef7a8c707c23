#pragma once

#include "drivers/engine/SpoolFiles.h"

// Which sequence files make up each DPL label: for the first label of a job every letter from
// A to Y in order; for every later label only the pictures (I) and the label format (K to V),
// so that the job setup goes to the printer once.
namespace vantu::datamax {

class TMarkScenario : public drvengine::TVirtualScenario {
public:
    using TVirtualScenario::TVirtualScenario;

    int32_t FirstLabelStep(int32_t Mask, int32_t& NextMask, int32_t& Mode, char& NextLetter,
                           char Letter) override;
    int32_t NextLabelStep(int32_t Mask, int32_t& NextMask, int32_t& Mode, char& NextLetter,
                          char Letter) override;
};

} // namespace vantu::datamax

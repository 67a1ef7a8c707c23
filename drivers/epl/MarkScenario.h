#pragma once

#include "drivers/engine/SpoolFiles.h"

// Which sequence files make up an EPL2 label, and in which order, by work mode: the first
// label of a job takes the setup, the form store or recall, the media and the options; later
// labels only the letters that change per label. The Companion family repeats its own set.
namespace vantu::epl {

class TMark;

class TMarkScenario : public drvengine::TVirtualScenario {
public:
    TMarkScenario(TMark& Model, bool Companion);

    int32_t FirstLabelStep(int32_t Mask, int32_t& NextMask, int32_t& Mode, char& NextLetter,
                           char Letter) override;
    int32_t NextLabelStep(int32_t Mask, int32_t& NextMask, int32_t& Mode, char& NextLetter,
                          char Letter) override;

private:
    // The letter after Letter on the walk; 'Z' ends it.
    char next(char Letter) const;

    TMark& m_mark;
    bool m_companion;
};

} // namespace vantu::epl

#pragma once

#include "drivers/engine/SpoolFiles.h"
#include "drivers/toshiba/Mark.h"

#include <QByteArray>

// The order in which the sequence files of a label join the job, decided letter by letter from
// A: each step says whether its file is copied (mode 0) or not (mode 2) and which letter comes
// next; Z ends the walk. The first label of a job walks the TEC steps; later labels walk only
// the letters the model keeps for them. The only flag a step sets is the loop flag (bit 0): the
// B-30 family sends its high-speed pictures (file K) before file A, and comes back to A.
namespace vantu::toshiba {

class TMarkScenario : public drvengine::TVirtualScenario {
public:
    explicit TMarkScenario(TMark& Model) : TVirtualScenario(Model), m_mark(Model) {}

    // The steps of the letters A to M; any other letter is a reference error.
    int32_t FirstLabelStep(int32_t Mask, int32_t& NextMask, int32_t& Mode, char& NextLetter,
                           char Letter) override;
    // The steps of the kept letters; every other letter is left out. Labels that follow only
    // failed labels walk the first label's steps.
    int32_t NextLabelStep(int32_t Mask, int32_t& NextMask, int32_t& Mode, char& NextLetter,
                          char Letter) override;
    int32_t StepB(int32_t Mask, int32_t& NextMask, int32_t& Mode, char& NextLetter) override;

    static constexpr int32_t LoopFlag = 1;

protected:
    // Sets the mode and the next letter of a step; 0.
    static int32_t step(int32_t& Mode, char& NextLetter, bool Copy, char Next) {
        Mode = Copy ? drvengine::smAddThenNext : drvengine::smSkip;
        NextLetter = Next;
        return 0;
    }
    // The letters of the later labels.
    virtual QByteArray keptLetters() const { return {}; }
    bool firstLabel() const { return m_mark.FirstPrintedLabel(); }

    TMark& m_mark;
};

// The B-30 family: [K] A B C [L] [D] [E] I J F for the first label, J F for later ones.
class TScenario_FM_Bx30 : public TMarkScenario {
public:
    using TMarkScenario::TMarkScenario;
    int32_t StepA(int32_t Mask, int32_t& NextMask, int32_t& Mode, char& NextLetter) override;
    int32_t StepC(int32_t Mask, int32_t& NextMask, int32_t& Mode, char& NextLetter) override;
    int32_t StepD(int32_t Mask, int32_t& NextMask, int32_t& Mode, char& NextLetter) override;
    int32_t StepE(int32_t Mask, int32_t& NextMask, int32_t& Mode, char& NextLetter) override;
    int32_t StepF(int32_t Mask, int32_t& NextMask, int32_t& Mode, char& NextLetter) override;
    int32_t StepI(int32_t Mask, int32_t& NextMask, int32_t& Mode, char& NextLetter) override;
    int32_t StepJ(int32_t Mask, int32_t& NextMask, int32_t& Mode, char& NextLetter) override;
    int32_t StepK(int32_t Mask, int32_t& NextMask, int32_t& Mode, char& NextLetter) override;
    int32_t StepL(int32_t Mask, int32_t& NextMask, int32_t& Mode, char& NextLetter) override;

protected:
    // The letter after a copied file A.
    virtual char afterA() const { return 'B'; }
    QByteArray keptLetters() const override { return "AFJ"; }
};

// The B-30, B-65 and T9700: [K] A B C [D] [G] [E] I J F [H], later J F [H].
class TScenario_B30 : public TScenario_FM_Bx30 {
public:
    using TScenario_FM_Bx30::TScenario_FM_Bx30;
    int32_t StepC(int32_t Mask, int32_t& NextMask, int32_t& Mode, char& NextLetter) override;
    int32_t StepD(int32_t Mask, int32_t& NextMask, int32_t& Mode, char& NextLetter) override;
    int32_t StepF(int32_t Mask, int32_t& NextMask, int32_t& Mode, char& NextLetter) override;
    int32_t StepG(int32_t Mask, int32_t& NextMask, int32_t& Mode, char& NextLetter) override;
    int32_t StepH(int32_t Mask, int32_t& NextMask, int32_t& Mode, char& NextLetter) override;

protected:
    QByteArray keptLetters() const override { return "AFHJ"; }
};

// The B-402 and B-402A: the family's order.
using TScenario_B402 = TScenario_FM_Bx30;

// The B-602 and B-602A: [K] A M B C [L] [D] [E] I J F.
class TScenario_B602 : public TScenario_FM_Bx30 {
public:
    using TScenario_FM_Bx30::TScenario_FM_Bx30;
    int32_t StepM(int32_t Mask, int32_t& NextMask, int32_t& Mode, char& NextLetter) override;

protected:
    char afterA() const override { return 'M'; }
};

// The B-372 family: A B C [D] E G H F for the first label; [E G] H F for later ones, E and G
// when every label sends its field definitions.
class TScenario_FM_Bx72 : public TMarkScenario {
public:
    using TMarkScenario::TMarkScenario;
    int32_t StepA(int32_t Mask, int32_t& NextMask, int32_t& Mode, char& NextLetter) override;
    int32_t StepC(int32_t Mask, int32_t& NextMask, int32_t& Mode, char& NextLetter) override;
    int32_t StepD(int32_t Mask, int32_t& NextMask, int32_t& Mode, char& NextLetter) override;
    int32_t StepE(int32_t Mask, int32_t& NextMask, int32_t& Mode, char& NextLetter) override;
    int32_t StepF(int32_t Mask, int32_t& NextMask, int32_t& Mode, char& NextLetter) override;
    int32_t StepG(int32_t Mask, int32_t& NextMask, int32_t& Mode, char& NextLetter) override;
    int32_t StepH(int32_t Mask, int32_t& NextMask, int32_t& Mode, char& NextLetter) override;

protected:
    QByteArray keptLetters() const override { return "EFGH"; }
    // The label's fields are defined again: the first label, or every label by the setting.
    bool definesFields() const { return m_mark.DefinesFields(); }
};

// The B-672: the ribbon motors (I) after the feed.
class TScenario_B672 : public TScenario_FM_Bx72 {
public:
    using TScenario_FM_Bx72::TScenario_FM_Bx72;
    int32_t StepD(int32_t Mask, int32_t& NextMask, int32_t& Mode, char& NextLetter) override;
    int32_t StepI(int32_t Mask, int32_t& NextMask, int32_t& Mode, char& NextLetter) override;
};

} // namespace vantu::toshiba

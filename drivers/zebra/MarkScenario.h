#pragma once

#include "drivers/engine/SpoolFiles.h"

// The routing of a ZPL label through the sequence files by work mode and download type. The
// walk starts at 'A' with the value 0; 'J' and 'M' set the value Stored (the stored format or
// image has been recalled), 'H' may clear it; a letter after 'T' ends the route. Routes of the
// first label, then of later labels:
//   work mode 0, ASCII:  A S R B C D E F G O H J T P K I  /  A S J T P K I
//   work mode 0, bitmap: A S R B D E F G O L M P K I      /  A S M T P K I
//   work mode 1, ASCII:  A S R B C D E F G O H            /  A S
//   work mode 1, bitmap: A S R B D E F G O L              /  A S
//   work mode 2, ASCII:  A S R J T P K I                  /  A S R J T P K I
//   work mode 2, bitmap: A S R M P K I                    /  A S R M T P K I
//   work mode 3:         A S R B D E F G O P K N I        /  A S Q T P K I
namespace vantu::zebra {

class TMark;

class TMarkScenario : public drvengine::TVirtualScenario {
public:
    static constexpr int32_t Stored = 32768;

    explicit TMarkScenario(TMark& Family);

    int32_t FirstLabelStep(int32_t Mask, int32_t& NextMask, int32_t& Mode, char& NextLetter,
                           char Letter) override;
    // The letters A, I, J, K, M, O, P, Q, R, S and T as on the first label; any other is left
    // out and the walk goes on with the next letter.
    int32_t NextLabelStep(int32_t Mask, int32_t& NextMask, int32_t& Mode, char& NextLetter,
                          char Letter) override;

#define VANTU_ZPL_STEP(L)                                                                          \
    int32_t Step##L(int32_t Mask, int32_t& NextMask, int32_t& Mode, char& NextLetter) override
    VANTU_ZPL_STEP(A);
    VANTU_ZPL_STEP(B);
    VANTU_ZPL_STEP(C);
    VANTU_ZPL_STEP(D);
    VANTU_ZPL_STEP(E);
    VANTU_ZPL_STEP(F);
    VANTU_ZPL_STEP(G);
    VANTU_ZPL_STEP(H);
    VANTU_ZPL_STEP(I);
    VANTU_ZPL_STEP(J);
    VANTU_ZPL_STEP(K);
    VANTU_ZPL_STEP(L);
    VANTU_ZPL_STEP(M);
    VANTU_ZPL_STEP(N);
    VANTU_ZPL_STEP(O);
    VANTU_ZPL_STEP(P);
    VANTU_ZPL_STEP(Q);
    VANTU_ZPL_STEP(R);
    VANTU_ZPL_STEP(S);
    VANTU_ZPL_STEP(T);
#undef VANTU_ZPL_STEP

private:
    int32_t workMode() const;
    int32_t downloadType() const;
    bool first() const;

    TMark& m_family;
};

// The scenario of the ZPL family.
class TScenario_FL_2 : public TMarkScenario {
public:
    using TMarkScenario::TMarkScenario;
};

} // namespace vantu::zebra

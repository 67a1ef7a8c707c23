#pragma once

#include "data/DFieldSystem.h"

namespace vantu::data {

// The date of printing, or the date in Value, moved by days, months or years. No affixes.
class TFieldDate : public TFieldSystem {
    VANTU_PERSISTENT(TFieldDate)
public:
    using TFieldSystem::TFieldSystem;

    TCtxtType GetKind() const override { return ctDate; }
    // Today for the first label (First = 1), else the date of Value (today when unreadable);
    // empty when moved by an hour or minute unit.
    void GetValue(int32_t First, QString& Text) override;
};

} // namespace vantu::data

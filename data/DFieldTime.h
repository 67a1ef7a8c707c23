#pragma once

#include "data/DFieldSystem.h"

namespace vantu::data {

// The time of printing, or the time in Value, moved by hours or minutes. No affixes.
class TFieldTime : public TFieldSystem {
    VANTU_PERSISTENT(TFieldTime)
public:
    using TFieldSystem::TFieldSystem;

    TCtxtType GetKind() const override { return ctTime; }
    // Now for the first label (First = 1), else the time of Value (now when unreadable); empty
    // when moved by a day, month or year unit.
    void GetValue(int32_t First, QString& Text) override;
};

} // namespace vantu::data

#pragma once

#include "data/DFields.h"

namespace vantu::data {

// A value taken from the clock (or from Value), optionally moved, printed in a format text of
// the date and time format language. Value holds the system's short date or time text.
class TFieldSystem : public TField_Gen {
    VANTU_PERSISTENT(TFieldSystem)
public:
    using TField_Gen::TField_Gen;

    bool IsVaryingPerLabel() override { return false; }
    void Assign(TField_Gen& Source) override;

    bool IncrementSys = false;
    int32_t IncrementValue = 0;
    // The format text, such as [dd]["/"][mm]["/"][yyyy];English.
    QString DataSelection;
    TIncrementSystem IncrementType = TIncrementSystem::Unknown;
    // The name under which the dialogs keep the format in "Data.ini".
    QString FormatName;
};

} // namespace vantu::data

#pragma once

#include "data/DFields.h"

namespace vantu::data {

// The fields whose value the operator gives at print time, in the data-entry form. Their
// printed text carries the affixes; Value keeps what was entered.
class TFieldInput : public TField_Gen {
    VANTU_PERSISTENT(TFieldInput)
public:
    using TField_Gen::TField_Gen;
    bool IsVaryingPerLabel() override { return false; }
};

} // namespace vantu::data

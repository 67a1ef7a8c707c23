#pragma once

#include "data/zInfoFieldInput.h"

namespace vantu {

// An entry through an edit mask.
class TInfoFieldCustom : public TInfoFieldInput {
public:
    QString Mask;
};

} // namespace vantu

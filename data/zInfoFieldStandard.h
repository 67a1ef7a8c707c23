#pragma once

#include "data/zInfoFieldInput.h"

namespace vantu {

// A free entry.
class TInfoFieldStandard : public TInfoFieldInput {};

} // namespace vantu

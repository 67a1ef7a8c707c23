#pragma once

#include "data/zInfoFields.h"

namespace vantu {

// The base of the input records.
class TInfoFieldInput : public TInfoField_Gen {};

} // namespace vantu

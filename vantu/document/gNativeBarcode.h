#pragma once

#include "common/zEnumDefs.h"

#include <cstdint>

namespace vantu::document {

// The number under which printers that draw barcodes themselves know a linear symbology; 0
// for a value outside the enumeration.
int32_t BarcodeEnumToSymbologyCode(TBarcodeEnum BarcodeType);

} // namespace vantu::document

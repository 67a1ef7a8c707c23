#pragma once

#include "common/controls/SpinPubCore.h"
#include "common/zConvert.h"

// Unit switching of the spin edits the format dialogs use as plain numbers: the unit is the
// suffix shown after the number (" in", " cm", " mm", " dt"), and a switch converts the value
// and the limits with the system's conversions (dots are screen pixels).
namespace vantu::format {

// The unit an edit shows; any other suffix is replaced by " mm" and counts as millimetres.
TMetricsUnit SpinUnitOf(SpinPubCore& Edit);
// Puts the unit's suffix after the number; an unknown code leaves the edit as it is.
void SetSpinSuffix(SpinPubCore& Edit, TMetricsUnit Unit);
// Converts the value and the limits that are not 0 to Unit, rounds the limits to Decimals,
// lowers a larger step to the unit's (0.01 in, 0.1 cm, 1 mm or dot) and shows the unit.
// The value of a floating edit ends rounded to 2 decimals, whether the unit changed or not.
void ChangeSpinUnit(SpinPubCore& Edit, TMetricsUnit Unit, int Decimals);
void RoundSpinValue(SpinPubCore& Edit);
double RoundDecimals(double Value, int N);

} // namespace vantu::format

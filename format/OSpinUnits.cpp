/*
 * Keeps the unit of a spin edit in its suffix. A unit change reads the current unit from that
 * suffix, converts the value and the limits, and then writes the new suffix, so a later change
 * starts from the right unit.
 */
#include "format/OSpinUnits.h"

#include "common/zUtils.h"

#include <cmath>

namespace vantu::format {

namespace {

bool knownUnit(TMetricsUnit Unit) {
    return Unit == muInches || Unit == muCentimeters || Unit == muMillimeters || Unit == muDots;
}

double unitStep(TMetricsUnit Unit) {
    switch (Unit) {
    case muInches:
        return 0.01;
    case muCentimeters:
        return 0.1;
    default:
        return 1;
    }
}

} // namespace

double RoundDecimals(double Value, int N) {
    // With N = 2, 3.1496 becomes 315 / 100 = 3.15.
    const double scale = std::pow(10.0, N);
    return RoundToInt(Value * scale) / scale;
}

TMetricsUnit SpinUnitOf(SpinPubCore& Edit) {
    for (TMetricsUnit unit : {muMillimeters, muCentimeters, muInches, muDots})
        if (Edit.Prefix() == GetMetricsSuffix(unit))
            return unit;
    // The suffix is rewritten here, so merely asking for the unit can change the edit.
    SetSpinSuffix(Edit, muMillimeters);
    return muMillimeters;
}

void SetSpinSuffix(SpinPubCore& Edit, TMetricsUnit Unit) {
    if (!knownUnit(Unit))
        return;
    Edit.setPrefixPosition(ppRight);
    Edit.setPrefix(GetMetricsSuffix(Unit));
}

void RoundSpinValue(SpinPubCore& Edit) {
    if (Edit.ValueType() == vtFloat)
        Edit.setFloatValue(RoundDecimals(Edit.FloatValue(), 2));
}

void ChangeSpinUnit(SpinPubCore& Edit, TMetricsUnit Unit, int Decimals) {
    const TMetricsUnit current = SpinUnitOf(Edit);
    if (current != Unit && knownUnit(Unit)) {
        const auto convert = [&](double v) { return ConvertMetrics(current, Unit, v); };
        double minimum = Edit.MinValue(), maximum = Edit.MaxValue();
        // A limit of 0 is left out of the conversion; a minimum of 1 mm becomes 0.04 in.
        if (minimum != 0)
            minimum = RoundDecimals(convert(minimum), Decimals);
        if (maximum != 0)
            maximum = RoundDecimals(convert(maximum), Decimals);
        const double value = convert(Edit.FloatValue());
        // Value and limits change together: one at a time, the old limits would clamp the
        // new value.
        Edit.beginLoading();
        Edit.setMinValue(minimum);
        Edit.setMaxValue(maximum);
        Edit.setFloatValue(value);
        // The step is only ever lowered: going from inches to millimetres keeps a step of 0.01.
        if (Edit.Increment() > unitStep(Unit))
            Edit.setIncrement(unitStep(Unit));
        SetSpinSuffix(Edit, Unit);
        Edit.Loaded();
    }
    RoundSpinValue(Edit);
}

} // namespace vantu::format

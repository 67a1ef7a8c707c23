#include "data/DFieldTypes.h"

namespace vantu::data {

QStringList rangeNames() {
    return {"rUnknown", "rPublic", "rPrivate"};
}
QStringList limitTypeNames() {
    return {"tlNoLimit", "tlValueLimit", "tlLengthLimit"};
}
QStringList orientationNames() {
    return {"toNone", "toLeft", "toRight", "toTop", "toBottom"};
}
QStringList inputStdTypeNames() {
    return {"tfistdAll", "tfistdNumeric", "tfistdAlphanumeric", "tfistdAlphabetic"};
}
QStringList incrementSystemNames() {
    return {"Unknown", "DayInc", "MonthInc", "YearInc", "HourInc", "MinutInc"};
}
QStringList modeNames() {
    return {"mfManual", "mfAutomatic"};
}
QStringList incDirectionNames() {
    return {"dUnknown", "dIncrement", "dDecrement"};
}
QStringList basesTypesNames() {
    return {"btAlphaOrNum", "btNumeric", "btAlpabetic", "btAlphanumeric", "btHexa", "btCustom"};
}
QStringList folioLimitNames() {
    return {"flNo", "flReset", "flCustom"};
}
QStringList interpretationNames() {
    return {"tiUnknown", "tiFile", "tiCatalogue"};
}

} // namespace vantu::data

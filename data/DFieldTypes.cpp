#include "data/DFieldTypes.h"

namespace vantu::data {

QStringList RangeNames() {
    return {"rUnknown", "rPublic", "rPrivate"};
}
QStringList LimitTypeNames() {
    return {"tlNoLimit", "tlValueLimit", "tlLengthLimit"};
}
QStringList OrientationNames() {
    return {"toNone", "toLeft", "toRight", "toTop", "toBottom"};
}
QStringList InputStdTypeNames() {
    return {"tfistdAll", "tfistdNumeric", "tfistdAlphanumeric", "tfistdAlphabetic"};
}
QStringList IncrementSystemNames() {
    return {"Unknown", "DayInc", "MonthInc", "YearInc", "HourInc", "MinutInc"};
}
QStringList ModeNames() {
    return {"mfManual", "mfAutomatic"};
}
QStringList IncDirectionNames() {
    return {"dUnknown", "dIncrement", "dDecrement"};
}
QStringList BasesTypesNames() {
    return {"btAlphaOrNum", "btNumeric", "btAlpabetic", "btAlphanumeric", "btHexa", "btCustom"};
}
QStringList FolioLimitNames() {
    return {"flNo", "flReset", "flCustom"};
}
QStringList InterpretationNames() {
    return {"tiUnknown", "tiFile", "tiCatalogue"};
}

} // namespace vantu::data

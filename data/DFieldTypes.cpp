/*
 * Turns the field enumerations into text in two ways. The name lists are read by position, so each
 * must hold one identifier per enumerator in declaration order. The text functions choose by value
 * instead and answer an empty string for values they have no text for.
 */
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
    // The position is the ordinal: HourInc is 4 and so takes the fifth name.
    return {"Unknown", "DayInc", "MonthInc", "YearInc", "HourInc", "MinutInc"};
}
QStringList modeNames() {
    return {"mfManual", "mfAutomatic"};
}
QStringList incDirectionNames() {
    return {"dUnknown", "dIncrement", "dDecrement"};
}
QStringList basesTypesNames() {
    // btAlpabetic is spelled as the enumerator is; documents hold this text, so it must stay.
    return {"btAlphaOrNum", "btNumeric", "btAlpabetic", "btAlphanumeric", "btHexa", "btCustom"};
}
QStringList folioLimitNames() {
    return {"flNo", "flReset", "flCustom"};
}
QStringList interpretationNames() {
    return {"tiUnknown", "tiFile", "tiCatalogue"};
}

QString charTypeText(TFInputStdType Type) {
    switch (Type) {
    case tfistdNumeric:
        return QStringLiteral("Numeric");
    case tfistdAlphanumeric:
        return QStringLiteral("AlphaNumeric");
    case tfistdAlphabetic:
        return QStringLiteral("Alphabetic");
    // Accepting any character has no text, so this case ends in the empty return below.
    case tfistdAll:
        break;
    }
    return {};
}

QString spaceDeletionText(TDOrientation Deletion) {
    if (Deletion == toLeft)
        return QStringLiteral("Left");
    if (Deletion == toRight)
        return QStringLiteral("Right");
    return {};
}

QString dateUnitText(TIncrementSystem Unit) {
    switch (Unit) {
    case TIncrementSystem::DayInc:
        return QStringLiteral("Day");
    case TIncrementSystem::MonthInc:
        return QStringLiteral("Month");
    case TIncrementSystem::YearInc:
        return QStringLiteral("Year");
    // Unknown and the time units end here: HourInc gives an empty text, not "Hour".
    default:
        return {};
    }
}

QString timeUnitText(TIncrementSystem Unit) {
    switch (Unit) {
    case TIncrementSystem::HourInc:
        return QStringLiteral("Hour");
    case TIncrementSystem::MinutInc:
        return QStringLiteral("Minute");
    default:
        return {};
    }
}

} // namespace vantu::data

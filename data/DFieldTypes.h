#pragma once

#include "common/zEnumDefs.h"

#include <QStringList>

#include <bitset>
#include <cstdint>

// The enumerations of the variable fields. Their identifiers are what the component filer
// writes into documents, so neither the order nor the texts may change.
namespace vantu::data {

// Where a field is kept: "Public.dat" for every document, or its own document.
enum TRange : uint8_t { rUnknown, rPublic, rPrivate };

// Which limits a free entry checks.
enum TLimitType : uint8_t { tlNoLimit, tlValueLimit, tlLengthLimit };

// The blanks a free entry removes: toLeft leading, toRight trailing; the others none.
enum TDOrientation : uint8_t { toNone, toLeft, toRight, toTop, toBottom };

// The characters a free entry accepts: any; a number; any character from code 32 up; the
// letters A to Z and a to z.
enum TFInputStdType : uint8_t { tfistdAll, tfistdNumeric, tfistdAlphanumeric, tfistdAlphabetic };

// The unit by which a date or time field moves its value.
enum class TIncrementSystem : uint8_t { Unknown, DayInc, MonthInc, YearInc, HourInc, MinutInc };

// Manual counters start from the field's value, automatic ones continue from CurrentValue.
enum TMode : uint8_t { mfManual, mfAutomatic };

// Counting down with dDecrement, up otherwise.
enum TIncDirection : uint8_t { dUnknown, dIncrement, dDecrement };

// The digit alphabet the user chose for a counter.
enum TBasesTypes : uint8_t {
    btAlphaOrNum,
    btNumeric,
    btAlpabetic,
    btAlphanumeric,
    btHexa,
    btCustom
};

// No limit; reset after a value; a custom range per digit.
enum TFolioLimit : uint8_t { flNo, flReset, flCustom };

// How an interpretation prints the value it wraps.
enum tInterpretation : uint8_t { tiUnknown, tiFile, tiCatalogue };

// The identifiers of each enumeration, by ordinal.
QStringList rangeNames();
QStringList limitTypeNames();
QStringList orientationNames();
QStringList inputStdTypeNames();
QStringList incrementSystemNames();
QStringList modeNames();
QStringList incDirectionNames();
QStringList basesTypesNames();
QStringList folioLimitNames();
QStringList interpretationNames();

// The texts the settings files and the variable catalogue keep for these values; empty for a
// value they have no text for.
// "Numeric", "AlphaNumeric", "Alphabetic".
QString charTypeText(TFInputStdType Type);
// "Left", "Right".
QString spaceDeletionText(TDOrientation Deletion);
// A date field's units: "Day", "Month", "Year".
QString dateUnitText(TIncrementSystem Unit);
// A time field's units: "Hour", "Minute".
QString timeUnitText(TIncrementSystem Unit);

// A set of kinds, as GetKinds answers it.
using TCtxtTypes = std::bitset<ctNoNode + 1>;

// The value types of GetValueType.
enum TFieldValueType : uint8_t { vtReal = 1, vtInteger = 2, vtBoolean = 3, vtText = 4 };

// The decorations HasDecorator, GetDecorator and RemoveDecorator are asked about.
inline constexpr uint8_t dkCounter = 0;
inline constexpr uint8_t dkInterpretation = 1;

} // namespace vantu::data

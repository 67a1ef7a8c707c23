#pragma once

// The ZPL driver's own texts, translated through the driver's dictionary when shown.
namespace vantu::zebra {

inline constexpr const char* SVisualTypeError = "Visual object type error.";
// %1 the field (TGraphicField::Title).
inline constexpr const char* STooManyVariableAreas =
    "%1 cannot be printed: the label has more changing bar codes than the printer's variable "
    "areas.";
inline constexpr const char* SSerialSeparator =
    "%1 cannot be printed: its counter value holds the parameter separator of the printer.";

} // namespace vantu::zebra

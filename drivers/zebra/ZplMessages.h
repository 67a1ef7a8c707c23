#pragma once

// The ZPL driver's own texts, translated through the driver's dictionary when shown.
namespace vantu::zebra {

inline constexpr const char* SVisualTypeError = "Visual object type error.";
inline constexpr const char* STooManyVariableAreas = "Too many variable areas for the printer.";
inline constexpr const char* SSerialSeparator =
    "The counter value holds the parameter separator of the printer: the counter is not printed.";

} // namespace vantu::zebra

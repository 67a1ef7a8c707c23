#pragma once

// The TEC driver's own texts, translated through the driver's dictionary when shown.
namespace vantu::toshiba {

inline constexpr const char* SVisualTypeError = "Visual object type error.";
inline constexpr const char* STooManyGraphicAreas = "Too many graphic areas for the printer.";
inline constexpr const char* STooManyBarcodeAreas = "Too many bar codes areas.";
inline constexpr const char* SBitmapTooLarge = "A bitmap is too large for this printer.";
inline constexpr const char* SReferenceError = "Reference error.";
// TEC commands have no escape: data that holds a framing character cannot be sent.
inline constexpr const char* SFramingInData =
    "The data of a field holds a character that ends the printer's commands: the label is not "
    "printed.";
inline constexpr const char* SOutOfRange =
    "A field lies where the printer's commands cannot place it: the label is not printed.";

} // namespace vantu::toshiba

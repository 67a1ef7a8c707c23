#pragma once

// The TEC driver's own texts, translated through the driver's dictionary when shown.
namespace vantu::toshiba {

inline constexpr const char* SVisualTypeError = "Visual object type error.";
// %1 the field (TGraphicField::Title): the label of a field that cannot be sent as asked fails.
inline constexpr const char* STooManyGraphicAreas =
    "%1 cannot be printed: too many graphic areas for the printer.";
inline constexpr const char* STooManyBarcodeAreas =
    "%1 cannot be printed: too many bar codes areas.";
inline constexpr const char* SBitmapTooLarge =
    "%1 cannot be printed: it is too large for this printer.";
inline constexpr const char* SReferenceError = "Reference error.";
// TEC commands have no escape: data that holds a framing character cannot be sent.
inline constexpr const char* SFramingInData =
    "%1 cannot be printed: its data holds a character that ends the printer's commands.";
inline constexpr const char* SOutOfRange =
    "%1 cannot be printed: it lies where the printer's commands cannot place it.";
// %1 what does not fit, %2 its value, %3 the digits of the command's field.
inline constexpr const char* SLabelValueError =
    "The label cannot be printed: its %1 %2 does not fit the %3 digits of its TEC command.";

} // namespace vantu::toshiba

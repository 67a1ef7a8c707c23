#pragma once

#include "drivers/engine/DrvMessages.h"

#include <QString>

// The DPL driver's texts and its errors. Boxes go through the message service (logged in
// unattended runs); texts pass through the driver's dictionary.
namespace vantu::datamax {

inline constexpr const char* SError = "Erreur";
inline constexpr const char* STypingCode = ".F75";
inline constexpr const char* STypingError = "Probl\xC3\xA8me de typage d'un objet visuel";
inline constexpr const char* SFatalError = "Erreur fatale";
// %1 the object, %2 what does not fit, %3 its value, %4 the digits the record has.
inline constexpr const char* SFieldValueError =
    "%1 cannot be printed: its %2 %3 does not fit the %4 digits of its DPL record.";
// %1 what does not fit, %2 its value, %3 the digits of the command.
inline constexpr const char* SLabelValueError =
    "The label cannot be printed: its %1 %2 does not fit the %3 digits of its DPL command.";
// %1 the object.
inline constexpr const char* SCommandDataError =
    "%1 cannot be printed: its data holds a character that the printer would take as the end "
    "of a record or as a command.";

// A field or a label that cannot be written as the printer would read it; the box was shown.
class EDplError : public drvengine::EDriverError {
public:
    using EDriverError::EDriverError;
};

// An error box with the translated text (arguments already filled in).
void showDplError(const QString& Text);

} // namespace vantu::datamax

#pragma once

#include "drivers/engine/DrvMessages.h"

#include <QString>

// The EPL2 driver's texts and its errors. Boxes go through the message service (logged in
// unattended runs); texts pass through the driver's dictionary.
namespace vantu::epl {

// %1 the object.
inline constexpr const char* SLineBreakData =
    "%1 cannot be printed: its value holds a line break, which would end the printer's value "
    "line.";
// %1 the object.
inline constexpr const char* SNegativePosition =
    "%1 cannot be printed: it lies outside the label (a negative position).";
// %1 the object.
inline constexpr const char* SUnprintableName =
    "%1 cannot be printed: the printer's code page cannot hold its name, which prompts for its "
    "value.";
// %1 the object.
inline constexpr const char* STooManyVariables =
    "%1 cannot be printed: the label has more changing values than the printer's 30 variables.";
inline constexpr const char* SFatalError = "Fatal error";

// A field that cannot be written as the printer would read it; the box was shown.
class EEplError : public drvengine::EDriverError {
public:
    using EDriverError::EDriverError;
};

// An error box with the translated text (arguments already filled in).
void showEplError(const QString& Text);

} // namespace vantu::epl

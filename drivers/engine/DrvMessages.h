#pragma once

#include "platform/error/EVantuError.h"

#include <QString>

// The driver engine's texts and boxes. Boxes go through the message service, which logs them
// in unattended runs; texts pass through the driver's dictionary ("DrvDico").
namespace vantu::drvengine {

inline constexpr const char* SWrongSequence = "Wrong sequence number.";
inline constexpr const char* SSequenceWriteError = "File sequence error writing on the disk.";
inline constexpr const char* SAllocationError = "Allocation memory error. Do close applications.";
inline constexpr const char* STypeError = "Type error opening the Dll.";
// %1 the field (TGraphicField::Title).
inline constexpr const char* SPictureWithoutMemory =
    "%1 cannot be printed: there was not enough memory to prepare its picture.";
inline constexpr const char* SNoBarcodeCommand =
    "%1 cannot be printed: the printer has no bar code command for its symbology.";
// %1 the field, %2 the character.
inline constexpr const char* SUnprintableCharacter =
    "%1 cannot be printed: the printer's code page has no \"%2\".";
inline constexpr const char* SBarcodeListError =
    "Initialisation impossible de la liste de codes \xC3\xA0 barres";

// The failures of the engine inside a driver library; the interface turns them into its
// failure answers.
class EDriverError : public EVantuError {
public:
    explicit EDriverError(const QString& Message)
        : EVantuError("EDriverError", Message.toStdString()) {}
};

// An error box (OK) and a warning box with the translated text.
void showDriverError(const char* Text);
void showDriverWarning(const char* Text);
// An error box with a text already translated and filled in.
void showDriverErrorText(const QString& Text);

// What an operation that a model must supply raises when the model does not.
[[noreturn]] void abstractCall(const char* Operation);

} // namespace vantu::drvengine

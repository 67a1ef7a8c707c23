/*
 * Defines the exception of the printer wrapper and the message texts that go with it.
 */
#pragma once

#include "platform/error/EVantuError.h"

#include <QString>

namespace vantu::printengine {

// Raised by the printer wrapper and the printer list.
class EPrinterW : public EVantuError {
public:
    explicit EPrinterW(const QString& Message) : EVantuError("EPrinterW", Message.toStdString()) {}
};

// The wrapper's messages.
inline constexpr const char* SNotPrinting = "Printer is not currently printing";
inline constexpr const char* SPrinting = "Printing in progress";
inline constexpr const char* SInvalidPrinter = "Printer selected is not valid";
inline constexpr const char* SPrinterIndexError = "Printer index out of range";
// The marker is the kind QString::arg replaces, unlike the printf-style ones of SDeviceOnPort; a
// text must be filled in by the matching method.
inline constexpr const char* SPrinterNotListed = "The printer \"%1\" is not installed";
inline constexpr const char* SNoDefaultPrinter = "There is no default printer currently selected";
inline constexpr const char* SDeviceOnPort = "%s on %s";

} // namespace vantu::printengine

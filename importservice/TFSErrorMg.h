#pragma once

#include "platform/text/DelphiFormat.h"

#include <QString>

#include <cstdint>
#include <vector>

// The import service's error log: every problem becomes one entry of "Error.Log", composed
// from a code and its arguments.
namespace vantu::importservice {

// The codes the service logs under; reasons 11 to 23 end the messages of their group.
enum TServiceError : int {
    seRegistryKey = 1,
    seRegistryValue = 2,
    seJobFileOpen = 3,
    seJobFileRead = 4,
    seStart = 5,
    seStop = 6,
    seConnect = 7,
    seTextFileOpen = 8,
    seRename = 9,
    seDelete = 10,
    seDataTooLong = 11,
    seNoStartDelimiter = 12,
    seNoEndDelimiter = 13,
    seNoSeparator = 14,
    seLineOverflow = 15,
    seNoDocument = 16,
    seNoPrinter = 17,
    seNoQuantity = 18,
    seDocumentOpen = 19,
    seDocumentClose = 20,
    seDocumentPrint = 21,
    seRecordField = 23,
    // Not in the service's original table: a value holding a NUL, which the bus would cut.
    seNulByte = 26
};

// The interface language of the registry, as the program keeps it; English when unreadable.
int32_t InterfaceLanguage();

// The message of Code with its arguments, in their order, in the interface language of the
// registry (Language: 1 French, English for every other code, translated by the dictionary
// the service loaded); empty for the codes that log nothing. Code 7 takes the bus's reason as
// a second argument.
QString ServiceErrorMessage(int Code, const std::vector<FormatArg>& Arguments);
QString ServiceErrorMessage(int Code, const std::vector<FormatArg>& Arguments, int32_t Language);

// Appends the message of Code to the error log (level Continuable); nothing for the codes that
// have no message.
void LogServiceError(int Code, const std::vector<FormatArg>& Arguments, const QString& Unit,
                     const QString& ClassName, const QString& MethodName) noexcept;

} // namespace vantu::importservice

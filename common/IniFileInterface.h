#pragma once

#include "data/IIniFile_It.h"
#include "platform/com/ComPtr.h"
#include "platform/error/EVantuError.h"

#include <QString>

namespace vantu {

// The settings-file server could not read or write a file.
class EIniFileError : public EVantuError {
public:
    explicit EIniFileError(const QString& message)
        : EVantuError("EIniFileError", message.toStdString()) {}
};

// The shared settings object of the Data library for FileName. The Data library must already
// be loaded in the process (it is looked up in the program folder, never loaded here); while
// it is not, or lacks its export, the result is empty and the miss is logged. Raises
// EIniFileError when the server cannot read an existing file.
ComPtr<IIniFile_It> GetIniFile(const QString& FileName);

// The shared settings object of the program state's CurrentIniFileName; null while that name
// is empty. Raises as GetIniFile does.
ComPtr<IIniFile_It> currentIniFile();

// The words that tell a settings file could not be written, and why: "Cannot write the
// settings file "<FileName>": <Reason>".
QString SettingsWriteFailure(const QString& FileName, const QString& Reason);

// Writes the shared settings object of FileName to its file now. Empty when it was written;
// otherwise the words of SettingsWriteFailure, also when the server cannot be reached or
// cannot read the file. Logs nothing: the caller knows whom the failure concerns.
QString WriteIniFileNow(const QString& FileName);

// Forgets the bound export and lets the Data library go (end of the process).
void FinalizeIniFileInterface();

} // namespace vantu

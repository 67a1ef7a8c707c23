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

// Forgets the bound export and lets the Data library go (end of the process).
void FinalizeIniFileInterface();

} // namespace vantu

/*
 * Plain storage for the document-wide settings, with numbers starting at zero, flags at false and
 * nothing checked on writing.
 */
#pragma once

#include "platform/com/ComPtr.h"

#include <QString>
#include <cstdint>

namespace vantu {
class TPrinterVar;
}

namespace vantu::printengine {

// The document-wide values of a print job's information record.
struct TInfoG {
    bool HasVariables = false;
    TPrinterVar* PrinterVar = nullptr; // the caller's, never freed here
    QString DocumentFile;
    QString FormatName;
    QString FormatLibrary;
    QString PrinterName;
    QString OutputFile;
    bool QuantityIsLimited = false;
    // Zero at creation but 1 after a reset; a completed print that leaves zero or less counts as
    // having printed nothing.
    int32_t Quantity = 0;
    int32_t CopyCount = 0;
    bool RecordMode = false;
    QString DataFile;
    QString WorkFile;
    bool QuantityIsDataField = false;
    bool ExtraFlag = false;
    int32_t ResolutionX = 0;
    int32_t ResolutionY = 0;
    ComPtr<IInterface> WorkStorage;
    QString PublicDataFile;
    bool WorkZoneDone = false;
    bool HasQuantityField = false;
    bool DataOnly = false;
    bool EncodeTracks = false;
    // Printing sets 1 for recto alone, 2 for verso alone and 3 otherwise.
    uint8_t SideMode = 0;
    uint8_t CurrentSide = 0;
    QString WorkFolder;
};

} // namespace vantu::printengine

#pragma once

#include "platform/com/Interface.h"

#include <QString>

namespace vantu {

// Picture acquisition through the outside library "ScanBridge", loaded for each use.
// Only the four operations the loader calls are fixed here.
class ITwain_It : public IInterface {
public:
    VANTU_INTERFACE(ITwain_It, IInterface, "{260AC024-27CA-4598-BDA3-422FA8AADFF6}");

    // Full path of the imaging library the acquisition library works with.
    virtual void SetImagingLibrary(const QString& Path) = 0;
    virtual void Open() = 0;
    virtual void Close() = 0;
    virtual void Shutdown() = 0;
};

using TGetITwainProc = void (*)(IInterface** Intf);
inline constexpr const char* GetITwainExportName = "GetITwain";

} // namespace vantu

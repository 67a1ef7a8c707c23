#pragma once

#include "platform/com/Interface.h"

#include <QString>
#include <QtGui/qwindowdefs.h>

#include <cstdint>

namespace vantu {

// Picture acquisition through the library "ScanBridge", loaded for each use. Images are
// handles of the library; 0 is none. Failures come back as values: nothing crosses the
// library's boundary as an exception.
class ITwain_It : public IInterface {
public:
    VANTU_INTERFACE(ITwain_It, IInterface, "{260AC024-27CA-4598-BDA3-422FA8AADFF6}");

    // Full path of the imaging library the acquisition library works with.
    virtual void SetImagingLibrary(const QString& Path) = 0;
    virtual void Open() = 0;
    virtual void Close() = 0;
    virtual void Shutdown() = 0;
    // 1 when a scan may be acquired.
    virtual int32_t IsSourceReady() = 0;
    // 1 when the user goes on with the source.
    virtual int32_t OpenSource(WId Parent) = 0;
    // The scanned image; 0 when nothing was scanned, below 0 when the device failed.
    virtual intptr_t AcquireImage(WId Parent, int32_t Flags) = 0;
    // The image as a device-independent bitmap, ready to save.
    virtual intptr_t GetDib(intptr_t Image) = 0;
    // 1 when the image was written to FileName in Format ("bmp").
    virtual int32_t SaveImage(const QString& FileName, const QString& Format, intptr_t Image,
                              int32_t Quality, WId Parent, int32_t Flags) = 0;
    // 0 or less when the file cannot be read.
    virtual intptr_t LoadImage(const QString& FileName, int32_t Flags) = 0;
    virtual void FreeImage(intptr_t Image) = 0;
    virtual void AdjustBrightness(intptr_t Image, int32_t Value) = 0;
    virtual void AdjustContrast(intptr_t Image, int32_t Percent, int32_t Reserved,
                                int32_t Mode) = 0;
};

using TGetITwainProc = void (*)(IInterface** Intf);
inline constexpr const char* GetITwainExportName = "GetITwain";

} // namespace vantu

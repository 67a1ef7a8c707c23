#pragma once

#include "printengine/IPreviewPrn_It.h"

#include <QString>
#include <cstdint>

namespace vantu {

class IInfoP_It;

// The preview service of the main program: the labels of a print job sheet by sheet, with
// their values, quantities per record, start position and card sides, drawn through the print
// engine's preview printer. Call SetPreviewMode (and SetOutputFileName for bitmap files) before
// Prepare, and Prepare before ShowPreview. Slots 3 to 8.
class IPreview_It : public IInterface {
public:
    VANTU_INTERFACE(IPreview_It, IInterface, "{E20DD991-9C0F-4A37-B444-B44242714579}");

    // The preview window's modal result.
    virtual int32_t ShowPreview() = 0;                    // 3
    virtual void GetHandlers(TPreviewHandlers& Dest) = 0; // 4
    // The number of sheets of the job.
    virtual int32_t Prepare(IInfoP_It* Info) = 0;            // 5
    virtual void SetPreviewMode(int32_t Mode) = 0;           // 6: a TPreviewMode
    virtual void SetOutputFileName(const QString& Name) = 0; // 7
    virtual void SetZoom(int32_t Percent) = 0;               // 8
};

inline constexpr TGUID CLASS_Preview = TGUID::literal("{00CA60F0-E3A0-4BBC-BEA9-9D17F12D7AA8}");

} // namespace vantu

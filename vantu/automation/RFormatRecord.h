#pragma once

#include <cstdint>

namespace vantu {

// A label format as the page loop, the preview and the start-label chooser use it, filled from
// the format plug-in or the document. Lengths are tenths of a millimetre.
struct TPaoFormatInfo {
    // 0 not found, 1 simple roll, 2 multiple roll, 3 page, 4 card.
    int32_t Kind = 0;
    int32_t SupWidth = 0;
    int32_t SupHeight = 0;
    int32_t LeftMargin = 0;
    int32_t TopMargin = 0;
    int32_t LabAccross = 0;
    int32_t LabDown = 0;
    int32_t LabWidth = 0;
    int32_t LabHeight = 0;
    int32_t XOffset = 0;
    int32_t YOffset = 0;
    int32_t HGap = 0;
    int32_t VGap = 0;
    int32_t XRadius = 0;
    int32_t YRadius = 0;
    // The last position used by the previous job.
    int32_t LastEnd = 0;
    bool StartLast = false;
    // Ask the operator for the start label.
    bool QStart = false;
    uint8_t StartCorner = 0; // 0 top left, 1 top right, 2 bottom left, 3 bottom right
    uint8_t SensImp = 0;     // 0 along the rows, 1 down the columns
};

} // namespace vantu

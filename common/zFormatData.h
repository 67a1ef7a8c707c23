#pragma once

#include <QString>
#include <cstdint>

namespace vantu {

// One label format: label size and corners, the support, margins, gaps and label counts of a
// sheet, where the label sequence starts and runs, and the format's texts. The format library,
// the document, the format painter and the print engine pass it between them as a plain
// object, so the field order and widths below are shared by every library.
// Lengths are tenths of a millimetre.
class TFormatData {
public:
    bool StartLast = false;
    bool Circular = false;
    bool QStart = false;
    int32_t LabWidth = 0;
    int32_t YOffset = 0;
    int32_t HGap = 0;
    int32_t LabHeight = 0;
    int32_t SupWidth = 0;
    int32_t YRadius = 0;
    int32_t XRadius = 0;
    int32_t TopMargin = 0;
    int32_t LeftMargin = 0;
    int32_t VGap = 0;
    int32_t SupHeight = 0;
    int32_t LastEnd = 0;
    int32_t LabDown = 0;
    int32_t LabAccross = 0;
    int32_t XOffset = 0;
    uint8_t SensImp = 0;
    uint8_t StartCorner = 0;
    uint8_t FormatType = 0; // 1 single label, 2 multiple labels, 3 page
    QString FormatName;     // empty when no format was found
    QString Background;
    QString Description;

    // Copies every field of Source, in the order the document's "FormatData" stream holds them.
    void Assign(const TFormatData& Source);
};

} // namespace vantu

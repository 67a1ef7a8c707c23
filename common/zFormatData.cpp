#include "common/zFormatData.h"

namespace vantu {

void TFormatData::Assign(const TFormatData& Source) {
    if (&Source == this)
        return;
    LabHeight = Source.LabHeight;
    LabWidth = Source.LabWidth;
    XRadius = Source.XRadius;
    YRadius = Source.YRadius;
    Circular = Source.Circular;
    Background = Source.Background;
    FormatType = Source.FormatType;
    FormatName = Source.FormatName;
    Description = Source.Description;
    SupWidth = Source.SupWidth;
    SupHeight = Source.SupHeight;
    XOffset = Source.XOffset;
    YOffset = Source.YOffset;
    LeftMargin = Source.LeftMargin;
    TopMargin = Source.TopMargin;
    VGap = Source.VGap;
    HGap = Source.HGap;
    LabAccross = Source.LabAccross;
    LabDown = Source.LabDown;
    LastEnd = Source.LastEnd;
    StartLast = Source.StartLast;
    QStart = Source.QStart;
    StartCorner = Source.StartCorner;
    SensImp = Source.SensImp;
}

} // namespace vantu

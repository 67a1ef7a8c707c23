#include "vantu/document/gMemento.h"

#include "platform/error/EVantuError.h"
#include "vantu/document/gBitmapData.h"
#include "vantu/document/gGlyphData_Ge.h"
#include "vantu/document/gLineData.h"

namespace vantu::document {

TMemento::~TMemento() = default;

void TMemento::SaveState(const TGlyphData_Ge& Data) {
    Locked = Data.Locked;
}

void TMemento::RestoreState(TGlyphData_Ge& Data) {
    Data.Locked = Locked;
}

TDeleteMemento::TDeleteMemento(std::unique_ptr<TGlyphData_Ge> Copy) : SavedCopy(std::move(Copy)) {}

TDeleteMemento::~TDeleteMemento() = default;

void TMoveMemento::SaveState(const TGlyphData_Ge& Data) {
    TMemento::SaveState(Data);
    XOrigin = Data.XOrigin;
    YOrigin = Data.YOrigin;
    if (auto* line = dynamic_cast<const TLineData*>(&Data)) {
        XEnd = line->XEnd;
        YEnd = line->YEnd;
    }
}

void TMoveMemento::RestoreState(TGlyphData_Ge& Data) {
    TMemento::RestoreState(Data);
    Data.SetXOrigin(XOrigin);
    Data.SetYOrigin(YOrigin);
    // The end point only means something to a line.
    if (auto* line = dynamic_cast<TLineData*>(&Data)) {
        line->XEnd = XEnd;
        line->YEnd = YEnd;
    }
}

void TResizeMemento::SaveState(const TGlyphData_Ge& Data) {
    TMemento::SaveState(Data);
    XOrigin = Data.XOrigin;
    YOrigin = Data.YOrigin;
    Width = Data.Width;
    Height = Data.Height;
    if (auto* line = dynamic_cast<const TLineData*>(&Data)) {
        XEnd = line->XEnd;
        YEnd = line->YEnd;
    }
}

void TResizeMemento::RestoreState(TGlyphData_Ge& Data) {
    TMemento::RestoreState(Data);
    Data.SetXOrigin(XOrigin);
    Data.SetYOrigin(YOrigin);
    Data.SetWidth(Width);
    Data.SetHeight(Height);
    if (auto* line = dynamic_cast<TLineData*>(&Data)) {
        line->XEnd = XEnd;
        line->YEnd = YEnd;
    }
}

TAttributMemento::~TAttributMemento() = default;

void TAttributMemento::SaveState(const TGlyphData_Ge& Data) {
    TMemento::SaveState(Data);
    SavedCopy = Data.Clone();
}

void TAttributMemento::RestoreState(TGlyphData_Ge& Data) {
    if (SavedCopy)
        Data.AssignProperties(*SavedCopy);
    // The lock state last: the lock commands mark it in the records after they were taken.
    TMemento::RestoreState(Data);
}

namespace {
template <class T, class D> T& picture(D& Data) {
    auto* p = dynamic_cast<T*>(&Data);
    if (!p)
        throw EVantuError("EInvalidCast", "Invalid class typecast");
    return *p;
}
} // namespace

void TTruncateMemento::SaveState(const TGlyphData_Ge& Data) {
    const auto& b = picture<const TBitmapData>(Data);
    TMemento::SaveState(Data);
    XOrigin = b.XOrigin;
    YOrigin = b.YOrigin;
    Width = b.Width;
    Height = b.Height;
    OriginTruncX = b.OriginTruncX;
    OriginTruncY = b.OriginTruncY;
    OffsetTruncX = b.OffsetTruncX;
    OffsetTruncY = b.OffsetTruncY;
    StretchCoeffX = b.StretchCoeffX;
    StretchCoeffY = b.StretchCoeffY;
    TruncRectLeft = b.TruncRectLeft;
    TruncRectTop = b.TruncRectTop;
    TruncRectRight = b.TruncRectRight;
    TruncRectBottom = b.TruncRectBottom;
}

void TTruncateMemento::RestoreState(TGlyphData_Ge& Data) {
    auto& b = picture<TBitmapData>(Data);
    TMemento::RestoreState(Data);
    b.SetXOrigin(XOrigin);
    b.SetYOrigin(YOrigin);
    b.SetWidth(Width);
    b.SetHeight(Height);
    b.OriginTruncX = OriginTruncX;
    b.OriginTruncY = OriginTruncY;
    b.OffsetTruncX = OffsetTruncX;
    b.OffsetTruncY = OffsetTruncY;
    b.StretchCoeffX = StretchCoeffX;
    b.StretchCoeffY = StretchCoeffY;
    b.TruncRectLeft = TruncRectLeft;
    b.TruncRectTop = TruncRectTop;
    b.TruncRectRight = TruncRectRight;
    b.TruncRectBottom = TruncRectBottom;
    // The cropped picture is built again from these values.
    b.PictureChanged = true;
}

} // namespace vantu::document

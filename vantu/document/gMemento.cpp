#include "vantu/document/gMemento.h"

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

} // namespace vantu::document

#include "vantu/document/gRectData.h"

namespace vantu::document {

const filer::TClassInfo& TRectData::StaticClassInfo() {
    using namespace filer::published;
    using G = TGlyphData_Ge;
    static const filer::TClassInfo info = filer::TClassInfo::Of<TRectData, TGlyphData_Ge>(
        "TRectData", {
                         Boolean("Disabled", &G::Disabled, &G::SetDisabled),
                         Float("XOrigin", &G::XOrigin, &G::SetXOrigin),
                         Float("YOrigin", &G::YOrigin, &G::SetYOrigin),
                         Color("PenColor", &G::PenColor),
                         Enumeration("PenMode", &G::PenMode, PenModeNames()),
                         Enumeration("PenStyle", &G::PenStyle, PenStyleNames()),
                         Integer("PenWidth", &G::PenWidth),
                         Color("BrushColor", &G::BrushColor, &G::SetBrushColor),
                         Boolean("Transparent", &G::Transparent, &G::SetTransparent),
                         Enumeration("BrushStyle", &G::BrushStyle, BrushStyleNames()),
                         Integer("Angle", &G::Angle, &G::SetAngle),
                         Float("Height", &G::Height, &G::SetHeight),
                         Float("Width", &G::Width, &G::SetWidth),
                         Boolean("Locked", &G::Locked, &G::SetLocked).Default(0),
                         Float("RadiusX", &TRectData::RadiusX),
                         Float("RadiusY", &TRectData::RadiusY),
                     });
    return info;
}

TRectData::TRectData(filer::TComponent* Owner) : TGlyphData_Ge(Owner) {
    Kind = gkRectangle;
}

std::unique_ptr<TRectData> TRectData::CreateAt(double X, double Y) {
    auto r = std::make_unique<TRectData>();
    r->InitAt(X, Y);
    return r;
}

std::unique_ptr<TRectData> TRectData::CreateCopy(const TRectData& Source) {
    auto r = CreateAt(Source.XOrigin, Source.YOrigin);
    r->AssignProperties(Source);
    return r;
}

std::unique_ptr<TGlyphData_Ge> TRectData::Clone() const {
    return CreateCopy(*this);
}

void TRectData::AssignProperties(const TGlyphData_Ge& Source) {
    TGlyphData_Ge::AssignProperties(Source);
    if (auto* r = dynamic_cast<const TRectData*>(&Source)) {
        RadiusX = r->RadiusX;
        RadiusY = r->RadiusY;
    }
}

} // namespace vantu::document

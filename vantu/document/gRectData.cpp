#include "vantu/document/gRectData.h"

namespace vantu::document {

const filer::TClassInfo& TRectData::StaticClassInfo() {
    using namespace filer::published;
    static const filer::TClassInfo info = filer::TClassInfo::Of<TRectData, TGlyphData_Ge>(
        "TRectData", withBaseProperties({}, TBaseLayout::Shape,
                                        {
                                            Float("RadiusX", &TRectData::RadiusX),
                                            Float("RadiusY", &TRectData::RadiusY),
                                        }));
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

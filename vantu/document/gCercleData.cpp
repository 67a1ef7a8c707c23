#include "vantu/document/gCercleData.h"

namespace vantu::document {

const filer::TClassInfo& TCercleData::StaticClassInfo() {
    using namespace filer::published;
    static const filer::TClassInfo info = filer::TClassInfo::Of<TCercleData, TGlyphData_Ge>(
        "TCercleData", withBaseProperties({}, TBaseLayout::Shape,
                                          {
                                              Boolean("Proportional", &TCercleData::Proportional),
                                              Float("Ratio", &TCercleData::Ratio),
                                          }));
    return info;
}

TCercleData::TCercleData(filer::TComponent* Owner) : TGlyphData_Ge(Owner) {
    Kind = gkEllipse;
}

std::unique_ptr<TCercleData> TCercleData::CreateAt(double X, double Y) {
    auto c = std::make_unique<TCercleData>();
    c->InitAt(X, Y);
    c->Proportional = false;
    return c;
}

std::unique_ptr<TCercleData> TCercleData::CreateCopy(const TCercleData& Source) {
    auto c = CreateAt(Source.XOrigin, Source.YOrigin);
    c->Proportional = Source.Proportional;
    c->Ratio = Source.Ratio;
    c->AssignProperties(Source);
    return c;
}

std::unique_ptr<TGlyphData_Ge> TCercleData::Clone() const {
    return CreateCopy(*this);
}

void TCercleData::AssignProperties(const TGlyphData_Ge& Source) {
    TGlyphData_Ge::AssignProperties(Source);
    if (auto* c = dynamic_cast<const TCercleData*>(&Source)) {
        Proportional = c->Proportional;
        Ratio = c->Ratio;
    }
}

} // namespace vantu::document

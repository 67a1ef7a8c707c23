#include "vantu/document/gStripeData.h"

namespace vantu::document {

const filer::TClassInfo& TStripeData::StaticClassInfo() {
    using namespace filer::published;
    using S = TStripeData;
    static const filer::TClassInfo info = filer::TClassInfo::Of<TStripeData, TGlyphData_Ge>(
        "TStripeData", withBaseProperties({}, TBaseLayout::Stripe,
                                          {
                                              Boolean("EncodeT1", &S::EncodeT1),
                                              String("DataTrackT1", &S::DataTrackT1),
                                              String("DynamicFieldT1", &S::DynamicFieldT1),
                                              Boolean("EncodeT2", &S::EncodeT2),
                                              String("DataTrackT2", &S::DataTrackT2),
                                              String("DynamicFieldT2", &S::DynamicFieldT2),
                                              Boolean("EncodeT3", &S::EncodeT3),
                                              String("DataTrackT3", &S::DataTrackT3),
                                              String("DynamicFieldT3", &S::DynamicFieldT3),
                                              Enumeration("EncodingMode", &S::EncodingMode,
                                                          EnumIdentifierList<TEncodingMode>()),
                                          }));
    return info;
}

TStripeData::TStripeData(filer::TComponent* Owner) : TGlyphData_Ge(Owner) {
    Kind = gkStripe;
    EncodingMode = emISO;
}

std::unique_ptr<TStripeData> TStripeData::CreateAt(double X, double Y) {
    auto s = std::make_unique<TStripeData>();
    s->InitAt(X, Y);
    return s;
}

std::unique_ptr<TStripeData> TStripeData::CreateCopy(const TStripeData& Source) {
    auto s = CreateAt(Source.XOrigin, Source.YOrigin);
    s->AssignProperties(Source);
    return s;
}

std::unique_ptr<TGlyphData_Ge> TStripeData::Clone() const {
    return CreateCopy(*this);
}

void TStripeData::AssignProperties(const TGlyphData_Ge& Source) {
    TGlyphData_Ge::AssignProperties(Source);
    if (auto* s = dynamic_cast<const TStripeData*>(&Source)) {
        EncodeT1 = s->EncodeT1;
        DataTrackT1 = s->DataTrackT1;
        DynamicFieldT1 = s->DynamicFieldT1;
        EncodeT2 = s->EncodeT2;
        DataTrackT2 = s->DataTrackT2;
        DynamicFieldT2 = s->DynamicFieldT2;
        EncodeT3 = s->EncodeT3;
        DataTrackT3 = s->DataTrackT3;
        DynamicFieldT3 = s->DynamicFieldT3;
        EncodingMode = s->EncodingMode;
    }
}

QString TStripeData::GetVariableNames() const {
    const QString names = (EncodeT1 ? DynamicFieldT1 : QString()) + "|" +
                          (EncodeT2 ? DynamicFieldT2 : QString()) + "|" +
                          (EncodeT3 ? DynamicFieldT3 : QString()) + "|";
    return names == "|||" ? QString() : names;
}

} // namespace vantu::document

#pragma once

#include "common/zEnumDefs.h"
#include "vantu/document/gGlyphData_Ge.h"

namespace vantu::document {

// The magnetic stripe of a card: three tracks, each encoded or not, with fixed data or the
// name of the variable field that feeds it.
class TStripeData : public TGlyphData_Ge {
    VANTU_PERSISTENT(TStripeData)
public:
    explicit TStripeData(filer::TComponent* Owner = nullptr);
    static std::unique_ptr<TStripeData> CreateAt(double X, double Y);
    static std::unique_ptr<TStripeData> CreateCopy(const TStripeData& Source);
    std::unique_ptr<TGlyphData_Ge> Clone() const override;
    void AssignProperties(const TGlyphData_Ge& Source) override;
    // The field names of the encoded tracks, each followed by "|"; empty when no encoded track
    // names a field.
    QString GetVariableNames() const override;

    bool EncodeT1 = false;
    QString DataTrackT1;
    QString DynamicFieldT1;
    bool EncodeT2 = false;
    QString DataTrackT2;
    QString DynamicFieldT2;
    bool EncodeT3 = false;
    QString DataTrackT3;
    QString DynamicFieldT3;
    TEncodingMode EncodingMode = emISO;
};

} // namespace vantu::document

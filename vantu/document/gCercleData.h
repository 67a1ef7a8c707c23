#pragma once

#include "vantu/document/gGlyphData_Ge.h"

namespace vantu::document {

// An ellipse; while Proportional holds, a resize keeps the width-to-height Ratio.
class TCercleData : public TGlyphData_Ge {
    VANTU_PERSISTENT(TCercleData)
public:
    explicit TCercleData(filer::TComponent* Owner = nullptr);
    static std::unique_ptr<TCercleData> CreateAt(double X, double Y);
    static std::unique_ptr<TCercleData> CreateCopy(const TCercleData& Source);
    std::unique_ptr<TGlyphData_Ge> Clone() const override;
    void AssignProperties(const TGlyphData_Ge& Source) override;

    bool Proportional = false;
    double Ratio = 0;
};

} // namespace vantu::document

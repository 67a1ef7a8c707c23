#pragma once

#include "vantu/document/gGlyphData_Ge.h"

namespace vantu::document {

// A rectangle with rounded corners (RadiusX, RadiusY).
class TRectData : public TGlyphData_Ge {
    VANTU_PERSISTENT(TRectData)
public:
    explicit TRectData(filer::TComponent* Owner = nullptr);
    static std::unique_ptr<TRectData> CreateAt(double X, double Y);
    static std::unique_ptr<TRectData> CreateCopy(const TRectData& Source);
    std::unique_ptr<TGlyphData_Ge> Clone() const override;
    void AssignProperties(const TGlyphData_Ge& Source) override;

    double RadiusX = 0;
    double RadiusY = 0;
};

} // namespace vantu::document

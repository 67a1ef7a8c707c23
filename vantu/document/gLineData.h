#pragma once

#include "vantu/document/gGlyphData_Ge.h"

namespace vantu::document {

// A straight line from its origin to its end point; either end may be the left or upper one.
// Width and Height are the extents the line glyph keeps.
class TLineData : public TGlyphData_Ge {
    VANTU_PERSISTENT(TLineData)
public:
    explicit TLineData(filer::TComponent* Owner = nullptr);
    // A new line of a drawing tool: both ends at (X, Y).
    static std::unique_ptr<TLineData> CreateAt(double X, double Y);
    // Built field by field: the origin is rounded to whole units, the copy is neither locked,
    // selected nor modified.
    static std::unique_ptr<TLineData> CreateCopy(const TLineData& Source);
    std::unique_ptr<TGlyphData_Ge> Clone() const override;
    void SetAngle(int32_t Value) override;
    void ComputeRotatedPoint(int32_t AAngle, TDoublePoint& Point, double NewX, double NewY,
                             double OldX, double OldY, double AWidth,
                             double AHeight) const override;

    double XEnd = 0;
    double YEnd = 0;

private:
    // The rotation centre lies half an extent from the origin towards the end point.
    TDoublePoint Direction() const;
};

} // namespace vantu::document

#pragma once

#include "vantu/document/gMonoGlyph.h"

#include <QPoint>
#include <QString>

// The diagonal pattern over an object whose content comes from a variable field, with a tag
// naming the field when the view asks for it. It sits directly above the object, never prints
// and never changes it.
namespace vantu::document {

// The six corners of a tag box around Centre for a name TextW x TextH pixels, with points of
// depth Radius on its left and right sides, and where the name starts.
struct TTagShape {
    QPoint Corners[6];
    QPoint TextStart;
};
TTagShape TagShape(const TDoublePoint& Centre, int32_t TextW, int32_t TextH, int32_t Radius);

class THatch : public TMonoGlyph {
public:
    // Outer, when given, is the decorator above the object; the object makes the hatch its
    // decorator itself.
    THatch(TGlyph_Ge* Glyph, TMonoGlyph* Outer);

    void Draw(QPainter& Canvas, TViewData& View) override;
    void TransformShape() override;
    void BuildShape() override;
    TGlyph_Ge* GetDeselected() override { return this; }
    void ApplyToGlyph() override {}
    void DrawTag(QPainter& Canvas, const TDoublePoint& Centre, const QString& Name);

protected:
    virtual TDoublePoint FrameSize();
};

// Pictures.
class TBHatch : public THatch {
public:
    using THatch::THatch;
};

// Texts.
class TTHatch : public THatch {
public:
    using THatch::THatch;
    bool HitTextArea(int32_t, int32_t) override { return false; }
};

// Linear barcodes: the width is held in printer dots.
class TBCHatch : public THatch {
public:
    using THatch::THatch;
    void UpdateFromData(TGlyphData_Ge& AData) override;

protected:
    TDoublePoint FrameSize() override;
};

// Two-dimensional barcodes: both sizes in dots of the view's device.
class TBC2DHatch : public THatch {
public:
    using THatch::THatch;
    void UpdateFromData(TGlyphData_Ge& AData) override;
    bool IsSelectable() const override { return Inner->IsSelectable(); }

protected:
    TDoublePoint FrameSize() override;
};

} // namespace vantu::document

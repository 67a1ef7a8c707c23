#pragma once

#include "vantu/document/gBarcode2DData.h"
#include "vantu/document/gBuffer.h"
#include "vantu/document/gGlyph_Ge.h"

#include <QImage>
#include <QRegion>

namespace vantu::document {
class TBC2DHatch;
}

// The drawn two-dimensional barcode: the module pattern the Matrixcode library builds for its
// data, coloured, turned to the object's angle and stretched into its frame on screen and on
// paper; the value of its variable field at print time; the in-place editing hint.
namespace vantu::objects {

using document::TDoubleRect;
using document::TGeometricGlyph;
using document::TGlyph_Ge;
using document::TViewData;

class TBarcode2D : public TGeometricGlyph {
public:
    explicit TBarcode2D(document::TBarcode2DData* AData);
    ~TBarcode2D() override;

    void UpdateRotatedOrigin() override;
    // Turns the pattern buffer by Angle: 90 a quarter counter-clockwise, 270 clockwise.
    virtual void RotatePattern(int32_t Angle);
    void Draw(QPainter& Canvas, TViewData& View) override;
    void PrintTo(IPrinter_It& Printer, TViewData& View) override;
    TGlyph_Ge* CreateGrip() override;
    bool HitTest(double X, double Y) override;
    bool IntersectsRect(const TDoubleRect& R) override;
    void UpdateFromData(document::TGlyphData_Ge& AData) override;
    QString GetVariableName() const override;
    void SetVariableValue(const QString& Value) override;
    void MergeVariableValue(const QString& Value) override { SetVariableValue(Value); }
    void CommitResize() override;
    bool IsInEditArea(int32_t X, int32_t Y) override;
    void TransformShape() override;
    void BuildShape() override;
    void AdjustShape() override;
    virtual document::TBuffer* GetPatternBuffer() { return &PatternBuffer; }
    virtual void ShowValueHint(bool Show, QPainter& Canvas);

    document::TBarcode2DData* Barcode2DData() const {
        return static_cast<document::TBarcode2DData*>(Data);
    }

    document::TBuffer PatternBuffer;
    QImage PatternBitmap;
    QString DesignValue;
    QRegion HintRegion;
    QRect HintRect;
    QImage SavedBackground;
    QRect HintBox;
    bool HintShown = false;
    document::TBC2DHatch* VariableHatch = nullptr;

private:
    // The pattern in Colour on a ground that lets the fill show, turned by Angle; false when
    // the library builds none for the data.
    bool preparePattern(document::TColor Colour, int32_t Angle);
    // The frame's top-left on the view and its size, by angle; the two-module inset of PDF417.
    QRectF frameOf(int32_t Angle, double Zoom) const;
    QRectF targetOf(const QRectF& Frame, double Zoom) const;
    void logNoPattern(const QString& Why) const;
    TDoublePoint sizeUnits();
    QString m_loggedValue;
};

} // namespace vantu::objects

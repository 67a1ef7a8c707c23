#pragma once

#include "vantu/document/gBitmapData.h"
#include "vantu/document/gGlyph_Ge.h"

// What the raster and the metafile picture glyphs share: the frame turned about its middle,
// hits inside it, where the picture lands for a turn, and the options they write back.
namespace vantu::objects {

using document::TBitmapData;
using document::TDoubleRect;
using document::TGeometricGlyph;
using document::TGlyph_Ge;
using document::TViewData;

// The file a print-time picture value names ("@" in front allowed), when it may be read:
// inside the data root, the images folder or the document's folder, with no ".." step and
// links resolved; empty otherwise.
QString ReadablePictureFile(const QString& Value, const QString& DocumentFolder);
// A stretch coefficient of 0 (never set) counts as 1.
double StretchOf(double Coefficient);

class TPictureGlyph : public TGeometricGlyph {
public:
    explicit TPictureGlyph(TBitmapData* AData);
    ~TPictureGlyph() override;

    TGlyph_Ge* CreateGrip() override;
    bool HitTest(double X, double Y) override;
    bool IntersectsRect(const TDoubleRect& R) override;
    QString GetVariableName() const override { return VariableName; }
    void StoreGeometry() override;
    void TransformShape() override;
    void BuildShape() override;

    TBitmapData* Picture() const { return static_cast<TBitmapData*>(Data); }

    bool Proportional = false;
    double Ratio = 0;
    double StretchCoeffX = 1, StretchCoeffY = 1;
    QString VariableName;
    bool HasVariable = false;
    bool NeedsRender = true, ViewAngleChanged = false;
    int32_t LastViewAngle = 0;
    // Where relative print-time picture paths are looked for; the print view sets it.
    QString DocumentFolder;

protected:
    // The common part of an update; True when the picture must be rendered again.
    void takeData(TBitmapData& D);
    // The view points turned by the angle, for drawing and printing.
    void turnViewPoints();
    // The rectangle the picture fills for a turn of Turn degrees at Zoom, from the view point
    // that then lies top-left.
    QRectF placed(int32_t Turn, double Zoom) const;
    // Tells the log that a non-empty value left the picture out.
    void logUnprinted(const QString& Value) const;
};

} // namespace vantu::objects

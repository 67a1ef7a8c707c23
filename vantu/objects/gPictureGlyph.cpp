/*
 * Keeps the geometry and settings of a picture object on a label and finds the file its variable
 * names. takeData copies the settings from the data and raises NeedsRender when the picture must
 * be drawn again. BuildShape derives four corners and a rotation about their centre, which hit
 * testing rebuilds before use. placed works from ViewPoints instead, to give the upright rectangle
 * for a quarter turn.
 */
#include "vantu/objects/gPictureGlyph.h"

#include "common/zErrorMg.h"
#include "common/zVntIniFile.h"
#include "vantu/document/gMonoGlyph.h"
#include "vantu/document/gText_Ge.h"
#include "vantu/objects/gBGrip.h"
#include "vantu/objects/gGlyphChain.h"

namespace vantu::objects {

using namespace document;

double StretchOf(double Coefficient) {
    return Coefficient == 0 ? 1.0 : Coefficient;
}

// A leading "@" is optional. The images folder is tried only when the first search finds nothing,
// and an empty result means neither search found a file.
QString ReadablePictureFile(const QString& Value, const QString& DocumentFolder) {
    const QString Path = Value.startsWith(u'@') ? Value.mid(1) : Value;
    if (Path.isEmpty())
        return QString();
    // The rule of a text's "@" file, with the images folder as one more place.
    QString Real = ReadableTextFile(Path, DocumentFolder);
    if (Real.isEmpty())
        Real = ReadableTextFile(Path, GetImagesDirectoryOnDisk());
    return Real;
}

TPictureGlyph::TPictureGlyph(TBitmapData* AData) : TGeometricGlyph(AData, true) {
    ShapePoints.assign(4, {});
    TransformedPoints.assign(4, {});
}

TPictureGlyph::~TPictureGlyph() {
    FreeDecorators(*this);
}

void TPictureGlyph::takeData(TBitmapData& D) {
    // The comparison comes before the base class update, while Angle still holds its earlier
    // value.
    if (D.Angle != Angle || ViewAngleChanged)
        NeedsRender = true;
    TGeometricGlyph::UpdateFromData(D);
    Proportional = D.Proportional;
    Ratio = D.Ratio;
    VariableName = D.DynamicsFieldName;
    StretchCoeffX = D.StretchCoeffX;
    StretchCoeffY = D.StretchCoeffY;
    // Clearing the flag in the data makes one change request one rendering; a later call with the
    // same data does not raise NeedsRender for it again.
    if (D.PictureChanged) {
        D.PictureChanged = false;
        NeedsRender = true;
    }
    HasVariable = !VariableName.isEmpty();
}

void TPictureGlyph::BuildShape() {
    // The corner order matters: HitTest takes the horizontal limits from the first two corners and
    // the vertical ones from the first and third, and the centre is midway between the first and
    // third.
    ShapePoints = {{XOrigin, YOrigin},
                   {XOrigin + Width, YOrigin},
                   {XOrigin + Width, YOrigin + Height},
                   {XOrigin, YOrigin + Height}};
    Matrix = RotationAboutPoint(MidPoint(ShapePoints[0], ShapePoints[2]), Angle);
}

void TPictureGlyph::TransformShape() {
    BuildShape();
    TGeometricGlyph::TransformShape();
}

void TPictureGlyph::turnViewPoints() {
    RotateAbout(ViewPoints, MidPoint(ViewPoints[0], ViewPoints[2]), Angle);
}

QRectF TPictureGlyph::placed(int32_t Turn, double Zoom) const {
    // Brings any turn, negative ones too, to a corner index from 0 to 3: -90 becomes 270 and gives
    // 3, 450 becomes 90 and gives 1. Odd indexes are quarter turns, for which width and height
    // change places.
    const int Index = ((Turn % 360 + 360) % 360 / 90) % 4;
    const TDoublePoint P = ViewPoints[static_cast<size_t>(Index)];
    const bool Quarter = Index % 2 == 1;
    const double W = Quarter ? Height : Width, H = Quarter ? Width : Height;
    // Each edge is rounded from its exact position, not from an already rounded corner plus a
    // size.
    return QRectF(QPointF(RoundEven(P.X), RoundEven(P.Y)),
                  QPointF(RoundEven(P.X + Zoom * W), RoundEven(P.Y + Zoom * H)));
}

bool TPictureGlyph::HitTest(double X, double Y) {
    TransformShape();
    TAffineMatrix Inverse;
    // The point is turned back instead of the box, so plain comparisons with the unturned corners
    // suffice. A matrix without an inverse counts as a miss.
    if (!InvertMatrix(Matrix, Inverse))
        return false;
    const TDoublePoint P = TransformPoint({X, Y}, Inverse);
    // Half the pen width extends the box on every side: a pen of 4 still hits 2 units outside.
    const double D = PenWidth / 2.0;
    return ShapePoints[0].X - D <= P.X && P.X <= ShapePoints[1].X + D &&
           ShapePoints[0].Y - D <= P.Y && P.Y <= ShapePoints[2].Y + D;
}

bool TPictureGlyph::IntersectsRect(const TDoubleRect& R) {
    TransformShape();
    return PointsInRect(ShapePoints, R) || PolygonCrossesRect(ShapePoints, R);
}

void TPictureGlyph::StoreGeometry() {
    TGeometricGlyph::StoreGeometry();
    Picture()->Proportional = Proportional;
    Picture()->Ratio = Ratio;
}

TGlyph_Ge* TPictureGlyph::CreateGrip() {
    return new TBGrip(OutermostGlyph(this));
}

void TPictureGlyph::logUnprinted(const QString& Value) const {
    const QString Path = Value.startsWith(u'@') ? Value.mid(1) : Value;
    // An empty value, or "@" alone, names no picture and is not logged as an error.
    if (Path.isEmpty())
        return;
    // Passing both strings to one arg call keeps a "%2" inside the path from being taken as a
    // placeholder.
    LogError(QStringLiteral("gPictureGlyph"), QStringLiteral("TPictureGlyph"),
             QStringLiteral("SetVariableValue"),
             QStringLiteral("The picture \"%1\" of the field %2 cannot be read; the picture is "
                            "not printed")
                 .arg(Path, VariableName),
             nullptr, Continuable);
}

} // namespace vantu::objects

#include "vantu/document/gBHatch.h"

#include "common/ProgramState.h"
#include "common/zConvert.h"
#include "common/zEnumDefs.h"
#include "common/zVntIniFile.h"
#include "vantu/document/gBuffer.h"

#include <QFontMetrics>
#include <QPainter>
#include <QPolygon>

namespace vantu::document {

namespace {
constexpr TColor HatchColor = 0xFF5555;
constexpr uint8_t TagDisplayMode = 8;
} // namespace

THatch::THatch(TGlyph_Ge* Glyph, TMonoGlyph* Outer) : TMonoGlyph(Glyph) {
    // The object links itself to the hatch; the base made the hatch its decorator already,
    // which the object's own code would do next anyway.
    Decorator = Outer;
    if (Outer)
        Outer->SetInner(this);
    ShapePoints.assign(4, {});
    TransformedPoints.assign(4, {});
}

TDoublePoint THatch::FrameSize() {
    return {Width, Height};
}

void THatch::BuildShape() {
    const TDoublePoint S = FrameSize();
    ShapePoints = {{XOrigin, YOrigin},
                   {XOrigin + S.X, YOrigin},
                   {XOrigin + S.X, YOrigin + S.Y},
                   {XOrigin, YOrigin + S.Y}};
    Matrix = RotationAboutPoint(MidPoint(ShapePoints[0], ShapePoints[2]), Angle);
}

void THatch::TransformShape() {
    BuildShape();
    TGeometricGlyph::TransformShape();
}

void THatch::Draw(QPainter& Canvas, TViewData& View) {
    TMonoGlyph::Draw(Canvas, View);
    Resolution = View.Resolution;
    ViewPoints.assign(4, {});
    TransformShape();
    Canvas.save();
    Canvas.setPen(QPen(ColorOf(HatchColor), 1));
    Canvas.setBrush(BrushOf(HatchColor, bsFDiagonal));
    View.TransformPoints(ShapePoints, ViewPoints);
    Matrix = RotationAboutPoint(MidPoint(ViewPoints[0], ViewPoints[2]), Angle);
    vantu::document::TransformPoints(ViewPoints, ViewPoints, Matrix);
    DrawDoublePolygon(Canvas, ViewPoints);
    if (View.DisplayModes & TagDisplayMode)
        DrawTag(Canvas, MidPoint(ViewPoints[0], ViewPoints[2]), Inner->GetVariableName());
    Canvas.restore();
    ViewPoints.clear();
}

void THatch::DrawTag(QPainter& Canvas, const TDoublePoint& Centre, const QString& Name) {
    RTagInfos Tag;
    GetTagInfos(Tag);
    QFont Font(Tag.FontName.isEmpty() ? QStringLiteral("Tahoma") : Tag.FontName);
    Font.setPixelSize(std::max(1, Tag.FontHeight));
    Canvas.setFont(Font);
    Canvas.setPen(ColorOf(Tag.PenColor));
    Canvas.setBrush(QBrush(ColorOf(Tag.BrushColor), Qt::SolidPattern));
    const QFontMetrics M(Font);
    const int32_t TextW = M.horizontalAdvance(Name);
    const int32_t TextH = M.height();
    const TTagShape Shape = TagShape(Centre, TextW, TextH, Tag.Radius);
    const QPoint& P1 = Shape.Corners[0];
    const QPoint& P2 = Shape.Corners[1];
    const QPoint& P4 = Shape.Corners[3];
    Canvas.drawPolygon(Shape.Corners, 6);
    Canvas.save();
    Canvas.setClipRect(QRect(P1, QPoint(P4.x() - 1, P4.y() - 1)));
    Canvas.setPen(ColorOf(Tag.FontColor));
    Canvas.drawText(Shape.TextStart.x(), Shape.TextStart.y() + M.ascent(), Name);
    Canvas.restore();
    Canvas.setPen(ColorOf(Tag.PenColor));
    Canvas.drawLine(P1, P2);
}

TTagShape TagShape(const TDoublePoint& Centre, int32_t TextW, int32_t TextH, int32_t Radius) {
    const int32_t W = TextW + 4, H = TextH + 4;
    const int32_t HW = W / 2, HH = H / 2;
    const int32_t X0 = RoundEven(Centre.X) - HW;
    const int32_t Y0 = RoundEven(Centre.Y) - HH;
    TTagShape S;
    S.Corners[0] = QPoint(X0, Y0);
    S.Corners[1] = QPoint(X0 + 2 * HW, Y0);
    S.Corners[2] = QPoint(X0 + 2 * HW + Radius, Y0 + HH);
    S.Corners[3] = QPoint(X0 + 2 * HW, Y0 + 2 * HH);
    S.Corners[4] = QPoint(X0, Y0 + 2 * HH);
    S.Corners[5] = QPoint(X0 - Radius, Y0 + HH);
    const QPoint& P1 = S.Corners[0];
    const QPoint& P4 = S.Corners[3];
    const int32_t DX = (P4.x() - P1.x() - TextW) / 2;
    const int32_t DY = std::max(0, (P4.y() - P1.y() - TextH) / 2);
    S.TextStart = QPoint(P1.x() + DX, P1.y() + DY);
    return S;
}

void TBCHatch::UpdateFromData(TGlyphData_Ge& AData) {
    TMonoGlyph::UpdateFromData(AData);
    Width = Inner->GetWidth();
    Height = Inner->GetHeight();
    if (Decorator)
        Decorator->UpdateFromData(AData);
}

TDoublePoint TBCHatch::FrameSize() {
    TDoublePoint W{Width, Width};
    DotsToPixel(programState().PrinterResolution, Width, W);
    return {W.X, GetRealGlyph()->GetHeight()};
}

void TBC2DHatch::UpdateFromData(TGlyphData_Ge& AData) {
    TMonoGlyph::UpdateFromData(AData);
    Width = Inner->GetWidth();
    Height = Inner->GetHeight();
    if (Decorator)
        Decorator->UpdateFromData(AData);
}

TDoublePoint TBC2DHatch::FrameSize() {
    TDoublePoint W{Width, Width}, H{Height, Height};
    DotsToPixel(Resolution, Width, W);
    DotsToPixel(Resolution, Height, H);
    return {W.X, H.Y};
}

} // namespace vantu::document

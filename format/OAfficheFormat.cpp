/*
 * Paints the previews of a label format: one label alone, or its labels laid out on a roll or a
 * page, with an arrow on the dimension being highlighted. Sizes in tenths of a millimetre are
 * scaled to fit the picture and rounded to pixels before anything is placed. A layout moves one
 * shared TLabelGr from place to place and has it draw itself there, so its Left and Top hold only
 * for the label being drawn. What passes the edge of the support is painted in a second pass under
 * another clip.
 */
#include "format/OAfficheFormat.h"

#include "common/zUtils.h"

#include <QFontMetrics>
#include <QPainter>
#include <QPainterPath>
#include <QPolygon>
#include <QRegion>

#include <algorithm>

namespace vantu::format {

namespace {

const QColor Background(0xFF, 0xFF, 0xE1);
const QColor Silver(0xC0, 0xC0, 0xC0);
const QColor ArrowColour(0, 0, 0xFF);
const QColor Overflow(0xFF, 0, 0);

QPen solidPen(const QColor& Colour) {
    // Width 0 is Qt's cosmetic pen: one pixel wide whatever the painter's transform.
    QPen pen(Colour);
    pen.setWidth(0);
    return pen;
}

QPen dottedPen(const QColor& Colour) {
    QPen pen = solidPen(Colour);
    pen.setStyle(Qt::DotLine);
    return pen;
}

// A rectangle as the system gives it, right and bottom outside it, outlined by a one-pixel
// pen on its inner edge.
QRect outlineRect(int Left, int Top, int Right, int Bottom) {
    // Qt strokes one pixel beyond the width it is given, so a frame 10 pixels wide is passed as 9
    // and covers columns 0 to 9.
    return QRect(Left, Top, Right - Left - 1, Bottom - Top - 1);
}

void drawFrame(QPainter& Canvas, int Width, int Height) {
    Canvas.setPen(solidPen(Qt::black));
    Canvas.setBrush(Background);
    Canvas.drawRect(outlineRect(0, 0, Width, Height));
}

// What overflows the support: red dotted outlines over a red forward-diagonal hatch.
void useOverflowTools(QPainter& Canvas) {
    Canvas.setPen(dottedPen(Overflow));
    Canvas.setBrush(QBrush(Overflow, Qt::FDiagPattern));
    // Opaque mode fills the gaps of the dots and of the hatch with white. Painter state set here
    // stays on, so the code that draws next has to reset it.
    Canvas.setBackgroundMode(Qt::OpaqueMode);
    Canvas.setBackground(Qt::white);
}

double smaller(double A, double B) {
    return std::min(A, B);
}

} // namespace

// ---- one label ------------------------------------------------------------------------------

void TLabelGr::ComputePixelSizes() {
    // Scale must be set before this runs. The drawing methods call it each time, so a new scale or
    // shape takes effect at the next draw.
    WidthPx = RoundToInt(Shape->LabWidth * Scale);
    HeightPx = RoundToInt(Shape->LabHeight * Scale);
    RadiusXPx = RoundToInt(Shape->XRadius * Scale);
    RadiusYPx = RoundToInt(Shape->YRadius * Scale);
}

void TLabelGr::drawOutline(QPainter& Canvas) {
    // The + 1 cancels the - 1 in outlineRect: the outline runs from Left to Left + WidthPx
    // inclusive, so labels placed exactly WidthPx apart share one line.
    Canvas.drawRoundedRect(outlineRect(Left, Top, Left + WidthPx + 1, Top + HeightPx + 1),
                           RadiusXPx, RadiusYPx, Qt::AbsoluteSize);
}

void TLabelGr::DrawShape(QPainter& Canvas, bool WithBackground) {
    ComputePixelSizes();
    if (WithBackground && Shape->HasPicture()) {
        // The outline goes over the picture and must not be filled, or it would hide it. The
        // caller's brush comes back at the end for the next label.
        const QBrush brush = Canvas.brush();
        Canvas.setBrush(Qt::NoBrush);
        QPainterPath clip;
        clip.addRoundedRect(QRectF(Left, Top, WidthPx + 1, HeightPx + 1), RadiusXPx, RadiusYPx,
                            Qt::AbsoluteSize);
        Canvas.save();
        // Intersecting keeps the clip the caller has set, and the restore below brings it back
        // unchanged.
        Canvas.setClipPath(clip, Qt::IntersectClip);
        Canvas.drawImage(QRect(Left, Top, WidthPx, HeightPx), Shape->Picture);
        Canvas.restore();
        Canvas.setBrush(Qt::NoBrush);
        drawOutline(Canvas);
        Canvas.setBrush(brush);
        return;
    }
    drawOutline(Canvas);
}

void TLabelGr::DrawNumbered(QPainter& Canvas, const QString& Text) {
    ComputePixelSizes();
    drawOutline(Canvas);
    const QFontMetrics metrics(Canvas.font());
    const int width = metrics.horizontalAdvance(Text);
    const int height = metrics.height();
    // The number is left out unless more than 4 pixels remain in both directions: a text 12 pixels
    // wide needs a label of at least 17.
    if (width + 4 >= WidthPx || height + 4 >= HeightPx)
        return;
    const int x = (2 * Left + WidthPx) / 2 - width / 2;
    const int y = (2 * Top + HeightPx) / 2 - height / 2;
    // The text keeps its own colour whatever outlines the label.
    const QPen pen = Canvas.pen();
    const Qt::BGMode mode = Canvas.backgroundMode();
    Canvas.setPen(Qt::black);
    // The overflow pass draws in opaque mode, which would put a white box behind the number.
    Canvas.setBackgroundMode(Qt::TransparentMode);
    // drawText takes the baseline, not the top of the text, hence the added ascent.
    Canvas.drawText(x, y + metrics.ascent(), Text);
    Canvas.setBackgroundMode(mode);
    Canvas.setPen(pen);
}

// Works from the position and pixel sizes of the latest draw, so the label has to be drawn first.
// A code that is no label dimension gives a null line.
QLine TLabelGr::DimensionLine(uint8_t Code) const {
    const int L = Left, T = Top, W = WidthPx, H = HeightPx, RX = RadiusXPx, RY = RadiusYPx;
    switch (Code) {
    case hlLabelWidth:
        return QLine(L + 1, T + H / 2, L + W - 1, T + H / 2);
    case hlLabelHeight:
        return QLine(L + W / 2, T + 1, L + W / 2, T + H - 1);
    case hlXRadius:
        return QLine(L + 1, T + RY, L + RX, T + RY);
    case hlYRadius:
        return QLine(L + RX, T + 1, L + RX, T + RY);
    default:
        return QLine();
    }
}

// ---- arrows ---------------------------------------------------------------------------------

void TAfficheFleche::DrawArrow(QPainter& Canvas, QLine Line) {
    QPoint p1 = Line.p1(), p2 = Line.p2();
    // Vertical and MidPoint are kept for DrawLeader, which therefore has to run after this method.
    Vertical = p1.x() == p2.x();
    // The sign lets one list of points serve both directions. For a horizontal line from (0, 0) to
    // (100, 0) the barbs at the first tip end at (3, -3) and (3, 3).
    const int s = Vertical ? 1 : -1;
    const int span = Vertical ? std::abs(p2.y() - p1.y()) : std::abs(p2.x() - p1.x());
    // Under 10 pixels there is no room for two heads inside the line. With the ends swapped the
    // barbs fall outside it and the heads point inwards.
    if (span < 10)
        std::swap(p1, p2);
    MidPoint = p1 + QPoint((p2.x() - p1.x()) / 2, (p2.y() - p1.y()) / 2);
    // The path comes back to each tip between its barbs, so the shaft and both heads are a single
    // polyline.
    const QPoint points[] = {{p1.x() + 3, p1.y() + 3 * s}, p1, {p1.x() - 3 * s, p1.y() + 3}, p1, p2,
                             {p2.x() + 3 * s, p2.y() - 3}, p2, {p2.x() - 4, p2.y() - 4 * s}};
    Canvas.drawPolyline(points, 8);
}

void TAfficheFleche::DrawLeader(QPainter& Canvas, QPoint Anchor) {
    const QPen pen = Canvas.pen();
    QPen dotted = pen;
    dotted.setStyle(Qt::DotLine);
    Canvas.setPen(dotted);
    Canvas.setBrush(Qt::NoBrush);
    if (Vertical) {
        // The leader leaves the edge for 20 pixels, turns to the height of the arrow's middle and
        // meets the upright shaft at a right angle: from (0, 140) to a middle at (160, 117) it
        // passes (20, 140) and (20, 117).
        const int dx = Anchor.x() < MidPoint.x() ? 20 : -20;
        const QPoint points[] = {
            Anchor, {Anchor.x() + dx, Anchor.y()}, {Anchor.x() + dx, MidPoint.y()}, MidPoint};
        Canvas.drawPolyline(points, 4);
    } else {
        const QPoint points[] = {Anchor, {MidPoint.x(), Anchor.y()}, MidPoint};
        Canvas.drawPolyline(points, 3);
    }
    Canvas.setPen(pen);
}

void TAfficheFleche::Draw(QPainter& Canvas, QPoint Anchor, QLine Line) {
    Canvas.setPen(solidPen(ArrowColour));
    DrawArrow(Canvas, Line);
    DrawLeader(Canvas, Anchor);
}

// ---- the label picture ----------------------------------------------------------------------

void TAfficheLabel::Draw() {
    const TLabelFormat& shape = *LabelGroup->Shape;
    // The label fits into 250 by 165 pixels with its proportions kept: 1000 by 500 tenths gives
    // min(0.25, 0.33) = 0.25. With a zero size the scale stays as it was, which avoids the
    // division.
    if (shape.LabWidth != 0 && shape.LabHeight != 0)
        LabelGroup->Scale = smaller(250.0 / shape.LabWidth, 165.0 / shape.LabHeight);
    const double scale = LabelGroup->Scale;
    // Centres the label on (167.5, 117.5): a height of 500 at scale 0.25 gives Top = 117.5 - 62.5
    // = 55.
    LabelGroup->Left = RoundToInt(167.5 - shape.LabWidth * scale / 2);
    LabelGroup->Top = RoundToInt(117.5 - shape.LabHeight * scale / 2);

    QPainter canvas(Canvas);
    drawFrame(canvas, LabelPictureWidth, LabelPictureHeight);
    canvas.setBrush(Qt::white);
    LabelGroup->DrawShape(canvas, true);
    if (Highlight == hlNone)
        return;
    QPoint anchor;
    switch (Highlight) {
    case hlLabelWidth:
        anchor = QPoint(0, 84);
        break;
    case hlLabelHeight:
        anchor = QPoint(0, 140);
        break;
    case hlXRadius:
        anchor = QPoint(LabelPictureWidth, 84);
        break;
    case hlYRadius:
        anchor = QPoint(LabelPictureWidth, 140);
        break;
    default:
        return;
    }
    Arrow.Draw(canvas, anchor, LabelGroup->DimensionLine(Highlight));
}

// ---- layouts --------------------------------------------------------------------------------

std::unique_ptr<TAfficheLayout>
TAfficheLayout::Create(QPaintDevice* Canvas, const TFormatGen* EditedFormat, TLabelGr* LabelGroup) {
    switch (EditedFormat->Kind()) {
    case fkSimple:
        return std::make_unique<TAfficheSimple>(Canvas, EditedFormat, LabelGroup);
    case fkMultiple:
        return std::make_unique<TAfficheMultiple>(Canvas, EditedFormat, LabelGroup);
    case fkPage:
        return std::make_unique<TAffichePage>(Canvas, EditedFormat, LabelGroup);
    default:
        // Kinds without a layout give a null pointer, which the caller has to check for.
        return nullptr;
    }
}

int TAfficheLayout::px(double Tenths) const {
    // Each length is rounded on its own, so sums can drift: at scale 0.25 three gaps of 5 take 1 +
    // 1 + 1 = 3 pixels, while 15 in one piece takes 4.
    return RoundToInt(Tenths * Scale);
}

double TAfficheLayout::BlockExtent(double Offset, double Block, double Support) const {
    // Length covered by support and label block together. With a block of 400 on a support of 420,
    // an offset of 50 gives max(450, 420) = 450, and -50 gives max(400, 470) = 470, as the block
    // then starts before the support.
    return Offset >= 0 ? std::max(Offset + Block, Support) : std::max(Block, -Offset + Support);
}

void TAfficheLayout::ComputeScale() {
    // An extent of zero keeps the former scale instead of dividing by it.
    if (ExtentWidth != 0 && ExtentHeight != 0)
        Scale = smaller(250.0 / ExtentWidth, 315.0 / ExtentHeight);
    // The label computes its own pixel sizes, so it needs the same scale or it would not match the
    // spacing used here.
    LabelGroup->Scale = Scale;
}

void TAfficheLayout::ComputePixelSizes() {
    SupWidthPx = px(EditedFormat->GetSupWidth());
    VGapPx = px(EditedFormat->GetVGap());
    LabWidthPx = px(EditedFormat->LabelShape.LabWidth);
    LabHeightPx = px(EditedFormat->LabelShape.LabHeight);
}

void TAfficheLayout::Draw() {
    // The order is binding: the scale comes from the extent, the origin from both, and the pixel
    // sizes from the scale. DrawBody relies on the origin and the pixel sizes.
    ComputeExtent();
    ComputeScale();
    ComputeOrigin();
    ComputePixelSizes();
    QPainter canvas(Canvas);
    drawFrame(canvas, LayoutPictureWidth, LayoutPictureHeight);
    DrawBody(canvas);
    // DrawBody ends with a clip that leaves out the support and with opaque mode on. Without this
    // reset the arrow would be cut off and its dotted leader would get white gaps.
    canvas.setClipping(false);
    canvas.setBackgroundMode(Qt::TransparentMode);
    canvas.setPen(solidPen(Qt::black));
    QLine line;
    QPoint anchor;
    if (Highlight == hlNone || !HighlightLine(Highlight, line, anchor))
        return;
    // Only the roll layouts supply a line for hlYOffset; a page has returned above by then.
    if (Highlight == hlYOffset)
        DrawReferenceLine(canvas);
    Arrow.Draw(canvas, anchor, line);
}

// Gives the place in printing order, from 1, of the label at a row and column counted from the top
// left of the picture, both from 0.
int TAfficheLayout::LabelNumber(int Row, int Column) const {
    const int A = EditedFormat->GetLabAccross();
    const int D = EditedFormat->GetLabDown();
    const int r = Row, k = Column;
    // With 3 labels across and 2 down, starting top left, the label at row 0, column 1 is number 1
    // * 2 + 0 + 1 = 3 when counting down the columns, and 2 when counting along the rows.
    if (EditedFormat->GetSensImp() == 1) {
        switch (EditedFormat->GetStartCorner()) {
        case 1:
            return (A - 1 - k) * D + r + 1;
        case 2:
            return k * D + D - r;
        case 3:
            return (A - k) * D - r;
        default:
            return k * D + r + 1;
        }
    }
    // On the same 3 by 2 grid, corner 3 gives the label at row 1, column 2 the number (2 - 1) * 3
    // - 2 = 1, and the one at row 0, column 0 the number 6.
    switch (EditedFormat->GetStartCorner()) {
    case 1:
        return (r + 1) * A - k;
    case 2:
        return (D - 1 - r) * A + k + 1;
    case 3:
        return (D - r) * A - k;
    default:
        return r * A + k + 1;
    }
}

// Lists the numbers in picture order, row by row from the top left: two labels across and one
// down, starting top right, give 2, 1.
QStringList TAfficheLayout::Numbering() const {
    QStringList numbers;
    for (int r = 0; r < EditedFormat->GetLabDown(); ++r)
        for (int k = 0; k < EditedFormat->GetLabAccross(); ++k)
            numbers << QString::number(LabelNumber(r, k));
    return numbers;
}

// ---- rolls ----------------------------------------------------------------------------------

double TAfficheSimple::BlockWidth() const {
    return EditedFormat->LabelShape.LabWidth;
}

void TAfficheSimple::ComputeExtent() {
    const TFormatGen& f = *EditedFormat;
    ExtentWidth = BlockExtent(f.GetXOffset(), BlockWidth(), f.GetSupWidth());
    // The visible piece of roll holds half a label, a gap, a whole label, a gap and half a label,
    // which adds up to two labels and two gaps.
    ExtentHeight = 2.0 * f.GetVGap() + 2.0 * f.LabelShape.LabHeight;
}

void TAfficheSimple::ComputeOrigin() {
    const double v = EditedFormat->GetXOffset();
    // Origin is the corner of the support, not of the block. A negative offset pushes it right to
    // make room: with extent 470, offset -50 and scale 0.5, x = 167.5 - 117.5 + 25 = 75, and the
    // labels start at 50.
    const double x = 167.5 - ExtentWidth * Scale / 2 - (v < 0 ? v * Scale : 0);
    Origin = QPoint(RoundToInt(x), RoundToInt(190 - ExtentHeight * Scale / 2));
}

void TAfficheSimple::ComputePixelSizes() {
    TAfficheLayout::ComputePixelSizes();
    const TFormatGen& f = *EditedFormat;
    StripHeightPx = px(2.0 * f.GetVGap() + 2.0 * f.LabelShape.LabHeight);
    XOffsetPx = px(f.GetXOffset());
    YOffsetPx = px(f.GetYOffset());
}

void TAfficheSimple::DrawLabels(QPainter& Canvas) {
    TLabelGr& label = *LabelGroup;
    label.Left = Origin.x() + XOffsetPx;
    // The whole label in the middle, then the ones above and below, which the clip cuts in half.
    // With labels of 40 and gaps of 10 the tops are at 30, -20 and 80 in a strip 100 high.
    for (int top : {Origin.y() + LabHeightPx / 2 + VGapPx, Origin.y() - LabHeightPx / 2,
                    Origin.y() + LabHeightPx / 2 + LabHeightPx + 2 * VGapPx}) {
        label.Top = top;
        label.DrawShape(Canvas, false);
    }
}

void TAfficheSimple::DrawBody(QPainter& Canvas) {
    // The strip with torn ends: its top edge 5 pixels down and back in steps of 2d and d.
    const double d = SupWidthPx / 9.0;
    const int x0 = Origin.x(), y0 = Origin.y(), bottom = y0 + StripHeightPx;
    QPolygon strip;
    strip << Origin;
    double q = 0;
    // The steps add up to 8d, and the corner point closes the last d. A strip 90 wide has its
    // points at 20, 30, 50, 60 and 80, then 90.
    const double topSteps[] = {2 * d, d, 2 * d, d, 2 * d};
    for (int i = 0; i < 5; ++i) {
        q = RoundToInt(q + topSteps[i]);
        strip << QPoint(x0 + int(q), i % 2 == 0 ? y0 + 5 : y0);
    }
    strip << QPoint(x0 + SupWidthPx, y0) << QPoint(x0 + SupWidthPx, bottom);
    // Brings q to the right-hand edge, from where the bottom is walked back: 80, 60, 50, 30 and 20
    // for a width of 90, then the left corner.
    q = RoundToInt(q + d);
    const double bottomSteps[] = {d, 2 * d, d, 2 * d, d};
    for (int i = 0; i < 5; ++i) {
        q = RoundToInt(q - bottomSteps[i]);
        strip << QPoint(x0 + int(q), i % 2 == 0 ? bottom - 5 : bottom);
    }
    strip << QPoint(x0, bottom);

    Canvas.setClipRegion(QRegion(strip));
    Canvas.setPen(solidPen(Qt::black));
    Canvas.setBrush(Silver);
    // Drawn over the full picture height so that the clip alone shapes the torn ends; the black
    // line shows along the two sides.
    Canvas.drawRect(outlineRect(x0, 0, x0 + SupWidthPx, LayoutPictureHeight));
    Canvas.setBrush(Qt::white);
    DrawLabels(Canvas);

    // Everything beside the strip, over its height only, less one pixel column at each side that
    // keeps the strip's edge clear. The max guards against a negative width when the strip reaches
    // the picture's edge.
    QRegion outside(0, y0, std::max(0, x0 - 1), StripHeightPx);
    const int right = x0 + SupWidthPx + 1;
    outside += QRegion(right, y0, std::max(0, LayoutPictureWidth - right), StripHeightPx);
    Canvas.setClipRegion(outside);
    useOverflowTools(Canvas);
    // The same labels again: a label crossing the edge is white on the strip and hatched beside
    // it.
    DrawLabels(Canvas);
}

bool TAfficheSimple::HighlightLine(uint8_t Code, QLine& Line, QPoint& Anchor) const {
    const QPoint O = Origin;
    const int LW = LabWidthPx, LH = LabHeightPx, VG = VGapPx, XO = XOffsetPx;
    // The simple strip puts its arrows' anchors lower than the multiple one.
    const bool simple = EditedFormat->Kind() == fkSimple;
    switch (Code) {
    case hlSupWidth:
        Line = QLine(O.x(), O.y() - 6, O.x() + SupWidthPx, O.y() - 6);
        Anchor = QPoint(LayoutPictureWidth, simple ? 131 : 108);
        return true;
    case hlXOffset:
        // LH + VG below the origin is the mid-height of the whole label, which starts at LH / 2 +
        // VG.
        Line = QLine(O.x() + 1, O.y() + LH + VG, O.x() + XO, O.y() + LH + VG);
        Anchor = QPoint(0, simple ? 131 : 108);
        return true;
    case hlYOffset: {
        const int y = O.y() + LH / 2 + VG - YOffsetPx;
        Line = QLine(O.x() + XO + LW / 2, y + 1, O.x() + XO + LW / 2, O.y() + LH / 2 + VG - 1);
        Anchor = QPoint(0, simple ? 187 : 164);
        return true;
    }
    case hlVGap:
        // Measures the gap under the whole label, one pixel in at both ends: with labels of 40 and
        // gaps of 10, from 71 to 79 below the origin.
        Line = QLine(O.x() + XO + LW / 2, O.y() + LH / 2 + VG + LH + 1, O.x() + XO + LW / 2,
                     O.y() + LH / 2 + 2 * VG + LH - 1);
        Anchor = QPoint(LayoutPictureWidth, simple ? 187 : 164);
        return true;
    default:
        return false;
    }
}

void TAfficheSimple::DrawReferenceLine(QPainter& Canvas) {
    // This height has to agree with the hlYOffset case of HighlightLine, whose arrow runs from
    // here to the top of the whole label.
    const int y = Origin.y() + LabHeightPx / 2 + VGapPx - YOffsetPx;
    const int across = std::max(1, EditedFormat->GetLabAccross());
    const int block = across * LabWidthPx + (across - 1) * HGapPixels();
    // The line passes the strip and the block by 10 pixels on either side, whichever reaches
    // further; the min covers a block that starts left of the strip.
    const int left = std::min(Origin.x(), Origin.x() + XOffsetPx) - 10;
    const int right = std::max(Origin.x() + SupWidthPx, Origin.x() + XOffsetPx + block) + 10;
    Canvas.setPen(dottedPen(ArrowColour));
    Canvas.setBrush(Qt::NoBrush);
    Canvas.drawLine(left, y, right, y);
}

double TAfficheMultiple::BlockWidth() const {
    const TFormatGen& f = *EditedFormat;
    const int A = f.GetLabAccross();
    // One gap fewer than labels: 3 labels of 400 with gaps of 20 take 1200 + 40 = 1240.
    return double(A) * f.LabelShape.LabWidth + double(A - 1) * f.GetHGap();
}

void TAfficheMultiple::ComputePixelSizes() {
    TAfficheSimple::ComputePixelSizes();
    HGapPx = px(EditedFormat->GetHGap());
}

void TAfficheMultiple::DrawLabels(QPainter& Canvas) {
    TLabelGr& label = *LabelGroup;
    for (int k = 0; k < EditedFormat->GetLabAccross(); ++k) {
        label.Left = Origin.x() + XOffsetPx + k * (LabWidthPx + HGapPx);
        if (label.Left > LayoutPictureWidth)
            break; // the rest lies outside the picture
        label.Top = Origin.y() + LabHeightPx / 2 + VGapPx;
        // Only the whole label carries its number; the cut ones above and below stay blank.
        label.DrawNumbered(Canvas, QString::number(LabelNumber(0, k)));
        for (int top : {Origin.y() - LabHeightPx / 2,
                        Origin.y() + LabHeightPx / 2 + LabHeightPx + 2 * VGapPx}) {
            label.Top = top;
            label.DrawShape(Canvas, false);
        }
    }
}

bool TAfficheMultiple::HighlightLine(uint8_t Code, QLine& Line, QPoint& Anchor) const {
    if (Code != hlHGap)
        return TAfficheSimple::HighlightLine(Code, Line, Anchor);
    const QPoint O = Origin;
    const int y = O.y() + VGapPx + LabHeightPx;
    // Lies between the first two labels, at the mid-height of the whole one.
    Line = QLine(O.x() + XOffsetPx + LabWidthPx + 1, y, O.x() + XOffsetPx + LabWidthPx + HGapPx - 1,
                 y);
    Anchor = QPoint(LayoutPictureWidth, 220);
    return true;
}

// ---- pages ----------------------------------------------------------------------------------

void TAffichePage::ComputeExtent() {
    const TFormatGen& f = *EditedFormat;
    const double A = f.GetLabAccross(), D = f.GetLabDown();
    // A page can overflow in both directions, so margins, block and support are compared on each
    // axis, unlike on a roll.
    ExtentWidth = BlockExtent(f.GetLeftMargin(), A * f.LabelShape.LabWidth + (A - 1) * f.GetHGap(),
                              f.GetSupWidth());
    ExtentHeight = BlockExtent(f.GetTopMargin(), D * f.LabelShape.LabHeight + (D - 1) * f.GetVGap(),
                               f.GetSupHeight());
}

void TAffichePage::ComputeOrigin() {
    const double left = EditedFormat->GetLeftMargin();
    const double top = EditedFormat->GetTopMargin();
    // A negative margin moves the sheet right or down, so that the labels hanging over its edge
    // stay in the picture.
    const double x = 167.5 - ExtentWidth * Scale / 2 - (left < 0 ? left * Scale : 0);
    const double y = 190 - ExtentHeight * Scale / 2 - (top < 0 ? top * Scale : 0);
    Origin = QPoint(RoundToInt(x), RoundToInt(y));
}

void TAffichePage::ComputePixelSizes() {
    TAfficheLayout::ComputePixelSizes();
    const TFormatGen& f = *EditedFormat;
    SupHeightPx = px(f.GetSupHeight());
    LeftMarginPx = px(f.GetLeftMargin());
    TopMarginPx = px(f.GetTopMargin());
    HGapPx = px(f.GetHGap());
}

void TAffichePage::drawLabels(QPainter& Canvas) {
    TLabelGr& label = *LabelGroup;
    const int A = EditedFormat->GetLabAccross();
    const int D = EditedFormat->GetLabDown();
    for (int r = 0; r < D; ++r) {
        label.Top = Origin.y() + TopMarginPx + r * (LabHeightPx + VGapPx);
        if (label.Top > LayoutPictureHeight)
            break; // the rest lies below the picture
        for (int k = 0; k < A; ++k) {
            label.Left = Origin.x() + LeftMarginPx + k * (LabWidthPx + HGapPx);
            if (label.Left > LayoutPictureWidth)
                break;
            label.DrawNumbered(Canvas, QString::number(LabelNumber(r, k)));
        }
    }
}

void TAffichePage::DrawBody(QPainter& Canvas) {
    const QRect sheet(Origin, QSize(SupWidthPx, SupHeightPx));
    Canvas.setBrush(Silver);
    // The outline uses the black pen left by drawFrame, and is drawn before the clip to the sheet
    // is set.
    Canvas.drawRect(outlineRect(sheet.left(), sheet.top(), sheet.left() + SupWidthPx,
                                sheet.top() + SupHeightPx));
    Canvas.setPen(solidPen(Qt::black));
    Canvas.setBrush(Qt::white);
    Canvas.setClipRect(sheet);
    drawLabels(Canvas);
    // The second pass shows only what lies off the sheet, so a label across the edge is white on
    // it and hatched beyond.
    Canvas.setClipRegion(QRegion(0, 0, LayoutPictureWidth, LayoutPictureHeight) - QRegion(sheet));
    useOverflowTools(Canvas);
    drawLabels(Canvas);
}

bool TAffichePage::HighlightLine(uint8_t Code, QLine& Line, QPoint& Anchor) const {
    const QPoint O = Origin;
    const int LW = LabWidthPx, LH = LabHeightPx, LM = LeftMarginPx, TM = TopMarginPx;
    switch (Code) {
    case hlSupWidth:
        Line = QLine(O.x(), O.y() - 6, O.x() + SupWidthPx, O.y() - 6);
        Anchor = QPoint(0, 75);
        return true;
    case hlSupHeight:
        Line = QLine(O.x() - 6, O.y(), O.x() - 6, O.y() + SupHeightPx);
        Anchor = QPoint(0, 131);
        return true;
    case hlLeftMargin:
        // Runs from the sheet's edge to the first label at its mid-height. With a negative margin
        // the line runs leftwards, which DrawArrow copes with because it takes the absolute
        // length.
        Line = QLine(O.x() + 1, O.y() + TM + LH / 2, O.x() + LM - 1, O.y() + TM + LH / 2);
        Anchor = QPoint(0, 187);
        return true;
    case hlTopMargin:
        Line = QLine(O.x() + LM + LW / 2, O.y() + 1, O.x() + LM + LW / 2, O.y() + TM - 1);
        Anchor = QPoint(0, 243);
        return true;
    case hlVGap:
        Line = QLine(O.x() + LM + LW / 2, O.y() + TM + LH + 1, O.x() + LM + LW / 2,
                     O.y() + TM + LH + VGapPx - 1);
        Anchor = QPoint(LayoutPictureWidth, 131);
        return true;
    case hlHGap:
        Line = QLine(O.x() + LM + LW + 1, O.y() + TM + LH / 2, O.x() + LM + LW + HGapPx - 1,
                     O.y() + TM + LH / 2);
        Anchor = QPoint(LayoutPictureWidth, 75);
        return true;
    default:
        return false;
    }
}

} // namespace vantu::format

/*
 * Draws lines and rectangles as ZPL graphic boxes. For a line, a PlaceKind method first turns the
 * anchor, end and thickness into two corners, and Generate then writes the box between them to
 * 'O'. Rectangles go through the same box helper, which orders the corners and picks the border
 * thickness.
 */
#include "drivers/zebra/MarkLineField.h"

#include "drivers/zebra/Mark.h"

#include <utility>

namespace vantu::zebra {

namespace {

// The box between two corners given in any order; Solid makes it as thick as it is narrow.
QByteArray box(const TMark& Family, int32_t X1, int32_t Y1, int32_t X2, int32_t Y2,
               int32_t Thickness, bool Solid) {
    if (X2 < X1)
        std::swap(X1, X2);
    if (Y2 < Y1)
        std::swap(Y1, Y2);
    const int32_t width = X2 - X1;
    const int32_t height = Y2 - Y1;
    // A border as thick as the shorter side leaves no hollow: a filled 200 by 50 box gets
    // thickness 50.
    return graphicBoxCommand(Family, X1, Y1, width, height,
                             Solid ? qMin(width, height) : Thickness);
}

} // namespace

QByteArray graphicBoxCommand(const TMark& Family, int32_t X, int32_t Y, int32_t Width,
                             int32_t Height, int32_t Thickness) {
    const QByteArray& fp = Family.FormatPrefix();
    const QByteArray& sep = Family.Separator();
    return fp + "FO" + QByteArray::number(X) + sep + QByteArray::number(Y) + fp + "GB" +
           QByteArray::number(Width) + sep + QByteArray::number(Height) + sep +
           QByteArray::number(Thickness) + fp + "FS" + Family.Terminator();
}

TMarkLineField::TMarkLineField(drvengine::TDriverFieldRecord& Record, TMark& Family)
    : TGenericLineField(Record, Family), m_family(Family) {
    CentreOnWidth = false;
    CounterNumbering = false;
}

void TMarkLineField::PlaceKind0() {
    // Anchor (10, 20), EndX 110 and Thickness 4 give "^FO10,20^GB100,4,4^FS". EndY plays no part.
    X1 = AnchorX;
    Y1 = AnchorY;
    X2 = EndX;
    Y2 = AnchorY + Thickness;
}

void TMarkLineField::PlaceKind1() {
    X1 = AnchorX;
    // The end point is the lower edge here, so the line grows upwards and AnchorY is not used.
    Y1 = EndY - Thickness;
    X2 = EndX;
    Y2 = EndY;
}

void TMarkLineField::PlaceKind2() {
    X1 = AnchorX;
    Y1 = AnchorY;
    X2 = AnchorX + Thickness;
    Y2 = EndY;
}

void TMarkLineField::PlaceKind3() {
    // Grows leftwards from EndX; AnchorX is not used.
    X1 = EndX - Thickness;
    Y1 = AnchorY;
    X2 = EndX;
    Y2 = EndY;
}

void TMarkLineField::PlaceKind6() {
    X1 = AnchorX;
    Y1 = AnchorY;
    X2 = EndX;
    Y2 = AnchorY;
}

void TMarkLineField::Generate() {
    // Kinds 4 and 5 and lines thicker than MaxLineSize write nothing and report no error.
    if (Kind == 4 || Kind == 5 || Thickness > MaxLineSize)
        return;
    WriteText('O', box(m_family, X1, Y1, X2, Y2, Thickness, true));
}

TMarkRectangleField::TMarkRectangleField(drvengine::TDriverFieldRecord& Record, TMark& Family)
    : TGenericRectangleField(Record, Family), m_family(Family) {
    CentreOnWidth = false;
    CounterNumbering = false;
}

void TMarkRectangleField::Generate() {
    if (Thickness > MaxLineSize)
        return;
    WriteText('O', box(m_family, X1, Y1, X2, Y2, Thickness, Filled != 0));
}

} // namespace vantu::zebra

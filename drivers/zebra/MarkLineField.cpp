#include "drivers/zebra/MarkLineField.h"

#include "drivers/zebra/Mark.h"

#include <utility>

namespace vantu::zebra {

namespace {

// The corners in order: (X1, Y1) top left, (X2, Y2) bottom right.
void normalise(int32_t& X1, int32_t& Y1, int32_t& X2, int32_t& Y2) {
    if (X2 < X1)
        std::swap(X1, X2);
    if (Y2 < Y1)
        std::swap(Y1, Y2);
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
    X1 = AnchorX;
    Y1 = AnchorY;
    X2 = EndX;
    Y2 = AnchorY + Thickness;
}

void TMarkLineField::PlaceKind1() {
    X1 = AnchorX;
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
    if (Kind == 4 || Kind == 5 || Thickness > MaxLineSize)
        return;
    int32_t x1 = X1, y1 = Y1, x2 = X2, y2 = Y2;
    normalise(x1, y1, x2, y2);
    const int32_t width = x2 - x1;
    const int32_t height = y2 - y1;
    // As thick as the box is narrow: a solid line.
    WriteText('O', graphicBoxCommand(m_family, x1, y1, width, height, qMin(width, height)));
}

TMarkRectangleField::TMarkRectangleField(drvengine::TDriverFieldRecord& Record, TMark& Family)
    : TGenericRectangleField(Record, Family), m_family(Family) {
    CentreOnWidth = false;
    CounterNumbering = false;
}

void TMarkRectangleField::Generate() {
    if (Thickness > MaxLineSize)
        return;
    int32_t x1 = X1, y1 = Y1, x2 = X2, y2 = Y2;
    normalise(x1, y1, x2, y2);
    const int32_t width = x2 - x1;
    const int32_t height = y2 - y1;
    WriteText('O', graphicBoxCommand(m_family, x1, y1, width, height,
                                     Filled ? qMin(width, height) : Thickness));
}

} // namespace vantu::zebra

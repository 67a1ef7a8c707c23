/*
 * Lines, boxes and circles are worked out in dots, turned into hundredths of an inch by
 * TMarkFieldManager, and written as text records under letter R. Start and end corners may come in
 * either order, so each Generate first finds the left and top edges. The record texts are complete
 * before the single WriteText call, so a value that does not fit its digits raises with nothing
 * written.
 */
#include "drivers/datamax/MarkGraphicFields.h"

#include "drivers/datamax/DplText.h"
#include "drivers/datamax/Mark.h"
#include "drivers/datamax/MarkFieldManager.h"
#include "platform/numeric/Rounding.h"

#include <algorithm>

namespace vantu::datamax {

namespace {

// Halves go to the even neighbour: 4.5 becomes 4 and 5.5 becomes 6.
int32_t roundToInt(double Value) {
    return static_cast<int32_t>(RoundHalfEven(Value));
}

} // namespace

TMarkLineField::TMarkLineField(drvengine::TDriverFieldRecord& Record, TMark& Model)
    : TGenericLineField(Record, Model), m_mark(Model) {}

void TMarkLineField::Generate() {
    // The rectangle the line covers, by kind; the end point is the record's.
    const int32_t x = AnchorX;
    const int32_t y = AnchorY;
    const int32_t x2 = EndX;
    const int32_t y2 = EndY;
    const int32_t t = Thickness;
    int32_t c1 = 0, c2 = 0, r1 = 0, r2 = 0;
    bool alongX = true;
    switch (Kind) {
    // Kinds 0 and 1 run horizontally: 0 grows its thickness downward from the start row, 1 upward
    // from the end row.
    case 0:
        c1 = x, c2 = x2, r1 = y, r2 = y + t;
        break;
    case 1:
        c1 = x, c2 = x2, r1 = y2 - t, r2 = y2;
        break;
    // Kinds 2 and 3 run vertically: 2 grows its thickness rightward from the start column, 3
    // leftward from the end column.
    case 2:
        c1 = x, c2 = x + t, r1 = y, r2 = y2, alongX = false;
        break;
    case 3:
        c1 = x2 - t, c2 = x2, r1 = y, r2 = y2, alongX = false;
        break;
    default:
        // Diagonals have no DPL record.
        return;
    }
    const int32_t left = std::min(c1, c2);
    const int32_t top = std::min(r1, r2);
    const int32_t w = std::abs(c2 - c1);
    const int32_t h = std::abs(r2 - r1);
    // At least 1, because the loop below advances by this step and would never end on a maximum
    // line size of 0.
    const int32_t piece = std::max(1, MaxLineSize);

    const TMarkFieldManager units(m_mark, *this, {});
    const double k = units.K();
    const QByteArray mirror = units.MirrorLine();
    auto record = [&](int32_t Left, int32_t Top, int32_t PieceWidth,
                      int32_t PieceHeight) -> QByteArray {
        // Rows count from the label's bottom, so the record takes the piece's lower edge, Top +
        // PieceHeight.
        const QByteArray row = units.Fixed(units.Row(Top + PieceHeight), 4, "row");
        const QByteArray column = units.Fixed(units.Column(Left), 4, "column");
        const QByteArray width = units.Fixed(roundToInt(k * PieceWidth), 4, "width");
        const QByteArray height = units.Fixed(roundToInt(k * PieceHeight), 4, "height");
        return mirror + "1X11000" + row + column + "l" + width + height + Crlf;
    };
    QByteArray records;
    if (w < piece && h < piece) {
        records = record(left, top, w, h);
    } else {
        // Pieces of the longest line along the line's length, each of the full thickness.
        const int32_t length = alongX ? w : h;
        int32_t start = 0;
        // A length of 2500 with pieces of 1000 gives records of 1000, 1000 and 500. The test comes
        // last, so even a length of 0 yields one record.
        do {
            const int32_t size = std::min(piece, length - start);
            records +=
                alongX ? record(left + start, top, size, h) : record(left, top + start, w, size);
            start += piece;
        } while (start < length);
    }
    WriteText('R', records);
}

TMarkRectangleField::TMarkRectangleField(drvengine::TDriverFieldRecord& Record, TMark& Model)
    : TGenericRectangleField(Record, Model), m_mark(Model) {}

void TMarkRectangleField::Generate() {
    const int32_t x = std::min(AnchorX, CornerX);
    const int32_t y = std::min(AnchorY, CornerY);
    const int32_t w = Width;
    const int32_t h = Height;
    // For a filled box of 30 by 20 dots the edge becomes (20 - 1) / 2 = 9 dots, so the edges from
    // both sides nearly meet in the middle.
    int32_t t = Thickness;
    // A filled box, or edges as wide as the box, is all edge.
    if (Filled != 0 || t >= w || t >= h)
        t = (std::min(w, h) - 1) / 2;
    const TMarkFieldManager units(m_mark, *this, {});
    const double k = units.K();
    const QByteArray row = units.Fixed(units.Row(y + h), 4, "row");
    const QByteArray column = units.Fixed(units.Column(x), 4, "column");
    const QByteArray width = units.Fixed(roundToInt(k * w), 4, "width");
    const QByteArray height = units.Fixed(roundToInt(k * h), 4, "height");
    // The record has two edge thicknesses; this one value serves for both.
    const QByteArray edge = units.Fixed(roundToInt(k * t), 4, "line thickness");
    WriteText('R', units.MirrorLine() + "1X11000" + row + column + "b" + width + height + edge +
                       edge + Crlf);
}

TMarkEllipseField::TMarkEllipseField(drvengine::TDriverFieldRecord& Record, TMark& Model,
                                     bool Printed)
    : TGenericRectangleField(Record, Model), m_mark(Model), m_printed(Printed) {}

// The record is placed by the circle's centre, not by a corner. Height only moves that centre; the
// radius comes from Width alone.
void TMarkEllipseField::Generate() {
    if (!m_printed)
        return;
    const int32_t x = std::min(AnchorX, CornerX);
    const int32_t y = std::min(AnchorY, CornerY);
    const TMarkFieldManager units(m_mark, *this, {});
    const double k = units.K();
    // One hundredth less than half the width: 200 dots at 0.5 give 50 - 1 = 49. A box so narrow
    // that half its width rounds to 0 gives -1, which Fixed refuses.
    const int32_t radius = roundToInt(k * Width / 2.0) - 1;
    const QByteArray row = units.Fixed(units.Row(y + Height / 2.0), 4, "row");
    const QByteArray column = units.Fixed(roundToInt(k * x + k * Width / 2.0), 4, "column");
    const QByteArray radiusText = units.Fixed(radius, 4, "radius");
    WriteText('R', QByteArray("1X11") + (Filled != 0 ? "001" : "000") + row + column + "C0010001" +
                       radiusText + Crlf);
}

} // namespace vantu::datamax

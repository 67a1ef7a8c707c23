/*
 * Turns line and box fields into EPL2 drawing commands, sent as text under letter Q. Each Generate
 * works out its corner points first, passes them to TMarkFieldCheck, then builds the complete
 * command text and hands it to WriteText. Lines ask the TMark model for the longest stroke and are
 * cut into pieces to fit; a box is written as one command.
 */
#include "drivers/epl/MarkGraphicFields.h"

#include "drivers/epl/EplText.h"
#include "drivers/epl/Mark.h"
#include "drivers/epl/MarkFieldCheck.h"

#include <algorithm>
#include <cstdlib>

namespace vantu::epl {

namespace {

QByteArray num(int64_t Value) {
    return QByteArray::number(static_cast<qlonglong>(Value));
}

QByteArray le(int32_t X, int32_t Y, int32_t Dx, int32_t Dy) {
    return "LE" + num(X) + "," + num(Y) + "," + num(Dx) + "," + num(Dy) + Crlf;
}

QByteArray ls(int32_t X, int32_t Y, int32_t T, int32_t X2, int32_t Y2) {
    return "LS" + num(X) + "," + num(Y) + "," + num(T) + "," + num(X2) + "," + num(Y2) + Crlf;
}

} // namespace

TMarkLineField::TMarkLineField(drvengine::TDriverFieldRecord& Record, TMark& Model)
    : TGenericLineField(Record, Model), m_mark(Model) {
    CentreOnWidth = false;
}

void TMarkLineField::Generate() {
    // A thickness of zero or less still draws one dot.
    const int32_t t = std::max(1, Thickness);
    int32_t x = AnchorX, y = AnchorY, x2 = EndX, y2 = EndY;
    // Kinds 0 to 3 are bars whose short side is set to the thickness: 0 grows down from the
    // anchor, 1 up from the end, 2 right from the anchor, 3 left from the end. Kind 4 falls from
    // the top left and 5 from the top right, with t taken off the right side to leave room for the
    // stroke.
    switch (Kind) {
    case 0:
        y2 = AnchorY + t;
        break;
    case 1:
        y = EndY - t;
        break;
    case 2:
        x2 = AnchorX + t;
        break;
    case 3:
        x = EndX - t;
        break;
    case 4:
        x = BoxLeft, y = BoxTop, x2 = BoxRight - t, y2 = BoxBottom;
        break;
    case 5:
        x = BoxRight - t, y = BoxTop, x2 = BoxLeft, y2 = BoxBottom;
        break;
    default:
        y2 = AnchorY;
        break;
    }
    const bool diagonal = Kind == 4 || Kind == 5;
    if (!diagonal) {
        // A straight line starts at its top left corner, whichever way it was drawn.
        const int32_t left = std::min(x, x2), top = std::min(y, y2);
        x2 = std::max(x, x2), y2 = std::max(y, y2);
        x = left, y = top;
    }
    const TMarkFieldCheck check(*this, {});
    check.Position({x, y, x2, y2});
    const int32_t dx = std::abs(x - x2);
    const int32_t dy = std::abs(y - y2);
    const int32_t longest = std::max(1, m_mark.GetMaxLineSize());
    QByteArray commands;
    // Both extents must be below the limit here. A straight line exactly as long as the limit
    // takes the split path and comes out as one full piece.
    if (dx < longest && dy < longest) {
        commands = diagonal ? ls(x, y, t, x2, y2) : le(x, y, dx, dy);
    } else if (diagonal) {
        // The longer extent sets the number of pieces, rounded up. With a limit of 800, dx 2000
        // and dy 900 give 3 pieces, each stepping 666 across and 300 down. Integer division leaves
        // 2 dots over in x, so the last piece ends on x2, y2 itself instead of adding a step.
        const int32_t count =
            dx > longest && dx > dy ? (dx + longest - 1) / longest : (dy + longest - 1) / longest;
        const int32_t stepX = dx / count;
        const int32_t stepY = dy / count;
        int32_t cx = x, cy = y;
        for (int32_t i = 0; i < count; ++i) {
            const bool last = i == count - 1;
            const int32_t ex = last ? x2 : (Kind == 4 ? cx + stepX : cx - stepX);
            const int32_t ey = last ? y2 : cy + stepY;
            commands += ls(cx, cy, t, ex, ey);
            cx = ex, cy = ey;
        }
    } else if (Kind <= 3) {
        const bool alongX = Kind <= 1;
        const int32_t length = alongX ? dx : dy;
        // A length of 2000 with a limit of 800 gives pieces of 800, 800 and 400, each starting
        // where the one before it ended.
        for (int32_t start = 0; start < length; start += longest) {
            const int32_t piece = std::min(longest, length - start);
            commands += alongX ? le(x + start, y, piece, dy) : le(x, y + start, dx, piece);
        }
    }
    // A long line of kind 6 has no command.
    if (!commands.isEmpty())
        WriteText('Q', commands);
}

TMarkRectangleField::TMarkRectangleField(drvengine::TDriverFieldRecord& Record, TMark& Model,
                                         bool FilledWithLE)
    : TGenericRectangleField(Record, Model), m_filledWithLE(FilledWithLE) {
    CentreOnWidth = false;
}

void TMarkRectangleField::Generate() {
    // The two corners may come in either order, so they are sorted into top left and bottom right
    // first.
    const int32_t x = std::min(AnchorX, CornerX);
    const int32_t y = std::min(AnchorY, CornerY);
    const int32_t x2 = std::max(AnchorX, CornerX);
    const int32_t y2 = std::max(AnchorY, CornerY);
    const TMarkFieldCheck check(*this, {});
    check.Position({x, y});
    if (Filled != 0)
        WriteText('Q', (m_filledWithLE ? "LE" : "LO") + num(x) + "," + num(y) + "," + num(Width) +
                           "," + num(Height) + Crlf);
    else
        WriteText('Q', "X" + num(x) + "," + num(y) + "," + num(std::max(1, Thickness)) + "," +
                           num(x2) + "," + num(y2) + Crlf);
}

} // namespace vantu::epl

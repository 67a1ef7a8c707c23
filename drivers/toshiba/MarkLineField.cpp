/*
 * Draws line and box fields as LC commands, in several strokes when the thickness exceeds what one
 * command can draw. Init converts the thickness to output units, Place sets the corners, and
 * Generate builds the commands in a list before it writes them to the family's file. Building may
 * move the corners and use up a box's thickness, so Init and Place must run again before a second
 * Generate. The families differ in command text, in some corners and in how diagonals are moved
 * between strokes.
 */
#include "drivers/toshiba/MarkLineField.h"

#include "drivers/toshiba/TecCommand.h"
#include "drivers/toshiba/TecMessages.h"
#include "platform/numeric/Rounding.h"

#include <algorithm>

namespace vantu::toshiba {

namespace {

int32_t roundToInt(double Value) {
    return static_cast<int32_t>(RoundHalfEven(Value));
}

bool cornersFit(int32_t X1, int32_t Y1, int32_t X2, int32_t Y2) {
    return fitsDigits(X1, 4) && fitsDigits(Y1, 4) && fitsDigits(X2, 4) && fitsDigits(Y2, 4);
}

} // namespace

int32_t largestStroke(const TMark& Model, int32_t MaxLineSize) {
    // A stroke of one unit would never move the next one on.
    return std::max(2, std::min(MaxLineSize, Model.UnitsX(MaxLineSize)));
}

// ---- TMarkLineField ----

TMarkLineField::TMarkLineField(drvengine::TDriverFieldRecord& Record, TMark& Model)
    : TGenericLineField(Record, Model), m_mark(Model) {
    CounterNumbering = true;
    CentreOnWidth = Model.CentresFields();
}

void TMarkLineField::Init() {
    TGenericLineField::Init();
    Thick = m_mark.UnitsX(Thickness);
    Largest = largestStroke(m_mark, MaxLineSize);
}

// Kinds 1 and 3 start one thickness short of EndY or EndX, because StepStroke moves the later
// strokes back towards that edge. A recorded thickness below 1 counts as 1.
void TMarkLineField::Place() {
    // Thickness is not set yet when the engine places the field.
    const int32_t t = std::max(1, m_record.Line.Thickness);
    double x1 = AnchorX;
    double y1 = AnchorY;
    double x2 = EndX;
    double y2 = AnchorY;
    switch (Kind) {
    case 1: {
        double y = 0;
        placeKind1(y);
        x1 = AnchorX;
        y1 = EndY - y;
        x2 = EndX;
        y2 = y1;
        break;
    }
    case 2:
        x2 = AnchorX;
        y2 = EndY;
        break;
    case 3:
        x1 = EndX - t;
        y1 = AnchorY;
        x2 = x1;
        y2 = EndY;
        break;
    // Kind 4 sets the unit corners itself; going on to the conversion below would overwrite them.
    case 4:
        placeKind4();
        return;
    case 5:
        x1 = BoxRight - t;
        y1 = BoxTop;
        x2 = BoxLeft;
        y2 = BoxBottom;
        break;
    default: // 0, 6
        break;
    }
    X1 = m_mark.UnitsX(x1);
    Y1 = m_mark.UnitsY(y1);
    X2 = m_mark.UnitsX(x2);
    Y2 = m_mark.UnitsY(y2);
}

void TMarkLineField::WriteLineCommand() {
    m_fits = m_fits && cornersFit(X1, Y1, X2, Y2);
    m_commands << GetLineCommand();
    m_areas.append({Y1, Y2});
}

// For kinds 0 to 3 each stroke shares one unit with the one before. With Thick 10 and Largest 4
// there are three strokes of 4 at offsets 0, 3 and 6, covering units 0 to 9. Largest must be at
// least 2, as largestStroke ensures, or remaining would not shrink.
void TMarkLineField::WriteThickLine() {
    int32_t remaining = Thick;
    while (remaining > 0) {
        if (Largest < remaining) {
            Stroke = Largest;
            remaining = remaining - Largest + 1;
        } else {
            Stroke = remaining;
            remaining = 0;
        }
        WriteLineCommand();
        StepStroke();
    }
}

// Also runs after the last stroke, so a thick line leaves the corners moved on. Kinds 4 and 5 are
// left to the families.
void TMarkLineField::StepStroke() {
    switch (Kind) {
    case 0:
    case 1:
        Y1 = Y2 = Y1 + Largest - 1;
        break;
    case 2:
    case 3:
        X1 = X2 = X1 + Largest - 1;
        break;
    default:
        break;
    }
}

void TMarkLineField::Generate() {
    m_commands.clear();
    m_areas.clear();
    m_fits = true;
    Stroke = Thick;
    if (Largest < Thick)
        WriteThickLine();
    else
        WriteLineCommand();
    // Nothing has been written to the file yet, so a refused field leaves no part of itself
    // behind.
    if (!m_fits) {
        Refuse(SOutOfRange);
        return;
    }
    for (qsizetype i = 0; i < m_commands.size(); ++i) {
        WriteText(GetLineFile(), m_commands[i]);
        m_mark.RecordArea(m_areas[i].first, m_areas[i].second);
    }
}

// ---- Tx30_LineField ----

void Tx30_LineField::placeKind1(double& YDots) const {
    // Thick is converted on the horizontal scale, so the vertical room is rescaled: a thickness of
    // 6 with resolutions of 200 across and 300 down reserves 9.
    YDots = static_cast<double>(std::max(1, m_record.Line.Thickness)) * m_mark.GetResolutionY() /
            m_mark.GetResolutionX();
}

void Tx30_LineField::placeKind4() {
    const int32_t t = std::max(1, m_record.Line.Thickness);
    X1 = m_mark.UnitsX(BoxRight - t);
    Y1 = m_mark.UnitsY(BoxBottom);
    X2 = m_mark.UnitsX(BoxLeft);
    Y2 = m_mark.UnitsY(BoxTop);
}

void Tx30_LineField::StepStroke() {
    if (Kind == 4 || Kind == 5) {
        // The engine's line size, as the family has always stepped these diagonals.
        const int32_t step = m_mark.GetMaxLineSize() - 1;
        X1 += step;
        X2 += step;
        return;
    }
    TMarkLineField::StepStroke();
}

QByteArray Tx30_LineField::GetLineCommand() {
    // Kinds outside 0 to 5 get type 3, which this family's box command also writes.
    const int32_t type = Kind == 0 || Kind == 1   ? 0
                         : Kind == 2 || Kind == 3 ? 1
                         : Kind == 4 || Kind == 5 ? 2
                                                  : 3;
    return tecFormat("%sLC00;%4.4d,%4.4d,%4.4d,%4.4d,%d,%d%s%s", m_mark.P(), X1, Y1, X2, Y2, type,
                     Stroke, m_mark.T1(), m_mark.T2());
}

// ---- Tx72_LineField ----

void Tx72_LineField::placeKind1(double& YDots) const {
    YDots = std::max(1, m_record.Line.Thickness);
}

// The end point gives up the thickness on the shorter side of the box, the axis StepStroke
// normally moves along: 100 wide, 40 high and t 5 end at BoxBottom - 5.
void Tx72_LineField::placeKind4() {
    const int32_t t = std::max(1, m_record.Line.Thickness);
    X1 = m_mark.UnitsX(BoxLeft);
    Y1 = m_mark.UnitsY(BoxTop);
    if (BoxBottom - BoxTop < BoxRight - BoxLeft) {
        X2 = m_mark.UnitsX(BoxRight);
        Y2 = m_mark.UnitsY(BoxBottom - t);
    } else {
        X2 = m_mark.UnitsX(BoxRight - t);
        Y2 = m_mark.UnitsY(BoxBottom);
    }
}

// Kind 5 is placed from right to left, so X2 - X1 is normally negative and its strokes move along
// X, where Place took off the thickness.
void Tx72_LineField::StepStroke() {
    if (Kind == 4 || Kind == 5) {
        if (Y2 - Y1 < X2 - X1) {
            Y1 += Largest - 1;
            Y2 += Largest - 1;
        } else {
            X1 += Largest - 1;
            X2 += Largest - 1;
        }
        return;
    }
    TMarkLineField::StepStroke();
}

QByteArray Tx72_LineField::GetLineCommand() {
    return tecFormat("%sLC;%4.4d,%4.4d,%4.4d,%4.4d,0,%d%s%s", m_mark.P(), X1, Y1, X2, Y2, Stroke,
                     m_mark.T1(), m_mark.T2());
}

// ---- TMarkRectangleField ----

TMarkRectangleField::TMarkRectangleField(drvengine::TDriverFieldRecord& Record, TMark& Model)
    : TGenericRectangleField(Record, Model), m_mark(Model) {
    CounterNumbering = true;
    CentreOnWidth = Model.CentresFields();
}

void TMarkRectangleField::Init() {
    TGenericRectangleField::Init();
    Thick = m_mark.UnitsX(Thickness);
    Largest = largestStroke(m_mark, MaxLineSize);
}

void TMarkRectangleField::Place() {
    X1 = m_mark.UnitsX(AnchorX);
    Y1 = m_mark.UnitsY(AnchorY);
    X2 = m_mark.UnitsX(CornerX);
    Y2 = m_mark.UnitsY(CornerY);
}

// The first stroke moves the corners by its full width (K is 0), each later one by a unit less (K
// is 1).
void TMarkRectangleField::Inset(int32_t K) {
    const int32_t by = Stroke - K;
    X1 += by;
    Y1 += by;
    X2 -= by;
    Y2 -= by;
}

void TMarkRectangleField::WriteBoxCommand() {
    m_fits = m_fits && cornersFit(X1, Y1, X2, Y2);
    m_commands << GetBoxCommand();
    m_areas.append({Y1, Y2});
}

// Limits Thick to about half the shorter side, where strokes from opposite edges meet: with Thick
// 80, a box 100 wide and 300 high gets 51, one 300 wide and 100 high gets 50.
void TMarkRectangleField::WriteThickBorder() {
    const int32_t w = X2 - X1;
    const int32_t h = Y2 - Y1;
    if (w < h && Thick >= roundToInt(w / 2.0))
        Thick = roundToInt(w / 2.0) + 1;
    if (w >= h && Thick > roundToInt(h / 2.0))
        Thick = roundToInt(h / 2.0);
    // With Thick 10, Largest 4 and X1 at 100, the strokes are 4, 4 and 3 and X1 becomes 104, 107
    // and 109.
    Thick -= Largest;
    Stroke = Largest;
    Inset(0);
    WriteBoxCommand();
    WriteInnerStrokes();
}

void TMarkRectangleField::WriteFilledBox() {
    const int32_t w = X2 - X1;
    const int32_t h = Y2 - Y1;
    // The extra unit makes up for a half that was rounded down: a side of 41 gives 20.5, which
    // rounds to the even 20, and then 21.
    Thick = roundToInt(std::min(w, h) / 2.0) + 1;
    if (Largest < Thick) {
        Thick -= Largest;
        Stroke = Largest;
        Inset(0);
        WriteBoxCommand();
        WriteInnerStrokes();
    } else {
        Stroke = Thick;
        Inset(0);
        WriteBoxCommand();
    }
}

void TMarkRectangleField::WriteInnerStrokes() {
    while (Thick > 0) {
        if (Largest < Thick) {
            Stroke = Largest;
            Thick = Thick - Largest + 1;
        } else {
            Stroke = Thick;
            Thick = 0;
        }
        Inset(1);
        beforeInnerStroke();
        WriteBoxCommand();
    }
}

void TMarkRectangleField::Generate() {
    m_commands.clear();
    m_areas.clear();
    m_fits = true;
    if (Filled != 0) {
        WriteFilledBox();
    } else {
        Stroke = Thick;
        if (Largest < Thick)
            WriteThickBorder();
        else {
            Inset(0);
            WriteBoxCommand();
        }
    }
    if (!m_fits) {
        Refuse(SOutOfRange);
        return;
    }
    for (qsizetype i = 0; i < m_commands.size(); ++i) {
        WriteText(GetBoxFile(), m_commands[i]);
        m_mark.RecordArea(m_areas[i].first, m_areas[i].second);
    }
}

// ---- The family boxes ----

QByteArray Tx30_RectangleField::GetBoxCommand() {
    return tecFormat("%sLC00;%4.4d,%4.4d,%4.4d,%4.4d,3,%d%s%s", m_mark.P(), X1, Y1, X2, Y2, Stroke,
                     m_mark.T1(), m_mark.T2());
}

QByteArray Tx72_RectangleField::GetBoxCommand() {
    return tecFormat("%sLC;%4.4d,%4.4d,%4.4d,%4.4d,1,%d%s%s", m_mark.P(), X1, Y1, X2, Y2, Stroke,
                     m_mark.T1(), m_mark.T2());
}

void Tx72_RoundRectangleField::Init() {
    Tx72_RectangleField::Init();
    Radius = m_mark.UnitsX(RadiusX);
}

// Called after Inset and before the command, so the smaller radius already applies to the stroke
// about to be written. Only Init restores it.
void Tx72_RoundRectangleField::beforeInnerStroke() {
    Radius = std::max(0, Radius - m_mark.UnitsX(m_mark.GetMaxLineSize()));
}

QByteArray Tx72_RoundRectangleField::GetBoxCommand() {
    // The radius can be checked this late because Generate looks at m_fits only after the last
    // command is built.
    m_fits = m_fits && fitsDigits(Radius, 3);
    return tecFormat("%sLC;%4.4d,%4.4d,%4.4d,%4.4d,1,%d,%3.3d%s%s", m_mark.P(), X1, Y1, X2, Y2,
                     Stroke, Radius, m_mark.T1(), m_mark.T2());
}

} // namespace vantu::toshiba

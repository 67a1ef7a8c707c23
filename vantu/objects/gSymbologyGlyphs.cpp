/*
 * Holds what sets four barcode kinds apart from the common barcode glyph. Postnet and stacked
 * RSS-14 build a pattern from the descriptor, turn it pixel by pixel through their own
 * CopyPatternRow and have it coloured. GS1-128 turns bracketed print values into encoder data and
 * keeps the bracketed form for reading. ITF-14 lets the base class draw or print the bars, then
 * puts a bearer frame round the zone that this left behind.
 */
#include "vantu/objects/gSymbologyGlyphs.h"

#include "common/zConvert.h"
#include "platform/error/EVantuError.h"
#include "vantu/document/gBuffer.h"
#include "vantu/document/gGS1AI.h"
#include "vantu/objects/gBCUpdateSequencer.h"
#include "vantu/objects/gBarcodeFacade.h"

#include <QPainter>

#include <cmath>

namespace vantu::objects {

using namespace document;

namespace {

constexpr double BearerInches = 0.0748031496062992; // 1.9 mm

// A line bitmap that holds Source's rows turned by ViewAngle, filled by the glyph's row copy.
QImage turnedRows(TBarCodeGlyph& G, const QImage& Source, int32_t ViewAngle) {
    const int32_t N = Source.width(), Rows = Source.height();
    const bool Across = ViewAngle == 0 || ViewAngle == 180;
    // The sides swap for 90 and 270 degrees. A new QImage has undefined pixels, so the row copy
    // must write each one; ViewAngle has to be 0, 90, 180 or 270.
    QImage Line(Across ? N : Rows, Across ? Rows : N, QImage::Format_RGB32);
    G.CopyPatternRow(Line, Source, ViewAngle, N, Rows);
    return Line;
}

} // namespace

int32_t BearerThickness(double DotsPerInch) {
    // At 300 dots per inch this is 22.44, so 22 dots; at 600 it is 44.88, so 45.
    return RoundEven(DotsPerInch * BearerInches);
}

// ---- Postnet ----

void TPostNetGlyph::BuildPattern() {
    // Everything is cleared before the first return, so data that cannot be encoded leaves no bars
    // instead of those of the previous value.
    BarsBitmap = QImage();
    GuardBitmap = QImage();
    HasGuardRow = false;
    GuardHeight = 0;
    if (TBarCodeData* D = BarcodeData())
        D->SetGuardHeight(0);
    if (!Descriptor || DataText.isEmpty())
        return;
    QImage P;
    try {
        // The check digit is worked out from the bare text and encoded behind it.
        P = Descriptor->GetBitmapLine(DataText + Descriptor->GetCheckDigit(CheckDigit, DataText));
    } catch (const EVantuError&) {
        return;
    }
    if (P.isNull())
        return;
    BarsBitmap = colourPattern(
        turnedRows(*this, P.convertToFormat(QImage::Format_RGB32), GetViewAngle()), false);
}

void TPostNetGlyph::CopyPatternRow(QImage& Dest, const QImage& Source, int32_t ViewAngle, int32_t N,
                                   int32_t Rows) {
    for (int32_t Row = 0; Row < Rows; ++Row)
        for (int32_t M = 0; M < N; ++M) {
            const QRgb Px = Source.pixel(M, Row);
            switch (ViewAngle) {
            case 90:
                // A quarter turn against the clock: the start of a row goes to the bottom and the
                // top row to the left. With N = 3, pixel (0, 0) lands on (0, 2).
                Dest.setPixel(Row, N - 1 - M, Px);
                break;
            case 180:
                Dest.setPixel(N - 1 - M, Rows - 1 - Row, Px);
                break;
            case 270:
                Dest.setPixel(Rows - 1 - Row, M, Px);
                break;
            default:
                Dest.setPixel(M, Row, Px);
                break;
            }
        }
}

double TPostNetGlyph::GetSymbolWidth() {
    TDoublePoint W{Width, Width};
    DotsToPixel(Resolution, Width, W);
    // At 90 and 270 degrees the symbol runs down the page, so the width converted for the vertical
    // axis counts.
    return (Angle == 90 || Angle == 270) ? W.Y : W.X;
}

// ---- RSS-14 stacked ----

void TRSS14StackedGlyph::BuildPattern() {
    BarsBitmap = QImage();
    GuardBitmap = QImage();
    HasGuardRow = false;
    TBarCodeData* D = BarcodeData();
    // The separator height comes from the data, so unlike Postnet this glyph cannot build a
    // pattern without it.
    if (!Descriptor || DataText.isEmpty() || !D)
        return;
    QImage P;
    try {
        P = Descriptor->GetStackedBitmap(PartText(DataText), D->SeparatorHeight);
    } catch (const EVantuError&) {
        return;
    }
    if (P.isNull())
        return;
    BarsBitmap = colourPattern(
        turnedRows(*this, P.convertToFormat(QImage::Format_RGB32), GetViewAngle()), true);
}

void TRSS14StackedGlyph::CopyPatternRow(QImage& Dest, const QImage& Source, int32_t ViewAngle,
                                        int32_t N, int32_t Rows) {
    for (int32_t Row = 0; Row < Rows; ++Row)
        for (int32_t M = 0; M < N; ++M) {
            switch (ViewAngle) {
            case 90:
                // Mirrors the column it reads instead of the one it writes; the picture is turned
                // the same way as in the Postnet copy.
                Dest.setPixel(Row, M, Source.pixel(N - 1 - M, Row));
                break;
            case 180:
                Dest.setPixel(N - 1 - M, Rows - 1 - Row, Source.pixel(M, Row));
                break;
            case 270:
                Dest.setPixel(Rows - 1 - Row, M, Source.pixel(M, Row));
                break;
            default:
                Dest.setPixel(M, Row, Source.pixel(M, Row));
                break;
            }
        }
}

// ---- GS1-128 ----

void TEAN128Glyph::SetVariableValue(const QString& Value) {
    QString V = Value;
    // V goes to the encoder, Value to the reader. Without a successful parse V stays as it came
    // and is checked in that form.
    TAIArray AIs;
    if (ParseBracketedAIs(Value, AIs))
        AIArrayToFNC1Data(AIs, V);
    TBarCodeData* D = beginValue();
    if (!D)
        return;
    // Cleared for each value, so the flag of an earlier refused value does not carry over.
    m_printsDesignData = false;
    if (!V.isEmpty() && Descriptor->IsValid(V)) {
        takeValue(*D, V);
        D->SetReadableText(PartText(Value));
    } else {
        // An empty value also ends here. Without UseDefault this branch sets no new readable text.
        noteRefused(Value);
        if (UseDefault) {
            // The document's own data, as for every other symbology.
            takeDefault(*D);
            m_printsDesignData = true;
            D->SetReadableText(D->BuildReadableText(DefaultData));
        }
    }
    endValue(*D, true);
}

// ---- ITF-14 ----

namespace {

// The frame's corners for the bar zone L, T, R, B (right and bottom outside), thicknesses EX
// across and EY down, the docked text's height Z, by angle.
QPolygon bearerCorners(int32_t Angle, double L, double T, double R, double B, double EX, double EY,
                       double Z) {
    // The corners lie on the middle line of the pen, half a thickness inside the zone, and Z is
    // taken off the side where the text stands. The extra 2 and 1 move the two bars at the ends of
    // the lines outwards. At angle 0, a zone of 200 x 100 with thickness 8 and Z = 12 runs from
    // (4, 2) to (196, 85).
    const auto tr = [](double V) { return static_cast<int32_t>(std::trunc(V)); };
    const auto rd = [](double V) { return RoundEven(V); };
    int32_t X1, Y1, X2, Y2;
    switch (Angle) {
    case 90:
        X1 = tr(L + EX / 2) - 2, Y1 = tr(T + EY / 2);
        X2 = rd(R - Z - EX / 2) + 1, Y2 = rd(B - EY / 2);
        break;
    case 180:
        X1 = tr(L + EX / 2), Y1 = tr(T + Z + EY / 2) - 2;
        X2 = rd(R - EX / 2), Y2 = rd(B - EY / 2) + 1;
        break;
    case 270:
        X1 = tr(L + Z + EX / 2) - 2, Y1 = tr(T + EY / 2);
        X2 = rd(R - EX / 2) + 1, Y2 = rd(B - EY / 2);
        break;
    default:
        X1 = tr(L + EX / 2), Y1 = tr(T + EY / 2) - 2;
        X2 = rd(R - EX / 2), Y2 = rd(B - Z - EY / 2) + 1;
        break;
    }
    // The first point is repeated because a polyline does not close itself.
    return QPolygon(
        {QPoint(X1, Y1), QPoint(X2, Y1), QPoint(X2, Y2), QPoint(X1, Y2), QPoint(X1, Y1)});
}

} // namespace

void TITF14Glyph::Draw(QPainter& Canvas, TViewData& View) {
    if (TBarCodeData* D = BarcodeData()) {
        // The data gets the glyph's present size before the base class draws from it.
        D->Width = Width;
        D->SetHeight(Height);
    }
    TBarCodeGlyph::Draw(Canvas, View);
    const int32_t E = BearerThickness(ScreenPixelsPerInch() * Zoom);
    const double Z = (Docked && ShowReadableText) ? Zoom * TextHeight : 0;
    // Read only after the base class has drawn. QRect::right() is one less than left plus width,
    // so the outer edges are added up by hand.
    const QRect& P = PaintedZone;
    const QPolygon C = bearerCorners(GetViewAngle(), P.left(), P.top(), P.left() + P.width(),
                                     P.top() + P.height(), E, E, Z);
    QPen Pen(ColorOf(DisplayColor(BarColor)), E);
    // Gives the frame square corners; Qt's default join would bevel them.
    Pen.setJoinStyle(Qt::MiterJoin);
    Canvas.save();
    Canvas.setPen(Pen);
    Canvas.setBrush(Qt::NoBrush);
    // A QRect made from two points includes both and is one unit larger than their distance; the
    // adjustment brings the outline back onto the corners.
    Canvas.drawRect(QRect(C[0], C[2]).adjusted(0, 0, -1, -1));
    Canvas.restore();
}

void TITF14Glyph::PrintTo(IPrinter_It& Printer, TViewData& View) {
    TBarCodeGlyph::PrintTo(Printer, View);
    // Tested after the base class has run, and a disabled glyph gets no frame either.
    if (Disabled)
        return;
    // A printer may have different resolutions across and down, so each direction gets its own
    // thickness for the inset. The pen itself has one width, the one across.
    const int32_t I = BearerThickness(View.Resolution.x());
    const int32_t J = BearerThickness(View.Resolution.y());
    TLogBrush Brush;
    Brush.Style = 0;
    Brush.Color = static_cast<uint32_t>(DisplayColor(BarColor));
    Printer.SetPenPattern(PenStyleFlags, static_cast<uint32_t>(I), Brush, 0, nullptr);
    Printer.SetBrushStyle(bsClear);
    const double Z = (Docked && ShowReadableText) ? Zoom * TextHeight : 0;
    Printer.Polyline(
        bearerCorners(Angle, BarZone.Left, BarZone.Top, BarZone.Right, BarZone.Bottom, I, J, Z));
}

} // namespace vantu::objects

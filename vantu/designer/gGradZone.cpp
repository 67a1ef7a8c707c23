/*
 * Draws a ruler into an off-screen image and copies that image onto the view. Setup stores the
 * view's values, sizes the image, finds the origin and draws; Paint reads the unit and angle again
 * and redraws before it copies. Drawing runs outwards from the label's zero corner, once towards
 * each end of the strip. Each drawing notes the values it was made for, and NeedsUpdate compares
 * them with the present ones.
 */
#include "vantu/designer/gGradZone.h"

#include "common/zConvert.h"
#include "common/zVntIniFile.h"
#include "vantu/document/GFormat.h"
#include "vantu/document/gGeometry.h"

#include <QFont>
#include <QFontMetrics>
#include <QPainter>

#include <cmath>

namespace vantu::designer {

using document::RoundEven;

namespace {

// How far across the strip a tick reaches, not its length: lines run from Thickness (15) to this
// coordinate, so the smaller number is the longer tick. tkLong spans 13 pixels, tkMedium 8 and
// tkShort 5.
enum TTick { tkLong = 2, tkMedium = 7, tkShort = 10 };

struct TBand {
    int Divisor = 0; // 0: no sub-unit ticks
    bool Labelled = false;
};

} // namespace

// Units 0 and 1 count in inches, 2 to 4 in centimetres: at 96 pixels per inch a centimetre is 96 /
// 2.54 = 37.8 pixels. A unit above 4 keeps the scale set before.
void TGradZone::setUnit(uint8_t Unit) {
    m_unit = Unit;
    const double Ppi = ScreenPixelsPerInch();
    if (Unit <= 1)
        m_pixelsPerUnit = Ppi;
    else if (Unit <= 4)
        m_pixelsPerUnit = Ppi / 2.54;
}

// Format is kept as a plain pointer and read again by later drawings, so it must outlive them or
// be replaced by another Setup. With a null Format the values are stored but the strip stays as it
// was.
void TGradZone::Setup(uint8_t Orientation, const document::TFormat* Format, int32_t ViewAngle,
                      double Zoom, uint8_t Unit, QSize ClientSize) {
    m_viewAngle = ViewAngle;
    m_format = Format;
    m_orientation = Orientation;
    setUnit(Unit);
    m_zoom = Zoom;
    if (!Format)
        return;
    // The order matters: Draw needs the image and lengths from SizeBuffer, and records the origin
    // from ComputeOrigin as the one drawn.
    SizeBuffer(ClientSize);
    ComputeOrigin();
    Draw(Zoom);
}

void TGradZone::SizeBuffer(QSize ClientSize) {
    m_width = m_orientation == 0 ? ClientSize.width() : Thickness;
    m_height = m_orientation == 0 ? Thickness : ClientSize.height();
    // At least 1 by 1, because a QImage of zero size is null and cannot be painted on.
    const int W = std::max(1, static_cast<int>(m_width));
    const int H = std::max(1, static_cast<int>(m_height));
    if (m_strip.size() != QSize(W, H))
        m_strip = QImage(W, H, QImage::Format_ARGB32_Premultiplied);
    m_strip.fill(Qt::transparent);
    // No view angle is -1, so NeedsUpdate answers true until Draw has filled the cleared image.
    m_drawnAngle = -1;
}

bool TGradZone::ComputeOrigin() {
    if (!m_format)
        return false;
    if (m_orientation == 0) {
        OriginX = m_format->ViewTopLeft.X - Inset;
        OriginY = 0;
    } else {
        OriginX = 0;
        OriginY = m_format->ViewTopLeft.Y - Inset;
    }
    return true;
}

// Compares with the origin stored last, so ComputeOrigin has to run first if the label may have
// shifted. Exact comparison of the doubles works because the drawn values are plain copies.
bool TGradZone::NeedsUpdate(int32_t ViewAngle, double Zoom, QSize ClientSize) const {
    const double Length = m_orientation == 0 ? ClientSize.width() : ClientSize.height();
    const double Drawn = m_orientation == 0 ? m_width : m_height;
    const double Origin = m_orientation == 0 ? OriginX : OriginY;
    return m_strip.isNull() || ViewAngle != m_drawnAngle || Zoom != m_drawnZoom ||
           Length != Drawn || Origin != m_drawnOrigin || m_unit != m_drawnUnit;
}

void TGradZone::Draw(double Zoom) {
    m_zoom = Zoom;
    if (m_strip.isNull() || !m_format)
        return;
    m_strip.fill(Qt::transparent);
    m_labels.clear();
    // The corner the numbers count from, and their sign.
    double O = 0;
    int Sign = 1;
    // The zero corner turns with the label. At 180 degrees with the right edge at strip position
    // 500, O is 500 and Sign is -1, so numbers grow to the left and those to the right get a
    // minus.
    if (m_orientation == 0) {
        const bool FromRight = m_viewAngle == 180 || m_viewAngle == 270;
        O = (FromRight ? m_format->ViewBottomRight.X : m_format->ViewTopLeft.X) - Inset;
        Sign = FromRight ? -1 : 1;
    } else {
        const bool FromBottom = m_viewAngle == 90 || m_viewAngle == 180;
        O = (FromBottom ? m_format->ViewBottomRight.Y : m_format->ViewTopLeft.Y) - Inset;
        Sign = FromBottom ? -1 : 1;
    }
    {
        QPainter Canvas(&m_strip);
        drawDirection(Canvas, O, 1, Sign);
        drawDirection(Canvas, O, -1, Sign);
    }
    m_drawnAngle = m_viewAngle;
    m_drawnZoom = Zoom;
    m_drawnOrigin = m_orientation == 0 ? OriginX : OriginY;
    m_drawnUnit = m_unit;
}

void TGradZone::drawDirection(QPainter& Canvas, double O, int Step, int Sign) {
    const bool Horizontal = m_orientation == 0;
    const double Length = Horizontal ? m_width : m_height;
    const double S = m_pixelsPerUnit * m_zoom;
    const int E = RoundEven(m_zoom * 100);
    if (S <= 0)
        return;
    const double Distance = Step > 0 ? Length - O : O;
    // Units that fit between the origin and this end, rounded, so it can be one too many. With
    // Length 400, O 100 and S 37.8, 300 / 37.8 gives 8, but unit 8 lies at 402 and the loop stops
    // there.
    const int N = RoundEven(Distance / S);
    // A negative count means the origin lies beyond this end. Above 2000 percent nothing is drawn.
    if (N < 0 || E > 2000)
        return;
    QFont Font(QStringLiteral("Arial"));
    Font.setPointSize(7);
    Canvas.setFont(Font);
    const QFontMetrics Metrics(Font);
    Canvas.setPen(QPen(Qt::black, 1));
    auto tick = [&](int At, int Depth) {
        if (Horizontal)
            Canvas.drawLine(At, Thickness, At, Depth);
        else
            Canvas.drawLine(Thickness, At, Depth, At);
    };
    for (int n = 0; n <= N; ++n) {
        const int P = RoundEven(S * n);
        const double X = O + Step * P;
        if ((Step > 0 && X > Length) || (Step < 0 && X < 0))
            break;
        const int Xi = RoundEven(X);
        TBand Band;
        // The smaller the zoom, the fewer units get a number: every tenth up to 10 percent, every
        // fifth up to 25, every second up to 75, then each one.
        if (E <= 10) {
            tick(Xi, n % 10 == 0 ? tkLong : n % 5 == 0 ? tkMedium : tkShort);
            Band.Labelled = n % 10 == 0;
        } else if (E <= 25) {
            tick(Xi, n % 5 == 0 ? tkLong : tkMedium);
            Band.Labelled = n % 5 == 0;
        } else if (E <= 75) {
            tick(Xi, n % 2 == 0 ? tkLong : tkMedium);
            Band.Labelled = n % 2 == 0;
        } else {
            tick(Xi, tkLong);
            Band.Labelled = true;
        }
        // A tenth of the gap from the rounded tick to the exact next unit, so rounding does not
        // add up along the strip. With S 37.8 and n 1, P is 38 and the step is (75.6 - 38) / 10 =
        // 3.76.
        const double D10 = ((n + 1) * S - P) / 10;
        if (E > 10 && E <= 25) {
            tick(RoundEven(X + Step * 5 * D10), tkShort);
        } else if (E > 25 && E <= 75) {
            for (int k = 2; k <= 8; k += 2)
                tick(RoundEven(X + Step * k * D10), tkShort);
        } else if (E > 75 && E <= 700) {
            for (int k = 1; k <= 9; ++k)
                tick(RoundEven(X + Step * k * D10), k == 5 ? tkMedium : tkShort);
        } else if (E > 700 && E <= 1000) {
            const double D = ((n + 1) * S - P) / 50;
            for (int k = 1; k <= 49; ++k)
                tick(RoundEven(X + Step * k * D), k % 5 == 0 ? tkMedium : tkShort);
        } else if (E > 1000) {
            const double D = ((n + 1) * S - P) / 100;
            for (int k = 1; k <= 99; ++k)
                tick(RoundEven(X + Step * k * D), k % 10 == 0 ? tkMedium : tkShort);
        }
        // Zero is left to the forward direction, or it would be written twice.
        if (!Band.Labelled || (n == 0 && Step < 0))
            continue;
        const QString Digits = QString::number(n);
        const QString Text = (n != 0 && Step * Sign < 0) ? QStringLiteral("-") + Digits : Digits;
        m_labels.push_back({Xi, Text});
        // Measured without the minus, so a number and its negative start equally far from their
        // ticks.
        const int Half = RoundEven(Metrics.horizontalAdvance(Digits) / 2.0);
        if (Horizontal)
            Canvas.drawText(Xi + Half, 1 + Metrics.ascent(), Text);
        else
            Canvas.drawText(3, Xi + Half + Metrics.ascent(), Text);
    }
}

void TGradZone::Paint(QPainter& Target, int32_t ViewAngle) {
    setUnit(static_cast<uint8_t>(GetMetricsUnits()));
    m_viewAngle = ViewAngle;
    ComputeOrigin();
    Draw(m_zoom);
    // A copy, so that blanking its start leaves the full drawing in m_strip. Clear mode is needed
    // because painting a transparent colour in the normal mode changes nothing.
    QImage Strip = m_strip;
    {
        QPainter Blank(&Strip);
        Blank.setCompositionMode(QPainter::CompositionMode_Clear);
        if (m_orientation == 0)
            Blank.fillRect(QRect(0, 0, 8, Strip.height()), Qt::transparent);
        else
            Blank.fillRect(QRect(0, 0, Strip.width(), 8), Qt::transparent);
    }
    if (m_orientation == 0)
        Target.drawImage(Inset, 4, Strip);
    else
        Target.drawImage(4, Inset, Strip);
}

} // namespace vantu::designer

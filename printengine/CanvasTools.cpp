/*
 * Turns the stored pen, brush and font settings into Qt objects and writes and measures text with
 * them. Nothing is cached: pen(), brush() and font() build from the current fields at each call,
 * so a changed field counts from the next use. Drawing and measuring share font(), which keeps
 * measured sizes in step with what is drawn for the same Dpi. apply() leaves its settings on the
 * painter, while drawText() restores the painter's state.
 */
#include "printengine/CanvasTools.h"

#include "common/zSysColors.h"
#include "common/zUtils.h"
#include "platform/numeric/Rounding.h"

#include <QFontDatabase>
#include <QFontMetricsF>
#include <QGuiApplication>
#include <QPaintEngine>

#include <algorithm>

namespace vantu::printengine {

namespace {

// Codes without a case of their own, such as 6, draw solid.
Qt::PenStyle dashOf(uint32_t Code) {
    switch (Code) {
    case 1:
        return Qt::DashLine;
    case 2:
        return Qt::DotLine;
    case 3:
        return Qt::DashDotLine;
    case 4:
        return Qt::DashDotDotLine;
    case 5:
        return Qt::NoPen;
    case 7:
        return Qt::CustomDashLine;
    default:
        return Qt::SolidLine;
    }
}

} // namespace

void TCanvasTools::SetPenPattern(uint32_t Style, uint32_t Width, const TLogBrush& Brush,
                                 uint32_t Count, const uint32_t* Styles) {
    // The flags share one number: 0x2201 means dash code 1, flat ends (0x200) and mitre joins
    // (0x2000).
    PenStyle = static_cast<uint8_t>(Style & 0xF);
    PenWidth = static_cast<int32_t>(Width);
    PenColor = Brush.Color;
    // Has to follow the assignment of PenStyle above, which would undo it. It also keeps custom
    // dashes from being stored below.
    if (Brush.Style == 1) // a hollow brush draws no line
        PenStyle = 5;
    switch (Style & 0xF00) {
    case 0x100:
        PenCap = Qt::SquareCap;
        break;
    case 0x200:
        PenCap = Qt::FlatCap;
        break;
    default:
        PenCap = Qt::RoundCap;
    }
    switch (Style & 0xF000) {
    case 0x1000:
        PenJoin = Qt::BevelJoin;
        break;
    case 0x2000:
        PenJoin = Qt::MiterJoin;
        break;
    default:
        PenJoin = Qt::RoundJoin;
    }
    // Emptied for every pattern, so dashes of an earlier pen can't return with a later one.
    m_dashes.clear();
    if (PenStyle == 7 && Styles != nullptr) {
        // Qt counts dash lengths in pen widths.
        const qreal unit = std::max<int32_t>(PenWidth, 1);
        // With a width of 4, lengths 12 and 6 become 3 and 1.5. The floor of 0.01 keeps a zero
        // length above zero.
        for (uint32_t i = 0; i < Count; ++i)
            m_dashes.append(std::max<qreal>(Styles[i] / unit, 0.01));
    }
}

QPen TCanvasTools::pen() const {
    QPen pen(ColorToQColor(PenColor));
    // A negative width becomes 0, which Qt draws as a line one pixel wide whatever the scale.
    pen.setWidth(std::max<int32_t>(PenWidth, 0));
    pen.setStyle(dashOf(PenStyle));
    if (PenStyle == 7) {
        // A pattern needs at least a dash and a gap; code 7 with fewer lengths stored falls back
        // to a solid line.
        if (m_dashes.size() >= 2)
            pen.setDashPattern(m_dashes);
        else
            pen.setStyle(Qt::SolidLine);
    }
    pen.setCapStyle(PenCap);
    pen.setJoinStyle(PenJoin);
    return pen;
}

QBrush TCanvasTools::brush() const {
    static const Qt::BrushStyle Styles[] = {Qt::SolidPattern, Qt::NoBrush,         Qt::HorPattern,
                                            Qt::VerPattern,   Qt::FDiagPattern,    Qt::BDiagPattern,
                                            Qt::CrossPattern, Qt::DiagCrossPattern};
    // The test keeps the index inside the eight entries; higher codes fill solid.
    const Qt::BrushStyle style = BrushStyle < 8 ? Styles[BrushStyle] : Qt::SolidPattern;
    return QBrush(ColorToQColor(BrushColor), style);
}

QFont TCanvasTools::font(int32_t Dpi) const {
    QFont result(FontName);
    // 10 points at 300 dpi are 41.67 dots, rounded to 42. At least 1, since Qt refuses a pixel
    // size of 0 or less.
    result.setPixelSize(std::max<int>(1, static_cast<int>(RoundHalfEven(FontSize * Dpi / 72.0))));
    result.setBold(FontStyle & fsPrnBold);
    result.setItalic(FontStyle & fsPrnItalic);
    result.setUnderline(FontStyle & fsPrnUnderline);
    result.setStrikeOut(FontStyle & fsPrnStrikeOut);
    // Stretch is a percentage, so a scale of 0.5 gives 50. A scale of 1, 0 or less leaves the
    // font's own width, and the clamp holds the value in the range Qt accepts.
    if (FontWidthScale > 0 && FontWidthScale != 1.0)
        result.setStretch(
            std::clamp(static_cast<int>(RoundHalfEven(FontWidthScale * 100)), 1, 4000));
    return result;
}

void TCanvasTools::apply(QPainter& Painter) const {
    Painter.setPen(pen());
    Painter.setBrush(brush());
    // Raster operations beyond plain copying exist only where the device can combine.
    const bool xorPen = PenMode == 7;
    // With pen mode 7 the painter must already be active, because its paint engine is asked. An
    // engine without raster operations gets plain drawing instead of XOR.
    Painter.setCompositionMode(
        xorPen && Painter.paintEngine()->hasFeature(QPaintEngine::RasterOpModes)
            ? QPainter::RasterOp_SourceXorDestination
            : QPainter::CompositionMode_SourceOver);
}

void TCanvasTools::drawText(QPainter& Painter, int32_t Dpi, int32_t X, int32_t Y,
                            const QString& Text, bool Opaque) const {
    const QFont face = font(Dpi);
    Painter.save();
    Painter.setFont(face);
    Painter.setPen(ColorToQColor(FontColor));
    Painter.setBackgroundMode(Opaque ? Qt::OpaqueMode : Qt::TransparentMode);
    Painter.setBackground(ColorToQColor(BrushColor));
    // Moving the origin before turning makes (X, Y) the centre of the turn; the other way round
    // the text would swing away from it. Qt turns clockwise for positive angles, hence the minus
    // sign.
    Painter.translate(X, Y);
    if (FontAngle != 0)
        Painter.rotate(-FontAngle);
    // Qt places text by its baseline, so it is lowered by the ascent to put its top at the origin.
    Painter.drawText(QPointF(0, QFontMetricsF(face).ascent()), Text);
    Painter.restore();
}

// Depends on the font alone, so an empty text is as high as any other; the spacing between lines
// is left out.
int32_t TCanvasTools::textHeight(int32_t Dpi, const QString&) const {
    const QFontMetricsF metrics(font(Dpi));
    return static_cast<int32_t>(RoundHalfEven(metrics.ascent() + metrics.descent()));
}

// The advance, which is where a following text would start, and not the extent of the inked shape.
int32_t TCanvasTools::textWidth(int32_t Dpi, const QString& Text) const {
    return static_cast<int32_t>(RoundHalfEven(QFontMetricsF(font(Dpi)).horizontalAdvance(Text)));
}

int32_t TCanvasTools::ascent(int32_t Dpi) const {
    return static_cast<int32_t>(RoundHalfEven(QFontMetricsF(font(Dpi)).ascent()));
}

QStringList standardFontSizes() {
    return {"8",  "9",  "10", "11", "12", "14", "16", "18",
            "20", "22", "24", "26", "28", "36", "48", "72"};
}

QStringList scalableFontStyles() {
    // The leading digit is the style code and stays outside the translation, so it reads the same
    // in every language.
    return {QStringLiteral("0") + TranslateText(QStringLiteral("Normal")),
            QStringLiteral("1") + TranslateText(QStringLiteral("Italic")),
            QStringLiteral("2") + TranslateText(QStringLiteral("Bold")),
            QStringLiteral("3") + TranslateText(QStringLiteral("Bold Italic"))};
}

bool fontPitchOf(const QString& Family, uint8_t& PitchAndFamily) {
    // The font database needs a GUI application, so that is checked first and the families are not
    // asked for without one. On false, PitchAndFamily keeps its old value.
    if (!qobject_cast<QGuiApplication*>(QCoreApplication::instance()) ||
        !QFontDatabase::families().contains(Family, Qt::CaseInsensitive))
        return false;
    PitchAndFamily = QFontDatabase::isFixedPitch(Family) ? 1 : 2;
    return true;
}

} // namespace vantu::printengine

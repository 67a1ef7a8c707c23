/*
 * Turns printer calls into QPainter calls on an image or a PDF writer. Setters mostly just store
 * values, and the drawing calls build the pen, brush or font from them. Because texts arrive in
 * small pieces, the painter's font, pen colour and clip are remembered between texts, and any
 * other drawing that disturbs them must clear that memory or remove the clip first. Drawing is
 * possible from construction until Finish.
 */
#include "testing/PainterPrinter.h"

#include <QFontMetrics>
#include <QPdfWriter>
#include <QPicture>

#include <cmath>

namespace vantu::testing {

// An image stores dots per metre and an inch is 0.0254 m: 11811 gives 299.9994, rounded to 300.
// The resolution is read once, so set it on the page before making the printer.
TPainterPrinter::TPainterPrinter(QImage& Page)
    : m_dpiX(qRound(Page.dotsPerMeterX() * 0.0254)), m_dpiY(qRound(Page.dotsPerMeterY() * 0.0254)),
      m_width(Page.width()), m_height(Page.height()) {
    m_painter = std::make_unique<QPainter>(&Page);
    m_pen.setColor(Qt::black);
    // The painter's own first pen and font, not m_pen: a picture played before any line is drawn
    // gets these.
    m_restPen = m_painter->pen();
    m_restFont = m_painter->font();
}

// One resolution serves both axes. Size and resolution are copied here, so set up the writer's
// page before this call.
TPainterPrinter::TPainterPrinter(QPdfWriter& Writer)
    : m_writer(&Writer), m_dpiX(Writer.resolution()), m_dpiY(Writer.resolution()),
      m_width(Writer.width()), m_height(Writer.height()) {
    m_painter = std::make_unique<QPainter>(&Writer);
    // Pictures keep their exact pixels, as the page and its readers expect (no JPEG).
    m_painter->setRenderHint(QPainter::LosslessImageRendering);
    m_pen.setColor(Qt::black);
    m_restPen = m_painter->pen();
    m_restFont = m_painter->font();
}

TPainterPrinter::~TPainterPrinter() {
    Finish();
}

// The isActive test lets EndDoc and then the destructor both call this. The device must still
// exist at that time.
void TPainterPrinter::Finish() {
    if (m_painter && m_painter->isActive())
        m_painter->end();
}

// An image has no further page: nothing is cleared, and later drawing lands on top of what is
// there.
bool TPainterPrinter::NewPage() {
    unclip();
    return m_writer ? m_writer->newPage() : true;
}

bool TPainterPrinter::EndDoc() {
    Finish();
    return true;
}

// For example 0x00FF8000 gives red 0, green 128, blue 255; the top byte is ignored.
QColor TPainterPrinter::color(uint32_t Color) {
    return QColor(Color & 0xFF, (Color >> 8) & 0xFF, (Color >> 16) & 0xFF);
}

// Only the low four bits choose the line; values from 6 up fall back to solid.
Qt::PenStyle TPainterPrinter::penStyle(uint32_t Style) {
    switch (Style & 0xF) {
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
    default:
        return Qt::SolidLine;
    }
}

// Replaces the whole pen, including what SetPenColor and SetPenWidth set. Style packs three
// choices: 0x2201 means dashed, flat caps and mitred joins. Of the brush only the colour counts,
// and the dash array is not read.
void TPainterPrinter::SetPenPattern(uint32_t Style, uint32_t Width, const TLogBrush& Brush,
                                    uint32_t, const uint32_t*) {
    m_pen = QPen(color(Brush.Color));
    m_pen.setWidth(static_cast<int>(Width));
    m_pen.setStyle(penStyle(Style));
    m_pen.setCapStyle((Style & 0x200)   ? Qt::FlatCap
                      : (Style & 0x100) ? Qt::SquareCap
                                        : Qt::RoundCap);
    m_pen.setJoinStyle((Style & 0x2000)   ? Qt::MiterJoin
                       : (Style & 0x1000) ? Qt::BevelJoin
                                          : Qt::RoundJoin);
}

// The style is an index into the table, where 1 means no filling; values above 7 are drawn solid.
QBrush TPainterPrinter::brush() const {
    static const Qt::BrushStyle Styles[] = {Qt::SolidPattern, Qt::NoBrush,         Qt::HorPattern,
                                            Qt::VerPattern,   Qt::FDiagPattern,    Qt::BDiagPattern,
                                            Qt::CrossPattern, Qt::DiagCrossPattern};
    return QBrush(color(m_brushColor), Styles[m_brushStyle < 8 ? m_brushStyle : 0]);
}

// Points become device dots: size 10 at 300 dpi is 41.67, so 42 pixels. At least 1 is kept because
// Qt refuses a pixel size of zero or less.
QFont TPainterPrinter::font() const {
    QFont F(m_fontName);
    F.setPixelSize(std::max(1, qRound(m_fontSize * m_dpiY / 72.0)));
    F.setBold(m_fontStyle & fsPrnBold);
    F.setItalic(m_fontStyle & fsPrnItalic);
    F.setUnderline(m_fontStyle & fsPrnUnderline);
    F.setStrikeOut(m_fontStyle & fsPrnStrikeOut);
    // Qt takes the stretch in percent, from 1 to 4000: a scale of 1.2 becomes 120.
    if (m_widthScale != 1.0)
        F.setStretch(std::clamp(qRound(m_widthScale * 100), 1, 4000));
    return F;
}

// The height belongs to the font, so the text does not matter; font() sets a pixel size, which
// makes the result printer dots.
int32_t TPainterPrinter::TextHeight(const QString&) {
    return QFontMetrics(font()).height();
}

int32_t TPainterPrinter::TextWidth(const QString& Text) {
    return QFontMetrics(font()).horizontalAdvance(Text);
}

int32_t TPainterPrinter::GetTextDescent(const QString& Text) {
    return TextHeight(Text) - QFontMetrics(font()).ascent();
}

// Right and bottom are exclusive, while QRect's corner points are inclusive, hence the minus 1: 10
// to 20 covers dots 10 to 19. The rectangle is only stored here; ExtTextOut applies it, and an
// empty one means no clipping.
void TPainterPrinter::SetClipRect(int32_t X1, int32_t Y1, int32_t X2, int32_t Y2) {
    m_clip = QRect(QPoint(X1, Y1), QPoint(X2 - 1, Y2 - 1)).normalized();
}

void TPainterPrinter::Polygon(const QPolygon& Points) {
    unclip();
    m_painter->setPen(m_pen);
    m_restPen = m_pen;
    // The painter now holds the line pen, so the remembered text colour is void and the next text
    // sets its own again.
    m_painterColor.reset();
    m_painter->setBrush(brush());
    m_painter->drawPolygon(Points);
}

void TPainterPrinter::Polyline(const QPolygon& Points) {
    unclip();
    m_painter->setPen(m_pen);
    m_restPen = m_pen;
    m_painterColor.reset();
    m_painter->drawPolyline(Points);
}

void TPainterPrinter::Draw(int32_t X, int32_t Y, const QImage& Picture) {
    unclip();
    m_painter->drawImage(X, Y, Picture);
}

void TPainterPrinter::StretchDraw(int32_t X1, int32_t Y1, int32_t X2, int32_t Y2,
                                  const QImage& Graphic) {
    unclip();
    const QRect R = QRect(QPoint(X1, Y1), QPoint(X2 - 1, Y2 - 1)).normalized();
    if (NumColors >= 0 && NumColors <= 2) {
        // Two colours: the brush colour prints white, anything else black.
        const QRgb White = color(m_brushColor).rgb() & 0xFFFFFF;
        // Fast scaling only repeats or drops pixels. Smooth scaling would blend colours, and a
        // blend no longer equals the brush colour and would print black.
        QImage Mask = Graphic.convertToFormat(QImage::Format_RGB32)
                          .scaled(R.size(), Qt::IgnoreAspectRatio, Qt::FastTransformation);
        for (int y = 0; y < Mask.height(); ++y) {
            auto* Line = reinterpret_cast<QRgb*>(Mask.scanLine(y));
            for (int x = 0; x < Mask.width(); ++x)
                Line[x] = (Line[x] & 0xFFFFFF) == White ? 0xFFFFFFFF : 0xFF000000;
        }
        m_painter->drawImage(R.topLeft(), Mask);
        return;
    }
    m_painter->drawImage(R, Graphic);
}

// Answers 1 when the picture was played and 0 when there is nothing to play; the early test also
// keeps the divisions by the bounds from meeting zero.
int32_t TPainterPrinter::PlayMetafile(int32_t X1, int32_t Y1, int32_t X2, int32_t Y2,
                                      const QPicture& Metafile) {
    const QRect Bounds = Metafile.boundingRect();
    const QRect R(QPoint(X1, Y1), QPoint(X2, Y2));
    if (Metafile.isNull() || Bounds.isEmpty() || R.width() == 0 || R.height() == 0)
        return 0;
    unclip();
    // After a polygon only the font is still marked as set by a text, so either mark is enough to
    // restore both.
    if (m_painterColor || m_painterFont) {
        m_painter->setPen(m_restPen);
        m_painter->setFont(m_restFont);
        m_painterColor.reset();
        m_painterFont.reset();
    }
    m_painter->save();
    // The last transform acts on a point first: undo the resolution scaling (96/300 for a 96 dpi
    // picture on a 300 dpi page), move the bounds to the origin, stretch, then move to the target.
    // Bounds 50 wide in a target 200 wide are stretched by 4.
    m_painter->translate(R.topLeft());
    m_painter->scale(double(R.width()) / Bounds.width(), double(R.height()) / Bounds.height());
    m_painter->translate(-Bounds.topLeft());
    // Played, a picture is scaled by the page's resolution over its own; its units are meant
    // as given.
    m_painter->scale(double(Metafile.logicalDpiX()) / m_painter->device()->logicalDpiX(),
                     double(Metafile.logicalDpiY()) / m_painter->device()->logicalDpiY());
    m_painter->drawPicture(0, 0, Metafile);
    m_painter->restore();
    return 1;
}

void TPainterPrinter::FillRect(const QRect& Rect) {
    unclip();
    m_painter->fillRect(Rect, brush());
}

void TPainterPrinter::text(int32_t X, int32_t Y, const QString& Text, bool Clipped) {
    // Texts come a character at a time: the painter is given only what changed. The clip stays
    // for the next character and goes before any other drawing.
    if (!m_textFont) {
        // Rebuilt only after a setter that font() depends on cleared it; angle and colour are not
        // part of the font.
        const QFont F = font();
        const QFontMetrics Metrics(F);
        m_textFont = TTextFont{F, Metrics, Metrics.ascent()};
    }
    if (m_painterFont != m_textFont->Font) {
        m_painter->setFont(m_textFont->Font);
        m_painterFont = m_textFont->Font;
    }
    const QColor Color = color(m_fontColor);
    if (m_painterColor != Color) {
        m_painter->setPen(Color);
        m_painterColor = Color;
    }
    // A text whose ink lies well inside the clip is drawn as it is: clipping it changes nothing.
    bool Clip = Clipped && !m_clip.isEmpty();
    // The box is that of unturned text, so a turned text always keeps its clip.
    if (Clip && m_fontAngle == 0) {
        // A character at a time, mostly: its box needs no layout of a text.
        const QRect Box = Text.size() == 1 ? m_textFont->Metrics.boundingRect(Text[0])
                                           : m_textFont->Metrics.boundingRect(Text);
        // Metrics give the box relative to the baseline. Ink from 10 to 20 goes unclipped only if
        // the clip covers 8 to 22.
        const QRect Ink = Box.translated(X, Y + m_textFont->Ascent);
        Clip = !m_clip.contains(Ink.adjusted(-2, -2, 2, 2));
    }
    if (Clip) {
        // Must come before the turn below, since setClipRect takes the rectangle in the painter's
        // current coordinates.
        if (m_painterClip != m_clip) {
            m_painter->setClipRect(m_clip);
            m_painterClip = m_clip;
        }
    } else {
        unclip();
    }
    // Y is the top of the text but drawText wants the baseline: Y 100 with ascent 38 draws at 138.
    if (m_fontAngle == 0) {
        m_painter->drawText(QPoint(X, Y + m_textFont->Ascent), Text);
        return;
    }
    // Angles are degrees counter-clockwise, Qt's are clockwise, hence the minus. The text turns
    // about its top left corner: at 90 it runs upwards.
    QTransform Place = QTransform::fromTranslate(X, Y);
    Place.rotate(-m_fontAngle);
    m_painter->setTransform(Place);
    m_painter->drawText(QPoint(0, m_textFont->Ascent), Text);
    m_painter->resetTransform();
}

void TPainterPrinter::unclip() {
    if (!m_painterClip)
        return;
    m_painter->setClipping(false);
    m_painterClip.reset();
}

void TPainterPrinter::TextOut(int32_t X, int32_t Y, const QString& Text) {
    text(X, Y, Text, false);
}

void TPainterPrinter::ExtTextOut(int32_t X, int32_t Y, const QString& Text) {
    text(X, Y, Text, true);
}

void TPainterPrinter::TextOutW(int32_t X, int32_t Y, const QString& Text) {
    text(X, Y, Text, false);
}

} // namespace vantu::testing

/*
 * Draws the print preview through one QPainter, onto a bitmap page or the preview dialog's image,
 * from coordinates in printer dots. prepareCanvas turns sheet size, resolution and zoom into the
 * painter's window and viewport, and canvas opens that painter on first use. Flood filling, output
 * and resizing close it, because they need the image itself. Set the paper size, resolution and
 * mode before BeginDoc, as they count when the painter is opened; EndDoc delivers the page and
 * drops it.
 */
#include "printengine/RPreviewPrn_In.h"

#include "common/zSysColors.h"
#include "platform/error/EVantuError.h"
#include "platform/numeric/Rounding.h"
#include "printengine/FloodFill.h"
#include "printengine/RPreviewDg.h"

#include <QApplication>
#include <QClipboard>
#include <QGuiApplication>
#include <QLayout>
#include <QPushButton>
#include <QScrollBar>
#include <QStyle>

#include <algorithm>

namespace vantu::printengine {

namespace {

int roundOf(double Value) {
    return static_cast<int>(RoundHalfEven(Value));
}

// The stripe colour: red 32, green 18, blue 2.
constexpr uint32_t StripeColor = 0x021220;

} // namespace

TPreviewPrn_In::TPreviewPrn_In() = default;

// The painter may be open on the dialog's image, so it ends before the dialog is deleted.
TPreviewPrn_In::~TPreviewPrn_In() {
    endCanvas();
    delete m_dialog;
}

// An inch has 254 tenths of a millimetre: at zoom 1 this is 96 / 254, about 0.378, so a sheet 2100
// wide takes 794 pixels.
double TPreviewPrn_In::pixelsPerTenth() const {
    return PreviewScreenDpi / 254.0 * m_zoom;
}

QImage* TPreviewPrn_In::target() {
    if (m_mode != PREVIEWDLGMODE)
        return &m_page;
    return m_dialog != nullptr ? &m_dialog->imLabView->image() : nullptr;
}

// Painter state goes too, such as the clip set by PaintLabel; the next painter starts without it.
void TPreviewPrn_In::endCanvas() {
    if (m_canvas && m_canvas->isActive())
        m_canvas->end();
    m_canvas.reset();
}

void TPreviewPrn_In::prepareCanvas() {
    endCanvas();
    const double k = pixelsPerTenth();
    const int w = roundOf(m_sheetWidth * k);
    const int h = roundOf(m_sheetHeight * k);
    // The page is rebuilt, and so turned white, only when its size changes; reopening the painter
    // in the middle of a page keeps what is drawn.
    if (m_mode != PREVIEWDLGMODE && m_page.size() != QSize(w + 1, h + 1)) {
        m_page = QImage(w + 1, h + 1, QImage::Format_ARGB32_Premultiplied);
        m_page.fill(Qt::white);
    }
    QImage* image = target();
    if (image == nullptr || image->isNull())
        return;
    m_originX = 0;
    m_originY = 0;
    if (m_mode == PREVIEWDLGMODE) {
        // A bar that scrolls gives the origin; a sheet smaller than the view is centred.
        QScrollBar* across = m_dialog->scHorizontal;
        QScrollBar* down = m_dialog->scVertical;
        // In a view of 800 pixels a sheet of 600 starts at 100; a larger sheet scrolled by 50
        // starts at -50.
        m_originX = across->isEnabled() ? -across->value() : (image->width() - w) / 2;
        m_originY = down->isEnabled() ? -down->value() : (image->height() - h) / 2;
    }
    m_canvas = std::make_unique<QPainter>(image);
    // One logical unit is one printer dot.
    m_canvas->setWindow(0, 0, std::max(roundOf(m_sheetWidth * m_printerDpi / 254.0), 1),
                        std::max(roundOf(m_sheetHeight * m_printerDpi / 254.0), 1));
    // At 300 dots per inch and zoom 1, a sheet 2100 wide puts 2480 dots on 794 pixels. The lower
    // limit of 1 keeps the scale defined for a sheet of size zero.
    m_canvas->setViewport(m_originX, m_originY, std::max(w, 1), std::max(h, 1));
}

QPainter& TPreviewPrn_In::canvas() {
    if (!m_canvas)
        prepareCanvas();
    // Window mode without a dialog, or an empty image, ends up here.
    if (!m_canvas)
        throw EVantuError("TPreviewPrn_In", "The preview has nothing to draw on");
    return *m_canvas;
}

// Clip, pen and transform changes made by one drawing end with restore, while a clip set before
// save, as PaintLabel does, still limits it.
template <class Paint> void TPreviewPrn_In::paint(Paint paint) {
    QPainter& c = canvas();
    c.save();
    m_tools.apply(c);
    paint(c);
    c.restore();
    changed();
}

void TPreviewPrn_In::changed() {
    if (m_mode == PREVIEWDLGMODE && m_dialog != nullptr)
        m_dialog->imLabView->update();
}

// For pixel work without the painter: dot 300 at 300 dots per inch and zoom 1 is pixel 96. The
// sheet's origin is not included.
QPoint TPreviewPrn_In::toDevice(QPoint Dots) const {
    const double scale = pixelsPerTenth() * 254.0 / m_printerDpi;
    return QPoint(roundOf(Dots.x() * scale), roundOf(Dots.y() * scale));
}

void TPreviewPrn_In::BeginDoc() {
    endCanvas();
    // Dropping the page makes prepareCanvas build a new white one; in window mode the dialog's
    // image keeps its content.
    m_page = QImage();
    prepareCanvas();
}

// Page is empty afterwards, so read it before this call. If Output throws, the page is kept.
void TPreviewPrn_In::EndDoc() {
    Output();
    endCanvas();
    m_page = QImage();
}

// Counts image pixels, not printer dots; in window mode that is the whole image, not just the
// sheet.
int32_t TPreviewPrn_In::horzRes() {
    const QImage* image = target();
    return image != nullptr ? image->width() : 0;
}

int32_t TPreviewPrn_In::vertRes() {
    const QImage* image = target();
    return image != nullptr ? image->height() : 0;
}

void TPreviewPrn_In::SetPaperSize(int32_t Width, int32_t Length) {
    m_sheetWidth = Width;
    m_sheetHeight = Length;
}

int32_t TPreviewPrn_In::TextHeight(const QString& Text) {
    return m_tools.textHeight(m_printerDpi, Text);
}

int32_t TPreviewPrn_In::TextWidth(const QString& Text) {
    return m_tools.textWidth(m_printerDpi, Text);
}

void TPreviewPrn_In::SetBrushColor(uint32_t Color) {
    m_tools.BrushColor = Color;
    m_brushColor = Color;
}

void TPreviewPrn_In::SetClipRect(int32_t X1, int32_t Y1, int32_t X2, int32_t Y2) {
    // QRect counts its second corner as inside, so X from 10 to 20 covers dots 10 to 19.
    m_textClip = QRect(QPoint(X1, Y1), QPoint(X2 - 1, Y2 - 1));
}

// Takes tenths of a millimetre and keeps the label three ways: a clip path in device pixels, an
// outline in dots that is one tenth larger on each side, and a frame in tenths for ClearSheet. The
// path uses the present zoom and origin, so a change of either needs a new call.
void TPreviewPrn_In::SetLabelRegion(double X1, double Y1, double X2, double Y2, double RX,
                                    double RY) {
    const double g = pixelsPerTenth();
    const QRect pixels(QPoint(roundOf(g * X1), roundOf(g * Y1)),
                       QPoint(roundOf(g * X2 + 1) - 1, roundOf(g * Y2 + 1) - 1));
    m_clipRegion = QPainterPath();
    // Doubling before rounding keeps radii to half a pixel: 1.3 becomes 2.6, then 3, then 1.5.
    m_clipRegion.addRoundedRect(pixels.translated(m_originX, m_originY), roundOf(2 * g * RX) / 2.0,
                                roundOf(2 * g * RY) / 2.0);
    const double w = m_printerDpi / 254.0;
    m_labelLeft = w * (X1 - 1);
    m_labelTop = w * (Y1 - 1);
    m_labelRight = w * (X2 + 1);
    m_labelBottom = w * (Y2 + 1);
    m_labelRadiusX = w * (RX + 1);
    m_labelRadiusY = w * (RY + 1);
    m_labelFrame = QRect(QPoint(roundOf(X1), roundOf(Y1)), QPoint(roundOf(X2), roundOf(Y2)));
}

void TPreviewPrn_In::PaintLabel() {
    QPainter& c = canvas();
    c.setPen(QPen(Qt::black, 0)); // one pixel wide, whatever the scale
    c.setBrush(Qt::white);
    // The previous label's clip would otherwise cut off this outline.
    c.setClipping(false);
    c.drawRoundedRect(QRectF(QPointF(roundOf(m_labelLeft), roundOf(m_labelTop)),
                             QPointF(roundOf(m_labelRight), roundOf(m_labelBottom))),
                      roundOf(2 * m_labelRadiusX) / 2.0, roundOf(2 * m_labelRadiusY) / 2.0);
    // Everything drawn afterwards stays inside the label; the region counts device pixels.
    c.setViewTransformEnabled(false);
    // Set outside any save and restore, so it lasts until the painter is closed.
    c.setClipPath(m_clipRegion);
    c.setViewTransformEnabled(true);
    changed();
}

void TPreviewPrn_In::Polygon(const QPolygon& Points) {
    paint([&](QPainter& c) { c.drawPolygon(Points); });
}

void TPreviewPrn_In::Polyline(const QPolygon& Points) {
    paint([&](QPainter& c) { c.drawPolyline(Points); });
}

void TPreviewPrn_In::Draw(int32_t X, int32_t Y, const QImage& Picture) {
    paint([&](QPainter& c) { c.drawImage(QPoint(X, Y), Picture); });
}

void TPreviewPrn_In::StretchDraw(const QRect& Rect, const QImage& Picture) {
    paint([&](QPainter& c) { c.drawImage(Rect, Picture); });
}

int32_t TPreviewPrn_In::PlayMetafile(const QRect& Rect, const QPicture& Metafile) {
    const QRect bounds = Metafile.boundingRect();
    if (Metafile.isNull() || bounds.isEmpty() || Rect.isEmpty())
        return 0;
    paint([&](QPainter& c) {
        // The calls act on the picture in reverse order: even out the resolution, move the bounds
        // to the origin, fit the size, move to Rect. A picture 200 wide in a Rect 100 wide is
        // scaled by 0.5.
        c.translate(Rect.topLeft());
        c.scale(double(Rect.width()) / bounds.width(), double(Rect.height()) / bounds.height());
        c.translate(-bounds.topLeft());
        // A picture plays scaled by its device's resolution over its own; its units are
        // meant as given.
        c.scale(double(Metafile.logicalDpiX()) / c.device()->logicalDpiX(),
                double(Metafile.logicalDpiY()) / c.device()->logicalDpiY());
        c.drawPicture(0, 0, Metafile);
    });
    return 1;
}

void TPreviewPrn_In::trackText(int32_t Y, const QString& Text) {
    m_tools.FontSize = 10;
    m_tools.FontName = QStringLiteral("Arial");
    m_tools.FontColor = 0xFFFFFF;
    const double k = double(m_printerDpi) / PreviewScreenDpi;
    // The same 40 tenths that DrawMagneticStripe leaves above the stripe; paint the stripe first,
    // or it covers this text.
    const double band = k * (PreviewScreenDpi * 40 / 254.0);
    const int x = roundOf(m_labelLeft) + 8;
    // Y picks a line by whole division: 30 is the first line, 60 the second, about 41 dots lower
    // at 300 dots per inch.
    const int y = roundOf(m_labelTop + band + 4 + k * 13 * ((Y / 30) - 1));
    paint([&](QPainter& c) { m_tools.drawText(c, m_printerDpi, x, y, Text); });
}

void TPreviewPrn_In::CopyRect(const QRect& Dest, const QRect& Source) {
    // The new painter has no clip, so the label's region does not cut the copy.
    prepareCanvas();
    QImage* image = target();
    if (image == nullptr)
        return;
    const QTransform toPixels = m_canvas->combinedTransform();
    const QRect from = toPixels.mapRect(Source);
    const QRect to = toPixels.mapRect(Dest);
    // The part is a separate image, so Source and Dest may overlap.
    const QImage part = image->copy(from);
    m_canvas->setViewTransformEnabled(false);
    m_canvas->drawImage(to, part);
    m_canvas->setViewTransformEnabled(true);
    changed();
}

void TPreviewPrn_In::FillRect(const QRect& Rect) {
    paint([&](QPainter& c) { c.fillRect(Rect, m_tools.brush()); });
}

void TPreviewPrn_In::ExtTextOut(int32_t X, int32_t Y, const QString& Text) {
    paint([&](QPainter& c) {
        // Intersecting keeps the text inside the label as well as inside its own rectangle.
        c.setClipRect(m_textClip, c.hasClipping() ? Qt::IntersectClip : Qt::ReplaceClip);
        m_tools.drawText(c, m_printerDpi, X, Y, Text);
    });
}

void TPreviewPrn_In::TextOutW(int32_t X, int32_t Y, const QString& Text) {
    paint([&](QPainter& c) { m_tools.drawText(c, m_printerDpi, X, Y, Text); });
}

int32_t TPreviewPrn_In::GetTextDescent(const QString& Text) {
    return m_tools.textHeight(m_printerDpi, Text) - m_tools.ascent(m_printerDpi);
}

void TPreviewPrn_In::Output() {
    if (m_mode == PREVIEWBITMAPMODE) {
        endCanvas();
        if (!m_page.convertToFormat(QImage::Format_RGB888).save(m_outputFile, "BMP"))
            throw EVantuError(
                "EFCreateError",
                QStringLiteral("Cannot create file \"%1\"").arg(m_outputFile).toStdString());
    } else if (m_mode == PREVIEWCLIPBOARDMODE) {
        endCanvas();
        if (QGuiApplication::clipboard() != nullptr)
            QGuiApplication::clipboard()->setImage(m_page.convertToFormat(QImage::Format_RGB32));
    }
}

// Maximum is the sheet's size and Page the view's, both in pixels at the current zoom; Centre is
// the sheet point in the middle of the view, in pixels at zoom 1. A disabled bar makes
// prepareCanvas centre the sheet.
void TPreviewPrn_In::setUpScrollBar(QScrollBar* Bar, int Maximum, double Centre, int Page) {
    Bar->setEnabled(Page < Maximum);
    if (!Bar->isEnabled())
        return;
    const int thumb = QApplication::style() != nullptr
                          ? QApplication::style()->pixelMetric(QStyle::PM_ScrollBarSliderMin)
                          : 0;
    const int page = std::max(Page, thumb);
    // Positions run from 0 to Maximum - Page + 1, so the far edge of the sheet can be seen.
    Bar->setRange(0, std::max(Maximum - page + 1, 0));
    Bar->setPageStep(page);
    // With a view of 400 and Centre 200, zoom 2 gives 200 x 2 - 200 = 200. The bar holds a
    // negative result at 0.
    Bar->setValue(std::min(roundOf(Centre * m_zoom - Page / 2.0), Maximum - Page + 1));
}

void TPreviewPrn_In::SetZoomFactor(double Factor) {
    if (m_dialog == nullptr) {
        m_zoom = Factor;
        return;
    }
    const int w = m_dialog->imLabView->width();
    const int h = m_dialog->imLabView->height();
    const int across = m_dialog->scHorizontal->isEnabled() ? m_dialog->scHorizontal->value() : 0;
    const int down = m_dialog->scVertical->isEnabled() ? m_dialog->scVertical->value() : 0;
    // Dividing by the old zoom, which must not be zero, keeps the same spot in the middle as far
    // as the bars allow. An open painter keeps its old scale until prepareCanvas runs.
    const double z0 = m_zoom;
    m_zoom = Factor;
    const QSignalBlocker blockAcross(m_dialog->scHorizontal);
    const QSignalBlocker blockDown(m_dialog->scVertical);
    setUpScrollBar(m_dialog->scHorizontal,
                   roundOf(m_zoom * PreviewScreenDpi * m_sheetWidth / 254.0),
                   (w / 2.0 + across) / z0, w);
    setUpScrollBar(m_dialog->scVertical, roundOf(m_zoom * PreviewScreenDpi * m_sheetHeight / 254.0),
                   (h / 2.0 + down) / z0, h);
}

int32_t TPreviewPrn_In::ShowPreview(const TPreviewHandlers& Handlers, int32_t TotalLabels,
                                    int32_t LabelsPerPage) {
    endCanvas();
    delete m_dialog;
    m_dialog = new TPreviewDg;
    m_dialog->setHandlers(Handlers);
    // The painter must not stay open on an image that is being resized; the next drawing opens
    // another.
    m_dialog->imLabView->beforeResize = [this] { endCanvas(); };
    // The view's size is known once the window shows.
    m_dialog->onFirstShow = [this] {
        const int w = m_dialog->imLabView->width();
        const int h = m_dialog->imLabView->height();
        const QSignalBlocker blockAcross(m_dialog->scHorizontal);
        const QSignalBlocker blockDown(m_dialog->scVertical);
        setUpScrollBar(m_dialog->scHorizontal, roundOf(PreviewScreenDpi * m_sheetWidth / 254.0), 0,
                       w);
        setUpScrollBar(m_dialog->scVertical, roundOf(PreviewScreenDpi * m_sheetHeight / 254.0), 0,
                       h);
    };
    m_dialog->btNext->setEnabled(LabelsPerPage < TotalLabels);
    const QString suffix = QStringLiteral("/") + QString::number(TotalLabels);
    // 10 labels at 4 per page start with 1 to 4; 3 labels at 4 per page stop at 3.
    if (LabelsPerPage < 2 || TotalLabels < 2)
        m_dialog->setNavigation(suffix, 1, 1);
    else
        m_dialog->setNavigation(suffix, 1, std::min(TotalLabels, LabelsPerPage));
    if (onDialogReady)
        onDialogReady(*m_dialog);
    const int32_t result = m_dialog->exec();
    endCanvas();
    delete m_dialog;
    m_dialog = nullptr;
    return result;
}

// The fill works on the pixels directly, so the painter's clip does not limit it. A Style other
// than FloodFillSurface counts as a border fill.
void TPreviewPrn_In::FloodFill(int32_t X, int32_t Y, uint32_t Color, int32_t Style) {
    endCanvas();
    QImage* image = target();
    if (image == nullptr)
        return;
    // From the point where X, Y is drawn (in the window, the sheet's origin moves).
    floodFill(*image, toDevice(QPoint(X, Y)) + QPoint(m_originX, m_originY),
              ColorToQColor(Color).rgb(),
              Style == FloodFillSurface ? FloodFillSurface : FloodFillBorder,
              ColorToQColor(m_tools.BrushColor).rgb());
    changed();
}

void TPreviewPrn_In::ClearSheet(uint32_t Color) {
    // The sheet is cleared where the labels are drawn: in the window that is the centred or
    // scrolled sheet, not the image's corner.
    QPainter& c = canvas();
    c.setClipping(false);
    // The frame and the sheet are kept in tenths of a millimetre; the canvas counts dots.
    const double dots = m_printerDpi / 254.0;
    // Bitmap and clipboard modes redraw the label frame with the current tools and ignore Color;
    // the window fills the whole sheet with it.
    if (m_mode != PREVIEWDLGMODE) {
        m_tools.apply(c);
        c.drawRect(QRectF(QPointF(m_labelFrame.left() * dots, m_labelFrame.top() * dots),
                          QPointF(m_labelFrame.right() * dots, m_labelFrame.bottom() * dots)));
    } else {
        c.fillRect(QRectF(0, 0, m_sheetWidth * dots, m_sheetHeight * dots), ColorToQColor(Color));
    }
    // The tools were applied without save, so a new painter brings back the default state.
    prepareCanvas();
    changed();
}

// The screen resolution cancels out: the stripe starts 40 tenths below m_labelTop and is 120 high,
// about 47 and 142 dots at 300 dots per inch.
void TPreviewPrn_In::DrawMagneticStripe() {
    const double k = double(m_printerDpi) / PreviewScreenDpi;
    auto px = [](double v) { return PreviewScreenDpi * v / 254.0; };
    const int left = roundOf(m_labelLeft);
    const int right = roundOf(m_labelRight);
    const int top = roundOf(m_labelTop + k * px(40));
    const int bottom = roundOf(m_labelTop + k * px(40) + k * px(120));
    QPainter& c = canvas();
    c.fillRect(QRect(left, top, right - left, bottom - top), ColorToQColor(StripeColor));
    changed();
}

} // namespace vantu::printengine

/*
 * Measures, paints and removes the hint box, using the caller's variables to remember between
 * calls whether it is up and which pixels it covers.
 */
#include "vantu/objects/gEditHint.h"

#include "common/zUtils.h"

#include <QFontMetrics>
#include <QPaintDevice>
#include <QPainter>

namespace vantu::objects {

void ShowValueHintBox(QPainter& Canvas, const QRect& Hot, bool Show, bool& Shown,
                      QImage& Background, QRect& Box, int Weight) {
    QImage* Device = dynamic_cast<QImage*>(Canvas.device());
    QFont Font(QStringLiteral("Tahoma"));
    const int Dpi = Device ? Device->logicalDpiY() : 96;
    // Nine points in pixels, rounded to nearest by adding half the divisor: 96 dpi gives 12, and
    // 100 dpi gives 13 from 12.5.
    Font.setPixelSize((9 * Dpi + 36) / 72);
    Font.setWeight(static_cast<QFont::Weight>(Weight));
    const QString Text = TranslateText(QStringLiteral("Click to change your value"));
    const QFontMetrics Metrics(Font);
    const int W = Metrics.horizontalAdvance(Text), H = Metrics.height();
    const QPoint C = Hot.center();
    Box = QRect(QPoint(C.x() - W / 2 - 5, C.y() - H / 2 - 5),
                QPoint(C.x() + W / 2 + 5, C.y() + H / 2 + 5));
    // Taken before the early return, so the copy is renewed at each call while the box is hidden.
    // Only a QImage can be read back; on other devices nothing is kept.
    if (!Shown && Device)
        Background = Device->copy(Box);
    if (Show == Shown)
        return;
    Canvas.save();
    Canvas.setCompositionMode(QPainter::CompositionMode_SourceOver);
    if (Show) {
        Canvas.fillRect(Box, Qt::white);
        Canvas.setFont(Font);
        Canvas.setPen(Qt::black);
        Canvas.drawText(Box.left() + 5, Box.top() + 5 + Metrics.ascent(), Text);
        const QColor Navy(0, 0, 128);
        // The right and bottom edges of a QRect are inclusive, so the squares of 3 pixels start 2
        // before them to end on the edge.
        for (const QPoint P :
             {Box.topLeft(), QPoint(Box.right() - 2, Box.top()),
              QPoint(Box.right() - 2, Box.bottom() - 2), QPoint(Box.left(), Box.bottom() - 2)})
            Canvas.fillRect(QRect(P, QSize(3, 3)), Navy);
        Canvas.setPen(QPen(Navy, 1, Qt::DotLine));
        Canvas.setBrush(Qt::NoBrush);
        Canvas.drawPolygon(QPolygon(
            {QPoint(Box.left() + 1, Box.top() + 1), QPoint(Box.right() - 2, Box.top() + 1),
             QPoint(Box.right() - 2, Box.bottom() - 2), QPoint(Box.left() + 1, Box.bottom() - 2)}));
    } else if (!Background.isNull()) {
        // Without a kept background nothing is repainted, yet Shown still flips.
        Canvas.drawImage(Box.topLeft(), Background);
        Background = QImage();
    }
    Canvas.restore();
    Shown = !Shown;
}

} // namespace vantu::objects

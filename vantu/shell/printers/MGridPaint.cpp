#include "vantu/shell/printers/MGridPaint.h"

#include "vantu/shell/printers/MPrinterMgModel.h"

#include <QPainter>
#include <QPixmap>

namespace vantu {

QIcon PrinterRowIcon(int Image) {
    // A printer: grey for the system's printers, amber for the native ones; a page in
    // front for a file, a blue band for the network, a green mark for the default.
    QPixmap pixmap(16, 16);
    pixmap.fill(Qt::transparent);
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);
    const bool native = Image <= riNativeFile;
    p.setPen(QColor(60, 60, 60));
    p.setBrush(Qt::white);
    p.drawRect(4, 1, 8, 5);
    p.setBrush(native ? QColor(230, 160, 40) : QColor(150, 160, 175));
    p.drawRect(1, 5, 14, 7);
    p.setBrush(Qt::white);
    p.drawRect(4, 10, 8, 5);
    if (Image == riNativeNetwork) {
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(40, 90, 200));
        p.drawRect(2, 7, 12, 2);
    } else if (Image == riNativeFile) {
        p.setBrush(QColor(250, 250, 210));
        p.drawRect(8, 6, 7, 9);
    }
    if (Image == riNativeDefault || Image == riSystemDefault) {
        QPen pen(QColor(20, 150, 40), 2);
        p.setPen(pen);
        p.drawPolyline(QPolygon({QPoint(8, 11), QPoint(10, 14), QPoint(15, 7)}));
    }
    return QIcon(pixmap);
}

} // namespace vantu

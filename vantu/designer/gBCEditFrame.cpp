/*
 * Draws the white panel with its navy handles and dotted frame, and places the inner control
 * inside the margin. The control is placed from the panel's current size, so derived classes call
 * placeInner again after each resize.
 */
#include "vantu/designer/gBCEditFrame.h"

#include <QPainter>
#include <QPen>

namespace vantu::designer {

TBCEditFrame::TBCEditFrame(QWidget* Parent) : QFrame(Parent) {
    setFrameShape(QFrame::NoFrame);
}

void TBCEditFrame::placeInner(QWidget* Inner) {
    // A panel narrower or lower than 10 pixels gives the control a size of 0, not a negative one.
    Inner->setGeometry(Margin, Margin, std::max(width() - 2 * Margin, 0),
                       std::max(height() - 2 * Margin, 0));
}

void TBCEditFrame::paintEvent(QPaintEvent*) {
    QPainter Canvas(this);
    const QRect R(0, 0, width(), height());
    Canvas.fillRect(R, Qt::white);
    const QColor Navy(0, 0, 0x80);
    // Corner handles of 3 x 3 pixels.
    Canvas.fillRect(QRect(R.left(), R.top(), 3, 3), Navy);
    Canvas.fillRect(QRect(R.right() - 2, R.top(), 3, 3), Navy);
    Canvas.fillRect(QRect(R.left(), R.bottom() - 2, 3, 3), Navy);
    Canvas.fillRect(QRect(R.right() - 2, R.bottom() - 2, 3, 3), Navy);
    // One pixel inside the left and top edges, two inside the right and bottom ones.
    QPen Dots(Navy, 1, Qt::CustomDashLine);
    Dots.setDashPattern({1, 1});
    // Any other cap would lengthen the one-pixel dashes and close the gaps between them.
    Dots.setCapStyle(Qt::FlatCap);
    Canvas.setPen(Dots);
    const int L = 1, T = 1, Rt = width() - 2, B = height() - 2;
    const QPoint Frame[5] = {QPoint(L, T), QPoint(Rt, T), QPoint(Rt, B), QPoint(L, B),
                             QPoint(L, T)};
    Canvas.drawPolyline(Frame, 5);
}

} // namespace vantu::designer

/*
 * Draws a button with a letter turned to the view's angle and changes that angle by quarter turns
 * when the mouse is released. The mouse handlers record hover, pressed and button state and
 * request a repaint; drawButton derives the picture from those fields. A left or right release
 * inside the button also hands the new angle to the callback. Angles must be 0, 90, 180 or 270,
 * since the letter is not drawn at others.
 */
#include "vantu/designer/gRotateViewButton.h"

#include "common/zUtils.h"

#include <QFont>
#include <QFontMetrics>
#include <QMouseEvent>
#include <QPainter>

namespace vantu::designer {

TRotateViewButton::TRotateViewButton(QWidget* Owner, TOnRotate OnRotate, int Width, int Height)
    : QWidget(Owner), m_onRotate(std::move(OnRotate)) {
    setFixedSize(Width, Height);
    // Without tracking, move events come only while a button is held, and the hover colours would
    // not appear.
    setMouseTracking(true);
    // The field starts at -10, so 0 counts as a change here and is stored.
    SetAngle(0);
    m_fontHeight = Height - 4;
    setToolTip(
        TranslateText(QStringLiteral("Click left or right mouse button to rotate Document")));
}

void TRotateViewButton::SetAngle(int32_t Angle) {
    if (Angle == m_angle)
        return;
    m_angle = Angle;
    // Any angle can be drawn turned here, so the letter never falls back to "Z".
    m_caption = QStringLiteral("A");
}

void TRotateViewButton::ResetHighlight() {
    if (!m_hover && !m_pressed)
        return;
    m_hover = m_pressed = false;
    update();
}

void TRotateViewButton::mouseMoveEvent(QMouseEvent*) {
    if (!m_hover) {
        m_hover = true;
        update();
    }
}

void TRotateViewButton::leaveEvent(QEvent*) {
    ResetHighlight();
}

void TRotateViewButton::mousePressEvent(QMouseEvent* Event) {
    m_pressed = true;
    m_rightButton = Event->button() == Qt::RightButton;
    update();
}

void TRotateViewButton::mouseReleaseEvent(QMouseEvent* Event) {
    m_pressed = false;
    const QPoint P = Event->position().toPoint();
    // Qt sends the release to the widget that took the press, even when the pointer has left it.
    // Letting go outside thus cancels the turn.
    if (P.x() < 0 || P.y() < 0 || P.x() > width() || P.y() > height()) {
        m_hover = false;
        update();
        return;
    }
    switch (Event->button()) {
    case Qt::LeftButton:
        m_rightButton = false;
        // 270 + 90 = 360 wraps to 0.
        m_angle = (m_angle + 90) % 360;
        if (m_onRotate)
            m_onRotate(m_angle);
        break;
    case Qt::RightButton:
        m_rightButton = true;
        // Zero is handled apart because (0 - 90) % 360 is -90 in C++, an angle the drawing does
        // not know.
        SetAngle(m_angle == 0 ? 270 : (m_angle - 90) % 360);
        if (m_onRotate)
            m_onRotate(m_angle);
        break;
    case Qt::MiddleButton:
        m_angle = 0;
        break;
    default:
        break;
    }
    update();
}

void TRotateViewButton::paintEvent(QPaintEvent*) {
    QPainter Canvas(this);
    drawButton(Canvas);
}

void TRotateViewButton::drawButton(QPainter& Canvas) {
    const QRect Client = rect();
    const QColor Back = m_hover ? m_hoverBackColor : m_backColor;
    const QColor Gray(128, 128, 128), Silver(192, 192, 192);
    Canvas.setPen(m_pressed ? QColor(Qt::black) : Gray);
    Canvas.setBrush(Back);
    Canvas.drawRect(Client.adjusted(0, 0, -1, -1));
    Canvas.setPen(m_pressed ? Gray : Silver);
    Canvas.setBrush(Qt::NoBrush);
    Canvas.drawRect(Client.adjusted(1, 1, -2, -2));

    QFont Font(QStringLiteral("Garamond"));
    // Qt needs a positive pixel size, and a button 4 pixels high or less gives zero or below.
    Font.setPixelSize(std::max(m_fontHeight, 1));
    Font.setBold(true);
    Canvas.setFont(Font);
    Canvas.setPen(m_hover ? m_hoverTextColor : m_textColor);
    const QFontMetrics Metrics(Font);
    int TW = Metrics.horizontalAdvance(m_caption);
    int TH = Metrics.height();
    // A quarter turn exchanges the sides of the box: text 11 by 18 takes up 18 by 11.
    if (m_angle == 90 || m_angle == 270)
        std::swap(TW, TH);
    // Centres the turned box between the margins: width 23, margin 2 and TW 11 give (23 - 4 - 11)
    // / 2 + 2 = 6.
    const int X0 = (width() - 2 * m_margin - TW) / 2 + m_margin;
    const int Y0 = (height() - 2 * m_margin - TH) / 2 + m_margin;
    Canvas.save();
    Canvas.setClipRect(
        QRect(QPoint(Client.left() + m_margin, Client.top() + m_margin),
              QPoint(Client.right() - 2 * m_margin, Client.bottom() - 2 * m_margin)));
    // The text's top-left corner, turned counter-clockwise with the view.
    QPoint Origin;
    switch (m_angle) {
    case 0:
        Origin = QPoint(X0, Y0);
        break;
    case 90:
        Origin = QPoint(X0, Y0 + TH);
        break;
    case 180:
        Origin = QPoint(X0 + TW, Y0 + TH);
        break;
    case 270:
        Origin = QPoint(X0 + TW, Y0);
        break;
    default:
        // Leaving early must still undo the save above; the arrow is skipped as well.
        Canvas.restore();
        return;
    }
    Canvas.translate(Origin);
    // Qt turns clockwise for positive angles, hence the minus sign.
    Canvas.rotate(-m_angle);
    // drawText at a point takes the baseline, so the ascent brings the letter's top to the origin.
    Canvas.drawText(QPoint(0, Metrics.ascent()), m_caption);
    Canvas.restore();

    if (!m_pressed)
        return;
    // The arrow of the way the view turns.
    const int C = width() / 2;
    // Mirrors the arrow about the centre. At width 23, C is 11: the tip is at 4 for the left
    // button and at 18 for the right.
    const int S = m_rightButton ? 1 : -1;
    Canvas.setPen(Qt::green);
    Canvas.setBrush(Qt::green);
    Canvas.drawLine(C, 5, C + S * 4, 5);
    const QPoint Head[3] = {QPoint(C + S * 5, 3), QPoint(C + S * 5, 7), QPoint(C + S * 7, 5)};
    Canvas.drawPolygon(Head, 3);
}

} // namespace vantu::designer

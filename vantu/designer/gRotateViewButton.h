#pragma once

#include <QColor>
#include <QWidget>

#include <cstdint>
#include <functional>

// The small square where the two rulers of a designer window meet: a left click turns the view
// a quarter turn one way, a right click the other way; it shows the letter "A" at the view's
// angle.
namespace vantu::designer {

class TRotateViewButton : public QWidget {
public:
    using TOnRotate = std::function<void(int32_t Angle)>;

    TRotateViewButton(QWidget* Owner, TOnRotate OnRotate, int Width, int Height);

    // Shows Angle (0, 90, 180, 270); paints at the next repaint.
    void SetAngle(int32_t Angle);
    int32_t Angle() const { return m_angle; }
    // The highlight goes when the mouse leaves the button for the window.
    void ResetHighlight();
    bool Hover() const { return m_hover; }
    bool Pressed() const { return m_pressed; }
    bool RightButton() const { return m_rightButton; }
    const QString& Caption() const { return m_caption; }

protected:
    void paintEvent(QPaintEvent* Event) override;
    void mouseMoveEvent(QMouseEvent* Event) override;
    void mousePressEvent(QMouseEvent* Event) override;
    void mouseReleaseEvent(QMouseEvent* Event) override;
    void leaveEvent(QEvent* Event) override;

private:
    void drawButton(class QPainter& Canvas);

    TOnRotate m_onRotate;
    bool m_rightButton = false;
    bool m_hover = false;
    bool m_pressed = false;
    QColor m_hoverTextColor = Qt::white;
    QColor m_textColor = QColor(0x28, 0x94, 0xD7);
    QColor m_hoverBackColor = QColor(0x28, 0x94, 0xD7);
    QColor m_backColor = Qt::white;
    int m_margin = 2;
    int32_t m_angle = -10;
    int m_fontHeight = 0;
    QString m_caption = QStringLiteral("A");
};

} // namespace vantu::designer

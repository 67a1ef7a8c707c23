#pragma once

#include "common/controls/MorviColorCore.h"

#include <QPixmap>
#include <QWidget>

namespace vantu {

class TMorviColor;

// The drop-down window of the colour button.
class TColorPopup : public QWidget {
    Q_OBJECT

public:
    explicit TColorPopup(TMorviColor* owner);
    ~TColorPopup() override;
    // Places the window under the button, kept on the screen, and sizes it.
    void ShowPopup();

protected:
    void paintEvent(QPaintEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    void afterInput();
    TMorviColor* m_owner;
};

// Where the drop-down goes: under the button's bottom-left corner, moved up (or above the
// button) and left so that it stays on the screen, never at a negative x.
QPoint PlacePopup(const QRect& buttonOnScreen, const QSize& popupSize, const QRect& screen);

// The colour button: a button with a colour indicator and a drop-down part at its right.
class TMorviColor : public QWidget {
    Q_OBJECT

public:
    explicit TMorviColor(QWidget* parent = nullptr);
    ~TMorviColor() override;

    MorviColorCore& core() { return m_core; }
    TColorPopup* popupWindow() const { return m_popup; }

    TColor SelectionColor() const { return m_core.SelectionColor(); }
    void setSelectionColor(TColor c) { m_core.setSelectionColor(c); }
    QString Caption;
    QString Hint;
    QPixmap Glyph;
    bool ShowHint = false;
    int GroupIndex = 0;
    bool AllowAllUp = false;
    bool Down() const { return m_down; }
    void setDown(bool v);

signals:
    // A click on the main part; a double click while the button is down.
    void OnClick();
    void OnDblClick();

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void enterEvent(QEnterEvent* event) override;
    void leaveEvent(QEvent* event) override;

private:
    MorviColorCore m_core;
    TColorPopup* m_popup;
    bool m_tracking = false;
    bool m_pressedInside = false;
    bool m_pressOnArrow = false;
    bool m_mouseInside = false;
    bool m_down = false;
};

} // namespace vantu

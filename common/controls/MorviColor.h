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
    void focusOutEvent(QFocusEvent* event) override;

private slots:
    void focusLost();
    void applicationStateChanged(Qt::ApplicationState state);

private:
    void afterInput();
    TMorviColor* m_owner;
};

// Where the drop-down goes: under the button's bottom-left corner, moved up (or above the
// button) and left so that it stays on the screen, never at a negative x.
QPoint PlacePopup(const QRect& buttonOnScreen, const QSize& popupSize, const QRect& screen);

// The colour button: a button with a colour indicator and a drop-down part at its right.
// Buttons with the same GroupIndex under one parent form a group, as speed buttons do.
class TMorviColor : public QWidget {
    Q_OBJECT

public:
    // The custom colours live in `registry`; by default the per-user registry of the system.
    explicit TMorviColor(QWidget* parent = nullptr, IControlRegistry* registry = nullptr);
    ~TMorviColor() override;

    MorviColorCore& core() { return m_core; }
    TColorPopup* popupWindow() const { return m_popup; }

    TColor SelectionColor() const { return m_core.SelectionColor(); }
    void setSelectionColor(TColor c) { m_core.setSelectionColor(c); }
    // The caption's accelerator (Alt with the letter after '&') clicks the button.
    const QString& Caption() const { return m_caption; }
    void setCaption(const QString& v);
    QString Hint;
    QPixmap Glyph;
    bool ShowHint = false;
    // Buttons with the same non-zero index are mutually exclusive.
    int GroupIndex() const { return m_groupIndex; }
    void setGroupIndex(int v);
    // In a group, the down button may be released; the whole group takes the value over.
    bool AllowAllUp() const { return m_allowAllUp; }
    void setAllowAllUp(bool v);
    bool Down() const { return m_down; }
    // Only in a group; a down button goes up only when the group allows all up.
    void setDown(bool v);

signals:
    // A click on the main part; a double click while the button is down.
    void OnClick();
    void OnDblClick();

protected:
    bool event(QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void enterEvent(QEnterEvent* event) override;
    void leaveEvent(QEvent* event) override;

private:
    // Tells the other buttons of the group that this one changed: they go up while it is
    // down, and all take over its AllowAllUp.
    void UpdateExclusive();
    void ButtonPressed(const TMorviColor& sender);
    // The main part is down without being pressed by the pointer now.
    bool exclusive() const { return m_down && !(m_tracking && m_pressedInside); }
    void paintIndicator(QPainter& g, const QRect& indicator);

    MorviColorCore m_core;
    TColorPopup* m_popup;
    QString m_caption;
    int m_accelerator = 0; // the shortcut of the caption's accelerator, 0 without one
    bool m_tracking = false;
    bool m_pressedInside = false;
    bool m_pressOnArrow = false;
    bool m_mouseInside = false;
    bool m_down = false;
    int m_groupIndex = 0;
    bool m_allowAllUp = false;
};

} // namespace vantu

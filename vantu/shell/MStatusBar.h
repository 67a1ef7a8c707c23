#pragma once

#include <QStatusBar>

#include <functional>

// The status line of the main window: six panels drawn from the status line model, each with
// its text and, for a panel with text, its image.
namespace vantu::shell {

class TStatusLine;

class TStatusLineWidget : public QStatusBar {
public:
    TStatusLineWidget(TStatusLine& Line, QWidget* Parent = nullptr);

    // A mouse button pressed at X, Y of the line.
    std::function<void(bool RightButton, int X, int Y)> OnMouseDown;
    // The rectangle of a panel.
    QRect panelRect(int Panel) const;

protected:
    void paintEvent(QPaintEvent* Event) override;
    void mousePressEvent(QMouseEvent* Event) override;
    QSize sizeHint() const override;

private:
    TStatusLine& m_line;
};

} // namespace vantu::shell

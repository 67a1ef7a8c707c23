#pragma once

#include <QFrame>

#include <functional>

// What the two in-place barcode editors share: a panel whose inner edit control sits inside a
// white margin framed by a dotted navy line with small square handles at the corners, and the
// key handler the view gives them.
namespace vantu::designer {

// Key is a Qt key code; setting it to 0 keeps the inner control from handling it.
using TBCKeyEvent = std::function<void(int& Key, Qt::KeyboardModifiers Modifiers)>;

class TBCEditFrame : public QFrame {
public:
    static constexpr int Margin = 5;

    explicit TBCEditFrame(QWidget* Parent);

    TBCKeyEvent OnKeyDown;

protected:
    // The inner control fills the panel but for the margin.
    void placeInner(QWidget* Inner);
    void paintEvent(QPaintEvent* Event) override;
};

} // namespace vantu::designer

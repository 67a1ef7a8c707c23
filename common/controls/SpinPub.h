#pragma once

#include "common/controls/SpinPubCore.h"

#include <QColor>
#include <QWidget>

class QBoxLayout;
class QLineEdit;
class QToolButton;

namespace vantu {

// The border of the edit box, and how the two buttons of the pair stand: one over the other
// (up and down arrows) or side by side (left and right arrows).
enum TBorderStyle { bsNone, bsSingle };
enum TUDOrientation { udHorizontal, udVertical };

// The unit-aware spin edit: an edit box and an up-down pair over SpinPubCore.
class TSpinPub : public QWidget {
    Q_OBJECT

public:
    explicit TSpinPub(QWidget* parent = nullptr);

    SpinPubCore& core() { return m_core; }
    const SpinPubCore& core() const { return m_core; }
    QLineEdit* editBox() const { return m_edit; }
    QToolButton* upButton() const { return m_up; }
    QToolButton* downButton() const { return m_down; }

    double FloatValue() const { return m_core.FloatValue(); }
    void setFloatValue(double v) { m_core.setFloatValue(v); }
    int32_t IntValue() const { return m_core.IntValue(); }
    void setIntValue(int32_t v) { m_core.setIntValue(v); }
    QString EditValue() const { return m_core.EditValue(); }
    // Focuses the control, then its edit box.
    void SetFocus();
    // Places the box and the buttons after a change of the layout properties.
    void LayoutParts();
    // Layout properties; each change lays the parts out again.
    void setBtnPosition(TBtnPosition v);
    void setBtnSize(int v);
    void setEditHeight(int v);
    void setEditSize(int v);
    void setAutoSize(bool v);
    TBorderStyle BorderStyle() const;
    void setBorderStyle(TBorderStyle v);
    // The button pair's width (buttons left or right) or height (top or bottom) becomes
    // BtnSize; the parts are not laid out again.
    TUDOrientation BtnOrientation() const { return m_orientation; }
    void setBtnOrientation(TUDOrientation v);
    // The box colour; shown only while the control is enabled.
    QColor Color() const { return m_color; }
    void setColor(const QColor& c);
    // End of loading a stored form: the value is clamped once and shown.
    void Loaded() { m_core.Loaded(); }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    void syncBox();

    SpinPubCore m_core;
    QLineEdit* m_edit;
    QWidget* m_buttons;
    QBoxLayout* m_pair;
    TUDOrientation m_orientation = udVertical;
    QToolButton* m_up;
    QToolButton* m_down;
    bool m_inLayout = false;
    QColor m_color;
    void colourBox();
};

} // namespace vantu

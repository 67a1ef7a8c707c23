#pragma once

#include <QPointer>
#include <QWidget>

#include <memory>
#include <vector>

// Owner-drawn pick lists for the pen of lines and frames: a closed box with its arrow that
// opens a pop-up panel of button-like items below itself. The line-style and line-size
// pickers derive from it.
namespace vantu::dialogs {

class TMrvComboPop;

// One item of a pop-up panel, in the panel's pixels.
class TMrvBtnItems {
public:
    virtual ~TMrvBtnItems() = default;
    virtual void DrawContent(QPainter&) const {}
    // Inside the item's band, bounds excluded.
    bool Contains(const QPoint& P, int PanelWidth) const;
    QRect Rect() const { return QRect(Left, Top, Width, Height); }

    int Left = 0, Top = 0, Width = 0, Height = 0;
    bool Selected = false;
    bool Hot = false;
};

// The pop-up panel: it owns its items.
class TMrvBtnItemsContainer : public QWidget {
    Q_OBJECT

public:
    TMrvBtnItemsContainer(TMrvComboPop* Combo, bool NoSelection, int ItemWidth, int ItemHeight);
    ~TMrvBtnItemsContainer() override;

    virtual void BuildItems() = 0;
    virtual void ItemChosen(TMrvBtnItems& Item) = 0;
    void ChooseHighlighted();
    int ItemAt(const QPoint& P) const;
    void Highlight(int Index);

    std::vector<std::unique_ptr<TMrvBtnItems>> Items;
    int HighlightIndex = -1;
    int ItemWidth, ItemHeight;
    bool ValueChanged = false;
    bool NoSelection;

signals:
    void Chosen();
    void ClosedWithoutChoice();

protected:
    void paintEvent(QPaintEvent*) override;
    void mouseMoveEvent(QMouseEvent* Event) override;
    void mousePressEvent(QMouseEvent* Event) override;
    void mouseReleaseEvent(QMouseEvent* Event) override;
    void keyPressEvent(QKeyEvent* Event) override;
    void hideEvent(QHideEvent*) override;

    TMrvComboPop* m_combo;
    bool m_chosen = false;
};

class TMrvComboPop : public QWidget {
    Q_OBJECT

public:
    explicit TMrvComboPop(QWidget* Parent = nullptr);
    ~TMrvComboPop() override;

    // A height of 20 or less becomes 21.
    void SetHeight(int Value);
    int PopWidth = 160;
    int ItemHeight = 14;
    bool NoDisplay() const { return m_noDisplay; }
    void SetNoDisplay(bool Value);
    void SetEnabled(bool Value);

    bool IsOpen() const { return m_popup != nullptr; }
    TMrvBtnItemsContainer* Popup() const { return m_popup; }
    void OpenPopup();
    void ClosePopup();
    QSize sizeHint() const override { return QSize(145, 21); }

protected:
    virtual TMrvBtnItemsContainer* CreateContainer() = 0;
    // Takes the pop-up's value and tells the owner.
    virtual void TakeChoice() = 0;
    virtual void DrawValue(QPainter&) {}
    void paintEvent(QPaintEvent*) override;
    void mousePressEvent(QMouseEvent*) override;
    void mouseReleaseEvent(QMouseEvent*) override;
    void keyPressEvent(QKeyEvent* Event) override;
    void focusInEvent(QFocusEvent*) override;
    void focusOutEvent(QFocusEvent*) override;
    void changeEvent(QEvent* Event) override;
    void applyColour();

    bool m_noDisplay = false;
    bool m_pressed = false;
    QPointer<TMrvBtnItemsContainer> m_popup;
};

} // namespace vantu::dialogs

#pragma once

#include "vantu/designer/gScreenViewHost.h"

#include <QTimer>
#include <QWidget>

#include <cstdint>
#include <functional>
#include <memory>

class QScrollBar;

// The window a label is edited in, inside the main window's MDI area: it owns the document,
// the view and the mediator, is the view's host, and turns Qt's mouse, keyboard, wheel,
// scroll-bar, paint, resize and timer events into the designer's: pointer and key events go to
// the current state, the rest to the view or the mediator. The view paints the window and
// follows its size through its own event filter.
namespace vantu::designer {

class TChildMediator;
class TChildState;
class TDocument;
class TScreenView;

class TMDIChild : public QWidget, public TScreenViewHost {
public:
    // Kind: 0 label, 1 two-sided card, 2 card with a magnetic stripe.
    explicit TMDIChild(uint8_t Kind = 0, QWidget* Parent = nullptr);
    ~TMDIChild() override;

    // TScreenViewHost
    QWidget* DrawingControl() override { return this; }
    QScrollBar* HorzScrollBar() override { return m_hBar; }
    QScrollBar* VertScrollBar() override { return m_vBar; }
    TRotateViewButton* RotateButton() override { return m_rotateButton; }
    QSize ClientSize() override { return size(); }
    void ShowDesignStatus(const QStringList& Texts) override;
    bool IsActive() override { return true; }
    void SetBarcodeEditing(bool On) override { BarcodeEditing = On; }
    // Enter in the in-place barcode editor ends the editing.
    void BarcodeEditorKeyDown(int& Key, Qt::KeyboardModifiers) override;

    void StartAutoScrollTimer() { AutoScrollTimer.start(); }
    void StopAutoScrollTimer() { AutoScrollTimer.stop(); }
    // The window became the active one: its view-mode contents, guide lines and status texts
    // become the program's, and the design module hears of it.
    void FormActivate();
    // The rotation button's click: the view turns to Angle.
    void RotateViewClicked(int32_t Angle);
    // The auto-scroll timer's tick; tests call it in place of the timer.
    void AutoScrollTimerTimer();
    // The view shows the document's objects and selection again after an undo, a redo or a
    // cancelled change.
    void ReloadView();
    // The document takes the contents of a ".dct" file and the view shows them; False when the
    // file cannot be read.
    bool LoadDocument(const QString& FileName);

    int32_t MouseX = 0;
    int32_t MouseY = 0;
    uint16_t LastKey = 0;
    uint8_t LastShift = 0;
    bool KeyIsChar = false;
    bool AnimationOn = false;
    bool ScrollPending = false;
    bool Closing = false;
    bool BarcodeEditing = false;
    uint8_t DocumentKind = 0;
    std::unique_ptr<TDocument> Document;
    std::unique_ptr<TScreenView> View;
    std::unique_ptr<TChildMediator> Mediator;
    std::unique_ptr<TChildState> State;
    QTimer AutoScrollTimer;
    QStringList StatusTexts;
    // The main window's status line shows the texts of the active window.
    std::function<void(const QStringList& Texts)> OnDesignStatus;

protected:
    void mousePressEvent(QMouseEvent* Event) override;
    void mouseMoveEvent(QMouseEvent* Event) override;
    void mouseReleaseEvent(QMouseEvent* Event) override;
    void mouseDoubleClickEvent(QMouseEvent* Event) override;
    void wheelEvent(QWheelEvent* Event) override;
    void keyPressEvent(QKeyEvent* Event) override;
    // While a text is edited, Ctrl with X, C, V or A stays the window's: the text takes it, not
    // the main window's actions on whole objects.
    bool event(QEvent* Event) override;
    bool focusNextPrevChild(bool) override { return false; }
    // The close box and the module's close: a modified document is offered for saving first.
    void closeEvent(QCloseEvent* Event) override;

private:
    void keyEvent(uint8_t Kind, uint16_t Key);
    void scrolled(QScrollBar* Bar, int Action);

    QScrollBar* m_hBar = nullptr;
    QScrollBar* m_vBar = nullptr;
    TRotateViewButton* m_rotateButton = nullptr;
};

} // namespace vantu::designer

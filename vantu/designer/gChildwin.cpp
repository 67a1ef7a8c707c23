/*
 * Hosts one document in a Qt widget and feeds its events to the designer. The constructor builds
 * document, view and mediator through the factory. Mouse and key handlers store position, shift
 * keys and key code in the window's fields, then call the current state, and most of them end with
 * the mediator's SyncState. Scroll bars, wheel and timer have their own routes to the view, the
 * state and the mediator. Closing asks the mediator first, and the destructor takes the parts down
 * in a fixed order.
 */
#include "vantu/designer/gChildwin.h"

#include "vantu/designer/gChildEvents.h"
#include "vantu/designer/gChildMediator.h"
#include "vantu/designer/gChildState.h"
#include "vantu/designer/gDocument.h"
#include "vantu/designer/gGdiFactory.h"
#include "vantu/designer/gMouseCmd.h"
#include "vantu/designer/gRotateViewButton.h"
#include "vantu/designer/gScreenView.h"
#include "vantu/designer/gShiftState.h"
#include "vantu/document/DesignerValues.h"

#include <QCloseEvent>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QScrollBar>
#include <QWheelEvent>

namespace vantu::designer {

TMDIChild::TMDIChild(uint8_t Kind, QWidget* Parent) : QWidget(Parent), DocumentKind(Kind) {
    // Qt then does not clear the background before painting, so the painting has to cover the
    // whole area.
    setAttribute(Qt::WA_OpaquePaintEvent);
    setFocusPolicy(Qt::StrongFocus);
    // Move events also arrive while no button is held.
    setMouseTracking(true);
    // Smaller windows are refused.
    setMinimumSize(151, 121);
    m_hBar = new QScrollBar(Qt::Horizontal, this);
    m_vBar = new QScrollBar(Qt::Vertical, this);
    m_hBar->hide();
    m_vBar->hide();
    for (QScrollBar* Bar : {m_hBar, m_vBar}) {
        connect(Bar, &QScrollBar::actionTriggered, this,
                [this, Bar](int Action) { scrolled(Bar, Action); });
        // Letting go of the thumb scrolls at once. ScrollPending is cleared afterwards, so a
        // delayed call still waiting from scrolled() does nothing.
        connect(Bar, &QScrollBar::sliderReleased, this, [this] {
            ScrollPending = true;
            if (Mediator && View)
                View->ScrollChanged();
            ScrollPending = false;
        });
    }
    m_rotateButton = new TRotateViewButton(
        this, [this](int32_t Angle) { RotateViewClicked(Angle); }, 23, 23);
    m_rotateButton->move(0, 0);
    m_rotateButton->show();
    AutoScrollTimer.setInterval(100);
    connect(&AutoScrollTimer, &QTimer::timeout, this, [this] { AutoScrollTimerTimer(); });

    TGdiFactory Factory;
    // The order matters: the view is given a plain pointer to the document, and the mediator is
    // created last, when both exist.
    Document = Factory.CreateDocument(Kind);
    setWindowTitle(Document->FileName());
    View = Factory.CreateScreenView(Kind, Document.get(), this);
    Mediator = Factory.CreateChildMediator(Kind, this);
}

TMDIChild::~TMDIChild() {
    // From here on closeEvent no longer asks about saving and FormActivate returns at once.
    Closing = true;
    AutoScrollTimer.stop();
    if (View)
        View->DeselectAll();
    if (Document)
        Document->DeselectAll();
    // The mediator goes first, then the view, and only then the document the view was built on.
    Mediator.reset();
    View.reset();
    Document.reset();
    State.reset();
}

void TMDIChild::closeEvent(QCloseEvent* Event) {
    // Ignoring the event keeps the window open. Without a mediator there is nobody to ask and the
    // window closes.
    if (Mediator && !Closing && !Mediator->CloseQuery()) {
        Event->ignore();
        return;
    }
    Event->accept();
}

void TMDIChild::ShowDesignStatus(const QStringList& Texts) {
    // Kept even when no callback is set, so the last texts can still be read from the window.
    StatusTexts = Texts;
    if (OnDesignStatus)
        OnDesignStatus(Texts);
}

void TMDIChild::FormActivate() {
    if (!Mediator || !View || Closing)
        return;
    Mediator->UpdateViewModeContents();
    Mediator->Notify(270);
    View->RefreshStatus();
    // Objects snap to the guide lines of the window the user works in.
    View->ActivateGuideLines();
}

void TMDIChild::RotateViewClicked(int32_t Angle) {
    // The same road as the toolbar's rotation buttons, so that they follow.
    if (Mediator)
        Mediator->RotateView(Angle);
}

void TMDIChild::AutoScrollTimerTimer() {
    if (Mediator)
        Mediator->TimerTick();
}

// Rebuilds the view from the document: first the glyph data of all layers, then the selection,
// which refers to that data, then the bounds and a full redraw.
void TMDIChild::ReloadView() {
    if (!View || !Document)
        return;
    document::TGlyphDataGroups Groups;
    Document->GetGlyphDataOfAllLayers(Groups);
    View->LoadGlyphData(Groups);
    auto Selected = std::make_unique<TZList<TGlyphData_Ge>>();
    Document->GetSelection(*Selected);
    // The list of selected items now belongs to the view.
    View->SelectGlyphData(std::move(Selected));
    View->GrowBounds();
    View->RedrawAll();
}

void TMDIChild::scrolled(QScrollBar*, int Action) {
    // Arrow clicks move the view at once; the thumb moves it when it is let go.
    if (Action == QAbstractSlider::SliderSingleStepAdd ||
        Action == QAbstractSlider::SliderSingleStepSub ||
        Action == QAbstractSlider::SliderPageStepAdd ||
        Action == QAbstractSlider::SliderPageStepSub) {
        ScrollPending = true;
        // Qt emits actionTriggered before the bar's value has changed, so the view is moved on the
        // next turn of the event loop. If two clicks are waiting, the first call scrolls and
        // clears the flag, and the second does nothing.
        QTimer::singleShot(0, this, [this] {
            if (ScrollPending && Mediator && View)
                View->ScrollChanged();
            ScrollPending = false;
        });
    }
}

void TMDIChild::mousePressEvent(QMouseEvent* Event) {
    // An open barcode edit is finished first, so the press works on the updated document.
    if (BarcodeEditing) {
        Mediator->EndBarcodeEdit();
        BarcodeEditing = false;
    }
    const QPoint P = Event->position().toPoint();
    MouseX = P.x();
    MouseY = P.y();
    LastShift = ShiftStateOf(Event->modifiers());
    // With the rulers shown, a press on either of them is dropped: being closer than RulerSize to
    // the left or the top edge is enough.
    if (document::designerValues().RuleShow &&
        (MouseX < TScreenView::RulerSize || MouseY < TScreenView::RulerSize))
        return;
    // buttons() includes the button just pressed, so each test asks whether the other one is
    // already down. A second button pressed during a drag is ignored.
    const bool Left = Event->buttons() & Qt::LeftButton;
    const bool Right = Event->buttons() & Qt::RightButton;
    if (Event->button() == Qt::RightButton && !Left)
        State->RightMouseDown(LastShift);
    else if (Event->button() == Qt::LeftButton && !Right)
        State->LeftMouseDown(LastShift);
    Mediator->SyncState();
}

void TMDIChild::BarcodeEditorKeyDown(int& Key, Qt::KeyboardModifiers) {
    if (Key != Qt::Key_Return && Key != Qt::Key_Enter)
        return;
    // Key is a reference, so the caller sees 0 instead of Enter. Other keys are left unchanged.
    Key = 0;
    Mediator->EndBarcodeEdit();
    BarcodeEditing = false;
    update();
}

void TMDIChild::mouseMoveEvent(QMouseEvent* Event) {
    if (m_rotateButton)
        m_rotateButton->ResetHighlight();
    const QPoint P = Event->position().toPoint();
    MouseX = P.x();
    MouseY = P.y();
    LastShift = ShiftStateOf(Event->modifiers());
    State->MouseMove();
}

void TMDIChild::mouseReleaseEvent(QMouseEvent* Event) {
    const QPoint P = Event->position().toPoint();
    MouseX = P.x();
    MouseY = P.y();
    LastShift = ShiftStateOf(Event->modifiers());
    // The released button is no longer in buttons(); these tests again ask about the other one.
    const bool Left = Event->buttons() & Qt::LeftButton;
    const bool Right = Event->buttons() & Qt::RightButton;
    if (Event->button() == Qt::RightButton && !Left) {
        // A context menu opened by the press takes its release.
        if (!Mediator->IsContextMenuOpen())
            State->RightMouseUp();
    } else if (Event->button() == Qt::LeftButton && !Right)
        State->LeftMouseUp();
    Mediator->SyncState();
}

void TMDIChild::mouseDoubleClickEvent(QMouseEvent* Event) {
    // Qt sends this event in place of the second press, so LastShift comes from the mouse or key
    // event before it.
    if (Event->button() != Qt::LeftButton || (LastShift & ssShift))
        return;
    State->DoubleClick();
    Mediator->SyncState();
}

void TMDIChild::wheelEvent(QWheelEvent* Event) {
    // One event gives one key step whatever its size: 120 acts as kcUp, -120 as kcDown. A purely
    // horizontal turn has 0 here and is left alone.
    const int Delta = Event->angleDelta().y();
    if (Delta == 0)
        return;
    // The wheel acts as the arrow keys.
    LastKey = Delta < 0 ? kcDown : kcUp;
    KeyIsChar = false;
    State->KeyEvent(0, LastKey, 0);
    update();
    Event->accept();
}

void TMDIChild::keyEvent(uint8_t Kind, uint16_t Key) {
    // Characters (kind 1) are passed without shift keys, because the typed character already
    // reflects them.
    State->KeyEvent(Kind, Key, Kind ? 0 : LastShift);
    update();
    Mediator->SyncState();
}

bool TMDIChild::event(QEvent* Event) {
    // Accepting a ShortcutOverride makes Qt deliver the keys as a normal key press instead of
    // firing a menu shortcut. While text is edited, Ctrl+X, C, V and A thus reach keyPressEvent;
    // with Shift added they do not match.
    if (Event->type() == QEvent::ShortcutOverride && !BarcodeEditing && Mediator &&
        Mediator->StateKind == skTextEditing) {
        const auto* Key = static_cast<QKeyEvent*>(Event);
        const uint16_t Code = KeyCodeOf(Key->key());
        if (ShiftStateOf(Key->modifiers()) == ssCtrl &&
            (Code == kcX || Code == kcC || Code == kcV || Code == kcA)) {
            Event->accept();
            return true;
        }
    }
    return QWidget::event(Event);
}

void TMDIChild::keyPressEvent(QKeyEvent* Event) {
    if (BarcodeEditing)
        return;
    const uint8_t Shift = ShiftStateOf(Event->modifiers());
    const uint16_t Code = KeyCodeOf(Event->key());
    LastShift = Shift;
    if (Code == kcA && Shift == ssCtrl && Mediator->StateKind == skTextEditing) {
        Mediator->SelectAll();
        update();
        return;
    }
    // Any key pressed with both Ctrl and Shift ends here; only F12 does something, switching the
    // animation on or off.
    if ((Shift & (ssCtrl | ssShift)) == (ssCtrl | ssShift)) {
        if (Code == kcF12) {
            AnimationOn = !AnimationOn;
            if (AnimationOn) {
                Mediator->SetAnimation(true);
                // The animation borrows the auto-scroll timer at 150 ms; switching it off puts the
                // usual 100 ms back.
                AutoScrollTimer.setInterval(150);
                AutoScrollTimer.start();
            } else {
                AutoScrollTimer.stop();
                AutoScrollTimer.setInterval(100);
                Mediator->SetAnimation(false);
            }
        }
        return;
    }
    // A key sent as a press returns here, so it is not sent again as a character. Code 0 means the
    // key has no code of its own.
    if (Code && KeyPasses(Code, Shift)) {
        LastKey = Code;
        KeyIsChar = false;
        keyEvent(0, Code);
        return;
    }
    // Otherwise the text typed, as characters.
    const QString Text = Event->text();
    if (Text.isEmpty() || !TypedTextIsCharacter(Shift))
        return;
    // Each character becomes a separate event. "a" passes as 97 and Esc as 27, while Tab (9) is
    // skipped.
    for (const QChar C : Text) {
        const uint16_t Char = C.unicode();
        // Backspace, Enter and the control codes arrive as key presses; Delete, whatever the
        // shift keys, is no character either.
        if (Char == 8 || Char == 13 || Char == 22 || (Char < 32 && Char != 27) || Char == 127)
            continue;
        LastKey = Char;
        KeyIsChar = true;
        keyEvent(1, Char);
    }
}

bool TMDIChild::LoadDocument(const QString& FileName) {
    // Ends the mouse command in progress before the document's content is replaced.
    Mediator->SetMouseCommand(mcDefault);
    // LoadFromFile takes no argument, so the name has to be set first.
    Document->SetFileName(FileName);
    if (!Document->LoadFromFile())
        return false;
    // Reached only after a successful load; otherwise the title and the view are left as they
    // were.
    setWindowTitle(Document->FileName());
    ReloadView();
    return true;
}

} // namespace vantu::designer

// Mouse and keyboard tracking of the form designer: selecting, dragging with the handles, the
// rubber band, the keys, the hints, and the pane the marks and drag frames are drawn on.

#include "design/FDMain.h"
#include "design/FDOverlay.h"

#include <QApplication>
#include <QGuiApplication>
#include <QLabel>
#include <QMenu>
#include <QMouseEvent>
#include <QPainter>
#include <QRubberBand>
#include <QTimer>

#include <climits>

namespace vantu::design {

namespace {

// The hint pauses of the application: before a component hint shows, and how long it stays.
constexpr int kHintPause = 500;
// Must stay different from kHintPause: hintTimerTick tells the waiting phase from the showing
// phase by comparing the timer's interval with it.
constexpr int kHintHidePause = 2500;

// The numeric value of the position is the index, so the table has to follow the order of
// TGrabPosition.
Qt::CursorShape cursorFor(TGrabPosition position) {
    static const Qt::CursorShape cursors[] = {
        Qt::ArrowCursor,     Qt::SizeFDiagCursor, Qt::SizeHorCursor,
        Qt::SizeBDiagCursor, Qt::SizeVerCursor,   Qt::SizeVerCursor,
        Qt::SizeBDiagCursor, Qt::SizeHorCursor,   Qt::SizeFDiagCursor};
    return cursors[position];
}

// Rounds the fractional screen position to whole pixels. doubleClick compares such a point for
// equality with the one mouseDown stored, so both have to be rounded alike.
QPoint globalOf(const QMouseEvent* event) {
    return event->globalPosition().toPoint();
}

} // namespace

// ---- the overlay ----

TDesignOverlay::TDesignOverlay(TCustomFormDesigner& designer)
    : QWidget(designer.Form()), m_designer(designer) {
    // The same mark that startBand puts on the rubber band, telling the designer's own widgets
    // from the controls of the form.
    setProperty("vantuDesignerWidget", true);
    // The pane covers the whole form, so without this it would take every press meant for the
    // controls beneath it.
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setAttribute(Qt::WA_NoSystemBackground);
    setGeometry(designer.Form()->rect());
    show();
    raise();
}

// Draws two independent layers: corner marks when two or more controls are selected, and frames
// while a move or size drag runs. The pane starts at the form's origin, so coordinates mapped to
// the form are used for painting as they are.
void TDesignOverlay::paintEvent(QPaintEvent*) {
    QWidget* form = m_designer.Form();
    if (!form)
        return;
    QPainter p(this);
    const int g = m_designer.GrabSize();
    if (m_designer.ControlCount() >= 2) {
        const QPixmap mark = m_designer.GrabBitmap(1);
        for (const auto& c : m_designer.m_selection) {
            if (!c || !c->isVisible())
                continue;
            const QRect r(c->mapTo(form, QPoint(0, 0)), c->size());
            // One past the last pixel, unlike QRect::right(). A control at x 10, 50 wide, gives
            // 60; with a grab size of 5 the right marks start at 55 and end on pixel 59, the
            // control's last one.
            const int right = r.x() + r.width(), bottom = r.y() + r.height();
            p.drawPixmap(r.x(), r.y(), mark);
            p.drawPixmap(r.x(), bottom - g, mark);
            p.drawPixmap(right - g, r.y(), mark);
            p.drawPixmap(right - g, bottom - g, mark);
        }
    }
    QWidget* current = m_designer.Control();
    if (m_designer.m_dragState == TCustomFormDesigner::dsMoveSize && current) {
        p.setPen(QPen(Qt::gray, 2));
        p.setBrush(Qt::NoBrush);
        // During a drag the controls stay where they are and only m_dragRect changes, so the
        // difference to the current control's bounds is the offset for the whole group. With the
        // control at 20 and the drag rectangle at 36, each other frame is drawn 16 to the right.
        const TFDRect base = m_designer.boundsOf(current);
        const int dx = m_designer.m_dragRect.Left - base.Left;
        const int dy = m_designer.m_dragRect.Top - base.Top;
        for (const auto& c : m_designer.m_selection) {
            if (!c || !c->parentWidget())
                continue;
            // A handle dragged past the opposite edge leaves m_dragRect with its sides swapped, so
            // it is normalized before its width and height are used.
            const TFDRect r = c == current ? NormalizedRect(m_designer.m_dragRect)
                                           : m_designer.boundsOf(c).Offset(dx, dy);
            // Bounds are relative to each control's parent, and selected controls may have
            // different parents, so each frame adds the origin of its own.
            const QPoint o = c->parentWidget()->mapTo(form, QPoint(0, 0));
            p.drawRect(QRect(r.Left + 1 + o.x(), r.Top + 1 + o.y(), r.Width() - 1, r.Height() - 1));
        }
    }
}

// Only schedules a repaint. paintEvent reads m_dragState and m_dragRect when it runs, so leaving
// dsMoveSize and then calling this wipes the frames.
void TCustomFormDesigner::updateFrames() {
    if (m_overlay)
        m_overlay->update();
}

// ---- hints ----

void TCustomFormDesigner::showHint(const QString& text, int below) {
    // An empty text, such as one a hint handler cleared, also takes down the hint that is still
    // showing.
    if (!m_hintWindow || (!m_showMoveSizeHint && !m_showComponentHint) || text.isEmpty()) {
        hideHint();
        return;
    }
    m_hintWindow->setText(text);
    m_hintWindow->adjustSize();
    // m_cursor is a screen position and has to be current before the call. The distance below it
    // keeps the hint clear of the pointer: 8 for sizing, 18 for moving, 24 for component hints.
    m_hintWindow->move(m_cursor + QPoint(0, below));
    m_hintWindow->show();
}

void TCustomFormDesigner::hideHint() {
    if (m_hintWindow)
        m_hintWindow->hide();
}

// Runs the component hints with a single timer. Entering a first control starts the 500 ms wait;
// entering another one while the timer still runs shows its hint at once and gives it 2500 ms.
// Protected controls, handles and empty areas end the cycle.
void TCustomFormDesigner::componentHintMove(QWidget* control) {
    if (!m_hintTimer)
        return;
    if (m_showComponentHint && control && !IsProtectedControl(control) && !handleOf(control)) {
        if (control != m_hintControl) {
            m_hintControl = control;
            if (m_hintTimer->isActive()) {
                QString text;
                GetComponentHint(control, text);
                showHint(text, 24);
                m_hintTimer->start(kHintHidePause);
            } else {
                m_hintTimer->start(kHintPause);
            }
        } else if (!m_hintTimer->isActive()) {
            // The hint of this control has had its time. Restarting with the hiding pause does not
            // show it again, but keeps the timer running, so that moving on to a neighbour shows
            // that one's hint without the first wait.
            m_hintTimer->start(kHintHidePause);
        }
        return;
    }
    // Forgetting the control makes a later return to it start with the full wait again.
    m_hintControl = nullptr;
    m_hintTimer->stop();
    hideHint();
}

// The interval serves as the phase: at kHintPause the wait is over and the hint appears, otherwise
// its time is up. m_hintControl becomes null if the control was destroyed meanwhile, and then the
// timer just stops.
void TCustomFormDesigner::hintTimerTick() {
    if (m_showComponentHint && m_hintTimer->interval() == kHintPause && m_hintControl) {
        QString text;
        GetComponentHint(m_hintControl, text);
        showHint(text, 24);
        // Changing the interval of a running timer restarts its count, so the hint gets the whole
        // 2500 ms from here.
        m_hintTimer->setInterval(kHintHidePause);
        return;
    }
    m_hintTimer->stop();
    hideHint();
}

// ---- mouse ----

QPoint TCustomFormDesigner::clampedCursor(QPoint global) const {
    // The cursor stays inside the limit of the drag, as if it were clipped there.
    if (m_limitRect.isNull())
        return global;
    // QRect::right() and bottom() are the last pixels inside. For a limit starting at 100 and 200
    // wide, a cursor at 350 is taken as 299.
    return QPoint(std::clamp(global.x(), m_limitRect.left(), m_limitRect.right()),
                  std::clamp(global.y(), m_limitRect.top(), m_limitRect.bottom()));
}

// Returns true to swallow the press and false to let the widget have it. The cases are tried in
// order: areas outside the design, controls that want the press, the rubber band, handles,
// protected controls, Shift toggling, plain selection. What is left with an unlocked current
// control starts a drag.
bool TCustomFormDesigner::mouseDown(QWidget* window, QMouseEvent* event) {
    if (QWidget::mouseGrabber() == m_form)
        m_form->releaseMouse();
    m_lastPress = m_cursor = globalOf(event);
    hideHint();
    // Other top-level windows, such as dialogs of the program, keep their presses.
    if (!inDesignArea(window) || window->window() != m_form->window())
        return false;
    QWidget* control = controlAt(window, event->position().toPoint());
    // A widget of the form that belongs to no component (the inside of a host's frame) keeps
    // its press.
    if (window != m_form && !control && !handleOf(window))
        return false;
    // A control may want the press while designed (a page control switching pages).
    if (control && !handleOf(control)) {
        bool wanted = false;
        const QPoint local = control->mapFromGlobal(m_lastPress);
        // Looking the method up first spares invokeMethod a warning for each class without it. The
        // method has to be known to the meta-object system, and the direct connection is what
        // makes its answer available here.
        if (control->metaObject()->indexOfMethod("DesignHitTest(QPoint)") >= 0 &&
            QMetaObject::invokeMethod(control, "DesignHitTest", Qt::DirectConnection,
                                      Q_RETURN_ARG(bool, wanted), Q_ARG(QPoint, local)) &&
            wanted)
            return false;
    }
    const bool ctrl = event->modifiers().testFlag(Qt::ControlModifier);
    const bool shift = event->modifiers().testFlag(Qt::ShiftModifier);
    // With multiple selection on, a band starts on the design control, anywhere with Ctrl, or on
    // the form's empty area. With it off, a press on the empty area falls through and clears the
    // selection instead.
    if (m_multiSelect && ((m_designControl && control == m_designControl) || ctrl ||
                          (window == m_form && !control))) {
        startBand(window, m_lastPress);
        return true;
    }

    m_dragStart = m_lastPress;
    // controlAt can return one of the handles, so from here on `control` is a control of the form
    // only while `handle` is null.
    TGrabHandle* handle = handleOf(control);
    m_grabPosition = handle ? handle->Position() : gpNone;
    // The control itself moves only on release, so handles left visible would stand at the old
    // bounds throughout the drag.
    for (auto& h : m_handles)
        if (h)
            h->hide();
    if (!handle) {
        if (control) {
            // A protected control gets its press in either mode. pmUnselect also drops the
            // selection and hands over the focus if the control can take it; pmLockKeyboard leaves
            // the selection alone, unless the control is the design control.
            if (IsProtectedControl(control)) {
                if (m_protectMode == pmUnselect && control != Control()) {
                    SetControl(nullptr);
                    if (control->isVisible() && control->isEnabled() &&
                        control->focusPolicy() != Qt::NoFocus)
                        control->setFocus(Qt::MouseFocusReason);
                }
                if (control == m_designControl)
                    SetControl(nullptr);
                layoutHandles(false);
                return false;
            }
            clearActiveControl();
            const bool selected =
                std::find(m_selection.begin(), m_selection.end(), control) != m_selection.end();
            // Shift toggles membership without starting a drag. The last selected control is not
            // removed, so toggling cannot empty the selection.
            if (shift && m_multiSelect) {
                if (!selected)
                    AddControl(control);
                else if (ControlCount() > 1)
                    DeleteControl(control);
                pointHandles(Control());
                layoutHandles(false);
                return true;
            }
            // Pressing a control outside the selection makes it the only one. Pressing the one
            // that is already alone changes nothing and goes straight on to the drag.
            if (!selected || ControlCount() < 2) {
                if (ControlCount() > 1 || control != Control()) {
                    ClearControls();
                    AddControl(control);
                }
                if (IsLockedControl(control)) {
                    pointHandles(control);
                    return true;
                }
            } else {
                drawMarks(control);
                pointHandles(control);
                // The whole group is moved by one offset within the client area of one parent, so
                // members with another parent and locked ones leave it first. The loop runs over a
                // copy because DeleteControl changes m_selection.
                for (const auto& c : std::vector<QPointer<QWidget>>(m_selection))
                    if (c && (c->parentWidget() != control->parentWidget() || IsLockedControl(c)))
                        DeleteControl(c);
            }
        } else {
            SetControl(nullptr);
            clearActiveControl();
        }
    }
    QWidget* current = Control();
    // A locked control can be selected but not dragged, neither by its body nor by a handle.
    if (!current || (!handle && IsLockedControl(control)) || IsLockedControl(current)) {
        layoutHandles(false);
        return true;
    }
    // Tracking starts.
    QGuiApplication::setOverrideCursor(cursorFor(m_grabPosition));
    // Starting from the present bounds means that a press and release without movement yields an
    // equal rectangle, which mouseUp does not report as a change for a single control.
    m_dragRect = boundsOf(current);
    m_handleTarget = current;
    QWidget* parent = current->parentWidget();
    // Relative to the parent, which is also what an OnMoveLimit handler receives and may alter. It
    // is converted to the screen afterwards because the drag works with screen positions.
    TFDRect limit = clientOf(parent);
    if (OnMoveLimit)
        OnMoveLimit(*this, current, limit);
    // This bounds the cursor, not the control: pressed 10 pixels inside its left edge, a control
    // can still be dragged until only those 10 pixels remain within the limit at the right.
    m_limitRect = QRect(parent->mapToGlobal(QPoint(limit.Left, limit.Top)),
                        QSize(limit.Width(), limit.Height()));
    m_dragState = dsMoveSize;
    m_handlesEnabled = false;
    // With the grab, moves and the release reach the form even when the cursor is over another
    // widget or outside the window.
    m_form->grabMouse();
    updateFrames();
    if (m_grabPosition != gpNone)
        showHint(QStringLiteral("%1 x %2").arg(current->width()).arg(current->height()), 8);
    else
        showHint(QStringLiteral("%1, %2").arg(current->x()).arg(current->y()), 18);
    return true;
}

// Ends the present selection and prepares the band. The band itself becomes visible with the first
// mouse move.
void TCustomFormDesigner::startBand(QWidget* window, QPoint global) {
    enableHandles(false);
    m_bandAnchor = m_bandCorner = global;
    m_bandMoves = 0;
    // With one control or none, the selection is emptied by hand, and OnSelectControl with a null
    // control and the selection change are raised even if nothing was selected. The list is
    // cleared before the handlers run, so they already see it empty.
    if (ControlCount() < 2) {
        if (QWidget* c = Control()) {
            m_selection.clear();
            repaint(c);
            DoDeleteControl(c);
        }
        if (OnSelectControl)
            OnSelectControl(*this, nullptr);
        DoSelectionChange();
    } else {
        ClearControls();
    }
    QWidget* container = windowedControlAt(window);
    // Climbs to the nearest widget that holds other controls, at most to the form. The band stays
    // inside it and selects among its direct children.
    while (container && container != m_form && !AcceptsControls(container))
        container = container->parentWidget();
    m_bandContainer = container ? container : m_form.data();
    m_limitRect = QRect(m_bandContainer->mapToGlobal(QPoint(0, 0)), m_bandContainer->size());
    // Created once and reused for later bands; as a child of the form it goes away with it.
    if (!m_band) {
        m_band = new QRubberBand(QRubberBand::Rectangle, m_form);
        m_band->setProperty("vantuDesignerWidget", true);
    }
    m_form->grabMouse();
    clearActiveControl();
    m_dragState = dsBand;
}

// Does nothing but follow the cursor and run the hints unless a drag is on. While dragging, only
// m_dragRect or the band corners change; the controls are touched in mouseUp.
bool TCustomFormDesigner::mouseMove(QWidget* window, QMouseEvent* event) {
    if (window->window() != m_form->window())
        return false;
    m_cursor = globalOf(event);
    if (m_selection.empty() && m_dragState == dsNone && QWidget::mouseGrabber() == m_form &&
        window != m_form)
        m_form->releaseMouse();
    const bool left = event->buttons().testFlag(Qt::LeftButton);
    switch (m_dragState) {
    case dsNone:
        if (!left)
            componentHintMove(controlAt(window, event->position().toPoint()));
        return false;
    case dsMoveSize: {
        if (m_hintTimer)
            m_hintTimer->stop();
        QWidget* current = Control();
        // No left button means that the release went elsewhere, so the drag is given up without
        // applying it.
        if (!left || !current) {
            EndTracking();
            return true;
        }
        const QPoint at = clampedCursor(m_cursor);
        // Measured from the press and applied to the unchanged bounds each time, so rounding to
        // the grid does not add up over many moves.
        int dx = at.x() - m_dragStart.x(), dy = at.y() - m_dragStart.y();
        const bool snap = SnapToGrid && !event->modifiers().testFlag(Qt::AltModifier);
        TFDRect candidate;
        if (m_grabPosition == gpNone) {
            // Moving snaps the distance, not the position, so a control that was off the grid
            // keeps its displacement. Sizing passes the whole rectangle to SnapSizedRect instead.
            // Alt suspends both.
            if (snap) {
                dx = SnapOffset(dx, m_gridStep);
                dy = SnapOffset(dy, m_gridStep);
            }
            candidate = boundsOf(current).Offset(dx, dy);
        } else {
            candidate = SizedRect(boundsOf(current), m_grabPosition, dx, dy);
            if (snap)
                candidate = SnapSizedRect(candidate, m_grabPosition, m_gridStep);
        }
        // With snapping, many moves end in the same rectangle; leaving here avoids needless
        // repaints and a flickering hint.
        if (candidate == m_dragRect)
            return true;
        hideHint();
        m_dragRect = candidate;
        updateFrames();
        if (m_grabPosition != gpNone) {
            showHint(QStringLiteral("%1 x %2")
                         .arg(std::abs(candidate.Width()))
                         .arg(std::abs(candidate.Height())),
                     8);
        } else {
            // The hint gives the top left corner of the whole group. Controls at 40, 30 and 16, 50
            // moved by 8 to the right show 24, 30: the smallest x plus the offset, and the
            // smallest y.
            int x = current->x(), y = current->y();
            for (const auto& c : m_selection)
                if (c) {
                    x = std::min(x, c->x());
                    y = std::min(y, c->y());
                }
            const TFDRect base = boundsOf(current);
            showHint(QStringLiteral("%1, %2")
                         .arg(x + candidate.Left - base.Left)
                         .arg(y + candidate.Top - base.Top),
                     18);
        }
        return true;
    }
    case dsBand: {
        if (!left) {
            EndTracking();
            return true;
        }
        const QPoint at = clampedCursor(m_cursor);
        // The band is anchored where the first move arrives, already clamped to the container,
        // rather than at the press.
        if (m_bandMoves == 0)
            m_bandAnchor = at;
        m_bandCorner = at;
        ++m_bandMoves;
        if (m_band) {
            // The band is a child of the form, so both screen points are mapped to it. Normalizing
            // allows dragging from the anchor in any direction.
            m_band->setGeometry(
                QRect(m_form->mapFromGlobal(m_bandAnchor), m_form->mapFromGlobal(m_bandCorner))
                    .normalized());
            m_band->show();
            m_band->raise();
        }
        return true;
    }
    }
    return false;
}

// The place where a drag takes effect: a move or size writes the new bounds, a band collects its
// controls. EndTracking, in contrast, ends either without a result.
bool TCustomFormDesigner::mouseUp(QWidget* window, QMouseEvent* event) {
    hideHint();
    m_cursor = globalOf(event);
    if (m_dragState == dsMoveSize) {
        // Cleared before any handler runs, so a handler that calls EndTracking finds no drag and
        // returns at once instead of undoing the cursor and the grab a second time.
        m_dragState = dsNone;
        m_grabPosition = gpNone;
        updateFrames();
        QWidget* current = Control();
        if (current && ControlCount() == 1) {
            TFDRect r = NormalizedRect(m_dragRect);
            if (OnSizeLimit) {
                // These defaults amount to no limit if the handler leaves them as they are.
                QPoint minSize(0, 0), maxSize(INT_MAX, INT_MAX);
                OnSizeLimit(*this, current, minSize, maxSize);
                r = LimitSize(r, minSize.x(), minSize.y(), maxSize.x(), maxSize.y());
            }
            if (r != boundsOf(current)) {
                setBounds(current, r);
                DoMoveSizeControl();
                DoChange();
            }
            // Read back, because a widget's own minimum or maximum size can make the result differ
            // from what was asked.
            m_dragRect = boundsOf(current);
        } else if (current) {
            const TFDRect base = boundsOf(current);
            // Taken once before the loop: the current control is moved in it too, and after that
            // its bounds would give an offset of zero.
            const int dx = m_dragRect.Left - base.Left, dy = m_dragRect.Top - base.Top;
            for (const auto& c : std::vector<QPointer<QWidget>>(m_selection)) {
                if (!c)
                    continue;
                const TFDRect r = boundsOf(c).Offset(dx, dy);
                if (r != boundsOf(c)) {
                    setBounds(c, r);
                    drawMarks(c);
                }
                // Raised for each member, while DoChange follows once for the whole group.
                DoMoveSizeControl();
            }
            DoChange();
        }
        QGuiApplication::restoreOverrideCursor();
        m_handlesEnabled = true;
        m_handleTarget = Control();
        layoutHandles(true);
        m_form->releaseMouse();
        m_limitRect = QRect();
        m_form->update();
        return true;
    }
    if (m_dragState == dsBand) {
        m_dragState = dsNone;
        if (m_band)
            m_band->hide();
        // The lock spans the selection handlers. The catch block releases it when one of them
        // throws, as the count would otherwise stay raised and the designer stay locked.
        LockMessages();
        try {
            if (m_bandContainer) {
                const QRect band = QRect(m_bandContainer->mapFromGlobal(m_bandAnchor),
                                         m_bandContainer->mapFromGlobal(m_bandCorner))
                                       .normalized();
                // Direct children only: a control inside a nested panel needs a band started in
                // that panel.
                for (QObject* o : m_bandContainer->children()) {
                    if (!o->isWidgetType())
                        continue;
                    auto* c = static_cast<QWidget*>(o);
                    if (!Belongs(c) || IsTransparentControl(c) || IsProtectedControl(c) ||
                        (!designState(c) && !c->isVisible()))
                        continue;
                    // Touching is enough; the band need not enclose the control. A press without
                    // movement makes a band of 1 x 1 pixel, so a Ctrl click on a control that
                    // holds no others selects just what lies at that point.
                    if (!c->parentWidget()->isVisible() || !c->geometry().intersects(band))
                        continue;
                    if (std::find(m_selection.begin(), m_selection.end(), c) == m_selection.end()) {
                        // Inserting at the front reverses the order of the children: A found
                        // before B gives B, A.
                        m_selection.insert(m_selection.begin(), c);
                        // A control may be selected many times in its life; the unique connection
                        // keeps controlDestroyed from being called more than once for it.
                        connect(c, &QObject::destroyed, this,
                                &TCustomFormDesigner::controlDestroyed, Qt::UniqueConnection);
                        DoAddControl(c);
                    }
                    DoSelectControl(c);
                }
                DoSelectionChange();
                if (ControlCount() == 1)
                    m_handleTarget = Control();
            }
            m_handleTarget = Control();
            m_handlesEnabled = true;
            layoutHandles(false);
        } catch (...) {
            UnlockMessages();
            throw;
        }
        UnlockMessages();
        drawAllMarks();
        m_form->releaseMouse();
        m_limitRect = QRect();
        return true;
    }
    // A release outside any drag brings back handles that were left disabled.
    if (Control() && !IsProtectedControl(Control()) && !m_handlesEnabled) {
        m_handlesEnabled = true;
        layoutHandles(false);
    }
    return false;
}

// Gives up a drag, for instance on Escape or a lost release. The bounds need no restoring, as they
// are written only in mouseUp.
void TCustomFormDesigner::EndTracking() {
    if (!m_active || m_dragState == dsNone)
        return;
    const bool moving = m_dragState == dsMoveSize;
    m_dragState = dsNone;
    m_grabPosition = gpNone;
    if (m_band)
        m_band->hide();
    updateFrames();
    if (m_form && QWidget::mouseGrabber() == m_form)
        m_form->releaseMouse();
    // Override cursors form a stack, and only a move or size drag pushed one. Restoring after a
    // band would pop an entry that belongs to someone else.
    if (moving)
        QGuiApplication::restoreOverrideCursor();
    m_limitRect = QRect();
    hideHint();
    QWidget* current = Control();
    m_handlesEnabled = true;
    m_handleTarget = current;
    layoutHandles(false);
    m_dragRect = current ? boundsOf(current) : TFDRect{};
}

bool TCustomFormDesigner::doubleClick(QWidget* window, QMouseEvent* event) {
    QWidget* control = controlAt(window, event->position().toPoint());
    if (control && IsProtectedControl(control))
        return false;
    // On the form's empty area the form itself is double-clicked.
    if (!control && inDesignArea(window))
        control = m_form;
    // The point has to match the last press exactly: a press at 100, 50 followed by a double click
    // at 101, 50 is swallowed but raises no event.
    if (globalOf(event) == m_lastPress && control && !handleOf(control) &&
        event->button() == Qt::LeftButton && OnControlDblClick)
        OnControlDblClick(*this, control);
    return inDesignArea(window);
}

// Remembers the control for rightUp, which opens the menu only if the release is over the same
// one. A protected control gets the press itself.
bool TCustomFormDesigner::rightDown(QWidget* window, QMouseEvent* event) {
    m_cursor = globalOf(event);
    QWidget* control = controlAt(window, event->position().toPoint());
    if (!control || handleOf(control) || IsProtectedControl(control)) {
        m_popupTarget = nullptr;
        return control && IsProtectedControl(control) ? false : true;
    }
    m_popupTarget = control;
    // A control that is already selected keeps the group, so the menu can act on all of it;
    // another one becomes the sole selection.
    if (std::find(m_selection.begin(), m_selection.end(), control) == m_selection.end())
        SetControl(control);
    return true;
}

bool TCustomFormDesigner::rightUp(QWidget* window, QMouseEvent* event) {
    m_cursor = globalOf(event);
    bool handled = false;
    // The host is asked first and on each right release, even without a target; setting `handled`
    // suppresses the designer's own menu.
    if (OnContextPopup)
        OnContextPopup(*this, handled);
    if (!handled && m_popupTarget && m_popupMenu &&
        m_popupTarget == controlAt(window, event->position().toPoint())) {
        // exec runs its own event loop until the menu closes, and the lock covers that whole time.
        LockMessages();
        m_popupMenu->exec(m_cursor);
        UnlockMessages();
    }
    return true;
}

// ---- keyboard ----

QWidget* TCustomFormDesigner::nextControl(bool forward) const {
    const QList<QWidget*> list = formComponents();
    QWidget* current = Control();
    if (!current) {
        for (QWidget* w : list)
            if (w->parentWidget() == m_form)
                return w;
        return nullptr;
    }
    const int n = int(list.size());
    int start = int(list.indexOf(current));
    // A current control that is not in the list starts just outside it, so the first step lands on
    // index 0 going forward and on n - 1 going back.
    if (start < 0)
        start = forward ? -1 : n;
    for (int i = 1; i <= n; ++i) {
        // The remainder of a negative number is negative in C++, hence the second round: with n =
        // 5, one step back from 0 gives -1, then 4.
        const int j = ((start + (forward ? i : -i)) % n + n) % n;
        QWidget* w = list[j];
        // The loop goes round the whole list once and ends at the current control, which is
        // returned if no other qualifies.
        if (w == current || handleOf(w) || !w->isVisibleTo(m_form) || IsTransparentControl(w) ||
            IsProtectedControl(w))
            continue;
        return w;
    }
    return current;
}

// Works on the selection but is gated by the widget that has the focus. Returns true to keep the
// key from it.
bool TCustomFormDesigner::keyDown(QWidget* window, QKeyEvent* event) {
    QWidget* active = QApplication::focusWidget();
    if (!active)
        return false;
    if (active != m_form && IsProtectedControl(active) &&
        (m_protectMode == pmLockKeyboard || !Belongs(active)))
        return false;
    const bool shift = event->modifiers().testFlag(Qt::ShiftModifier);
    const bool ctrl = event->modifiers().testFlag(Qt::ControlModifier);
    // Plain keys select and are governed by KeySelect; keys with Shift or Ctrl move and size and
    // are governed by KeyMove. The check precedes the switch, so a disabled group does not reach
    // OnKeyDown either.
    const bool select = !shift && !ctrl;
    if (select ? !KeySelect : !KeyMove)
        return false;
    const int key = event->key();
    switch (key) {
    case Qt::Key_Tab:
    case Qt::Key_Backtab:
        SetControl(nextControl(key == Qt::Key_Tab && !shift));
        return Control() != nullptr;
    case Qt::Key_Escape: {
        // During a drag Escape only cancels it; the selection stays. Otherwise it moves the
        // selection outwards to the nearest parent that may be selected, and on reaching the form
        // clears it.
        if (m_dragState != dsNone) {
            EndTracking();
            return false;
        }
        QWidget* current = Control();
        QWidget* p = current ? current->parentWidget() : nullptr;
        while (p && p != m_form &&
               (IsLockedControl(p) || IsTransparentControl(p) || IsProtectedControl(p)))
            p = p->parentWidget();
        SetControl(p == m_form ? nullptr : p);
        return false;
    }
    case Qt::Key_Left:
    case Qt::Key_Right:
    case Qt::Key_Up:
    case Qt::Key_Down: {
        if (select) {
            SetControl(nextControl(key == Qt::Key_Right || key == Qt::Key_Down));
            return Control() != nullptr;
        }
        QWidget* current = Control();
        if (!current)
            return false;
        // Ctrl alone reduces the group to unlocked controls of one parent, as a mouse drag does.
        // The other combinations leave the selection as it is.
        if (ctrl && !shift)
            for (const auto& c : std::vector<QPointer<QWidget>>(m_selection))
                if (c && (c->parentWidget() != current->parentWidget() || IsLockedControl(c)))
                    DeleteControl(c);
        const int dx = key == Qt::Key_Left ? -1 : key == Qt::Key_Right ? 1 : 0;
        const int dy = key == Qt::Key_Up ? -1 : key == Qt::Key_Down ? 1 : 0;
        for (const auto& c : std::vector<QPointer<QWidget>>(m_selection)) {
            // A locked control is never moved nor sized, whatever the keys.
            if (!c || !c->parentWidget() || IsLockedControl(c))
                continue;
            TFDRect r = boundsOf(c);
            // Shift sizes by one pixel at the right and bottom edges, Ctrl moves by one pixel, and
            // both together move by the grid step: with a step of 8, Right takes x from 20 to 28.
            if (shift && !ctrl) {
                r.Right += dx;
                r.Bottom += dy;
                QPoint minSize(0, 0), maxSize(INT_MAX, INT_MAX);
                if (OnSizeLimit)
                    OnSizeLimit(*this, c, minSize, maxSize);
                r = LimitSize(r, minSize.x(), minSize.y(), maxSize.x(), maxSize.y());
            } else {
                const int step = shift && ctrl ? m_gridStep : 1;
                r = r.Offset(dx * step, dy * step);
                TFDRect limit = clientOf(c->parentWidget());
                if (OnMoveLimit)
                    OnMoveLimit(*this, c, limit);
                // Here the limit applies to the control's rectangle, there being no cursor to
                // clamp as in a drag.
                r = LimitMove(r, limit, m_grabSize);
            }
            if (r != boundsOf(c)) {
                setBounds(c, r);
                drawMarks(c);
                layoutHandles(false);
                DoMoveSizeControl();
            }
        }
        DoChange();
        return Control() != nullptr;
    }
    default:
        break;
    }
    if (OnKeyDown) {
        int k = key;
        OnKeyDown(*this, k, event->modifiers());
        // A handler that takes the key (0) keeps it from the form.
        if (k == 0)
            return true;
    }
    return false;
}

// Releases of the navigation keys are swallowed whether or not keyDown used the press, so OnKeyUp
// does not see them. For other keys a handler setting the key to 0 keeps it from the form, as in
// keyDown.
bool TCustomFormDesigner::keyUp(QWidget* window, QKeyEvent* event) {
    switch (event->key()) {
    case Qt::Key_Tab:
    case Qt::Key_Backtab:
    case Qt::Key_Left:
    case Qt::Key_Right:
    case Qt::Key_Up:
    case Qt::Key_Down:
        return true;
    default:
        break;
    }
    if (OnKeyUp) {
        int k = event->key();
        OnKeyUp(*this, k, event->modifiers());
        if (k == 0)
            return true;
    }
    return false;
}

} // namespace vantu::design

/*
 * Paints the colour button and its drop-down window and turns mouse and keyboard events into calls
 * on the MorviColorCore that both share. The core decides on layout, hits, hover and selection;
 * after each input the drop-down resizes or repaints itself through afterInput. The way back runs
 * through the callbacks showPopup and repaint, which the button's constructor installs, so the
 * window opens and closes as the core's state changes. The button owns the core and the drop-down
 * and must delete the drop-down while the core is still alive.
 */
#include "common/controls/MorviColor.h"
#include "common/zSysColors.h"

#include <QApplication>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QPainter>
#include <QScreen>
#include <QShortcutEvent>
#include <QStyle>
#include <QStyleOptionButton>
#include <QToolTip>

namespace vantu {

// On a screen 1080 pixels high, a button at top 1040 and 22 high puts a popup of height 150 at
// 1062; that ends at 1212, so y becomes 930, which is above the button's top, and the popup goes
// to 1040 - 150 = 890.
QPoint PlacePopup(const QRect& button, const QSize& size, const QRect& screen) {
    int x = button.left() - 1;
    int y = button.bottom() + 1;
    // QRect::bottom() is the last row inside, so adding 1 gives the edge just past the screen.
    if (y + size.height() > screen.bottom() + 1) {
        y = screen.bottom() + 1 - size.height();
        // A popup that still starts at or below the button's top stays where it is and covers part
        // of the button.
        if (y < button.top())
            y = button.top() - size.height();
    }
    if (x + size.width() > screen.right() + 1)
        x = screen.right() + 1 - size.width();
    if (x < 0)
        x = 0;
    return QPoint(x, y);
}

// ---- drop-down --------------------------------------------------------------------------

TColorPopup::TColorPopup(TMorviColor* owner)
    : QWidget(nullptr, Qt::Popup | Qt::FramelessWindowHint), m_owner(owner) {
    // Without tracking, moves would arrive only while a mouse button is held, and the hover mark
    // would not follow the pointer.
    setMouseTracking(true);
    setFocusPolicy(Qt::StrongFocus);
    // Margin and text measure have to be set before ComputeLayout, which derives every rectangle
    // from them.
    m_owner->core().popup.margin = style()->pixelMetric(QStyle::PM_DefaultFrameWidth);
    const QFontMetrics fm(QApplication::font());
    // The metrics are captured by value because the function outlives this constructor. The
    // ampersand marks the accelerator and takes no room when drawn, so it is not measured.
    m_owner->core().popup.measureText = [fm](const QString& t) {
        QString plain = t;
        plain.remove(QLatin1Char('&'));
        return QSize(fm.horizontalAdvance(plain), fm.height());
    };
    m_owner->core().popup.ComputeLayout();
    connect(qApp, &QGuiApplication::applicationStateChanged, this,
            &TColorPopup::applicationStateChanged);
}

// Reads the owner's core, so it has to run before that core is destroyed; the button's destructor
// sees to this. The window has no Qt parent that would delete it.
TColorPopup::~TColorPopup() {
    // The custom colours outlive the window.
    m_owner->core().popup.SaveCustomColors();
}

// Serves both for opening and for re-placing an open window whose layout has changed, for instance
// when the comb page unfolds. The layout is computed first because the size and the place depend
// on it.
void TColorPopup::ShowPopup() {
    auto& p = m_owner->core().popup;
    p.ComputeLayout();
    const QSize size(p.windowSize().width(), p.shownHeight());
    const QRect button(m_owner->mapToGlobal(QPoint(0, 0)), m_owner->size());
    QScreen* screen = m_owner->screen() ? m_owner->screen() : QApplication::primaryScreen();
    // With no screen known, a square of 32768 pixels stands in, so that placement still has limits
    // to work with.
    const QRect area = screen ? screen->geometry() : QRect(0, 0, 1 << 15, 1 << 15);
    setGeometry(QRect(PlacePopup(button, size, area), size));
    // A window that is already open is only moved and resized; it is not raised or given the focus
    // again.
    if (!isVisible()) {
        show();
        raise();
        activateWindow();
        setFocus();
    }
    update();
}

// The input just handled may have closed the window through the core, and then ShowPopup must not
// open it again. A changed shownHeight means that the comb page has opened or closed.
void TColorPopup::afterInput() {
    if (!isVisible())
        return;
    auto& p = m_owner->core().popup;
    if (height() != p.shownHeight())
        ShowPopup();
    update();
}

void TColorPopup::paintEvent(QPaintEvent*) {
    const auto& p = m_owner->core().popup;
    QPainter g(this);
    const QPalette pal = palette();
    g.fillRect(rect(), pal.color(QPalette::Button));
    g.setPen(pal.color(QPalette::Dark));
    g.drawRect(rect().adjusted(0, 0, -1, -1));
    // Hover wins over the selection's fill: a selected entry under the pointer shows the plain
    // button face and keeps its dark frame, while an entry that is merely hovered gets a light
    // one.
    auto entryBackground = [&](int entry, const QRect& r) {
        const bool sel = p.selected == entry, hov = p.hover == entry;
        g.fillRect(r, sel && !hov ? pal.color(QPalette::Highlight) : pal.color(QPalette::Button));
        if (sel || hov) {
            g.setPen(sel ? pal.color(QPalette::Dark) : pal.color(QPalette::Light));
            g.drawRect(r.adjusted(0, 0, -1, -1));
        }
    };
    // Leaves room for the entry's frame. The extra 1 at right and bottom below is there because
    // drawRect with a one-pixel pen covers one pixel more than the rectangle's width and height.
    const int shrink = p.margin + 1;
    for (int i = 0; i <= p.lastCell(); ++i) {
        const QRect r = p.CellRect(i);
        entryBackground(i, r);
        g.setPen(Qt::gray);
        g.setBrush(ColorToQColor(p.cellColor(i)));
        g.drawRect(r.adjusted(shrink, shrink, -shrink - 1, -shrink - 1));
        g.setBrush(Qt::NoBrush);
    }
    // An etched line: shadow over highlight.
    auto etched = [&](int left, int right, int y) {
        g.setPen(pal.color(QPalette::Dark));
        g.drawLine(left, y, right, y);
        g.setPen(pal.color(QPalette::Light));
        g.drawLine(left, y + 1, right, y + 1);
    };
    // Cells 0 and 7 are the ends of the first row and give the line its horizontal extent.
    if (p.ShowSystemColors)
        etched(p.CellRect(0).left(), p.CellRect(7).right(), p.SeparatorTop());
    if (!p.DefaultText.isEmpty()) {
        entryBackground(ceDefault, p.defaultRect());
        g.setPen(pal.color(QPalette::Dark));
        g.drawRect(p.defaultRect().adjusted(2, 2, -3, -3));
        g.setPen(pal.color(QPalette::ButtonText));
        // The window is as wide as the longer text, the entry narrower by the spacing: the
        // text runs past the entry's edges rather than being cut.
        g.drawText(p.defaultRect(), Qt::AlignCenter | Qt::TextShowMnemonic | Qt::TextDontClip,
                   p.DefaultText);
    }
    if (!p.CustomText.isEmpty()) {
        entryBackground(ceCustom, p.customRect());
        etched(p.customRect().left(), p.customRect().right(), p.customRect().top() - 2 * p.margin);
        g.setPen(pal.color(QPalette::ButtonText));
        g.drawText(p.customRect(), Qt::AlignCenter | Qt::TextShowMnemonic | Qt::TextDontClip,
                   p.CustomText);
        // The preview square is filled only when a comb cell has been chosen; otherwise it is an
        // empty dark frame.
        if (p.chosenComb >= 0) {
            g.setPen(Qt::gray);
            g.setBrush(ColorToQColor(p.combColor(p.chosenComb)));
        } else {
            g.setPen(pal.color(QPalette::Dark));
        }
        g.drawRect(p.previewRect());
        g.setBrush(Qt::NoBrush);
    }
    if (p.combOpen()) {
        for (int k = 0; k < ColorPopupCore::combCells + ColorPopupCore::greyCells; ++k) {
            const QPoint c = p.combCellCentre(k);
            g.setPen(k == p.chosenComb ? Qt::black : Qt::gray);
            g.setBrush(ColorToQColor(p.combColor(k)));
            // Indices below combCells are the coloured comb, drawn as circles; the rest are the
            // grey row, drawn as upright bars.
            if (k < ColorPopupCore::combCells)
                g.drawEllipse(c, 4, 4);
            else
                g.drawRect(c.x() - 3, c.y() - 5, 6, 10);
        }
        const QRect s = p.sliderRect();
        for (int y = 0; y < s.height(); ++y) {
            // White at the top, nearly black at the bottom: in a slider 126 pixels high, row 63
            // gets int(255 * 0.5) = 127.
            const int v = int(255.0 * (1.0 - double(y) / s.height()));
            g.setPen(QColor(v, v, v));
            g.drawLine(s.left(), s.top() + y, s.right(), s.top() + y);
        }
        g.setPen(Qt::red);
        // The reverse of SetIntensityFromY: intensity 0.75 on a height of 126 puts the marker
        // int(31.5) = 31 pixels below the top.
        const int y = s.top() + int((1.0 - p.intensity) * s.height());
        g.drawLine(s.left(), y, s.right(), y);
    }
}

void TColorPopup::mouseMoveEvent(QMouseEvent* e) {
    auto& core = m_owner->core();
    // A move event names no button of its own, so the held buttons are asked. The core goes first,
    // so that a hint over the slider already shows the new intensity.
    core.PopupMouseMove(e->position().toPoint(), e->buttons() & Qt::LeftButton);
    if (m_owner->ShowHint) {
        // The function is asked for the text entries and for places outside the cells, since cells
        // answer with their colour name. A handler that leaves h empty falls back to the button's
        // Hint.
        const auto hint = core.popup.HintInfoAt(e->position().toPoint(), [&](int cell) {
            QString h;
            if (core.OnHint)
                core.OnHint(cell, h);
            return h.isEmpty() ? m_owner->Hint : h;
        });
        QToolTip::showText(e->globalPosition().toPoint(), hint.Text, this, hint.CursorRect,
                           hint.HideTimeout);
    }
    afterInput();
}

// A popup also receives presses beside it, and the core takes these as a cancellation. The base
// class is not called, so that closing goes through the core and its OnDropChanging.
void TColorPopup::mousePressEvent(QMouseEvent* e) {
    const bool inside = rect().contains(e->position().toPoint());
    m_owner->core().PopupMousePress(e->position().toPoint(), inside);
    if (inside)
        afterInput();
}

void TColorPopup::mouseReleaseEvent(QMouseEvent* e) {
    m_owner->core().PopupMouseRelease(e->position().toPoint());
    afterInput();
}

void TColorPopup::keyPressEvent(QKeyEvent* e) {
    auto& core = m_owner->core();
    // With Alt held, the typed character is used if the event carries one. Some events come
    // without text, and then the key code gives the letter: Key_C - Key_A is 2, and 'A' + 2 is
    // 'C'.
    if (e->modifiers() & Qt::AltModifier && !e->text().isEmpty()) {
        core.PopupAccelerator(e->text()[0]);
    } else if (e->modifiers() & Qt::AltModifier && e->key() >= Qt::Key_A && e->key() <= Qt::Key_Z) {
        core.PopupAccelerator(QChar('A' + (e->key() - Qt::Key_A)));
    } else {
        switch (e->key()) {
        case Qt::Key_Left:
            core.PopupKey(MorviColorCore::KeyLeft);
            break;
        case Qt::Key_Right:
            core.PopupKey(MorviColorCore::KeyRight);
            break;
        case Qt::Key_Up:
            core.PopupKey(MorviColorCore::KeyUp);
            break;
        case Qt::Key_Down:
            core.PopupKey(MorviColorCore::KeyDown);
            break;
        case Qt::Key_Return:
        case Qt::Key_Enter:
            core.PopupKey(MorviColorCore::KeyEnter);
            break;
        case Qt::Key_Space:
            core.PopupKey(MorviColorCore::KeySpace);
            break;
        case Qt::Key_Escape:
            core.PopupKey(MorviColorCore::KeyEscape);
            break;
        // Unknown keys change nothing in the core, so the method returns without a refresh.
        default:
            QWidget::keyPressEvent(e);
            return;
        }
    }
    afterInput();
}

// When the core closes the drop-down itself, it clears its dropped state before hiding the window,
// so the test below keeps the selection from being ended twice.
void TColorPopup::closeEvent(QCloseEvent* e) {
    // Closed by the system (a click elsewhere, deactivation): a cancellation.
    if (m_owner->core().droppedDown())
        m_owner->core().EndSelection(true);
    QWidget::closeEvent(e);
}

void TColorPopup::focusOutEvent(QFocusEvent* e) {
    QWidget::focusOutEvent(e);
    // Looked at once the event is over: leaving the whole program may come as a focus loss
    // first and as the program's deactivation right after, which cancels instead.
    QMetaObject::invokeMethod(this, &TColorPopup::focusLost, Qt::QueuedConnection);
}

// Everything is checked again because this runs later than the event: by now the drop-down may be
// closed, or the focus may be back. Not being cancelled, this way of closing lets the core call
// OnDropChanged.
void TColorPopup::focusLost() {
    // The focus went elsewhere in the program: the drop-down closes, not cancelled.
    if (m_owner->core().droppedDown() && !hasFocus() &&
        QGuiApplication::applicationState() == Qt::ApplicationActive)
        m_owner->core().SetDroppedDown(false, false);
}

// Counts as cancelled, so OnDropChanged is not called.
void TColorPopup::applicationStateChanged(Qt::ApplicationState state) {
    if (state != Qt::ApplicationActive && m_owner->core().droppedDown())
        m_owner->core().SetDroppedDown(false, true);
}

// ---- button -----------------------------------------------------------------------------

TMorviColor::TMorviColor(QWidget* parent, IControlRegistry* registry) : QWidget(parent) {
    // The registry is not owned. It must outlive the button, because the drop-down's destructor
    // still writes the custom colours to it.
    m_core.popup.registry = registry ? registry : &defaultControlRegistry();
    resize(45, 22);
    setMouseTracking(true);
    // The popup's constructor already works on m_core, which exists by now because members are
    // built before this body runs.
    m_popup = new TColorPopup(this);
    m_core.repaint = [this] { update(); };
    m_core.showPopup = [this](bool open) {
        if (open)
            m_popup->ShowPopup();
        else
            m_popup->hide();
        update();
    };
}

// The callbacks go first, so that nothing can call back into a button that is being destroyed. The
// popup is deleted here by hand since m_core, which it saves from, is destroyed only after this
// body.
TMorviColor::~TMorviColor() {
    m_core.showPopup = nullptr;
    m_core.repaint = nullptr;
    delete m_popup;
}

void TMorviColor::setCaption(const QString& v) {
    if (v == m_caption)
        return;
    m_caption = v;
    // The old shortcut is given back before the new one is taken; otherwise the former letter
    // would still reach this button.
    if (m_accelerator != 0)
        releaseShortcut(m_accelerator);
    // A caption of "&Colour" yields Alt+C; one without an accelerator yields an empty sequence,
    // and no shortcut is grabbed.
    const QKeySequence accelerator = QKeySequence::mnemonic(v);
    m_accelerator = accelerator.isEmpty() ? 0 : grabShortcut(accelerator);
    update();
}

// The accelerator emits OnClick without touching Down, unlike a mouse click. The event counts as
// handled even when the button is disabled or hidden and nothing is emitted.
bool TMorviColor::event(QEvent* e) {
    if (e->type() == QEvent::Shortcut &&
        static_cast<QShortcutEvent*>(e)->shortcutId() == m_accelerator) {
        if (isEnabled() && isVisible() && parentWidget() && parentWidget()->isVisible())
            emit OnClick();
        return true;
    }
    return QWidget::event(e);
}

// Group 0 forces v to false, so a click there never leaves the button down. Where all-up is not
// allowed, the down button returns early here and is raised by ButtonPressed, which clears m_down
// directly.
void TMorviColor::setDown(bool v) {
    if (m_groupIndex == 0)
        v = false;
    if (v == m_down || (m_down && !m_allowAllUp))
        return;
    m_down = v;
    update();
    if (v)
        UpdateExclusive();
}

void TMorviColor::setGroupIndex(int v) {
    if (v == m_groupIndex)
        return;
    m_groupIndex = v;
    UpdateExclusive();
}

// The siblings receive the value in ButtonPressed, which assigns the member and does not call this
// setter, so the change does not travel back and forth.
void TMorviColor::setAllowAllUp(bool v) {
    if (v == m_allowAllUp)
        return;
    m_allowAllUp = v;
    UpdateExclusive();
}

void TMorviColor::UpdateExclusive() {
    if (m_groupIndex == 0 || !parentWidget())
        return;
    // Direct children only: buttons in a nested container form groups of their own, even with the
    // same index.
    for (auto* other : parentWidget()->findChildren<TMorviColor*>(Qt::FindDirectChildrenOnly))
        if (other != this && other->m_groupIndex == m_groupIndex)
            other->ButtonPressed(*this);
}

// Called for any change in the group, so this button goes up only if the sender is down, while
// AllowAllUp is copied each time.
void TMorviColor::ButtonPressed(const TMorviColor& sender) {
    if (sender.m_down && m_down) {
        m_down = false;
        update();
    }
    m_allowAllUp = sender.m_allowAllUp;
}

void TMorviColor::paintEvent(QPaintEvent*) {
    QPainter g(this);
    const int dd = m_core.DropDownWidth;
    const bool pressedMain = (m_tracking && m_pressedInside) || m_down;
    QStyleOptionButton opt;
    opt.initFrom(this);
    // A flat button shows its frame only under the pointer, while pressed or down, or with the
    // drop-down open.
    const bool framed = !m_core.Flat || m_mouseInside || pressedMain || m_core.droppedDown();
    // While the drop-down is open the main bevel ends before the arrow part, which gets a sunken
    // bevel of its own below.
    opt.rect = QRect(0, 0, width() - (m_core.droppedDown() ? dd : 0), height());
    if (framed) {
        if (pressedMain)
            opt.state |= QStyle::State_Sunken;
        else
            opt.state |= QStyle::State_Raised;
        style()->drawControl(QStyle::CE_PushButtonBevel, &opt, &g, this);
        if (m_core.droppedDown()) {
            QStyleOptionButton arrow = opt;
            arrow.rect = QRect(width() - dd, 0, dd, height());
            arrow.state = (arrow.state & ~QStyle::State_Raised) | QStyle::State_Sunken;
            style()->drawControl(QStyle::CE_PushButtonBevel, &arrow, &g, this);
        }
    } else if (!m_core.Transparent) {
        g.fillRect(rect(), palette().color(QPalette::Button));
    }
    // Down in its group: a checker of button face and highlight, unless the pointer is over
    // a flat button.
    if (exclusive() && (!m_core.Flat || !m_mouseInside)) {
        const int frame = m_core.Flat ? 1 : 2;
        const QRect inside = opt.rect.adjusted(frame, frame, -frame, -frame);
        g.fillRect(inside, palette().color(QPalette::Button));
        g.fillRect(inside, QBrush(palette().color(QPalette::Light), Qt::Dense4Pattern));
    }
    if (framed) {
        const int shift = pressedMain ? 1 : 0;
        g.setPen(palette().color(QPalette::Light));
        // A light line with a dark one directly to its left forms the groove between main part and
        // arrow part.
        g.drawLine(width() - dd + shift, 1 + shift, width() - dd + shift, height() - 2 - shift);
        g.setPen(palette().color(QPalette::Dark));
        g.drawLine(width() - dd - 1 + shift, 1 + shift, width() - dd - 1 + shift,
                   height() - 2 - shift);
    }
    // Glyph and caption, shifted by one pixel while pressed; then the colour indicator.
    const int face = width() - dd;
    const int shift = pressedMain ? 1 : 0;
    QRect captionRect, glyphRect;
    if (!Glyph.isNull()) {
        const QSize gs = Glyph.size();
        // A negative margin stands for automatic placement. With the glyph at the left, that means
        // x = 4, while a given margin of 0 is raised to 2.
        const int margin = m_core.Margin() < 0 ? (face - gs.width()) / 2 : m_core.Margin();
        switch (m_core.Layout) {
        case blGlyphLeft:
            glyphRect = QRect(
                QPoint(std::max(2, m_core.Margin() < 0 ? 4 : margin), (height() - gs.height()) / 2),
                gs);
            break;
        case blGlyphRight:
            glyphRect = QRect(QPoint(face - gs.width() - 4, (height() - gs.height()) / 2), gs);
            break;
        case blGlyphTop:
            glyphRect = QRect(QPoint((face - gs.width()) / 2, 3), gs);
            break;
        case blGlyphBottom:
            glyphRect = QRect(QPoint((face - gs.width()) / 2, height() - gs.height() - 3), gs);
            break;
        }
        g.drawPixmap(glyphRect.translated(shift, shift), Glyph);
    }
    if (!m_caption.isEmpty()) {
        const QFontMetrics fm(font());
        const QString plain = QString(m_caption).remove(QLatin1Char('&'));
        // Text and a six-pixel band below it are centred together: in a height of 22 with a
        // 13-pixel font the text starts at 1 and ends before 14, leaving 14 to 19 for the
        // indicator.
        captionRect = QRect(
            QPoint((face - fm.horizontalAdvance(plain)) / 2, (height() - fm.height() - 6) / 2),
            QSize(fm.horizontalAdvance(plain), fm.height()));
        g.setPen(palette().color(QPalette::ButtonText));
        g.drawText(captionRect.translated(shift, shift), Qt::AlignCenter | Qt::TextShowMnemonic,
                   m_caption);
    }
    // Takes the unshifted rectangles, null where there is no caption or glyph. IndicatorRect adds
    // the pressed shift itself, so shifted ones would move the indicator twice.
    paintIndicator(g, m_core.IndicatorRect(size(), captionRect, glyphRect, pressedMain));
    // Drop arrow.
    const auto pts = m_core.DropArrowPoints(width(), height(), m_core.droppedDown() || pressedMain);
    QPolygon tri;
    for (const QPoint& p : pts)
        tri << p;
    if (isEnabled()) {
        g.setPen(ColorToQColor(m_core.DropDownArrowColor));
        g.setBrush(ColorToQColor(m_core.DropDownArrowColor));
    } else {
        g.setPen(Qt::NoPen);
        g.setBrush(palette().color(QPalette::Dark));
    }
    g.drawPolygon(tri);
}

// The transparent brush has no colour to show, so the indicator is then filled with the button
// face.
void TMorviColor::paintIndicator(QPainter& g, const QRect& ind) {
    const TColor c = m_core.SelectionColor();
    const QColor fill =
        c == clTransparentBrush ? palette().color(QPalette::Button) : ColorToQColor(c);
    const QColor shadow = palette().color(QPalette::Dark);
    const QColor highlight = palette().color(QPalette::Light);
    switch (m_core.IndicatorBorder) {
    case ibNone:
        g.fillRect(ind, fill);
        break;
    case ibFlat:
        g.setPen(shadow);
        g.setBrush(fill);
        g.drawRect(ind.adjusted(0, 0, -1, -1));
        g.setBrush(Qt::NoBrush);
        break;
    case ibSunken:
    case ibRaised: {
        // A one-pixel edge: dark above and left when sunken, below and right when raised.
        const bool sunken = m_core.IndicatorBorder == ibSunken;
        g.setPen(sunken ? shadow : highlight);
        g.drawLine(ind.topLeft(), ind.topRight());
        g.drawLine(ind.topLeft(), ind.bottomLeft());
        // Drawn second, this pen also covers the two corners shared by both pairs of lines, bottom
        // left and top right.
        g.setPen(sunken ? highlight : shadow);
        g.drawLine(ind.bottomLeft(), ind.bottomRight());
        g.drawLine(ind.topRight(), ind.bottomRight());
        g.fillRect(ind.adjusted(1, 1, -1, -1), fill);
        break;
    }
    }
}

void TMorviColor::mousePressEvent(QMouseEvent* e) {
    if (e->button() != Qt::LeftButton || !isEnabled())
        return;
    // A press on the arrow part does not start tracking, so its release emits no OnClick and does
    // not toggle Down.
    if (e->position().x() > width() - m_core.DropDownWidth) {
        m_pressOnArrow = true;
        if (!m_core.droppedDown())
            m_core.SetDroppedDown(true, false);
        return;
    }
    m_pressOnArrow = false;
    m_tracking = true;
    m_pressedInside = true;
    update();
}

// While tracking, the look follows the pointer: leaving the button with the mouse button held
// shows it released, and coming back shows it pressed. It repaints only when the edge is crossed.
void TMorviColor::mouseMoveEvent(QMouseEvent* e) {
    if (m_tracking) {
        const bool inside = rect().contains(e->position().toPoint());
        if (inside != m_pressedInside) {
            m_pressedInside = inside;
            update();
        }
    }
}

void TMorviColor::mouseReleaseEvent(QMouseEvent* e) {
    if (!m_tracking)
        return;
    // Cleared before the toggle, so that the next painting depends on m_down alone.
    m_tracking = false;
    const bool inside = rect().contains(e->position().toPoint());
    if (inside)
        setDown(!m_down);
    // Needed even after setDown, which may return without repainting, for example outside a group.
    update();
    // Emitted after the toggle, so a handler already sees the new Down state.
    if (inside)
        emit OnClick();
}

// Qt sends this in place of the second press. While the button is up it is handled as a press, so
// quick clicks all count; while it is down no tracking starts, and the release that follows emits
// no OnClick.
void TMorviColor::mouseDoubleClickEvent(QMouseEvent* e) {
    if (m_down)
        emit OnDblClick();
    else
        mousePressEvent(e);
}

void TMorviColor::enterEvent(QEnterEvent*) {
    m_mouseInside = true;
    update();
}

void TMorviColor::leaveEvent(QEvent*) {
    m_mouseInside = false;
    update();
}

} // namespace vantu

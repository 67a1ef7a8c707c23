/*
 * Turns a live form into something that can be edited in place. While a designer is active, one
 * application event filter hands it the form's events, and ProcessMessage sends these on to the
 * mouse, key and idle handling. The selection in m_selection drives the rest: changing it moves
 * the grab handles, redraws the overlay and calls the host's On... handlers. A lock count keeps
 * events raised by that work from being processed as new input. Dynamic properties on the widgets
 * record which are the designer's own, which are in design state and which are shown although
 * meant to be hidden.
 */
#include "design/FDMain.h"

#include "common/zSysColors.h"
#include "design/FDDialogs.h"
#include "design/FDOverlay.h"

#include <QApplication>
#include <QGuiApplication>
#include <QLabel>
#include <QMenu>
#include <QMetaClassInfo>
#include <QMouseEvent>
#include <QPainter>
#include <QRubberBand>
#include <QTimer>

#include <algorithm>
#include <limits>

namespace vantu::design {

namespace {

// Marks the widgets the designer puts on the form: never designed, never written.
constexpr char kDesignerWidget[] = "vantuDesignerWidget";
// A control in design state, and one the designer showed although it is hidden.
constexpr char kDesigning[] = "vantuDesigning";
constexpr char kDesignShown[] = "vantuDesignShown";

// Kept in order of activation, since Attach appends. A function-local static exists from the first
// call on, whatever the order in which other statics are set up.
std::vector<TCustomFormDesigner*>& activeDesigners() {
    static std::vector<TCustomFormDesigner*> designers;
    return designers;
}

} // namespace

// Answers whether the control is meant to be visible, not whether it is on screen. A child that is
// hidden only because nobody has shown it yet lacks the explicit flag and counts as visible; a
// control with the design mark counts as hidden although it shows.
bool IsVisibleControl(const QWidget* widget) {
    return widget && !widget->property(kDesignShown).toBool() &&
           !(widget->isHidden() && widget->testAttribute(Qt::WA_WState_ExplicitShowHide));
}

// In design the wish is only recorded and the control stays on screen; outside design the widget
// is really shown or hidden. IsVisibleControl reads either form back.
void SetVisibleControl(QWidget* widget, bool visible) {
    // A control of a form being designed, the designer's own protected ones apart.
    bool designed = widget->property(kDesigning).toBool();
    // A control added since the last idle sweep has no design mark yet, so the designers sitting
    // directly on its ancestors are asked. The climb ends at the first one that is active and does
    // not protect the control.
    for (QWidget* p = widget->parentWidget(); p && !designed; p = p->parentWidget())
        if (auto* d = p->findChild<TCustomFormDesigner*>(QString(), Qt::FindDirectChildrenOnly))
            designed = d->Active() && !d->IsProtectedControl(widget);
    if (!designed) {
        // Setting an invalid QVariant removes a dynamic property, so no stale mark outlives the
        // design state.
        widget->setProperty(kDesignShown, QVariant());
        widget->setVisible(visible);
        return;
    }
    // Example: hiding a button in design sets the mark and keeps it shown; IsVisibleControl then
    // answers false, and applyDesignState hides it for real when design ends.
    widget->setProperty(kDesignShown, visible ? QVariant() : QVariant(true));
    widget->show();
}

// Builds one chain by walking the form depth first, each container before its own children, and
// then links the neighbours. Tab numbers therefore compare only among siblings.
void ApplyTabOrder(QWidget* form) {
    if (!form)
        return;
    QList<QWidget*> chain;
    // A std::function, because the lambda has to call itself by name.
    const std::function<void(QWidget*)> walk = [&](QWidget* parent) {
        QList<QWidget*> children;
        for (QObject* o : parent->children()) {
            if (!o->isWidgetType() || o->property(kDesignerWidget).toBool())
                continue;
            auto* w = static_cast<QWidget*>(o);
            const QString name = w->objectName();
            // A child refused here is not walked either, so whatever lies inside an unnamed or qt_
            // widget stays out of the chain.
            if (!w->isWindow() && !name.isEmpty() && !name.startsWith(QLatin1String("qt_")) &&
                TCustomFormDesigner::IsWindowedControl(w))
                children << w;
        }
        // Controls without a number sort last, and the stable sort keeps them in child order.
        // Numbers 2, none, 0 come out as 0, 2, none.
        const auto order = [](const QWidget* w) {
            const QVariant v = w->property(kTabOrderProperty);
            return v.isValid() ? v.toInt() : std::numeric_limits<int>::max();
        };
        std::stable_sort(children.begin(), children.end(),
                         [&](const QWidget* a, const QWidget* b) { return order(a) < order(b); });
        for (QWidget* w : children) {
            // A container that takes no tab focus is left out of the chain itself, but its
            // children still join at its place.
            if (w->focusPolicy() & Qt::TabFocus)
                chain << w;
            walk(w);
        }
    };
    walk(form);
    // The pairs must be linked from front to back: for a, b, c first a-b, then b-c. Each call
    // places its second widget after the first, so another order would break links already made.
    for (qsizetype i = 1; i < chain.size(); ++i)
        QWidget::setTabOrder(chain[i - 1], chain[i]);
}

// The one application event filter of all active designers: each event of a designed form is
// offered to every designer in the order they became active.
class TDesignRouter : public QObject {
public:
    // Attaching twice changes nothing. The filter is installed with the first designer and serves
    // the later ones too.
    static void Attach(TCustomFormDesigner* designer) {
        auto& list = activeDesigners();
        if (std::find(list.begin(), list.end(), designer) == list.end())
            list.push_back(designer);
        if (!instance()) {
            instance() = new TDesignRouter;
            qApp->installEventFilter(instance());
        }
    }
    // Deleting the router also removes it from the application's filters. A command run from an
    // event can get here while eventFilter is still running, so that method must use only locals
    // and static members once it has called offer.
    static void Detach(TCustomFormDesigner* designer) {
        auto& list = activeDesigners();
        list.erase(std::remove(list.begin(), list.end(), designer), list.end());
        if (list.empty() && instance()) {
            delete instance();
            instance() = nullptr;
        }
    }

    // Returning true keeps the event from its target. One designer swallowing the event does not
    // stop the others from seeing it.
    bool eventFilter(QObject* target, QEvent* event) override {
        if (!target->isWidgetType())
            return false;
        bool swallow = false;
        // A command run from the event may take its widget along: the event then ends here.
        const QPointer<QObject> alive(target);
        // Iterates over a copy, because handling an event may activate or deactivate designers and
        // change the shared list. The search below then skips those that have left meanwhile.
        const std::vector<TCustomFormDesigner*> designers = activeDesigners();
        for (TCustomFormDesigner* d : designers) {
            const auto& list = activeDesigners();
            if (!alive)
                return true;
            if (std::find(list.begin(), list.end(), d) == list.end())
                continue;
            try {
                // The call stands before the || on purpose: the other way round, a designer would
                // be skipped once an earlier one had swallowed the event.
                swallow = offer(*d, target, event) || swallow;
            } catch (const std::exception& e) {
                // No exception may cross the event loop: the error goes to the log.
                qWarning("Form designer: %s", e.what());
            }
        }
        return swallow;
    }

private:
    static TDesignRouter*& instance() {
        static TDesignRouter* router = nullptr;
        return router;
    }

    static bool isRelease(const QEvent* event) {
        if (event->type() != QEvent::MouseButtonRelease)
            return false;
        const auto b = static_cast<const QMouseEvent*>(event)->button();
        return b == Qt::LeftButton || b == Qt::RightButton;
    }

    static bool offer(TCustomFormDesigner& d, QObject* target, QEvent* event) {
        // ProcessMessage may raise the count and leaves it raised, on each of its ways out. This
        // value is what restore goes back to, also after an exception.
        const int saved = d.m_lockCount;
        // A command run from the event may take the designer with its form: nothing of it is
        // looked at again then.
        const QPointer<TCustomFormDesigner> alive(&d);
        const QPointer<QObject> aliveTarget(target);
        // Processing takes the lock so that nothing it sets off comes back into it.
        const auto restore = [&] {
            // Only ever lowers the count. If a handler has itself unlocked below the saved value,
            // that lower count stands.
            if (alive && d.m_lockCount > saved)
                d.m_lockCount = saved;
        };
        bool swallow = false;
        try {
            swallow = d.ProcessMessage(target, event);
        } catch (...) {
            restore();
            throw;
        }
        restore();
        if (!alive || !aliveTarget)
            return true;
        // A button coming up ends a lock taken for a popup menu or a host action.
        auto* w = static_cast<QWidget*>(target);
        // The first pass met a locked designer and went no further than OnMessage. With a count of
        // 1 the unlock makes it 0, and the release is processed once more as ordinary input; that
        // pass may raise the count to 1, and it is put back to 0.
        if (saved > 0 && d.MessagesLocked() && isRelease(event) && d.m_form &&
            (w == d.m_form || d.m_form->isAncestorOf(w))) {
            d.UnlockMessages();
            const int again = d.m_lockCount;
            try {
                swallow = d.ProcessMessage(target, event) || swallow;
            } catch (...) {
                if (alive)
                    d.m_lockCount = again;
                throw;
            }
            if (alive)
                d.m_lockCount = again;
        }
        return swallow;
    }
};

// ---- TGrabHandle ----

TGrabHandle::TGrabHandle(TCustomFormDesigner& designer, TGrabPosition position, QWidget* parent)
    : QWidget(parent), m_designer(designer), m_position(position) {
    // This mark keeps the handle out of the tab order, the list of form components and hit testing
    // on the form.
    setProperty(kDesignerWidget, true);
    setAttribute(Qt::WA_NoSystemBackground);
    // Indexed by TGrabPosition, so the entries must stay in the order of that enum. Entry 0 is the
    // plain arrow; opposite corners share a diagonal cursor.
    static const Qt::CursorShape cursors[] = {
        Qt::ArrowCursor,     Qt::SizeFDiagCursor, Qt::SizeHorCursor,
        Qt::SizeBDiagCursor, Qt::SizeVerCursor,   Qt::SizeVerCursor,
        Qt::SizeBDiagCursor, Qt::SizeHorCursor,   Qt::SizeFDiagCursor};
    setCursor(cursors[position]);
    resize(designer.GrabSize(), designer.GrabSize());
    // Starts hidden; layoutHandles decides when it shows.
    hide();
}

void TGrabHandle::paintEvent(QPaintEvent*) {
    // The bitmap's lower right corner sits at the window's lower right corner, so a handle cut
    // by the parent's edge shows the part that is inside.
    QPainter p(this);
    const QPixmap bitmap = m_designer.GrabBitmap(Locked ? 2 : 0);
    // Example: a 5 pixel bitmap in a handle cut to 3 pixels in width is drawn at x = -2, so its
    // right 3 columns show.
    p.drawPixmap(width() - bitmap.width(), height() - bitmap.height(), bitmap);
}

// ---- TFDReader ----

TFDReader::TFDReader(TCustomFormDesigner& designer, QByteArray binary)
    : TObjectReader(std::move(binary)), m_designer(designer) {}

// Tells whether another component of the form has this name, ignoring case. The form must exist;
// the callers check that first.
bool TFDReader::taken(const QString& name, const QObject* component) {
    QWidget* form = m_designer.Form();
    // The names are collected once, at the first question, and after that grow only through
    // SetName. The component asked about is left out, or it would clash with itself.
    if (!m_names) {
        m_names = std::make_unique<QSet<QString>>();
        for (QObject* o : form->findChildren<QObject*>())
            if (o != component && !o->objectName().isEmpty())
                m_names->insert(o->objectName().toLower());
    }
    // findChildren does not return the form itself, so its name is compared apart. Once the root
    // is being read that comparison is dropped, because the form is then the one being named.
    return (!m_readingRoot && form->objectName().compare(name, Qt::CaseInsensitive) == 0) ||
           m_names->contains(name.toLower());
}

// Gives the form a fresh name built from its class when its present one is taken. This relies on
// SetName having seen the root: before that, the form's own name counts as taken against itself.
void TFDReader::KeepRootApart() {
    QWidget* form = m_designer.Form();
    if (!form || !taken(form->objectName(), form))
        return;
    const QString className = filer::StreamClassName(*form->metaObject());
    form->setObjectName(UniqueComponentName(
        className, [&](const QString& n) { return taken(n, form); }, &m_nextNumber[className]));
}

// Changes the name in place when it clashes with one already on the form. The root keeps its name,
// and an empty name passes through without being recorded.
void TFDReader::SetName(QObject* component, QString& name) {
    QWidget* form = m_designer.Form();
    if (component == Root())
        m_readingRoot = true;
    if (!form || name.isEmpty() || component == Root())
        return;
    // Names only join while the reader runs: the numbers below the last one a class was given
    // stay taken, and the next search starts after it.
    if (taken(name, component))
        name = UniqueComponentName(
            filer::StreamClassName(*component->metaObject()),
            [&](const QString& n) { return taken(n, component); },
            &m_nextNumber[filer::StreamClassName(*component->metaObject())]);
    // The set exists by now, because the call of taken above has built it. Recording the name here
    // makes the next component with the same one clash.
    m_names->insert(name.toLower());
}

// Without an OnReadError handler the error counts as handled; a handler can set the flag to false.
bool TFDReader::Error(const QString& message) {
    bool handled = true;
    if (m_designer.OnReadError)
        m_designer.OnReadError(*this, message, handled);
    return handled;
}

void TFDReader::Loaded(QObject* component) {
    // Controls read into a shown form show, as they would have when the form was made.
    if (component->isWidgetType() && component != Root()) {
        auto* w = static_cast<QWidget*>(component);
        // A widget that was explicitly shown or hidden before this point keeps that state, so one
        // read as hidden stays hidden.
        if (!w->testAttribute(Qt::WA_WState_ExplicitShowHide))
            w->show();
    }
}

// ---- TCustomFormDesigner: life, settings ----

TCustomFormDesigner::TCustomFormDesigner(QObject* owner) : QObject(owner) {
    // Any QObject may own a designer, but only a widget becomes its form. With another owner
    // m_form stays empty and SetActive(true) throws.
    if (owner && owner->isWidgetType()) {
        m_form = static_cast<QWidget*>(owner);
        // A form says it goes before it frees its children, this designer among them.
        connect(m_form, &QObject::destroyed, this, [this] { m_formDying = true; });
    }
}

TCustomFormDesigner::~TCustomFormDesigner() {
    if (m_active) {
        // Going with the form: what the designer put on it goes with the form too.
        m_destroying = m_formDying || !m_form;
        // Deactivation calls the host's handlers, and an exception leaving a destructor would end
        // the program.
        try {
            SetActive(false);
        } catch (...) {
        }
    }
    TDesignRouter::Detach(this);
}

void TCustomFormDesigner::SetMessageProcessor(TMessageProcessor value) {
    if (value == m_messageProcessor)
        return;
    // Thrown only for a real change; setting the present value again is accepted even while
    // active.
    if (m_active)
        throw EFormDesigner("Cannot change message processor when TFormDesigner is active");
    m_messageProcessor = value;
}

// Common end of all setters for the locked, protected and transparent lists. Only the first
// selected control is tested, but if it fails the whole selection is dropped.
void TCustomFormDesigner::listChanged() {
    if (!m_active)
        return;
    QWidget* c = Control();
    if (c && (IsLockedControl(c) || IsProtectedControl(c) || IsTransparentControl(c)))
        SetControl(nullptr);
    // Update runs host handlers for grabs and captions; an error in one of them must not make the
    // setter fail once the list is already stored.
    try {
        Update();
    } catch (...) {
    }
}

void TCustomFormDesigner::SetLockedControls(const QStringList& value) {
    m_locked.Names = value;
    listChanged();
}
// Reverses the answer of the list: with it set, the listed controls are the ones that are not
// locked.
void TCustomFormDesigner::SetLockedInverse(bool value) {
    m_locked.Inverse = value;
    listChanged();
}
void TCustomFormDesigner::SetLockChildren(TChildrenMode value) {
    m_locked.Children = value;
    listChanged();
}
// This list has no say while a design control is set; IsProtectedControl then goes by position
// alone.
void TCustomFormDesigner::SetProtectedControls(const QStringList& value) {
    m_protected.Names = value;
    listChanged();
}
void TCustomFormDesigner::SetProtectedInverse(bool value) {
    m_protected.Inverse = value;
    listChanged();
}
void TCustomFormDesigner::SetProtectChildren(TChildrenMode value) {
    m_protected.Children = value;
    listChanged();
}
// A click on a transparent control goes to the nearest ancestor that is not transparent, as
// controlAt works it out.
void TCustomFormDesigner::SetTransparentControls(const QStringList& value) {
    m_transparent.Names = value;
    listChanged();
}
void TCustomFormDesigner::SetTransparentInverse(bool value) {
    m_transparent.Inverse = value;
    listChanged();
}
void TCustomFormDesigner::SetTransparentChildren(TChildrenMode value) {
    m_transparent.Children = value;
    listChanged();
}

// In pmUnselect the selection is given up at once if the keyboard focus lies in one of the form's
// controls rather than on the form.
void TCustomFormDesigner::SetProtectMode(TProtectMode value) {
    m_protectMode = value;
    if (value == pmUnselect && m_active && m_form && m_form->focusWidget() &&
        m_form->focusWidget() != m_form)
        SetControl(nullptr);
}

void TCustomFormDesigner::SetGridStep(int32_t value) {
    // Clamped before it is compared, so an out-of-range value that ends at the present step costs
    // no rebuild.
    const int32_t step = ClampGridStep(value);
    if (step == m_gridStep)
        return;
    m_gridStep = step;
    rebuildGrid();
}

void TCustomFormDesigner::SetDisplayGrid(bool value) {
    if (value == m_displayGrid)
        return;
    m_displayGrid = value;
    if (m_form)
        m_form->update();
}

void TCustomFormDesigner::SetDesignerColor(TColor value) {
    m_designerColor = value;
    rebuildGrid();
}

void TCustomFormDesigner::SetGridColor(TColor value) {
    m_gridColor = value;
    rebuildGrid();
}

void TCustomFormDesigner::SetShowMoveSizeHint(bool value) {
    m_showMoveSizeHint = value;
    if (!value)
        hideHint();
}

void TCustomFormDesigner::SetShowComponentHint(bool value) {
    m_showComponentHint = value;
    if (!value)
        hideHint();
}

void TCustomFormDesigner::SetGrabSize(int32_t value) {
    // While the designer is off only the number is stored; SetActive draws the bitmaps in this
    // size when it calls UpdateGrabs.
    m_grabSize = ClampGrabSize(value);
    UpdateGrabs();
}

// Stores the options and passes them to the palette if there is one. createResources calls it with
// the stored value to set up a palette it has just made.
void TCustomFormDesigner::SetAlignmentPalette(TAlignmentPaletteOptions value) {
    m_alignmentPalette = value;
    if (m_palette) {
        m_palette->SetStayOnTop(value.Contains(apStayOnTop));
        m_palette->SetShowHints(value.Contains(apShowHints));
        m_palette->SetFlat(value.Contains(apFlatButtons));
    }
}

// Colours come in pairs for each handle kind: DrawGrab takes kind * 2 for the outline and kind * 2
// + 1 for the fill, so kind 2 uses entries 4 and 5.
void TCustomFormDesigner::setGrabColor(int index, TColor value) {
    m_grabColors[index] = value;
    UpdateGrabs();
}

void TCustomFormDesigner::SetShowNonVisual(bool value) {
    if (value == m_showNonVisual)
        return;
    m_showNonVisual = value;
    if (!m_active)
        return;
    if (value)
        createIcons();
    else
        destroyIcons();
}

void TCustomFormDesigner::SetShowComponentCaptions(bool value) {
    if (value == m_showComponentCaptions)
        return;
    m_showComponentCaptions = value;
    if (m_active) {
        // The icons are made anew, which gives each of them a caption or none in its constructor.
        destroyIcons();
        if (m_showNonVisual)
            createIcons();
    }
}

void TCustomFormDesigner::SetMultiSelect(bool value) {
    if (value == m_multiSelect)
        return;
    m_multiSelect = value;
    // Either way the old selection goes, so several selected controls are not carried over into
    // single selection.
    SetControl(nullptr);
}

void TCustomFormDesigner::SetDesignControl(QWidget* value) {
    m_designControl = value;
    // A drag under way may concern a control that now lies outside the design area.
    if (m_active)
        EndTracking();
}

QColor TCustomFormDesigner::color(TColor value, QColor fallback) const {
    // clNone stands for "not set" and lets the caller's fallback through, usually a colour of the
    // form's palette.
    return value == clNone ? fallback : ColorToQColor(uint32_t(value));
}

// ---- activation ----

void TCustomFormDesigner::createResources() {
    m_palette = new TfrmAlignmentPalette(*this);
    SetAlignmentPalette(m_alignmentPalette);
    // Has no parent, because a tool tip is a window of its own. That is why freeResources has to
    // delete it.
    m_hintWindow = new QLabel(nullptr, Qt::ToolTip);
    m_hintWindow->setProperty(kDesignerWidget, true);
    m_hintWindow->setForegroundRole(QPalette::ToolTipText);
    m_hintWindow->setBackgroundRole(QPalette::ToolTipBase);
    m_hintWindow->setAutoFillBackground(true);
    m_hintWindow->setMaximumWidth(255);
    m_hintWindow->setWordWrap(true);
    m_hintTimer = new QTimer(this);
    m_hintTimer->setSingleShot(false);
    connect(m_hintTimer, &QTimer::timeout, this, [this] { hintTimerTick(); });
    // Only gives the bitmaps their size. SetActive calls UpdateGrabs to draw them after this, once
    // m_active is set.
    for (int kind = 0; kind < 3; ++kind)
        m_grabBitmaps[kind] = QPixmap(m_grabSize, m_grabSize);
    rebuildGrid();
}

// The guarded pointers clear themselves on delete; the timer is a plain pointer and has to be
// reset by hand, or a later use would reach a deleted object.
void TCustomFormDesigner::freeResources() {
    delete m_palette.data();
    delete m_hintWindow.data();
    delete m_hintTimer;
    m_hintTimer = nullptr;
    m_gridBrush.reset();
}

// Switches design on or off. Switching on builds everything before the router delivers events, and
// switching off detaches from the router before anything is taken down. With the form dying, the
// parts placed on it are left for it to delete.
void TCustomFormDesigner::SetActive(bool value) {
    if (value == m_active)
        return;
    if (value) {
        // Both checks come before anything is created, so a failure here leaves the designer as it
        // was.
        if (!parent())
            throw EFormDesigner("TFormDesigner has no parent window.");
        if (!m_form)
            throw EFormDesigner("Owner of TFormDesigner must be TCustomForm descendant.");
        createResources();
        // Starts after gpNone, which is no place on a control's border.
        for (int p = gpLeftTop; p <= gpRightBottom; ++p)
            m_handles.emplace_back(new TGrabHandle(*this, TGrabPosition(p), m_form));
        // Controls selected while the designer was off leave the selection as any would.
        if (!m_selection.empty())
            SetControl(nullptr);
        m_handleTarget = nullptr;
        m_handlesEnabled = true;
        // Must precede UpdateGrabs and createIcons, which return at once while the designer is
        // inactive.
        m_active = true;
        UpdateGrabs();
        clearActiveControl();
        TDesignRouter::Attach(this);
        m_overlay = new TDesignOverlay(*this);
        setDesigning(true);
        Update();
        createIcons();
        if (m_alignmentPalette.Contains(apAutoShow))
            ShowAlignmentPalette();
    } else {
        TDesignRouter::Detach(this);
        if (!m_destroying) {
            if (m_palette)
                m_palette->hide();
            EndTracking();
            // Runs while the handles still exist: emptying the selection hides them and moves them
            // back to the form, and they are deleted next.
            SetControl(nullptr);
            for (auto& h : m_handles)
                delete h.data();
            m_handles.clear();
            destroyIcons();
        }
        if (!m_destroying) {
            delete m_overlay.data();
            delete m_band.data();
        }
        m_active = false;
        // Takes the design marks off and hides again the controls that were shown only for
        // designing.
        if (!m_destroying)
            setDesigning(false);
        freeResources();
    }
    if (m_form && !m_destroying)
        m_form->update();
    // The host is told last, when the state is complete and m_active already has its new value.
    if (value) {
        if (OnActivate)
            OnActivate(*this);
    } else if (OnDeactivate) {
        OnDeactivate(*this);
    }
}

bool TCustomFormDesigner::designState(QWidget* w) const {
    return w->property(kDesigning).toBool();
}

// Marks the widget with everything inside it, including nameless inner parts, but shows or hides
// only the widget itself. Callers go through the components one by one, so each gets its own turn.
void TCustomFormDesigner::applyDesignState(QWidget* w, bool on) {
    w->setProperty(kDesigning, on);
    for (QWidget* child : w->findChildren<QWidget*>())
        if (!child->property(kDesignerWidget).toBool())
            child->setProperty(kDesigning, on);
    // Hidden controls show while the form is designed, so that they can be placed.
    if (on && w->isHidden() && w->testAttribute(Qt::WA_WState_ExplicitShowHide)) {
        w->setProperty(kDesignShown, true);
        w->show();
    } else if (!on && w->property(kDesignShown).toBool()) {
        // The mark goes before the widget is hidden, leaving an ordinary hidden control as it was
        // before design.
        w->setProperty(kDesignShown, QVariant());
        w->hide();
    }
}

void TCustomFormDesigner::setDesigning(bool on) {
    if (!m_form)
        return;
    // Protected controls are skipped only when design starts. At the end all are visited, because
    // a control marked earlier may have become protected since.
    for (QWidget* w : formComponents())
        if (!IsProtectedControl(w) || !on)
            applyDesignState(w, on);
}

// Several calls before the event loop runs again lead to one sweep. The wait matters for
// ChildAdded, which arrives while the child may still be under construction, without its final
// class or name. With this object as context, the timer dies with the designer.
void TCustomFormDesigner::scheduleIdle() {
    if (m_idlePending)
        return;
    m_idlePending = true;
    QTimer::singleShot(0, this, [this] {
        m_idlePending = false;
        idleSweep();
    });
}

void TCustomFormDesigner::idleSweep() {
    if (!m_form || !m_active)
        return;
    // During a drag neither new children nor icons are taken up; they wait for a later sweep.
    if (m_dragState == dsNone) {
        for (QWidget* w : formComponents())
            if (!IsProtectedControl(w) && !designState(w)) {
                applyDesignState(w, true);
                w->update();
                m_form->update();
            }
        createIcons();
        // New children are created on top of the overlay, so it is raised first; layoutHandles
        // then raises the visible handles.
        if (m_overlay)
            m_overlay->raise();
        drawAllMarks();
        layoutHandles(false);
    }
    // A designed control must not keep the keyboard focus, or keys would edit it instead of the
    // form. Protected controls keep theirs, as they go on working normally.
    QWidget* focus = m_form->focusWidget();
    if (focus && focus != m_form && !IsProtectedControl(focus))
        clearActiveControl();
}

bool TCustomFormDesigner::formIsActive() const {
    // The designer lives in a library of the program: an active application is enough.
    return m_form && (QGuiApplication::applicationState() == Qt::ApplicationActive ||
                      m_form->window()->isActiveWindow());
}

// Takes the focus only from widgets inside this form; focus in another window is left alone.
void TCustomFormDesigner::clearActiveControl() {
    if (!m_form)
        return;
    QWidget* focus = QApplication::focusWidget();
    if (focus && focus != m_form && m_form->isAncestorOf(focus))
        m_form->setFocus(Qt::OtherFocusReason);
}

// ---- classification ----

bool TCustomFormDesigner::IsDesignerWidget(const QObject* object) const {
    return object && (object->property(kDesignerWidget).toBool() || object == this);
}

// Decides what counts as a component of the form: a named widget below it, or an icon. Nameless
// widgets and Qt's inner parts with a qt_ name are taken for pieces of some other control.
bool TCustomFormDesigner::Belongs(const QWidget* widget) const {
    if (!widget || !m_form || widget == m_form || !m_form->isAncestorOf(widget))
        return false;
    if (qobject_cast<const TComponentContainer*>(widget))
        return true;
    if (IsDesignerWidget(widget))
        return false;
    const QString name = widget->objectName();
    return !name.isEmpty() && !name.startsWith(QLatin1String("qt_"));
}

// A class opts in with a class info entry of "true"; without one it takes no children. The lookup
// includes base classes, so derived classes inherit the answer. Windows always accept.
bool TCustomFormDesigner::AcceptsControls(const QWidget* widget) {
    if (!widget)
        return false;
    if (widget->isWindow())
        return true;
    const QMetaObject* meta = widget->metaObject();
    const int i = meta->indexOfClassInfo("AcceptsControls");
    return i >= 0 && qstrcmp(meta->classInfo(i).value(), "true") == 0;
}

// The default is the reverse of AcceptsControls: a class without the entry counts as windowed and
// has to say "false" to opt out.
bool TCustomFormDesigner::IsWindowedControl(const QWidget* widget) {
    if (!widget)
        return false;
    const QMetaObject* meta = widget->metaObject();
    const int i = meta->indexOfClassInfo("Windowed");
    return i < 0 || qstrcmp(meta->classInfo(i).value(), "false") != 0;
}

bool TCustomFormDesigner::isLive(const QObject* object) const {
    return object != nullptr;
}

// Gives the names under which a component can appear in the lists. An icon answers for the
// component it stands for.
QStringList TCustomFormDesigner::namesOf(const QObject* component) const {
    if (auto* icon = qobject_cast<const TComponentContainer*>(component))
        component = icon->Component();
    if (!component)
        return {};
    // Every component's owner is the form; the form's own owners are its parents.
    QStringList owners;
    // Owners are collected from the nearest outward: the form and its parents for a component,
    // only the parents for the form itself.
    const QObject* owner = component == m_form ? m_form->parent() : m_form.data();
    for (; owner; owner = owner->parent())
        owners << owner->objectName();
    return QualifiedNames(component->objectName(), owners);
}

// Tests a control against one of the three lists. The chain runs from the control at level 0 up to
// and including the form, and the list's Children mode settles which levels count.
bool TCustomFormDesigner::matches(const TNameList& list, QWidget* control) const {
    std::vector<QWidget*> chain;
    for (QWidget* w = control; w; w = w->parentWidget()) {
        chain.push_back(w);
        if (w == m_form)
            break;
    }
    const bool hit = MatchesInChain(list.Children, int(chain.size()), [&](int level) {
        return MatchesNameList(list.Names, namesOf(chain[size_t(level)]));
    });
    // Works as an exclusive or: a hit with Inverse set gives false, a miss with Inverse set gives
    // true.
    return hit != list.Inverse;
}

bool TCustomFormDesigner::IsLockedControl(QWidget* control) const {
    if (!control)
        return false;
    // The form itself can never be moved or sized, whatever the list says.
    if (control == m_form)
        return true;
    return matches(m_locked, control);
}

bool TCustomFormDesigner::IsTransparentControl(QWidget* control) const {
    if (!control)
        return false;
    // The form counts as transparent, so SetControl and SelectAll can never select it.
    if (control == m_form)
        return true;
    return matches(m_transparent, control);
}

bool TCustomFormDesigner::IsProtectedControl(QWidget* control) const {
    if (!control)
        return false;
    // With a design control set, only what lies inside it is free. The design control itself
    // counts as protected, since no widget is its own ancestor.
    if (m_designControl)
        return !m_designControl->isAncestorOf(control);
    // Climbs from an inner part, such as a viewport, to the component it belongs to. Ending at the
    // form or outside it means there is nothing to design, so the answer is protected.
    QWidget* c = control;
    while (c && c != m_form && !Belongs(c))
        c = c->parentWidget();
    if (!c || c == m_form)
        return true;
    return matches(m_protected, c);
}

// ---- selection ----

QWidget* TCustomFormDesigner::Control() const {
    // The newest control stands at the front, so this is the last one added. Guards of deleted
    // widgets are passed over.
    for (const auto& c : m_selection)
        if (c)
            return c;
    return nullptr;
}

QWidget* TCustomFormDesigner::Controls(int index) const {
    if (index < 0 || index >= ControlCount())
        throw EFormDesigner("Index of Controls array is out or range.");
    return m_selection[size_t(index)];
}

void TCustomFormDesigner::controlDestroyed(QObject* object) {
    // A widget says it goes before its guards are cleared: match it by address too.
    const auto before = m_selection.size();
    m_selection.erase(std::remove_if(m_selection.begin(), m_selection.end(),
                                     [object](const QPointer<QWidget>& p) {
                                         return !p || static_cast<QObject*>(p.data()) == object;
                                     }),
                      m_selection.end());
    if (m_handleTarget == object)
        m_handleTarget = nullptr;
    // The same size means the dying object was not selected, and the marks need no redraw.
    if (m_selection.size() == before)
        return;
    if (!m_handleTarget)
        pointHandles(Control());
    // A drag cannot go on once one of its controls has gone.
    if (m_dragState != dsNone)
        EndTracking();
    drawAllMarks();
}

// Puts a control at the front of the selection, where it becomes Control(). One that is already
// selected keeps its place and is only redrawn, with no call to the host.
void TCustomFormDesigner::AddControl(QWidget* control) {
    if (!control || handleOf(control) || !isLive(control))
        return;
    QWidget* previous = Control();
    const bool selected =
        std::find(m_selection.begin(), m_selection.end(), control) != m_selection.end();
    if (!selected) {
        m_selection.insert(m_selection.begin(), control);
        // The unique connection prevents a second one, which would call controlDestroyed twice for
        // the same widget.
        connect(control, &QObject::destroyed, this, &TCustomFormDesigner::controlDestroyed,
                Qt::UniqueConnection);
        DoAddControl(control);
        DoSelectControl(control);
        DoSelectionChange();
    }
    if (ControlCount() < 2)
        repaint(control);
    else
        drawMarks(control);
    // Done after the insertion, so the handles go to the new front control; with more than one
    // selected, layoutHandles hides them.
    pointHandles(Control());
    if (previous && previous != control)
        drawMarks(previous);
}

// Removes the control before telling the host, so that a handler asking for the selection sees the
// new one. A control that is not selected is ignored.
void TCustomFormDesigner::DeleteControl(QWidget* control) {
    auto it = std::find(m_selection.begin(), m_selection.end(), control);
    if (!control || it == m_selection.end())
        return;
    m_selection.erase(it);
    disconnect(control, &QObject::destroyed, this, nullptr);
    repaint(control);
    if (m_handleTarget == control)
        pointHandles(Control());
    drawAllMarks();
    DoDeleteControl(control);
    DoSelectionChange();
}

// Always takes the front entry afresh instead of iterating, because each removal calls the host,
// which may change the list. Empty guards are dropped without a call.
void TCustomFormDesigner::ClearControls() {
    while (!m_selection.empty()) {
        QWidget* c = m_selection.front();
        if (!c) {
            m_selection.erase(m_selection.begin());
            continue;
        }
        DeleteControl(c);
    }
}

// Makes one control the whole selection, or clears it for null or the form.
void TCustomFormDesigner::SetControl(QWidget* value) {
    if (value == m_form)
        value = nullptr;
    // A null value still goes on while the list holds entries, even if their widgets are gone, so
    // that dead guards are cleared out.
    if (value == Control() && (value || m_selection.empty()))
        return;
    // A control that may not be selected leaves the present selection untouched.
    if (value && (IsTransparentControl(value) || IsProtectedControl(value)))
        return;
    ClearControls();
    if (value)
        AddControl(value);
    if (!m_selection.empty())
        clearActiveControl();
    // An empty result is reported with a null control. Each control removed above has already
    // caused its own OnDeleteControl.
    if (m_selection.empty()) {
        if (OnSelectControl)
            OnSelectControl(*this, nullptr);
        DoSelectionChange();
    }
}

void TCustomFormDesigner::SelectAll() {
    // Holds back the change notice that each AddControl would send; one notice follows after
    // EndUpdate. Controls already selected stay selected.
    BeginUpdate();
    for (QWidget* w : formComponents()) {
        QWidget* parent = w->parentWidget();
        if (w->isVisible() && parent && parent->isVisible() && !handleOf(w) &&
            !IsProtectedControl(w) && !IsTransparentControl(w))
            AddControl(w);
    }
    EndUpdate();
    DoSelectionChange();
}

// The count never goes below zero, so an unlock too many does no harm. A mouse grab held by the
// form is given up even then.
void TCustomFormDesigner::UnlockMessages() {
    if (m_lockCount > 0)
        --m_lockCount;
    if (m_form && QWidget::mouseGrabber() == m_form)
        m_form->releaseMouse();
}

// ---- virtual steps ----

void TCustomFormDesigner::DoMoveSizeControl() {
    if (!OnMoveSizeControl)
        return;
    // Works on a copy of guarded pointers, because a handler may change the selection or delete a
    // control.
    for (const auto& c : std::vector<QPointer<QWidget>>(m_selection))
        if (c)
            OnMoveSizeControl(*this, c);
}

void TCustomFormDesigner::DoChange() {
    if (m_updateCount == 0 && OnChange)
        OnChange(*this);
}

void TCustomFormDesigner::DoSelectControl(QWidget* control) {
    if (!OnSelectControl)
        return;
    // The host gets the component itself, not the icon that stands for it. DoAddControl and
    // DoDeleteControl, in contrast, pass the widget as selected.
    auto* icon = qobject_cast<TComponentContainer*>(control);
    OnSelectControl(*this, icon ? icon->Component() : static_cast<QObject*>(control));
}

void TCustomFormDesigner::DoSelectionChange() {
    if (m_updateCount == 0 && OnSelectionChange)
        OnSelectionChange(*this);
}

void TCustomFormDesigner::DoAddControl(QWidget* control) {
    if (OnAddControl)
        OnAddControl(*this, control);
}

void TCustomFormDesigner::DoDeleteControl(QWidget* control) {
    if (OnDeleteControl)
        OnDeleteControl(*this, control);
}

void TCustomFormDesigner::Update() {
    UpdateGrabs();
    for (TComponentContainer* icon : Icons())
        icon->Refresh();
    drawAllMarks();
}

void TCustomFormDesigner::DrawGrab(QPainter& painter, const QRect& rect, int kind) {
    painter.setPen(color(m_grabColors[kind * 2], Qt::black));
    painter.setBrush(color(m_grabColors[kind * 2 + 1], Qt::black));
    // drawRect with a one pixel pen covers one pixel more than the given size: a size of 5 becomes
    // 4 here and fills pixels 0 to 4.
    painter.drawRect(rect.adjusted(0, 0, -1, -1));
}

// Starts from "name: class" and lets the host replace the text. An icon whose component has gone
// gives an empty text.
void TCustomFormDesigner::GetComponentHint(QObject* component, QString& text) {
    if (auto* icon = qobject_cast<TComponentContainer*>(component))
        component = icon->Component();
    if (!component) {
        text.clear();
        return;
    }
    text = QStringLiteral("%1: %2").arg(component->objectName(),
                                        filer::StreamClassName(*component->metaObject()));
    if (OnComponentHint)
        OnComponentHint(*this, component, text);
}

// ---- handles and marks ----

void TCustomFormDesigner::UpdateGrabs() {
    if (!m_active)
        return;
    // Each bitmap is drawn on a transparent ground, so a DrawGrab that leaves parts out shows the
    // form through them.
    for (int kind = 0; kind < 3; ++kind) {
        QPixmap bitmap(m_grabSize, m_grabSize);
        bitmap.fill(Qt::transparent);
        QPainter p(&bitmap);
        DrawGrab(p, QRect(0, 0, m_grabSize, m_grabSize), kind);
        m_grabBitmaps[kind] = bitmap;
    }
    layoutHandles(true);
}

TGrabHandle* TCustomFormDesigner::handleOf(QObject* object) const {
    for (const auto& h : m_handles)
        if (h && h.data() == object)
            return h;
    return nullptr;
}

void TCustomFormDesigner::pointHandles(QWidget* target) {
    // The target is remembered even while the handles are off; enableHandles(true) then lays them
    // out around it.
    m_handleTarget = target;
    if (m_handlesEnabled)
        layoutHandles(false);
}

void TCustomFormDesigner::enableHandles(bool enabled) {
    m_handlesEnabled = enabled;
    if (enabled)
        layoutHandles(false);
    else
        for (auto& h : m_handles)
            if (h)
                h->hide();
}

// Places, shows and stacks all handles for the present target. Everything that changes the
// selection, the lists, the grab size or the form's size ends here.
void TCustomFormDesigner::layoutHandles(bool hideFirst) {
    if (!m_active)
        return;
    TGrabPositions visibleGrabs, enabledGrabs;
    // Both sets start full and the host takes positions out of them, so without a handler all
    // handles show and work.
    for (int p = gpNone; p <= gpRightBottom; ++p) {
        visibleGrabs.Include(TGrabPosition(p));
        enabledGrabs.Include(TGrabPosition(p));
    }
    if (OnCustomizeGrabs)
        OnCustomizeGrabs(*this, visibleGrabs, enabledGrabs);
    QWidget* target = m_handleTarget;
    QWidget* parent = target ? target->parentWidget() : nullptr;
    // Handles belong to a single control; with two or more selected none is shown.
    const bool visible =
        m_handlesEnabled && target && !IsProtectedControl(target) && ControlCount() <= 1;
    const bool locked = IsLockedControl(target);
    for (auto& h : m_handles) {
        if (!h)
            continue;
        if (target && parent) {
            if (hideFirst)
                h->hide();
            // Handles are siblings of the target, so their geometry is in the same coordinates as
            // its own. setParent hides a widget, and setVisible below brings it back.
            if (h->parentWidget() != parent)
                h->setParent(parent);
            const TFDRect r =
                HandleRect(h->Position(), boundsOf(target), m_grabSize, clientOf(parent));
            h->setGeometry(r.Left, r.Top, r.Width(), r.Height());
            if (h->Locked != locked) {
                h->Locked = locked;
                h->update();
            }
            h->setVisible(visible && visibleGrabs.Contains(h->Position()));
            h->setEnabled(enabledGrabs.Contains(h->Position()));
            if (h->isVisible())
                h->raise();
        } else {
            h->hide();
            // Without a target the handles return to the form, so that they do not go with a
            // container deleted later.
            if (h->parentWidget() != m_form)
                h->setParent(m_form);
        }
    }
}

// The overlay paints the marks of all controls, so there is no redraw for a single one and the
// argument is not used.
void TCustomFormDesigner::drawMarks(QWidget*) {
    if (m_overlay)
        m_overlay->update();
}

void TCustomFormDesigner::drawAllMarks() {
    if (m_overlay)
        m_overlay->update();
}

void TCustomFormDesigner::repaint(QWidget* control) {
    if (control)
        control->update();
    if (m_overlay)
        m_overlay->update();
}

// Lists the components with each parent before its children. A nameless container is not listed
// but is still searched; windows and designer widgets are skipped with all they contain.
QList<QWidget*> TCustomFormDesigner::formComponents() const {
    QList<QWidget*> out;
    if (!m_form)
        return out;
    const std::function<void(QObject*)> walk = [&](QObject* parent) {
        for (QObject* child : parent->children()) {
            if (!child->isWidgetType() || IsDesignerWidget(child))
                continue;
            auto* w = static_cast<QWidget*>(child);
            if (w->isWindow())
                continue;
            if (Belongs(w))
                out << w;
            walk(w);
        }
    };
    walk(m_form);
    return out;
}

TFDRect TCustomFormDesigner::boundsOf(const QWidget* w) const {
    const QRect g = w->geometry();
    // Right and bottom lie one past the last pixel: x = 10 with width 30 gives Right = 40, where
    // QRect::right() would say 39. setBounds relies on this.
    return {g.x(), g.y(), g.x() + g.width(), g.y() + g.height()};
}

void TCustomFormDesigner::setBounds(QWidget* w, const TFDRect& r) {
    w->setGeometry(r.Left, r.Top, r.Width(), r.Height());
}

TFDRect TCustomFormDesigner::clientOf(const QWidget* w) const {
    const QRect c = w->rect();
    return {c.x(), c.y(), c.x() + c.width(), c.y() + c.height()};
}

// ---- grid ----

void TCustomFormDesigner::rebuildGrid() {
    // One tile of the grid: the brush repeats it over the form.
    const QColor back = color(m_designerColor, m_form ? m_form->palette().color(QPalette::Window)
                                                      : QColor(0xF0, 0xF0, 0xF0));
    const QColor dot = color(m_gridColor, m_form ? m_form->palette().color(QPalette::WindowText)
                                                 : QColor(Qt::black));
    // The tile is one grid step in size with a single dot at its corner; a step of 8 puts a dot at
    // every eighth pixel in both directions.
    QPixmap tile(m_gridStep, m_gridStep);
    tile.fill(back);
    {
        QPainter p(&tile);
        p.setPen(dot);
        p.drawPoint(0, 0);
    }
    m_gridBrush = std::make_unique<QBrush>(tile);
    if (m_form)
        m_form->update();
}

const QBrush& TCustomFormDesigner::GridBrush() const {
    // Before the first rebuild, and after freeResources, callers get an empty brush that paints
    // nothing.
    static const QBrush none;
    return m_gridBrush ? *m_gridBrush : none;
}

// ---- messages ----

bool TCustomFormDesigner::ProcessMessage(QObject* target, QEvent* event) {
    // Handles one event for this designer; true means the target must not get it. Events of
    // widgets outside the form are turned away first.
    if (!m_form || !target->isWidgetType())
        return false;
    auto* window = static_cast<QWidget*>(target);
    const bool inForm = window == m_form || m_form->isAncestorOf(window);
    if (!inForm)
        return false;
    if (event->type() == QEvent::Paint && window == m_form && m_displayGrid && m_gridBrush &&
        m_active) {
        // The grid under everything the form paints.
        QPainter p(m_form);
        // Stands before the lock check, so the grid is drawn while messages are locked too. The
        // event is not swallowed here, and the form then paints over the grid.
        p.fillRect(static_cast<QPaintEvent*>(event)->rect(), *m_gridBrush);
    }
    // While locked nothing is designed: the host's OnMessage alone decides whether the event goes
    // on to its widget.
    if (MessagesLocked()) {
        bool swallow = false;
        if (window->window() == m_form->window() && OnMessage)
            OnMessage(*this, target, event, swallow);
        return swallow;
    }
    if (!m_active || !formIsActive())
        return false;
    ++m_lockCount; // the router gives it back
    switch (event->type()) {
    case QEvent::Move:
    case QEvent::Resize:
        // A changed form size means a new size for the overlay and, because handles are placed
        // against their parent's client area, a new handle layout.
        if (window == m_form) {
            if (m_overlay)
                m_overlay->setGeometry(m_form->rect());
            UpdateGrabs();
        }
        return false;
    case QEvent::MouseMove:
        return mouseMove(window, static_cast<QMouseEvent*>(event));
    case QEvent::MouseButtonPress: {
        auto* me = static_cast<QMouseEvent*>(event);
        if (me->button() == Qt::LeftButton)
            return mouseDown(window, me);
        if (me->button() == Qt::RightButton)
            return rightDown(window, me);
        return false;
    }
    case QEvent::MouseButtonRelease: {
        auto* me = static_cast<QMouseEvent*>(event);
        if (me->button() == Qt::LeftButton)
            return mouseUp(window, me);
        if (me->button() == Qt::RightButton)
            return rightUp(window, me);
        return false;
    }
    case QEvent::MouseButtonDblClick:
        return doubleClick(window, static_cast<QMouseEvent*>(event));
    case QEvent::ContextMenu: {
        // The designer's own popup stands for the controls' menus.
        QWidget* c = controlAt(window, static_cast<QContextMenuEvent*>(event)->pos());
        // Swallows the event unless a protected control is concerned. The bare form counts as
        // protected, so a menu of its own still opens.
        return !(c && IsProtectedControl(c)) && !IsProtectedControl(window);
    }
    case QEvent::KeyPress:
        return keyDown(window, static_cast<QKeyEvent*>(event));
    case QEvent::KeyRelease:
        return keyUp(window, static_cast<QKeyEvent*>(event));
    // The button may come up in another window, where this designer would not see it, so a drag
    // ends here.
    case QEvent::WindowDeactivate:
        EndTracking();
        return false;
    case QEvent::ChildAdded:
        scheduleIdle();
        return false;
    default:
        return false;
    }
}

// ---- hit testing ----

QWidget* TCustomFormDesigner::windowedControlAt(QWidget* window) const {
    // The control of the form that the event's window is, or lies in.
    QWidget* w = window;
    // Passes over inner parts and transparent controls on the way up; reaching the form means no
    // control was meant.
    while (w && w != m_form && !(Belongs(w) && !IsTransparentControl(w)))
        w = w->parentWidget();
    return w == m_form ? nullptr : w;
}

// Finds the control meant by a mouse event. Grab handles win over everything; otherwise the
// deepest widget is traced up to its component, and from there past transparent ones.
QWidget* TCustomFormDesigner::controlAt(QWidget* window, QPoint local) const {
    if (TGrabHandle* h = handleOf(window))
        return h;
    QWidget* found = window;
    if (window == m_form || !Belongs(window)) {
        // Qt gives the event to the deepest widget; a disabled or transparent one may have
        // passed it on: look at the form's own children at the point.
        const QPoint at = window->mapTo(m_form->window(), local);
        // childAt skips hidden widgets and those set to ignore the mouse. The point is mapped to
        // the top-level window, because the form may itself be embedded in one.
        QWidget* deepest = m_form->window()->childAt(at);
        if (deepest && (deepest == m_form || m_form->isAncestorOf(deepest)) &&
            !IsDesignerWidget(deepest))
            found = deepest;
    }
    if (TGrabHandle* h = handleOf(found))
        return h;
    QWidget* c = found;
    while (c && c != m_form && !Belongs(c))
        c = c->parentWidget();
    while (c && c != m_form && IsTransparentControl(c))
        c = c->parentWidget();
    return c == m_form ? nullptr : c;
}

bool TCustomFormDesigner::inDesignArea(QWidget* window) const {
    if (!m_form)
        return false;
    // Without a design control the whole form is the area. With one, only it and its contents
    // count, besides the form itself, which is always inside.
    if (m_designControl && window != m_form)
        return m_designControl->isAncestorOf(window) || window == m_designControl;
    return window == m_form || m_form->isAncestorOf(window);
}

// ---- icons ----

QList<TComponentContainer*> TCustomFormDesigner::Icons() const {
    // Icons are direct children of the form, so no deeper search is needed. The list is a copy,
    // which lets destroyIcons delete them while going through it.
    QList<TComponentContainer*> out;
    if (m_form)
        for (QObject* c : m_form->children())
            if (auto* icon = qobject_cast<TComponentContainer*>(c))
                out << icon;
    return out;
}

// Adds the icons that are missing and leaves existing ones alone, so it can be called again
// whenever children may have joined.
void TCustomFormDesigner::createIcons() {
    if (!m_showNonVisual || !m_form || !m_active)
        return;
    QList<QObject*> withIcon;
    for (TComponentContainer* icon : Icons())
        withIcon << icon->Component();
    // A copy: the icons made here join the form's children.
    const QObjectList children = m_form->children();
    for (QObject* c : children) {
        // What remains are non-widget children of registered classes that have no icon yet; menus
        // and designers never get one.
        if (c->isWidgetType() || c == this || qobject_cast<TCustomFormDesigner*>(c) ||
            qobject_cast<QMenu*>(c) || withIcon.contains(c) ||
            !filer::IsObjectClassRegistered(*c->metaObject()))
            continue;
        bool editable = true;
        if (OnComponentEditable)
            OnComponentEditable(*this, c, editable);
        if (editable) {
            auto* icon = new TComponentContainer(*this, c, m_form);
            // Marked at once, so the next idle sweep does not take the icon for a newly added
            // control.
            applyDesignState(icon, true);
            icon->show();
        }
    }
    if (m_overlay)
        m_overlay->raise();
}

void TCustomFormDesigner::destroyIcons() {
    for (TComponentContainer* icon : Icons())
        delete icon;
}

// Stands on the form for a component that has no picture of its own. The caption is a separate
// label beside the icon, not a child, because a child would be clipped to the icon's square.
TComponentContainer::TComponentContainer(TCustomFormDesigner& designer, QObject* component,
                                         QWidget* form)
    : QWidget(form), m_designer(designer), m_component(component), m_caption(new QLabel) {
    m_caption->setProperty(kDesignerWidget, true);
    m_caption->setAlignment(Qt::AlignCenter);
    setObjectName(component ? QStringLiteral("icon_") + component->objectName() : QString());
    setAttribute(Qt::WA_Hover);
    if (designer.OnComponentBitmap) {
        designer.OnComponentBitmap(designer, component, m_bitmap);
    }
    if (m_bitmap.isNull()) {
        // The stand-in picture of a component: a small box with a dot grid.
        m_bitmap = QPixmap(24, 24);
        m_bitmap.fill(Qt::transparent);
        QPainter p(&m_bitmap);
        p.setPen(QColor(0x40, 0x40, 0x80));
        p.setBrush(QColor(0xE0, 0xE8, 0xFF));
        p.drawRect(3, 5, 17, 14);
        p.drawLine(3, 9, 20, 9);
        p.fillRect(6, 12, 3, 3, QColor(0x40, 0x40, 0x80));
        p.fillRect(12, 12, 3, 3, QColor(0x40, 0x40, 0x80));
    }
    // The 24 pixel picture plus 2 pixels on each side, matching the offset used in paintEvent.
    resize(28, 28);
    Refresh();
    setVisible(bool(component));
}

TComponentContainer::~TComponentContainer() {
    // The caption's parent is the form or nothing, never the icon, so it would not go with the
    // icon by itself.
    delete m_caption;
}

// Brings caption text, position and caption place into line with the component. A component
// without a name shows its class, and the host may replace either text.
void TComponentContainer::Refresh() {
    QString text = m_component ? m_component->objectName() : QStringLiteral("[none]");
    if (m_component && text.isEmpty())
        text = filer::StreamClassName(*m_component->metaObject());
    if (m_designer.OnComponentCaption)
        m_designer.OnComponentCaption(m_designer, m_component, text);
    m_caption->setText(text);
    m_caption->adjustSize();
    if (m_component) {
        // Two signed 16-bit halves, x in the low one and y in the high one: 0x0014000A means x =
        // 10, y = 20, and a low half of 0xFFFB means x = -5.
        const uint32_t info = m_component->property(filer::kDesignInfo).toUInt();
        // Keeps moveEvent from writing back the position that has just been read.
        m_placing = true;
        move(int16_t(info & 0xFFFF), int16_t(info >> 16));
        m_placing = false;
    }
    if (m_designer.ShowComponentCaptions() && parentWidget()) {
        if (m_caption->parentWidget() != parentWidget())
            m_caption->setParent(parentWidget());
        // Centred below the icon: at x = 100 with a caption 40 wide it starts at 100 + 14 - 20 =
        // 94, 2 pixels under the icon's lower edge.
        m_caption->move(x() + width() / 2 - m_caption->width() / 2, y() + height() + 2);
        m_caption->show();
    } else {
        // A label without a parent would be a window of its own, so it must stay hidden.
        m_caption->setParent(nullptr);
        m_caption->hide();
    }
}

void TComponentContainer::paintEvent(QPaintEvent*) {
    QPainter p(this);
    const QPalette& pal = palette();
    p.fillRect(rect(), pal.color(QPalette::Button));
    // The edges give a raised look: light on the left and top, dark on the bottom and right.
    const int r = width() - 1, b = height() - 1;
    p.setPen(pal.color(QPalette::Light));
    p.drawLine(0, b, 0, 0);
    p.drawLine(0, 0, r, 0);
    p.setPen(pal.color(QPalette::Dark));
    p.drawLine(0, b, r, b);
    p.drawLine(r, b, r, 0);
    p.drawPixmap(2, 2, m_bitmap);
}

// Packs the position the way Refresh unpacks it. The cast to 16 bits keeps a negative x from
// spilling into the y half: x = -5, y = 20 becomes 0x0014FFFB.
void TComponentContainer::moveEvent(QMoveEvent*) {
    // The icon's place is the component's place, saved with the form.
    if (m_component && !m_placing)
        m_component->setProperty(filer::kDesignInfo,
                                 (uint32_t(uint16_t(y())) << 16) | uint32_t(uint16_t(x())));
    // A caption with no parent is not in use and need not follow the icon.
    if (m_caption->parentWidget())
        m_caption->move(x() + width() / 2 - m_caption->width() / 2, y() + height() + 2);
}

void TComponentContainer::resizeEvent(QResizeEvent*) {
    // An icon has a fixed size, so any other is undone. The inner resize arrives with the right
    // size, which ends the recursion.
    if (size() != QSize(28, 28))
        resize(28, 28);
}

} // namespace vantu::design

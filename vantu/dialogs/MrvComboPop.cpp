/*
 * Draws a closed box that opens a pop-up panel of items below it and takes over the value picked
 * there. OpenPopup creates the panel through CreateContainer, has it build its items, and listens
 * for its two signals. The panel handles mouse and keys and leaves the choice to ItemChosen;
 * Chosen then leads to TakeChoice, and either signal to a delayed ClosePopup. m_popup tells
 * whether the panel is open, and ClosePopup clears it before the panel is freed.
 */
#include "vantu/dialogs/MrvComboPop.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QStyle>
#include <QStyleOptionComboBox>
#include <QTimer>

namespace vantu::dialogs {

// In a panel 160 wide, an item with Top 10 and Height 14 takes x from 7 to 153 and y from 11 to
// 23. Left and Width play no part, and the line where two items touch belongs to neither.
bool TMrvBtnItems::Contains(const QPoint& P, int PanelWidth) const {
    return P.x() > 6 && P.x() < PanelWidth - 6 && P.y() > Top && P.y() < Top + Height;
}

// ---- pop-up panel ----

TMrvBtnItemsContainer::TMrvBtnItemsContainer(TMrvComboPop* Combo, bool NoSelection, int ItemWidth,
                                             int ItemHeight)
    : QWidget(Combo, Qt::Popup), ItemWidth(ItemWidth), ItemHeight(ItemHeight),
      NoSelection(NoSelection), m_combo(Combo) {
    // Closing must not free the panel, because ClosePopup does that itself.
    setAttribute(Qt::WA_DeleteOnClose, false);
    // Without tracking, move events would arrive only while a button is held, and items would not
    // light up under the pointer.
    setMouseTracking(true);
    QPalette p = palette();
    p.setColor(QPalette::Window, p.color(QPalette::Button));
    setPalette(p);
    setAutoFillBackground(true);
}

TMrvBtnItemsContainer::~TMrvBtnItemsContainer() {
    // Last first.
    while (!Items.empty())
        Items.pop_back();
}

int TMrvBtnItemsContainer::ItemAt(const QPoint& P) const {
    for (size_t i = 0; i < Items.size(); ++i)
        if (Items[i]->Contains(P, width()))
            return static_cast<int>(i);
    return -1;
}

// An index no item has, such as -1, clears the highlight from all items.
void TMrvBtnItemsContainer::Highlight(int Index) {
    for (size_t i = 0; i < Items.size(); ++i)
        Items[i]->Hot = static_cast<int>(i) == Index;
    HighlightIndex = Index;
    update();
}

void TMrvBtnItemsContainer::ChooseHighlighted() {
    if (HighlightIndex >= 0 && HighlightIndex < static_cast<int>(Items.size()))
        ItemChosen(*Items[static_cast<size_t>(HighlightIndex)]);
}

void TMrvBtnItemsContainer::paintEvent(QPaintEvent*) {
    QPainter g(this);
    g.fillRect(rect(), palette().color(QPalette::Button));
    g.setPen(palette().color(QPalette::Light));
    g.drawRect(rect().adjusted(0, 0, -1, -1));
    // The pattern of a pressed item: button face and scroll-bar grey in a 2 x 2 check.
    QImage pattern(2, 2, QImage::Format_RGB32);
    const QRgb face = palette().color(QPalette::Button).rgb();
    const QRgb bar = palette().color(QPalette::Midlight).rgb();
    pattern.setPixel(0, 0, face);
    pattern.setPixel(1, 1, face);
    pattern.setPixel(1, 0, bar);
    pattern.setPixel(0, 1, bar);
    // Selected wins over Hot, and the content comes last so that the background does not cover it.
    for (const auto& item : Items) {
        const QRect r = item->Rect();
        if (item->Selected) {
            g.fillRect(r, QBrush(pattern));
            g.setPen(palette().color(QPalette::Dark));
            g.drawRect(r.adjusted(0, 0, -1, -1));
        } else {
            g.fillRect(r, palette().color(QPalette::Button));
            if (item->Hot) {
                g.setPen(palette().color(QPalette::Light));
                g.drawRect(r.adjusted(0, 0, -1, -1));
            }
        }
        item->DrawContent(g);
    }
}

void TMrvBtnItemsContainer::mouseMoveEvent(QMouseEvent* Event) {
    const int i = ItemAt(Event->position().toPoint());
    // Repaints just when the item under the pointer changes. Leaving the items gives -1 and clears
    // the highlight.
    if (i != HighlightIndex)
        Highlight(i);
}

void TMrvBtnItemsContainer::mousePressEvent(QMouseEvent* Event) {
    // A pop-up window also receives presses outside itself, and such a press closes it.
    if (!rect().contains(Event->position().toPoint())) {
        hide();
        return;
    }
    const int i = ItemAt(Event->position().toPoint());
    // The press only marks the item, and the release makes the choice. A press between items
    // unmarks them all.
    for (size_t k = 0; k < Items.size(); ++k)
        Items[k]->Selected = static_cast<int>(k) == i;
    update();
}

// The item under the pointer at release counts, so dragging from one item to another picks the
// second.
void TMrvBtnItemsContainer::mouseReleaseEvent(QMouseEvent* Event) {
    const int i = ItemAt(Event->position().toPoint());
    if (i >= 0)
        ItemChosen(*Items[static_cast<size_t>(i)]);
    else
        hide();
}

void TMrvBtnItemsContainer::keyPressEvent(QKeyEvent* Event) {
    const int n = static_cast<int>(Items.size());
    if (n == 0)
        return;
    switch (Event->key()) {
    case Qt::Key_Up:
        // Both directions wrap. With five items, Up from 0 or from no highlight goes to 4, and
        // Down from 4 goes to 0.
        Highlight(HighlightIndex <= 0 ? n - 1 : HighlightIndex - 1);
        break;
    case Qt::Key_Down:
        Highlight(HighlightIndex < 0 || HighlightIndex >= n - 1 ? 0 : HighlightIndex + 1);
        break;
    case Qt::Key_Return:
    case Qt::Key_Enter:
        ChooseHighlighted();
        break;
    case Qt::Key_Escape:
        hide();
        break;
    default:
        break;
    }
}

// A hide counts as closing without a choice unless m_chosen is set, so an ItemChosen that hides
// the panel has to set it first.
void TMrvBtnItemsContainer::hideEvent(QHideEvent*) {
    if (!m_chosen)
        emit ClosedWithoutChoice();
}

// ---- combo ----

TMrvComboPop::TMrvComboPop(QWidget* Parent) : QWidget(Parent) {
    setFocusPolicy(Qt::StrongFocus);
    setAutoFillBackground(true);
    resize(145, 21);
    setMinimumHeight(21);
    applyColour();
}

TMrvComboPop::~TMrvComboPop() {
    // The panel is a child of the combo. Deleting it here removes it while the combo's own members
    // still exist; with no panel open, this deletes null and does nothing.
    delete m_popup.data();
}

void TMrvComboPop::SetHeight(int Value) {
    const int h = Value <= 20 ? 21 : Value;
    setMinimumHeight(h);
    resize(width(), h);
}

void TMrvComboPop::SetNoDisplay(bool Value) {
    m_noDisplay = Value;
    update();
}

void TMrvComboPop::SetEnabled(bool Value) {
    setEnabled(Value);
    applyColour();
}

// paintEvent fills the unfocused box with the Window colour, so this is where the enabled or
// disabled look is set.
void TMrvComboPop::applyColour() {
    QPalette p = palette();
    p.setColor(QPalette::Window, isEnabled() ? p.color(QPalette::Base) : p.color(QPalette::Button));
    setPalette(p);
}

// Also covers a change that comes from enabling or disabling a parent, which does not pass through
// SetEnabled.
void TMrvComboPop::changeEvent(QEvent* Event) {
    if (Event->type() == QEvent::EnabledChange)
        applyColour();
    QWidget::changeEvent(Event);
}

void TMrvComboPop::paintEvent(QPaintEvent*) {
    QPainter g(this);
    g.fillRect(rect(), hasFocus() ? palette().color(QPalette::Highlight)
                                  : palette().color(QPalette::Window));
    g.setPen(palette().color(QPalette::Dark));
    g.drawRect(rect().adjusted(0, 0, -1, -1));
    QStyleOptionComboBox arrow;
    arrow.initFrom(this);
    // The corners are inclusive: at 145 by 21 the arrow covers x from 130 to 143 and y from 2 to
    // 19.
    arrow.rect = QRect(QPoint(width() - 15, 2), QPoint(width() - 2, height() - 2));
    if (m_pressed)
        arrow.state |= QStyle::State_Sunken;
    style()->drawPrimitive(QStyle::PE_IndicatorArrowDown, &arrow, &g, this);
    if (!m_noDisplay)
        DrawValue(g);
}

void TMrvComboPop::mousePressEvent(QMouseEvent*) {
    m_pressed = true;
    update();
}

void TMrvComboPop::mouseReleaseEvent(QMouseEvent*) {
    setFocus();
    if (IsOpen())
        ClosePopup();
    else
        OpenPopup();
    m_pressed = false;
    update();
}

// Down opens the closed list. Other keys go to the base class, which lets them travel on to the
// parent.
void TMrvComboPop::keyPressEvent(QKeyEvent* Event) {
    if (Event->key() == Qt::Key_Down && !IsOpen())
        OpenPopup();
    else
        QWidget::keyPressEvent(Event);
}

// The background depends on focus, so gaining or losing it needs a repaint.
void TMrvComboPop::focusInEvent(QFocusEvent*) {
    update();
}

void TMrvComboPop::focusOutEvent(QFocusEvent*) {
    update();
}

void TMrvComboPop::OpenPopup() {
    if (IsOpen())
        return;
    TMrvBtnItemsContainer* popup = CreateContainer();
    m_popup = popup;
    // Building the items is virtual and cannot be done from the panel's base constructor, so it
    // happens here, before the panel is shown.
    popup->BuildItems();
    popup->move(mapToGlobal(QPoint(0, height())));
    connect(popup, &TMrvBtnItemsContainer::Chosen, this, [this] {
        // The panel still exists at this point, so TakeChoice can read the value from Popup().
        TakeChoice();
        m_noDisplay = false;
        update();
        // Freed once the pop-up's own handling has finished.
        QTimer::singleShot(0, this, [this] { ClosePopup(); });
    });
    // The signal is sent from within the panel's hideEvent, so closing waits for the event loop
    // here too.
    connect(popup, &TMrvBtnItemsContainer::ClosedWithoutChoice, this,
            [this] { QTimer::singleShot(0, this, [this] { ClosePopup(); }); });
    popup->show();
    popup->setFocus();
}

// Can be called repeatedly: m_popup is cleared first, so a second call finds nothing to do.
void TMrvComboPop::ClosePopup() {
    if (TMrvBtnItemsContainer* popup = m_popup.data()) {
        m_popup = nullptr;
        // Signals are blocked before hiding, or hideEvent could report a close without choice and
        // schedule another ClosePopup.
        popup->blockSignals(true);
        popup->hide();
        // The call may come while the panel is still handling an event, so it is freed later
        // rather than deleted at once.
        popup->deleteLater();
    }
}

} // namespace vantu::dialogs

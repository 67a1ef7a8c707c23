#include "common/controls/SpinPub.h"

#include <QApplication>
#include <QBoxLayout>
#include <QKeyEvent>
#include <QLineEdit>
#include <QLocale>
#include <QToolButton>

namespace vantu {

TSpinPub::TSpinPub(QWidget* parent) : QWidget(parent) {
    m_edit = new QLineEdit(this);
    m_edit->setText(m_core.text());
    m_edit->setFont(font());
    m_color = palette().color(QPalette::Base);
    m_buttons = new QWidget(this);
    m_pair = new QBoxLayout(QBoxLayout::TopToBottom, m_buttons);
    m_pair->setContentsMargins(0, 0, 0, 0);
    m_pair->setSpacing(0);
    m_up = new QToolButton(m_buttons);
    m_down = new QToolButton(m_buttons);
    for (QToolButton* b : {m_up, m_down}) {
        b->setArrowType(b == m_up ? Qt::UpArrow : Qt::DownArrow);
        b->setAutoRepeat(true);
        b->setFocusPolicy(Qt::NoFocus);
        b->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
        b->setMouseTracking(true);
        b->installEventFilter(this);
        m_pair->addWidget(b);
    }
    m_edit->installEventFilter(this);
    m_edit->setMouseTracking(true);
    setFocusProxy(m_edit);

    m_core.setScreenPpi(logicalDpiX() > 0 ? logicalDpiX() : 96);
    const QString sep = QLocale().decimalPoint();
    m_core.setDecimalSeparator(sep.isEmpty() ? QLatin1Char('.') : sep[0]);
    m_core.onBoxChanged = [this] { syncBox(); };

    connect(m_edit, &QLineEdit::textEdited, this,
            [this](const QString& t) { m_core.userEdited(t, m_edit->cursorPosition()); });
    connect(m_up, &QToolButton::clicked, this, [this] { m_core.StepValue(1); });
    connect(m_down, &QToolButton::clicked, this, [this] { m_core.StepValue(-1); });
    LayoutParts();
}

void TSpinPub::syncBox() {
    if (m_edit->text() != m_core.text()) {
        const QSignalBlocker block(m_edit);
        m_edit->setText(m_core.text());
    } else if (m_edit->hasSelectedText()) {
        return; // the same text: a selection the user made stays
    }
    m_edit->setCursorPosition(m_core.caret());
}

void TSpinPub::SetFocus() {
    setFocus();
    m_edit->setFocus();
}

void TSpinPub::LayoutParts() {
    m_inLayout = true;
    const SpinLayout l = m_core.LayoutParts(m_edit->sizeHint().height());
    m_edit->setGeometry(l.edit);
    m_buttons->setGeometry(l.buttons);
    resize(l.width, l.height);
    m_inLayout = false;
}

void TSpinPub::setBtnPosition(TBtnPosition v) {
    if (v == m_core.BtnPosition)
        return;
    m_core.BtnPosition = v;
    LayoutParts();
}

void TSpinPub::setBtnSize(int v) {
    m_core.BtnSize = v;
    LayoutParts();
}

void TSpinPub::setEditHeight(int v) {
    m_core.EditHeight = v;
    LayoutParts();
}

void TSpinPub::setEditSize(int v) {
    m_core.EditSize = v;
    LayoutParts();
}

void TSpinPub::setAutoSize(bool v) {
    m_core.AutoSize = v;
    if (v)
        LayoutParts();
}

TBorderStyle TSpinPub::BorderStyle() const {
    return m_edit->hasFrame() ? bsSingle : bsNone;
}

void TSpinPub::setBorderStyle(TBorderStyle v) {
    m_edit->setFrame(v != bsNone);
}

void TSpinPub::setBtnOrientation(TUDOrientation v) {
    m_orientation = v;
    // Side by side, the lower value is at the left.
    const bool vertical = v == udVertical;
    m_pair->setDirection(vertical ? QBoxLayout::TopToBottom : QBoxLayout::RightToLeft);
    m_up->setArrowType(vertical ? Qt::UpArrow : Qt::RightArrow);
    m_down->setArrowType(vertical ? Qt::DownArrow : Qt::LeftArrow);
    if (m_core.BtnPosition == bpLeft || m_core.BtnPosition == bpRight)
        m_buttons->resize(m_core.BtnSize, m_buttons->height());
    else
        m_buttons->resize(m_buttons->width(), m_core.BtnSize);
}

void TSpinPub::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    if (m_inLayout)
        return;
    int h = height();
    m_core.PartsCanResize(width(), h);
    LayoutParts();
}

void TSpinPub::setColor(const QColor& c) {
    m_color = c;
    colourBox();
}

void TSpinPub::colourBox() {
    // Disabled, the box takes the button face; enabled, the stored colour.
    QPalette p = m_edit->palette();
    p.setColor(QPalette::Base, isEnabled() ? m_color : palette().color(QPalette::Button));
    m_edit->setPalette(p);
}

void TSpinPub::changeEvent(QEvent* event) {
    if (event->type() == QEvent::EnabledChange) {
        m_core.setEnabled(isEnabled());
        colourBox();
    }
    // The box has a font of its own, set to the control's: a new font of the control is
    // handed on, and an auto-sized control takes the box's new height.
    if (event->type() == QEvent::FontChange) {
        m_edit->setFont(font());
        if (m_core.AutoSize)
            LayoutParts();
    }
    QWidget::changeEvent(event);
}

bool TSpinPub::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::MouseMove && m_core.OnMouseMove)
        m_core.OnMouseMove(m_core);
    if (watched != m_edit)
        return QWidget::eventFilter(watched, event);
    switch (event->type()) {
    case QEvent::KeyPress: {
        auto* k = static_cast<QKeyEvent*>(event);
        // The caret is where a selection starts, as the typed character will go there.
        m_core.setCaret(m_edit->hasSelectedText() ? m_edit->selectionStart()
                                                  : m_edit->cursorPosition());
        switch (k->key()) {
        case Qt::Key_Return:
        case Qt::Key_Enter:
            m_core.EditKeyDown(SpinPubCore::KeyEnter);
            return true;
        case Qt::Key_Up:
            m_core.EditKeyDown(SpinPubCore::KeyUp);
            return true;
        case Qt::Key_Down:
            m_core.EditKeyDown(SpinPubCore::KeyDown);
            return true;
        case Qt::Key_Delete:
            return !m_core.EditKeyDown(SpinPubCore::KeyDelete);
        default:
            break;
        }
        const QString t = k->text();
        if (t.size() != 1 || (k->modifiers() & (Qt::ControlModifier | Qt::AltModifier)))
            return false;
        const QChar ch = t[0];
        const bool accepted = m_core.IsKeyAccepted(ch);
        syncBox();
        if (!accepted) {
            QApplication::beep();
            return true;
        }
        // The box holds at most the unit text and eight characters typed.
        if (ch.unicode() >= ' ' &&
            m_edit->text().size() - m_edit->selectedText().size() >= m_core.maxLength())
            return true;
        return false;
    }
    case QEvent::FocusOut:
        m_core.CommitValue();
        break;
    default:
        break;
    }
    return false;
}

} // namespace vantu

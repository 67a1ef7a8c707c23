#include "common/controls/MaskEdit.h"

#include <QKeyEvent>

namespace vantu {

TMaskEdit::TMaskEdit(QWidget* Parent) : QLineEdit(Parent) {}

void TMaskEdit::SetEditMask(const QString& Mask) {
    const QString value = Value();
    m_core.SetEditMask(Mask);
    if (!m_core.HasMask()) {
        setText(value);
        return;
    }
    m_core.SetValue(value);
    display(m_core.NextInput(0));
}

QString TMaskEdit::Value() const {
    return m_core.HasMask() ? m_core.Value() : text();
}

void TMaskEdit::SetValue(const QString& Value) {
    if (!m_core.HasMask()) {
        setText(Value);
        return;
    }
    m_core.SetValue(Value);
    display(m_core.NextInput(0));
}

void TMaskEdit::ClearValue() {
    m_core.Clear();
    if (m_core.HasMask())
        display(m_core.NextInput(0));
    else
        clear();
}

void TMaskEdit::display(int Cursor) {
    setText(m_core.EditText());
    setCursorPosition(Cursor);
}

void TMaskEdit::focusInEvent(QFocusEvent* Event) {
    QLineEdit::focusInEvent(Event);
    if (m_core.HasMask())
        setCursorPosition(m_core.NextInput(0));
}

void TMaskEdit::keyPressEvent(QKeyEvent* Event) {
    if (!m_core.HasMask() || isReadOnly()) {
        QLineEdit::keyPressEvent(Event);
        return;
    }
    const int cursor = cursorPosition();
    switch (Event->key()) {
    case Qt::Key_Backspace:
        display(m_core.Backspace(hasSelectedText() ? selectionEnd() : cursor));
        return;
    case Qt::Key_Delete:
        m_core.Delete(cursor);
        display(cursor);
        return;
    case Qt::Key_Left:
    case Qt::Key_Right:
    case Qt::Key_Home:
    case Qt::Key_End:
    case Qt::Key_Tab:
    case Qt::Key_Backtab:
    case Qt::Key_Return:
    case Qt::Key_Enter:
    case Qt::Key_Escape:
        QLineEdit::keyPressEvent(Event);
        return;
    default:
        break;
    }
    // Shortcuts (copy, select all) keep their work; typing and pasting go through the mask.
    if (Event->modifiers() & (Qt::ControlModifier | Qt::AltModifier)) {
        if (Event->matches(QKeySequence::Copy) || Event->matches(QKeySequence::SelectAll))
            QLineEdit::keyPressEvent(Event);
        return;
    }
    int at = cursor;
    if (hasSelectedText() && !Event->text().isEmpty()) {
        // Typing replaces a selection, as in any line edit: its positions are emptied and
        // the characters go from its start, so that select all and type gives a new value. A
        // character the mask refuses there leaves the selection as it is.
        TMaskEditCore typed = m_core;
        typed.Erase(selectionStart(), selectionEnd());
        if (typed.Type(selectionStart(), Event->text().front()) < 0)
            return;
        m_core.Erase(selectionStart(), selectionEnd());
        at = selectionStart();
    }
    for (const QChar ch : Event->text()) {
        const int next = m_core.Type(at, ch);
        if (next < 0)
            break;
        at = next;
    }
    display(at);
}

} // namespace vantu

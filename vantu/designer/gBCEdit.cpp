/*
 * Edits barcode data in a line edit that holds the only copy of the text, in its readable form.
 * SetText translates on the way in and Text on the way out, each reading BCType afresh, so the
 * type has to be set before either call. Key presses meet the event filter first; delete and
 * clipboard commands come through ProcessEditorKey, which serves both kinds of editor.
 */
#include "vantu/designer/gBCEdit.h"

#include "vantu/designer/gShiftState.h"
#include "vantu/document/gGS1AI.h"

#include <QFontMetrics>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTextCursor>

namespace vantu::designer {

namespace {

QFont editorFont() {
    QFont Font(QStringLiteral("Tahoma"));
    Font.setPointSize(9);
    Font.setBold(true);
    return Font;
}

} // namespace

TBCEdit::TBCEdit(QWidget* Parent) : TBCEditFrame(Parent), m_edit(new QLineEdit(this)) {
    m_edit->setFrame(false);
    m_edit->setFont(editorFont());
    m_edit->installEventFilter(this);
    placeInner(m_edit);
    QObject::connect(m_edit, &QLineEdit::textChanged, m_edit, [this] {
        if (OnChange)
            OnChange();
    });
}

void TBCEdit::resizeEvent(QResizeEvent*) {
    placeInner(m_edit);
}

bool TBCEdit::eventFilter(QObject* Watched, QEvent* Event) {
    if (Watched == m_edit && Event->type() == QEvent::KeyPress && OnKeyDown) {
        auto* Key = static_cast<QKeyEvent*>(Event);
        int Code = Key->key();
        OnKeyDown(Code, Key->modifiers());
        // Only a 0 stops the key: any other value the handler writes to Code is dropped, and the
        // line edit handles the original event.
        if (Code == 0)
            return true;
    }
    return TBCEditFrame::eventFilter(Watched, Event);
}

QString TBCEdit::Text() const {
    const QString Shown = m_edit->text();
    document::TAIArray Items;
    // Text that does not parse as bracketed identifiers, such as a half-typed one, goes out as
    // shown.
    if (BCType == bc_EAN128 && document::ParseBracketedAIs(Shown, Items)) {
        QString Coded;
        document::AIArrayToFNC1Data(Items, Coded);
        return Coded;
    }
    return Shown;
}

void TBCEdit::SetText(const QString& Value) {
    document::TAIArray Items;
    if (BCType == bc_EAN128 && document::ParseFNC1AIs(Value, Items)) {
        QString Readable;
        document::AIArrayToText(Items, Readable);
        m_edit->setText(Readable);
        return;
    }
    m_edit->setText(Value);
}

// Counts characters as shown, brackets included, so for GS1-128 it is no index into what Text
// returns.
int TBCEdit::SelStart() const {
    return m_edit->cursorPosition();
}

void TBCEdit::SetSelStart(int Position) {
    m_edit->setCursorPosition(Position);
}

void TBCEdit::FitToText() {
    const int Extent = QFontMetrics(m_edit->font()).horizontalAdvance(m_edit->text());
    // With the edit 100 wide and a text extent of 138, Growth is 40: the panel moves 20 to the
    // left and becomes 150 wide, margins included.
    const int Growth = Extent + 2 - m_edit->width();
    move(x() - Growth / 2, y());
    const int EditWidth = Extent + 2;
    resize(EditWidth + 2 * Margin, height());
    placeInner(m_edit);
    const int Caret = m_edit->cursorPosition();
    // Going to the start and back makes the line edit scroll anew for its new width.
    m_edit->setCursorPosition(0);
    m_edit->setCursorPosition(Caret);
    update();
}

void TBCEdit::ProcessKey(uint16_t& Key, uint8_t Shift) {
    ProcessEditorKey(m_edit, Key, Shift);
}

void ProcessEditorKey(QWidget* Editor, uint16_t Key, uint8_t Shift) {
    auto* Line = qobject_cast<QLineEdit*>(Editor);
    auto* Memo = qobject_cast<QPlainTextEdit*>(Editor);
    if (!Line && !Memo)
        return;
    if (Key == 46) {
        // Nothing selected: the character after the caret goes.
        if (Line) {
            if (!Line->hasSelectedText())
                Line->setSelection(Line->cursorPosition(), 1);
            Line->del();
        } else if (Memo) {
            QTextCursor C = Memo->textCursor();
            if (!C.hasSelection())
                C.movePosition(QTextCursor::NextCharacter, QTextCursor::KeepAnchor);
            C.removeSelectedText();
            // The cursor is a copy, so the editor's caret follows only when it is set back.
            Memo->setTextCursor(C);
        }
        return;
    }
    if (!(Shift & ssCtrl))
        return;
    // Only the low byte counts, and each letter is taken in both cases: 67 is C, 99 is c.
    switch (Key & 0xFF) {
    case 67:
    case 99:
        Line ? Line->copy() : Memo->copy();
        break;
    case 86:
    case 118:
        Line ? Line->paste() : Memo->paste();
        break;
    case 88:
    case 120:
        Line ? Line->cut() : Memo->cut();
        break;
    default:
        break;
    }
}

} // namespace vantu::designer

/*
 * Edits barcode data of several lines and gives it back with the line breaks it came with. SetText
 * remembers the given value, the document's raw text and the first break; Text compares against
 * these to tell whether anything was edited. Enter never reaches the memo by itself: it goes to
 * the key handler, and with Alt it adds a line.
 */
#include "vantu/designer/gBCMemo.h"

#include "vantu/designer/gBCEdit.h"

#include <QKeyEvent>
#include <QPlainTextEdit>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>

namespace vantu::designer {

TBCMemo::TBCMemo(QWidget* Parent) : TBCEditFrame(Parent), m_memo(new QPlainTextEdit(this)) {
    m_memo->setFrameShape(QFrame::NoFrame);
    QFont Font(QStringLiteral("Tahoma"));
    Font.setPointSize(9);
    Font.setBold(true);
    m_memo->setFont(Font);
    m_memo->installEventFilter(this);
    placeInner(m_memo);
}

void TBCMemo::resizeEvent(QResizeEvent*) {
    placeInner(m_memo);
}

namespace {

// The first line break of Text, LF when it has none.
QString lineBreakOf(const QString& Text) {
    for (qsizetype i = 0; i < Text.size(); ++i) {
        if (Text[i] == u'\n')
            break;
        // A CR at the very end has no next character to test and counts as a lone CR.
        if (Text[i] == u'\r')
            return i + 1 < Text.size() && Text[i + 1] == u'\n' ? QStringLiteral("\r\n")
                                                               : QStringLiteral("\r");
    }
    return QStringLiteral("\n");
}

} // namespace

QString TBCMemo::Text() const {
    // The raw text keeps the no-break spaces that the plain text turns into spaces.
    QString Raw = m_memo->document()->toRawText();
    // Unedited text goes back exactly as given, even with mixed breaks. Once edited, all breaks
    // take the first one's form: "A\r\nB\nC" with D added becomes "A\r\nB\r\nCD".
    if (Raw == m_shown)
        return m_given;
    return Raw.replace(QChar::ParagraphSeparator, m_lineBreak)
        .replace(QChar::LineSeparator, m_lineBreak);
}

void TBCMemo::SetText(const QString& Value) {
    m_memo->setPlainText(Value);
    m_given = Value;
    // Taken from the document and not from Value, since the document stores its breaks as
    // separators and the two would not compare equal.
    m_shown = m_memo->document()->toRawText();
    m_lineBreak = lineBreakOf(Value);
}

void TBCMemo::ProcessKey(uint16_t& Key, uint8_t Shift) {
    ProcessEditorKey(m_memo, Key, Shift);
}

bool TBCMemo::eventFilter(QObject* Watched, QEvent* Event) {
    if (Watched == m_memo && Event->type() == QEvent::KeyPress) {
        auto* Key = static_cast<QKeyEvent*>(Event);
        if (memoKeyDown(Key->key(), Key->modifiers()))
            return true;
    }
    return TBCEditFrame::eventFilter(Watched, Event);
}

bool TBCMemo::memoKeyDown(int Key, Qt::KeyboardModifiers Modifiers) {
    if (Key != Qt::Key_Return && Key != Qt::Key_Enter)
        return false;
    if (Modifiers & Qt::AltModifier) {
        QTextCursor C = m_memo->textCursor();
        const int Line = C.blockNumber();
        const int Lines = m_memo->document()->blockCount();
        QTextCursor At(m_memo->document());
        // Block numbers start at 0: on the last of three lines Line is 2, and the new line goes to
        // the end.
        if (Line + 1 == Lines) {
            At.movePosition(QTextCursor::End);
            At.insertBlock();
        } else {
            // The new line comes before the caret's line.
            At = QTextCursor(m_memo->document()->findBlockByNumber(Line));
            At.insertBlock();
        }
        return true;
    }
    if (OnKeyDown) {
        int Code = Key;
        OnKeyDown(Code, Modifiers);
    }
    // Enter is consumed whatever the handler leaves in Code, and also without a handler.
    return true;
}

} // namespace vantu::designer

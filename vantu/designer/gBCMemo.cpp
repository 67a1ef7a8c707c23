#include "vantu/designer/gBCMemo.h"

#include "vantu/designer/gBCEdit.h"

#include <QKeyEvent>
#include <QPlainTextEdit>
#include <QTextBlock>
#include <QTextCursor>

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

QString TBCMemo::Text() const {
    return m_memo->toPlainText();
}

void TBCMemo::SetText(const QString& Value) {
    m_memo->setPlainText(Value);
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
    return true;
}

} // namespace vantu::designer

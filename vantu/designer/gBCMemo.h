#pragma once

#include "vantu/designer/gBCEditFrame.h"

#include <cstdint>

class QPlainTextEdit;

// The multi-line in-place editor of a two-dimensional barcode's data: Alt+Enter adds a line,
// Enter alone goes to the key handler (which ends the editing).
namespace vantu::designer {

class TBCMemo : public TBCEditFrame {
public:
    explicit TBCMemo(QWidget* Parent);

    // The text with the line breaks of the one given (CR LF, CR or LF, the first one found;
    // LF for a text without one); the text given itself, byte for byte, when nothing was
    // edited.
    QString Text() const;
    void SetText(const QString& Value);
    QPlainTextEdit* Memo() const { return m_memo; }
    // Delete, and Ctrl with C, V or X, by their virtual key codes.
    void ProcessKey(uint16_t& Key, uint8_t Shift);

protected:
    void resizeEvent(QResizeEvent* Event) override;
    bool eventFilter(QObject* Watched, QEvent* Event) override;

private:
    // Enter: a new line with Alt, else the key handler.
    bool memoKeyDown(int Key, Qt::KeyboardModifiers Modifiers);

    QPlainTextEdit* m_memo;
    QString m_given;
    // The memo's own text of m_given, its lines parted by paragraph separators.
    QString m_shown;
    QString m_lineBreak = QStringLiteral("\n");
};

} // namespace vantu::designer

#pragma once

#include "vantu/document/gGeometry.h"
#include "vantu/objects/ITextEditor_It.h"

#include <QString>

#include <cstdint>

namespace vantu::document {
class TColumn;
class TFont;
class TGlyphContext;
class TRow;
class TTextData;
} // namespace vantu::document

// The in-place editor of one text object: caret moves, typing, line breaks, deletion,
// keyboard and mouse selection and the clipboard, working on the glyph's rows and font runs.
// The caret stands after the character at its position in its row; position 0 is the start
// of the line. A selection holds the characters from its start to its end, both included,
// counted over all rows, start characters included.
namespace vantu::objects {

class TText;

class TTextEditor : public ITextEditor_It {
public:
    explicit TTextEditor(TText& Glyph);

    bool EditKey(uint16_t Key, uint8_t IsChar) override;
    void SelectKey(uint16_t Key) override;
    bool ClipboardKey(uint16_t Key) override;
    bool IsInEditArea(int32_t X, int32_t Y) override;
    void SelectAll() override;
    void ClearSelection() override;
    int32_t SetCaretAtPoint(int32_t X, int32_t Y) override;
    int32_t CharIndexAtPoint(int32_t X, int32_t Y) override;
    void BeginSelection(int32_t X, int32_t Y) override;
    void ExtendSelection(int32_t X, int32_t Y) override;
    bool EndSelection() override;
    bool PointInSelection(int32_t X, int32_t Y) override;

    // The text can take no more keys in place: it is bound to a variable, or shows a printed
    // value or a field's length or value in place of its rows.
    bool WantsExit() const;

    // The data's font goes to the selection, or to the whole text when nothing is edited; a
    // variable newly bound to an empty text shows its name as the text.
    void ApplyDataChange(document::TTextData& Data);

    // The caret to an absolute character index (clamped to the text).
    void SetCaretIndex(int32_t Index);
    // Deletes the ordered selection [Start, End].
    void DeleteSelection(int32_t Start, int32_t End);

    // The text shows its variable's name because it has no text of its own.
    bool Placeholder = false;
    // Pasted characters are taken as they are instead of through the 8-bit code page.
    bool RawChars = false;

private:
    document::TColumn* column() const;
    document::TRow* row(int32_t Index) const;
    document::TGlyphContext& context() const;
    int32_t rowStart(int32_t Row) const;
    int32_t caretIndex() const;
    void caretMoved();
    bool selecting() const;
    bool editable() const;

    bool keyTable(uint16_t Key);
    bool replaceSelection(uint16_t Key);
    bool insertChar(uint16_t Code);
    void insertText(const QString& Text, const document::TFont* Narrow,
                    const document::TFont* Wide);
    void lineBreak();
    bool backspace();
    bool deleteForward();
    void moveLeft();
    void moveRight();
    void moveVertically(int32_t Rows);
    int32_t caretPixelX();
    void copy();
    bool paste();
    void makePlaceholder();
    void updateMarquee();

    TText& m_text;
    TDoublePoint m_anchor;
    TDoublePoint m_current;
};

} // namespace vantu::objects

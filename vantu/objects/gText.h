#pragma once

#include "vantu/document/gText_Ge.h"
#include "vantu/objects/ITextEditor_It.h"

#include <QBrush>
#include <QRect>
#include <QStringList>

#include <memory>

namespace vantu::document {
class TTHatch;
}

// The text object of a label as views and printers show it: the text engine's glyph with its
// in-place editor, the print-time value of its variable field, the size and content displays
// the designer shows instead of a variable text's design rows, and the hatch of a variable.
namespace vantu::objects {

using document::TGlyph_Ge;
using document::TViewData;

class TTextEditor;

class TText : public document::TText_Ge {
public:
    TText(document::TTextFactory* Factory, document::TTextData* AData);
    ~TText() override;

    void Draw(QPainter& Canvas, TViewData& View) override;
    void UpdateFromData(document::TGlyphData_Ge& AData) override;
    QString GetVariableName() const override;
    void SetVariableValue(const QString& Value) override;
    void StoreGeometry() override;
    // The editing slots of a glyph, handed to the editor.
    bool TextKeyDown(uint16_t Key, uint8_t IsChar) override;
    void TextKeyUp(uint16_t Key) override;
    bool TextShortcut(uint16_t Key) override;
    bool HitTextArea(int32_t X, int32_t Y) override;
    void ApplyDataFont(document::TTextData& AData) override;
    void UpdateFieldMarker(document::TTextData& AData) override;
    // The field's length ("@" per character, or "NO LIMITS"), then its value ("NO CONTENTS"
    // when there is none), shown in place of the design rows, which come back afterwards.
    void ShowFieldLengths() override;
    void ShowFieldValues() override;
    void RestoreDesignText() override;
    void ClearSelection() override;

    ITextEditor_It& Editor();
    TTextEditor& GetEditor() { return *m_editor; }
    // The next drawing lays the text out again.
    void MarkContextChanged();
    // Where the view paints the caret after the last drawing, in its pixels; False while no
    // caret shows (not editing, or the caret lies outside the frame).
    bool GetCaret(QRect& Rect) const;
    // The rows the layout holds, start characters left out.
    QStringList LayoutRows() const;
    document::TTextCanvas MeasuringCanvas() const { return MakeCanvas(nullptr); }
    // Runs the selection pass of the last drawing: the characters under the marquee become
    // the selection.
    void SelectUnderMarquee();

    // The design rows, each ended by CR LF: what an empty value prints when UseDefault is set.
    QString DefaultText;
    const QBrush* EditBrush = nullptr;
    const QBrush* SelectionBrush = nullptr;
    document::TTHatch* Hatch = nullptr;
    // A print value was merged: the text is no longer edited.
    bool PrintValueMode = false;
    // Where relative "@" files of print values are looked for; the print view sets it.
    QString DocumentFolder;
    // The view of the last drawing, for turning view points back into the document.
    TViewData LastView;

private:
    void showRows(const QStringList& Rows);
    std::unique_ptr<TTextEditor> m_editor;
    document::TZColumnList m_savedColumns;
    std::unique_ptr<document::TGlyphContext> m_savedContext;
};

} // namespace vantu::objects

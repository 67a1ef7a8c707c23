#pragma once

#include "vantu/document/gFont.h"
#include "vantu/document/gFontNode.h"
#include "vantu/document/gGeometry.h"

#include <QRect>

#include <cstdint>
#include <memory>
#include <vector>

namespace vantu {
class IPrinter_It;
}

// The working state of one text glyph while it lays out, draws, prints and edits its
// characters: the font runs of the text, the cursor that walks them in step with the layout,
// the frame and zoom of the current drawing, the selection and the caret.
namespace vantu::document {

class TTextFactory;

class TGlyphContext {
public:
    TGlyphContext(const TFont* Font, TTextFactory* Factory);
    virtual ~TGlyphContext() = default;

    void ResetCursor();
    // Moves only while the cursor stays inside the text.
    void MoveCursor(int32_t N);
    void SetCaretPosition(int32_t P);
    void InsertChars(int32_t N);
    void DeleteChars(int32_t N);
    void SetFontRange(const TFont* Font, int32_t N);
    const TFont* FontAtCursor();
    const TFont* FontAt(int32_t Position) { return RootNode->FontAt(Position); }
    // The font at the cursor with the size cap applied.
    const TFont& GetWorkFont();
    virtual void CapFontSize(TFont& Font) const;
    // One entry per character but the last: the integer part of Widths[i] x Factor.
    void SetCharWidths(const std::vector<int32_t>& Widths, double Factor);
    // The font with its average width scaled by WidthCoeff and turned by Angle.
    TFont ScaleFont(const TFont& Font) const;
    // The same into Scaled, which must not be Font.
    void ScaleFontInto(const TFont& Font, TFont& Scaled) const;
    int32_t CharCount() const { return RootNode->Count; }
    void SetBarcodeTextMode(bool On) { BarcodeTextMode = On; }
    TTextFactory& Factory() const { return *m_factory; }

    TFont WorkFont;
    int32_t MaxFontSize = 0;
    int32_t CurrentChar = 0;
    std::unique_ptr<TNode> RootNode;
    int32_t ScanColumn = 0;
    int32_t ScanRow = 0;
    int32_t CaretPos = 0;
    bool CaretMoved = false;
    bool NeedsLayout = true;
    bool NeedsRedraw = true;
    int32_t SelStart = -1;
    int32_t SelEnd = -1;
    int32_t Angle = 0;
    double WidthCoeff = 1.0;
    double HeightCoeff = 1.0;
    bool BarcodeTextMode = false;
    TRegion ClipRegion;
    bool LimitFontSize = false;
    std::vector<int32_t> CharWidths;
    // Characters handed to the text but not laid out into its rows yet; a self-sizing
    // readable text makes room for them.
    QString PendingText;

    // What the text glyph sets before the engine draws, prints or hit-tests.
    double Zoom = 1.0;
    int32_t FrameLeft = 0;
    int32_t FrameTop = 0;
    double FrameWidth = 0;
    double FrameHeight = 0;
    int32_t PenX = 0;
    int32_t PenY = 0;
    int32_t CharSpacing = 0;
    uint8_t HAlign = 1;
    uint8_t VAlign = 0;
    bool Disabled = false;
    bool SelectionPass = false;
    QRect MarqueeRect;
    bool CaptureAnchor = false;
    TDoublePoint SelectionAnchor;
    bool CaretEnabled = false;
    int32_t CaretX = 0;
    int32_t CaretY = 0;
    bool Printing = false;
    IPrinter_It* Printer = nullptr;
    bool Editing = false;
    bool Drawing = false;
    int32_t ViewAngle = 0;
    // The caret as last placed (there is no system caret: the view paints this rectangle).
    bool CaretVisible = false;
    QRect CaretRect;

private:
    TTextFactory* m_factory;
};

class TGlyphContextFactory {
public:
    static std::unique_ptr<TGlyphContext> CreateContext(const TFont* Font, TTextFactory* Factory,
                                                        bool BarcodeText = false);
};

} // namespace vantu::document

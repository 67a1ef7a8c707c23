/*
 * Keeps the editing and layout state of one text over its tree of font runs. InsertChars,
 * DeleteChars and SetFontRange work at CurrentChar, so the cursor must be placed first, and each
 * normalizes the tree after its change. RootNode->Count is the text length that bounds the cursor,
 * the font ranges and the character widths.
 */
#include "vantu/document/gGlyphContext.h"

#include "vantu/document/gTextFactory.h"

#include <cmath>

namespace vantu::document {

TGlyphContext::TGlyphContext(const TFont* Font, TTextFactory* Factory)
    : RootNode(TNode::CreateRoot(Font)), m_factory(Factory) {}

void TGlyphContext::ResetCursor() {
    CurrentChar = 0;
    ScanColumn = 0;
    ScanRow = 0;
}

// A step that would leave the text is dropped whole, not shortened: with 5 characters and the
// cursor at 3, a move by 2 leaves it at 3.
void TGlyphContext::MoveCursor(int32_t N) {
    if (CurrentChar + N < RootNode->Count && CurrentChar + N >= 0)
        CurrentChar += N;
}

void TGlyphContext::SetCaretPosition(int32_t P) {
    if (P != CaretPos)
        CaretMoved = true;
    CaretPos = P;
}

void TGlyphContext::InsertChars(int32_t N) {
    TNode* Leaf = RootNode->FindLeaf(CurrentChar);
    if (!Leaf)
        Leaf = RootNode.get();
    Leaf->AddToAll(N);
    RootNode->Normalize();
}

void TGlyphContext::DeleteChars(int32_t N) {
    TNode* Leaf = RootNode->FindLeaf(CurrentChar);
    if (!Leaf)
        return;
    Leaf->SubtractFromAll(N);
    // A run without a parent stays even at zero characters, so RootNode remains usable.
    if (Leaf->Count <= 0 && Leaf->Parent)
        Leaf->Parent->RemoveChild(Leaf);
    RootNode->Normalize();
}

void TGlyphContext::SetFontRange(const TFont* Font, int32_t N) {
    // A range running past the end sets no font at all.
    if (CurrentChar + N <= RootNode->Count)
        RootNode->SetFont(CurrentChar, N, Font);
    RootNode->Normalize();
}

const TFont* TGlyphContext::FontAtCursor() {
    return RootNode->FontAt(CurrentChar);
}

// Works on a copy so that the cap does not alter the run's own font. The returned reference
// changes with the next call.
const TFont& TGlyphContext::GetWorkFont() {
    const TFont* F = FontAtCursor();
    if (F)
        WorkFont.Assign(*F);
    else
        WorkFont = TFont();
    CapFontSize(WorkFont);
    return WorkFont;
}

void TGlyphContext::CapFontSize(TFont& Font) const {
    // A MaxFontSize of 0 means no cap.
    if ((BarcodeTextMode || LimitFontSize) && MaxFontSize > 0 && Font.Size > MaxFontSize)
        Font.Size = MaxFontSize;
}

void TGlyphContext::SetCharWidths(const std::vector<int32_t>& Widths, double Factor) {
    CharWidths.clear();
    for (int32_t i = 0; i + 1 < CharCount(); ++i)
        CharWidths.push_back(
            i < static_cast<int32_t>(Widths.size())
                ? static_cast<int32_t>(std::trunc(Widths[static_cast<size_t>(i)] * Factor))
                : 0);
}

TFont TGlyphContext::ScaleFont(const TFont& Font) const {
    TFont Scaled;
    ScaleFontInto(Font, Scaled);
    return Scaled;
}

void TGlyphContext::ScaleFontInto(const TFont& Font, TFont& Scaled) const {
    Scaled.Assign(Font);
    if (BarcodeTextMode || WidthCoeff == 1.0)
        return;
    TFont Natural = Font;
    // Clears a width already set, so that the face's own average is measured and scaling does not
    // compound.
    Natural.Width = 0;
    TTextMetric M;
    int32_t Average = 0;
    if (m_factory && m_factory->Metrics().GetTextMetrics(Natural, M))
        Average = M.AveCharWidth;
    // An average of 7 at 1.5 gives 10.5, rounded to 11. Without metrics the average, and so the
    // width, is 0.
    Scaled.Width = static_cast<int32_t>(std::lround(Average * WidthCoeff));
    // Escapement counts tenths of a degree.
    Scaled.Escapement = Angle * 10;
}

std::unique_ptr<TGlyphContext>
TGlyphContextFactory::CreateContext(const TFont* Font, TTextFactory* Factory, bool BarcodeText) {
    auto C = std::make_unique<TGlyphContext>(Font, Factory);
    C->BarcodeTextMode = BarcodeText;
    return C;
}

} // namespace vantu::document

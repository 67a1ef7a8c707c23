#pragma once

#include "vantu/designer/gShiftState.h"
#include "vantu/document/gGuideLine.h"
#include "vantu/document/gList_Mg.h"
#include "vantu/objects/gGlyphKinds.h"
#include "vantu/objects/gZGlyphList.h"

#include <QPoint>
#include <QString>
#include <QStringList>

#include <cstdint>
#include <memory>
#include <vector>

class QPainter;

namespace vantu::document {
class TBuffer;
class TStripeData;
} // namespace vantu::document

namespace vantu::objects {
class TText;
}

// The live objects of the face a designer view edits, in drawing order (the last on top): each
// entry is the outermost object of one glyph (the glyph, its hatch, its grip while selected, the
// lock of a locked object), with the selection (grips, or the locks of locked objects), the
// object being drawn, the view's guide lines and the in-place text and barcode editing. The
// list keeps the glyphs it made and finds each entry above its glyph when it needs it: a glyph
// adds or frees its hatch itself whenever its data gain or lose their variable, undo and redo
// included, and its entry follows. The view forwards the mouse and keyboard actions on objects
// here; the glyph data change only through the glyphs' own operations.
namespace vantu::designer {

using document::TDoubleRect;
using document::TGlyph_Ge;
using document::TGlyphData_Ge;
using document::TViewData;
using objects::TZGlyphList;
using objects::TZSelGlyphList;

class TScreenListMg {
public:
    TScreenListMg() : TScreenListMg(1) {}
    virtual ~TScreenListMg();
    TScreenListMg(const TScreenListMg&) = delete;
    TScreenListMg& operator=(const TScreenListMg&) = delete;

    // The glyphs of the data: one group per face (a one-sided view takes every group's data
    // in order). Decorators and locks take their places.
    virtual void LoadGlyphs(const document::TGlyphDataGroups& Source);
    // The origin snapped (guide lines, then grid) is written back into Data; the new glyph's
    // grip becomes the object being drawn.
    virtual void BeginNewGlyph(TGlyphData_Ge* Data);
    virtual void DeselectAllFaces() {}
    virtual void SelectFace(int32_t) {}

    // The kinds the glyphs are made by (tests and later object kinds register theirs).
    objects::TGlyphKinds& GlyphKinds() { return m_kinds; }

    // Drawing: guide lines, then every entry; the outlines of a drag.
    void DrawAll(QPainter& Canvas, TViewData& View);
    void DrawSelectionTracking(QPainter& Canvas, TViewData& View);
    void DrawNewGlyphTracking(QPainter& Canvas, TViewData& View);

    // The top-most entry holding the point, -1 for none.
    int32_t HitTest(double X, double Y);
    // The handle code (1 to 6) of the first selection entry with a handle at the point, 0 none.
    uint8_t HitSelectionHandle(double X, double Y);
    int32_t GetSelectionCount() const { return m_selection->Count(); }
    int32_t GetCount() const { return m_glyphs->Count(); }
    TGlyph_Ge* GetFirstSelected() const;
    TGlyph_Ge* GetItem(int32_t Index) const;
    TGlyph_Ge* GetSelected(int32_t Index) const { return m_selection->GetItem(Index); }
    void GetSelectedData(TZList<TGlyphData_Ge>& List) const;
    // (0, 0, 0, 0) without a selection.
    void GetSelectionBounds(TDoubleRect& Rect) const;
    // The union of every entry's rectangle; (0, 0, 0, 0) for an empty view.
    void GetBounds(TDoubleRect& Rect) const;
    TGlyph_Ge* NewGlyph() const { return m_newGlyph; }

    void AddGlyph(TGlyph_Ge* Glyph) { m_glyphs->Add(Glyph->GetRealGlyph()); }
    void RemoveLast();
    // Appends (Index < 0 or an empty view) or inserts the glyph of Data and selects it.
    void InsertGlyph(int32_t Index, TGlyphData_Ge* Data);
    void DeleteIndexes(const std::vector<int32_t>& Indexes);
    void MoveIndex(int32_t From, int32_t To);

    // Moves, resizes and new objects.
    void BeginMove(double X, double Y);
    void MoveSelection(double DX, double DY);
    // Each moved object is shown to the designer's EAN standard tip.
    void CommitMove();
    // Every selected object resizes by the same handle.
    void BeginResize(double X, double Y);
    void ResizeSelection(double X, double Y);
    // Each resized object is shown to the designer's EAN standard tip.
    void CommitResize();
    void SyncSelection();
    void CommitRotate();
    void EndTracking();
    void SizeNewGlyph(double X, double Y);
    void SaveNewGlyphAnchor();
    void CommitNewGlyphSize();
    // The drawn object joins the view and becomes the selection; its data, or null.
    TGlyphData_Ge* EndNewGlyph();
    // Pasted or duplicated objects: each snapped, added and selected.
    void InsertGlyphs(const TZList<TGlyphData_Ge>& DataList);
    // Moves P onto the guide lines within the magnet distance, then its other coordinates onto
    // the grid when grid snapping is on.
    static void SnapPoint(TDoublePoint& P);

    // Selection.
    void Select(TGlyph_Ge* Glyph);
    // Null when nothing is hit or the hit entry is already selected.
    TGlyphData_Ge* SelectAt(uint8_t Shift, double X, double Y);
    void SelectIndex(int32_t Index);
    void SelectAll();
    void SelectInRect(const TDoubleRect& Rect);
    void DeselectAll();
    TGlyphData_Ge* DeselectAt(double X, double Y);
    bool SaveSelection();
    const std::vector<int32_t>& RestoreSelection();
    void AdjustSavedSelection(int32_t Deleted);
    const std::vector<int32_t>& SavedSelection() const { return m_savedSelection; }
    bool IsTextGripSelected() const;

    // Locked objects are never deleted; True when something was.
    bool DeleteSelection();
    void LockSelection();
    void UnlockSelection();
    bool SyncLockState(int32_t Index);

    // 0, 1 distribute over the label (vertically, horizontally); 2 to 7 align on the first
    // selected object (left, vertical centre, right, top, horizontal centre, bottom); 8, 9
    // distribute between the outer objects (horizontally, vertically). True when one moved.
    bool AlignOrDistribute(uint8_t Mode, double LabelWidth, double LabelHeight);
    // 0 to the front, 1 to the back, 2 one step forward, 3 one step back.
    bool ChangeZOrder(uint8_t Mode);

    // The first selected picture's bitmap, null when none.
    document::TBuffer* GetFirstSelectedPicture() const;
    void GetVariableNames(QStringList& List) const;
    void NotifyAll(uint8_t Code);
    // Pairs are "name=value" lines.
    void ShowFieldValues(const QStringList& Pairs);
    void ShowFieldLengths(const QStringList& Pairs);

    // Texts edited in place.
    int32_t GetTextCursor(double X, double Y, int32_t ViewAngle, int32_t Index);
    bool IsOverText(int32_t Index, double X, double Y);
    void PlaceCaret(double X, double Y);
    // Raises EVantuError when the first selected object is not a text (a locked one is left
    // alone).
    void StartTextEdit();
    void EndAllTextEditing();
    void BeginTextSelection(double X, double Y);
    int32_t ExtendTextSelection(double X, double Y);
    bool EndTextSelection();
    bool IsInSelectedText(double X, double Y);
    bool IsFirstTextEditing() const;
    // The text in edit (the first selected) is gone or can take no more keys.
    bool TextEditorWantsExit() const;
    bool IsVoidTextAt(int32_t Index) const;
    bool IsTextAt(int32_t Index) const;
    void SelectAllText();
    void RefreshFirstText();
    void ClearTextSelections();
    bool TextEditKey(uint16_t Key, uint8_t Flag);
    void TextSelectKey(uint16_t Key);
    bool TextClipboardKey(uint16_t Key);
    // The index of the text the one text of the designer clipboard was pasted into, -1 none.
    int32_t PasteTextAt(double X, double Y);
    int32_t TextEditIndex() const { return m_textEditIndex; }
    // The text being edited (the first selected text while editing), null when none.
    objects::TText* EditedText() const;

    // The desktop clipboard.
    void CopySelectionToClipboard();
    void CopyAllToClipboard(double LabelWidth, double LabelHeight);

    // Guide lines.
    void MakeGuideLinesCurrent();
    int32_t AddGuideLine(bool Vertical, double X, double Y);
    void DrawGuideLineTracking(QPainter& Canvas, const TViewData& View, double X, double Y);
    void EndGuideLineMoves();
    uint8_t GuideLineHitTest(double X, double Y);
    bool IsOnGuideLine(double X, double Y) { return GuideLineHitTest(X, Y) != 0; }
    void BeginGuideLineMove(double X, double Y);
    void DeleteMovingGuideLine();
    void ClearGuideLineMoves();
    document::TGuideLineList& GuideLines() { return m_guideLines; }

    // Barcodes edited in place (linear and two-dimensional).
    bool FindBarcodeAt(double X, double Y);
    bool IsOverBarcode(int32_t Index, double X, double Y);
    // Kind 0 when the view is empty or Index is outside it.
    void GetBarcodeEditInfo(int32_t Index, QPoint& Position, uint8_t& BarcodeType, uint8_t& Kind,
                            QString& Text);
    // False when the barcode refuses Text (the data keeps its value).
    bool SetBarcodeData(const QString& Text, int32_t Index);
    int32_t BarcodeEditIndex() const { return m_barcodeEditIndex; }
    void SetBarcodeEditIndex(int32_t Index) { m_barcodeEditIndex = Index; }

protected:
    explicit TScreenListMg(int32_t Faces);

    // The glyph of Data (null for a kind without one), over the program's text factory.
    TGlyph_Ge* makeGlyph(TGlyphData_Ge* Data);
    // Frees the glyphs of the current face.
    void freeGlyphs();
    // Locked objects get their locks.
    void wrapEntries();
    void setFace(int32_t Index);
    int32_t faceCount() const { return static_cast<int32_t>(m_faceGlyphs.size()); }
    TZGlyphList& faceGlyphs(int32_t Index) { return *m_faceGlyphs[static_cast<size_t>(Index)]; }
    // The entry of the glyph at Index: the outermost decorator above it, or the glyph.
    TGlyph_Ge* entryAt(int32_t Index) const;
    std::vector<TGlyph_Ge*> entries() const;

    // The glyphs of the current face (never their decorators), in drawing order.
    TZGlyphList* m_glyphs = nullptr;
    TZSelGlyphList* m_selection = nullptr;

private:
    int32_t indexOfEntry(const TGlyph_Ge* Entry) const;
    // The display index of the entry whose real glyph is Real.
    int32_t indexOfReal(TGlyph_Ge* Real) const;
    objects::TText* textAt(int32_t Index) const;
    objects::TText* firstSelectedText() const;
    void freeNewGlyph();

    int32_t m_barcodeEditIndex = -1;
    std::vector<std::unique_ptr<TZGlyphList>> m_faceGlyphs;
    std::vector<std::unique_ptr<TZSelGlyphList>> m_faceSelections;
    std::vector<int32_t> m_savedSelection;
    objects::TGlyphKinds m_kinds;
    int32_t m_textEditIndex = -1;
    TGlyph_Ge* m_newGlyph = nullptr;
    document::TGuideLineList m_guideLines;
};

// A two-sided card: one display list and one selection per face, the front current at first.
class TRectoVersoScreenListMg : public TScreenListMg {
public:
    TRectoVersoScreenListMg() : TScreenListMg(2) {}

    void LoadGlyphs(const document::TGlyphDataGroups& Faces) override;
    void DeselectAllFaces() override;
    void SelectFace(int32_t Index) override;
    int32_t CurrentFace() const { return m_face; }
    TZGlyphList& FaceGlyphs(int32_t Index) { return faceGlyphs(Index); }
    // The card's magnetic stripe joins the back, unless a face already shows one.
    void AddStripe(document::TStripeData* Data);

private:
    int32_t m_face = 0;
};

class TStripeScreenListMg : public TRectoVersoScreenListMg {};

} // namespace vantu::designer

/*
 * Keeps the glyphs of one or more label faces, their selection, their guide lines and the in-place
 * editing of texts and barcodes. The glyph list holds the real glyphs and frees them; grips and
 * locks are decorators chained on top, and the outermost one is the entry that is drawn, hit and
 * selected. The current-face pointers choose which pair of lists the methods work on, so code that
 * walks the faces must switch back afterwards. Edit targets and the saved selection are kept as
 * list indexes, because grips come and go with each selection. A new object lives outside the list
 * until it is finished or inserted.
 */
#include "vantu/designer/gScreenListMg.h"

#include "platform/error/EVantuError.h"
#include "vantu/document/DesignerValues.h"
#include "vantu/document/gBarCodeData.h"
#include "vantu/document/gBarcode2DData.h"
#include "vantu/document/gBuffer.h"
#include "vantu/document/gGrip.h"
#include "vantu/document/gKClipBoard.h"
#include "vantu/document/gMonoGlyph.h"
#include "vantu/document/gStripeData.h"
#include "vantu/document/gTextFactory.h"
#include "vantu/objects/gGlyphChain.h"
#include "vantu/objects/gText.h"
#include "vantu/objects/gTextEditor.h"
#include "vantu/objects/gVHGuideLine.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QImage>
#include <QMimeData>
#include <QPainter>

#include <algorithm>
#include <cmath>

namespace vantu::designer {

using namespace document;
using objects::TText;

namespace {

// Tests the decorator, not the data: a selected or plain glyph gives false even when its data says
// locked. A null pointer also gives false.
bool isLocking(const TGlyph_Ge* G) {
    return dynamic_cast<const TLocking*>(G) != nullptr;
}

// Reads the flag in the data, which can differ from the decorator until wrapEntries or
// SyncLockState brings the two into line. A glyph without data counts as unlocked.
bool isLockedData(TGlyph_Ge* G) {
    const TGlyphData_Ge* D = G->GetData();
    return D && D->Locked;
}

// The mask drops the top bit, so 0x85 and 0x05 give the same kind. A glyph without data gives 0.
uint8_t kindOf(TGlyph_Ge* G) {
    const TGlyphData_Ge* D = G->GetData();
    return D ? static_cast<uint8_t>(D->GetKind() & 0x7F) : 0;
}

TDoubleRect boundsOf(TGlyph_Ge* G) {
    TDoubleRect R;
    G->GetBoundingRect(R);
    return R;
}

// A document point in the view pixels of the text's last drawing.
QPoint viewPoint(const TText& T, double X, double Y) {
    // The text editor works in these pixels, while HitTest and HitTextArea take document
    // coordinates, so callers convert only for the editor.
    const TDoublePoint P = T.LastView.TransformXY(X, Y);
    return QPoint(RoundEven(P.X), RoundEven(P.Y));
}

} // namespace

// ---- lists ----

TScreenListMg::TScreenListMg(int32_t Faces) {
    // The lists sit behind unique_ptr, so their addresses stay put while the vectors grow and the
    // raw current-face pointers remain valid.
    for (int32_t i = 0; i < Faces; ++i) {
        m_faceGlyphs.push_back(std::make_unique<TZGlyphList>());
        m_faceSelections.push_back(std::make_unique<TZSelGlyphList>());
    }
    // Needs at least one face; both current pointers are unset until this call.
    setFace(0);
    MakeGuideLinesCurrent();
}

// freeGlyphs empties only the current face, hence the switch before each call. The pending glyph
// is in no face list and has to be freed on its own.
TScreenListMg::~TScreenListMg() {
    freeNewGlyph();
    for (int32_t f = faceCount() - 1; f >= 0; --f) {
        setFace(f);
        freeGlyphs();
    }
    // Another manager may have made its own guide lines current in the meantime, and that pointer
    // must be left alone.
    if (designerValues().ActiveGuideLines == &m_guideLines)
        designerValues().ActiveGuideLines = nullptr;
}

// Redirects the two pointers and nothing else; the index must be in range. The edit indexes are
// not switched along with the lists.
void TScreenListMg::setFace(int32_t Index) {
    m_glyphs = m_faceGlyphs[static_cast<size_t>(Index)].get();
    m_selection = m_faceSelections[static_cast<size_t>(Index)].get();
}

void TScreenListMg::freeGlyphs() {
    // A glyph frees the decorators above it (grips and locks included).
    m_selection->Clear();
    for (int32_t i = m_glyphs->Count() - 1; i >= 0; --i)
        delete m_glyphs->GetItem(i);
    // The list does not delete its items, so the loop above frees them and this only drops the
    // dead pointers.
    m_glyphs->Clear();
    m_textEditIndex = -1;
    m_barcodeEditIndex = -1;
}

// Deleting the real glyph takes the grip above it along, so the grip is not deleted separately and
// its pointer is just cleared.
void TScreenListMg::freeNewGlyph() {
    if (!m_newGlyph)
        return;
    delete m_newGlyph->GetRealGlyph();
    m_newGlyph = nullptr;
}

// The caller takes ownership of the result. Null comes back for null data and when the factory
// makes nothing, and callers test for it.
TGlyph_Ge* TScreenListMg::makeGlyph(TGlyphData_Ge* Data) {
    if (!Data)
        return nullptr;
    objects::TGlyphResources Resources;
    Resources.TextFactory = GetTextFactory();
    return m_kinds.Create(*Data, Resources).release();
}

// The index must be valid here; GetItem is the variant that checks the range. The result changes
// whenever a grip or lock is put on or taken off, so it should not be kept across such a step.
TGlyph_Ge* TScreenListMg::entryAt(int32_t Index) const {
    return objects::OutermostGlyph(m_glyphs->GetItem(Index));
}

// A snapshot of the outermost glyphs in list order, bottom to top.
std::vector<TGlyph_Ge*> TScreenListMg::entries() const {
    std::vector<TGlyph_Ge*> Entries;
    Entries.reserve(static_cast<size_t>(m_glyphs->Count()));
    for (TGlyph_Ge* G : *m_glyphs)
        Entries.push_back(objects::OutermostGlyph(G));
    return Entries;
}

// Collects the entries in a temporary list, so that the bounds are those of the decorated glyphs.
// The temporary list does not own them.
void TScreenListMg::GetBounds(TDoubleRect& Rect) const {
    TZGlyphList Shown;
    for (TGlyph_Ge* Entry : entries())
        Shown.Add(Entry);
    Shown.GetBoundingRect(Rect);
}

// Puts a lock on each entry whose data is locked and that has none yet, so a second call adds
// nothing. The returned lock can be ignored, since entryAt finds it through the chain.
void TScreenListMg::wrapEntries() {
    for (int32_t i = 0; i < m_glyphs->Count(); ++i)
        if (TGlyph_Ge* Entry = entryAt(i); isLockedData(Entry) && !isLocking(Entry))
            Entry->CreateLocking();
}

// Puts the groups one after another into the single current list, so a later group lies above an
// earlier one. Locks are added once the list is complete.
void TScreenListMg::LoadGlyphs(const TGlyphDataGroups& Source) {
    freeGlyphs();
    for (const auto& Group : Source)
        for (TGlyphData_Ge* D : Group)
            if (TGlyph_Ge* G = makeGlyph(D))
                m_glyphs->Add(G);
    wrapEntries();
}

TGlyph_Ge* TScreenListMg::GetFirstSelected() const {
    return m_selection->Count() ? m_selection->GetItem(0) : nullptr;
}

// Gives null for an index outside the list, which lets callers pass -1 from a failed search
// without a test of their own.
TGlyph_Ge* TScreenListMg::GetItem(int32_t Index) const {
    return Index >= 0 && Index < m_glyphs->Count() ? entryAt(Index) : nullptr;
}

int32_t TScreenListMg::indexOfEntry(const TGlyph_Ge* Entry) const {
    for (int32_t i = 0; i < m_glyphs->Count(); ++i)
        if (entryAt(i) == Entry)
            return i;
    return -1;
}

// Searches for the bare glyph held in the list; a grip or lock is not found here and needs
// indexOfEntry.
int32_t TScreenListMg::indexOfReal(TGlyph_Ge* Real) const {
    return m_glyphs->IndexOf(Real);
}

void TScreenListMg::GetSelectedData(TZList<TGlyphData_Ge>& List) const {
    for (TGlyph_Ge* G : *m_selection)
        if (TGlyphData_Ge* D = G->GetData())
            List.Add(D);
}

void TScreenListMg::GetSelectionBounds(TDoubleRect& Rect) const {
    m_selection->GetBoundingRect(Rect);
}

void TScreenListMg::RemoveLast() {
    if (!m_glyphs->Count())
        return;
    TGlyph_Ge* Real = m_glyphs->Last();
    // The selection holds decorators, so they are matched by their real glyph and dropped before
    // the delete below frees them.
    for (int32_t i = m_selection->Count() - 1; i >= 0; --i)
        if (m_selection->GetItem(i)->GetRealGlyph() == Real)
            m_selection->Delete(i);
    m_glyphs->Delete(m_glyphs->Count() - 1);
    delete Real;
}

// An index of -1 or one past the end appends. With three glyphs, 2 inserts below the topmost and 3
// adds on top. The new glyph joins the existing selection rather than replacing it.
void TScreenListMg::InsertGlyph(int32_t Index, TGlyphData_Ge* Data) {
    TGlyph_Ge* G = makeGlyph(Data);
    if (!G)
        return;
    if (Index < 0 || m_glyphs->Count() == 0 || Index >= m_glyphs->Count())
        m_glyphs->Add(G);
    else
        m_glyphs->Insert(Index, G);
    Select(objects::OutermostGlyph(G));
}

void TScreenListMg::DeleteIndexes(const std::vector<int32_t>& Indexes) {
    for (int32_t Index : Indexes) {
        if (Index < 0 || Index >= m_glyphs->Count())
            continue;
        TGlyph_Ge* Real = m_glyphs->GetItem(Index);
        if (!Real)
            continue;
        // A freed glyph takes its grip or lock along: the selection lets go of it first.
        for (int32_t i = m_selection->Count() - 1; i >= 0; --i)
            if (m_selection->GetItem(i)->GetRealGlyph() == Real)
                m_selection->Delete(i);
        // The slot is emptied, not removed, so the remaining indexes still point where the caller
        // meant: {1, 3} removes the original items 1 and 3. A repeated index finds null and is
        // skipped, and Pack closes the gaps at the end.
        m_glyphs->SetItem(Index, nullptr);
        delete Real;
    }
    m_glyphs->Pack();
}

void TScreenListMg::MoveIndex(int32_t From, int32_t To) {
    // GetItem serves as the range check for both ends; a bad index leaves the order as it is.
    if (GetItem(From) && GetItem(To))
        m_glyphs->Move(From, To);
}

// ---- drawing ----

void TScreenListMg::DrawAll(QPainter& Canvas, TViewData& View) {
    // Guide lines are drawn first and so lie under the glyphs. Glyphs follow in list order, which
    // makes the last one the topmost.
    for (int32_t i = 0; i < m_guideLines.Count(); ++i)
        m_guideLines.GetItems(i)->Draw(Canvas, View);
    for (TGlyph_Ge* G : entries())
        G->Draw(Canvas, View);
}

void TScreenListMg::DrawSelectionTracking(QPainter& Canvas, TViewData& View) {
    for (TGlyph_Ge* G : *m_selection)
        G->DrawTracking(Canvas, View);
}

void TScreenListMg::DrawNewGlyphTracking(QPainter& Canvas, TViewData& View) {
    if (m_newGlyph)
        m_newGlyph->DrawTracking(Canvas, View);
}

// ---- hits ----

int32_t TScreenListMg::HitTest(double X, double Y) {
    for (int32_t i = m_glyphs->Count() - 1; i >= 0; --i)
        if (entryAt(i)->HitTest(X, Y))
            return i;
    return -1;
}

// The first selected glyph that reports a handle decides; 0 means no handle is under the point.
uint8_t TScreenListMg::HitSelectionHandle(double X, double Y) {
    for (TGlyph_Ge* G : *m_selection)
        if (const uint8_t Handle = G->HitHandle(X, Y))
            return Handle;
    return 0;
}

// ---- moves, resizes, new objects ----

void TScreenListMg::SnapPoint(TDoublePoint& P) {
    const TDesignerValues& Values = designerValues();
    // Kept to tell which axis a guide line has moved. The grid then rounds only an axis still
    // equal to its old value. With a spacing of 10 and a guide line pulling (23, 47) to X = 25, X
    // stays 25 and Y goes to 50.
    const TDoublePoint P0 = P;
    if (Values.ActiveGuideLines)
        Values.ActiveGuideLines->SnapPoint(P);
    // A spacing of zero or less would break the divisions below, so it switches the grid off.
    if (!Values.SnapToGrid || Values.GridSpacing <= 0)
        return;
    const double Step = Values.GridSpacing;
    if (P.X == P0.X)
        P.X = RoundEven(P.X / Step) * Step;
    if (P.Y == P0.Y)
        P.Y = RoundEven(P.Y / Step) * Step;
}

void TScreenListMg::BeginMove(double X, double Y) {
    for (TGlyph_Ge* G : *m_selection)
        G->BeginMove(X, Y);
}

void TScreenListMg::MoveSelection(double DX, double DY) {
    for (TGlyph_Ge* G : *m_selection)
        G->MoveBy(DX, DY);
}

namespace {

// Runs after the glyphs have been committed, so the tip sees their final data. Without a
// registered tip nothing happens.
void showEanTips(const TZSelGlyphList& Selection) {
    const TEanStandardTip& Tip = designerValues().ShowEanStandardTip;
    if (!Tip)
        return;
    for (TGlyph_Ge* G : Selection)
        if (TGlyphData_Ge* D = G->GetData())
            Tip(*D, 2);
}

} // namespace

void TScreenListMg::CommitMove() {
    for (TGlyph_Ge* G : *m_selection)
        G->CommitMove();
    showEanTips(*m_selection);
}

void TScreenListMg::CommitResize() {
    for (TGlyph_Ge* G : *m_selection)
        G->CommitResize();
    showEanTips(*m_selection);
}

void TScreenListMg::BeginResize(double X, double Y) {
    uint8_t Handle = 0;
    // With several objects selected, the first one reporting a direction sets it for the whole
    // group, so they are resized from the same side. A single object is given 0.
    if (m_selection->Count() >= 2)
        for (TGlyph_Ge* G : *m_selection)
            if ((Handle = G->GetHandleDirection()) != 0)
                break;
    for (TGlyph_Ge* G : *m_selection)
        G->BeginResize(Handle, X, Y);
}

void TScreenListMg::ResizeSelection(double X, double Y) {
    TDoublePoint P{X, Y};
    // Snapped once before the loop, so that each selected glyph is sized to the same point.
    SnapPoint(P);
    for (TGlyph_Ge* G : *m_selection)
        G->ResizeTo(P.X, P.Y);
}

void TScreenListMg::SyncSelection() {
    for (TGlyph_Ge* G : *m_selection)
        G->SyncPosition();
}

void TScreenListMg::CommitRotate() {
    for (TGlyph_Ge* G : *m_selection)
        G->CommitRotate();
}

void TScreenListMg::EndTracking() {
    for (TGlyph_Ge* G : *m_selection)
        G->EndTracking();
}

// Prepares the pending object, held by its grip and not yet in the glyph list. Follow it with
// EndNewGlyph to keep it; another call to this method discards it.
void TScreenListMg::BeginNewGlyph(TGlyphData_Ge* Data) {
    if (!Data)
        return;
    TDoublePoint P{Data->XOrigin, Data->YOrigin};
    SnapPoint(P);
    // The snapped origin goes into the data before the glyph is created from it.
    Data->SetXOrigin(P.X);
    Data->SetYOrigin(P.Y);
    freeNewGlyph();
    if (TGlyph_Ge* G = makeGlyph(Data))
        m_newGlyph = G->CreateGrip();
}

void TScreenListMg::SizeNewGlyph(double X, double Y) {
    if (!m_newGlyph)
        return;
    TDoublePoint P{X, Y};
    SnapPoint(P);
    m_newGlyph->SizeTo(P.X, P.Y);
}

void TScreenListMg::SaveNewGlyphAnchor() {
    // A dynamic_cast of a null pointer gives null, so having no pending glyph needs no separate
    // test.
    if (auto* G = dynamic_cast<TGeometricGlyph*>(m_newGlyph))
        G->SaveAnchor();
}

void TScreenListMg::CommitNewGlyphSize() {
    if (m_newGlyph)
        m_newGlyph->CommitResize();
}

// Moves the pending glyph into the list as the only selected object and returns its data, or null
// when nothing was pending.
TGlyphData_Ge* TScreenListMg::EndNewGlyph() {
    if (!m_newGlyph)
        return nullptr;
    // Read before the grip is deleted, since the grip is the only way to reach the glyph.
    TGlyph_Ge* Glyph = m_newGlyph->GetRealGlyph();
    delete m_newGlyph; // hands the chain back to what it wrapped
    m_newGlyph = nullptr;
    m_glyphs->Add(Glyph);
    DeselectAll();
    // The grip used for sizing is gone by now, so the selection puts a fresh one on.
    Select(objects::OutermostGlyph(Glyph));
    // A new text becomes the edit target at once; other kinds leave the index unchanged.
    if (dynamic_cast<TText*>(Glyph))
        m_textEditIndex = indexOfReal(Glyph);
    return Glyph->GetData();
}

void TScreenListMg::InsertGlyphs(const TZList<TGlyphData_Ge>& DataList) {
    DeselectAll();
    for (TGlyphData_Ge* D : DataList) {
        // BeginNewGlyph does the snapping, creation and gripping for each object.
        BeginNewGlyph(D);
        if (!m_newGlyph)
            continue;
        m_glyphs->Add(m_newGlyph->GetRealGlyph());
        // Here the pending grip itself goes into the selection, unlike in EndNewGlyph, which makes
        // a new one. The pointer is then cleared, or the next BeginNewGlyph would free a glyph the
        // list already holds.
        m_selection->Add(m_newGlyph);
        m_newGlyph = nullptr;
    }
}

// ---- selection ----

void TScreenListMg::Select(TGlyph_Ge* Glyph) {
    if (!Glyph || m_selection->IndexOf(Glyph) >= 0)
        return;
    m_selection->AddGrip(Glyph);
}

// Returns the data of the newly selected object. Null means either that nothing was hit or that
// the object was already selected; in both cases the selection stays as it was.
TGlyphData_Ge* TScreenListMg::SelectAt(uint8_t Shift, double X, double Y) {
    m_barcodeEditIndex = -1;
    const int32_t Index = HitTest(X, Y);
    if (Index < 0)
        return nullptr;
    TGlyph_Ge* Entry = entryAt(Index);
    if (m_selection->IndexOf(Entry) >= 0)
        return nullptr;
    if (!(Shift & ssShift)) {
        DeselectAll();
        // DeselectAll deletes grips and can change decorator chains, so the entry is looked up
        // again instead of being carried across.
        Entry = entryAt(Index);
    }
    Select(Entry);
    return Entry->GetData();
}

void TScreenListMg::SelectIndex(int32_t Index) {
    TGlyph_Ge* Entry = GetItem(Index);
    if (!Entry)
        return;
    Select(Entry);
    // The edit index follows the object just selected: its index for a text, -1 for another kind.
    m_textEditIndex = dynamic_cast<TText*>(Entry->GetRealGlyph()) ? Index : -1;
}

void TScreenListMg::SelectAll() {
    for (int32_t i = 0; i < m_glyphs->Count(); ++i)
        if (TGlyph_Ge* Entry = entryAt(i); Entry->IsSelectable())
            Select(Entry);
}

void TScreenListMg::SelectInRect(const TDoubleRect& Rect) {
    for (int32_t i = 0; i < m_glyphs->Count(); ++i)
        if (TGlyph_Ge* Entry = entryAt(i); Entry->IntersectsRect(Rect))
            Select(Entry);
}

// A grip exists only while its object is selected and is deleted here. A lock belongs to the
// locked object and must outlive the selection, so it is merely dropped from the list.
void TScreenListMg::DeselectAll() {
    for (TGlyph_Ge* G : *m_selection)
        if (!isLocking(G))
            delete G;
    m_selection->Clear();
}

TGlyphData_Ge* TScreenListMg::DeselectAt(double X, double Y) {
    const int32_t Index = HitTest(X, Y);
    if (Index < 0)
        return nullptr;
    TGlyph_Ge* Entry = entryAt(Index);
    if (m_selection->IndexOf(Entry) < 0)
        return nullptr;
    // The data is fetched before the entry is deleted, because the grip can no longer be asked
    // afterwards.
    TGlyphData_Ge* Data = Entry->GetData();
    m_selection->Remove(Entry);
    if (!isLocking(Entry))
        delete Entry;
    return Data;
}

// Stores list indexes, not pointers, because the grips in the selection do not survive
// DeselectAll. Returns false when nothing is selected.
bool TScreenListMg::SaveSelection() {
    m_savedSelection.clear();
    for (TGlyph_Ge* G : *m_selection)
        m_savedSelection.push_back(indexOfEntry(G));
    return !m_savedSelection.empty();
}

const std::vector<int32_t>& TScreenListMg::RestoreSelection() {
    DeselectAll();
    for (int32_t Index : m_savedSelection)
        if (TGlyph_Ge* G = GetItem(Index))
            Select(G);
    return m_savedSelection;
}

// Call once for each object removed between saving and restoring. With {1, 3, 5} saved and 3
// deleted, the entry 3 goes and 5 becomes 4, leaving {1, 4}.
void TScreenListMg::AdjustSavedSelection(int32_t Deleted) {
    std::erase(m_savedSelection, Deleted);
    for (int32_t& Index : m_savedSelection)
        if (Index > Deleted)
            --Index;
}

bool TScreenListMg::IsTextGripSelected() const {
    return dynamic_cast<TTGrip*>(GetFirstSelected()) != nullptr;
}

// ---- deleting and locking ----

bool TScreenListMg::DeleteSelection() {
    bool Deleted = false;
    for (int32_t i = m_selection->Count() - 1; i >= 0; --i) {
        TGlyph_Ge* Entry = m_selection->GetItem(i);
        if (isLocking(Entry))
            continue;
        TGlyph_Ge* Real = Entry->GetRealGlyph();
        // The index is taken while the glyph still exists; it is used after the delete to close
        // the gap in the list.
        const int32_t Index = indexOfReal(Real);
        delete Entry;
        delete Real;
        if (Index >= 0)
            m_glyphs->Delete(Index);
        Deleted = true;
    }
    m_selection->Clear();
    // The removals shift later indexes, so the old edit index could point at a different object.
    m_textEditIndex = -1;
    return Deleted;
}

// Swaps each grip for a lock in the same selection slot, so the objects stay selected and keep
// their selection order.
void TScreenListMg::LockSelection() {
    for (int32_t i = 0; i < m_selection->Count(); ++i) {
        TGlyph_Ge* Grip = m_selection->GetItem(i);
        if (isLocking(Grip))
            continue;
        // Editing is ended first, because a locked text must not stay in edit mode.
        if (auto* T = dynamic_cast<TText_Ge*>(Grip->GetRealGlyph()))
            T->SetEditing(false);
        // The wrapped glyph is fetched before the grip goes, and the grip goes before the lock is
        // created, so the lock is not stacked on a dying decorator.
        TGlyph_Ge* Wrapped = Grip->GetDeselected();
        delete Grip;
        m_selection->SetItem(i, Wrapped->CreateLocking());
    }
}

// The reverse of LockSelection: each lock gives way to a grip in the same slot, and entries
// without a lock are passed over.
void TScreenListMg::UnlockSelection() {
    for (int32_t i = 0; i < m_selection->Count(); ++i) {
        TGlyph_Ge* Lock = m_selection->GetItem(i);
        if (!isLocking(Lock))
            continue;
        TGlyph_Ge* Wrapped = Lock->GetUnlocked();
        delete Lock;
        m_selection->SetItem(i, Wrapped->CreateGrip());
    }
}

// Makes the decorator match the lock flag after the data has changed. Returns true if a decorator
// was swapped, false if both already agreed or the index is out of range.
bool TScreenListMg::SyncLockState(int32_t Index) {
    TGlyph_Ge* Entry = GetItem(Index);
    if (!Entry)
        return false;
    const bool Locked = isLockedData(Entry);
    // Looked up before the entry is deleted; the slot is then refilled with the replacement, so
    // the selection never keeps the old pointer.
    const int32_t Selected = m_selection->IndexOf(Entry);
    TGlyph_Ge* Replacement = nullptr;
    if (!Locked && isLocking(Entry)) {
        TGlyph_Ge* Wrapped = Entry->GetUnlocked();
        delete Entry;
        // An unselected object is left bare, since a grip would show it as selected.
        Replacement = Selected >= 0 ? Wrapped->CreateGrip() : Wrapped;
    } else if (Locked && !isLocking(Entry)) {
        // A selected object's grip gives way to the lock, which stands for it in the selection.
        TGlyph_Ge* Wrapped = Entry;
        if (Selected >= 0) {
            Wrapped = Entry->GetDeselected();
            delete Entry;
        }
        Replacement = Wrapped->CreateLocking();
    } else {
        return false;
    }
    if (Selected >= 0)
        m_selection->SetItem(Selected, Replacement);
    return true;
}

// ---- alignment and order ----

bool TScreenListMg::AlignOrDistribute(uint8_t Mode, double LabelWidth, double LabelHeight) {
    if (Mode > 9)
        return false;
    bool Moved = false;
    const int32_t Count = m_selection->Count();
    if (Mode >= 2 && Mode <= 7) {
        if (Count < 2)
            return false;
        // The first selected object supplies the reference and is not moved itself, which is why
        // the loop starts at 1.
        const TDoubleRect R = boundsOf(m_selection->GetItem(0));
        double Reference = 0;
        switch (Mode) {
        case 2:
            Reference = R.Left;
            break;
        case 3:
            Reference = R.Top + (R.Bottom - R.Top) / 2;
            break;
        case 4:
            Reference = R.Right;
            break;
        case 5:
            Reference = R.Top;
            break;
        case 6:
            Reference = R.Left + (R.Right - R.Left) / 2;
            break;
        default:
            Reference = R.Bottom;
            break;
        }
        for (int32_t i = 1; i < Count; ++i) {
            TGlyph_Ge* G = m_selection->GetItem(i);
            // Align stands before the "or" on purpose: with Moved in front, the first success
            // would keep the remaining objects from being aligned.
            if (!isLockedData(G))
                Moved = G->Align(Mode, Reference) || Moved;
        }
        return Moved;
    }
    // Spreading between two outer objects needs at least one in the middle, hence three.
    if (Count == 0 || ((Mode == 8 || Mode == 9) && Count < 3))
        return false;

    const bool Horizontal = Mode == 1 || Mode == 8;
    const bool OverLabel = Mode == 0 || Mode == 1;
    // The object's own origin (a lock keeps none of its own).
    auto origin = [Horizontal](TGlyph_Ge* G) {
        TGlyph_Ge* Real = G->GetRealGlyph();
        return Horizontal ? Real->GetXOrigin() : Real->GetYOrigin();
    };
    auto size = [Horizontal](TGlyph_Ge* G) {
        const TDoubleRect R = boundsOf(G);
        return Horizontal ? R.Right - R.Left : R.Bottom - R.Top;
    };
    std::vector<TGlyph_Ge*> Listed{m_selection->GetItem(0)};
    for (int32_t i = 1; i < Count; ++i) {
        TGlyph_Ge* G = m_selection->GetItem(i);
        if (OverLabel && isLockedData(G))
            continue;
        // Insertion sort by origin, lowest first. An object with an equal origin goes in front of
        // the one already listed.
        auto At = std::find_if(Listed.begin(), Listed.end(),
                               [&](TGlyph_Ge* L) { return origin(L) >= origin(G); });
        Listed.insert(At, G);
    }
    // Reuses the alignment modes for the left edge (2) and the top edge (5), so Position below is
    // the near edge of each object.
    const uint8_t Kind = Horizontal ? 2 : 5;
    if (OverLabel) {
        double Total = 0;
        for (TGlyph_Ge* G : Listed)
            Total += size(G);
        // One more gap than objects, since there is also one at each label edge. Unlocked widths
        // of 20, 30 and 20 on a label 100 wide leave 30, so each gap is 7.5 and the left edges
        // fall at 7.5, 35 and 72.5.
        const double Gap = ((Horizontal ? LabelWidth : LabelHeight) - Total) /
                           static_cast<double>(Listed.size() + 1);
        double Position = Gap;
        for (TGlyph_Ge* G : Listed) {
            if (isLockedData(G))
                continue;
            Moved = G->Align(Kind, Position) || Moved;
            Position += Gap + size(G);
        }
        return Moved;
    }
    TGlyph_Ge* First = Listed.front();
    TGlyph_Ge* Last = Listed.back();
    double Total = 0;
    // Sums only the inner objects; the two outer ones stay where they are and mark the ends.
    for (size_t i = 1; i + 1 < Listed.size(); ++i)
        Total += size(Listed[i]);
    const TDoubleRect F = boundsOf(First), L = boundsOf(Last);
    const double Start = Horizontal ? F.Right : F.Bottom;
    const double End = Horizontal ? L.Left : L.Top;
    // The number of gaps is one less than the number of objects. With the first ending at 30, the
    // last starting at 100 and one object 20 wide between them, the gap is 25 and the object goes
    // to 55. The gap turns negative, and objects overlap, when they do not fit.
    const double Gap = (End - Start - Total) / static_cast<double>(Listed.size() - 1);
    double Position = Start + Gap;
    for (size_t i = 1; i + 1 < Listed.size(); ++i) {
        TGlyph_Ge* G = Listed[i];
        if (isLockedData(G))
            continue;
        Moved = G->Align(Kind, Position) || Moved;
        Position += Gap + size(G);
    }
    return Moved;
}

// Mode 0 brings the selection to the top, 1 sends it to the bottom, 2 raises it by one step and 3
// lowers it by one. Other modes do nothing. Returns whether the order changed.
bool TScreenListMg::ChangeZOrder(uint8_t Mode) {
    bool Moved = false;
    switch (Mode) {
    case 0:
        for (TGlyph_Ge* G : *m_selection) {
            // Looked up anew for each object, because every move shifts the ones after it. The
            // last selected object ends up on top.
            const int32_t Index = indexOfEntry(G);
            if (Index >= 0 && Index != m_glyphs->Count() - 1) {
                m_glyphs->Move(Index, m_glyphs->Count() - 1);
                Moved = true;
            }
        }
        break;
    case 1:
        // Runs backwards so that the first selected object is placed at the bottom last, which
        // keeps the selection order from bottom to top.
        for (int32_t i = m_selection->Count() - 1; i >= 0; --i) {
            const int32_t Index = indexOfEntry(m_selection->GetItem(i));
            if (Index > 0) {
                m_glyphs->Move(Index, 0);
                Moved = true;
            }
        }
        break;
    case 2:
    case 3: {
        std::vector<int32_t> Indexes;
        for (TGlyph_Ge* G : *m_selection)
            if (const int32_t Index = indexOfEntry(G); Index >= 0)
                Indexes.push_back(Index);
        if (Mode == 2) {
            // The highest index goes first. In A B C D with A and B selected, B swaps with C and
            // then A with C, giving C A B D. Going upwards, A would swap with B and then be moved
            // a second time.
            std::sort(Indexes.rbegin(), Indexes.rend());
            for (int32_t Index : Indexes)
                if (Index < m_glyphs->Count() - 1) {
                    m_glyphs->Exchange(Index, Index + 1);
                    Moved = true;
                }
        } else {
            // Lowest first, for the same reason in the other direction: C and D selected in A B C
            // D give A C D B.
            std::sort(Indexes.begin(), Indexes.end());
            for (int32_t Index : Indexes)
                if (Index > 0) {
                    m_glyphs->Exchange(Index, Index - 1);
                    Moved = true;
                }
        }
        break;
    }
    default:
        break;
    }
    return Moved;
}

// ---- values and variables ----

TBuffer* TScreenListMg::GetFirstSelectedPicture() const {
    TGlyph_Ge* First = GetFirstSelected();
    // The grip or lock is passed by, as the bitmap belongs to the real glyph.
    auto* G = First ? dynamic_cast<TGeometricGlyph*>(First->GetRealGlyph()) : nullptr;
    return G ? G->GetBitmap() : nullptr;
}

// Names are listed in drawing order, and a variable used by two objects appears twice.
void TScreenListMg::GetVariableNames(QStringList& List) const {
    List.clear();
    for (TGlyph_Ge* G : entries()) {
        const QString Name = G->GetVariableName();
        if (!Name.isEmpty())
            List.append(Name);
    }
}

void TScreenListMg::NotifyAll(uint8_t Code) {
    objects::NotifyGlyphs(*m_glyphs, Code);
}

namespace {

// The value of the first "name=value" pair naming Name exactly; False when none does.
bool pairValue(const QStringList& Pairs, const QString& Name, QString& Value) {
    for (const QString& Pair : Pairs) {
        // Splits at the first equals sign only, so "A=B=C" names A with the value "B=C". Case and
        // blanks count when names are compared, and a pair without the sign is skipped.
        const qsizetype Eq = Pair.indexOf(u'=');
        if (Eq >= 0 && Pair.left(Eq) == Name) {
            Value = Pair.mid(Eq + 1);
            return true;
        }
    }
    return false;
}

} // namespace

// An object whose variable has no pair keeps its caption, while a pair with nothing after the sign
// sets an empty one.
void TScreenListMg::ShowFieldValues(const QStringList& Pairs) {
    for (TGlyph_Ge* G : entries()) {
        const QString Name = G->GetVariableName();
        QString Value;
        if (Name.isEmpty() || !pairValue(Pairs, Name, Value))
            continue;
        if (auto* Real = dynamic_cast<TGeometricGlyph*>(G->GetRealGlyph()))
            Real->SetCaption(Value);
    }
}

void TScreenListMg::ShowFieldLengths(const QStringList& Pairs) {
    for (TGlyph_Ge* G : entries()) {
        const QString Name = G->GetVariableName();
        QString Value;
        if (Name.isEmpty() || !pairValue(Pairs, Name, Value))
            continue;
        if (auto* Real = dynamic_cast<TGeometricGlyph*>(G->GetRealGlyph()))
            Real->SetCaptionSize(Value.trimmed().toInt());
    }
}

// ---- texts ----

TText* TScreenListMg::textAt(int32_t Index) const {
    TGlyph_Ge* Entry = GetItem(Index);
    return Entry ? dynamic_cast<TText*>(Entry->GetRealGlyph()) : nullptr;
}

TText* TScreenListMg::firstSelectedText() const {
    TGlyph_Ge* First = GetFirstSelected();
    return First ? dynamic_cast<TText*>(First->GetRealGlyph()) : nullptr;
}

// The remembered index is trusted only if the text there is really being edited; otherwise the
// first selected object is tried.
TText* TScreenListMg::EditedText() const {
    if (TText* T = textAt(m_textEditIndex); T && T->Editing)
        return T;
    TText* T = firstSelectedText();
    return T && T->Editing ? T : nullptr;
}

int32_t TScreenListMg::GetTextCursor(double X, double Y, int32_t ViewAngle, int32_t Index) {
    TText* T = textAt(Index);
    if (!T)
        return 501;
    // The selected passage is tested before the text area, since a point in it would otherwise get
    // the ordinary cursor.
    if (T->Editor().PointInSelection(viewPoint(*T, X, Y).x(), viewPoint(*T, X, Y).y()))
        return -2;
    if (!T->HitTextArea(RoundEven(X), RoundEven(Y)))
        return 501;
    // The text's angle and the view's angle add up: 180 in a view turned by 270 makes 450, which
    // wraps to 90 and gives 500.
    const int32_t A = (ViewAngle + T->GetAngle()) % 360;
    return A == 90 || A == 270 ? 500 : 508;
}

bool TScreenListMg::IsOverText(int32_t Index, double X, double Y) {
    TText* T = textAt(Index);
    return T && T->HitTextArea(RoundEven(X), RoundEven(Y));
}

void TScreenListMg::PlaceCaret(double X, double Y) {
    const int32_t Index = HitTest(X, Y);
    TText* T = textAt(Index);
    // A hit on a locked text is handled like a miss. entryAt is reached only when a text was
    // found, so the index is valid by then.
    if (T && !isLockedData(entryAt(Index))) {
        const QPoint P = viewPoint(*T, X, Y);
        T->Editor().SetCaretAtPoint(P.x(), P.y());
        return;
    }
    // The point is on no editable text, so the caret is switched off in each text that has a
    // context.
    for (TGlyph_Ge* G : *m_glyphs)
        if (auto* Text = dynamic_cast<TText*>(G); Text && Text->Context)
            Text->Context->CaretEnabled = false;
}

// An empty selection or a locked first object is silently ignored, but another kind of object
// raises an error, so callers should check with IsTextGripSelected first.
void TScreenListMg::StartTextEdit() {
    TGlyph_Ge* First = GetFirstSelected();
    if (!First || isLocking(First))
        return;
    if (!dynamic_cast<TTGrip*>(First))
        throw EVantuError("Exception", "Erreur. (View.StartEdit) Ceci n'est pas un texte");
    if (auto* T = dynamic_cast<TText_Ge*>(First->GetRealGlyph()))
        T->SetEditing(true);
    m_textEditIndex = indexOfReal(First->GetRealGlyph());
}

// Goes through the whole current list instead of relying on the edit index, so a text left in edit
// mode elsewhere is ended too.
void TScreenListMg::EndAllTextEditing() {
    for (TGlyph_Ge* G : *m_glyphs)
        if (auto* T = dynamic_cast<TText_Ge*>(G))
            T->SetEditing(false);
    m_textEditIndex = -1;
}

void TScreenListMg::BeginTextSelection(double X, double Y) {
    TGlyph_Ge* First = GetFirstSelected();
    if (!First)
        return;
    // ExtendTextSelection and EndTextSelection find their text through this index, so this method
    // has to come first in a drag.
    m_textEditIndex = indexOfEntry(First);
    if (TText* T = dynamic_cast<TText*>(First->GetRealGlyph())) {
        const QPoint P = viewPoint(*T, X, Y);
        T->Editor().BeginSelection(P.x(), P.y());
    }
}

int32_t TScreenListMg::ExtendTextSelection(double X, double Y) {
    TText* T = textAt(m_textEditIndex);
    if (!T)
        return 0;
    const QPoint P = viewPoint(*T, X, Y);
    T->Editor().ExtendSelection(P.x(), P.y());
    return T->GetAngle() == 90 || T->GetAngle() == 270 ? 500 : 508;
}

bool TScreenListMg::EndTextSelection() {
    TText* T = textAt(m_textEditIndex);
    return T && T->Editor().EndSelection();
}

bool TScreenListMg::IsInSelectedText(double X, double Y) {
    TGlyph_Ge* First = GetFirstSelected();
    TText* T = firstSelectedText();
    if (!T || isLocking(First))
        return false;
    const QPoint P = viewPoint(*T, X, Y);
    return T->Editor().PointInSelection(P.x(), P.y());
}

// With no text selected there is nothing to stay in, so the answer is true.
bool TScreenListMg::TextEditorWantsExit() const {
    TText* T = firstSelectedText();
    return !T || T->GetEditor().WantsExit();
}

bool TScreenListMg::IsFirstTextEditing() const {
    TText* T = firstSelectedText();
    return T && T->Editing;
}

bool TScreenListMg::IsVoidTextAt(int32_t Index) const {
    TText* T = textAt(Index);
    return T && T->IsVoidText();
}

// Decides by the kind in the data, where the neighbouring tests go by the class of the glyph.
bool TScreenListMg::IsTextAt(int32_t Index) const {
    TGlyph_Ge* Entry = GetItem(Index);
    return Entry && kindOf(Entry) == gkText;
}

void TScreenListMg::SelectAllText() {
    if (TText* T = firstSelectedText())
        T->Editor().SelectAll();
}

void TScreenListMg::RefreshFirstText() {
    if (TText* T = firstSelectedText())
        T->MarkContextChanged();
}

void TScreenListMg::ClearTextSelections() {
    for (TGlyph_Ge* G : *m_glyphs)
        if (auto* T = dynamic_cast<TText_Ge*>(G))
            T->ClearSelection();
}

bool TScreenListMg::TextEditKey(uint16_t Key, uint8_t Flag) {
    TGlyph_Ge* First = GetFirstSelected();
    return First && First->TextKeyDown(Key, Flag);
}

void TScreenListMg::TextSelectKey(uint16_t Key) {
    if (TGlyph_Ge* First = GetFirstSelected())
        First->TextKeyUp(Key);
}

// Unlike the two key methods above, this one stops at a lock itself instead of passing the key on.
bool TScreenListMg::TextClipboardKey(uint16_t Key) {
    TGlyph_Ge* First = GetFirstSelected();
    return First && !isLocking(First) && First->TextShortcut(Key);
}

// Pastes only when the designer clipboard holds exactly one object and that is a text, and only
// into an unlocked text under the point. Returns the index of that text, or -1 when nothing was
// pasted.
int32_t TScreenListMg::PasteTextAt(double X, double Y) {
    TKCLipboard* Clipboard = DesignerClipboard();
    if (!Clipboard)
        return -1;
    const TZOwnedGlyphDataList& Held = Clipboard->GetGlyphDataList();
    if (Held.Count() != 1 || (Held.GetItem(0)->GetKind() & 0x7F) != gkText)
        return -1;
    const int32_t Index = HitTest(X, Y);
    TText* T = textAt(Index);
    if (!T || isLockedData(entryAt(Index)))
        return -1;
    EndAllTextEditing();
    T->ClearSelection();
    const QPoint P = viewPoint(*T, std::round(X), std::round(Y));
    // The caret is set before the shortcut runs, so that the paste goes in at the point. Earlier
    // editing and selection are ended before that.
    T->Editor().SetCaretAtPoint(P.x(), P.y());
    T->TextShortcut(objects::vkV);
    DeselectAll();
    SelectIndex(Index);
    return Index;
}

// ---- the desktop clipboard ----

void TScreenListMg::CopySelectionToClipboard() {
    TGlyph_Ge* First = GetFirstSelected();
    if (!First)
        return;
    QClipboard* Desktop = QGuiApplication::clipboard();
    Desktop->clear();
    if (TKCLipboard* Clipboard = DesignerClipboard())
        Clipboard->Clear();
    TGlyph_Ge* Real = First->GetRealGlyph();
    if (auto* T = dynamic_cast<TText_Ge*>(Real)) {
        Desktop->setText(T->GetDisplayText());
        return;
    }
    const TDoubleRect R = boundsOf(Real);
    const double Scale = 1.5;
    const int W = RoundEven((R.Right - R.Left) * Scale);
    const int H = RoundEven((R.Bottom - R.Top) * Scale);
    if (W <= 0 || H <= 0)
        return;
    QImage Image(W, H, QImage::Format_RGB32);
    Image.fill(Qt::white);
    TViewData View;
    // Shifts the object's top left corner to pixel (0, 0). With Left at 40 the offset is -60, and
    // 40 * 1.5 - 60 is 0.
    View.SetTransform({-R.Left * Scale, -R.Top * Scale}, {Scale, Scale}, 0);
    View.Resolution = programState().PrinterResolution;
    {
        // The inner block ends the painter before the image is handed over; Qt expects painting on
        // an image to be finished first. The real glyph is drawn, so no grip or lock shows.
        QPainter P(&Image);
        Real->Draw(P, View);
    }
    Desktop->setImage(Image);
}

void TScreenListMg::CopyAllToClipboard(double LabelWidth, double LabelHeight) {
    if (!m_glyphs->Count())
        return;
    QClipboard* Desktop = QGuiApplication::clipboard();
    Desktop->clear();
    if (TKCLipboard* Clipboard = DesignerClipboard())
        Clipboard->Clear();
    // Brings screen units to 96 per inch: at 120 pixels per inch the factor is 0.8, and a label
    // 500 wide gives an image 400 wide.
    const double S = 96.0 / ScreenPixelsPerInch();
    const int W = RoundEven(LabelWidth * S), H = RoundEven(LabelHeight * S);
    if (W <= 0 || H <= 0)
        return;
    QImage Image(W, H, QImage::Format_RGB16);
    Image.fill(Qt::white);
    TViewData View;
    View.SetTransformAbout({0, 0}, {S, S}, {LabelWidth / 2, LabelHeight / 2}, 0);
    View.Resolution = programState().PrinterResolution;
    {
        QPainter P(&Image);
        // Draws the list's own glyphs rather than the entries, which keeps grips and locks out of
        // the picture.
        for (TGlyph_Ge* G : *m_glyphs)
            G->Draw(P, View);
    }
    Desktop->setImage(Image);
}

// ---- guide lines ----

void TScreenListMg::MakeGuideLinesCurrent() {
    designerValues().ActiveGuideLines = &m_guideLines;
}

int32_t TScreenListMg::AddGuideLine(bool Vertical, double X, double Y) {
    // Clears the moving mark on the older lines, so DeleteMovingGuideLine cannot pick one of them
    // by mistake.
    ClearGuideLineMoves();
    if (Vertical)
        m_guideLines.Add(std::make_unique<objects::TVGuideLine>(X, Y));
    else
        m_guideLines.Add(std::make_unique<objects::THGuideLine>(X, Y));
    return m_guideLines.Count() - 1;
}

void TScreenListMg::DrawGuideLineTracking(QPainter& Canvas, const TViewData& View, double X,
                                          double Y) {
    for (int32_t i = 0; i < m_guideLines.Count(); ++i)
        m_guideLines.GetItems(i)->DrawTracking(Canvas, View, X, Y);
}

void TScreenListMg::EndGuideLineMoves() {
    for (int32_t i = 0; i < m_guideLines.Count(); ++i)
        m_guideLines.GetItems(i)->EndMove();
}

// Takes the first line hit, in the same order as BeginGuideLineMove, so the kind reported belongs
// to the line that would be moved.
uint8_t TScreenListMg::GuideLineHitTest(double X, double Y) {
    for (int32_t i = 0; i < m_guideLines.Count(); ++i)
        if (const uint8_t Kind = m_guideLines.GetItems(i)->HitTest(X, Y))
            return Kind;
    return 0;
}

void TScreenListMg::BeginGuideLineMove(double X, double Y) {
    for (int32_t i = 0; i < m_guideLines.Count(); ++i) {
        TGuideLine* G = m_guideLines.GetItems(i);
        if (G->HitTest(X, Y)) {
            G->BeginMove();
            return;
        }
    }
}

void TScreenListMg::DeleteMovingGuideLine() {
    for (int32_t i = 0; i < m_guideLines.Count(); ++i)
        if (m_guideLines.GetItems(i)->Moving) {
            m_guideLines.Delete(i);
            // Stops after one line; the deletion has shifted the rest, and going on with the same
            // index would skip one.
            return;
        }
}

void TScreenListMg::ClearGuideLineMoves() {
    for (int32_t i = 0; i < m_guideLines.Count(); ++i)
        m_guideLines.GetItems(i)->Moving = false;
}

// ---- barcodes edited in place ----

namespace {

bool isBarcodeKind(uint8_t Kind) {
    return Kind == gkBarcode || Kind == gkBarcode2D;
}

} // namespace

// Searches from the bottom up, unlike HitTest, and a success also records the barcode as the one
// being edited.
bool TScreenListMg::FindBarcodeAt(double X, double Y) {
    for (int32_t i = 0; i < m_glyphs->Count(); ++i)
        if (IsOverBarcode(i, X, Y))
            return true;
    return false;
}

bool TScreenListMg::IsOverBarcode(int32_t Index, double X, double Y) {
    TGlyph_Ge* Entry = GetItem(Index);
    if (!Entry || !isBarcodeKind(kindOf(Entry)) ||
        !Entry->GetRealGlyph()->IsInEditArea(RoundEven(X), RoundEven(Y)))
        return false;
    // Set only on a hit; a miss leaves the earlier index standing until SelectAt or a reload
    // clears it.
    m_barcodeEditIndex = Index;
    return true;
}

// Kind is always set, with 0 for a bad index. For objects other than barcodes the remaining
// outputs are left untouched, so check Kind before reading them.
void TScreenListMg::GetBarcodeEditInfo(int32_t Index, QPoint& Position, uint8_t& BarcodeType,
                                       uint8_t& Kind, QString& Text) {
    Kind = 0;
    TGlyph_Ge* Entry = GetItem(Index);
    if (!Entry)
        return;
    Kind = kindOf(Entry);
    if (!isBarcodeKind(Kind))
        return;
    m_barcodeEditIndex = Index;
    const TDoubleRect R = boundsOf(Entry);
    // Rounded document coordinates, not view pixels.
    Position = QPoint(RoundEven(R.Left), RoundEven(R.Top));
    if (auto* Linear = dynamic_cast<TBarCodeData*>(Entry->GetData())) {
        BarcodeType = static_cast<uint8_t>(Linear->BarcodeType);
        Text = Linear->BCText;
    } else if (auto* Matrix = dynamic_cast<TBarcode2DData*>(Entry->GetData())) {
        // A 2D barcode has no linear type to report, and 255 takes its place.
        BarcodeType = 255;
        Text = Matrix->Data;
    }
}

// Returns true only if the text was changed. The object comes from Index, yet the call is refused
// when nothing is selected.
bool TScreenListMg::SetBarcodeData(const QString& Text, int32_t Index) {
    TGlyph_Ge* Entry = GetItem(Index);
    if (!m_selection->Count() || !Entry)
        return false;
    TGlyphData_Ge* Data = Entry->GetData();
    if (auto* Linear = dynamic_cast<TBarCodeData*>(Data)) {
        // A linear barcode can test the text before taking it, so refused text never reaches the
        // data.
        if (Text == Linear->BCText || !Linear->IsValidData(Text))
            return false;
        Linear->BCText = Text;
        Linear->StandardText = Text;
        Linear->TextChanged = true;
        Linear->ChangeKind = 9;
        Linear->ChangeCode = 0;
        Entry->GetRealGlyph()->UpdateFromData(*Linear);
        return true;
    }
    if (auto* Matrix = dynamic_cast<TBarcode2DData*>(Data)) {
        if (Text.isEmpty() || Text == Matrix->Data)
            return false;
        // A 2D barcode is tested with the text already in place, so the old text is kept and put
        // back if the new one fails.
        const QString Old = Matrix->Data;
        Matrix->SetData(Text);
        if (!Matrix->IsDataValid()) {
            Matrix->SetData(Old);
            return false;
        }
        Matrix->ChangeKind = 9;
        Matrix->ChangeCode = 0;
        // The change marks are set before this call, so the glyph finds them when it refreshes
        // from the data.
        Entry->GetRealGlyph()->UpdateFromData(*Matrix);
        return true;
    }
    return false;
}

// ---- two faces ----

void TRectoVersoScreenListMg::LoadGlyphs(const TGlyphDataGroups& Faces) {
    for (int32_t f = faceCount() - 1; f >= 0; --f) {
        setFace(f);
        freeGlyphs();
        if (f < static_cast<int32_t>(Faces.size()))
            for (TGlyphData_Ge* D : Faces[static_cast<size_t>(f)])
                if (TGlyph_Ge* G = makeGlyph(D))
                    m_glyphs->Add(G);
        wrapEntries();
    }
    // The loop leaves face 0 current, so the chosen face is put back.
    setFace(m_face);
}

void TRectoVersoScreenListMg::DeselectAllFaces() {
    for (int32_t f = 0; f < faceCount(); ++f) {
        // Uses setFace and not SelectFace, so that m_face still holds the user's choice for the
        // switch back.
        setFace(f);
        DeselectAll();
    }
    setFace(m_face);
}

void TRectoVersoScreenListMg::SelectFace(int32_t Index) {
    if (Index < 0 || Index >= faceCount())
        return;
    m_face = Index;
    setFace(Index);
}

// Allows one stripe for the whole label: if a face already has one, the call does nothing. The new
// stripe goes to the second face, whichever face is current, and is not selected.
void TRectoVersoScreenListMg::AddStripe(TStripeData* Data) {
    if (!Data)
        return;
    for (int32_t f = 0; f < faceCount(); ++f)
        for (TGlyph_Ge* G : faceGlyphs(f))
            if (kindOf(G) == gkStripe)
                return;
    // With a single face there is no list 1 to add to.
    if (faceCount() < 2)
        return;
    if (TGlyph_Ge* G = makeGlyph(Data))
        faceGlyphs(1).Add(G);
}

} // namespace vantu::designer

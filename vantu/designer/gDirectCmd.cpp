/*
 * Carries out the designer's edits of the selected objects (delete, paste, lock, turn, align,
 * reorder) and takes the records that undo and redo work from. An edit typically records the
 * selection, changes the view and the document, then has the modified state, the status texts and
 * the window's view brought up to date. Records find their objects by index in the list, not by
 * pointer, so undo and redo count on the list standing as the command left it. Objects taken out
 * by undoing a paste or an insertion are held by the command until redo. The zoom and view angle
 * commands at the end record nothing.
 */
#include "vantu/designer/gDirectCmd.h"

#include "vantu/designer/gChildEvents.h"
#include "vantu/designer/gChildwin.h"
#include "vantu/designer/gDocument.h"
#include "vantu/designer/gScreenListMg.h"
#include "vantu/designer/gScreenView.h"
#include "vantu/document/gCalque.h"
#include "vantu/document/gDefaultPropertiesVisitor.h"
#include "vantu/document/gKClipBoard.h"
#include "vantu/document/gLineData.h"
#include "vantu/document/gMemento.h"
#include "vantu/objects/gText.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace vantu::designer {

namespace {

// Null records are skipped, so a position in the result matches a position in Records only when
// none is null.
std::vector<int32_t> itemIndexes(const TZMementoList& Records) {
    std::vector<int32_t> Indexes;
    for (document::TMemento* M : Records)
        if (M)
            Indexes.push_back(M->ItemIndex);
    return Indexes;
}

// A new copy starts the paste offset again at 15.
void copyToClipboards(TScreenView& View, TDocument& Document) {
    if (document::TKCLipboard* Clipboard = document::DesignerClipboard())
        Clipboard->Clear();
    View.CopySelection();
    Document.CopySelection();
}

} // namespace

TDirectCmd::TDirectCmd(TMDIChild* Child) : TRecordsCmd(Child, Child->Document.get()) {}

TScreenView* TDirectCmd::view() const {
    return ChildWindow()->View.get();
}

void TDirectCmd::Apply() {
    Document()->UpdateModifiedState();
    view()->RefreshStatus();
}

// ---- delete and cut ----

bool TDeleteObjectCmd::Run() {
    // The records are taken while the objects still exist; they hold the copies and indexes Undo
    // needs. When the view deletes nothing, the document is left alone and the caller gets False.
    Document()->CreateMementos(BeforeRecords(), document::mkDelete);
    if (!view()->DeleteSelection())
        return false;
    Document()->DeleteSelection();
    Apply();
    ChildWindow()->ReloadView();
    return true;
}

void TDeleteObjectCmd::Undo() {
    // The records come in the order the objects were selected; they go back by ascending item
    // index, so that each one lands where it was and the indexes above it stay right.
    std::vector<const document::TDeleteMemento*> Deleted;
    for (document::TMemento* M : BeforeRecords())
        if (auto* D = dynamic_cast<const document::TDeleteMemento*>(M); D && D->SavedCopy)
            Deleted.push_back(D);
    std::stable_sort(Deleted.begin(), Deleted.end(),
                     [](const auto* A, const auto* B) { return A->ItemIndex < B->ItemIndex; });
    // A record that cannot go back where it was changes nothing: the list stays as it is and
    // the entry stays to be undone.
    const document::TCalque* Layer = Document()->Layers().CurrentCalque();
    // The limit grows by one with each object put back. With 3 objects left and records for 1 and
    // 4, index 1 is checked against 3 and index 4 against 3 + 1, so both pass; a record for 5 in
    // place of 4 would raise. Without a current layer the count is 0.
    const int32_t Count = Layer ? Layer->Count() : 0;
    for (size_t k = 0; k < Deleted.size(); ++k)
        if (Deleted[k]->ItemIndex < 0 || Deleted[k]->ItemIndex > Count + static_cast<int32_t>(k))
            raiseListIndexError(Deleted[k]->ItemIndex);
    Document()->ClearSelection();
    for (const document::TDeleteMemento* D : Deleted)
        Document()->InsertCopy(D->ItemIndex, *D->SavedCopy);
    ChildWindow()->ReloadView();
}

// No new records are taken: the indexes from Run fit again because Undo put the objects back at
// them. All are selected first and deleted in one call, so no index shifts in between.
void TDeleteObjectCmd::Redo() {
    Document()->ClearSelection();
    for (const int32_t Index : itemIndexes(BeforeRecords()))
        Document()->SelectIndex(Index);
    Document()->DeleteSelection();
    ChildWindow()->ReloadView();
}

bool TCutObjectCmd::Run() {
    // Copying comes first, since the deletion takes the selected objects away. The clipboards are
    // therefore replaced even when nothing can be deleted.
    copyToClipboards(*view(), *Document());
    return TDeleteObjectCmd::Run();
}

void TCopyObjectCmd::Apply() {
    copyToClipboards(*view(), *Document());
}

// ---- paste ----

namespace {

void moveGlyphData(TGlyphData_Ge& G, double DX, double DY) {
    G.SetXOrigin(G.XOrigin + DX);
    G.SetYOrigin(G.YOrigin + DY);
    // A line's end point gets the same shift as its origin, which keeps its length and direction.
    if (auto* L = dynamic_cast<document::TLineData*>(&G)) {
        L->XEnd += DX;
        L->YEnd += DY;
    }
}

} // namespace

bool TPasteObjectCmd::Run() {
    std::unique_ptr<TZGlyphDataList> Pasted = Document()->Paste();
    if (!Pasted || Pasted->Count() == 0)
        return false;
    if (document::TKCLipboard* Clipboard = document::DesignerClipboard()) {
        // The file names decide whether this is the source document, without regard to case. There
        // the first paste after a copy lands 15 to the right and below, the next one 30, so that
        // copies don't cover each other.
        if (Clipboard->SourceDocument.compare(Document()->FileName(), Qt::CaseInsensitive) != 0) {
            for (TGlyphData_Ge* G : *Pasted)
                G->ClearVariableName();
        } else {
            for (TGlyphData_Ge* G : *Pasted)
                moveGlyphData(*G, Clipboard->PasteOffset, Clipboard->PasteOffset);
            Clipboard->IncPasteOffset();
        }
    }
    return finishPaste(*Pasted);
}

bool TPasteObjectCmd::RunAt(const TDoublePoint& Point, bool Relative) {
    std::unique_ptr<TZGlyphDataList> Pasted = Document()->Paste();
    if (!Pasted || Pasted->Count() == 0)
        return false;
    // With Point (100, 60) and an origin at (40, 10), a relative paste gives (140, 70), an
    // absolute one (100, 60). In the absolute case each object is moved by its own distance, so
    // several pasted objects all end with the same origin.
    for (TGlyphData_Ge* G : *Pasted)
        if (Relative)
            moveGlyphData(*G, Point.X, Point.Y);
        else
            moveGlyphData(*G, Point.X - G->XOrigin, Point.Y - G->YOrigin);
    return finishPaste(*Pasted);
}

// Both callers have already turned away an empty paste and moved the objects, so the records
// describe them at their final places. The modified marks must be set before Apply, which hands
// them on to the document.
bool TPasteObjectCmd::finishPaste(const TZGlyphDataList& Pasted) {
    Result = Pasted.Count() == 1 ? 1 : 2;
    Document()->CreateMementos(BeforeRecords(), document::mkCreate);
    Document()->SetSelectionModified(true);
    Apply();
    ChildWindow()->ReloadView();
    return true;
}

void TPasteObjectCmd::Undo() {
    // The grips go before the objects: a text's grip still reads its data when it ends.
    view()->DeselectAll();
    Document()->ClearSelection();
    m_removed.Clear();
    std::vector<int32_t> Indexes = itemIndexes(BeforeRecords());
    // From the last: the indexes below stay valid.
    std::sort(Indexes.rbegin(), Indexes.rend());
    // The removed objects land in m_removed in the order of Indexes, highest first: records 3, 5,
    // 4 give 5, 4, 3. Redo relies on this order.
    Document()->RemoveGlyphData(Indexes, m_removed);
    ChildWindow()->ReloadView();
}

// The objects held after an undo are in neither the document nor the records, so they are added
// here. The pointers are lent: the next Undo or Redo clears m_removed and ends them.
void TPasteObjectCmd::CollectHeldCopies(std::vector<TGlyphData_Ge*>& Copies) const {
    TDirectCmd::CollectHeldCopies(Copies);
    for (TGlyphData_Ge* G : m_removed)
        Copies.push_back(G);
}

void TPasteObjectCmd::Redo() {
    Document()->ClearSelection();
    std::vector<int32_t> Indexes = itemIndexes(BeforeRecords());
    // The same descending sort as in Undo, so that Indexes[k] is again the place of removed object
    // k.
    std::sort(Indexes.rbegin(), Indexes.rend());
    // The removed object k came from Indexes[k]; they go back from the lowest index up.
    for (int32_t k = m_removed.Count() - 1; k >= 0; --k)
        Document()->InsertCopy(Indexes[static_cast<size_t>(k)], *m_removed.GetItem(k));
    m_removed.Clear();
    ChildWindow()->ReloadView();
}

// ---- lock, rotation, alignment and order ----

void TDirectCmd::reselect() {
    Document()->ClearSelection();
    for (const int32_t Index : itemIndexes(BeforeRecords()))
        Document()->SelectIndex(Index);
}

// The document decides: when none of its objects changes, the view is not touched. Run and Redo,
// also those inherited by the unlocking command, reach the right direction through this override.
bool TLockObjectCmd::change() {
    if (!Document()->LockSelection())
        return false;
    view()->LockSelection();
    return true;
}

bool TUnLockObjectCmd::change() {
    if (!Document()->UnlockSelection())
        return false;
    view()->UnlockSelection();
    return true;
}

bool TLockObjectCmd::Run() {
    Document()->CreateMementos(BeforeRecords(), document::mkLock);
    if (!change())
        return false;
    Result = 1;
    Document()->SetSelectionModified(true);
    ChildWindow()->ReloadView();
    return true;
}

void TLockObjectCmd::Undo() {
    // The records hold each object's former state: an object locked before stays locked.
    Document()->RestoreMementos(BeforeRecords());
    reselect();
    ChildWindow()->ReloadView();
}

// The view is reloaded with the selection in place before change(), because the view's part of the
// change works on its own selected objects.
void TLockObjectCmd::Redo() {
    reselect();
    ChildWindow()->ReloadView();
    change();
}

bool TChangeAttributCmd::Begin() {
    Document()->CreateMementos(BeforeRecords(), document::mkAttributes);
    return BeforeRecords().Count() > 0;
}

bool TDirectRotateCmd::Run(uint8_t Code) {
    Document()->CreateMementos(BeforeRecords(), document::mkAttributes);
    // The view and the status are refreshed whether or not anything turned; the answer only tells
    // the caller.
    const bool Turned = Document()->RotateSelection(Code);
    ChildWindow()->ReloadView();
    Apply();
    return Turned;
}

bool TDblClickSelectAllCmd::Run() {
    Begin();
    view()->SelectWholeText();
    view()->RedrawAll();
    return true;
}

// The attributes are recorded before the text is dropped, so undo has the former ones. On -1 the
// document is not marked as modified.
int32_t TDropInObjectCmd::Run(double X, double Y) {
    Begin();
    const int32_t Index = view()->PasteTextAt(X, Y);
    if (Index == -1)
        return -1;
    Document()->SetSelectionModified(true);
    Apply();
    return Index;
}

bool TDeleteSelTextCmd::Run() {
    Begin();
    const objects::TText* Text = view()->ListManager->EditedText();
    if (!Text)
        return false;
    // Read before the key is typed, since typing removes the selected characters and with them the
    // answer.
    Result = Text->SelectionActive ? 1 : 0;
    // The editor takes the key as typed: it removes the selected characters when there are
    // any, else the one after the caret.
    if (!view()->TypeInSelection(kcDelete, 0))
        return false;
    view()->RedrawAll();
    Document()->SetSelectionModified(true);
    Apply();
    return true;
}

// ---- removing an emptied text, inserting a glyph ----

bool TDeleteVoidTextCmd::Run(int32_t Index) {
    // The text is selected alone in both view and document, so that a single record is made and
    // only that object goes.
    TScreenView* View = view();
    View->RememberSelection();
    View->DeselectAll();
    Document()->ClearSelection();
    View->SelectByIndex(Index);
    Document()->SelectIndex(Index);
    Document()->CreateMementos(BeforeRecords(), document::mkDelete);
    View->DeleteSelection();
    Document()->DeleteSelection();
    // The remembered indexes must allow for the gap before they select again: with object 2
    // removed, the one formerly at 4 is found at 3.
    View->AdjustRememberedIndexes(Index);
    Document()->ClearSelection();
    for (const int32_t Kept : View->ListManager->SavedSelection())
        Document()->SelectIndex(Kept);
    Apply();
    ChildWindow()->ReloadView();
    return true;
}

void TSetDefaultProperties::Apply() {
    TZList<TGlyphData_Ge> Selected;
    Document()->GetSelection(Selected);
    // Returns after the first object; with nothing selected the defaults stay as they are.
    for (TGlyphData_Ge* First : Selected) {
        document::TDefaultPropertiesVisitor Defaults;
        First->Accept(Defaults);
        return;
    }
}

TInsertGlyphCmd::TInsertGlyphCmd(TMDIChild* Child, const TGlyphData_Ge& Data)
    : TDirectCmd(Child), m_data(Data.Clone()) {}

void TInsertGlyphCmd::Apply() {
    Document()->ClearSelection();
    const document::TFormat* Format = view()->Format.get();
    const double Width = Format ? Format->Width : 0, Height = Format ? Format->Height : 0;
    // nearbyint rounds halves to the even number in the default rounding mode: a width of 405
    // gives 202.5, then 202, then 151.5, and the origin is 152. Without a format the origin is (0,
    // 0).
    m_data->SetXOrigin(std::nearbyint(0.75 * std::nearbyint(Width / 2)));
    m_data->SetYOrigin(std::nearbyint(0.75 * std::nearbyint(Height / 2)));
    Document()->InsertCopy(-1, *m_data);
    Document()->CreateMementos(BeforeRecords(), document::mkCreate);
    TDirectCmd::Apply();
    ChildWindow()->ReloadView();
}

void TInsertGlyphCmd::Undo() {
    Document()->ClearSelection();
    // Counts on the inserted object being last again, as it is when later edits were undone first.
    // Keeping the object taken out, rather than the first data, lets Redo bring it back as it was
    // at the undo.
    if (std::unique_ptr<TGlyphData_Ge> Last = Document()->TakeLastGlyphData())
        m_data = std::move(Last);
    ChildWindow()->ReloadView();
}

void TInsertGlyphCmd::CollectHeldCopies(std::vector<TGlyphData_Ge*>& Copies) const {
    TDirectCmd::CollectHeldCopies(Copies);
    if (m_data)
        Copies.push_back(m_data.get());
}

void TInsertGlyphCmd::Redo() {
    Document()->ClearSelection();
    Document()->InsertCopy(-1, *m_data);
    ChildWindow()->ReloadView();
}

bool TAlignmentCmd::Run(uint8_t Code) {
    // The same kind of record is taken before and after the move, for undo and redo; the second
    // set is skipped when nothing moved.
    Document()->CreateMementos(BeforeRecords(), document::mkMove);
    if (!view()->AlignSelection(Code))
        return false;
    Document()->CreateMementos(AfterRecords(), document::mkMove);
    ChildWindow()->ReloadView();
    Apply();
    return true;
}

bool TOrderCmd::Run(uint8_t Code) {
    // The former places go to the after list: redo takes each object from there again.
    Document()->CreateMementos(AfterRecords(), document::mkOrder);
    if (!view()->OrderSelection(Code))
        return false;
    Document()->ChangeOrder(Code);
    Document()->CreateMementos(BeforeRecords(), document::mkOrder);
    ChildWindow()->ReloadView();
    Apply();
    return true;
}

// Example with A B C D E, From 3, 4 and To 0, 1: E and D come out in that order, D goes in at 0,
// then E at 1, giving D E A B C. Records without a partner in the other list are left out.
void TOrderCmd::moveObjects(const TZMementoList& From, const TZMementoList& To) {
    const std::vector<int32_t> Sources = itemIndexes(From);
    const std::vector<int32_t> Targets = itemIndexes(To);
    const size_t Count = std::min(Sources.size(), Targets.size());
    // Every moved object comes out first, from the highest index down, then goes in at its
    // new index from the lowest up: the objects that stay keep their order between them.
    std::vector<size_t> Pairs(Count);
    for (size_t i = 0; i < Count; ++i)
        Pairs[i] = i;
    std::sort(Pairs.begin(), Pairs.end(),
              [&](size_t A, size_t B) { return Sources[A] > Sources[B]; });
    std::vector<int32_t> Descending;
    for (const size_t i : Pairs)
        Descending.push_back(Sources[i]);
    document::TZOwnedGlyphDataList Removed;
    Document()->ClearSelection();
    Document()->RemoveGlyphData(Descending, Removed);
    // Removed object k belongs to pair Pairs[k], so its target is Targets[Pairs[k]]; the sort puts
    // the lowest target first. Later insertions are then higher up and leave the indexes already
    // selected valid.
    std::vector<size_t> Order(Count);
    for (size_t k = 0; k < Count; ++k)
        Order[k] = k;
    std::sort(Order.begin(), Order.end(),
              [&](size_t A, size_t B) { return Targets[Pairs[A]] < Targets[Pairs[B]]; });
    for (const size_t k : Order) {
        const int32_t Target = Targets[Pairs[k]];
        if (k < static_cast<size_t>(Removed.Count()) &&
            Document()->InsertCopy(Target, *Removed.GetItem(static_cast<int32_t>(k))))
            Document()->SelectIndex(Target);
    }
    ChildWindow()->ReloadView();
}

void TOrderCmd::Undo() {
    TDirectCmd::Undo();
    // The before list holds the new places and the after list the former ones, so undo moves from
    // before to after. Bringing object 0 of four to the front records 0 in the after list and 3 in
    // the before list.
    moveObjects(BeforeRecords(), AfterRecords());
}

void TOrderCmd::Redo() {
    TDirectCmd::Redo();
    moveObjects(AfterRecords(), BeforeRecords());
}

// ---- zoom and angle ----

void TZoomModeCmd::Apply() {
    // Indexed by m_mode, which must be 0 to 2; a new mode needs its text here in the same
    // position.
    static const char* const Texts[] = {"Full Page", "Full Width", "Full Height"};
    view()->ComputeZoom(m_mode, 0);
    Document()->SetZoomRate(QString::fromLatin1(Texts[m_mode]));
    view()->RedrawAll();
}

void TZoomPercentCmd::Run(int32_t Percent) {
    view()->ComputeZoom(zmPercent, Percent / 100.0);
    // The text is built from the zoom read back after ComputeZoom, not from Percent. Rounding
    // matters: 0.29 * 100 falls just under 29 in double precision and still reads "29%".
    Document()->SetZoomRate(QString::number(std::lround(view()->Zoom * 100)) + QLatin1Char('%'));
    view()->RedrawAll();
}

void TRotateViewCmd::Run(int32_t Angle) {
    view()->SetViewAngle(Angle);
    view()->RedrawAll();
}

} // namespace vantu::designer

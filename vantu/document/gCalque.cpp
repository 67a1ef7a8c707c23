/*
 * Holds the objects of one layer in stacking order and carries out the editing done on them. The
 * object list owns the objects while the selection only points at some of them, so an object that
 * leaves the list must leave the selection too. Mementos record a list position, and are applied
 * to the object that stands there. Undo and redo pass straight to the command manager, and the
 * queries towards the end walk the whole list, picking objects by kind or class.
 */
#include "vantu/document/gCalque.h"

#include "common/zConvert.h"
#include "common/zUtils.h"
#include "common/zVntIniFile.h"
#include "platform/error/EVantuError.h"
#include "platform/path/Path.h"
#include "vantu/document/DesignerValues.h"
#include "vantu/document/gBarCodeData.h"
#include "vantu/document/gBarcode2DData.h"
#include "vantu/document/gBitmapData.h"
#include "vantu/document/gCercleData.h"
#include "vantu/document/gDefaultPropertiesVisitor.h"
#include "vantu/document/gKClipBoard.h"
#include "vantu/document/gLineData.h"
#include "vantu/document/gMemento.h"
#include "vantu/document/gRectData.h"
#include "vantu/document/gStripeData.h"
#include "vantu/document/gSystemInfos.h"
#include "vantu/document/gTextData.h"
#include "vantu/document/gTextEngine.h"

#include <QClipboard>
#include <QDir>
#include <QFileInfo>
#include <QGuiApplication>
#include <QImage>
#include <QMimeData>

#include <algorithm>
#include <set>

namespace vantu::document {

const filer::TClassInfo& TCalque::StaticClassInfo() {
    using namespace filer::published;
    static const filer::TClassInfo info = filer::TClassInfo::Of<TCalque, filer::TComponent>(
        "TCalque", {
                       Integer("CalqueIndex", &TCalque::CalqueIndex),
                       Boolean("SelectedCalque", &TCalque::SelectedCalque),
                       String("CalqueName", &TCalque::CalqueName),
                       Integer("Version", &TCalque::Version),
                   });
    return info;
}

TCalque::TCalque(filer::TComponent* Owner) : filer::TComponent(Owner), Version(ProgramVersion) {}

TCalque::~TCalque() {
    // The objects go first, then the undo list.
    m_selection.Clear();
    // The selection points into this list, so it is emptied before the objects are destroyed.
    m_glyphDataList.Clear();
}

// The list takes ownership; the returned pointer is borrowed and holds good only while the object
// stays in the list.
TGlyphData_Ge* TCalque::AddGlyphData(std::unique_ptr<TGlyphData_Ge> G) {
    return m_glyphDataList.GetItem(m_glyphDataList.Add(std::move(G)));
}

// Makes the object a drawing tool asks for and adds it at the end of the list, the front of the
// drawing. Both picture tools give the same class. Any other tool gives null and leaves the layer
// unchanged.
TGlyphData_Ge* TCalque::CreateGlyphData(int32_t Tool, double X, double Y) {
    std::unique_ptr<TGlyphData_Ge> g;
    switch (Tool) {
    case dtLine:
        g = TLineData::CreateAt(X, Y);
        break;
    case dtRectangle:
        g = TRectData::CreateAt(X, Y);
        break;
    case dtEllipse:
        g = TCercleData::CreateAt(X, Y);
        break;
    case dtText:
        g = TTextData::CreateAt(X, Y);
        break;
    case dtBarcode:
        g = TBarCodeData::CreateAt(X, Y);
        break;
    case dtPicture:
    case dtScannedPicture:
        g = TBitmapData::CreateAt(X, Y);
        break;
    case dtBarcode2D:
        g = TBarcode2DData::CreateAt(X, Y);
        break;
    case dtStripe:
        g = TStripeData::CreateAt(X, Y);
        break;
    default:
        return nullptr;
    }
    // The defaults are applied before the object joins the list, so the tip handler and the caller
    // see them in place.
    TDefaultPropertiesVisitor visitor;
    visitor.Mode = 1;
    g->Accept(visitor);
    TGlyphData_Ge* made = AddGlyphData(std::move(g));
    showEanStandardTip(*made);
    return made;
}

// A negative index or an empty layer means append. Any other index is passed on as it is, so the
// caller has to keep it in range.
TGlyphData_Ge* TCalque::InsertGlyphData(int32_t Index, std::unique_ptr<TGlyphData_Ge> G) {
    if (Index < 0 || m_glyphDataList.Count() == 0)
        return AddGlyphData(std::move(G));
    m_glyphDataList.Insert(Index, std::move(G));
    return m_glyphDataList.GetItem(Index);
}

void TCalque::MoveGlyphData(int32_t From, int32_t To) {
    m_glyphDataList.Move(From, To);
}

// The caller gets clones, in the order of Indexes, and the originals are freed. The indexes refer
// to the list as it stood before the call.
void TCalque::RemoveGlyphData(const std::vector<int32_t>& Indexes, TZOwnedGlyphDataList& List) {
    for (int32_t index : Indexes) {
        TGlyphData_Ge* g = m_glyphDataList.GetItem(index);
        if (!g)
            continue;
        List.Add(g->Clone());
        m_selection.Remove(g);
        m_glyphDataList.Free(index);
    }
    // Closing the gaps only now keeps the later indexes valid: with 1 and 3, packing after the
    // first would make 3 another object's position.
    m_glyphDataList.Pack();
}

// Returns a clone, not the object itself, so pointers to the old last object must not be used
// afterwards. Null when the layer is empty.
std::unique_ptr<TGlyphData_Ge> TCalque::TakeLastGlyphData() {
    if (m_glyphDataList.Count() == 0)
        return nullptr;
    TGlyphData_Ge* last = m_glyphDataList.Last();
    std::unique_ptr<TGlyphData_Ge> copy = last->Clone();
    m_selection.Remove(last);
    m_glyphDataList.Delete(m_glyphDataList.Count() - 1);
    return copy;
}

TGlyphData_Ge* TCalque::GetLastGlyphData() const {
    return m_glyphDataList.Count() ? m_glyphDataList.Last() : nullptr;
}

void TCalque::GetAllGlyphData(TZList<TGlyphData_Ge>& List) const {
    for (TGlyphData_Ge* g : m_glyphDataList)
        List.Add(g);
}

// Locked objects stay in the layer and only lose their selection. The others move to Kept,
// ownership included, in reverse selection order; without Kept they are destroyed.
void TCalque::DeleteSelection(TZOwnedGlyphDataList* Kept) {
    for (int32_t i = m_selection.Count() - 1; i >= 0; --i) {
        TGlyphData_Ge* g = m_selection.GetItem(i);
        g->Selected = false;
        if (g->Locked)
            continue;
        std::unique_ptr<TGlyphData_Ge> removed = m_glyphDataList.Extract(g);
        if (Kept && removed)
            Kept->Add(std::move(removed));
    }
    m_selection.Clear();
}

// Membership is checked before the object is touched; for one that is not in this layer the answer
// is -1.
int32_t TCalque::RefreshGlyphData(TGlyphData_Ge* G) {
    return Contains(G) ? G->Notify() : -1;
}

// Keeps the object's flag and the selection list in step. Selecting an object again adds no second
// entry and shows no tip.
void TCalque::Select(TGlyphData_Ge* G) {
    G->Selected = true;
    if (m_selection.IndexOf(G) < 0) {
        m_selection.Add(G);
        showEanStandardTip(*G);
    }
}

void TCalque::SelectIndex(int32_t Index) {
    Select(m_glyphDataList.GetItem(Index));
}

void TCalque::SelectAllSelectable() {
    for (TGlyphData_Ge* g : m_glyphDataList) {
        if (!g->IsSelectable())
            continue;
        g->Selected = true;
        if (m_selection.IndexOf(g) < 0)
            m_selection.Add(g);
    }
}

void TCalque::SelectList(const TZList<TGlyphData_Ge>& List) {
    for (TGlyphData_Ge* g : List) {
        // The selection may hold only objects this layer owns, so those of other layers are passed
        // over.
        if (!g || !Contains(g))
            continue;
        g->Selected = true;
        m_selection.Add(g);
    }
}

void TCalque::Deselect(TGlyphData_Ge* G) {
    G->Selected = false;
    m_selection.Remove(G);
}

void TCalque::DeselectAll() {
    for (TGlyphData_Ge* g : m_selection)
        g->Selected = false;
    m_selection.Clear();
}

void TCalque::GetSelection(TZList<TGlyphData_Ge>& List) const {
    for (TGlyphData_Ge* g : m_selection)
        List.Add(g);
}

// Gives 0 for nothing selected, the object's own kind for one, 1 for two objects and 2 for three
// or more.
uint8_t TCalque::GetSelectionKind() const {
    switch (m_selection.Count()) {
    case 0:
        return 0;
    case 1:
        return m_selection.First()->GetKind();
    case 2:
        return 1;
    default:
        return 2;
    }
}

// Bit 0 alone means an empty selection. One object gives the bit of its kind, so kind 5 gives
// 0x20, plus 0x2000 when it is locked; a single unlocked object carries no lock bit.
uint32_t TCalque::GetSelectionFlags() const {
    constexpr uint32_t lockedOnly = 0x2000, unlocked = 0x4000, mixed = 0x8000;
    const int32_t count = m_selection.Count();
    if (count == 0)
        return 1;
    if (count == 1) {
        const TGlyphData_Ge* g = m_selection.First();
        return (1u << (g->GetKind() & 31)) | (g->Locked ? lockedOnly : 0);
    }
    uint32_t flags = count == 2 ? 0x2 : 0x4;
    // Two locked objects give 0x2002 and two unlocked ones 0x4002. A locked one followed by an
    // unlocked one goes from 0x2002 to 0x8002, as the mixed bit replaces the earlier one.
    for (const TGlyphData_Ge* g : m_selection) {
        if (g->Locked) {
            if (flags & lockedOnly)
                continue;
            if (flags & unlocked)
                flags = (flags & ~unlocked) | mixed;
            else
                flags |= lockedOnly;
        } else if (flags & lockedOnly) {
            flags = (flags & ~lockedOnly) | mixed;
        } else {
            flags |= unlocked;
        }
    }
    return flags;
}

void TCalque::SetSelectionModified(bool Value) {
    for (TGlyphData_Ge* g : m_selection)
        g->Modified = Value;
}

// True when at least one object was not locked before.
bool TCalque::LockSelection() {
    bool changed = false;
    for (TGlyphData_Ge* g : m_selection)
        if (!g->Locked) {
            g->Lock();
            changed = true;
        }
    return changed;
}

bool TCalque::UnlockSelection() {
    bool changed = false;
    for (TGlyphData_Ge* g : m_selection)
        if (g->Locked) {
            g->Unlock();
            changed = true;
        }
    return changed;
}

bool TCalque::RotateSelection(uint8_t Mode) {
    bool result = false;
    for (TGlyphData_Ge* g : m_selection) {
        result = g->Rotate(Mode);
        g->Notify();
    }
    return result;
}

// The end of the list is the front of the drawing. In all four modes every selected object is
// marked modified, even one that cannot move any further.
void TCalque::ChangeOrder(uint8_t Mode) {
    switch (Mode) {
    case omBringToFront:
        for (TGlyphData_Ge* g : m_selection) {
            m_glyphDataList.Move(m_glyphDataList.IndexOf(g), m_glyphDataList.Count() - 1);
            g->Modified = true;
        }
        break;
    case omSendToBack:
        // Runs backwards because each object moved to position 0 lands before the earlier ones.
        // With B and D selected in A B C D, D goes first (D A B C), then B (B D A C), which keeps
        // B before D.
        for (int32_t i = m_selection.Count() - 1; i >= 0; --i) {
            TGlyphData_Ge* g = m_selection.GetItem(i);
            m_glyphDataList.Move(m_glyphDataList.IndexOf(g), 0);
            g->Modified = true;
        }
        break;
    case omOneStepForward:
    case omOneStepBackward: {
        std::vector<int32_t> positions;
        for (TGlyphData_Ge* g : m_selection) {
            positions.push_back(m_glyphDataList.IndexOf(g));
            g->Modified = true;
        }
        // The object nearest the goal steps first. With A and B selected in A B C, stepping
        // forward from 1 and then 0 gives A C B and C A B. Starting from 0 would give B A C and B
        // C A, carrying A two places and B the wrong way.
        if (Mode == omOneStepForward)
            std::sort(positions.begin(), positions.end(), std::greater<>());
        else
            std::sort(positions.begin(), positions.end());
        // Positions are not updated between the steps: two adjacent selected objects at an
        // end exchange with each other.
        for (int32_t p : positions) {
            if (Mode == omOneStepForward && p < m_glyphDataList.Count() - 1)
                m_glyphDataList.Exchange(p, p + 1);
            else if (Mode == omOneStepBackward && p > 0)
                m_glyphDataList.Exchange(p, p - 1);
        }
        break;
    }
    default:
        break;
    }
}

void TCalque::CreateMementos(TZMementoList& List, uint8_t Kind) const {
    for (TGlyphData_Ge* g : m_selection) {
        // Locked objects take no part in an edit, so they need no memento, except when the locking
        // itself is what changes.
        if (g->Locked && Kind != mkLock)
            continue;
        std::unique_ptr<TMemento> m = g->CreateMemento(Kind);
        if (!m)
            continue;
        // ApplyMemento looks the object up by this position, so it reaches the same object only
        // while the list has the order it has here.
        m->LayerIndex = CalqueIndex;
        m->ItemIndex = m_glyphDataList.IndexOf(g);
        List.Add(std::move(m));
    }
}

TGlyphData_Ge* TCalque::ApplyMemento(TMemento& M) {
    TGlyphData_Ge* g = m_glyphDataList.GetItem(M.ItemIndex);
    g->RestoreMemento(M);
    return g;
}

void TCalque::AddCommand(std::unique_ptr<TUndoableCmd> Cmd) {
    m_commandManager.Add(std::move(Cmd));
}

bool TCalque::MergeCommand(std::unique_ptr<TUndoableCmd> Cmd) {
    return m_commandManager.MergeCommand(std::move(Cmd));
}

void TCalque::Undo() {
    m_commandManager.Undo();
}

void TCalque::Redo() {
    m_commandManager.Redo();
}

bool TCalque::CanUndo() const {
    return m_commandManager.CanUndo();
}

bool TCalque::CanRedo() const {
    return m_commandManager.CanRedo();
}

void TCalque::DropEditCharCommand() {
    m_commandManager.DropEditCharCommand();
}

void TCalque::LockInNextCommand(const TZMementoList& List) {
    m_commandManager.MarkLockedInNext(List);
}

void TCalque::UnlockInNextCommand(const TZMementoList& List) {
    m_commandManager.MarkUnlockedInNext(List);
}

// Hands over clones, so later edits in the layer do not reach what was copied.
void TCalque::CopySelection() {
    TKCLipboard* clipboard = DesignerClipboard();
    if (!clipboard)
        return;
    auto copies = std::make_unique<TZOwnedGlyphDataList>();
    for (TGlyphData_Ge* g : m_selection)
        copies->Add(g->Clone());
    clipboard->SetGlyphDataList(std::move(copies));
}

// Returns the objects it added, or null when nothing was pasted. The list only refers to them; the
// layer owns them.
std::unique_ptr<TZGlyphDataList> TCalque::Paste() {
    TKCLipboard* clipboard = DesignerClipboard();
    if (!clipboard)
        return nullptr;
    auto result = std::make_unique<TZGlyphDataList>();
    if (clipboard->HasForeignContent()) {
        pasteForeignContent(*result);
        // The new objects become the designer's own copy, so the next paste repeats them.
        if (result->Count() > 0) {
            clipboard->Clear();
            auto copies = std::make_unique<TZOwnedGlyphDataList>();
            for (TGlyphData_Ge* g : *result)
                copies->Add(g->Clone());
            clipboard->SetGlyphDataList(std::move(copies));
        }
    } else {
        DeselectAll();
        // The held objects are cloned again for each paste, so they can be pasted repeatedly. A
        // copy of a locked object arrives unlocked.
        for (TGlyphData_Ge* held : clipboard->GetGlyphDataList()) {
            std::unique_ptr<TGlyphData_Ge> copy = held->Clone();
            copy->Unlock();
            result->Add(AddGlyphData(std::move(copy)));
        }
    }
    if (result->Count() == 0)
        return nullptr;
    return result;
}

// Turns content from outside the designer into one new object. Text wins when both text and an
// image are offered.
void TCalque::pasteForeignContent(TZGlyphDataList& Result) {
    auto* app = qobject_cast<QGuiApplication*>(QCoreApplication::instance());
    const QMimeData* content = app ? QGuiApplication::clipboard()->mimeData() : nullptr;
    if (!content)
        return;
    if (content->hasText()) {
        auto* text = dynamic_cast<TTextData*>(CreateGlyphData(dtText, 0, 0));
        if (!text)
            return;
        // Every row opens with its start character, which the layout does not show, as the
        // rows the editor pastes; the count is that of the space-led text the root run covers.
        const QString all = QStringLiteral(" ") + content->text();
        text->Lines.clear();
        for (const QString& line : ValueLines(content->text()))
            text->Lines.append(QChar(StartCharCode) + line);
        // For "ab", a line break and "cd", the text with its leading space has 6 characters, so
        // the value is 7.
        text->RootVarField = static_cast<int32_t>(all.size()) + 1;
        text->NodeCount = 0;
        text->RootFontIndex = 0;
        TTextFactory* factory = text->Factory();
        const TFont fallback = factory ? *factory->GetDefaultFont() : TFont();
        TSystemInfos infos;
        text->SetFontName(infos.FontForText(all, 0, fallback)->Name);
        text->FontColor = 0;
        text->SetFontSize(12);
        text->Charset = 0;
        text->SetFontStyle(0);
        // Rows and font were set directly on the object, so its layout has to be made anew from
        // them.
        text->RebuildLayout = true;
        Result.Add(text);
        return;
    }
    if (!content->hasImage())
        return;
    const QImage image = qvariant_cast<QImage>(content->imageData());
    if (image.isNull())
        return;
    QString folder = GetImagesDirectoryOnDisk();
    if (!folder.endsWith('/'))
        folder += '/';
    if (const QString failure = MakeFolder(folder); !failure.isEmpty())
        throw EVantuError("EInOutError", failure.toStdString());
    const QString file = GetNewImageFileNameIn(folder);
    // The file is written before the object is made, so a failed save leaves no empty picture in
    // the layer.
    if (!image.save(file, "BMP"))
        return;
    if (TKCLipboard* clipboard = DesignerClipboard())
        clipboard->AddTempFile(file);
    TGlyphData_Ge* picture = CreateGlyphData(dtPicture, 0, 0);
    SetImageFile(picture, file);
    Result.Add(picture);
}

// The class alone does not decide, as a TBitmapData can also hold a metafile; the kind is compared
// without its top bit.
bool TCalque::HasAcquireImage() const {
    for (TGlyphData_Ge* g : m_glyphDataList)
        if (auto* b = dynamic_cast<TBitmapData*>(g);
            b && (g->GetKind() & 0x7F) == gkBitmap && b->Acquire)
            return true;
    return false;
}

void TCalque::SetImageFile(TGlyphData_Ge* G, const QString& FileName) {
    if (auto* b = dynamic_cast<TBitmapData*>(G))
        b->SetPathFileName(FileName);
}

// Matches each object's variable name, as one whole string and in any letter case, with the
// counters, and notes on the counter whether a text or a TBarCodeData uses it. The result only
// tells whether there are any counters.
bool TCalque::CheckFolioFields(TFolioInfoList& Counters) const {
    for (TGlyphData_Ge* g : m_glyphDataList) {
        const QString names = g->GetVariableNames();
        TFolioInfo* counter = nullptr;
        for (TFolioInfo* k : Counters)
            if (names.compare(k->GetName(), Qt::CaseInsensitive) == 0) {
                counter = k;
                break;
            }
        if (counter == nullptr)
            continue;
        if (auto* t = dynamic_cast<TTextData*>(g)) {
            // Asked now: the printer may have changed since the font was chosen.
            const TTextFactory* factory = t->Factory();
            const bool printerFont =
                factory != nullptr && factory->IsPrinterFontName(t->FontName) && t->NodeCount == 0;
            // One text outside the printer's fonts decides the status: printable is set only from
            // NotExamined, so it cannot replace NotPrintableByPrinter, whichever text comes first.
            if (!printerFont)
                counter->SetStatus(TFolioInfo::NotPrintableByPrinter);
            else if (counter->GetStatus() == TFolioInfo::NotExamined)
                counter->SetStatus(TFolioInfo::PrintableByPrinter);
        } else if (auto* b = dynamic_cast<TBarCodeData*>(g)) {
            // Appended for each object, so a type can appear more than once.
            counter->GetBarcodeTypes().push_back(b->BarcodeType);
        }
    }
    return Counters.Count() > 0;
}

void TCalque::showEanStandardTip(TGlyphData_Ge& G) {
    if (const TEanStandardTip& tip = designerValues().ShowEanStandardTip)
        tip(G, 0);
}

// Only texts in a printer font are changed, and each is notified after its ratio has been applied.
void TCalque::ApplyFontSubstitutions(const TPrinterFontRatios& Ratios) {
    for (TGlyphData_Ge* g : m_glyphDataList)
        if (auto* t = dynamic_cast<TTextData*>(g); t && t->IsPrinterFont()) {
            t->ApplyPrinterFontRatio(Ratios);
            t->Notify();
        }
}

// Adds to what Strings already holds, so several layers can fill one list. Letter case counts
// here, unlike in CheckFolioFields: Lot and LOT become two entries.
void TCalque::CollectDynamicsFieldNames(QStringList& Strings) const {
    for (TGlyphData_Ge* g : m_glyphDataList) {
        const QString names = g->GetVariableNames();
        if (!names.isEmpty() && !Strings.contains(names))
            Strings.append(names);
    }
}

// Skipping empty names leaves out embedded pictures, since TBitmapData gives its file name only
// while it is linked.
void TCalque::CollectLinkedFiles(QStringList& Strings) const {
    for (TGlyphData_Ge* g : m_glyphDataList) {
        const QString name = g->GetLinkedFileName();
        if (!name.isEmpty() && !Strings.contains(name))
            Strings.append(name);
    }
}

bool TCalque::IsModified() const {
    return std::any_of(m_glyphDataList.begin(), m_glyphDataList.end(),
                       [](const TGlyphData_Ge* g) { return g->Modified; });
}

void TCalque::ClearModified() {
    for (TGlyphData_Ge* g : m_glyphDataList)
        g->Modified = false;
}

std::set<TBarcodeEnum> TCalque::GetBarcodeTypes() const {
    std::set<TBarcodeEnum> types;
    for (TGlyphData_Ge* g : m_glyphDataList)
        if (auto* b = dynamic_cast<TBarCodeData*>(g))
            types.insert(b->BarcodeType);
    return types;
}

std::set<TBarcode2DEnum> TCalque::GetBarcode2DTypes() const {
    std::set<TBarcode2DEnum> types;
    for (TGlyphData_Ge* g : m_glyphDataList)
        if (auto* b = dynamic_cast<TBarcode2DData*>(g))
            types.insert(b->BarcodeType);
    return types;
}

// Bitmaps and metafiles both count, whether embedded or linked.
int32_t TCalque::GetImageCount() const {
    return static_cast<int32_t>(
        std::count_if(m_glyphDataList.begin(), m_glyphDataList.end(), [](const TGlyphData_Ge* g) {
            const uint8_t kind = g->GetKind() & 0x7F;
            return kind == gkBitmap || kind == gkMetafile;
        }));
}

// Gives the position of the stripe nearest the back of the drawing, or -1 when the layer has none.
int32_t TCalque::IndexOfStripe() const {
    for (int32_t i = 0; i < m_glyphDataList.Count(); ++i)
        if ((m_glyphDataList.GetItem(i)->GetKind() & 0x7F) == gkStripe)
            return i;
    return -1;
}

// Sets the first stripe to the format's width, converted from tenths of a millimetre to pixels. A
// layer without a stripe stays as it is.
void TCalque::SetStripeWidth(const TFormatData& Format) {
    const int32_t i = IndexOfStripe();
    if (i < 0)
        return;
    TGlyphData_Ge* stripe = m_glyphDataList.GetItem(i);
    stripe->SetWidth(TenthMMToPixel(Format.LabWidth));
    stripe->Notify();
}

} // namespace vantu::document

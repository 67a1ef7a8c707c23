/*
 * Holds one designer document in memory, with its layers, properties, printer name and label
 * format, and moves it to and from disk through TDocumentNtt. Edits are passed on to the layer
 * list or straight to the current layer, and many of these calls do nothing, or give a neutral
 * answer, when no layer is current. Next to the document's own file there is a working copy whose
 * name is derived from the document's name, so m_fileName and m_workingCopyPath have to change
 * together on a rename. m_state gathers the new, saved and modified flags that the file operations
 * set and clear.
 */
#include "vantu/designer/gDocument.h"

#include "common/zUtils.h"
#include "platform/path/Path.h"
#include "platform/ui/MessageService.h"
#include "vantu/designer/gGdiFactory.h"
#include "vantu/document/DataLorvan.h"
#include "vantu/document/gDocumentNtt.h"
#include "vantu/document/gKClipBoard.h"

#include <QFile>
#include <QFileInfo>

#include <algorithm>

namespace vantu::designer {

namespace {

// The file name with its extension (what follows the last "." of the name part) replaced.
QString changeFileExt(const QString& FileName, const QString& Extension) {
    // The last dot counts only when it follows the last separator of either style. "C:\a.b\label"
    // has its dot in the folder name, so the extension is appended; "label.lbl" loses ".lbl"
    // first.
    const qsizetype sep = std::max(FileName.lastIndexOf('/'), FileName.lastIndexOf('\\'));
    const qsizetype dot = FileName.lastIndexOf('.');
    const QString base = dot > sep ? FileName.left(dot) : FileName;
    return base + Extension;
}

bool hasDctExtension(const QString& Path) {
    const qsizetype sep = std::max(Path.lastIndexOf('/'), Path.lastIndexOf('\\'));
    const qsizetype dot = Path.lastIndexOf('.');
    // The comparison covers everything from the last dot, so "label.DCT" matches and the working
    // copy's ".~dct" does not. WriteToFile relies on that difference.
    return dot > sep && Path.mid(dot).compare(QStringLiteral(".dct"), Qt::CaseInsensitive) == 0;
}

bool fileExists(const QString& Name) {
    // An empty name counts as a missing file, so removing or moving a working copy that was never
    // named does nothing.
    return !Name.isEmpty() && QFileInfo::exists(fromStoredPath(Name));
}

void removeFile(const QString& Name) {
    if (fileExists(Name))
        QFile::remove(fromStoredPath(Name));
}

// Moves From onto To, which must not exist; a source that is not there moves nothing.
bool moveFile(const QString& From, const QString& To, QString& Error) {
    if (!fileExists(From))
        return true;
    // QFile::rename does not overwrite an existing file; testing first lets the message name the
    // real cause.
    if (fileExists(To)) {
        Error =
            TranslateText(QStringLiteral("The document cannot take the name \"%1\": a file of that "
                                         "name exists."))
                .arg(To);
        return false;
    }
    if (!QFile::rename(fromStoredPath(From), fromStoredPath(To))) {
        Error = TranslateText(QStringLiteral("The file \"%1\" cannot be renamed to \"%2\"."))
                    .arg(From, To);
        return false;
    }
    return true;
}

} // namespace

QString TDocument::WorkingCopyName(const QString& FileName) {
    // Only the extension changes before the folder is chosen: "box.dct" gives "box.~dct", and so
    // does "box.lbl".
    return writableWorkingPath(changeFileExt(FileName, QStringLiteral(".~dct")));
}

TDocument::TDocument() : TDocument(dkLabel, QString(), true) {}

TDocument::TDocument(const QString& FileName) : TDocument(dkLabel, FileName, false) {}

// Nothing is read from disk here, even with a file name: the layers are filled by LoadFromFile or
// ImportLabelFile. Only a new document gets the build and version strings and the dsNew flag.
TDocument::TDocument(uint8_t Kind, const QString& FileName, bool New)
    : m_fileName(FileName), m_properties(std::make_unique<TDocDataProperties>()), m_kind(Kind) {
    m_layers = TGdiFactory().CreateListManager(Kind);
    if (!New)
        return;
    if (TCalque* first = GetLayer(0))
        first->SetDocumentName(m_fileName);
    m_properties->Build = QStringLiteral("09005");
    m_properties->VersionNumber = QStringLiteral("1.8");
    m_state |= dsNew;
}

// The working copy lasts no longer than the document: its file goes here, and its folder too once
// empty.
TDocument::~TDocument() {
    m_layers.reset();
    DeleteWorkingCopy();
}

TCalque* TDocument::GetLayer(int32_t Index) const {
    // An index out of range, negative ones included, gives null, which is why callers test
    // GetLayer(0) on an empty list.
    const auto& layers = m_layers->GetCalqueList();
    return Index >= 0 && Index < layers.Count() ? layers.GetItem(Index) : nullptr;
}

// ---- files ----

bool TDocument::LoadFromFile() {
    bool ok = false;
    {
        document::TDocumentNtt file(m_fileName);
        // The old layers are dropped before reading, so they are gone even when the load fails.
        // The inner block closes the reader before the state is updated.
        m_layers->Clear();
        ok = file.Load(m_layers->GetCalqueList(), m_properties, m_printerName, m_formatData);
    }
    m_state = static_cast<uint8_t>((m_state | dsSaved) & ~dsNew);
    // The layer list has new content after the load, so a current layer is chosen again; the
    // editing calls below depend on current().
    if (TCalque* first = GetLayer(0))
        m_layers->SetCurrentCalque(first);
    return ok;
}

void TDocument::SaveToFile(const QString& Path) {
    // The content is written before the attributes are put on the file. TSaveDocCmd calls
    // WriteToFile alone and so leaves the attributes out.
    WriteToFile(Path);
    ApplyFileAttributes(Path);
}

void TDocument::WriteToFile(const QString& Path) {
    if (m_state & dsNew)
        m_properties->DocName = Path;
    {
        document::TDocumentNtt file(Path);
        // The working copy holds the whole document: no one may read it who may not read
        // the document.
        file.Save(m_layers->GetCalqueList(), *m_properties, m_printerName, m_formatData,
                  Path == m_workingCopyPath ? m_fileName : QString());
    }
    // A .dct file leaves exactly dsSaved, dropping dsNew and dsModified, and TSaveDocCmd compares
    // the state with that value. Another extension only adds dsSaved: a new, modified document
    // written to "box.~dct" is still new and modified.
    if (hasDctExtension(Path))
        m_state = dsSaved;
    else
        m_state |= dsSaved;
}

void TDocument::ApplyFileAttributes(const QString& Path) const {
    // The attributes are meant for the document's own file, so the working copy is passed over.
    if (Path != m_workingCopyPath)
        m_properties->ApplyFileAttributes(Path);
}

void TDocument::SaveWorkingCopy() {
    makeWorkingFolder(m_workingCopyPath);
    SaveToFile(m_workingCopyPath);
}

void TDocument::RenewWorkingCopy(const QString& FileName) {
    const QString copy = WorkingCopyName(FileName);
    if (copy == m_workingCopyPath)
        return;
    // The old copy is deleted while m_workingCopyPath still names it. The new path is set before
    // saving because WriteToFile and ApplyFileAttributes recognise the working copy by comparing
    // with it.
    DeleteWorkingCopy();
    m_workingCopyPath = copy;
    // Writing adds dsSaved to the state, but a working copy is no save by the user, so the flags
    // from before are put back.
    const uint8_t state = m_state;
    makeWorkingFolder(copy);
    SaveToFile(copy);
    m_state = state;
}

void TDocument::DeleteWorkingCopy() {
    removeFile(m_workingCopyPath);
    // The folder comes second because it is removed only when empty.
    removeEmptyWorkingFolder(m_workingCopyPath);
}

void TDocument::SetFileName(const QString& FileName) {
    // The name is set before RenewWorkingCopy, since writing the copy passes m_fileName on as the
    // document whose read access applies.
    m_fileName = FileName;
    m_properties->DocName = FileName;
    if (TCalque* first = GetLayer(0))
        first->SetDocumentName(FileName);
    RenewWorkingCopy(FileName);
    if (m_state & dsNew)
        m_properties->Init(FileName, false);
}

bool TDocument::ImportLabelFile(const QString& Source, const QString& Library, double& Width,
                                double& Height, QString& FormatName) {
    // The import takes a name of its own, "box.lbl" becoming "box.DCT", so a later save does not
    // go to the source file.
    m_fileName = changeFileExt(Source, QStringLiteral(".DCT"));
    m_layers->Clear();
    TDoublePoint paper, workSpace;
    // FormatName goes in as the caller's choice and is stored below as the loader leaves it.
    const bool ok = document::LoadLvLabelFile(Source, Library, m_layers->GetCalqueList(),
                                              FormatName, m_printerName, paper, workSpace);
    Width = paper.X;
    Height = paper.Y;
    m_properties->Init(m_fileName, false);
    m_properties->DocName = m_fileName;
    m_formatData.FormatName = FormatName;
    // The imported document counts as saved and modified but not as new, since its content has not
    // yet been written under the new name.
    m_state = static_cast<uint8_t>(((m_state | dsSaved) & ~dsNew) | dsModified);
    if (TCalque* first = GetLayer(0))
        m_layers->SetCurrentCalque(first);
    return ok;
}

// Renames the working copy and the document's file as one step: the members take the new names
// only after both moves succeed, and a failed second move takes the first one back.
bool TDocument::moveFiles(const QString& NewName, bool WasNew) {
    const QString newCopy = WorkingCopyName(NewName);
    QString error;
    makeWorkingFolder(newCopy);
    if (!moveFile(m_workingCopyPath, newCopy, error)) {
        removeEmptyWorkingFolder(newCopy);
        messages().messageBox(error, QString(), mtError, mbOK);
        return false;
    }
    // A document that was new has no file of its own to move, only its working copy.
    if (!WasNew && !moveFile(m_fileName, NewName, error)) {
        // The working copy goes back, so both files keep the names the document gives them.
        QString ignored;
        // The way back reports into a separate string, so the message shown is still the one for
        // the move that failed.
        moveFile(newCopy, m_workingCopyPath, ignored);
        removeEmptyWorkingFolder(newCopy);
        messages().messageBox(error, QString(), mtError, mbOK);
        return false;
    }
    // This must precede the assignments below, while m_workingCopyPath still names the old folder.
    removeEmptyWorkingFolder(m_workingCopyPath);
    m_fileName = NewName;
    m_workingCopyPath = newCopy;
    return true;
}

bool TDocument::EditProperties(const TPropertiesDialog& Dialog) {
    if (m_state & dsNew)
        m_properties->Init(m_fileName, false);
    bool changed = false;
    // Both answers are needed: a dialog that ends with OK but reports no change leaves the state
    // and the files alone.
    if (!Dialog || !Dialog(*m_properties, m_state, changed) || !changed)
        return false;
    // Read before dsNew is cleared, because moveFiles needs to know whether a file exists under
    // the old name.
    const bool wasNew = m_state & dsNew;
    m_state = static_cast<uint8_t>((m_state & ~dsNew) | dsModified);
    if (m_properties->DocName != m_fileName) {
        // The attributes go to the file the document has in the end, never to a label it
        // could not take the name of.
        if (moveFiles(m_properties->DocName, wasNew))
            ApplyFileAttributes(m_fileName);
        else
            m_properties->DocName = m_fileName;
    }
    // The answer is true even when the rename failed, since the other edited properties are kept.
    return true;
}

bool TDocument::ReadFormatName(QString& Name) const {
    // The name is read from the file, not from m_formatData. The full format data comes first, and
    // the name stored by itself is used only when that data is absent or unnamed.
    document::TDocumentNtt file(m_fileName);
    TFormatData format;
    if (file.ReadFormatData(format) && !format.FormatName.isEmpty()) {
        Name = format.FormatName;
        return true;
    }
    return file.ReadFormatName(Name);
}

bool TDocument::ReadPrinterName(QString& Name) const {
    // Reads the name without loading the document, which lets TOpenDocCmd::Open choose the printer
    // before LoadFromFile.
    return document::TDocumentNtt(m_fileName).ReadPrinterName(Name);
}

bool TDocument::ReadFormatData(TFormatData& Target) const {
    return document::TDocumentNtt(m_fileName).ReadFormatData(Target);
}

bool TDocument::reloadLayers() {
    // The layers in memory are replaced by the objects in the file, so unsaved edits do not
    // outlive a call to this or to the three queries below that use it.
    m_layers->Clear();
    const bool ok =
        document::TDocumentNtt(m_fileName).ReadGraphicObjects(m_layers->GetCalqueList());
    if (TCalque* first = GetLayer(0))
        m_layers->SetCurrentCalque(first);
    return ok;
}

void TDocument::ReadDynamicsFieldNames(QStringList& List) {
    // Names are added behind what List already holds, without empty or repeated ones: with A in
    // List, reading B, an empty name, A and B gives A, B.
    reloadLayers();
    QStringList names;
    m_layers->CollectDynamicsFieldNames(names);
    for (const QString& n : names)
        if (!n.isEmpty() && !List.contains(n))
            List.append(n);
}

void TDocument::ReadLinkedFiles(QStringList& List) {
    reloadLayers();
    QStringList files;
    m_layers->CollectLinkedFiles(files);
    for (const QString& f : files)
        if (!f.isEmpty() && !List.contains(f))
            List.append(f);
}

bool TDocument::HasAcquireImage() {
    reloadLayers();
    return m_layers->HasAcquireImage();
}

// ---- state ----

bool TDocument::UpdateModifiedState() {
    // This only ever adds the modified flag; a false answer says that the layers report no change,
    // not that m_state is free of the flag.
    if (!m_layers->IsModified())
        return false;
    addModified();
    return true;
}

void TDocument::SetSelectionModified(bool Flag) {
    if (current())
        m_layers->SetSelectionModified(Flag);
}

void TDocument::SetFormatData(const TFormatData& Format) {
    // The format is stored first because the stripe width is taken from m_formatData.
    m_formatData.Assign(Format);
    m_layers->SetStripeWidth(m_formatData);
}

// ---- the current layer ----

void TDocument::DeleteSelection(document::TZOwnedGlyphDataList* Kept) {
    if (current())
        m_layers->DeleteSelection(Kept);
    addModified();
}

TGlyphData_Ge* TDocument::CreateGlyphData(int32_t Tool, double X, double Y) {
    TGlyphData_Ge* g = m_layers->CreateGlyphData(Tool, X, Y);
    addModified();
    return g;
}

void TDocument::CreateMementos(TZMementoList& List, uint8_t Kind) {
    m_layers->CreateMementos(List, Kind);
}

void TDocument::RestoreMementos(const TZMementoList& List) {
    if (current())
        m_layers->RestoreMementos(List);
}

void TDocument::Select(TGlyphData_Ge* G) {
    if (current())
        m_layers->Select(G);
}

void TDocument::Deselect(TGlyphData_Ge* G) {
    if (current())
        m_layers->Deselect(G);
}

void TDocument::SelectIndex(int32_t Index) {
    if (current())
        m_layers->SelectIndex(Index);
}

void TDocument::SelectList(const TZList<TGlyphData_Ge>& List) {
    if (current())
        m_layers->SelectList(List);
}

void TDocument::ClearSelection() {
    if (current())
        m_layers->DeselectAll();
}

bool TDocument::SelectAll() {
    if (!current())
        return false;
    m_layers->SelectAll();
    // True needs at least two selected objects; a single one is selected but answers false.
    return m_layers->GetSelectionCount() > 1;
}

void TDocument::GetSelection(TZList<TGlyphData_Ge>& List) const {
    // Without a current layer List is left as it was, not emptied.
    if (current())
        m_layers->GetSelection(List);
}

int32_t TDocument::GetSelectionCount() const {
    return current() ? m_layers->GetSelectionCount() : 0;
}

uint8_t TDocument::GetSelectionKind() const {
    return current() ? m_layers->GetSelectionKind() : 0;
}

uint32_t TDocument::GetSelectionFlags() const {
    // Without a current layer the answer is 1, where the neighbouring queries give 0 or an empty
    // set.
    return current() ? m_layers->GetSelectionFlags() : 1;
}

std::set<TBarcodeEnum> TDocument::GetBarcodeTypes() const {
    return current() ? m_layers->GetBarcodeTypes() : std::set<TBarcodeEnum>();
}

std::set<TBarcode2DEnum> TDocument::GetBarcode2DTypes() const {
    return current() ? m_layers->GetBarcode2DTypes() : std::set<TBarcode2DEnum>();
}

int32_t TDocument::GetImageCount() const {
    return current() ? m_layers->GetImageCount() : 0;
}

TGlyphData_Ge* TDocument::GetLastGlyphData() const {
    return current() ? m_layers->GetLastGlyphData() : nullptr;
}

std::unique_ptr<TGlyphData_Ge> TDocument::TakeLastGlyphData() {
    // The returned pointer owns the object, so it is destroyed unless the caller keeps it.
    return current() ? m_layers->TakeLastGlyphData() : nullptr;
}

TGlyphData_Ge* TDocument::InsertCopy(int32_t Index, const TGlyphData_Ge& G) {
    return current() ? m_layers->InsertCopy(Index, G) : nullptr;
}

void TDocument::RemoveGlyphData(const std::vector<int32_t>& Indexes,
                                document::TZOwnedGlyphDataList& Target) {
    if (current())
        m_layers->RemoveGlyphData(Indexes, Target);
}

void TDocument::MoveGlyphData(int32_t From, int32_t To) {
    if (current())
        m_layers->MoveGlyphData(From, To);
}

void TDocument::ChangeOrder(uint8_t Code) {
    if (current())
        current()->ChangeOrder(Code);
}

bool TDocument::RotateSelection(uint8_t Code) {
    return current() && m_layers->RotateSelection(Code);
}

bool TDocument::LockSelection() {
    return current() && m_layers->LockSelection();
}

bool TDocument::UnlockSelection() {
    return current() && m_layers->UnlockSelection();
}

void TDocument::CopySelection() {
    if (!current())
        return;
    // A missing clipboard skips only the note of the source file; the copy still runs.
    if (document::TKCLipboard* clipboard = document::DesignerClipboard())
        clipboard->SourceDocument = m_fileName;
    current()->CopySelection();
}

std::unique_ptr<TZGlyphDataList> TDocument::Paste() {
    return current() ? m_layers->Paste() : nullptr;
}

void TDocument::SetImageFile(TGlyphData_Ge* G, const QString& FileName) {
    if (current())
        m_layers->SetImageFile(G, FileName);
}

int32_t TDocument::RefreshGlyphData(TGlyphData_Ge* G) {
    return current() ? m_layers->RefreshGlyphData(G) : -1;
}

// ---- undo ----

void TDocument::AddCommand(std::unique_ptr<TUndoableCmd> Cmd) {
    // Cmd is owned by this call, so without a current layer the command is destroyed on return.
    if (current())
        current()->AddCommand(std::move(Cmd));
}

bool TDocument::MergeCommand(std::unique_ptr<TUndoableCmd> Cmd) {
    // The command is handed over whatever the answer, so a caller cannot reuse it after false.
    return current() && current()->MergeCommand(std::move(Cmd));
}

int32_t TDocument::Undo() {
    if (current())
        m_layers->Undo();
    // The count is taken after the undo, since restoring objects can change the selection.
    return GetSelectionCount();
}

int32_t TDocument::Redo() {
    if (current())
        m_layers->Redo();
    return GetSelectionCount();
}

bool TDocument::CanUndo() const {
    return current() && m_layers->CanUndo();
}

bool TDocument::CanRedo() const {
    return current() && m_layers->CanRedo();
}

void TDocument::DropEditCharCommand() {
    if (current())
        current()->DropEditCharCommand();
}

void TDocument::LockInNextCommand(const TZMementoList& List) {
    if (current())
        m_layers->LockInNextCommand(List);
}

void TDocument::UnlockInNextCommand(const TZMementoList& List) {
    if (current())
        m_layers->UnlockInNextCommand(List);
}

void TDocument::CollectHeldCopies(std::vector<TGlyphData_Ge*>& Copies) const {
    // Every layer is visited, not just the current one, because TChangePrinterCmd converts the
    // copies held in all undo lists to the new printer's dots.
    for (TCalque* Layer : m_layers->GetCalqueList()) {
        const document::TCommandManager& Commands = Layer->CommandManager();
        for (int32_t i = 0; i < Commands.Count(); ++i)
            Commands.GetItem(i)->CollectHeldCopies(Copies);
    }
}

} // namespace vantu::designer

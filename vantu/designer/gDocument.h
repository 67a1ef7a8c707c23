#pragma once

#include "common/zFormatData.h"
#include "vantu/document/gDocDataProperties.h"
#include "vantu/document/gList_Mg.h"

#include <QString>
#include <QStringList>

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

// The label document one designer window edits: its layers (through the layer manager of its
// kind), properties, label format, printer, file and working copy, and the saved, new and
// modified state. Every command and the view reach the label's objects through it; the edits
// go to the current layer, whose undo list holds the commands.
namespace vantu::designer {

using document::TCalque;
using document::TDocDataProperties;
using document::TGlyphData_Ge;
using document::TGlyphDataGroups;
using document::TList_Mg;
using document::TUndoableCmd;
using document::TZGlyphDataList;
using document::TZMementoList;

// The flags of TDocument::GetState.
enum TDocumentState : uint8_t { dsSaved = 1, dsNew = 2, dsModified = 4 };

// The document kinds: a one-sided label, a two-sided card, a card with a magnetic stripe.
enum TDocumentKind : uint8_t { dkLabel = 0, dkRectoVerso = 1, dkStripe = 2 };

// Shows the document properties dialog on Properties for a document in State; answers OK,
// and whether anything was changed.
using TPropertiesDialog =
    std::function<bool(TDocDataProperties& Properties, uint8_t State, bool& Changed)>;

class TDocument {
public:
    // A new empty document of kind 0 (never saved).
    TDocument();
    // A document bound to FileName, read by LoadFromFile.
    explicit TDocument(const QString& FileName);
    // Deletes the working copy.
    virtual ~TDocument();
    TDocument(const TDocument&) = delete;
    TDocument& operator=(const TDocument&) = delete;

    virtual void DeselectAll() { ClearSelection(); }
    virtual bool HasStripeData() const { return false; }
    // False when the file could not be read whole; what was read stays.
    virtual bool LoadFromFile();
    virtual TCalque* GetLayer(int32_t Index) const;

    // Writes the document to Path; file errors raise. A ".dct" name makes the state exactly
    // saved; any other name adds saved. The document file (not the working copy) takes the
    // read-only attribute of the properties.
    void SaveToFile(const QString& Path);
    // As SaveToFile, the file's attributes left as they are: a caller that writes more into
    // the file applies them afterwards (ApplyFileAttributes).
    void WriteToFile(const QString& Path);
    void ApplyFileAttributes(const QString& Path) const;
    void SaveWorkingCopy();
    // The working copy follows FileName (its ".~dct" form): written once per name, the
    // previous one deleted; the state stays as it was.
    void RenewWorkingCopy(const QString& FileName);
    void DeleteWorkingCopy();
    void SetFileName(const QString& FileName);
    // The earlier label format: the layers, printer, label size (document units) and format
    // name (FormatName comes in as the name to propose).
    virtual bool ImportLabelFile(const QString& Source, const QString& Library, double& Width,
                                 double& Height, QString& FormatName);
    // The properties dialog; True when it changed something. A new name moves the working
    // copy and, for a saved document, the document file; a move refused (the target exists,
    // or the file system fails it) is reported and leaves the names as they were.
    bool EditProperties(const TPropertiesDialog& Dialog);

    // The stored file read again, the document in memory left as it is (but the layers for the
    // last three, which are reloaded from the file).
    bool ReadFormatName(QString& Name) const;
    bool ReadPrinterName(QString& Name) const;
    bool ReadFormatData(TFormatData& Target) const;
    void ReadDynamicsFieldNames(QStringList& List);
    void ReadLinkedFiles(QStringList& List);
    bool HasAcquireImage();

    uint8_t GetState() const { return m_state; }
    void SetState(uint8_t State) { m_state = State; }
    void MarkNew() { m_state |= dsNew; }
    // Adds modified when an object of any layer carries its modified flag.
    bool UpdateModifiedState();
    void ClearGlyphDataModified() { m_layers->ClearModified(); }
    void SetSelectionModified(bool Flag);
    void GetZoomRate(QString& Text) const { Text = m_properties->ZoomRate; }
    void SetZoomRate(const QString& Text) { m_properties->ZoomRate = Text; }
    void SetFormatData(const TFormatData& Format);
    void SetObserver(document::TGlyphSelectionObserver* Observer) {
        m_layers->SetObserver(Observer);
    }

    // The current layer's objects, selection and edits. Without a current layer (a file that
    // held none) the queries answer nothing and the edits do nothing.
    void DeleteSelection(document::TZOwnedGlyphDataList* Kept = nullptr);
    TGlyphData_Ge* CreateGlyphData(int32_t Tool, double X, double Y);
    void CreateMementos(TZMementoList& List, uint8_t Kind);
    void RestoreMementos(const TZMementoList& List);
    void Select(TGlyphData_Ge* G);
    void Deselect(TGlyphData_Ge* G);
    void SelectIndex(int32_t Index);
    void SelectList(const TZList<TGlyphData_Ge>& List);
    void ClearSelection();
    // True when more than one object is then selected.
    bool SelectAll();
    void GetSelection(TZList<TGlyphData_Ge>& List) const;
    int32_t GetSelectionCount() const;
    uint8_t GetSelectionKind() const;
    uint32_t GetSelectionFlags() const;
    std::set<TBarcodeEnum> GetBarcodeTypes() const;
    std::set<TBarcode2DEnum> GetBarcode2DTypes() const;
    int32_t GetImageCount() const;
    // Of the enabled layers, and of every layer (one group, or one per face of a card).
    void GetAllGlyphData(TGlyphDataGroups& Groups) const { m_layers->GetEnabledGlyphData(Groups); }
    void GetGlyphDataOfAllLayers(TGlyphDataGroups& Groups) const {
        m_layers->GetAllGlyphData(Groups);
    }
    TGlyphData_Ge* GetLastGlyphData() const;
    std::unique_ptr<TGlyphData_Ge> TakeLastGlyphData();
    TGlyphData_Ge* InsertCopy(int32_t Index, const TGlyphData_Ge& G);
    void RemoveGlyphData(const std::vector<int32_t>& Indexes,
                         document::TZOwnedGlyphDataList& Target);
    void MoveGlyphData(int32_t From, int32_t To);
    void ChangeOrder(uint8_t Code);
    bool RotateSelection(uint8_t Code);
    bool LockSelection();
    bool UnlockSelection();
    void CopySelection();
    std::unique_ptr<TZGlyphDataList> Paste();
    void SetImageFile(TGlyphData_Ge* G, const QString& FileName);
    int32_t RefreshGlyphData(TGlyphData_Ge* G);
    void ApplyFontSubstitutions(const document::TPrinterFontRatios& Ratios) {
        m_layers->ApplyFontSubstitutions(Ratios);
    }
    void CollectDynamicsFieldNames(QStringList& Strings) const {
        m_layers->CollectDynamicsFieldNames(Strings);
    }
    bool CheckFolioFields(TFolioInfoList& Counters) const {
        return m_layers->CheckFolioFields(Counters);
    }

    // The current layer's undo list. Without a layer a command is freed unused.
    void AddCommand(std::unique_ptr<TUndoableCmd> Cmd);
    // False, and Cmd freed, when there is nothing to merge into.
    bool MergeCommand(std::unique_ptr<TUndoableCmd> Cmd);
    // Both answer the selection count afterwards.
    int32_t Undo();
    int32_t Redo();
    bool CanUndo() const;
    bool CanRedo() const;
    void DropEditCharCommand();
    void LockInNextCommand(const TZMementoList& List);
    void UnlockInNextCommand(const TZMementoList& List);
    // The copies of objects that the entries of every layer's undo list keep to put back.
    void CollectHeldCopies(std::vector<TGlyphData_Ge*>& Copies) const;

    // Faces of a card (nothing on a one-sided label).
    void SelectSide(int32_t Index) { m_layers->SelectCalque(Index); }
    void SetSideEditing(bool Flag) { m_layers->SetCurrentCalqueFlag(Flag ? 1 : 0); }
    bool IsSideEditing() const { return m_layers->GetCurrentCalqueFlag() != 0; }
    // The state kind of the designer window the current face was left in.
    void SetSideState(uint8_t Kind) { m_layers->SetCurrentCalqueFlag(Kind); }
    uint8_t SideState() const { return m_layers->GetCurrentCalqueFlag(); }

    const QString& FileName() const { return m_fileName; }
    const QString& WorkingCopyPath() const { return m_workingCopyPath; }
    const QString& PrinterName() const { return m_printerName; }
    void SetPrinterName(const QString& Name) { m_printerName = Name; }
    // A label saved without any printer counts its modules in the screen's dots.
    bool InScreenDots() const { return m_printerName.isEmpty(); }
    TDocDataProperties& Properties() { return *m_properties; }
    const TDocDataProperties& Properties() const { return *m_properties; }
    TFormatData& FormatData() { return m_formatData; }
    const TFormatData& FormatData() const { return m_formatData; }
    TList_Mg& Layers() { return *m_layers; }
    const TList_Mg& Layers() const { return *m_layers; }
    uint8_t Kind() const { return m_kind; }

    // The working copy of a document file: its name with the extension ".~dct", beside it, or
    // in a folder of the user's own when the document's folder cannot be written.
    static QString WorkingCopyName(const QString& FileName);

protected:
    // The kinds' classes make their own layer manager; a document bound to a file gets its
    // properties from the file.
    TDocument(uint8_t Kind, const QString& FileName, bool New);

private:
    TCalque* current() const { return m_layers->CurrentCalque(); }
    void addModified() { m_state |= dsModified; }
    // The layers of the stored file in place of those in memory.
    bool reloadLayers();
    // Moves the document's files to NewName; False (reported, nothing moved) when refused.
    bool moveFiles(const QString& NewName, bool WasNew);

    QString m_fileName;
    uint8_t m_state = 0;
    QString m_printerName;
    QString m_workingCopyPath;
    std::unique_ptr<TDocDataProperties> m_properties;
    TFormatData m_formatData;
    std::unique_ptr<TList_Mg> m_layers;
    uint8_t m_kind = dkLabel;
};

} // namespace vantu::designer

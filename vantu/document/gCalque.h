#pragma once

#include "common/zEnumDefs.h"
#include "common/zFolioInfo.h"
#include "common/zFormatData.h"
#include "vantu/document/gCommandMg.h"
#include "vantu/document/gGlyphData_Ge.h"
#include "vantu/document/gTextFactory.h"
#include "vantu/document/gZMementoList.h"

#include <QStringList>

#include <memory>
#include <set>

// One face of a label: its objects in drawing order (first drawn first, backmost), the
// selection, the undo list of the edits made on it, and the object-level edits the designer
// asks for.
namespace vantu::document {

// The designer's drawing tools; the layer creates the glyph data of those that make an object.
enum TDrawingTool : int32_t {
    dtSelection = 0,
    dtZoom = 1,
    dtLine = 2,
    dtRectangle = 3,
    dtEllipse = 4,
    dtText = 5,
    dtBarcode = 6,
    dtBarcode2D = 7,
    dtPicture = 8,
    dtScannedPicture = 9,
    dtHorizontalGuide = 10,
    dtVerticalGuide = 11,
    dtStripe = 12
};

// How ChangeOrder moves the selected objects.
enum TOrderMode : uint8_t {
    omBringToFront = 0,
    omSendToBack = 1,
    omOneStepForward = 2,
    omOneStepBackward = 3
};

class TCalque : public filer::TComponent {
    VANTU_PERSISTENT(TCalque)
public:
    // Stamped into every new layer; nothing reads it back.
    static constexpr int32_t ProgramVersion = 9005;

    explicit TCalque(filer::TComponent* Owner = nullptr);
    ~TCalque() override;

    // Glyph data list (the layer owns its objects). Adding answers the object, now the
    // layer's.
    TGlyphData_Ge* AddGlyphData(std::unique_ptr<TGlyphData_Ge> G);
    // A new object of a drawing tool (TDrawingTool: line, rectangle, ellipse, text, linear and
    // two-dimensional barcode, picture, stripe) at (X, Y), with the object defaults applied,
    // shown to the designer's EAN standard tip; null for a tool that makes no object.
    TGlyphData_Ge* CreateGlyphData(int32_t Tool, double X, double Y);
    TGlyphData_Ge* InsertGlyphData(int32_t Index, std::unique_ptr<TGlyphData_Ge> G);
    void MoveGlyphData(int32_t From, int32_t To);
    // Indexes are positions before the call; a clone of each removed object goes to List.
    void RemoveGlyphData(const std::vector<int32_t>& Indexes, TZOwnedGlyphDataList& List);
    // Frees the last object and answers a clone of it.
    std::unique_ptr<TGlyphData_Ge> TakeLastGlyphData();
    TGlyphData_Ge* GetGlyphData(int32_t Index) const { return m_glyphDataList.GetItem(Index); }
    TGlyphData_Ge* GetLastGlyphData() const;
    void GetAllGlyphData(TZList<TGlyphData_Ge>& List) const;
    // Removes the unlocked selected objects, last selected first, and empties the selection
    // (locked objects stay). The removed objects go to Kept when given (the caller keeps
    // them), else they are freed.
    void DeleteSelection(TZOwnedGlyphDataList* Kept = nullptr);
    bool Contains(const TGlyphData_Ge* G) const { return m_glyphDataList.IndexOf(G) >= 0; }
    int32_t RefreshGlyphData(TGlyphData_Ge* G);
    int32_t Count() const { return m_glyphDataList.Count(); }
    const TZOwnedGlyphDataList& GlyphDataList() const { return m_glyphDataList; }

    // Selection (selection order is kept). An object that joins the selection is shown to the
    // designer's EAN standard tip.
    void Select(TGlyphData_Ge* G);
    void SelectIndex(int32_t Index);
    void SelectAllSelectable();
    void SelectList(const TZList<TGlyphData_Ge>& List);
    void Deselect(TGlyphData_Ge* G);
    void DeselectAll();
    bool IsSelected(const TGlyphData_Ge* G) const { return m_selection.IndexOf(G) >= 0; }
    int32_t GetSelectionCount() const { return m_selection.Count(); }
    void GetSelection(TZList<TGlyphData_Ge>& List) const;
    const TZGlyphDataList& Selection() const { return m_selection; }
    uint8_t GetSelectionKind() const;
    uint32_t GetSelectionFlags() const;
    void SetSelectionModified(bool Value);
    bool LockSelection();
    bool UnlockSelection();
    bool RotateSelection(uint8_t Mode);
    // A TOrderMode; other values do nothing.
    void ChangeOrder(uint8_t Mode);

    // Undo records and the undo list.
    void CreateMementos(TZMementoList& List, uint8_t Kind) const;
    TGlyphData_Ge* ApplyMemento(TMemento& M);
    void AddCommand(std::unique_ptr<TUndoableCmd> Cmd);
    // False, and Cmd freed, when there is no entry to merge into.
    bool MergeCommand(std::unique_ptr<TUndoableCmd> Cmd);
    void Undo();
    void Redo();
    bool CanUndo() const;
    bool CanRedo() const;
    void DropEditCharCommand();
    void LockInNextCommand(const TZMementoList& List);
    void UnlockInNextCommand(const TZMementoList& List);
    TCommandManager& CommandManager() { return m_commandManager; }

    // Clipboard.
    void CopySelection();
    // The new objects (the caller owns the list, not its objects), or null when nothing was
    // pasted.
    std::unique_ptr<TZGlyphDataList> Paste();

    // Queries over all objects.
    void CollectDynamicsFieldNames(QStringList& Strings) const;
    void CollectLinkedFiles(QStringList& Strings) const;
    bool IsModified() const;
    void ClearModified();
    std::set<TBarcodeEnum> GetBarcodeTypes() const;
    std::set<TBarcode2DEnum> GetBarcode2DTypes() const;
    // Pictures, raster or metafile.
    int32_t GetImageCount() const;
    // A raster picture taken from the scanner at print time is on the layer.
    bool HasAcquireImage() const;
    // Gives a picture the file (".emf" and ".wmf" make it a metafile) and loads it; other kinds
    // are left alone.
    void SetImageFile(TGlyphData_Ge* G, const QString& FileName);
    // Texts in a single printer font take the printer's width ratio.
    void ApplyFontSubstitutions(const TPrinterFontRatios& Ratios);
    bool HasStripe() const { return IndexOfStripe() >= 0; }
    int32_t IndexOfStripe() const;
    void SetStripeWidth(const TFormatData& Format);
    // Notes which counters of a print job this layer prints and how: a counter printed by a
    // text the printer cannot render itself ends NotPrintableByPrinter, one printed only by
    // texts in a printer font PrintableByPrinter; a linear barcode adds its symbology. True
    // when there are counters.
    bool CheckFolioFields(TFolioInfoList& Counters) const;
    void SetDocumentName(const QString& Name) { DocumentName = Name; }
    bool IsEnabled() const { return Enabled; }

    // Published.
    int32_t CalqueIndex = 0;
    bool SelectedCalque = false;
    QString CalqueName;
    int32_t Version = 0;

    uint8_t EditState = 0;
    bool Enabled = true;
    QString DocumentName;

private:
    // Hands the object to the designer's EAN standard tip, when the designer installed one.
    static void showEanStandardTip(TGlyphData_Ge& G);
    // Objects made from what another program put on the desktop clipboard.
    void pasteForeignContent(TZGlyphDataList& Result);

    TZOwnedGlyphDataList m_glyphDataList;
    TZGlyphDataList m_selection;
    TCommandManager m_commandManager;
};

} // namespace vantu::document

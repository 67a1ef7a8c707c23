#pragma once

#include "common/zEnumDefs.h"
#include "common/zFormatData.h"
#include "vantu/document/gGlyphData_Ge.h"
#include "vantu/document/gTextFactory.h"
#include "vantu/document/gZMementoList.h"

#include <QStringList>

#include <memory>
#include <set>

namespace vantu::designer {
class TCmd_GE;
class TCommandManager;
} // namespace vantu::designer

// One face of a label: its objects in drawing order (first drawn first, backmost), the
// selection, the undo list of the edits made on it, and the object-level edits the designer
// asks for.
namespace vantu::document {

class TCalque : public filer::TComponent {
    VANTU_PERSISTENT(TCalque)
public:
    // Stamped into every new layer; nothing reads it back.
    static constexpr int32_t ProgramVersion = 9005;

    explicit TCalque(filer::TComponent* Owner = nullptr);
    ~TCalque() override;

    // Glyph data list (the layer owns its objects).
    void AddGlyphData(TGlyphData_Ge* G);
    // A new object of a drawing tool (2 line, 3 rectangle, 4 ellipse, 5 text, 6 linear
    // barcode, 7 two-dimensional barcode, 8 and 9 picture, 12 stripe) at (X, Y), with the
    // object defaults applied; null for a tool this layer cannot create.
    TGlyphData_Ge* CreateGlyphData(int32_t Tool, double X, double Y);
    void InsertGlyphData(int32_t Index, TGlyphData_Ge* G);
    void MoveGlyphData(int32_t From, int32_t To);
    // Indexes are positions before the call; a clone of each removed object goes to List.
    void RemoveGlyphData(const std::vector<int32_t>& Indexes, TZGlyphDataList& List);
    // Frees the last object and answers a clone of it (the caller owns it).
    TGlyphData_Ge* TakeLastGlyphData();
    TGlyphData_Ge* GetGlyphData(int32_t Index) const { return FGlyphDataList.GetItem(Index); }
    TGlyphData_Ge* GetLastGlyphData() const;
    void GetAllGlyphData(TZList<TGlyphData_Ge>& List) const;
    // Locked objects stay, the selection is emptied; Keep leaves the removed objects to the
    // caller.
    void DeleteSelection(bool Keep);
    bool Contains(const TGlyphData_Ge* G) const { return FGlyphDataList.IndexOf(G) >= 0; }
    int32_t RefreshGlyphData(TGlyphData_Ge* G);
    int32_t Count() const { return FGlyphDataList.Count(); }
    const TZGlyphDataList& GlyphDataList() const { return FGlyphDataList; }

    // Selection (selection order is kept).
    void Select(TGlyphData_Ge* G);
    void SelectIndex(int32_t Index);
    void SelectAllSelectable();
    void SelectList(const TZList<TGlyphData_Ge>& List);
    void Deselect(TGlyphData_Ge* G);
    void DeselectAll();
    bool IsSelected(const TGlyphData_Ge* G) const { return FSelection.IndexOf(G) >= 0; }
    int32_t GetSelectionCount() const { return FSelection.Count(); }
    void GetSelection(TZList<TGlyphData_Ge>& List) const;
    const TZGlyphDataList& Selection() const { return FSelection; }
    uint8_t GetSelectionKind() const;
    uint32_t GetSelectionFlags() const;
    void SetSelectionModified(bool Value);
    bool LockSelection();
    bool UnlockSelection();
    bool RotateSelection(uint8_t Mode);
    // 0 to the front, 1 to the back, 2 one step forward, 3 one step backward.
    void ChangeOrder(uint8_t Mode);

    // Undo records and the undo list.
    void CreateMementos(TZMementoList& List, uint8_t Kind) const;
    TGlyphData_Ge* ApplyMemento(TMemento& M);
    void AddCommand(designer::TCmd_GE* Cmd);
    bool MergeCommand(designer::TCmd_GE* Cmd);
    void Undo();
    void Redo();
    bool CanUndo() const;
    bool CanRedo() const;
    void DropEditCharCommand();
    void LockInNextCommand(const TZMementoList& List);
    void UnlockInNextCommand(const TZMementoList& List);
    designer::TCommandManager& CommandManager() { return *FCommandManager; }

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
    // Objects made from what another program put on the desktop clipboard.
    void pasteForeignContent(TZGlyphDataList& Result);

    TZGlyphDataList FGlyphDataList;
    TZGlyphDataList FSelection;
    std::unique_ptr<designer::TCommandManager> FCommandManager;
};

} // namespace vantu::document

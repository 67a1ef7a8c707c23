#pragma once

#include "common/zFormatData.h"
#include "vantu/document/gCalque.h"
#include "vantu/document/gzCalqueList.h"

#include <QStringList>

#include <memory>
#include <vector>

// Face managers: the layers of a document, the current one, and the designer's edits sent to
// the right layer. A single-face label has one layer and edits act on every layer; a two-sided
// card has a front and a back and edits act on the current face; a card with a magnetic stripe
// keeps at most one stripe, on its back.
namespace vantu::document {

// The designer toolbar's observer of the selected objects.
class TGlyphSelectionObserver {
public:
    virtual ~TGlyphSelectionObserver() = default;
    virtual void ObserveGlyphs(const TZGlyphDataList& List) = 0;
    virtual void ClearObservers() = 0;
};

using TGlyphDataGroups = std::vector<std::vector<TGlyphData_Ge*>>;

class TList_Mg {
public:
    TList_Mg();
    virtual ~TList_Mg();
    TList_Mg(const TList_Mg&) = delete;
    TList_Mg& operator=(const TList_Mg&) = delete;

    virtual void NameFirstCalque();
    // The removed objects go to Kept when given, else they are freed (TCalque::DeleteSelection).
    virtual void DeleteSelection(TZOwnedGlyphDataList* Kept = nullptr);
    virtual void Select(TGlyphData_Ge* G);
    virtual void DeselectAll();
    virtual void DeselectAllCalques();
    virtual void CreateMementos(TZMementoList& List, uint8_t Kind);
    virtual void RestoreMementos(const TZMementoList& List);
    virtual TGlyphData_Ge* CreateGlyphData(int32_t Tool, double X, double Y);
    virtual void CollectDynamicsFieldNames(QStringList& Strings) const;
    virtual bool HasStripe() const { return false; }
    // Single face: one group of every object, layer after layer; two faces: one group per
    // layer. Drawing order inside each group.
    virtual void GetAllGlyphData(TGlyphDataGroups& Groups) const;
    virtual void GetEnabledGlyphData(TGlyphDataGroups& Groups) const;
    virtual void SelectCalque(int32_t Index) {}
    virtual void SetCurrentCalqueFlag(uint8_t Value) {}
    virtual uint8_t GetCurrentCalqueFlag() const { return 0; }
    virtual void SetStripeWidth(const TFormatData& Format) {}

    void SetCurrentCalque(TCalque* L);
    void AddCalqueToList(std::unique_ptr<TCalque> L) { m_layers.Add(std::move(L)); }
    void AddCalque() { m_layers.Add(std::make_unique<TCalque>()); }
    TCalque* GetCalque(int32_t Index) const { return m_layers.GetItem(Index); }
    TZCalqueList& GetCalqueList() { return m_layers; }
    const TZCalqueList& GetCalqueList() const { return m_layers; }
    void Clear();
    void SetObserver(TGlyphSelectionObserver* O) { m_observer = O; }
    void SelectAll();
    void Deselect(TGlyphData_Ge* G);
    void SelectIndex(int32_t Index);
    void SelectList(const TZList<TGlyphData_Ge>& List);
    TGlyphData_Ge* InsertCopy(int32_t Index, const TGlyphData_Ge& G);
    std::unique_ptr<TZGlyphDataList> Paste();
    bool LockSelection();
    bool UnlockSelection();
    bool IsModified() const;
    void ClearModified();
    void CollectLinkedFiles(QStringList& Strings) const;
    bool HasAcquireImage() const {
        for (TCalque* l : m_layers)
            if (l->IsEnabled() && l->HasAcquireImage())
                return true;
        return false;
    }
    void ApplyFontSubstitutions(const TPrinterFontRatios& Ratios) {
        for (TCalque* l : m_layers)
            l->ApplyFontSubstitutions(Ratios);
    }
    // Every layer in order; true when there are counters.
    bool CheckFolioFields(TFolioInfoList& Counters) const {
        bool any = false;
        for (TCalque* l : m_layers)
            any = l->CheckFolioFields(Counters) || any;
        return any;
    }
    void SetImageFile(TGlyphData_Ge* G, const QString& FileName) {
        m_current->SetImageFile(G, FileName);
    }

    // The current layer's operations of the same names.
    int32_t RefreshGlyphData(TGlyphData_Ge* G) { return m_current->RefreshGlyphData(G); }
    std::unique_ptr<TGlyphData_Ge> TakeLastGlyphData() { return m_current->TakeLastGlyphData(); }
    void GetSelection(TZList<TGlyphData_Ge>& List) const { m_current->GetSelection(List); }
    TGlyphData_Ge* GetLastGlyphData() const { return m_current->GetLastGlyphData(); }
    void Undo() { m_current->Undo(); }
    void Redo() { m_current->Redo(); }
    bool CanUndo() const { return m_current->CanUndo(); }
    bool CanRedo() const { return m_current->CanRedo(); }
    bool RotateSelection(uint8_t Mode) { return m_current->RotateSelection(Mode); }
    void RemoveGlyphData(const std::vector<int32_t>& Indexes, TZOwnedGlyphDataList& List) {
        m_current->RemoveGlyphData(Indexes, List);
    }
    void MoveGlyphData(int32_t From, int32_t To) { m_current->MoveGlyphData(From, To); }
    int32_t GetSelectionCount() const { return m_current->GetSelectionCount(); }
    // The symbologies of the selected linear, and two-dimensional, barcodes of the current
    // layer (the layer's own operations count every barcode it holds).
    std::set<TBarcodeEnum> GetBarcodeTypes() const;
    std::set<TBarcode2DEnum> GetBarcode2DTypes() const;
    int32_t GetImageCount() const { return m_current->GetImageCount(); }
    uint8_t GetSelectionKind() const { return m_current->GetSelectionKind(); }
    uint32_t GetSelectionFlags() const { return m_current->GetSelectionFlags(); }
    void SetSelectionModified(bool Value) { m_current->SetSelectionModified(Value); }
    void LockInNextCommand(const TZMementoList& List) { m_current->LockInNextCommand(List); }
    void UnlockInNextCommand(const TZMementoList& List) { m_current->UnlockInNextCommand(List); }

    TCalque* CurrentCalque() const { return m_current; }
    TCalque* FirstCalque() const { return m_first; }
    TGlyphSelectionObserver* Observer() const { return m_observer; }

protected:
    // The observer follows the selection of the current layer.
    void followSelection();
    void notifySelection();
    void collect(TGlyphDataGroups& Groups, bool enabledOnly, bool perLayer) const;

    TZCalqueList m_layers;
    TCalque* m_current = nullptr;
    TCalque* m_first = nullptr;
    TGlyphSelectionObserver* m_observer = nullptr;
};

class TRectoVersoList_Mg : public TList_Mg {
public:
    TRectoVersoList_Mg();
    void NameFirstCalque() override;
    void DeleteSelection(TZOwnedGlyphDataList* Kept = nullptr) override;
    void Select(TGlyphData_Ge* G) override;
    void DeselectAll() override;
    void CreateMementos(TZMementoList& List, uint8_t Kind) override;
    void RestoreMementos(const TZMementoList& List) override;
    void GetAllGlyphData(TGlyphDataGroups& Groups) const override;
    void GetEnabledGlyphData(TGlyphDataGroups& Groups) const override;
    void SelectCalque(int32_t Index) override;
    void SetCurrentCalqueFlag(uint8_t Value) override;
    uint8_t GetCurrentCalqueFlag() const override;
};

class TStripeList_Mg : public TRectoVersoList_Mg {
public:
    TStripeList_Mg() = default;
    TGlyphData_Ge* CreateGlyphData(int32_t Tool, double X, double Y) override;
    void CollectDynamicsFieldNames(QStringList& Strings) const override;
    bool HasStripe() const override;
    void SetStripeWidth(const TFormatData& Format) override;

    bool StripeCreated = false;
};

} // namespace vantu::document

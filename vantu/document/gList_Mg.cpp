#include "vantu/document/gList_Mg.h"

#include "vantu/document/gBarCodeData.h"
#include "vantu/document/gBarcode2DData.h"
#include "vantu/document/gMemento.h"

namespace vantu::document {

TList_Mg::TList_Mg() {
    m_first = m_layers.GetItem(m_layers.Add(std::make_unique<TCalque>()));
    TList_Mg::NameFirstCalque();
    SetCurrentCalque(m_first);
}

TList_Mg::~TList_Mg() {
    Clear();
}

void TList_Mg::NameFirstCalque() {
    m_first->CalqueName = QStringLiteral("Calque1");
}

void TList_Mg::followSelection() {
    if (m_observer && m_current)
        m_observer->ObserveGlyphs(m_current->Selection());
}

void TList_Mg::notifySelection() {
    if (!m_current)
        return;
    for (TGlyphData_Ge* g : m_current->Selection())
        g->Notify();
}

void TList_Mg::DeleteSelection(TZOwnedGlyphDataList* Kept) {
    if (m_observer)
        m_observer->ClearObservers();
    for (TCalque* l : m_layers)
        l->DeleteSelection(Kept);
}

void TList_Mg::Select(TGlyphData_Ge* G) {
    for (TCalque* l : m_layers) {
        if (!l->Contains(G))
            continue;
        if (!l->IsSelected(G))
            l->Select(G);
        followSelection();
        notifySelection();
        return;
    }
}

void TList_Mg::DeselectAll() {
    for (TCalque* l : m_layers)
        l->DeselectAll();
    followSelection();
}

void TList_Mg::DeselectAllCalques() {
    for (TCalque* l : m_layers)
        l->DeselectAll();
    followSelection();
}

void TList_Mg::CreateMementos(TZMementoList& List, uint8_t Kind) {
    for (TCalque* l : m_layers)
        l->CreateMementos(List, Kind);
}

void TList_Mg::RestoreMementos(const TZMementoList& List) {
    DeselectAll();
    for (int32_t p = 0; p < m_layers.Count(); ++p) {
        TCalque* l = m_layers.GetItem(p);
        for (TMemento* m : List)
            if (m && m->LayerIndex == p)
                l->Select(l->ApplyMemento(*m));
    }
    followSelection();
}

TGlyphData_Ge* TList_Mg::CreateGlyphData(int32_t Tool, double X, double Y) {
    return m_current ? m_current->CreateGlyphData(Tool, X, Y) : nullptr;
}

void TList_Mg::CollectDynamicsFieldNames(QStringList& Strings) const {
    for (TCalque* l : m_layers)
        if (l->IsEnabled())
            l->CollectDynamicsFieldNames(Strings);
}

void TList_Mg::collect(TGlyphDataGroups& Groups, bool enabledOnly, bool perLayer) const {
    if (!perLayer)
        Groups.emplace_back();
    for (TCalque* l : m_layers) {
        if (enabledOnly && !l->IsEnabled())
            continue;
        if (perLayer)
            Groups.emplace_back();
        for (TGlyphData_Ge* g : l->GlyphDataList())
            Groups.back().push_back(g);
    }
}

void TList_Mg::GetAllGlyphData(TGlyphDataGroups& Groups) const {
    collect(Groups, false, false);
}

void TList_Mg::GetEnabledGlyphData(TGlyphDataGroups& Groups) const {
    collect(Groups, true, false);
}

void TList_Mg::SetCurrentCalque(TCalque* L) {
    if (m_current)
        m_current->SelectedCalque = false;
    m_current = L;
    if (m_current)
        m_current->SelectedCalque = true;
}

void TList_Mg::Clear() {
    m_layers.Clear();
    m_first = nullptr;
    m_current = nullptr;
}

void TList_Mg::SelectAll() {
    m_current->SelectAllSelectable();
    followSelection();
}

void TList_Mg::Deselect(TGlyphData_Ge* G) {
    m_current->Deselect(G);
    followSelection();
    notifySelection();
}

void TList_Mg::SelectIndex(int32_t Index) {
    m_current->SelectIndex(Index);
    followSelection();
}

void TList_Mg::SelectList(const TZList<TGlyphData_Ge>& List) {
    for (TCalque* l : m_layers)
        l->SelectList(List);
    followSelection();
    for (TGlyphData_Ge* g : m_current->Selection()) {
        g->Notify();
        g->Modified = false;
    }
}

TGlyphData_Ge* TList_Mg::InsertCopy(int32_t Index, const TGlyphData_Ge& G) {
    TGlyphData_Ge* copy = m_current->InsertGlyphData(Index, G.Clone());
    m_current->Select(copy);
    followSelection();
    return copy;
}

std::unique_ptr<TZGlyphDataList> TList_Mg::Paste() {
    std::unique_ptr<TZGlyphDataList> pasted = m_current->Paste();
    if (pasted)
        for (TGlyphData_Ge* g : *pasted)
            m_current->Select(g);
    return pasted;
}

bool TList_Mg::LockSelection() {
    const bool changed = m_current->LockSelection();
    followSelection();
    notifySelection();
    return changed;
}

bool TList_Mg::UnlockSelection() {
    const bool changed = m_current->UnlockSelection();
    followSelection();
    notifySelection();
    return changed;
}

bool TList_Mg::IsModified() const {
    for (TCalque* l : m_layers)
        if (l->IsModified())
            return true;
    return false;
}

void TList_Mg::ClearModified() {
    for (TCalque* l : m_layers)
        l->ClearModified();
}

void TList_Mg::CollectLinkedFiles(QStringList& Strings) const {
    for (TCalque* l : m_layers)
        if (l->IsEnabled())
            l->CollectLinkedFiles(Strings);
}

// Two-sided cards.

TRectoVersoList_Mg::TRectoVersoList_Mg() {
    // The base constructor named the first layer as a single face.
    TRectoVersoList_Mg::NameFirstCalque();
    auto back = std::make_unique<TCalque>();
    back->CalqueName = QStringLiteral("Verso");
    m_layers.Add(std::move(back));
}

void TRectoVersoList_Mg::NameFirstCalque() {
    m_first->CalqueName = QStringLiteral("Recto");
}

void TRectoVersoList_Mg::DeleteSelection(TZOwnedGlyphDataList* Kept) {
    if (m_observer)
        m_observer->ClearObservers();
    m_current->DeleteSelection(Kept);
}

void TRectoVersoList_Mg::Select(TGlyphData_Ge* G) {
    if (!m_current->IsSelected(G))
        m_current->Select(G);
    followSelection();
    notifySelection();
}

void TRectoVersoList_Mg::DeselectAll() {
    m_current->DeselectAll();
    followSelection();
}

void TRectoVersoList_Mg::CreateMementos(TZMementoList& List, uint8_t Kind) {
    m_current->CreateMementos(List, Kind);
}

void TRectoVersoList_Mg::RestoreMementos(const TZMementoList& List) {
    DeselectAll();
    // Every record goes to the current face, whatever layer index it carries.
    for (TMemento* m : List)
        if (m)
            m_current->Select(m_current->ApplyMemento(*m));
    followSelection();
}

void TRectoVersoList_Mg::GetAllGlyphData(TGlyphDataGroups& Groups) const {
    collect(Groups, false, true);
}

void TRectoVersoList_Mg::GetEnabledGlyphData(TGlyphDataGroups& Groups) const {
    collect(Groups, true, true);
}

void TRectoVersoList_Mg::SelectCalque(int32_t Index) {
    SetCurrentCalque(m_layers.GetItem(Index));
    followSelection();
    notifySelection();
}

void TRectoVersoList_Mg::SetCurrentCalqueFlag(uint8_t Value) {
    m_current->EditState = Value;
}

uint8_t TRectoVersoList_Mg::GetCurrentCalqueFlag() const {
    return m_current->EditState;
}

// Cards with a magnetic stripe.

TGlyphData_Ge* TStripeList_Mg::CreateGlyphData(int32_t Tool, double X, double Y) {
    if (Tool != dtStripe)
        return TRectoVersoList_Mg::CreateGlyphData(Tool, X, Y);
    for (TCalque* l : m_layers)
        if (l->HasStripe())
            return l->GetGlyphData(l->IndexOfStripe());
    // The stripe lives on the back of the card, whichever face is current.
    TGlyphData_Ge* stripe = m_layers.GetItem(1)->CreateGlyphData(Tool, X, Y);
    StripeCreated = true;
    return stripe;
}

void TStripeList_Mg::CollectDynamicsFieldNames(QStringList& Strings) const {
    auto add = [&Strings](const QString& name) {
        if (!name.isEmpty() && !Strings.contains(name))
            Strings.append(name);
    };
    for (TCalque* l : m_layers)
        for (TGlyphData_Ge* g : l->GlyphDataList()) {
            QString names = g->GetVariableNames();
            if ((g->GetKind() & 0x7F) != gkStripe) {
                add(names);
                continue;
            }
            for (int track = 0; track < 3; ++track) {
                const qsizetype bar = names.indexOf('|');
                if (bar < 0) {
                    add(names);
                    names.clear();
                    continue;
                }
                add(names.left(bar));
                names.remove(0, bar + 1);
            }
        }
}

bool TStripeList_Mg::HasStripe() const {
    for (TCalque* l : m_layers)
        if (l->IsEnabled() && l->HasStripe())
            return true;
    return false;
}

void TStripeList_Mg::SetStripeWidth(const TFormatData& Format) {
    for (TCalque* l : m_layers)
        l->SetStripeWidth(Format);
}

namespace {

// The symbologies of the selected barcodes of one kind.
template <class TData, class TType> std::set<TType> selectedTypes(const TList_Mg& Layers) {
    TZList<TGlyphData_Ge> Selection;
    Layers.GetSelection(Selection);
    std::set<TType> Types;
    for (int32_t I = 0; I < Selection.Count(); ++I)
        if (const auto* B = dynamic_cast<const TData*>(Selection[I]))
            Types.insert(B->BarcodeType);
    return Types;
}

} // namespace

std::set<TBarcodeEnum> TList_Mg::GetBarcodeTypes() const {
    return selectedTypes<TBarCodeData, TBarcodeEnum>(*this);
}

std::set<TBarcode2DEnum> TList_Mg::GetBarcode2DTypes() const {
    return selectedTypes<TBarcode2DData, TBarcode2DEnum>(*this);
}

} // namespace vantu::document

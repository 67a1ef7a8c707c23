#pragma once

#include "vantu/designer/gScreenView.h"

// The views of card windows: room for the side tabs beside the horizontal scroll bar, the
// object list of both faces, deselection of both faces, and the magnetic stripe of a card.
namespace vantu::designer {

class TRectoVersoScreenView : public TScreenView {
public:
    TRectoVersoScreenView(TDocument* Document, TScreenViewHost* Host)
        : TScreenView(Document, Host, 1) {}

    int32_t GetHScrollBarWidth() override;
    int32_t GetHScrollBarLeft() override;
    void UpdateScrollBars() override;
    void ClearSelection() override;
    void Resize() override;
    // The card's magnetic stripe joins the back (made by the document first).
    void AddStripe(TGlyphData_Ge* Data);

protected:
    TRectoVersoScreenView(TDocument* Document, TScreenViewHost* Host, uint8_t ListKind)
        : TScreenView(Document, Host, ListKind) {}
};

class TStripeScreenView : public TRectoVersoScreenView {
public:
    TStripeScreenView(TDocument* Document, TScreenViewHost* Host)
        : TRectoVersoScreenView(Document, Host, 2) {}
};

} // namespace vantu::designer

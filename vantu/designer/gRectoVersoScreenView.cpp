/*
 * Makes room for the side tabs in a card view. The base class computes each layout first; the
 * scroll bar is then shifted and shortened by the host's tab width, and the host is told where to
 * put the panel.
 */
#include "vantu/designer/gRectoVersoScreenView.h"

#include "vantu/document/gStripeData.h"

#include <QScrollBar>

namespace vantu::designer {

// Must shrink by what GetHScrollBarLeft adds, or the right end moves: with 100 pixel tabs, left 23
// and width 577 become 123 and 477.
int32_t TRectoVersoScreenView::GetHScrollBarWidth() {
    return TScreenView::GetHScrollBarWidth() - Host->TabsWidth();
}

int32_t TRectoVersoScreenView::GetHScrollBarLeft() {
    return TScreenView::GetHScrollBarLeft() + Host->TabsWidth();
}

void TRectoVersoScreenView::UpdateScrollBars() {
    TScreenView::UpdateScrollBars();
    const bool Shown = HBarNeeded && HScrollBar;
    Host->SetSideSplitterVisible(Shown);
    if (!Shown)
        Host->RestoreSideTabsWidth();
}

void TRectoVersoScreenView::ClearSelection() {
    ListManager->DeselectAllFaces();
    ShowRulerExtent(document::TDoubleRect{});
}

void TRectoVersoScreenView::Resize() {
    TScreenView::Resize();
    const int32_t Left = document::RoundEven(LeftOffset);
    const QSize Client = ClientSize();
    Host->PlaceSidePanel(Left, Client.width() - Left, Client.height());
}

void TRectoVersoScreenView::AddStripe(TGlyphData_Ge* Data) {
    if (auto* Card = dynamic_cast<TRectoVersoScreenListMg*>(ListManager.get()))
        Card->AddStripe(dynamic_cast<document::TStripeData*>(Data));
}

} // namespace vantu::designer

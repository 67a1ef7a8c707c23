#include "vantu/designer/gVisualModeMg.h"

#include "vantu/designer/gScreenView.h"

namespace vantu::designer {

uint8_t TVisualModeMg::Normalise(uint8_t Flags, uint8_t Current) {
    if (Flags == 0)
        return static_cast<uint8_t>(Current & ~vmVariableNames);
    if (Flags == vmVariableNames)
        return static_cast<uint8_t>(Current | vmVariableNames);
    return static_cast<uint8_t>(Flags | (Current & vmVariableNames));
}

uint8_t TVisualModeMg::Mode() const {
    return m_view.ViewData.DisplayModes ? m_view.ViewData.DisplayModes : uint8_t(vmDesign);
}

void TVisualModeMg::SetMode(uint8_t Flags) {
    const uint8_t Current = Mode();
    const uint8_t Next = Normalise(Flags, Current);
    if (Next == Current && !(Next & vmRefresh))
        return;
    if (OnNavigatorVisible)
        OnNavigatorVisible(Next & vmRecordValues);
    m_view.ViewData.DisplayModes = Next;
    m_view.RedrawAll();
    m_view.ViewData.DisplayModes = static_cast<uint8_t>(Next & ~vmRefresh);
}

} // namespace vantu::designer

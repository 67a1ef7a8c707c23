/*
 * Walks a view through its list of zoom steps, recomputing and redrawing it at each move.
 */
#include "vantu/designer/gZoomMg.h"

#include "vantu/designer/gScreenView.h"

namespace vantu::designer {

void TZoomManager::StepForward() {
    if (m_position + 1 >= m_steps.size())
        return;
    ++m_position;
    m_view.ComputeZoom(m_steps[m_position].first, m_steps[m_position].second);
    m_view.RedrawAll();
}

} // namespace vantu::designer

#include "common/controls/ScrollingsCore.h"

#include <algorithm>

namespace vantu {

void ScrollingsCore::ComputeVisibleCount(int length) {
    VisibleCount =
        std::max(0, (length - UpLeftDirectionDepth - DownRightDirectionDepth) / slotStep());
}

int ScrollingsCore::FitSize() const {
    return UpLeftDirectionDepth + DownRightDirectionDepth + slotStep() * VisibleCount;
}

void ScrollingsCore::ClampFirstIndex() {
    if (VisibleCount + FirstIndex > itemCount)
        FirstIndex = std::max(0, FirstIndex - (VisibleCount + FirstIndex - itemCount));
}

void ScrollingsCore::EnableButtons() {
    backEnabled = FirstIndex > 0;
    forwardEnabled = VisibleCount < itemCount - FirstIndex;
}

void ScrollingsCore::SetFirstIndex(int index) {
    if (index == FirstIndex)
        return;
    FirstIndex = index;
    Refresh();
}

void ScrollingsCore::ScrollBack() {
    if (FirstIndex > 0) {
        --FirstIndex;
        Refresh();
    }
}

void ScrollingsCore::ScrollForward() {
    if (FirstIndex < itemCount - VisibleCount) {
        ++FirstIndex;
        Refresh();
    }
}

} // namespace vantu

#pragma once

#include <QRect>

namespace vantu {

enum TOrientation { oVertical = 0, oHorizontal = 1 };

// Geometry and state of the arrow scroller: a window of items in fixed slots between a back
// and a forward button. Offsets run along the strip; the breadth is across it.
class ScrollingsCore {
public:
    int CollectorDepth = 28;          // size of one slot; slots share one pixel
    int UpLeftDirectionDepth = 15;    // back button along the strip
    int DownRightDirectionDepth = 15; // forward button along the strip
    TOrientation Orientation = oHorizontal;
    int VisibleCount = 5;
    int FirstIndex = 0;
    int itemCount = 0;
    bool backEnabled = false;
    bool forwardEnabled = false;

    void ComputeVisibleCount(int length);
    int FitSize() const; // the length the strip takes
    int slotStep() const { return CollectorDepth < 2 ? 1 : CollectorDepth - 1; }
    int backOffset() const { return 0; }
    int forwardOffset() const { return UpLeftDirectionDepth + slotStep() * VisibleCount; }
    bool itemShown(int i) const { return i >= FirstIndex && i <= FirstIndex + VisibleCount - 1; }
    int itemOffset(int i) const { return (i - FirstIndex) * slotStep() + UpLeftDirectionDepth - 1; }
    // Places along and across the strip become rectangles by orientation.
    QRect rectAlong(int offset, int size, int breadth) const {
        return Orientation == oHorizontal ? QRect(offset, 0, size, breadth)
                                          : QRect(0, offset, breadth, size);
    }
    int separatorOffset(int k) const { return UpLeftDirectionDepth + slotStep() * k - 1; }

    void ClampFirstIndex();
    void EnableButtons();
    void Refresh() {
        ClampFirstIndex();
        EnableButtons();
    }
    void SetFirstIndex(int index);
    void ScrollBack();
    void ScrollForward();
};

} // namespace vantu

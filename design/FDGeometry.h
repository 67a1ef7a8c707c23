#pragma once

#include <QString>
#include <QStringList>

#include <cstdint>
#include <functional>
#include <vector>

// The arithmetic of the run-time form designer, free of widgets: grid and snapping, handle
// places, move and size limits, the alignment and size commands, and the name lists that
// classify controls. Rectangles are as the form files measure them: Right = Left + Width.
namespace vantu::design {

struct TFDRect {
    int32_t Left = 0;
    int32_t Top = 0;
    int32_t Right = 0;
    int32_t Bottom = 0;

    int32_t Width() const { return Right - Left; }
    int32_t Height() const { return Bottom - Top; }
    TFDRect Offset(int32_t dx, int32_t dy) const {
        return {Left + dx, Top + dy, Right + dx, Bottom + dy};
    }
    bool IsEmpty() const { return Right <= Left || Bottom <= Top; }
    friend bool operator==(const TFDRect&, const TFDRect&) = default;
};

enum TGrabPosition {
    gpNone,
    gpLeftTop,
    gpLeftMiddle,
    gpLeftBottom,
    gpTopMiddle,
    gpBottomMiddle,
    gpRightTop,
    gpRightMiddle,
    gpRightBottom
};

enum TChildrenMode { cmNone, cmNormal, cmRecurse };

// The settings as the designer keeps them.
int32_t ClampGridStep(int32_t step); // 2..128
int32_t ClampGrabSize(int32_t size); // 3..32

// A drag's offset on the grid: the nearest multiple of the step, a tie to the even multiple.
int32_t SnapOffset(int32_t offset, int32_t step);
// The edges a handle moves, by the offset of the drag.
TFDRect SizedRect(const TFDRect& bounds, TGrabPosition position, int32_t dx, int32_t dy);
// The moved edges of a sized rectangle on the grid: Left and Top on grid lines, Right and
// Bottom one past them.
TFDRect SnapSizedRect(const TFDRect& rect, TGrabPosition position, int32_t step);
// Left above Right and Top above Bottom.
TFDRect NormalizedRect(const TFDRect& rect);
// The window of a handle around `bounds`, cut to the parent's client rectangle.
TFDRect HandleRect(TGrabPosition position, const TFDRect& bounds, int32_t grabSize,
                   const TFDRect& parentClient);
// A coordinate on the grid: down below half a step, up from half a step.
int32_t AlignToGridValue(int32_t value, int32_t step);

// A moved rectangle kept inside the limit: never left of or above it, and ending half a
// handle short of its right and bottom edges.
TFDRect LimitMove(const TFDRect& rect, const TFDRect& limit, int32_t grabSize);
// A sized rectangle with its width and height between the bounds, Right and Bottom moved.
TFDRect LimitSize(const TFDRect& rect, int32_t minWidth, int32_t minHeight, int32_t maxWidth,
                  int32_t maxHeight);

// One dimension of a selected control: its Left and Width (or Top and Height).
struct TSpan {
    int32_t Start = 0;
    int32_t Extent = 0;
    int32_t End() const { return Start + Extent; }
};

// The new starts of the spans (index 0 the current control) for an alignment mode: 0 no
// change, 1 first edges, 2 centres, 3 far edges, 4 space equally, 5 centre in the parent.
// Divisions truncate toward zero.
std::vector<int32_t> AlignedStarts(const std::vector<TSpan>& spans, int mode, int32_t parentExtent);
// The new extents for a size mode: 0 no change, 1 the smallest, 2 the largest, 3 `value`.
std::vector<int32_t> SizedExtents(const std::vector<int32_t>& extents, int mode, int32_t value);

// The names a component is looked up by in a name list: its own, then qualified with each
// owner in turn ("Form1.Button1", "Owner.Form1.Button1"); `owners` from the nearest.
QStringList QualifiedNames(const QString& name, const QStringList& owners);
// True when one of the names is in the list, compared without regard to case.
bool MatchesNameList(const QStringList& list, const QStringList& names);
// The children mode applied to a chain of `levels` controls: level 0 is the control, 1 its
// parent and so on, the last one the designed form. cmNone tests the control, cmNormal the
// control and then its parent, cmRecurse every level below the form.
bool MatchesInChain(TChildrenMode mode, int levels, const std::function<bool(int level)>& matches);

// A name for a pasted component whose stored name is taken: the class name without its first
// letter and the first number from 2 on that is free ("TButton" -> "Button2"). With `next`,
// the search starts there (numbers below it known to be taken) and `next` becomes the number
// after the one given.
QString UniqueComponentName(const QString& className,
                            const std::function<bool(const QString&)>& taken,
                            int* next = nullptr);

} // namespace vantu::design

/*
 * Turns drag offsets, selections and component names into new rectangles, positions and names,
 * without touching any widget. Nothing is remembered between calls: inputs come by value or const
 * reference and results are returned, except for the counter that UniqueComponentName advances
 * through its pointer. Right and Bottom lie one past the last pixel, which explains the ones added
 * and subtracted in the handle and snapping code. Alignment and sizing work on one axis at a time,
 * so a caller handles horizontal and vertical separately. The grid functions divide by the step,
 * so it must not be zero; ClampGridStep guarantees that.
 */
#include "design/FDGeometry.h"

#include "platform/numeric/Rounding.h"

#include <algorithm>
#include <climits>
#include <numeric>

namespace vantu::design {

// The lower bound also keeps step / 2 at 1 or more in AlignToGridValue.
int32_t ClampGridStep(int32_t step) {
    return std::clamp(step, 2, 128);
}

int32_t ClampGrabSize(int32_t size) {
    return std::clamp(size, 3, 32);
}

// With step 8, an offset of 12 is 1.5 steps and gives 16, while 20 is 2.5 steps and also gives 16.
int32_t SnapOffset(int32_t offset, int32_t step) {
    return int32_t(RoundHalfEven(double(offset) / step)) * step;
}

// Opposite edges may cross here, leaving a negative width or height; NormalizedRect puts them back
// in order. gpNone moves the whole rectangle and keeps its size.
TFDRect SizedRect(const TFDRect& bounds, TGrabPosition position, int32_t dx, int32_t dy) {
    TFDRect r = bounds;
    switch (position) {
    case gpLeftTop:
        r.Left += dx;
        r.Top += dy;
        break;
    case gpLeftMiddle:
        r.Left += dx;
        break;
    case gpLeftBottom:
        r.Left += dx;
        r.Bottom += dy;
        break;
    case gpTopMiddle:
        r.Top += dy;
        break;
    case gpBottomMiddle:
        r.Bottom += dy;
        break;
    case gpRightTop:
        r.Right += dx;
        r.Top += dy;
        break;
    case gpRightMiddle:
        r.Right += dx;
        break;
    case gpRightBottom:
        r.Right += dx;
        r.Bottom += dy;
        break;
    case gpNone:
        return bounds.Offset(dx, dy);
    }
    return r;
}

TFDRect SnapSizedRect(const TFDRect& rect, TGrabPosition position, int32_t step) {
    TFDRect r = rect;
    // The range tests for left and right rely on the order of TGrabPosition: the three left
    // handles and the three right handles must each stay adjacent in the enum.
    const bool left = position >= gpLeftTop && position <= gpLeftBottom;
    const bool top = position == gpLeftTop || position == gpTopMiddle || position == gpRightTop;
    const bool right = position >= gpRightTop && position <= gpRightBottom;
    const bool bottom =
        position == gpLeftBottom || position == gpBottomMiddle || position == gpRightBottom;
    if (left)
        r.Left = r.Left / step * step;
    if (top)
        r.Top = r.Top / step * step;
    // With step 8, a Right of 30 becomes 25, so the last pixel covered is 24, on a grid line.
    if (right)
        r.Right = r.Right / step * step + 1;
    if (bottom)
        r.Bottom = r.Bottom / step * step + 1;
    return r;
}

TFDRect NormalizedRect(const TFDRect& rect) {
    return {std::min(rect.Left, rect.Right), std::min(rect.Top, rect.Bottom),
            std::max(rect.Left, rect.Right), std::max(rect.Top, rect.Bottom)};
}

TFDRect HandleRect(TGrabPosition position, const TFDRect& b, int32_t g,
                   const TFDRect& parentClient) {
    int32_t x = 0, y = 0;
    // The extra 1 centres the far handles on the last pixel inside the bounds. With g = 5 and
    // bounds from 10 to 50, the left handle starts at 8 and the right one at 47, centred on pixels
    // 10 and 49.
    const int32_t left = b.Left - g / 2, right = b.Right - g / 2 - 1;
    const int32_t top = b.Top - g / 2, bottom = b.Bottom - g / 2 - 1;
    const int32_t centreX = (b.Left + b.Right - g) / 2, centreY = (b.Top + b.Bottom - g) / 2;
    switch (position) {
    case gpLeftTop:
        x = left, y = top;
        break;
    case gpLeftMiddle:
        x = left, y = centreY;
        break;
    case gpLeftBottom:
        x = left, y = bottom;
        break;
    case gpTopMiddle:
        x = centreX, y = top;
        break;
    case gpBottomMiddle:
        x = centreX, y = bottom;
        break;
    case gpRightTop:
        x = right, y = top;
        break;
    case gpRightMiddle:
        x = right, y = centreY;
        break;
    case gpRightBottom:
        x = right, y = bottom;
        break;
    case gpNone:
        return {};
    }
    TFDRect r{x, y, x + g, y + g};
    r.Left = std::max(r.Left, parentClient.Left);
    r.Top = std::max(r.Top, parentClient.Top);
    r.Right = std::min(r.Right, parentClient.Right);
    r.Bottom = std::min(r.Bottom, parentClient.Bottom);
    // A handle wholly outside the parent comes out of the cut inverted; collapsing it gives an
    // empty rectangle instead of a negative size.
    if (r.Right < r.Left)
        r.Right = r.Left;
    if (r.Bottom < r.Top)
        r.Bottom = r.Top;
    return r;
}

// With step 8, 11 leaves 3 and goes down to 8, while 12 leaves 4 and goes up to 16.
int32_t AlignToGridValue(int32_t value, int32_t step) {
    return value % step < step / 2 ? value / step * step : (value / step + 1) * step;
}

TFDRect LimitMove(const TFDRect& rect, const TFDRect& limit, int32_t grabSize) {
    TFDRect r = rect;
    if (r.Left < limit.Left)
        r = r.Offset(limit.Left - r.Left, 0);
    if (r.Top < limit.Top)
        r = r.Offset(0, limit.Top - r.Top);
    // The far edges are checked last, so they win when the rectangle is larger than the room
    // available, and Left or Top may then end up before the limit.
    if (r.Right > limit.Right - grabSize / 2)
        r = r.Offset(limit.Right - grabSize / 2 - r.Right, 0);
    if (r.Bottom > limit.Bottom - grabSize / 2)
        r = r.Offset(0, limit.Bottom - grabSize / 2 - r.Bottom);
    return r;
}

TFDRect LimitSize(const TFDRect& rect, int32_t minWidth, int32_t minHeight, int32_t maxWidth,
                  int32_t maxHeight) {
    TFDRect r = rect;
    // Each minimum must not exceed its maximum, as std::clamp requires. The 64-bit sums below let
    // a very large extent stop at INT32_MAX instead of overflowing.
    const int64_t w = std::clamp<int64_t>(r.Width(), minWidth, maxWidth);
    const int64_t h = std::clamp<int64_t>(r.Height(), minHeight, maxHeight);
    r.Right = int32_t(std::min<int64_t>(r.Left + w, INT32_MAX));
    r.Bottom = int32_t(std::min<int64_t>(r.Top + h, INT32_MAX));
    return r;
}

std::vector<int32_t> AlignedStarts(const std::vector<TSpan>& spans, int mode,
                                   int32_t parentExtent) {
    std::vector<int32_t> out;
    for (const TSpan& s : spans)
        out.push_back(s.Start);
    if (spans.empty())
        return out;
    int32_t lowest = INT32_MAX, highest = INT32_MIN;
    for (const TSpan& s : spans) {
        lowest = std::min(lowest, s.Start);
        highest = std::max(highest, s.End());
    }
    // Modes 1 to 4 relate controls to each other and leave a single one where it is; mode 5 works
    // for one as well.
    const bool several = spans.size() >= 2;
    switch (mode) {
    case 1:
        if (several)
            for (int32_t& v : out)
                v = lowest;
        break;
    case 2:
        // Spans 10..30 and 40..70 share the middle 40, so their starts become 30 and 25.
        if (several)
            for (size_t i = 0; i < spans.size(); ++i)
                out[i] = (lowest + highest) / 2 - spans[i].Extent / 2;
        break;
    case 3:
        if (several)
            for (size_t i = 0; i < spans.size(); ++i)
                out[i] = highest - spans[i].Extent;
        break;
    case 4: {
        if (!several)
            break;
        // Sorting indices rather than spans lets each result go back to its control's own place in
        // the output. Equal starts keep their selection order.
        std::vector<size_t> order(spans.size());
        std::iota(order.begin(), order.end(), 0);
        std::stable_sort(order.begin(), order.end(),
                         [&](size_t a, size_t b) { return spans[a].Start < spans[b].Start; });
        const int32_t first = spans[order.front()].Start, last = spans[order.back()].Start;
        // Starts are spaced evenly, not the gaps between controls. The truncated step can pull the
        // last one in: starts 0, 10 and 25 give step 12 and become 0, 12 and 24.
        const int32_t step = (last - first) / int32_t(order.size() - 1);
        for (size_t i = 0; i < order.size(); ++i)
            out[order[i]] = first + step * int32_t(i);
        break;
    }
    case 5:
        // Every span shifts by the same amount, so the group keeps its layout. In a parent of 200,
        // a group from 10 to 70 moves by 60 and starts at 70.
        for (size_t i = 0; i < spans.size(); ++i)
            out[i] = spans[i].Start + (parentExtent + lowest - highest) / 2 - lowest;
        break;
    default:
        break;
    }
    return out;
}

std::vector<int32_t> SizedExtents(const std::vector<int32_t>& extents, int mode, int32_t value) {
    std::vector<int32_t> out = extents;
    if (extents.empty())
        return out;
    // Dereferencing these iterators needs at least one element, hence the early return above.
    const auto [smallest, largest] = std::minmax_element(extents.begin(), extents.end());
    const int32_t target = mode == 1 ? *smallest : mode == 2 ? *largest : value;
    if (mode >= 1 && mode <= 3)
        std::fill(out.begin(), out.end(), target);
    return out;
}

QStringList QualifiedNames(const QString& name, const QStringList& owners) {
    QStringList out{name};
    QString qualified = name;
    for (const QString& owner : owners) {
        qualified = owner + QLatin1Char('.') + qualified;
        out << qualified;
    }
    return out;
}

bool MatchesNameList(const QStringList& list, const QStringList& names) {
    // Empty names are skipped so that an unnamed component cannot match an empty list entry.
    for (const QString& n : names)
        if (!n.isEmpty() && list.contains(n, Qt::CaseInsensitive))
            return true;
    return false;
}

bool MatchesInChain(TChildrenMode mode, int levels, const std::function<bool(int level)>& matches) {
    int last = 0;
    switch (mode) {
    case cmNone:
        last = 0;
        break;
    case cmNormal:
        last = std::min(1, levels - 1);
        break;
    case cmRecurse:
        // With 4 levels this tests 0, 1 and 2 and leaves out the form at 3. With a single level
        // the control is still tested.
        last = std::max(0, levels - 2);
        break;
    }
    // The second condition keeps an empty chain from calling matches at all.
    for (int level = 0; level <= last && level < levels; ++level)
        if (matches(level))
            return true;
    return false;
}

QString UniqueComponentName(const QString& className,
                            const std::function<bool(const QString&)>& taken, int* next) {
    const QString base = className.mid(1);
    // The loop ends only when taken returns false. If next holds 5 and Button5 is taken but
    // Button6 is free, Button6 is returned and next becomes 7. Since the numbers skipped were
    // ruled out for one base name, a counter should serve a single class name.
    for (int n = next ? std::max(*next, 2) : 2;; ++n) {
        const QString name = base + QString::number(n);
        if (!taken(name)) {
            if (next)
                *next = n + 1;
            return name;
        }
    }
}

} // namespace vantu::design

#pragma once

#include "common/controls/MorviColorCore.h"

#include <QString>
#include <QStringList>
#include <utility>

namespace vantu {

// Gradient panel: the colour of row y of a face whose bottom edge is at `bottomEdge`.
TColor GradientColorAt(TColor top, TColor bottom, int y, int bottomEdge);
// Multiplies and divides, rounding to the nearest (halves away from zero), as the
// platform's MulDiv; division by zero gives -1.
int MulDiv(int a, int b, int c);

// Pen styles, in the platform's order.
enum TPenStyle { psSolid, psDash, psDot, psDashDot, psDashDotDot, psClear, psInsideFrame };

// The line-style combo's choice and list, without the widget.
class LineStyleCore {
public:
    LineStyleCore() {
        rebuild();
        setLineStyle(psDot);
    }
    TPenStyle LineStyle() const { return m_style; }
    void setLineStyle(int v);
    TPenStyle MaxLineStyle() const { return m_max; }
    void setMaxLineStyle(int v);
    const QStringList& items() const { return m_items; }
    int itemIndex = int(psDot);
    // A click on an item (index 0 or more) chooses it.
    void click(int index) {
        if (index >= 0)
            setLineStyle(index);
    }
    void rebuild();

private:
    TPenStyle m_style = psDot;
    TPenStyle m_max = psDashDotDot;
    QStringList m_items;
};

// Section label: where its rule is drawn.
enum TLabelPubPosition { bvUp = 0, bvDown = 1, bvMiddle = 2, bvUser = 3 };
// The upper (dark) and lower (light) line of the rule for a caption of height textHeight.
std::pair<int, int> LabelPubRuleLines(TLabelPubPosition position, int textHeight, int bvlHeight,
                                      int bvlTop);

} // namespace vantu

#include "common/controls/SmallControlsCore.h"

#include <cmath>
#include <cstdint>

namespace vantu {

int MulDiv(int a, int b, int c) {
    if (c == 0)
        return -1;
    const int64_t p = int64_t(a) * b;
    const int64_t half = (c < 0 ? -int64_t(c) : int64_t(c)) / 2;
    const bool negative = (p < 0) != (c < 0);
    const int64_t ap = p < 0 ? -p : p;
    const int64_t ac = c < 0 ? -int64_t(c) : int64_t(c);
    const int64_t q = (ap + half) / ac;
    return int(negative ? -q : q);
}

TColor GradientColorAt(TColor top, TColor bottom, int y, int bottomEdge) {
    int ch[3];
    for (int i = 0; i < 3; ++i) {
        const int t = int((top >> (8 * i)) & 0xFF), b = int((bottom >> (8 * i)) & 0xFF);
        ch[i] = t + MulDiv(b - t, y, bottomEdge);
    }
    return rgbColor(ch[0], ch[1], ch[2]);
}

void LineStyleCore::rebuild() {
    m_items.clear();
    for (int k = 1; k <= int(m_max) + 1; ++k)
        m_items << QStringLiteral("Ancho %1").arg(k);
    itemIndex = -1;
}

void LineStyleCore::setLineStyle(int v) {
    if (v > int(m_max) || v < 0)
        return;
    m_style = TPenStyle(v);
    itemIndex = v;
}

void LineStyleCore::setMaxLineStyle(int v) {
    if (v < 0 || v > int(psInsideFrame))
        return;
    const int remembered = m_style;
    m_max = TPenStyle(v);
    rebuild();
    setLineStyle(remembered);
}

std::pair<int, int> LabelPubRuleLines(TLabelPubPosition position, int textHeight, int bvlHeight,
                                      int bvlTop) {
    const int H = bvlHeight, TH = textHeight;
    switch (position) {
    case bvUp:
        return {1, H + 1};
    case bvDown:
        return {TH - H - 1, TH - 1};
    case bvMiddle:
        return {int(std::nearbyint((TH - H) / 2.0)), int(std::nearbyint((TH + H) / 2.0))};
    case bvUser:
        break;
    }
    return {bvlTop, bvlTop + H};
}

} // namespace vantu

/*
 * Holds the behaviour of the colour button and its drop-down without any widget. ColorPopupCore
 * lays out the fixed cells, custom cells, text entries and comb page, maps points and colours to
 * entries and keeps the custom colours in the registry. MorviColorCore turns keys, accelerators
 * and mouse actions into hover, selection and closing, and reports through callbacks. Rectangles
 * and comb colours are cached, so ComputeLayout must follow a change of texts, margin, spacing or
 * measureText, and rebuildComb a change of intensity. A choice runs from popup.selected through
 * EndSelection and setSelectionColor to SetDroppedDown.
 */
#include "common/controls/MorviColorCore.h"

#include <algorithm>
#include <cmath>

namespace vantu {

// The position in this table is the cell index, eight to a row, so a reordering moves the cells:
// "Red" at index 16 is row 2, column 0, counted from 0. cellColor, cellName and SelectColor rely
// on exactly 40 entries.
const std::array<TNamedColor, 40>& morviDefaultColors() {
    static const std::array<TNamedColor, 40> colors = {{
        {"Black", rgbColor(0, 0, 0)},
        {"Brown", rgbColor(153, 51, 0)},
        {"Olive Green", rgbColor(51, 51, 0)},
        {"Dark Green", rgbColor(0, 51, 0)},
        {"Dark Teal", rgbColor(0, 51, 102)},
        {"Dark blue", rgbColor(0, 0, 128)},
        {"Indigo", rgbColor(51, 51, 153)},
        {"Gray-80%", rgbColor(51, 51, 51)},
        {"Dark Red", rgbColor(128, 0, 0)},
        {"Orange", rgbColor(255, 102, 0)},
        {"Dark Yellow", rgbColor(128, 128, 0)},
        {"Green", rgbColor(0, 128, 0)},
        {"Teal", rgbColor(0, 128, 128)},
        {"Blue", rgbColor(0, 0, 255)},
        {"Blue-Gray", rgbColor(102, 102, 153)},
        {"Gray-50%", rgbColor(128, 128, 128)},
        {"Red", rgbColor(255, 0, 0)},
        {"Light Orange", rgbColor(255, 153, 0)},
        {"Lime", rgbColor(153, 204, 0)},
        {"Sea Green", rgbColor(51, 153, 102)},
        {"Aqua", rgbColor(51, 204, 204)},
        {"Light Blue", rgbColor(51, 102, 255)},
        {"Violet", rgbColor(128, 0, 128)},
        {"Grey-40%", rgbColor(150, 150, 150)},
        {"Pink", rgbColor(255, 0, 255)},
        {"Gold", rgbColor(255, 204, 0)},
        {"Yellow", rgbColor(255, 255, 0)},
        {"Bright Green", rgbColor(0, 255, 0)},
        {"Turquoise", rgbColor(0, 255, 255)},
        {"Sky Blue", rgbColor(0, 204, 255)},
        {"Plum", rgbColor(153, 51, 102)},
        {"Gray-25%", rgbColor(192, 192, 192)},
        {"Rose", rgbColor(255, 153, 204)},
        {"Tan", rgbColor(255, 204, 153)},
        {"Light Yellow", rgbColor(255, 255, 153)},
        {"Light Green", rgbColor(204, 255, 204)},
        {"Light Turquoise", rgbColor(204, 255, 255)},
        {"Pale Blue", rgbColor(153, 204, 255)},
        {"Lavender", rgbColor(204, 153, 255)},
        {"White", rgbColor(255, 255, 255)},
    }};
    return colors;
}

namespace {

constexpr int kCombStep = 9;  // horizontal distance of neighbouring comb cells
constexpr int kCombRow = 8;   // vertical distance of comb rows
constexpr int kCombSize = 63; // 8 x 18 x 7 / 16
// Bounds a hit on a comb cell; combHitTest compares squared distances with 11 * 11 / 2 = 60, which
// is about 7.7 pixels.
constexpr int kCellRadius = 11;
constexpr int kGreyWidth = 7;
constexpr int kGreyHeight = 10;
constexpr int kSliderWidth = 20;

// Axial coordinates of the comb cells: the centre, then ring after ring.
struct Axial {
    // A cell's centre lies q + r / 2 steps to the right and r rows down from the middle, so each
    // row is set off by half a step from the one above.
    int q, r;
};
// Fills 1 + 6 * (1 + 2 + 3 + 4 + 5 + 6) = 127 cells, which combCells has to match. The order fixes
// the comb indices used for colours, centres and hits alike.
const std::array<Axial, ColorPopupCore::combCells>& combAxial() {
    static const auto cells = [] {
        std::array<Axial, ColorPopupCore::combCells> a{};
        int n = 0;
        a[n++] = {0, 0};
        static const int dir[6][2] = {{1, 0}, {1, -1}, {0, -1}, {-1, 0}, {-1, 1}, {0, 1}};
        for (int ring = 1; ring <= 6; ++ring) {
            int q = -ring, r = ring; // start at direction 4 times ring
            q = dir[4][0] * ring;
            r = dir[4][1] * ring;
            // Each of the six sides takes ring steps in its direction, which leads back to the
            // start. Ring 1 gives (-1,1), (0,1), (1,0), (1,-1), (0,-1), (-1,0).
            for (int side = 0; side < 6; ++side)
                for (int k = 0; k < ring; ++k) {
                    a[n++] = {q, r};
                    q += dir[side][0];
                    r += dir[side][1];
                }
        }
        return a;
    }();
    return cells;
}

// Shift 0 gives red, 8 green and 16 blue.
int channel(TColor c, int shift) {
    return int((c >> shift) & 0xFF);
}

} // namespace

// The sixteen custom colours start as even greys, since 17 * 15 = 255 runs from black to white.
// The simple text measure lets the layout work without a font until the widget installs a real
// one.
ColorPopupCore::ColorPopupCore() {
    for (int i = 0; i < 16; ++i)
        customColors[i] = rgbColor(17 * i, 17 * i, 17 * i);
    measureText = [](const QString& t) { return QSize(int(t.size()) * 6, 13); };
    rebuildComb();
    ComputeLayout();
}

// Works downwards with H as the running height: Default entry, fixed cells, custom cells, Custom
// entry. With margin 2, spacing 8 and cellSize 18, the bare cells need W = 144 + 4 + 16 = 164 and
// H = 90 + 8 = 98.
void ColorPopupCore::ComputeLayout() {
    const int m = margin, s = spacing, e = cellSize;
    int w = 0, h = 0;
    if (!DefaultText.isEmpty() || !CustomText.isEmpty()) {
        const QSize a = measureText(DefaultText), b = measureText(CustomText);
        w = std::max(a.width(), b.width()) + 2 * m;
        // Both text entries get the height of the taller text: 13 pixels with margin 2 make 13 + 8
        // + 2 = 23.
        h = std::max(a.height(), b.height()) + 4 * m + 2;
    }
    m_textHeight = h;
    int W = 8 * e + 2 * m + 2 * s;
    int H = 5 * e + 4 * m;
    // Reset first, so that an entry whose text has become empty leaves no old rectangle behind.
    m_defaultRect = QRect();
    m_customRect = QRect();
    m_previewRect = QRect();
    if (!DefaultText.isEmpty()) {
        W = std::max(W, w);
        // A QRect built from two corners includes both of them, hence the - 1 at the right and
        // bottom.
        m_defaultRect = QRect(QPoint(m + s, 2 * m), QPoint(m + (W - 2 * m) - s - 1, 2 * m + h - 1));
        H += h + 2 * m;
    }
    if (ShowSystemColors)
        H += 2 * e + 2 * m;
    if (!CustomText.isEmpty()) {
        W = std::max(W, w);
        m_customRect = QRect(QPoint(m + s, H), QPoint(m + (W - 2 * m) - s - 1, H + h - 1));
        // The preview is a square with the inner size of a cell, 18 - 2 * 3 = 12 for margin 2,
        // centred in height near the entry's right end.
        const int side = e - 2 * (m + 1);
        const int right = m_customRect.right() + 1 - m;
        m_previewRect = QRect(right - side - (m + 1), H + (h - side) / 2, side, side);
        H += h + 2 * m;
    }
    // The window size leaves out the comb page; shownHeight adds it while the page is open.
    m_window = QSize(W, H);
    // The comb page lies under everything.
    m_comb = QRect(m + s, H, 2 * kCombSize, 2 * kCombSize + kGreyHeight + 2 * m);
    m_slider = QRect(m_comb.right() + 1 + m, H, kSliderWidth, 2 * kCombSize);
}

// The widget compares this with its own height to notice that the comb page has opened or closed.
int ColorPopupCore::shownHeight() const {
    if (!combOpen())
        return m_window.height();
    return 2 * margin + m_comb.bottom() + 1;
}

// Depends on m_textHeight from the last ComputeLayout. With margin 2, spacing 8, cellSize 18 and
// no Default text, cell 10 is row 1, column 2 and lies at x = 36 + 10 = 46, y = 18 + 4 = 22. The
// custom cells sit 3 * margin lower, below the separator's gap.
QRect ColorPopupCore::CellRect(int i) const {
    const int m = margin, s = spacing, e = cellSize;
    int top = (i / 8) * e + 2 * m;
    if (!DefaultText.isEmpty())
        top += m_textHeight;
    if (i >= ceFirstCustomSlot)
        top += 3 * m;
    return QRect((i % 8) * e + m + s, top, e, e);
}

// Gives the entry under a point, or ceNone. The text entries are tested by their rectangles first;
// what remains is reduced to a row and a column that CellIndex checks against the grid.
int ColorPopupCore::HitTest(QPoint p) const {
    if (!CustomText.isEmpty() && m_customRect.contains(p))
        return ceCustom;
    if (!DefaultText.isEmpty() && m_defaultRect.contains(p))
        return ceDefault;
    const int e = cellSize;
    int x = p.x() - spacing;
    int y = p.y() - 5 * margin / 2;
    if (!DefaultText.isEmpty())
        y -= m_textHeight;
    // Negative values must go before the division: -5 / 18 is 0 in C++, so a point left of the
    // grid would count as column 0.
    if (x < 0 || y < 0)
        return ceNone;
    if (y >= 5 * e) {
        if (y < 5 * e + 3 * margin)
            return ceNone; // the gap before the custom cells
        // Takes the gap out again, so that the custom cells become rows 5 and 6. With cellSize 18
        // and margin 2, y = 96 turns into 90, which is row 5.
        y -= 3 * margin;
    }
    return CellIndex(y / e, x / e);
}

// The codes of the text entries are looked at first, as the range checks below would turn them
// into ceNone. An entry without text does not exist and gives ceNone too.
int ColorPopupCore::CellIndex(int row, int column) const {
    if (row == ceCustom || column == ceCustom)
        return CustomText.isEmpty() ? ceNone : ceCustom;
    if (row == ceDefault || column == ceDefault)
        return DefaultText.isEmpty() ? ceNone : ceDefault;
    if (column < 0 || column > 7 || row < 0)
        return ceNone;
    if (row <= 4)
        return row * 8 + column;
    // Row 6, column 7 is ceFirstCustomSlot + 15, the last custom cell.
    if (ShowSystemColors && row <= 6)
        return ceFirstCustomSlot + (row - 5) * 8 + column;
    return ceNone;
}

// An index that is no cell gives 0, the same value as black, so callers have to check the index
// beforehand.
TColor ColorPopupCore::cellColor(int index) const {
    if (index >= 0 && index < 40)
        return morviDefaultColors()[index].color;
    if (index >= ceFirstCustomSlot && index <= ceLastSlot)
        return customColors[index - ceFirstCustomSlot];
    return 0;
}

QString ColorPopupCore::cellName(int index) const {
    if (index >= 0 && index < 40)
        return QString::fromLatin1(morviDefaultColors()[index].name);
    if (index >= ceFirstCustomSlot && index <= ceLastSlot)
        return QStringLiteral("Custom color");
    return {};
}

// The hover can outlive the cell it names, as when the custom cells are switched off under it.
// Navigation and Enter therefore read it through this method.
int ColorPopupCore::validHover() const {
    if (hover >= ceFirstCustomSlot && !ShowSystemColors)
        return ceNone;
    if (hover > ceLastSlot)
        return ceNone;
    return hover;
}

// Moves the hover and leaves the selection alone until Enter or Space. Forwards the round is
// cells, Custom, Default, cell 0, and backwards the reverse; entries without text are passed over.
void ColorPopupCore::Navigate(NavKey key) {
    const bool hasDefault = !DefaultText.isEmpty();
    const bool hasCustom = !CustomText.isEmpty();
    const int last = lastCell();
    // With nothing hovered, the keys start from the selected entry.
    int from = validHover();
    if (from == ceNone)
        from = selected;
    // From the first cell backwards: the Default entry, else the Custom entry, else the last.
    const int beforeFirst = hasDefault ? ceDefault : hasCustom ? ceCustom : last;
    int to = from;
    switch (key) {
    case NavLeft:
    case NavUp:
        if (from == ceDefault)
            to = hasCustom ? ceCustom : last;
        else if (from == ceCustom)
            to = last;
        else if (from == ceNone)
            to = last;
        else if (key == NavLeft)
            to = from == 0 ? beforeFirst : from - 1;
        else
            to = from < 8 ? beforeFirst : from - 8;
        break;
    case NavRight:
    case NavDown: {
        // With 40 cells, Down from cell 35 would reach 43, beyond 39, and goes on to the Custom
        // entry, or to Default or cell 0 where that is missing.
        const int step = key == NavRight ? 1 : 8; // a cell, or a row of eight
        if (from == ceDefault || from == ceNone)
            to = 0;
        else if (from == ceCustom)
            to = hasDefault ? ceDefault : 0;
        else if (from + step > last)
            to = hasCustom ? ceCustom : hasDefault ? ceDefault : 0;
        else
            to = from + step;
        break;
    }
    }
    hover = to;
}

// Finds the entry that shows c, and the first match wins: fixed cells, custom cells, grey row,
// comb. White is thus cell 39 although the grey row has it too. A colour found nowhere leaves
// ceNone.
void ColorPopupCore::SelectColor(TColor c) {
    // Cleared up front, so that no earlier comb choice stays marked when c is found elsewhere.
    chosenComb = -1;
    // These two special values are handled before the masking below, which would reduce them to
    // ordinary colours.
    if (c == clNone) {
        selected = ceNone;
        return;
    }
    if (c == clDefault) {
        selected = ceDefault;
        return;
    }
    // The top bit marks a system colour. Such a value is compared whole and only with the custom
    // cells, since its low bits are no RGB value.
    const bool system = (c & 0x80000000u) != 0;
    if (ShowSystemColors && system) {
        for (int k = 0; k < 16; ++k)
            if (customColors[k] == c) {
                selected = ceFirstCustomSlot + k;
                return;
            }
    }
    const TColor rgb = c & 0xFFFFFF;
    if (!system) {
        for (int i = 0; i < 40; ++i)
            if (morviDefaultColors()[i].color == rgb) {
                selected = i;
                return;
            }
        if (ShowSystemColors)
            for (int k = 0; k < 16; ++k)
                if (!(customColors[k] & 0x80000000u) && (customColors[k] & 0xFFFFFF) == rgb) {
                    selected = ceFirstCustomSlot + k;
                    return;
                }
        // Grey comb first, then the colour comb.
        for (int g = 0; g < greyCells; ++g)
            if (combColor(combCells + g) == rgb) {
                selected = ceCustom;
                chosenComb = combCells + g;
                return;
            }
        // The comb is searched at its present intensity, so a colour picked at another intensity
        // may not be found.
        for (int k = 0; k < combCells; ++k)
            if (m_combColors[k] == rgb) {
                selected = ceCustom;
                chosenComb = k;
                return;
            }
    }
    selected = ceNone;
}

// Uses the custom cells as a ring: after the last slot the first is overwritten. A CurrentIndex
// out of range, which LoadCustomColors accepts as read, is put right here before it is used as an
// index.
void ColorPopupCore::RememberCustomColor() {
    if (CurrentIndex < ceFirstCustomSlot || CurrentIndex > ceLastSlot)
        CurrentIndex = ceFirstCustomSlot;
    customColors[CurrentIndex - ceFirstCustomSlot] = currentColor;
    if (++CurrentIndex > ceLastSlot)
        CurrentIndex = ceFirstCustomSlot;
}

// Loading and saving must use the same path. IniFileName separates the colour sets and is checked
// for being empty by both callers.
QString ColorPopupCore::registryKey() const {
    return QStringLiteral("Software\\Morvi Systems\\") + IniFileName +
           QStringLiteral("\\Params\\CustomColor");
}

void ColorPopupCore::LoadCustomColors() {
    if (IniFileName.isEmpty() || !registry)
        return;
    const QString key = registryKey();
    // Without the key the colours in memory stay as they are; with it, each missing value falls
    // back to its grey.
    if (!registry->keyExists(key))
        return;
    for (int k = 0; k < 16; ++k) {
        qint32 v = 0;
        customColors[k] = registry->readInteger(key, QStringLiteral("Color%1").arg(k), v)
                              ? TColor(v)
                              : rgbColor(17 * k, 17 * k, 17 * k);
    }
    qint32 idx = 0;
    CurrentIndex =
        registry->readInteger(key, QStringLiteral("CurrentIndex"), idx) ? idx : ceFirstCustomSlot;
}

void ColorPopupCore::SaveCustomColors() {
    if (IniFileName.isEmpty() || !registry)
        return;
    const QString key = registryKey();
    // The registry holds signed numbers, so a system colour such as 0x80000005 is written as
    // -2147483643. The cast to TColor on loading restores all its bits.
    for (int k = 0; k < 16; ++k)
        registry->writeInteger(key, QStringLiteral("Color%1").arg(k), qint32(customColors[k]));
    registry->writeInteger(key, QStringLiteral("CurrentIndex"), CurrentIndex);
}

// ---- comb -------------------------------------------------------------------------------

void ColorPopupCore::rebuildComb() {
    // The corners follow each other in steps of 60 degrees, counter-clockwise from the right:
    // magenta at the right, then red, yellow, green at the left, cyan and blue.
    static const TColor corners[6] = {rgbColor(255, 0, 255), rgbColor(255, 0, 0),
                                      rgbColor(255, 255, 0), rgbColor(0, 255, 0),
                                      rgbColor(0, 255, 255), rgbColor(0, 0, 255)};
    const int white = int(std::lround(255 * intensity));
    const auto& ax = combAxial();
    for (int k = 0; k < combCells; ++k) {
        const int q = ax[k].q, r = ax[k].r;
        // The distance from the middle counted in rings: q = -2, r = 5 gives max(2, 5, 3) = 5.
        const int d = std::max({std::abs(q), std::abs(r), std::abs(q + r)});
        // The middle cell has no angle, so it gets its grey without the calculation below.
        if (d == 0) {
            m_combColors[k] = rgbColor(white, white, white);
            continue;
        }
        // Angle around the comb decides the two neighbouring corners and their share.
        const double x = q + r / 2.0, y = r * std::sqrt(3.0) / 2.0;
        // The y axis points down on the screen, so y is negated to make the angle grow
        // counter-clockwise.
        double a = std::atan2(-y, x) * 3.0 / M_PI; // 0..6 in corner steps
        if (a < 0)
            a += 6;
        // A tiny negative angle can round to exactly 6 after the addition above; the remainder
        // brings it back to corner 0 and keeps the index inside the array.
        const int c0 = int(a) % 6, c1 = (c0 + 1) % 6;
        const double f = a - std::floor(a), out = d / 6.0;
        int ch[3];
        for (int i = 0; i < 3; ++i) {
            const double edge =
                channel(corners[c0], 8 * i) * (1 - f) + channel(corners[c1], 8 * i) * f;
            // Blends from the middle's grey to the edge colour. At full intensity, ring 3 towards
            // magenta has out = 0.5 and gives (255, 128, 255). On ring 6 out is 1, so the
            // outermost cells keep their colour at any intensity.
            ch[i] = int(std::lround(white * (1 - out) + edge * out));
        }
        m_combColors[k] = rgbColor(ch[0], ch[1], ch[2]);
    }
}

TColor ColorPopupCore::combColor(int comb) const {
    if (comb >= 0 && comb < combCells)
        return m_combColors[comb];
    if (comb >= combCells && comb < combCells + greyCells) {
        // The grey row begins with 255, goes on with 225 and then falls by 15: its fourth cell is
        // 225 - 30 = 195. These cells do not depend on the intensity.
        const int g = comb == combCells ? 255 : 225 - 15 * (comb - combCells - 1);
        return rgbColor(g, g, g);
    }
    return 0;
}

QPoint ColorPopupCore::combCellCentre(int comb) const {
    const QPoint centre(m_comb.left() + kCombSize, m_comb.top() + kCombSize);
    if (comb < combCells) {
        const auto& a = combAxial()[comb];
        // Cell (0,1) lies 4.5 pixels to the right, rounded to 5, and 8 pixels down.
        return centre + QPoint(int(std::lround((a.q + a.r / 2.0) * kCombStep)), a.r * kCombRow);
    }
    const int g = comb - combCells;
    return QPoint(m_comb.left() + 4 + g * kGreyWidth + kGreyWidth / 2,
                  m_comb.top() + 2 * kCombSize + margin + kGreyHeight / 2);
}

// Gives -1 while the comb page is closed or when no cell is near enough. The grey bars are tested
// by their boxes, the comb cells by distance.
int ColorPopupCore::combHitTest(QPoint p) const {
    if (!combOpen())
        return -1;
    for (int g = 0; g < greyCells; ++g) {
        const QPoint c = combCellCentre(combCells + g);
        if (std::abs(p.x() - c.x()) <= kGreyWidth / 2 && std::abs(p.y() - c.y()) <= kGreyHeight / 2)
            return combCells + g;
    }
    // The circles of neighbouring cells overlap, as centres are only 9 pixels apart, so the
    // nearest centre is looked for and not the first within reach.
    int best = -1, bestD = kCellRadius * kCellRadius / 2;
    for (int k = 0; k < combCells; ++k) {
        const QPoint c = combCellCentre(k);
        const int d = (p.x() - c.x()) * (p.x() - c.x()) + (p.y() - c.y()) * (p.y() - c.y());
        if (d < bestD) {
            bestD = d;
            best = k;
        }
    }
    return best;
}

// With a slider 126 pixels high, a point 63 below its top gives 0.5. A drag may leave the slider,
// so the value is limited before the comb is rebuilt from it. The chosen comb index stays, and its
// colour changes with the intensity.
void ColorPopupCore::SetIntensityFromY(int y) {
    intensity = 1.0 - double(y - m_slider.top()) / m_slider.height();
    intensity = std::clamp(intensity, 0.0, 1.0);
    rebuildComb();
}

ColorPopupCore::THintInfo
ColorPopupCore::HintInfoAt(QPoint p, const std::function<QString(int)>& hintOf) const {
    // Over the comb the hint stays up 5 seconds.
    constexpr int combHintTimeout = 5000;
    // The comb page comes first because HitTest knows nothing of it and would report ceNone there.
    if (combOpen()) {
        if (m_slider.contains(p))
            return {QStringLiteral("Intensity: %1%").arg(int(std::nearbyint(intensity * 100))),
                    m_slider, combHintTimeout};
        const int k = combHitTest(p);
        if (k >= 0) {
            const TColor c = combColor(k);
            return {QStringLiteral("red: %1, green: %2, blue: %3")
                        .arg(channel(c, 0))
                        .arg(channel(c, 8))
                        .arg(channel(c, 16)),
                    {},
                    combHintTimeout};
        }
    }
    const int entry = HitTest(p);
    // Cells are named here without asking hintOf, and their rectangle goes along so that the hint
    // can be tied to the cell.
    if (isCell(entry))
        return {cellName(entry), CellRect(entry)};
    if (entry == ceDefault || entry == ceCustom)
        return {hintOf(entry)};
    return {hintOf(ceNone)};
}

int ColorPopupCore::SeparatorTop() const {
    if (!ShowSystemColors)
        return -1;
    const int gapTop = CellRect(39).bottom() + 1;
    // Centres the two-pixel line in the gap: margin 2 makes a gap of 6, and (6 - 2) / 2 = 2 puts
    // the line on its third and fourth rows.
    return gapTop + (3 * margin - 2) / 2;
}

// ---- button -----------------------------------------------------------------------------

MorviColorCore::MorviColorCore() {
    // Outdates the layout made by the popup's own constructor; TColorPopup computes it again
    // before anything is shown.
    popup.spacing = 8;
}

void MorviColorCore::setSelectionColor(TColor c) {
    if (m_dropped)
        m_selection = c;
    if (repaint)
        repaint();
    // RememberCustomColor later stores currentColor, so it has to be set before that call.
    // SelectColor then moves the popup's selection to the entry that shows c.
    popup.currentColor = c;
    popup.SelectColor(c);
    // Called even when c equals the colour before.
    if (OnChange)
        OnChange();
}

void MorviColorCore::DefaultSelect() {
    setSelectionColor(DefaultColor);
    if (OnDefaultSelect)
        OnDefaultSelect();
}

void MorviColorCore::setTexts(const QString& defaultText, const QString& customText) {
    popup.DefaultText = defaultText;
    // The entry is about to disappear, so it must not stay selected.
    if (customText.isEmpty() && popup.selected == ceCustom)
        popup.selected = ceNone;
    popup.CustomText = customText;
    layoutChanged();
}

void MorviColorCore::setShowSystemColors(bool v) {
    popup.ShowSystemColors = v;
    layoutChanged();
}

void MorviColorCore::layoutChanged() {
    popup.ComputeLayout();
    // An open drop-down takes its new size where it stays on the screen.
    if (m_dropped && showPopup)
        showPopup(true);
}

// OnDropChanging can refuse opening as well as closing, and then nothing changes at all. A call
// that asks for the present state does not reach it.
void MorviColorCore::SetDroppedDown(bool open, bool cancelled) {
    if (open == m_dropped)
        return;
    bool allowed = true;
    if (OnDropChanging)
        OnDropChanging(allowed);
    if (!allowed)
        return;
    // Set before the window is shown or hidden, because the popup's close and focus handlers read
    // it and would otherwise end the selection a second time.
    m_dropped = open;
    if (open) {
        // Loaded on every opening, so colours stored in the meantime by another button with the
        // same key appear.
        popup.LoadCustomColors();
        popup.hover = ceNone;
        if (showPopup)
            showPopup(true);
    } else {
        if (showPopup)
            showPopup(false);
        // Saved after a cancellation too; only OnDropChanged depends on how the drop-down was
        // closed.
        popup.SaveCustomColors();
        if (!cancelled && OnDropChanged)
            OnDropChanged();
    }
    if (repaint)
        repaint();
}

// Applies popup.selected unless cancelled, and then closes. The colour is set before the closing
// because setSelectionColor stores it only while the drop-down is open. ChoiceState ends as 1 for
// a colour and 2 for the default.
void MorviColorCore::EndSelection(bool cancelled) {
    if (!cancelled) {
        ChoiceState = 1;
        const int sel = popup.selected;
        if (sel >= 0 && sel <= ceLastSlot) {
            setSelectionColor(popup.cellColor(sel));
        } else if (sel == ceCustom) {
            if (popup.chosenComb >= 0) {
                const int comb = popup.chosenComb;
                setSelectionColor(popup.combColor(comb));
            }
            // Comes after setSelectionColor, which has just made the comb colour the current one
            // that is stored here.
            popup.RememberCustomColor();
        } else {
            DefaultSelect();
            ChoiceState = 2;
        }
    }
    SetDroppedDown(false, cancelled);
}

void MorviColorCore::PopupKey(Key key) {
    switch (key) {
    case KeyLeft:
        popup.Navigate(ColorPopupCore::NavLeft);
        break;
    case KeyRight:
        popup.Navigate(ColorPopupCore::NavRight);
        break;
    case KeyUp:
        popup.Navigate(ColorPopupCore::NavUp);
        break;
    case KeyDown:
        popup.Navigate(ColorPopupCore::NavDown);
        break;
    case KeyEnter:
    case KeySpace:
        // The keys have moved only the hover, so Enter and Space first make it the selection. With
        // nothing hovered this is ceNone, which EndSelection treats like the Default entry.
        popup.selected = popup.validHover();
        EndSelection(false);
        break;
    case KeyEscape:
        EndSelection(true);
        break;
    }
}

namespace {
// Returns the capital of the letter after a single '&', or a null character. A doubled '&' is a
// literal one and is skipped: "A && &b" gives 'B'. The loop stops one short of the end, so a
// trailing '&' has no effect.
QChar acceleratorOf(const QString& text) {
    for (qsizetype i = 0; i + 1 < text.size(); ++i)
        if (text[i] == QLatin1Char('&')) {
            if (text[i + 1] != QLatin1Char('&'))
                return text[i + 1].toUpper();
            ++i;
        }
    return {};
}
} // namespace

// Default is chosen at once and closes the drop-down, while Custom is only selected and the
// drop-down stays open for a choice from the comb. If both texts share a letter, Default wins.
void MorviColorCore::PopupAccelerator(QChar letter) {
    const QChar l = letter.toUpper();
    if (!popup.DefaultText.isEmpty() && acceleratorOf(popup.DefaultText) == l) {
        popup.selected = ceDefault;
        EndSelection(false);
    } else if (!popup.CustomText.isEmpty() && acceleratorOf(popup.CustomText) == l) {
        popup.selected = ceCustom;
        popup.ComputeLayout();
    }
}

void MorviColorCore::PopupMouseMove(QPoint p, bool leftHeld) {
    popup.hover = popup.HitTest(p);
    // What counts is where the press began, so a drag goes on when the pointer slips off the
    // slider. The start point (-1, -1) lies outside the slider and means that no drag is under
    // way.
    if (leftHeld && popup.combOpen() && popup.sliderRect().contains(m_pressedSliderStart)) {
        popup.SetIntensityFromY(p.y());
    }
}

void MorviColorCore::PopupMousePress(QPoint p, bool insideWindow) {
    m_pressOnComb = false;
    m_pressedSliderStart = QPoint(-1, -1);
    if (!insideWindow) {
        EndSelection(true);
        return;
    }
    if (popup.combOpen()) {
        if (popup.sliderRect().contains(p)) {
            m_pressedSliderStart = p;
            popup.SetIntensityFromY(p.y());
            return;
        }
        const int k = popup.combHitTest(p);
        if (k >= 0) {
            // The press only marks the comb cell, which shows in the preview; the release
            // completes the choice.
            popup.chosenComb = k;
            m_pressOnComb = true;
            return;
        }
    }
    m_pressedEntry = popup.HitTest(p);
    popup.hover = m_pressedEntry;
}

void MorviColorCore::PopupMouseRelease(QPoint p) {
    if (m_pressedSliderStart.x() >= 0) {
        // After a drag of the intensity slider the selection simply goes on.
        m_pressedSliderStart = QPoint(-1, -1);
        return;
    }
    // A press on the comb is completed wherever the button is released, with the cell chosen at
    // the press.
    if (m_pressOnComb) {
        m_pressOnComb = false;
        popup.selected = ceCustom;
        EndSelection(false);
        return;
    }
    // For the other entries the place of the release decides, not that of the press. Away from all
    // entries the drop-down just stays open.
    const int entry = popup.HitTest(p);
    if (entry == ceNone)
        return;
    popup.selected = entry;
    if (popup.isCell(entry) || entry == ceDefault)
        EndSelection(false);
    else if (entry == ceCustom)
        popup.ComputeLayout(); // the comb page unfolds; the widget re-places the window
}

// A caption decides the place even if there is a glyph as well; with neither, the indicator fills
// the main part. The result is in button coordinates.
QRect MorviColorCore::IndicatorRect(QSize size, const QRect& captionRect, const QRect& glyphRect,
                                    bool pressedMain) const {
    QRect r;
    if (!captionRect.isNull()) {
        // A band six pixels high under the text, ending at least two pixels above the bottom.
        const int bottom = std::min(captionRect.bottom() + 1 + 6, size.height() - 2);
        r = QRect(QPoint(captionRect.left(), bottom - 6), QPoint(captionRect.right(), bottom - 1));
    } else {
        // The added 2 makes up for the inset at the right: with width 45 and DropDownWidth 12 the
        // rectangle runs from x = 2 to 32, right up to the arrow part at 33.
        r = QRect(0, 0, size.width() - DropDownWidth + 2, size.height()).adjusted(2, 2, -2, -2);
        if (!glyphRect.isNull()) {
            switch (Layout) {
            case blGlyphLeft:
                // Four pixels stay free between glyph and indicator. right() is the last column
                // inside, hence the extra 1.
                r = QRect(QPoint(glyphRect.right() + 1 + 4, glyphRect.top()),
                          QPoint(r.right(), glyphRect.bottom()));
                break;
            case blGlyphRight:
                r = QRect(QPoint(r.left(), glyphRect.top()),
                          QPoint(glyphRect.left() - 4 - 1, glyphRect.bottom()));
                break;
            case blGlyphTop: {
                int top = glyphRect.bottom() + 1 + 4;
                const int bottom = r.bottom() + 1;
                // Keeps the line at its fixed height against the bottom edge, even where a tall
                // glyph leaves less room and is partly covered.
                if (bottom - top != ColorLineHeight)
                    top = bottom - ColorLineHeight;
                r = QRect(ColorLineLeft, top, ColorLineWidth, bottom - top);
                break;
            }
            case blGlyphBottom:
                r = QRect(QPoint(r.left(), r.top()), QPoint(r.right(), glyphRect.top() - 4 - 1));
                break;
            }
        }
    }
    if (pressedMain)
        r.translate(1, 1);
    return r;
}

// The width is rounded up to an even number so that the tip falls exactly in the middle. On a 45 x
// 22 button with DropDownWidth 12 and DropArrowWidth 5, w is 6 and x is 45 - 12 + 8 - 5 - 1 = 35,
// which gives (35,11), (41,11) and the tip (38,14).
std::array<QPoint, 3> MorviColorCore::DropArrowPoints(int width, int height, bool pressed) const {
    const int w = DropArrowWidth % 2 ? DropArrowWidth + 1 : DropArrowWidth;
    int y = height / 2;
    int x = width - DropDownWidth + (DropDownWidth + DropArrowWidth) / 2 - DropArrowWidth - 1;
    if (pressed) {
        ++x;
        ++y;
    }
    return {QPoint(x, y), QPoint(x + w, y), QPoint(x + w / 2, y + w / 2)};
}

} // namespace vantu

#include "common/controls/MorviColorCore.h"
#include "common/controls/MemoryControlSettings.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

using namespace vantu;

namespace {

// A button with both entries and the custom cells, its drop-down laid out.
void makeFull(MorviColorCore& b) {
    b.setTexts("&Automatic", "&More colors...");
    b.setShowSystemColors(true);
}

} // namespace

TEST(ColorPopupChoices, SelectColorFindsTheEntry) {
    MorviColorCore b;
    makeFull(b);
    b.popup.customColors[3] = 0x80000005; // a system colour in a custom slot
    b.popup.customColors[4] = rgbColor(1, 2, 3);
    struct Case {
        const char* name;
        TColor color;
        int entry;
        bool comb;
    } cases[] = {
        {"none colour", clNone, ceNone, false},
        {"default colour value", clDefault, ceDefault, false},
        {"grid colour", rgbColor(255, 0, 0), 16, false},
        {"first of equal colours", rgbColor(255, 0, 255), 24, false},
        {"system colour in a slot", 0x80000005, 43, false},
        {"plain colour in a slot", rgbColor(1, 2, 3), 44, false},
        {"grey ramp slot", rgbColor(17, 17, 17), 41, false},
        {"grey comb", rgbColor(225, 225, 225), ceCustom, true},
        {"unknown colour", rgbColor(1, 2, 4), ceNone, false},
        {"unknown system colour", 0x80000006, ceNone, false},
    };
    for (const auto& c : cases) {
        b.setSelectionColor(c.color);
        EXPECT_EQ(b.popup.selected, c.entry) << c.name;
        EXPECT_EQ(b.popup.chosenComb >= 0, c.comb) << c.name;
        EXPECT_EQ(b.GetCurrentColor(), c.color) << c.name;
    }
    // Without custom cells the slots are not searched.
    b.setShowSystemColors(false);
    b.setSelectionColor(rgbColor(1, 2, 3));
    EXPECT_EQ(b.popup.selected, ceNone);
}

TEST(ColorPopupChoices, WritingTheColourWhileClosedKeepsTheIndicator) {
    MorviColorCore b;
    int changes = 0;
    b.OnChange = [&] { ++changes; };
    b.setSelectionColor(rgbColor(0, 128, 0));
    EXPECT_EQ(b.SelectionColor(), 0u);
    EXPECT_EQ(b.GetCurrentColor(), rgbColor(0, 128, 0));
    EXPECT_EQ(b.popup.selected, 11);
    EXPECT_EQ(changes, 1);
    b.SetSelectionColorQuiet(rgbColor(1, 1, 1));
    EXPECT_EQ(b.SelectionColor(), rgbColor(1, 1, 1));
    EXPECT_EQ(changes, 1);
}

TEST(ColorPopupChoices, EndingTheSelection) {
    struct Case {
        const char* name;
        std::vector<MorviColorCore::Key> keys;
        TColor color;
        int choiceState;
        bool dropChanged;
    } cases[] = {
        {"cell by keys",
         {MorviColorCore::KeyRight, MorviColorCore::KeyRight, MorviColorCore::KeyEnter},
         rgbColor(153, 51, 0),
         1,
         true},
        {"nothing highlighted", {MorviColorCore::KeyEnter}, rgbColor(9, 9, 9), 2, true},
        {"default entry",
         {MorviColorCore::KeyRight, MorviColorCore::KeyLeft, MorviColorCore::KeySpace},
         rgbColor(9, 9, 9),
         2,
         true},
        {"escape",
         {MorviColorCore::KeyDown, MorviColorCore::KeyEscape},
         rgbColor(7, 7, 7),
         0,
         false},
    };
    for (const auto& c : cases) {
        MorviColorCore b;
        makeFull(b);
        b.DefaultColor = rgbColor(9, 9, 9);
        b.SetSelectionColorQuiet(rgbColor(7, 7, 7));
        b.ChoiceState = 0;
        b.setSelectionColor(clNone); // nothing selected in the drop-down
        int dropChanged = 0, defaultSelect = 0;
        b.OnDropChanged = [&] { ++dropChanged; };
        b.OnDefaultSelect = [&] { ++defaultSelect; };
        b.SetDroppedDown(true, false);
        ASSERT_TRUE(b.droppedDown());
        for (auto k : c.keys)
            b.PopupKey(k);
        EXPECT_FALSE(b.droppedDown()) << c.name;
        EXPECT_EQ(b.SelectionColor(), c.color) << c.name;
        EXPECT_EQ(b.ChoiceState, c.choiceState) << c.name;
        EXPECT_EQ(dropChanged, c.dropChanged ? 1 : 0) << c.name;
        EXPECT_EQ(defaultSelect, c.choiceState == 2 ? 1 : 0) << c.name;
    }
}

TEST(ColorPopupChoices, TransparentDefaultColourKeepsChoiceStateTwo) {
    MorviColorCore b;
    b.setTexts("Automatic", "");
    b.DefaultColor = clTransparentBrush;
    b.SetDroppedDown(true, false);
    b.popup.selected = ceDefault;
    b.EndSelection(false);
    EXPECT_EQ(b.SelectionColor(), clTransparentBrush);
    EXPECT_EQ(b.ChoiceState, 2);
}

TEST(ColorPopupChoices, DropChangingCanRefuse) {
    MorviColorCore b;
    bool allow = false;
    std::vector<bool> shown;
    b.OnDropChanging = [&](bool& a) { a = allow; };
    b.showPopup = [&](bool open) { shown.push_back(open); };
    b.SetDroppedDown(true, false);
    EXPECT_FALSE(b.droppedDown());
    allow = true;
    b.SetDroppedDown(true, false);
    allow = false;
    b.SetDroppedDown(false, false);
    EXPECT_TRUE(b.droppedDown());
    EXPECT_EQ(shown, std::vector<bool>{true});
}

TEST(ColorPopupKeyboard, NavigationTable) {
    struct Case {
        bool def, cust, sys;
        int from;
        ColorPopupCore::NavKey key;
        int to;
    } cases[] = {
        {true, true, true, 5, ColorPopupCore::NavLeft, 4},
        {true, true, true, 8, ColorPopupCore::NavLeft, 7}, // to the end of the row above
        {true, true, true, 0, ColorPopupCore::NavLeft, ceDefault},
        {false, true, true, 0, ColorPopupCore::NavLeft, ceCustom},
        {false, false, true, 0, ColorPopupCore::NavLeft, 55},
        {false, false, false, 0, ColorPopupCore::NavLeft, 39},
        {true, true, true, ceDefault, ColorPopupCore::NavLeft, ceCustom},
        {true, false, false, ceDefault, ColorPopupCore::NavLeft, 39},
        {true, true, true, ceCustom, ColorPopupCore::NavLeft, 55},
        {true, true, true, 12, ColorPopupCore::NavUp, 4},
        {true, true, true, 3, ColorPopupCore::NavUp, ceDefault},
        {true, true, true, 7, ColorPopupCore::NavRight, 8}, // to column 0 of the next row
        {true, true, true, 55, ColorPopupCore::NavRight, ceCustom},
        {true, false, false, 39, ColorPopupCore::NavRight, ceDefault},
        {false, false, false, 39, ColorPopupCore::NavRight, 0},
        {true, true, true, ceDefault, ColorPopupCore::NavRight, 0},
        {true, true, true, ceCustom, ColorPopupCore::NavRight, ceDefault},
        {false, true, true, ceCustom, ColorPopupCore::NavRight, 0},
        {true, true, true, 3, ColorPopupCore::NavDown, 11},
        {true, true, false, 35, ColorPopupCore::NavDown, ceCustom},
        {true, false, false, 35, ColorPopupCore::NavDown, ceDefault},
        {false, false, false, 35, ColorPopupCore::NavDown, 0},
        {true, true, true, 35, ColorPopupCore::NavDown, 43},
        {true, true, true, ceDefault, ColorPopupCore::NavDown, 0},
        {true, true, true, ceCustom, ColorPopupCore::NavDown, ceDefault},
    };
    for (const auto& c : cases) {
        ColorPopupCore p;
        p.DefaultText = c.def ? "Default" : "";
        p.CustomText = c.cust ? "Custom" : "";
        p.ShowSystemColors = c.sys;
        p.hover = c.from;
        p.Navigate(c.key);
        EXPECT_EQ(p.hover, c.to) << "from " << c.from << " key " << c.key;
    }
}

TEST(ColorPopupKeyboard, NavigationStartsFromSelectedWhenNothingHovered) {
    ColorPopupCore p;
    p.selected = 20;
    p.hover = 45; // a custom slot without custom cells means none
    p.Navigate(ColorPopupCore::NavRight);
    EXPECT_EQ(p.hover, 21);
}

TEST(ColorPopupKeyboard, AcceleratorsOfTheEntries) {
    MorviColorCore b;
    makeFull(b);
    b.DefaultColor = rgbColor(1, 1, 1);
    b.SetDroppedDown(true, false);
    b.PopupAccelerator('m');
    EXPECT_EQ(b.popup.selected, ceCustom);
    EXPECT_TRUE(b.droppedDown());
    b.PopupAccelerator('A');
    EXPECT_FALSE(b.droppedDown());
    EXPECT_EQ(b.SelectionColor(), rgbColor(1, 1, 1));
}

TEST(ColorPopupLayout, SizesCellsAndHitTest) {
    ColorPopupCore p;
    p.margin = 2;
    p.spacing = 8;
    p.measureText = [](const QString& t) { return QSize(int(t.size()) * 10, 13); };
    p.ComputeLayout();
    EXPECT_EQ(p.windowSize(), QSize(8 * 18 + 4 + 16, 5 * 18 + 8));
    EXPECT_EQ(p.CellRect(9), QRect(18 + 10, 18 + 4, 18, 18));
    EXPECT_EQ(p.HitTest(QPoint(10 + 18 + 5, 4 + 18 + 5)), 9);
    EXPECT_EQ(p.HitTest(QPoint(3, 30)), ceNone); // left of the grid

    p.DefaultText = "Automatic";                // 90 wide, 13 + 8 + 2 = 23 high
    p.CustomText = "A much longer custom text"; // 250 wide: the window widens to 254
    p.ShowSystemColors = true;
    p.ComputeLayout();
    const int h = 23;
    EXPECT_EQ(p.windowSize().width(), 254);
    EXPECT_EQ(p.windowSize().height(), 5 * 18 + 8 + (h + 4) + (36 + 4) + (h + 4));
    EXPECT_EQ(p.defaultRect(), QRect(QPoint(10, 4), QPoint(243, 4 + h - 1)));
    EXPECT_EQ(p.HitTest(p.defaultRect().center()), ceDefault);
    EXPECT_EQ(p.HitTest(p.customRect().center()), ceCustom);
    EXPECT_EQ(p.CellRect(40).top(), 5 * 18 + 4 + h + 6);
    EXPECT_EQ(p.HitTest(p.CellRect(9).center()), 9);
    EXPECT_EQ(p.HitTest(p.CellRect(47).center()), 47);
    EXPECT_EQ(p.HitTest(QPoint(20, 5 * 18 + 5 + h + 2)), ceNone); // the gap before the slots
}

TEST(ColorPopupLayout, CellIndexTable) {
    ColorPopupCore p;
    p.CustomText = "C";
    struct Case {
        bool sys;
        int row, col, index;
    } cases[] = {{false, 0, 0, 0},
                 {false, 4, 7, 39},
                 {false, 5, 0, ceNone},
                 {true, 5, 0, 40},
                 {true, 6, 7, 55},
                 {true, 7, 0, ceNone},
                 {false, 0, 8, ceNone},
                 {false, -1, 0, ceNone},
                 {false, ceCustom, 3, ceCustom},
                 {false, 2, ceDefault, ceNone}};
    for (const auto& c : cases) {
        p.ShowSystemColors = c.sys;
        EXPECT_EQ(p.CellIndex(c.row, c.col), c.index) << c.row << "," << c.col;
    }
}

TEST(ColorPopupCustomColors, CombColoursFillTheSlotsCyclically) {
    MemoryControlRegistry reg;
    MorviColorCore b;
    makeFull(b);
    b.popup.registry = &reg;
    b.setIniFileName("Vantu");
    std::vector<TColor> chosen;
    for (int n = 0; n < 17; ++n) {
        b.SetDroppedDown(true, false);
        b.popup.selected = ceCustom; // the comb page is open
        b.popup.chosenComb = 10 + n;
        chosen.push_back(b.popup.combColor(10 + n));
        b.EndSelection(false);
        EXPECT_EQ(b.SelectionColor(), chosen.back());
    }
    EXPECT_EQ(b.popup.customColors[0], chosen[16]);
    EXPECT_EQ(b.popup.customColors[1], chosen[1]);
    EXPECT_EQ(b.popup.CurrentIndex, 41);

    // A second button with the same product key sees them at its next opening.
    MorviColorCore other;
    other.popup.registry = &reg;
    other.setIniFileName("Vantu");
    EXPECT_EQ(other.popup.customColors[0], chosen[16]);
    qint32 v = 0;
    ASSERT_TRUE(
        reg.readInteger("Software\\Morvi Systems\\Vantu\\Params\\CustomColor", "CurrentIndex", v));
    EXPECT_EQ(v, 41);
}

TEST(ColorPopupCustomColors, RegistryDefaultsAndBadIndex) {
    MemoryControlRegistry reg;
    const QString key = "Software\\Morvi Systems\\Vantu\\Params\\CustomColor";
    MorviColorCore b;
    b.popup.registry = &reg;
    b.popup.customColors[2] = rgbColor(1, 2, 3);
    b.setIniFileName("Vantu"); // no key: nothing changes
    EXPECT_EQ(b.popup.customColors[2], rgbColor(1, 2, 3));

    reg.createKey(key); // a key without values: the grey ramp and index 40
    b.popup.CurrentIndex = 50;
    b.popup.LoadCustomColors();
    EXPECT_EQ(b.popup.customColors[2], rgbColor(34, 34, 34));
    EXPECT_EQ(b.popup.CurrentIndex, 40);

    reg.writeInteger(key, "CurrentIndex", 7);
    reg.writeInteger(key, "Color5", 0x123456);
    b.popup.LoadCustomColors();
    EXPECT_EQ(b.popup.customColors[5], 0x123456u);
    b.popup.currentColor = rgbColor(200, 0, 0);
    b.popup.RememberCustomColor(); // 7 is taken as 40
    EXPECT_EQ(b.popup.customColors[0], rgbColor(200, 0, 0));
    EXPECT_EQ(b.popup.CurrentIndex, 41);
}

TEST(ColorPopupComb, CornersGreysAndIntensity) {
    ColorPopupCore p;
    p.CustomText = "Custom";
    p.selected = ceCustom;
    p.ComputeLayout();
    EXPECT_EQ(p.combColor(0), rgbColor(255, 255, 255)); // the centre
    EXPECT_EQ(p.combColor(127), rgbColor(255, 255, 255));
    EXPECT_EQ(p.combColor(128), rgbColor(225, 225, 225));
    EXPECT_EQ(p.combColor(143), rgbColor(0, 0, 0));
    // The six corners are the pure colours, whatever the intensity.
    std::vector<TColor> corners = {rgbColor(255, 0, 255), rgbColor(255, 0, 0),
                                   rgbColor(255, 255, 0), rgbColor(0, 255, 0),
                                   rgbColor(0, 255, 255), rgbColor(0, 0, 255)};
    int found = 0;
    for (int k = 0; k < 127; ++k)
        for (TColor c : corners)
            found += p.combColor(k) == c;
    EXPECT_EQ(found, 6);
    // Every cell answers a hit test at its own centre.
    for (int k = 0; k < 144; ++k)
        EXPECT_EQ(p.combHitTest(p.combCellCentre(k)), k) << k;
    p.SetIntensityFromY(p.sliderRect().top() + p.sliderRect().height() / 2);
    EXPECT_NEAR(p.intensity, 0.5, 0.01);
    EXPECT_EQ(p.combColor(0), rgbColor(128, 128, 128));
    p.SetIntensityFromY(p.sliderRect().bottom() + 50);
    EXPECT_EQ(p.intensity, 0);
    EXPECT_EQ(p.HintAt(p.sliderRect().center(), [](int) { return QString(); }), "Intensity: 0%");
    EXPECT_GT(p.shownHeight(), p.windowSize().height());
}

TEST(ColorPopupHints, TextsByPlace) {
    MorviColorCore b;
    makeFull(b);
    auto hint = [](int cell) {
        return cell == ceCustom ? QString("more") : QString("cell %1").arg(cell);
    };
    EXPECT_EQ(b.popup.HintAt(b.popup.CellRect(16).center(), hint), "Red");
    EXPECT_EQ(b.popup.HintAt(b.popup.CellRect(41).center(), hint), "Custom color");
    EXPECT_EQ(b.popup.HintAt(b.popup.customRect().center(), hint), "more");
    EXPECT_EQ(b.popup.HintAt(b.popup.defaultRect().center(), hint), "cell -3");
}

TEST(ColorButton, PropertyRulesAndDropArrow) {
    MorviColorCore b;
    b.setMargin(-2);
    EXPECT_EQ(b.Margin(), -1);
    b.setMargin(3);
    EXPECT_EQ(b.Margin(), 3);
    b.setNumGlyphs(7);
    EXPECT_EQ(b.NumGlyphs(), 4);
    b.setPopupSpacing(-5);
    EXPECT_EQ(b.PopupSpacing(), 0);
    b.DropArrowWidth = 5; // w' = 6
    auto pts = b.DropArrowPoints(45, 22, false);
    const int x = 45 - 15 + (15 + 5) / 2 - 5 - 1;
    EXPECT_EQ(pts[0], QPoint(x, 11));
    EXPECT_EQ(pts[1], QPoint(x + 6, 11));
    EXPECT_EQ(pts[2], QPoint(x + 3, 14));
    EXPECT_EQ(b.DropArrowPoints(45, 22, true)[0], QPoint(x + 1, 12));
}

TEST(ColorPopupCustomColors, SharedThroughTheUserRegistry) {
    // The real per-user registry (a folder of the test's own).
    MorviColorCore a;
    a.popup.registry = &defaultControlRegistry();
    a.setIniFileName("H7Test");
    EXPECT_EQ(a.popup.customColors[3], rgbColor(51, 51, 51)); // no key yet: the grey ramp
    a.popup.customColors[3] = rgbColor(9, 8, 7);
    a.popup.CurrentIndex = 44;
    a.popup.SaveCustomColors();
    MorviColorCore b;
    b.popup.registry = &defaultControlRegistry();
    b.setIniFileName("h7test"); // key names are matched without regard to case
    EXPECT_EQ(b.popup.customColors[3], rgbColor(9, 8, 7));
    EXPECT_EQ(b.popup.CurrentIndex, 44);
}

TEST(ColorButton, IndicatorRectangleByLayout) {
    MorviColorCore b;
    b.ColorLineHeight = 4;
    b.ColorLineWidth = 20;
    b.ColorLineLeft = 3;
    const QSize size(45, 22);
    const QRect glyph(QPoint(4, 3), QSize(16, 16));
    struct Case {
        const char* name;
        TButtonLayout layout;
        QRect caption, glyph;
        bool pressed;
        QRect expected;
    } cases[] = {
        {"plain face", blGlyphLeft, {}, {}, false, QRect(QPoint(2, 2), QPoint(29, 19))},
        {"plain face pressed", blGlyphLeft, {}, {}, true, QRect(QPoint(3, 3), QPoint(30, 20))},
        {"glyph left", blGlyphLeft, {}, glyph, false, QRect(QPoint(24, 3), QPoint(29, 18))},
        {"glyph right",
         blGlyphRight,
         {},
         QRect(QPoint(14, 3), QSize(16, 16)),
         false,
         QRect(QPoint(2, 3), QPoint(9, 18))},
        {"glyph top",
         blGlyphTop,
         {},
         QRect(QPoint(8, 1), QSize(16, 12)),
         false,
         QRect(3, 16, 20, 4)},
        {"glyph bottom",
         blGlyphBottom,
         {},
         QRect(QPoint(8, 10), QSize(16, 10)),
         false,
         QRect(QPoint(2, 2), QPoint(29, 5))},
        {"caption",
         blGlyphLeft,
         QRect(QPoint(8, 2), QPoint(27, 12)),
         {},
         false,
         QRect(QPoint(8, 13), QPoint(27, 18))},
        {"caption near the bottom",
         blGlyphLeft,
         QRect(QPoint(8, 6), QPoint(27, 16)),
         {},
         false,
         QRect(QPoint(8, 14), QPoint(27, 19))},
    };
    for (const auto& c : cases) {
        b.Layout = c.layout;
        EXPECT_EQ(b.IndicatorRect(size, c.caption, c.glyph, c.pressed), c.expected) << c.name;
    }
}

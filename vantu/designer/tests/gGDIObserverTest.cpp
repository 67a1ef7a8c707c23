// The formatting toolbar's observers: selections of texts, shapes and barcodes report their
// merged state into a recording toolbar, and toolbar inputs change the selected objects.
#include "vantu/designer/gGDIObserver.h"

#include "common/ProgramState.h"
#include "vantu/document/DesignerValues.h"
#include "vantu/document/gBarCodeData.h"
#include "vantu/document/gFont.h"
#include "vantu/document/gRectData.h"
#include "vantu/document/gTextData.h"

#include <gtest/gtest.h>

#include <map>
#include <stdexcept>

using namespace vantu;
using namespace vantu::designer;
using namespace vantu::document;

namespace {

// The last state SetButton reported for one id. Reading an id that was never reported creates one
// of these in the map, with Image -1, so checking a picture also proves that the button was
// reported at all.
struct TButton {
    bool Enabled = false;
    bool Down = false;
    int32_t Image = -1;
};

// Stands in for the real toolbar: it stores what the observer writes and gives it back when asked,
// so a test can read the outcome of a selection from its fields.
class RecordingToolbar : public IDesignToolbar {
public:
    void SetChangeLock(bool Locked) override {
        EXPECT_NE(Locked, ChangeLock); // set and cleared in pairs
        ChangeLock = Locked;
        // Fails once: the flag is cleared before the throw so that the next update goes through.
        // The lock is undone here too, because a failed lock gets no matching unlock and the next
        // one would trip the pair check above.
        if (Locked && FailNextUpdate) {
            FailNextUpdate = false;
            ChangeLock = false;
            throw std::runtime_error("toolbar gone");
        }
        // Counts a locking call only, and only after the failure branch, so one complete update
        // adds one and a failed one adds nothing.
        if (Locked)
            ++Updates;
    }
    QString FontText() const override { return Font; }
    void SetFontText(const QString& Text) override { Font = Text; }
    QStringList SizeItems() const override { return Sizes; }
    void SetSizeItems(const QStringList& Items) override { Sizes = Items; }
    QString SizeText() const override { return Size; }
    void SetSizeText(const QString& Text) override { Size = Text; }
    // The font name is ignored. A list stored by SetSizeItems is also what this returns next.
    QStringList FontSizes(const QString&) override { return Sizes; }
    bool IsTrueTypeFont(const QString&) override { return TrueType; }
    // Every font has bold and no other style; a combination such as bold with italic is refused as
    // well.
    bool FontHasStyle(const QString&, int32_t Style) override { return Style == fsBold; }
    void SetButton(int32_t Id, bool Enabled, bool Down, int32_t Image) override {
        Buttons[Id] = {Enabled, Down, Image};
    }
    void SetHeight(int32_t Value) override { Height = Value; }
    void SetColor(int32_t Id, TColor Color) override { Colors[Id] = Color; }
    QStringList VariableItems() const override { return {"<None>", "Lot"}; }
    void SetVariableText(const QString& Text) override { Variable = Text; }
    void SetBarcodeText(const QString& Text) override { Barcode = Text; }
    void Set2DText(const QString& Text) override { Barcode2D = Text; }

    bool ChangeLock = false;
    bool FailNextUpdate = false;
    bool TrueType = true;
    int32_t Updates = 0;
    QString Font, Size, Variable, Barcode, Barcode2D;
    QStringList Sizes{"8", "10", "12", "14"};
    std::map<int32_t, TButton> Buttons;
    std::map<int32_t, TColor> Colors;
    int32_t Height = -1;
};

// Joins both directions: select() makes the objects report to Window, whose merged State reaches
// Bar through Toolbar, and ToolbarChanged() takes an input back to the selected objects.
class Observers : public ::testing::Test {
protected:
    Observers() { Toolbar.Observe(&Window); }

    // The properties are set before the text is selected, so setting them reports nothing. The
    // caller owns the text and has to keep it, as a selection holds plain pointers.
    std::unique_ptr<TTextData> text(int32_t Size, int64_t Style) {
        auto t = TTextData::CreateAt(0, 0);
        t->SetFontName("Arial");
        t->SetFontSize(Size);
        t->SetFontStyle(Style);
        return t;
    }
    void select(std::vector<TGlyphData_Ge*> Selection) { Window.ObserveGlyphs(Selection); }
    static std::unique_ptr<TRectData> RectData() { return TRectData::CreateAt(0, 0); }

    TScopedProgramState Scoped;
    RecordingToolbar Bar;
    // Holds on to Bar, which therefore has to be declared before it.
    TIHM_GDIObserver Toolbar{Bar};
    TGDIObserver Window;
};

TEST_F(Observers, MixedBoldAndDifferentSizes) {
    auto bold = text(10, fsBold);
    auto plain = text(12, 0);
    select({bold.get(), plain.get()});
    EXPECT_EQ(Bar.Updates, 1); // once both have reported
    EXPECT_FALSE(Bar.ChangeLock);
    const TButton b = Bar.Buttons[195];
    EXPECT_TRUE(b.Enabled);
    // One bold text out of two is enough to show the button pressed.
    EXPECT_TRUE(b.Down);
    EXPECT_EQ(b.Image, 84);
    EXPECT_FALSE(Bar.Buttons[196].Down); // italic off in both
    EXPECT_EQ(Bar.Buttons[196].Image, 85);
    EXPECT_EQ(Bar.Size, ""); // sizes differ
    EXPECT_EQ(Bar.Font, "Arial");

    // The size box was blank, yet a size entered there goes to both texts: 10 and 12 become 14.
    Toolbar.ToolbarChanged(194, {.Text = "14"});
    EXPECT_EQ(bold->FontSize, 14);
    EXPECT_EQ(plain->FontSize, 14);
    // The button already showed as down for the mix; pressing it makes the plain text bold too.
    Toolbar.ToolbarChanged(195, {.Down = true});
    EXPECT_TRUE(plain->FontStyle & fsBold);
}

TEST_F(Observers, ShrinkAndGrowFollowTheSizeBox) {
    auto t = text(4, 0);
    select({t.get()});
    EXPECT_EQ(Bar.Size, "4"); // TrueType: added to the list
    // 4 is the lower limit: shrinking leaves it as it is. Growing then gives 5, although the list
    // began at 8, and shrinking returns to 4.
    Toolbar.ToolbarChanged(205, {});
    EXPECT_EQ(t->FontSize, 4);
    EXPECT_EQ(Bar.Size, "4");
    Toolbar.ToolbarChanged(204, {});
    EXPECT_EQ(t->FontSize, 5);
    EXPECT_EQ(Bar.Size, "5");
    Toolbar.ToolbarChanged(205, {});
    EXPECT_EQ(t->FontSize, 4);
}

TEST_F(Observers, NearestSizeAndFontChange) {
    const QStringList sizes{"8", "10", "12", "14"};
    EXPECT_EQ(sizes.value(NearestSizeIndex(sizes, 11)), "12"); // the larger at equal distance
    EXPECT_EQ(sizes.value(NearestSizeIndex(sizes, 9)), "10");
    EXPECT_EQ(sizes.value(NearestSizeIndex(sizes, 3)), "8");
    EXPECT_EQ(sizes.value(NearestSizeIndex(sizes, 40)), "14");
    // An empty list has no nearest entry; -1 is an index for which value() gives an empty string.
    EXPECT_EQ(NearestSizeIndex({}, 11), -1);

    Bar.TrueType = false;
    auto t = text(11, 0);
    select({t.get()});
    EXPECT_EQ(Bar.Size, "12"); // a printer font shows the nearest listed size
    // The size is put into the state by hand, so the font change starts from 11. As the new font
    // is no TrueType font either, the text itself ends at 12, the nearest listed size.
    Window.State.FontSize = 11;
    Toolbar.ToolbarChanged(193, {.Text = "Courier"});
    EXPECT_EQ(t->FontName, "Courier");
    EXPECT_EQ(t->FontSize, 12);
}

TEST_F(Observers, LockedObjectsKeepTheirProperties) {
    auto locked = RectData();
    locked->Locked = true;
    locked->SetBrushColor(0x0000FF);
    auto free = RectData();
    free->SetBrushColor(0x0000FF);
    select({locked.get(), free.get()});
    EXPECT_EQ(Window.State.Lock, tsMixed);
    EXPECT_EQ(Bar.Buttons[116].Image, 222);
    // The colour goes to the whole selection, but the locked rectangle refuses it and only the
    // other one changes.
    Toolbar.ToolbarChanged(219, {.Color = 0x00FF00});
    EXPECT_EQ(locked->BrushColor, 0x0000FF);
    EXPECT_EQ(free->BrushColor, 0x00FF00);

    free->Locked = true;
    // Locked was written straight to the field, so selecting again is what makes both rectangles
    // report their new state.
    select({locked.get(), free.get()});
    EXPECT_EQ(Window.State.Lock, tsOn); // both locked: locked, not mixed
    EXPECT_TRUE(Bar.Buttons[116].Down);
    EXPECT_EQ(Bar.Buttons[116].Image, 221);
}

TEST_F(Observers, BarcodeWidthsHeightAndSymbology) {
    std::vector<std::pair<TGlyphData_Ge*, uint8_t>> tips;
    // Records each tip request with its object and kind in place of showing a tip.
    designerValues().ShowEanStandardTip = [&](TGlyphData_Ge& G, uint8_t Kind) {
        tips.emplace_back(&G, Kind);
    };
    auto bc = TBarCodeData::CreateAt(0, 0);
    bc->SetBarcodeType(bc_CODE39);
    bc->Ratio.SetNarrowBar(1);
    bc->SetBarHeight(40);
    select({bc.get()});
    EXPECT_EQ(Bar.Barcode, "Code 39");
    EXPECT_EQ(Bar.Height, 40);
    // A narrow bar of 1 cannot get narrower; widening then takes it to 2.
    Toolbar.ToolbarChanged(212, {});
    EXPECT_EQ(bc->Ratio.NarrowBar, 1);
    Toolbar.ToolbarChanged(211, {});
    EXPECT_EQ(bc->Ratio.NarrowBar, 2);
    Toolbar.ToolbarChanged(214, {.Value = 55});
    EXPECT_EQ(bc->BarHeight, 55);
    Toolbar.ToolbarChanged(215, {.Text = "Code 128"});
    EXPECT_EQ(bc->BarcodeType, bc_CODE128_Man);
    EXPECT_EQ(Bar.Barcode, "Code 128");
    // Choosing a symbology asks for a tip even when it is no EAN code. The check stops the test
    // here if there was none, since back() needs an element.
    ASSERT_FALSE(tips.empty());
    EXPECT_EQ(tips.back(), std::make_pair(static_cast<TGlyphData_Ge*>(bc.get()), uint8_t(0)));
    Toolbar.ToolbarChanged(215, {.Text = "No such code"}); // type unchanged
    EXPECT_EQ(bc->BarcodeType, bc_CODE128_Man);
    Toolbar.ToolbarChanged(210, {.Text = "Lot"});
    EXPECT_EQ(bc->DynamicsFieldName, "Lot");
    EXPECT_EQ(Bar.Variable, "Lot");
    // The first entry of the variable list unbinds the barcode: the field name becomes empty and
    // does not take the text "<None>".
    Toolbar.ToolbarChanged(210, {.Text = "<None>"});
    EXPECT_TRUE(bc->DynamicsFieldName.isEmpty());
}

TEST_F(Observers, AFailedToolbarUpdateStartsTheNextCycleAfresh) {
    auto a = text(10, 0);
    auto b = text(10, 0);
    Bar.FailNextUpdate = true;
    // The second report completes the cycle and starts the update, which throws in SetChangeLock.
    // The exception does not leave select(), and the count is back at 0.
    select({a.get(), b.get()});
    EXPECT_EQ(Window.State.ReportCount, 0);
    EXPECT_EQ(Bar.Updates, 0);
    // Had the failed cycle left its two reports counted, this one would not be number 1. With the
    // count afresh, a gives 1, and b completes the pair and brings the single update.
    a->Notify();
    EXPECT_EQ(Window.State.ReportCount, 1);
    b->Notify();
    EXPECT_EQ(Window.State.ReportCount, 0);
    EXPECT_EQ(Bar.Updates, 1);
}

TEST_F(Observers, ObserversLetGoOfTheirObjects) {
    auto a = text(10, 0);
    {
        auto gone = RectData();
        select({a.get(), gone.get()});
        EXPECT_EQ(Window.ObserverCount(), 2);
    }
    // No new selection is made after the rectangle is gone; its destruction alone has to take it
    // out of the observed objects.
    Toolbar.ToolbarChanged(218, {.Color = 0x123456}); // the freed rectangle is skipped
    EXPECT_EQ(a->PenColor, 0x123456);
    Window.ClearObservers();
    // Checked from the object's side: clearing the window's observers must also remove them from
    // the list the text keeps.
    EXPECT_TRUE(a->Observers().Count() == 0);
}

} // namespace

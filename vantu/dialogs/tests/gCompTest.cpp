/*
 * Checks the wrappers that stand between an object's value and a dialog control, using a fake
 * control that merely stores what it is told. A wrapper is given a value, Show or ShowMerged puts
 * it on the control, and the getters read it back through the control's state. Several wrappers
 * can share one control. When merging leaves that control undetermined, each wrapper answers with
 * its own held value, and once a person has set the control, they all answer with what it shows.
 * The last test checks which wrapper class the factories pick for an id.
 */
#include "vantu/dialogs/gComp.h"
#include "common/zUtils.h"

#include <gtest/gtest.h>

using namespace vantu::dialogs;

namespace {

// A control without a widget: it keeps what the wrappers set.
class TFakeControl : public TDlgControl {
public:
    QString Name() const override { return QStringLiteral("fake"); }
    bool Enabled() const override { return enabled; }
    void SetEnabled(bool V) override { enabled = V; }
    bool Visible() const override { return visible; }
    void SetVisible(bool V) override { visible = V; }
    bool Checked() const override { return checked; }
    // Clears the grey state as a click does, which is how a test moves a merged box from
    // undetermined to a definite value.
    void SetChecked(bool V) override {
        checked = V;
        grayed = false;
    }
    bool Grayed() const override { return grayed; }
    void SetGrayed() override { grayed = true; }
    bool AllowAllUp() const override { return allowAllUp; }
    void SetAllowAllUp(bool V) override { allowAllUp = V; }
    QString Text() const override { return text; }
    void SetText(const QString& V) override { text = V; }
    QStringList Items() const override { return items; }
    int ItemIndex() const override { return index; }
    // Selecting -1 also blanks the text, as a combo box without a selection would. A wrapper that
    // wants to show a name outside the list must therefore set the text after the index.
    void SetItemIndex(int V) override {
        index = V;
        text = V >= 0 ? items[V] : QString();
    }
    double FloatValue() const override { return value; }
    void SetFloatValue(double V) override { value = V; }
    int32_t IntValue() const override { return static_cast<int32_t>(value); }
    bool NoDisplay() const override { return noDisplay; }
    void SetNoDisplay(bool V) override { noDisplay = V; }
    TColorChoice ColorChoice() const override { return choice; }
    void SetColorChoice(TColorChoice V) override { choice = V; }
    int32_t SelectionColor() const override { return colour; }
    void ShowColor(int32_t V) override { shown = V; }
    // -1 stands for the plain button face, which no 24-bit colour can equal. It is kept apart from
    // the selected colour, so showing something does not alter what a person picked.
    void ShowButtonFace() override { shown = -1; }
    int32_t LineSize() const override { return lineSize; }
    void SetLineSize(int32_t V) override { lineSize = V; }

    // Starts disabled, so a test can see that Enable had an effect.
    bool enabled = false, visible = true, checked = false, grayed = false, allowAllUp = false;
    bool noDisplay = false;
    QString text;
    QStringList items;
    int index = -1;
    double value = 0;
    TColorChoice choice = ccDefault;
    int32_t colour = 0, shown = 0, lineSize = 0;
};

// The wrapper a composite keeps for a control (the first member's, cloned) and a second
// member's wrapper of the same control.
template <typename W> struct Pair {
    // Declared before the wrappers because members are built in declaration order and both are
    // given its address.
    TFakeControl control;
    W first{&control, 30};
    W second{&control, 30};
};

} // namespace

TEST(Wrappers, CheckBoxMergedFromDifferentValuesIsGreyAndGivesEachItsOwn) {
    Pair<TCheckBoxComp> p;
    p.first.SetBoolean(true);
    p.second.SetBoolean(false);
    // The clone plays the composite's wrapper. Merging works on the clone, so the first member's
    // own wrapper keeps true.
    auto merged = p.first.Clone();
    merged->Show();
    merged->ShowMerged(p.second);
    EXPECT_TRUE(p.control.grayed);
    EXPECT_TRUE(p.first.GetBoolean());
    EXPECT_FALSE(p.second.GetBoolean());
    // A click leaves the grey state: both get the clicked state.
    p.control.SetChecked(true);
    EXPECT_TRUE(p.first.GetBoolean());
    EXPECT_TRUE(p.second.GetBoolean());
}

TEST(Wrappers, SpinMergedFromDifferentValuesIsBlankAndGivesEachItsOwn) {
    TFakeControl control;
    TSpinPubComp first(&control, 38), second(&control, 38);
    first.SetFloat(100);
    second.SetFloat(250);
    auto merged = first.Clone();
    merged->Show();
    merged->ShowMerged(second);
    EXPECT_TRUE(control.noDisplay);
    // The merged wrapper gives up its value, while the two originals still hold 100 and 250 and
    // return them as long as the control is blank.
    EXPECT_EQ(static_cast<TSpinPubComp&>(*merged).Held, 0);
    EXPECT_EQ(first.GetFloat(), 100);
    EXPECT_EQ(second.GetFloat(), 250);
    // The integer getter has to fall back to the held value just as the float getter does.
    EXPECT_EQ(second.GetInteger(), 250);
    // Equal values show the value.
    TFakeControl same;
    TSpinPubComp a(&same, 38), b(&same, 38);
    a.SetFloat(7);
    b.SetFloat(7);
    a.ShowMerged(b);
    EXPECT_FALSE(same.noDisplay);
    EXPECT_EQ(same.value, 7);
}

TEST(Wrappers, ScaledSpinAppliesThePercentageToEachOwnSize) {
    TFakeControl size, scale;
    TSpScaledComp first(&size, &scale, 32), second(&size, &scale, 32);
    first.SetFloat(100);
    second.SetFloat(300);
    first.Show();
    // Showing a size resets the scale to 100, so that the percentage is relative to the size
    // shown.
    EXPECT_EQ(scale.value, 100);
    first.ShowMerged(second);
    EXPECT_TRUE(size.noDisplay);
    scale.value = 50;
    // The size field is blank, so the percentage is applied to each held size: 100 at 50 percent
    // is 50, and 300 is 150.
    EXPECT_EQ(first.GetFloat(), 50);
    EXPECT_EQ(second.GetFloat(), 150);
}

TEST(Wrappers, ColourPickerReadsByItsChoice) {
    TFakeControl control;
    TMorviColorComp fill(&control, 23), other(&control, 23);
    fill.SetInteger(0x0000FF);
    other.SetInteger(0x00FF00);
    fill.ShowMerged(other);
    EXPECT_EQ(control.choice, ccNone);
    // The button face instead of a colour, as neither member's colour speaks for both.
    EXPECT_EQ(control.shown, -1);
    EXPECT_EQ(fill.GetInteger(), 0x0000FF);
    EXPECT_EQ(other.GetInteger(), 0x00FF00);
    control.choice = ccDefault;
    // For this picker the default entry means a fixed colour, whatever the wrapper holds.
    EXPECT_EQ(fill.GetInteger(), 0xFFCCFF);
    control.choice = ccColor;
    control.colour = 0x123456;
    EXPECT_EQ(fill.GetInteger(), 0x123456);
    // The bar colour's default entry is a colour like any other.
    TBCMorviColorComp bar(&control, 139);
    bar.SetInteger(5);
    control.choice = ccDefault;
    // The choice is the default one, yet the result is the control's selected colour from above,
    // neither the held 5 nor the fixed default of the other picker.
    EXPECT_EQ(bar.GetInteger(), 0x123456);
}

TEST(Wrappers, VariableNameComboReadsNoneAsNoNameAndNeedsTheRight) {
    TFakeControl control;
    bool granted = false;
    // The local is captured by reference, so setting it later changes the answer without building
    // a new wrapper.
    TCbDynamicComp names(&control, 41, [&](int32_t Action) { return granted && Action == 18; });
    names.SetString(QString());
    names.Show();
    EXPECT_EQ(control.text, "<None>");
    // The placeholder is for display only and must not come back as a variable's name.
    EXPECT_EQ(names.GetString(), "");
    control.text.clear();
    names.SetString(QStringLiteral("Price"));
    // The control's text is empty and nothing was shown, so the held name is returned.
    EXPECT_EQ(names.GetString(), "Price");
    names.Enable();
    EXPECT_FALSE(control.enabled);
    granted = true;
    // Enabled through a clone, which proves that cloning carries the rights check along.
    names.Clone()->Enable();
    EXPECT_TRUE(control.enabled);
}

TEST(Wrappers, ComboShowsOnlyItsItemsButTheCheckDigitComboShowsAnyName) {
    TFakeControl control;
    control.items = {QStringLiteral("<None>"), QStringLiteral("Modulo 43")};
    TComboBoxComp plain(&control, 135);
    plain.SetString(QStringLiteral("Modulo 10"));
    plain.Show();
    // The name is not among the items, so the plain combo ends up with no selection.
    EXPECT_EQ(control.index, -1);
    TBCCheckDigitComboBoxComp digits(&control, 136);
    digits.SetString(QStringLiteral("Modulo 10"));
    digits.Show();
    EXPECT_EQ(control.index, -1);
    // The index is -1 here too, but the name still appears as text, so a check digit method
    // missing from the list is not lost.
    EXPECT_EQ(control.text, "Modulo 10");
    // An empty text reads back as the held one.
    control.text.clear();
    EXPECT_EQ(digits.GetString(), "Modulo 10");
}

TEST(Wrappers, SpeedButtonsMergedAllowAllUpAndKeepEachAlignment) {
    Pair<TSpeedButtonComp> p;
    p.first.SetBoolean(true);
    p.second.SetBoolean(false);
    p.first.ShowMerged(p.second);
    // A group of buttons normally keeps one down. Members with different alignments need them all
    // up, which this setting permits.
    EXPECT_TRUE(p.control.allowAllUp);
    EXPECT_FALSE(p.control.checked);
    EXPECT_TRUE(p.first.GetBoolean());
    EXPECT_FALSE(p.second.GetBoolean());
}

TEST(Wrappers, UnsetWrapperShowsNothing) {
    TFakeControl control;
    control.text = QStringLiteral("as designed");
    TEditComp edit(&control, 137);
    edit.Show();
    EXPECT_EQ(control.text, "as designed");
    TMrvLineSizeComboComp size(&control, 49), other(&control, 49);
    // Neither wrapper was given a value, so there is no difference to show and the control must
    // not be blanked.
    size.ShowMerged(other);
    EXPECT_FALSE(control.noDisplay);
}

TEST(Wrappers, FactoriesMakeTheWrapperOfEachId) {
    TFakeControl c;
    const auto kind = [&](std::unique_ptr<TComp_Ge> w) -> std::string {
        // Gives the dynamic type, so a wrapper of a base class does not pass for a derived one. A
        // null result is named instead of dereferenced.
        return w ? typeid(*w).name() : "none";
    };
    EXPECT_EQ(kind(CreateCommonComp(&c, 41, {})), typeid(TCbDynamicComp).name());
    EXPECT_EQ(kind(CreateCommonComp(&c, 49, {})), typeid(TMrvLineSizeComboComp).name());
    EXPECT_EQ(kind(CreateCommonComp(&c, 86, {})), typeid(TCheckBoxComp).name());
    EXPECT_EQ(kind(CreateCommonComp(&c, 12, {})), "none");
    // The id is a valid one; the missing control alone is reason enough for no wrapper.
    EXPECT_EQ(kind(CreateCommonComp(nullptr, 30, {})), "none");
    EXPECT_EQ(kind(CreateFontComp(&c, 76)), typeid(TACTextComp).name());
    EXPECT_EQ(kind(CreatePictureComp(&c, 84)), typeid(TChronicleComboComp).name());
    EXPECT_EQ(kind(CreateBarcodeComp(&c, 136)), typeid(TBCCheckDigitComboBoxComp).name());
    EXPECT_EQ(kind(CreateBarcodeComp(&c, 139)), typeid(TBCMorviColorComp).name());
    EXPECT_EQ(kind(CreateBarcode2DComp(&c, 150)), typeid(TEditComp).name());
    EXPECT_EQ(kind(CreateBarcode2DComp(&c, 144)), "none");
}

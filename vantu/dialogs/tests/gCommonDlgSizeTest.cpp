/*
 * Tests the common format dialog on two levels. The first tests call the sizing rules directly on
 * a plain set of fields, without a form: each call takes the value just entered, adjusts the other
 * fields and returns the names of the controls it changed. The later ones work the real form on
 * ellipses and texts through a mediator, where the same rules must reach the controls, and OK must
 * write the result to the object. In both, scales are percentages of the size taken at the opening
 * or at the last preview, so that size has to be set before any change.
 */
#include "vantu/dialogs/tests/DialogFixture.h"
#include "vantu/document/gCercleData.h"

#include <QCheckBox>
#include <QTabWidget>

using namespace vantu;
using namespace vantu::dialogs;
using namespace vantu::dialogs::testing;
using namespace vantu::document;

namespace {

// A 20 x 10 object (height x width) whose scales the dialog offers.
TCommonSizeFields scaledFields(bool Proportional) {
    TCommonSizeFields F;
    F.Height = 20;
    F.Width = 10;
    // The scale values themselves are left as the structure sets them, at 100 each, which the
    // cases below count on when a scale must not move.
    F.ScaleHeightEnabled = F.ScaleWidthEnabled = true;
    F.Proportional = Proportional;
    return F;
}

} // namespace

TEST(CommonDlgSizing, SizesAndScalesFollowEachOtherFromTheInitialSize) {
    TCommonDlgSizing sizing;
    sizing.TakeInitial(20, 10);
    // Height over width, 20 / 10 = 2: the factor that turns a new width into a proportional
    // height.
    EXPECT_EQ(sizing.Ratio, 2);
    struct Case {
        const char* step;
        bool proportional;
        double value;
        double height, width, scaleHeight, scaleWidth;
        // The controls the form has to refresh, in order. With proportions kept, the partner comes
        // before the one that was edited.
        QStringList reported;
    };
    // First row: width 20 against the initial 10 is 200 %, the height becomes 20 x 2 = 40, and
    // that is 200 % of 20. In the second row the height and its scale stay put.
    const Case cases[] = {
        {"width", true, 20, 40, 20, 200, 200, {"SpHeight", "SpWidth"}},
        {"width", false, 20, 20, 20, 100, 200, {"SpWidth"}},
        {"height", true, 30, 30, 15, 150, 150, {"SpWidth", "SpHeight"}},
        {"height", false, 30, 30, 10, 150, 100, {"SpHeight"}},
        {"scaleHeight", true, 50, 10, 5, 50, 50, {"SpWidth", "SpHeight"}},
        {"scaleHeight", false, 50, 10, 10, 50, 100, {"SpHeight"}},
        {"scaleWidth", true, 300, 60, 30, 300, 300, {"SpHeight", "SpWidth"}},
    };
    for (const Case& c : cases) {
        // The fields start afresh for each case while the sizing object is shared, so a call that
        // altered the initial size would spoil the cases after it.
        TCommonSizeFields F = scaledFields(c.proportional);
        QStringList reported;
        const QString step = QLatin1String(c.step);
        // Sizes are handed over as whole numbers and scales as fractions, hence the cast in two of
        // the four branches.
        if (step == QLatin1String("width"))
            reported = sizing.WidthChanged(F, static_cast<int32_t>(c.value));
        else if (step == QLatin1String("height"))
            reported = sizing.HeightChanged(F, static_cast<int32_t>(c.value));
        else if (step == QLatin1String("scaleHeight"))
            reported = sizing.ScaleHeightChanged(F, c.value);
        else
            reported = sizing.ScaleWidthChanged(F, c.value);
        SCOPED_TRACE(std::string(c.step) + (c.proportional ? " proportional" : ""));
        EXPECT_EQ(F.Height, c.height);
        EXPECT_EQ(F.Width, c.width);
        EXPECT_EQ(F.ScaleHeight, c.scaleHeight);
        EXPECT_EQ(F.ScaleWidth, c.scaleWidth);
        EXPECT_EQ(reported, c.reported);
    }
}

TEST(CommonDlgSizing, ScalesCountFromTheInitialSizeNotTheCurrentOne) {
    TCommonDlgSizing sizing;
    sizing.TakeInitial(20, 10);
    TCommonSizeFields F = scaledFields(true);
    // Brings the current size to 40 x 20. The 50 % that follows must still count from 20 x 10 and
    // give 10 x 5; counted from the current size it would give 20 x 10.
    sizing.WidthChanged(F, 20);
    sizing.ScaleHeightChanged(F, 50);
    EXPECT_EQ(F.Height, 10);
    EXPECT_EQ(F.Width, 5);
}

TEST(CommonDlgSizing, NoScaleWithoutAnInitialSizeOrAShownValue) {
    TCommonDlgSizing sizing;
    // With no width to divide by, the ratio is set to 0, which stands for no proportion at all.
    sizing.TakeInitial(20, 0);
    EXPECT_EQ(sizing.Ratio, 0);
    TCommonSizeFields F = scaledFields(true);
    // A zero initial width: no scale, no proportional height.
    EXPECT_EQ(sizing.WidthChanged(F, 20), QStringList{"SpWidth"});
    EXPECT_EQ(F.ScaleWidth, 100);
    EXPECT_EQ(F.Height, 20);
    // A blank height spin (several sizes) keeps every scale.
    sizing.TakeInitial(20, 10);
    F = scaledFields(true);
    // With a height shown, 40 would make the scale 200 and the proportional width 20. Blank, it
    // must leave them at 100 and 10.
    F.HeightShown = false;
    sizing.HeightChanged(F, 40);
    EXPECT_EQ(F.ScaleHeight, 100);
    EXPECT_EQ(F.Width, 10);
}

TEST(CommonDlgSizing, ATypedSizeTurnsTheAutoFitOptionsOff) {
    TCommonDlgSizing sizing;
    sizing.TakeInitial(20, 10);
    TCommonSizeFields F;
    F.Height = 20;
    F.Width = 10;
    F.Autosize = F.AutosizeEnabled = F.FitInWindow = F.FitInWindowEnabled = true;
    // The height only ends the fit of the box. The width, further down, ends the fit of the text
    // as well.
    EXPECT_EQ(sizing.HeightChanged(F, 25), (QStringList{"SpHeight", "ChbAutosize"}));
    EXPECT_FALSE(F.Autosize);
    EXPECT_TRUE(F.FitInWindow);
    // Only this option is switched on again, as the change of height left the other one on.
    F.Autosize = true;
    EXPECT_EQ(sizing.WidthChanged(F, 25),
              (QStringList{"SpWidth", "ChbAutosize", "ChbFitInWindow"}));
    EXPECT_FALSE(F.Autosize);
    EXPECT_FALSE(F.FitInWindow);
    // Fitting the text needs fitting the box.
    F.FitInWindow = true;
    TCommonDlgSizing::FitInWindowClicked(F);
    EXPECT_FALSE(F.FitInWindow);
}

namespace {

class CommonDialogForm : public DialogTest {
protected:
    static TCommonDlg* dlg(TDlgMediator_Ge& M) { return form<TCommonDlg>(M); }
    // Fills the spin and then calls its change handler by hand, which is what makes the form
    // recompute the other sizes. The integer passed along is the value without its fraction.
    static void commit(TSpinPub* Spin, double Value) {
        Spin->setFloatValue(Value);
        double v = Value;
        int32_t i = static_cast<int32_t>(Value);
        Spin->core().OnChange(Spin->core(), v, i);
    }
};

} // namespace

TEST_F(CommonDialogForm, ProportionalWidthOfAnEllipseDoublesItsHeight) {
    auto e = TCercleData::CreateAt(0, 0);
    e->Height = 20;
    e->Width = 10;
    auto m = mediator(dkCommon, {e.get()});
    TCommonDlg* d = dlg(*m);
    EXPECT_TRUE(run(*m, [&] {
        EXPECT_TRUE(d->spScaleWidth->isEnabled());
        // Has to come before the width is entered: the proportion is applied when a size changes.
        d->chbProportional->click();
        commit(d->spWidth, 20);
        EXPECT_EQ(d->spHeight->FloatValue(), 40);
        EXPECT_EQ(d->spScaleHeight->FloatValue(), 200);
        EXPECT_EQ(d->spScaleWidth->FloatValue(), 200);
        EXPECT_TRUE(d->btnApply->isEnabled());
        d->btnOk->click();
    }));
    EXPECT_EQ(e->Height, 40);
    EXPECT_EQ(e->Width, 20);
}

TEST_F(CommonDialogForm, PreviewTakesTheSizeTheScalesCountFrom) {
    auto e = TCercleData::CreateAt(0, 0);
    e->Height = 20;
    e->Width = 10;
    auto m = mediator(dkCommon, {e.get()});
    TCommonDlg* d = dlg(*m);
    EXPECT_TRUE(run(*m, [&] {
        commit(d->spWidth, 40);
        d->btnApply->click();
        EXPECT_FALSE(d->btnApply->isEnabled());
        // The preview makes 40 the new base width, so the 50 % entered next gives 20. Counted from
        // the width at the opening it would give 5.
        EXPECT_EQ(d->Sizing().W0, 40);
        commit(d->spScaleWidth, 50);
        EXPECT_EQ(d->spWidth->FloatValue(), 20);
        d->btnOk->click();
    }));
    EXPECT_EQ(e->Width, 20);
}

TEST_F(CommonDialogForm, AutoFitOfTheTextNeedsAutoFitOfTheBox) {
    auto t = TTextData::CreateAt(0, 0);
    t->SetAutosize(true);
    t->SetFitinWindow(true);
    auto m = mediator(dkCommon, {t.get()});
    TCommonDlg* d = dlg(*m);
    EXPECT_TRUE(run(*m, [&] {
        ASSERT_TRUE(d->chbAutosize->isChecked());
        // Turning off the fit of the box takes the fit of the text with it, without a click on the
        // second option.
        d->chbAutosize->click();
        EXPECT_FALSE(d->chbFitInWindow->isChecked());
        // Checking the text's fit alone is refused.
        d->chbFitInWindow->click();
        EXPECT_FALSE(d->chbFitInWindow->isChecked());
        d->btnOk->click();
    }));
    EXPECT_FALSE(t->Autosize);
    EXPECT_FALSE(t->FitinWindow);
}

TEST_F(CommonDialogForm, NoLineColourDisablesTheLineUntilAColourIsPicked) {
    auto e = TCercleData::CreateAt(0, 0);
    auto m = mediator(dkCommon, {e.get()});
    TCommonDlg* d = dlg(*m);
    EXPECT_FALSE(run(*m, [&] {
        auto* picker = d->findChild<TMorviColor*>(QStringLiteral("AcDashColor"));
        picker->core().SetDroppedDown(true, false);
        // Choosing the default entry while the list is down stands for no colour, and closing the
        // list makes the choice count.
        picker->core().DefaultSelect();
        picker->core().SetDroppedDown(false, false);
        for (const char* name : {"MrvDotStyle", "MrvDashSize", "SpThickness"})
            EXPECT_FALSE(d->findChild<QWidget*>(QLatin1String(name))->isEnabled()) << name;
        // Opened and closed without the default entry, the picker ends with a colour, and the line
        // controls come back.
        picker->core().SetDroppedDown(true, false);
        picker->core().SetDroppedDown(false, false);
        for (const char* name : {"MrvDotStyle", "MrvDashSize", "SpThickness"})
            EXPECT_TRUE(d->findChild<QWidget*>(QLatin1String(name))->isEnabled()) << name;
        d->btnCancel->click();
    }));
}

TEST_F(CommonDialogForm, ADisabledPageNeverShows) {
    auto e = TCercleData::CreateAt(0, 0);
    auto m = mediator(dkCommon, {e.get()});
    TCommonDlg* d = dlg(*m);
    EXPECT_FALSE(run(*m, [&] {
        QTabWidget* pages = d->pcFormatObject;
        const int textPage = pages->indexOf(d->findChild<QWidget*>(QStringLiteral("TabTextZone")));
        EXPECT_FALSE(pages->isTabEnabled(textPage));
        // Moves to another page first, so that staying on page 2 can be told apart from never
        // having left the first page.
        pages->setCurrentIndex(2);
        pages->setCurrentIndex(textPage);
        EXPECT_EQ(pages->currentIndex(), 2);
        d->btnCancel->click();
    }));
}

TEST_F(CommonDialogForm, TheVariableListStartsWithNone) {
    auto t = TTextData::CreateAt(0, 0);
    t->DynamicsFieldName = QStringLiteral("Name");
    auto m = mediator(dkCommon, {t.get()});
    TCommonDlg* d = dlg(*m);
    EXPECT_TRUE(run(*m, [&] {
        EXPECT_EQ(d->cbDataName->itemText(0), NoneChoiceText());
        EXPECT_EQ(d->cbDataName->currentText(), QStringLiteral("Name"));
        d->cbDataName->setCurrentIndex(0);
        // Qt sends activated only when a user picks an entry, not when the index is set from code,
        // so the test sends it itself.
        emit d->cbDataName->activated(0);
        d->btnOk->click();
    }));
    // The first entry is only a label for the user. The object must get an empty name and not the
    // text of that entry.
    EXPECT_TRUE(t->DynamicsFieldName.isEmpty());
}

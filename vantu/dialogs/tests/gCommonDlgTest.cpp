/*
 * Drives the common properties dialog through its widgets and checks what reaches the document
 * objects. A test builds objects, hands raw pointers to a mediator from the fixture, wraps its
 * form in a Person, and passes the clicks and entries to run as a callback. The objects are owned
 * by the test and have to outlive the mediator. The result of run tells an accepted change from a
 * cancelled or unchanged dialog, and the objects' fields are compared afterwards. The last tests
 * look at the mediator itself: what it builds for stripes and for the different kinds.
 */
#include "vantu/dialogs/tests/DialogFixture.h"
#include "vantu/document/gStripeData.h"

#include "common/zVntIniFile.h"

#include <QTest>

using namespace vantu;
using namespace vantu::dialogs;
using namespace vantu::dialogs::testing;
using namespace vantu::document;

namespace {

// What a person does in the common dialog.
struct Person {
    TCommonTestDlg* form;
    // Matches on object name and type together, so a wrong type fails like a wrong name. A base
    // class will do: the enabled checks ask for a plain QWidget.
    template <typename W> W* get(const char* Name) const {
        W* w = form->findChild<W*>(QLatin1String(Name));
        EXPECT_NE(w, nullptr) << Name;
        return w;
    }
    // The colour is set quietly, so the choice state and the change call are made by hand. The
    // state has to be ccColor before OnChange runs, because the colour wrapper reads the selected
    // colour only in a state that points to it.
    void pick(const char* Picker, int32_t Colour) const {
        auto* p = get<TMorviColor>(Picker);
        p->core().SetSelectionColorQuiet(Colour);
        p->core().ChoiceState = ccColor;
        p->core().OnChange();
    }
    // Sets the value, then calls the change handler with the value as a double and as a truncated
    // integer: 5 goes out as 5.0 and 5.
    void type(const char* Spin, double Value) const {
        auto* s = get<TSpinPub>(Spin);
        s->setFloatValue(Value);
        double v = Value;
        int32_t i = static_cast<int32_t>(Value);
        s->core().OnChange(s->core(), v, i);
    }
    void ok() const { get<QPushButton>("BtnOk")->click(); }
    void cancel() const { get<QPushButton>("BtnCancel")->click(); }
    void preview() const { get<QPushButton>("BtnApply")->click(); }
};

// A 100 by 60 rectangle with pen width 1, the width the restore tests expect to find again. The
// visual origin is set to the same X and Y, so the composite test can compare it with plain 10 and
// 300.
std::unique_ptr<TRectData> rect(double X, double Y, int32_t Fill) {
    auto r = TRectData::CreateAt(X, Y);
    r->Width = 100;
    r->Height = 60;
    r->BrushColor = Fill;
    r->PenWidth = 1;
    r->SetVisualXOrigin(X);
    r->SetVisualYOrigin(Y);
    return r;
}

class CommonDialog : public DialogTest {
protected:
    Person person(TDlgMediator_Ge& M) { return Person{form<TCommonTestDlg>(M)}; }
};

} // namespace

TEST_F(CommonDialog, OkWithoutChangeEndsAsCancelled) {
    auto r = rect(10, 20, 0xFFFFFF);
    auto m = mediator(dkCommon, {r.get()});
    Person p = person(*m);
    EXPECT_FALSE(run(*m, [&] { p.ok(); }));
    EXPECT_EQ(r->ChangedProperties, 0u);
    // The one redraw belongs to a dialog that ended without a change.
    EXPECT_EQ(view.Redraws, 1);
}

TEST_F(CommonDialog, ChangingTheLineColourWritesExactlyThePenFlag) {
    auto r = rect(10, 20, 0xFFFFFF);
    auto m = mediator(dkCommon, {r.get()});
    Person p = person(*m);
    EXPECT_TRUE(run(*m, [&] {
        p.pick("AcDashColor", 0x0000FF);
        p.ok();
    }));
    EXPECT_EQ(r->PenColor, 0x0000FF);
    // Equality, not a mask: the pen colour's bit has to be the sole one set, so an untouched
    // control that wrote its value back would fail here.
    EXPECT_EQ(r->ChangedProperties, 2u);
    EXPECT_EQ(r->BrushColor, 0xFFFFFF);
}

TEST_F(CommonDialog, PreviewThenCancelRestoresAndPreviewThenOkWritesAgain) {
    auto r = rect(10, 20, 0xFFFFFF);
    auto m = mediator(dkCommon, {r.get()});
    Person p = person(*m);
    EXPECT_FALSE(run(*m, [&] {
        p.type("SpThickness", 5);
        p.preview();
        // Preview writes to the real object while the dialog is still open, which is why
        // cancelling has something to put back.
        EXPECT_EQ(r->PenWidth, 5);
        p.cancel();
    }));
    EXPECT_EQ(r->PenWidth, 1);
    // One more than the unchanged OK above causes: the previewed state and the restored one both
    // have to be drawn.
    EXPECT_GE(view.Redraws, 2);

    auto again = mediator(dkCommon, {r.get()});
    Person q = person(*again);
    // The preview has already written 4 when OK is clicked, so object and control agree by then.
    // The result must still be true, which rules out deciding it by comparing the control with the
    // previewed object.
    EXPECT_TRUE(run(*again, [&] {
        q.type("SpThickness", 4);
        q.preview();
        q.ok();
    }));
    EXPECT_EQ(r->PenWidth, 4);
}

TEST_F(CommonDialog, EscapeRestoresTheObject) {
    auto r = rect(10, 20, 0xFFFFFF);
    auto m = mediator(dkCommon, {r.get()});
    Person p = person(*m);
    EXPECT_FALSE(run(*m, [&] {
        p.type("SpThickness", 9);
        p.preview();
        // The key goes to the form itself, so this takes the keyboard's way out instead of the
        // Cancel button and has to undo the preview of 9 all the same.
        QTest::keyClick(p.form, Qt::Key_Escape);
    }));
    EXPECT_EQ(r->PenWidth, 1);
}

TEST_F(CommonDialog, ChangesWhileFillingNeverReachTheMediator) {
    auto r = rect(10, 20, 0xFFFFFF);
    auto m = mediator(dkCommon, {r.get()});
    Person p = person(*m);
    // The form counts as loading from its creation until run has it shown. A change reported in
    // that time comes from filling the controls, not from a person, and must not be recorded.
    EXPECT_TRUE(p.form->Loading());
    p.form->Changed(QStringLiteral("SpThickness"));
    EXPECT_TRUE(m->ControlsManager->Changed.empty());
    EXPECT_FALSE(run(*m, [&] {
        EXPECT_FALSE(p.form->Loading());
        EXPECT_TRUE(m->ControlsManager->Changed.empty());
        // The early Changed call left no trace, so this OK counts as one without a change.
        p.ok();
    }));
}

// The two rectangles differ in fill and horizontal position (10 and 300) but share the vertical
// position 20 and the pen width. Differing values must show as undetermined, shared ones as the
// value.
TEST_F(CommonDialog, CompositeShowsTheUndeterminedStateAndKeepsEachOwnValue) {
    auto a = rect(10, 20, 0x0000FF);
    auto b = rect(300, 20, 0x00FF00);
    b->PenWidth = 1;
    auto m = mediator(dkCommon, {a.get(), b.get()});
    ASSERT_NE(dynamic_cast<TCommonCompositeControls_Mg*>(m->ControlsManager), nullptr);
    Person p = person(*m);
    EXPECT_TRUE(run(*m, [&] {
        EXPECT_EQ(p.get<TMorviColor>("AcFillingColor")->core().ChoiceState, ccNone);
        EXPECT_TRUE(p.get<TSpinPub>("SpHorzPos")->core().NoDisplay());
        EXPECT_FALSE(p.get<TSpinPub>("SpVertPos")->core().NoDisplay());
        EXPECT_FALSE(p.get<QPushButton>("BtnReload")->isEnabled());
        p.type("SpThickness", 3);
        p.ok();
    }));
    EXPECT_EQ(a->PenWidth, 3);
    EXPECT_EQ(b->PenWidth, 3);
    // The fill and position controls were left undetermined, so OK must hand each rectangle its
    // own old value instead of one common value.
    EXPECT_EQ(a->BrushColor, 0x0000FF);
    EXPECT_EQ(b->BrushColor, 0x00FF00);
    EXPECT_EQ(a->VisualXOrigin, 10);
    EXPECT_EQ(b->VisualXOrigin, 300);
}

TEST_F(CommonDialog, CompositeCheckBoxGreyThenClickedGivesBoth) {
    auto a = rect(10, 20, 0x0000FF);
    auto b = rect(300, 20, 0x00FF00);
    // One member disabled and one not gives the partially checked box.
    b->Disabled = true;
    auto m = mediator(dkCommon, {a.get(), b.get()});
    Person p = person(*m);
    EXPECT_TRUE(run(*m, [&] {
        auto* box = p.get<QCheckBox>("ChbDisabled");
        EXPECT_EQ(box->checkState(), Qt::PartiallyChecked);
        box->click();
        p.ok();
    }));
    // Only agreement is asked for: the test does not fix which state the click leaves, just that
    // both members receive it.
    EXPECT_EQ(a->Disabled, b->Disabled);
}

TEST_F(CommonDialog, ControlsOfOneKindOnlyGoToThatObject) {
    auto line = TLineData::CreateAt(0, 0);
    line->Width = 50;
    auto text = TTextData::CreateAt(100, 100);
    text->BrushColor = 0x00FFFF;
    // Matches the justified button, which has to be down although the line selected with the text
    // has no alignment to show.
    text->HAlign = 4;
    auto m = mediator(dkCommon, {line.get(), text.get()});
    Person p = person(*m);
    EXPECT_TRUE(run(*m, [&] {
        EXPECT_TRUE(p.get<QWidget>("AcFillingColor")->isEnabled());
        EXPECT_TRUE(p.get<QToolButton>("SBtnJustifiedAlign")->isChecked());
        p.get<QCheckBox>("ChbWordBreak")->click();
        p.pick("AcFillingColor", 0xFF0000);
        p.ok();
    }));
    EXPECT_EQ(text->BrushColor, 0xFF0000);
    // Compared with a freshly made line, so the test does not depend on what the default brush
    // colour is.
    EXPECT_EQ(line->BrushColor, TLineData::CreateAt(0, 0)->BrushColor);
}

TEST_F(CommonDialog, LineHasNoFillColour) {
    auto line = TLineData::CreateAt(0, 0);
    auto m = mediator(dkCommon, {line.get()});
    Person p = person(*m);
    EXPECT_FALSE(run(*m, [&] {
        EXPECT_FALSE(p.get<QWidget>("AcFillingColor")->isEnabled());
        EXPECT_TRUE(p.get<QWidget>("AcDashColor")->isEnabled());
        p.cancel();
    }));
}

TEST_F(CommonDialog, LockedMemberStaysUntouched) {
    auto a = rect(10, 20, 0x0000FF);
    auto b = rect(300, 20, 0x00FF00);
    // Locked before the mediator is built. The result is still true, since the unlocked rectangle
    // takes the new width.
    b->Lock();
    auto m = mediator(dkCommon, {a.get(), b.get()});
    Person p = person(*m);
    EXPECT_TRUE(run(*m, [&] {
        p.type("SpThickness", 6);
        p.ok();
    }));
    EXPECT_EQ(a->PenWidth, 6);
    EXPECT_EQ(b->PenWidth, 1);
}

TEST_F(CommonDialog, RotationKeepsTheUnrotatedOrigin) {
    auto r = rect(10, 20, 0xFFFFFF);
    r->SetAngle(0);
    // Read after SetAngle, so these are the coordinates the dialog starts from.
    const double x = r->XOrigin, y = r->YOrigin;
    auto m = mediator(dkCommon, {r.get()});
    Person p = person(*m);
    EXPECT_TRUE(run(*m, [&] {
        p.get<TSpinPub>("SpRotation")->setFloatValue(90);
        // The spin's value is set without its change handler, so the form's rotation step is
        // called directly.
        p.form->RotationChanged();
        p.ok();
    }));
    EXPECT_EQ(r->Angle, 90);
    EXPECT_EQ(r->ChangeKind, 4);
    // Tested as a mask, because a rotation may set other bits beside this one.
    EXPECT_TRUE(r->ChangedProperties & 0x4000000);
    EXPECT_EQ(r->XOrigin, x);
    EXPECT_EQ(r->YOrigin, y);
}

TEST_F(CommonDialog, PictureResetRestoresTheInitialSizeAtFullScale) {
    auto picture = TBitmapData::CreateAt(0, 0);
    picture->Width = 50;
    picture->Height = 30;
    picture->InitialWidth = 200;
    picture->InitialHeight = 100;
    auto m = mediator(dkCommon, {picture.get()});
    Person p = person(*m);
    EXPECT_TRUE(run(*m, [&] {
        // A scale other than 100 is entered first, so the reset has to discard it: the width
        // becomes the full 200, not half of it.
        p.get<TSpinPub>("SpScaleWidth")->setFloatValue(50);
        p.get<QPushButton>("BtnReload")->click();
        EXPECT_EQ(p.get<TSpinPub>("SpWidth")->FloatValue(), 200);
        EXPECT_EQ(p.get<TSpinPub>("SpScaleWidth")->FloatValue(), 100);
        // The initial size in the user's unit, as the picture came.
        EXPECT_TRUE(
            p.get<QLabel>("LblInitWidth")->text().endsWith(GetMetricsSuffix(GetMetricsUnits())));
        p.ok();
    }));
    EXPECT_EQ(picture->Width, 200);
    EXPECT_EQ(picture->Height, 100);
}

TEST_F(CommonDialog, BarcodeWidthIsShownButNotEditable) {
    auto b = TBarCodeData::CreateAt(0, 0);
    b->SetBarcodeType(bc_CODE39);
    b->Width = 321;
    auto m = mediator(dkCommon, {b.get()});
    Person p = person(*m);
    EXPECT_FALSE(run(*m, [&] {
        EXPECT_FALSE(p.get<QWidget>("SpWidth")->isEnabled());
        EXPECT_EQ(p.get<TSpinPub>("SpWidth")->FloatValue(), 321);
        p.cancel();
    }));
}

TEST_F(CommonDialog, VariableNameNeedsTheVariableFieldRight) {
    auto text = TTextData::CreateAt(0, 0);
    // No right is granted at all, yet the default check box stays enabled: the right governs the
    // choice of a variable name, not the whole group.
    granted.clear();
    auto m = mediator(dkCommon, {text.get()});
    Person p = person(*m);
    EXPECT_FALSE(run(*m, [&] {
        EXPECT_FALSE(p.get<QWidget>("CbDataName")->isEnabled());
        EXPECT_TRUE(p.get<QWidget>("ChbDataDefault")->isEnabled());
        p.cancel();
    }));
}

TEST_F(CommonDialog, OnlyMagneticStripesShowNoDialog) {
    auto stripe = std::make_unique<TStripeData>();
    auto m = mediator(dkCommon, {stripe.get()});
    ASSERT_NE(m, nullptr);
    // A mediator exists but has no form, so Execute has to cope with that and report false.
    EXPECT_EQ(m->Form(), nullptr);
    EXPECT_FALSE(m->Execute());
    // A stripe with a text: a composite of one member.
    auto text = TTextData::CreateAt(0, 0);
    auto both = mediator(dkCommon, {stripe.get(), text.get()});
    auto* composite = dynamic_cast<TCompositeControls_Mg*>(both->ControlsManager);
    ASSERT_NE(composite, nullptr);
    // The stripe was passed in as well but is left out, so the count is 1 and not 2.
    EXPECT_EQ(composite->Members.size(), 1u);
}

TEST_F(CommonDialog, EachFormCarriesTheHelpContextOfItsKind) {
    auto r = rect(0, 0, 0);
    auto text = TTextData::CreateAt(0, 0);
    auto picture = TBitmapData::CreateAt(0, 0);
    auto linear = TBarCodeData::CreateAt(0, 0);
    linear->SetBarcodeType(bc_EAN13);
    auto matrix = TBarcode2DData::CreateAt(0, 0);
    const std::pair<uint8_t, TGlyphData_Ge*> kinds[] = {{dkCommon, r.get()},
                                                        {dkText, text.get()},
                                                        {dkPicture, picture.get()},
                                                        {dkBarcode, linear.get()},
                                                        {dkBarcode2D, matrix.get()}};
    // Runs parallel to kinds: entry i is the context expected for the kind and object at i, so
    // both lists must be extended together.
    const int32_t contexts[] = {2446, 2440, 2445, 2441, 2442};
    for (int i = 0; i < 5; ++i) {
        auto m = mediator(kinds[i].first, {kinds[i].second});
        ASSERT_NE(m->Form(), nullptr);
        EXPECT_EQ(m->Form()->HelpContext(), contexts[i]);
    }
    // An unknown kind yields no mediator, in contrast to the stripe case, which yields one without
    // a form.
    EXPECT_EQ(mediator(5, {r.get()}), nullptr);
}

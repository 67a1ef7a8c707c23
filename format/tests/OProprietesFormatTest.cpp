// The format properties dialog and its options dialog, driven offscreen as a user would.
#include "FormatTestEnv.h"
#include "TestPictures.h"

#include "common/controls/SpinPub.h"
#include "format/OFileFormat.h"
#include "format/OFormatForms.h"
#include "format/OOptionsFormat_Dg.h"
#include "format/OProprietesFormat_Dg.h"
#include "format/OSpinUnits.h"
#include "platform/testing/Files.h"
#include "platform/testing/FormFit.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTest>

using namespace vantu;
using namespace vantu::format;

namespace {

// Lengths in a format are tenths of a millimetre, so this 800 by 600 label shows as 80 by 60 mm in
// the dialog and its radius of 50 as 5. The expected values in the tests below derive from these
// numbers, so a size changed here must be followed there.
std::unique_ptr<TFormatGen> simpleFormat() {
    auto f = CreateFormat(fkSimple);
    f->Name = "Roll";
    f->SetSupWidth(1000);
    f->SetVGap(20);
    f->LabelShape.LabWidth = 800;
    f->LabelShape.LabHeight = 600;
    f->LabelShape.XRadius = f->LabelShape.YRadius = 50;
    return f;
}

// The row fills its support exactly: two labels of 540 and one gap of 20 make 1100. Widening any
// of them makes the row too wide.
std::unique_ptr<TFormatGen> multipleFormat() {
    auto f = CreateFormat(fkMultiple);
    f->Name = "Two";
    f->SetSupWidth(1100);
    f->SetVGap(30);
    f->SetHGap(20);
    f->SetLabAccross(2);
    f->LabelShape.LabWidth = 540;
    f->LabelShape.LabHeight = 400;
    return f;
}

// Holds the one dialog under test and drives it through key presses and clicks, so that the
// handlers behind the edits run as they do for a user.
class PropertiesDialog : public vantu::format::testing::FormatTest {
protected:
    // The dialog edits the caller's format itself, not a copy, which is why the tests can read
    // each change from it before OK is pressed. The default names hold those of both sample
    // formats plus a foreign one, so a format's own name is in the list too. The returned
    // reference is valid until the next reset() or open().
    TProprietesFormatDlg& open(TFormatGen& format, bool isNew,
                               const QStringList& names = {"Roll", "Two", "Other"}) {
        dialog = std::make_unique<TProprietesFormatDlg>(nullptr, isNew, names, format);
        dialog->show();
        return *dialog;
    }
    // The user types a value into an edit and confirms it with Enter.
    static void type(TSpinPub* spin, double value) {
        SpinPubCore& core = spin->core();
        // Prefix() holds the unit, which stands after the number despite its name. For 55 in
        // millimetres the text is "55 mm" and the position passed on is 5 - 3 = 2, just behind the
        // digits.
        const QString text = QString::number(value) + core.Prefix();
        core.userEdited(text, int(text.size() - core.Prefix().size()));
        QTest::keyClick(spin->editBox(), Qt::Key_Return);
    }
    // The value is in the unit the dialog currently shows, so it is not directly comparable with
    // the format's tenths of a millimetre.
    static double shown(TSpinPub* spin) { return spin->FloatValue(); }
    // The user replaces the name.
    static void setName(TProprietesFormatDlg& d, const QString& text) {
        // The Backspace removes the selected text by itself, so an empty new name really leaves
        // the edit empty: keyClicks would then type nothing.
        d.edName->selectAll();
        QTest::keyClick(d.edName, Qt::Key_Backspace);
        QTest::keyClicks(d.edName, text);
    }

    std::unique_ptr<TProprietesFormatDlg> dialog;
};

} // namespace

TEST_F(PropertiesDialog, CircularShowsHalfTheSizesAsRadiiAndGivesTheFormerOnesBack) {
    auto format = simpleFormat();
    auto& d = open(*format, false);
    EXPECT_EQ("\"Roll\" properties", d.windowTitle());
    EXPECT_EQ(5, shown(d.spXRadius));
    d.chCircular->click();
    // Half of 80 and of 60 mm. The format receives the same radii as 400 and 300 at once, without
    // OK.
    EXPECT_EQ(40, shown(d.spXRadius));
    EXPECT_EQ(30, shown(d.spYRadius));
    EXPECT_TRUE(format->LabelShape.Circular);
    EXPECT_EQ(400, format->LabelShape.XRadius);
    EXPECT_EQ(300, format->LabelShape.YRadius);
    vantu::format::testing::KeepPicture(d, "properties-circular");
    // The format's own radii were overwritten with 400 and 300, so the former 50 can only come
    // back if it was kept elsewhere while the box was checked.
    d.chCircular->click();
    EXPECT_EQ(5, shown(d.spXRadius));
    EXPECT_EQ(5, shown(d.spYRadius));
    EXPECT_EQ(50, format->LabelShape.XRadius);
    EXPECT_FALSE(format->LabelShape.Circular);
}

TEST_F(PropertiesDialog, ARadiusBeyondHalfTheLabelIsLoweredToIt) {
    auto format = simpleFormat();
    auto& d = open(*format, false);
    // The limit is half the width in whole millimetres; beyond it the edit stops at 40.
    type(d.spXRadius, 55);
    EXPECT_EQ(40, shown(d.spXRadius));
    EXPECT_EQ(400, format->LabelShape.XRadius);
    // A narrower label lowers what a radius may be.
    type(d.spLabWidth, 50);
    EXPECT_EQ(500, format->LabelShape.LabWidth);
    // 40 was still allowed at the width of 80 mm; at 50 mm the limit is 25, so the typed value is
    // lowered to that.
    type(d.spXRadius, 40);
    EXPECT_EQ(25, shown(d.spXRadius));
    EXPECT_EQ(250, format->LabelShape.XRadius);
}

TEST_F(PropertiesDialog, OneColumnPutsTheGapAsideAndASecondBringsItBack) {
    auto format = multipleFormat();
    auto& d = open(*format, false);
    d.PageControl1->setCurrentIndex(ptLayout);
    EXPECT_TRUE(d.spHGap->isEnabled());
    EXPECT_EQ(2, shown(d.spHGap));
    type(d.spLabAcross, 1);
    EXPECT_FALSE(d.spHGap->isEnabled());
    EXPECT_EQ(0, shown(d.spHGap));
    // The gap in the format really becomes 0 and is not just hidden in the edit, so the 20
    // expected further down has to be remembered apart from it.
    EXPECT_EQ(0, format->GetHGap());
    EXPECT_EQ(1, format->GetLabAccross());
    type(d.spLabAcross, 2);
    EXPECT_TRUE(d.spHGap->isEnabled());
    EXPECT_EQ(2, shown(d.spHGap));
    EXPECT_EQ(20, format->GetHGap());
    // A gap typed while there are several columns stays when their number changes.
    type(d.spHGap, 3);
    type(d.spLabAcross, 3);
    EXPECT_EQ(3, shown(d.spHGap));
    EXPECT_EQ(30, format->GetHGap());
}

TEST_F(PropertiesDialog, EachKindShowsItsOwnEdits) {
    auto page = CreateFormat(fkPage);
    page->Name = "Sheet";
    page->SetLabAccross(1);
    page->SetLabDown(4);
    auto& d = open(*page, false, {"Sheet"});
    // Widgets on a tab page that is not current count as invisible. Without this switch the checks
    // for visible edits would fail, and those for hidden ones would pass whatever the dialog does.
    d.PageControl1->setCurrentIndex(ptLayout);
    EXPECT_TRUE(d.spPgHeight->isVisible());
    EXPECT_TRUE(d.spLMargin->isVisible());
    EXPECT_FALSE(d.spXOffset->isVisible());
    EXPECT_FALSE(d.spHGap->isEnabled()) << "one column has no gap";
    EXPECT_TRUE(d.spVGap->isEnabled());
    EXPECT_TRUE(d.btOptions->isVisible());
    vantu::format::testing::KeepPicture(d, "properties-page-layout");
    // From here on d refers to a destroyed dialog; the next kind is checked through a reference of
    // its own.
    dialog.reset();

    auto simple = simpleFormat();
    auto& s = open(*simple, false);
    s.PageControl1->setCurrentIndex(ptLayout);
    EXPECT_TRUE(s.spXOffset->isVisible());
    EXPECT_FALSE(s.spLabAcross->isVisible());
    EXPECT_FALSE(s.btOptions->isVisible());
    dialog.reset();

    auto card = CreateFormat(fkCard);
    card->Name = "Badge";
    auto& c = open(*card, false, {"Badge"});
    // A card loses the whole layout tab, not just single edits on it.
    EXPECT_FALSE(c.PageControl1->isTabVisible(ptLayout));
}

TEST_F(PropertiesDialog, NamesAreCheckedBeforeOk) {
    auto format = simpleFormat();
    format->Name.clear();
    auto& d = open(*format, true);
    EXPECT_EQ("Format1", d.edName->text()) << "a new format gets a free name";
    EXPECT_EQ("\"Format1\" properties", d.windowTitle());
    // The list has "Other", so the refusal shows that names are compared without regard to case.
    setName(d, "other");
    d.btOk->click();
    // Comparing the whole list also proves that nothing was reported earlier. Messages pile up
    // during a test, so the later checks look at the last one only.
    EXPECT_EQ(QStringList{"This name already exists"}, messages());
    EXPECT_EQ(ptParameters, d.PageControl1->currentIndex());
    EXPECT_TRUE(d.isVisible());
    setName(d, "");
    d.btOk->click();
    EXPECT_EQ("Please enter a name.", messages().last());
    // A name the library file would write as "????????".
    d.edName->selectAll();
    QTest::keyClick(d.edName, Qt::Key_Backspace);
    // Typed as a Russian keyboard gives it (keyClicks takes ASCII only).
    for (const QChar c : QStringLiteral("Этикетка"))
        QTest::sendKeyEvent(QTest::Click, d.edName, Qt::Key_unknown, QString(c), Qt::NoModifier);
    d.btOk->click();
    EXPECT_EQ(QString::fromLatin1(vantu::format::SFormatNameDoesNotFit), messages().last());
    EXPECT_EQ(ptParameters, d.PageControl1->currentIndex());
    EXPECT_TRUE(d.isVisible());
    // Blanks only pass the name check but not the layout's.
    setName(d, "   ");
    d.btOk->click();
    EXPECT_EQ("Your format have incoherent settings!", messages().last());
    EXPECT_EQ(ptLayout, d.PageControl1->currentIndex());
    setName(d, " New one ");
    // The blanks around the name are trimmed on the way into the format, while the one inside
    // stays.
    d.btOk->click();
    EXPECT_EQ(QDialog::Accepted, d.result());
    EXPECT_EQ("New one", format->Name);
}

TEST_F(PropertiesDialog, RenamingToAnotherFormatsNameIsRefusedKeepingItsOwnIsNot) {
    auto format = simpleFormat();
    auto& d = open(*format, false);
    // "Roll" is in the list of names, but it is this format's own, so writing it in another case
    // is no clash.
    setName(d, "ROLL");
    d.btOk->click();
    EXPECT_TRUE(messages().isEmpty());
    EXPECT_EQ(QDialog::Accepted, d.result());
    dialog.reset();

    auto again = simpleFormat();
    auto& r = open(*again, false);
    setName(r, "two");
    r.btOk->click();
    EXPECT_EQ(QStringList{"This name already exists"}, messages());
    EXPECT_TRUE(r.isVisible());
}

// An offset of 10 and a label of 800 need 810 on a support of 800, so OK is refused and the layout
// tab comes forward. With the offset at 0 the label takes exactly 800, which is accepted: the
// limit itself still fits.
TEST_F(PropertiesDialog, TheLayoutMustFitItsSupport) {
    auto format = simpleFormat();
    format->SetSupWidth(800);
    format->SetXOffset(10);
    auto& d = open(*format, false);
    d.btOk->click();
    EXPECT_EQ(QStringList{"Your format have incoherent settings!"}, messages());
    EXPECT_EQ(ptLayout, d.PageControl1->currentIndex());
    type(d.spXOffset, 0);
    EXPECT_EQ(0, format->GetXOffset());
    d.btOk->click();
    EXPECT_EQ(QDialog::Accepted, d.result());
}

TEST_F(PropertiesDialog, TheUnitButtonStepsThroughTheUnitsReloadingTheValues) {
    auto format = simpleFormat();
    auto& d = open(*format, false);
    EXPECT_EQ(" mm", d.btChangeUnit->text());
    const struct {
        const char* caption;
        double width;
    } steps[] = {{" cm", 8}, {" in", 3.15}, {" dt", 302.36}, {" mm", 80}};
    for (const auto& step : steps) {
        d.btChangeUnit->click();
        EXPECT_EQ(step.caption, d.btChangeUnit->text());
        // Every unit is worked out from the format again, not from the rounded number shown
        // before. 80 mm is 80 / 25.4 = 3.1496, shown as 3.15 in; going back from 3.15 would give
        // 80.01, yet the last step expects a plain 80.
        EXPECT_DOUBLE_EQ(step.width, shown(d.spLabWidth)) << step.caption;
        EXPECT_EQ(step.caption, d.spLabWidth->core().Prefix());
        EXPECT_EQ(800, format->LabelShape.LabWidth) << "nothing changes in the format";
    }
    // A value typed in inches reaches the format in tenths of a millimetre.
    d.btChangeUnit->click();
    // Two clicks lead from millimetres over centimetres to inches, where 2 in is 50.8 mm and so
    // 508 in the format.
    d.btChangeUnit->click();
    type(d.spLabWidth, 2);
    EXPECT_EQ(508, format->LabelShape.LabWidth);
}

TEST_F(PropertiesDialog, HoveringAnEditHighlightsItAndArrowsItsValue) {
    auto format = simpleFormat();
    auto& d = open(*format, false);
    const QImage before = d.VisuLabel->image();
    // The handler is called directly, as no real pointer is over the edit. The test then moves the
    // mouse over the picture, which ends the highlight: HotEdit goes back to -1, and both colour
    // and image must be exactly as before.
    d.spLabWidth->core().OnMouseMove(d.spLabWidth->core());
    EXPECT_EQ(peLabWidth, d.model().View().HotEdit);
    EXPECT_EQ(QColor(0xFF, 0xFF, 0xE1), d.spLabWidth->Color());
    EXPECT_NE(before, d.VisuLabel->image());
    QTest::mouseMove(d.VisuLabel, QPoint(5, 5));
    EXPECT_EQ(-1, d.model().View().HotEdit);
    EXPECT_EQ(d.palette().color(QPalette::Base), d.spLabWidth->Color());
    EXPECT_EQ(before, d.VisuLabel->image());
}

TEST_F(PropertiesDialog, ChosenPicturesBecomeTheBackgroundAndAreRemembered) {
    const QString picture = path("Back.png");
    QImage image(10, 10, QImage::Format_RGB32);
    image.fill(Qt::green);
    ASSERT_TRUE(image.save(picture));
    auto format = simpleFormat();
    auto& d = open(*format, false);
    EXPECT_EQ(QStringList{"<None>"}, QStringList{d.cbImage->itemText(0)});
    // The queued text serves as the file the user picks once the button asks for one.
    m_messages.queueText(picture);
    d.SpeedButton1->click();
    EXPECT_EQ(picture, format->LabelShape.Background);
    EXPECT_TRUE(format->LabelShape.HasPicture());
    EXPECT_EQ(picture, d.cbImage->currentText());
    // "<None>" takes it away again; a typed path that does not exist empties the combo.
    d.cbImage->setCurrentIndex(0);
    // Qt emits activated only for a choice made by the user, not for setCurrentIndex, so the test
    // has to emit it for the dialog to take notice.
    emit d.cbImage->activated(0);
    EXPECT_EQ("", format->LabelShape.Background);
    d.cbImage->setEditText(path("Missing.png"));
    QTest::keyClick(d.cbImage->lineEdit(), Qt::Key_Return);
    EXPECT_EQ("", d.cbImage->currentText());
    EXPECT_EQ("", format->LabelShape.Background);
    d.btOk->click();
    ASSERT_EQ(QDialog::Accepted, d.result());
    // The picture is remembered although the format ends up without a background: having been
    // chosen once is enough.
    EXPECT_TRUE(bytes("DlgDesktop.Ini").contains("Item0=" + picture.toUtf8()));

    // The next dialog offers the picture again.
    dialog.reset();
    auto next = simpleFormat();
    auto& n = open(*next, false);
    // "<None>" and the one picture; the missing path typed earlier was not kept.
    EXPECT_EQ(2, n.cbImage->count());
    EXPECT_EQ(picture, n.cbImage->itemText(1));
}

TEST_F(PropertiesDialog, TheOptionsChangeThePrintOrderAndRedrawTheLayoutAtOnce) {
    auto format = multipleFormat();
    auto& d = open(*format, false);
    d.PageControl1->setCurrentIndex(ptLayout);
    const QImage before = d.VisuLayout->image();
    d.btOptions->click();
    // click() returns while the options dialog is still open, and that dialog is a child of the
    // properties dialog, so it can be found and operated here.
    auto* options = d.findChild<TOptionsFormatDlg*>();
    ASSERT_NE(nullptr, options);
    EXPECT_FALSE(options->cbSensImp->isEnabled()) << "a roll prints its row across";
    options->cbStartCorner->setCurrentIndex(1);
    emit options->cbStartCorner->activated(1);
    EXPECT_EQ(1, format->GetStartCorner());
    // The drawing has changed although neither dialog has been closed or confirmed.
    EXPECT_NE(before, d.VisuLayout->image());
    options->chQStart->click();
    options->chMemLast->click();
    EXPECT_TRUE(format->GetQStart());
    EXPECT_TRUE(format->GetStartLast());
    vantu::format::testing::KeepPicture(*options, "options");
    options->btnClose->click();
    QApplication::processEvents();
}

TEST_F(PropertiesDialog, UnitSwitchingConvertsValueLimitsAndStep) {
    SpinPubCore edit;
    edit.setValueType(vtFloat);
    edit.setMinValue(1);
    edit.setMaxValue(1000);
    edit.setFloatValue(80);
    edit.setIncrement(1);
    SetSpinSuffix(edit, muMillimeters);
    // The last argument is the number of decimals kept. With two of them the limits become 1 /
    // 25.4 = 0.04 and 1000 / 25.4 = 39.37, while the step drops to 0.01, the smallest that two
    // decimals can show.
    ChangeSpinUnit(edit, muInches, 2);
    EXPECT_EQ(" in", edit.Prefix());
    EXPECT_DOUBLE_EQ(3.15, edit.FloatValue());
    EXPECT_DOUBLE_EQ(0.04, edit.MinValue());
    EXPECT_DOUBLE_EQ(39.37, edit.MaxValue());
    EXPECT_DOUBLE_EQ(0.01, edit.Increment());
    ChangeSpinUnit(edit, muMillimeters, 2);
    // Here the rounded value itself is converted back, 3.15 * 25.4 = 80.01, so switching an edit
    // this way can shift its value slightly.
    EXPECT_DOUBLE_EQ(80.01, edit.FloatValue());
    EXPECT_DOUBLE_EQ(0.01, edit.Increment()) << "a step is never raised";
    // Another suffix counts as millimetres and is replaced.
    SpinPubCore odd;
    odd.setPrefix(" pt");
    // Asking for the unit also changes the edit: the unknown suffix is overwritten with " mm".
    EXPECT_EQ(muMillimeters, SpinUnitOf(odd));
    EXPECT_EQ(" mm", odd.Prefix());
    // 0.125 is exact in binary, so this is a true tie between 0.12 and 0.13 and the even last
    // digit wins.
    EXPECT_DOUBLE_EQ(0.12, RoundDecimals(0.125, 2)) << "half to even";
}

TEST_F(PropertiesDialog, StaysWholeWithALargerFont) {
    auto format = multipleFormat();
    // The scale has to be in force before the dialog is built, so that its texts are measured with
    // the larger font. Being declared first, it also outlasts the dialog.
    vantu::testing::ScopedFontScale larger(1.25);
    TProprietesFormatDlg d(nullptr, false, QStringList{"Two"}, *format);
    EXPECT_EQ(QStringList(), vantu::testing::cutTexts(d));
}

// The counter settings dialog: its core as tables (alphabets, steps, limits, keys, the limit
// check, the test of the next value) and the form offscreen.
#include "data/dialogs/DFolioAdvanced_Dg.h"
#include "platform/testing/FormFit.h"
#include "platform/ui/RecordingMessageService.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QTest>

#include <gtest/gtest.h>

using namespace vantu;
using namespace vantu::data;

namespace {

// Sets the digit count, direction and alphabet and leaves the other fields at TFolioComplex's
// defaults. Base is taken from BaseType through baseOfType, so the two agree; a test that changes
// one by hand must change the other as well.
TFolioComplex folio(int32_t Digits, TIncDirection Sens = dIncrement,
                    TBasesTypes Base = btAlphaOrNum) {
    TFolioComplex f;
    f.NbDigit = Digits;
    f.Sens = Sens;
    f.BaseType = Base;
    f.Base = baseOfType(Base);
    return f;
}

} // namespace

// Each row gives a direction and the base item chosen next. Direction swaps the reset pair but not
// the limits: item 1 counts from "0" to "9" upwards and from "9" to "0" downwards, with Up "9" and
// Down "0" both times. With dUnknown the reset pair is empty, yet the limits are still filled.
TEST(FolioAdvanced, EachCountingBaseGivesItsLimitDefaults) {
    struct {
        int Item;
        TIncDirection Sens;
        QString ResetTo, After, Up, Down;
    } const cases[] = {
        {0, dIncrement, "0", "9", "9", "0"}, // the first sub-alphabet only
        {1, dIncrement, "0", "9", "9", "0"}, {1, dDecrement, "9", "0", "9", "0"},
        {2, dIncrement, "A", "Z", "Z", "A"}, {3, dIncrement, "0", "Z", "Z", "0"},
        {4, dDecrement, "F", "0", "F", "0"}, {1, dUnknown, "", "", "9", "0"},
    };
    for (const auto& c : cases) {
        TFolioAdvancedCore core(folio(3, c.Sens));
        core.BaseChanged(c.Item);
        EXPECT_EQ(core.ResetTo, c.ResetTo) << c.Item;
        EXPECT_EQ(core.ResetAfter, c.After) << c.Item;
        // The limits hold one cell per digit, so three digits with item 1 expect {"9", "9", "9"}
        // here.
        EXPECT_EQ(core.Up, QStringList(3, c.Up)) << c.Item;
        EXPECT_EQ(core.Down, QStringList(3, c.Down)) << c.Item;
    }
}

TEST(FolioAdvanced, ACustomSequenceTakesEachCharacterOnce) {
    TFolioAdvancedCore core(folio(2));
    core.BaseChanged(btCustom);
    EXPECT_FALSE(core.SequenceReadOnly);
    // The second argument is the sequence typed so far, against which the new key is checked for
    // duplicates.
    EXPECT_TRUE(core.SequenceKey(u'A', ""));
    EXPECT_FALSE(core.SequenceKey(u'A', "AB12")); // already there
    EXPECT_FALSE(core.SequenceKey(u'|', "AB"));
    EXPECT_FALSE(core.SequenceKey(u'-', "AB"));
    // Backspace has to pass the filter, or a typed sequence could not be corrected.
    EXPECT_TRUE(core.SequenceKey(u'\b', "AB"));
    // Leaving the field derives the reset pair from the ends of the sequence: counting up through
    // "AB12" starts at "A" and resets after "2".
    core.SequenceExit("AB12");
    EXPECT_EQ(core.ResetTo, "A");
    EXPECT_EQ(core.ResetAfter, "2");
    core.Store();
    EXPECT_EQ(core.Work.BaseType, btCustom);
    EXPECT_EQ(core.Work.Base, "AB12");
    // Reopened, the custom sequence is shown again.
    TFolioAdvancedCore again(core.Work);
    EXPECT_EQ(again.Sequence, "AB12");
}

TEST(FolioAdvanced, StepsLoadFromTheRightAndStoreWithBars) {
    TFolioComplex f = folio(3);
    f.StepBool = true;
    // Bars separate the steps, one for each digit.
    f.Step = "1|X|2";
    TFolioAdvancedCore core(f);
    EXPECT_EQ(core.StepCells, (QStringList{"1", "X", "2"}));
    core.StepCells[1].clear();
    core.Store();
    EXPECT_EQ(core.Work.Step, "1|0|2"); // an empty cell counts as 0
    // Switching steps off makes Store replace the whole list with a plain "1", so the cell
    // contents do not survive in Work.
    core.StepOn = false;
    core.Store();
    EXPECT_EQ(core.Work.Step, "1");
    EXPECT_FALSE(core.Work.StepBool);

    // StepKey answers the character to enter, with x and l raised to capitals; a null QChar means
    // the key is refused.
    EXPECT_EQ(TFolioAdvancedCore::StepKey(u'x'), QChar(u'X'));
    EXPECT_EQ(TFolioAdvancedCore::StepKey(u'l'), QChar(u'L'));
    EXPECT_EQ(TFolioAdvancedCore::StepKey(u'7'), QChar(u'7'));
    EXPECT_TRUE(TFolioAdvancedCore::StepKey(u'Y').isNull());
}

TEST(FolioAdvanced, LimitsLoadStoreAndCheck) {
    TFolioComplex f = folio(3, dIncrement, btNumeric);
    f.LimitType = flCustom;
    // The bar stands for an empty position, so "8|" reads as "8" and "". Both are set against the
    // right edge, and the uncovered first column takes the alphabet's highest character, "9".
    f.UpValue = "8|"; // two stored positions: the last two columns
    f.DownValue = "1";
    f.ResetTo = "12345"; // longer than the digits: its last three
    f.NbrZero = 5;
    TFolioAdvancedCore core(f);
    EXPECT_TRUE(core.LimitOn);
    EXPECT_FALSE(core.ResetChoice);
    EXPECT_EQ(core.ResetTo, "345");
    EXPECT_EQ(core.Up, (QStringList{"9", "8", ""}));
    EXPECT_EQ(core.Down, (QStringList{"0", "0", "1"}));
    // The stored 5 is cut to 2 for a three-digit counter, while a single digit still has a maximum
    // of 1.
    EXPECT_EQ(core.NbrZero, 2);
    EXPECT_EQ(TFolioAdvancedCore(folio(1)).NbrZeroMax, 1);
    core.Store();
    // Store writes each column, including the one filled on loading: "9", "8" and an empty cell
    // become "98|".
    EXPECT_EQ(core.Work.UpValue, "98|");
    EXPECT_EQ(core.Work.DownValue, "001");

    // The limit grid: an up value never below its column's down value.
    EXPECT_FALSE(core.LimitKey(0, 2, u'0')); // down is 1
    EXPECT_TRUE(core.LimitKey(0, 2, u'1'));  // equal is fine
    // Row 0 of LimitKey is the up value and row 1 the down value, so the same rule is checked here
    // from the other side.
    EXPECT_FALSE(core.LimitKey(1, 1, u'9')); // above the up value 8
    EXPECT_FALSE(core.LimitKey(0, 0, u'A')); // not of the alphabet
    EXPECT_FALSE(core.LimitKey(0, 0, u'|'));

    // The reset boxes take digits of the alphabet only.
    EXPECT_TRUE(core.ResetKey(u'5'));
    EXPECT_FALSE(core.ResetKey(u'A'));
    EXPECT_FALSE(core.ResetKey(u'|'));

    // With limits off, Store also empties the strings saved a moment ago, so no old limit stays
    // behind in Work.
    core.LimitOn = false;
    core.Store();
    EXPECT_EQ(core.Work.LimitType, flNo);
    EXPECT_TRUE(core.Work.UpValue.isEmpty());
    EXPECT_TRUE(core.Work.ResetTo.isEmpty());
}

// Equal values are accepted in the increment row, so just a ResetAfter strictly below ResetTo is
// refused there; counting down turns the comparison round.
TEST(FolioAdvanced, OkRefusesAResetBeforeItsStart) {
    struct {
        TIncDirection Sens;
        QString To, After;
        QString Refusal;
    } const cases[] = {
        {dIncrement, "5", "3", "Increment counter => ResetAfter value >= ResetTo value"},
        {dIncrement, "3", "3", ""},
        {dIncrement, "3", "5", ""},
        {dDecrement, "3", "5", "Decrement counter => ResetTo value >= ResetAfter value"},
        {dDecrement, "5", "3", ""},
    };
    for (const auto& c : cases) {
        TFolioAdvancedCore core(folio(1, c.Sens, btNumeric));
        core.LimitOn = true;
        core.ResetTo = c.To;
        core.ResetAfter = c.After;
        // LimitRefusal answers the message to show, and an empty string means the values may be
        // kept.
        EXPECT_EQ(core.LimitRefusal(), c.Refusal) << c.To.toStdString() << c.After.toStdString();
    }
}

TEST(FolioAdvanced, TestStepsOnWithTheRulesOnScreen) {
    TFolioAdvancedCore core(folio(2, dIncrement, btNumeric));
    core.BaseChanged(btNumeric);
    EXPECT_EQ(core.Test("08"), "09");
    EXPECT_EQ(core.Test("09"), "10");
    // The limit is set on the core without a Store, so Test has to work from the current fields
    // and not from Work.
    core.LimitOn = true;
    core.ResetTo = "00";
    core.ResetAfter = "10";
    // ResetAfter is the last value used: "10" goes back to "00" instead of on to "11".
    EXPECT_EQ(core.Test("10"), "00");
    EXPECT_EQ(core.TestCaption, "Increment");
    EXPECT_EQ(TFolioAdvancedCore(folio(2, dDecrement)).TestCaption, "Decrement");
}

TEST(FolioAdvanced, TheFormFiltersKeysAndStaysWhole) {
    RecordingMessageService recorder;
    ScopedMessageService scoped(recorder);
    {
        // The scale applies to this inner block, so the dialog used for typing below is built at
        // the normal font size.
        vantu::testing::ScopedFontScale scale(1.25);
        TFolioAdvanced_Dg dialog(folio(4));
        EXPECT_EQ(vantu::testing::cutTexts(dialog).join(u'\n').toStdString(), "");
    }
    TFolioAdvanced_Dg dialog(folio(3, dIncrement, btNumeric));
    dialog.show();
    dialog.chbStep->setChecked(true);
    dialog.sgStep->setCurrentCell(0, 0);
    // An accepted key moves on to the next cell and a refused one does not: "y" is dropped, so "x"
    // lands as "X" in the second cell and "2" in the third.
    QTest::keyClicks(dialog.sgStep, "1yx2");
    EXPECT_EQ(dialog.sgStep->item(0, 0)->text(), "1");
    EXPECT_EQ(dialog.sgStep->item(0, 1)->text(), "X");
    EXPECT_EQ(dialog.sgStep->item(0, 2)->text(), "2");
    dialog.chbLimit->setChecked(true);
    dialog.edResetTo->clear();
    QTest::keyClicks(dialog.edResetTo, "5A");
    EXPECT_EQ(dialog.edResetTo->text(), "5");
    // 3 lies below the ResetTo of 5, so this OK must show one message and leave the dialog
    // unaccepted.
    dialog.edResetAfter->setText("3");
    dialog.btnOkClick();
    EXPECT_FALSE(dialog.result() == QDialog::Accepted);
    ASSERT_EQ(recorder.records().size(), 1u);
    EXPECT_EQ(recorder.records()[0].text, "Increment counter => ResetAfter value >= ResetTo value");
    dialog.edResetAfter->setText("7");
    dialog.btnOkClick();
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    EXPECT_EQ(dialog.core().Work.Step, "1|X|2");
    // A reset pair without custom limits is stored as flReset, unlike the flCustom case above.
    EXPECT_EQ(dialog.core().Work.LimitType, flReset);
    EXPECT_EQ(dialog.core().Work.ResetTo, "5");
}

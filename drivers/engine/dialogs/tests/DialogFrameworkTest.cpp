/*
 * Tests the parts settings dialogs are built from, on real widgets: the radio group, the store of
 * control values, the command list, the rotation buttons, the variant rows and the choice lists.
 * Each test makes its own widgets, acts through calls or mouse clicks, and often runs a table of
 * cases. The tests that write to the store share one "InitDlg.ini" under the data root and keep
 * apart by section name. A QApplication has to exist before they run, and the last test also
 * expects that no dialog runner is installed when it starts.
 */
#include "common/controls/ControlSettings.h"
#include "drivers/engine/dialogs/ChoiceLists.h"
#include "drivers/engine/dialogs/CommandList.h"
#include "drivers/engine/dialogs/ControlStore.h"
#include "drivers/engine/dialogs/RadioGroup.h"
#include "drivers/engine/dialogs/RotationPicker.h"
#include "drivers/engine/dialogs/VariantApplier.h"
#include "drivers/engine/dialogs/testing/DialogTesting.h"
#include "platform/error/EVantuError.h"
#include "platform/path/Path.h"
#include "platform/testing/Files.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QFile>
#include <QLabel>
#include <QPushButton>
#include <QSpinBox>
#include <QTest>
#include <QVBoxLayout>

using namespace vantu;
using namespace vantu::drvdialogs;
using vantu::drvdialogs::testing::iniSection;

namespace {

// A small form with one control of each kind the stores keep.
struct TForm {
    // Declared first, since the initializers below pass it as parent. The dialog owns the controls
    // and deletes them, so the pointers are not deleted here.
    QDialog Dialog;
    TRadioGroup* Ribbon = new TRadioGroup(&Dialog);
    QCheckBox* Cut = new QCheckBox(QStringLiteral("Cut"), &Dialog);
    QSpinBox* Voltage = new QSpinBox(&Dialog);
    QComboBox* Speed = new QComboBox(&Dialog);
    QComboBox* Commands = new QComboBox(&Dialog);

    TForm() {
        Dialog.setObjectName(QStringLiteral("TDLG_TEST"));
        Ribbon->setObjectName(QStringLiteral("id_Ribbon"));
        // Set before the items on purpose: the group has to remember an index it cannot show yet,
        // and the first radio group test checks that it does.
        Ribbon->setItemIndex(1);
        Ribbon->setItems(
            {QStringLiteral("None"), QStringLiteral("Ribbon"), QStringLiteral("Saver")});
        Cut->setObjectName(QStringLiteral("id_Cutter"));
        Voltage->setObjectName(QStringLiteral("id_Voltage"));
        // The limit of 20 leaves room for the 17 the store test enters and is below the 30 the
        // variant test raises it to. The value 10 is what a form shows with nothing stored.
        Voltage->setRange(0, 20);
        Voltage->setValue(10);
        Speed->setObjectName(QStringLiteral("PrintingSpeedCBox"));
        Speed->setEditable(true);
        // Left out of Kept: the command list saves its items itself, in a section of their own.
        Commands->setObjectName(QStringLiteral("HoroDateEdit"));
        Commands->setEditable(true);
    }
};

// The store test expects the keys in the file in this same order.
const QStringList Kept{QStringLiteral("id_Ribbon"), QStringLiteral("id_Cutter"),
                       QStringLiteral("id_Voltage"), QStringLiteral("PrintingSpeedCBox")};

TEST(RadioGroup, KeepsAnIndexSetBeforeItsItemsAndChoosesNoneOutsideThem) {
    TForm form;
    EXPECT_EQ(1, form.Ribbon->itemIndex());
    EXPECT_TRUE(form.Ribbon->button(1)->isChecked());
    // Three items end at index 2, so 7 leaves no button chosen and is not cut to the last one.
    form.Ribbon->setItemIndex(7);
    EXPECT_EQ(-1, form.Ribbon->itemIndex());
    QTest::mouseClick(form.Ribbon->button(2), Qt::LeftButton);
    EXPECT_EQ(2, form.Ribbon->itemIndex());
    // Cutting the items keeps a choice they still hold.
    form.Ribbon->setItems(
        {QStringLiteral("A"), QStringLiteral("B"), QStringLiteral("C"), QStringLiteral("D")});
    EXPECT_EQ(2, form.Ribbon->itemIndex());
}

// A model that cuts a group's list below its choice leaves the last item chosen, never none:
// an OK would store -1. A group with no choice, or a wanted index its items never held, stays
// without one.
TEST(RadioGroup, ItemsCutBelowTheChoiceChooseTheLastOfThem) {
    const QStringList four{"A", "B", "C", "D"};
    struct Case {
        int Chosen;
        QStringList Items;
        int Left;
    };
    // With four items, 3 is the last; cut to two, the choice moves to 1, and cut to one, to 0. A
    // choice of 1 still fits two items and stays. The index 7 was already outside the four, so
    // there is no choice to move, and an empty list leaves nothing to choose.
    const Case cases[] = {
        {3, {"A", "B"}, 1},   {1, {"A", "B"}, 1},  {3, {"A"}, 0},
        {-1, {"A", "B"}, -1}, {7, {"A", "B"}, -1}, {2, {}, -1},
    };
    for (const Case& c : cases) {
        // A new group for each case, so no choice carries over from the one before.
        TRadioGroup group;
        group.setItems(four);
        group.setItemIndex(c.Chosen);
        group.setItems(c.Items);
        EXPECT_EQ(c.Left, group.itemIndex()) << c.Chosen << " of " << c.Items.size();
        // A result of -1 has no button to ask.
        if (c.Left >= 0)
            EXPECT_TRUE(group.button(c.Left)->isChecked());
    }
}

// One form saves as printer 2, a second loads the same section, and a third opens printer 1 of the
// same model to show that it sees none of it.
TEST(ControlStore, KeepsEachPrinterOfAModelInItsOwnSectionOfOneFile) {
    {
        // The block ends the first form and store before the file is read, so what is compared
        // below can only come from the file.
        TForm form;
        TControlStore store(form.Dialog, QStringLiteral("DLG_TEST"), Kept);
        store.open(QStringLiteral("DLG_Alg"), 2);
        EXPECT_EQ(QStringLiteral("DLG_Alg #2"), store.section());
        form.Ribbon->setItemIndex(2);
        form.Cut->setChecked(true);
        form.Voltage->setValue(17);
        // The double spaces matter: the text has to come back exactly as entered.
        form.Speed->setEditText(QStringLiteral("3.0  (ips) / 76  (mms)"));
        store.save();
    }
    const QString file = TControlStore::fileName();
    EXPECT_EQ(dataRoot() + QStringLiteral("/InitDlg.ini"), file);
    // A radio group is kept as its index, a check box as 1, a spin edit as its number and a combo
    // box as its text.
    EXPECT_EQ((QStringList{"id_Ribbon=2", "id_Cutter=1", "id_Voltage=17",
                           "PrintingSpeedCBox=3.0  (ips) / 76  (mms)"}),
              iniSection(file, QStringLiteral("DLG_Alg #2")));

    TForm again;
    TControlStore store(again.Dialog, QStringLiteral("DLG_TEST"), Kept);
    store.open(QStringLiteral("DLG_Alg"), 2);
    store.load();
    EXPECT_EQ(2, again.Ribbon->itemIndex());
    EXPECT_TRUE(again.Cut->isChecked());
    EXPECT_EQ(17, again.Voltage->value());
    EXPECT_EQ(QStringLiteral("3.0  (ips) / 76  (mms)"), again.Speed->currentText());

    // Nothing was saved for printer 1, so load has to leave the values the form was built with:
    // index 1, unchecked and 10.
    TForm other;
    TControlStore first(other.Dialog, QStringLiteral("DLG_TEST"), Kept);
    first.open(QStringLiteral("DLG_Alg"), 1);
    first.load();
    EXPECT_EQ(1, other.Ribbon->itemIndex());
    EXPECT_FALSE(other.Cut->isChecked());
    EXPECT_EQ(10, other.Voltage->value());
}

// The store writes the list as it is, with positions as keys and the empty entry as "0="; it is
// the command list that drops the empty entry on loading.
TEST(CommandList, LoadsWithoutEmptyEntriesAddsOnceAndRemovesExactly) {
    TForm form;
    TControlStore store(form.Dialog, QStringLiteral("DLG_TEST"), Kept);
    store.open(QStringLiteral("DLG_Cmd"), 1);
    store.saveItems(QStringLiteral("HoroDateEdit"), {QString(), QStringLiteral("^BZ")});
    EXPECT_EQ(
        (QStringList{"0=", "1=^BZ"}),
        iniSection(TControlStore::fileName(), QStringLiteral("DLG_Cmd #1\\HoroDateEdit.Items")));

    auto* add = new QPushButton(QStringLiteral("+"), &form.Dialog);
    auto* remove = new QPushButton(QStringLiteral("-"), &form.Dialog);
    TCommandList list(*form.Commands, add, remove);
    list.load(store);
    EXPECT_EQ(QStringList{"^BZ"}, list.items());

    struct Step {
        const char* Text;
        QPushButton* Button;
        QStringList Items;
    };
    // The steps run on one list, so each row's Items are what the steps up to it leave. Adding
    // "~JC" twice keeps one entry, "^bz" does not remove "^BZ", and adding an empty text changes
    // nothing.
    const Step steps[] = {
        {"~JC", add, {"^BZ", "~JC"}},    {"~JC", add, {"^BZ", "~JC"}}, // already there
        {"^bz", remove, {"^BZ", "~JC"}}, // another case is another command
        {"", add, {"^BZ", "~JC"}},       {"^BZ", remove, {"~JC"}},
    };
    for (const Step& step : steps) {
        form.Commands->setEditText(QString::fromLatin1(step.Text));
        QTest::mouseClick(step.Button, Qt::LeftButton);
        EXPECT_EQ(step.Items, list.items()) << step.Text;
        // The text typed stays in the edit field after a click, even when its entry was just
        // removed.
        EXPECT_EQ(QString::fromLatin1(step.Text), list.text());
    }
    list.save(store);
    // "~JC" moved from place 1 to 0, and no key of the longer list saved before is left in the
    // section.
    EXPECT_EQ(QStringList{"0=~JC"}, iniSection(TControlStore::fileName(),
                                               QStringLiteral("DLG_Cmd #1\\HoroDateEdit.Items")));
}

TEST(RotationPicker, TheDisabledButtonIsTheChoiceAndOtherValuesChooseZero) {
    struct Case {
        int Buttons;
        int Value;
        int Disabled;
    };
    // With two buttons the values 2 and -1 have none and choose 0; with four, 3 is the last value
    // that has one.
    const Case cases[] = {{2, 0, 0}, {2, 1, 1}, {2, 2, 0}, {2, -1, 0},
                          {4, 3, 3}, {4, 2, 2}, {4, 4, 0}, {4, 99, 0}};
    for (const Case& c : cases) {
        QDialog dialog;
        QList<QAbstractButton*> buttons;
        for (int i = 0; i < c.Buttons; ++i)
            buttons << new QPushButton(QString::number(i), &dialog);
        // The picker is on the stack although the dialog is its parent. Declared after the dialog,
        // it is destroyed first and leaves the parent's children, so it is not deleted twice.
        TRotationPicker picker(&dialog, buttons);
        picker.setChoice(c.Value);
        // Looks at all the buttons, so that a second disabled one would be noticed too.
        for (int i = 0; i < c.Buttons; ++i)
            EXPECT_EQ(i != c.Disabled, buttons[i]->isEnabled()) << c.Buttons << " " << c.Value;
        EXPECT_EQ(c.Disabled, picker.choice());
        // Clicking another button chooses it.
        const int other = (c.Disabled + 1) % c.Buttons;
        // The next button in turn, wrapping at the end: with four buttons and 3 disabled it is (3
        // + 1) % 4 = 0. It has to be another one, as a disabled button takes no clicks.
        QTest::mouseClick(buttons[other], Qt::LeftButton);
        EXPECT_EQ(other, picker.choice());
        EXPECT_TRUE(buttons[c.Disabled]->isEnabled());
    }
}

TEST(VariantApplier, ChangesControlsByNameAsTheRowsSay) {
    TForm form;
    auto* label = new QLabel(QStringLiteral("Voltage"), &form.Dialog);
    label->setObjectName(QStringLiteral("Label7"));
    form.Speed->addItems({"a", "b", "c", "d"});
    using C = TControlChange;
    // The rows build on each other. The speeds a, b, c, d are cut to a, b, c, become z, a, b, c by
    // the insertion and z, y, b, c by the replacement. Removing item 2 of the ribbon group takes
    // "Saver" away.
    applyChanges(form.Dialog, {{"TDLG_TEST", C::Caption, 0, {"Printer parameters D425"}},
                               {"id_Cutter", C::Hide},
                               {"id_Voltage", C::Maximum, 30},
                               {"id_Voltage", C::Disable},
                               {"Label7", C::Caption, 0, {"Heat"}},
                               {"id_Ribbon", C::RemoveItem, 2},
                               {"id_Ribbon", C::Columns, 2},
                               {"PrintingSpeedCBox", C::FirstItems, 3},
                               {"PrintingSpeedCBox", C::InsertItem, 0, {"z"}},
                               {"PrintingSpeedCBox", C::ReplaceItem, 1, {"y"}}});
    EXPECT_EQ(QStringLiteral("Printer parameters D425"), form.Dialog.windowTitle());
    // The form is not shown, so isVisible would be false for every control; isHidden tells the one
    // hidden on purpose.
    EXPECT_TRUE(form.Cut->isHidden());
    EXPECT_EQ(30, form.Voltage->maximum());
    EXPECT_FALSE(form.Voltage->isEnabled());
    EXPECT_EQ(QStringLiteral("Heat"), label->text());
    EXPECT_EQ((QStringList{"None", "Ribbon"}), itemsOf(*form.Ribbon));
    EXPECT_EQ(2, form.Ribbon->columns());
    EXPECT_EQ((QStringList{"z", "y", "b", "c"}), itemsOf(*form.Speed));

    // Checked first, so that Uncheck has something to change.
    form.Cut->setChecked(true);
    applyChanges(form.Dialog,
                 {{"id_Cutter", C::Uncheck}, {"PrintingSpeedCBox", C::Items, 0, {"1", "2"}}});
    EXPECT_FALSE(form.Cut->isChecked());
    EXPECT_EQ((QStringList{"1", "2"}), itemsOf(*form.Speed));

    // A row naming what the form lacks, or asking what the control cannot do, is a fault.
    const TControlChanges faults[] = {{{"id_Nothing", C::Hide}},
                                      {{"id_Cutter", C::Maximum, 3}},
                                      {{"id_Ribbon", C::RemoveItem, 5}}};
    // Each fault has a list of its own, because the first throw ends the pass. The ribbon group is
    // down to two items by now, so item 5 does not exist.
    for (const TControlChanges& fault : faults)
        EXPECT_THROW(applyChanges(form.Dialog, fault), EVantuError)
            << fault[0].Control.toStdString();
}

TEST(ChoiceLists, StoredTextsAndCodesFallBackToTheirEntry) {
    QComboBox list;
    // The stored code 'A' is not among the three modes, so the fallback index 1 decides, which is
    // 'T'.
    fillIssueModes(list, {{'P', "Peel off mode"}, {'T', "Tear off mode"}, {'R', "Rewind mode"}},
                   'A', 1);
    EXPECT_EQ(1, list.currentIndex());
    EXPECT_EQ('T', selectedIssueMode(list));
    fillIssueModes(list, {{'P', "Peel off mode"}, {'R', "Rewind mode"}}, 'R', 1);
    EXPECT_EQ('R', selectedIssueMode(list));

    struct Case {
        const char* Stored;
        int Fallback;
        int Selected;
    };
    // The list has 20 entries: "1.0", "2.0", then 20 to 190 in tens, so index 13 is "130". "2.0"
    // is found at 1, while "2.0 " with its trailing space matches nothing and takes the fallback
    // 0.
    for (const Case& c : {Case{"2.0", 0, 1}, Case{"9.9", 0, 0}, Case{"0D", 13, 13},
                          Case{"", 13, 13}, Case{"2.0 ", 0, 0}}) {
        QComboBox speeds;
        speeds.setEditable(true);
        // The stored text waits in the edit field while the list is filled. fillList has to leave
        // it there for selectStoredText, which looks it up and makes the box a plain list.
        speeds.setEditText(QString::fromLatin1(c.Stored));
        QStringList items{"1.0", "2.0"};
        for (int i = 2; i < 20; ++i)
            items << QString::number(i * 10);
        fillList(speeds, items);
        EXPECT_EQ(QString::fromLatin1(c.Stored), speeds.currentText());
        selectStoredText(speeds, c.Fallback);
        EXPECT_FALSE(speeds.isEditable());
        EXPECT_EQ(c.Selected, speeds.currentIndex()) << c.Stored;
    }
}

// The same question is asked twice: without a runner the answer is no and the class name goes to
// the log, and with one installed the answer is yes. A runner left over from elsewhere would break
// the first half.
TEST(SettingsDialogs, UnattendedNoneIsShownAndTheCallIsLogged) {
    EXPECT_FALSE(dialogsAvailable(QStringLiteral("TP_Test")));
    const QByteArray log = vantu::testing::fileBytes(dataRoot() + QStringLiteral("/Error.Log"));
    EXPECT_TRUE(log.contains("ClassName=TP_Test")) << log.toStdString();
    vantu::drvdialogs::testing::ScopedDialogRunner runner(
        [](QDialog&) { return int(QDialog::Rejected); });
    EXPECT_TRUE(dialogsAvailable(QStringLiteral("TP_Test")));
}

} // namespace

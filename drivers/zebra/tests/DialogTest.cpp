/*
 * Runs the ZPL printer's settings dialog through its own controls and checks what it shows and
 * what it writes. A test opens the dialog with a callback that gets the QDialog, reads or changes
 * its children and returns the code to close with, either QDialog::Rejected or what pressing a
 * button gave. Results are then read back from two files: the model's settings file, with one
 * PRINTER section for a printer number, and the control store's file, which keeps the dialog's own
 * controls by printer. Kept controls come back at the next opening, so tests that open twice
 * depend on the order of their openings.
 */
#include "ZebraTest.h"
#include "common/controls/ControlSettings.h"
#include "common/zUtils.h"
#include "drivers/engine/dialogs/ControlStore.h"
#include "drivers/engine/dialogs/RadioGroup.h"
#include "drivers/engine/dialogs/VariantApplier.h"
#include "drivers/engine/dialogs/testing/DialogTesting.h"
#include "drivers/zebra/MarkData.h"
#include "drivers/zebra/ZplDialogRules.h"
#include "platform/testing/Files.h"
#include "platform/testing/FormFit.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QLabel>
#include <QPushButton>
#include <QSpinBox>
#include <QTest>
#include <QUrl>
#include <functional>

namespace vantu::zebra::testing {

namespace {

using drvdialogs::TControlStore;
using drvdialogs::TRadioGroup;
using drvdialogs::testing::child;
using drvdialogs::testing::iniSection;
using drvdialogs::testing::listItems;
using drvdialogs::testing::press;
using drvdialogs::testing::valueOf;

class ZplDialog : public ZebraTest {
protected:
    // The base class sets up first, then the kept controls go. Printers 1 and 2 are cleared
    // because the tests below open just these two numbers.
    void SetUp() override {
        ZebraTest::SetUp();
        // Every test starts without kept controls.
        for (const TZplModel& model : zplModels())
            for (int printer : {1, 2}) {
                // For the Z-4000 and printer 1 this gives "DLG_Z4000 #1", the section the tests
                // below read back.
                const QString section =
                    QStringLiteral("%1 #%2").arg(QLatin1String(model.DialogSection)).arg(printer);
                defaultControlSettings().eraseSection(TControlStore::fileName(), section);
                // The command list's entries sit in a section of their own below the dialog's, so
                // they are erased separately; a leftover entry would show up in the test that
                // expects printer 2's list to be empty.
                defaultControlSettings().eraseSection(TControlStore::fileName(),
                                                      section + "\\HoroDateEdit.Items");
            }
    }
    // The result does not tell OK from Cancel: the first test expects true from a dialog it
    // rejects. Drive returns an int, so checks inside it have to be EXPECT_ ones; an ASSERT_ needs
    // a function returning void.
    bool openDialog(const QString& Model, int32_t Printer, const drvdialogs::TDialogRunner& Drive) {
        return drvdialogs::testing::openSettingsDialog(*newDriver(), Model, Printer, Drive);
    }
    // Gives the section's "key=value" lines in file order, which lets a test check the order of
    // the keys as well as their values.
    QStringList printerSection(const QString& Model, int32_t Printer = 1) {
        return iniSection(settingsFile(Model), QStringLiteral("PRINTER #%1").arg(Printer));
    }
};

// The order matters: a model with n issue modes is expected to list the first n names, so one with
// three lacks "Cutter mode".
const QStringList IssueNames{"Peel off mode", "Tear off mode", "Rewind mode", "Cutter mode"};
// Each of these is checked both ways, hidden when the model's adjustments name it and not hidden
// otherwise. A new control that some model hides belongs here too, or its visibility goes
// unchecked.
const QStringList AllHideable{"id_MediaLed",  "id_RibbonLed", "GroupBoxLED",
                              "id_ExpMemory", "id_Ribbon",    "id_Speed"};

// The expected values come from the model table and the same helpers, speedItems and
// dialogAdjustments, so a new table row is covered without a change here.
TEST_F(ZplDialog, EveryModelShowsItsCaptionSpeedsAndControls) {
    for (const TZplModel& row : zplModels()) {
        const QString name = QLatin1String(row.DisplayName);
        SCOPED_TRACE(row.DisplayName);
        EXPECT_TRUE(openDialog(name, 1, [&](QDialog& dialog) {
            EXPECT_EQ("Printer parameters " + name, dialog.windowTitle());
            EXPECT_EQ(name, child<QLabel>(dialog, "LabelNameDriver").text());
            EXPECT_EQ(speedItems(row), listItems(dialog, "id_Speed"));
            auto& speed = child<TRadioGroup>(dialog, "id_Speed");
            // Zero columns stands for a model without a choice of speed: the column count is then
            // not compared, and the group is expected to be hidden further down.
            if (row.SpeedColumns > 0)
                EXPECT_EQ(row.SpeedColumns, speed.columns());
            EXPECT_EQ(IssueNames.mid(0, row.IssueModes), listItems(dialog, "id_IssueMode"));
            const TDialogAdjustments adjustments = dialogAdjustments(row);
            QStringList hidden = adjustments.Hidden;
            if (row.SpeedColumns == 0)
                hidden << "id_Speed";
            // isHidden() reports a control's own hidden state, not that of its parent, so the
            // check does not depend on the dialog being on screen.
            for (const QString& control : AllHideable)
                EXPECT_EQ(hidden.contains(control),
                          child<QWidget>(dialog, control.toLatin1().constData()).isHidden())
                    << control.toStdString();
            // As with the issue modes, a model offers a leading part of one fixed list, here the
            // first DetectionItems names.
            EXPECT_EQ(QStringList({"Without detection", "Transparence", "Black spot"})
                          .mid(0, adjustments.DetectionItems),
                      listItems(dialog, "id_Detection"));
            EXPECT_EQ(999999, child<QSpinBox>(dialog, "id_QuantityToCut").maximum());
            return int(QDialog::Rejected);
        }));
    }
}

// The stored speed comes from the item's position, not from its text: item 4 gives 6 and item 10
// gives 12, while item 0 gives 2 whether it reads "1.5 ips" or "1 ips".
TEST_F(ZplDialog, TheChosenSpeedItemIsStoredPlusTwo) {
    struct Case {
        const char* Model;
        // An Item of -1 leaves the speed group alone, and Text is then not compared.
        int Item;
        const char* Text;
        const char* Speed;
        const char* Ribbon;
    };
    const Case cases[] = {
        {Z4000, 4, "152  mm/s (6  ips)", "6", "1"},
        {"DA402 (200 dpi)", 0, " 38 mm/s (1.5 ips)", "2", "1"},
        {"96 XiIII (600 dpi)", 0, " 25 mm/s (1 ips)", "2", "1"},
        {"110 PAX3 (200 dpi)", 10, "305  mm/s (12 ips)", "12", "1"},
        // One speed and their own ribbon, whatever the dialog shows.
        {"A300 (200 dpi)", -1, "", "2", "0"},
        {"T300 (200 dpi)", -1, "", "2", "1"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Model);
        EXPECT_TRUE(openDialog(QLatin1String(c.Model), 1, [&](QDialog& dialog) {
            auto& speed = child<TRadioGroup>(dialog, "id_Speed");
            if (c.Item >= 0) {
                // The text is checked before the item is chosen, so a shifted speed list fails
                // here by name and not just through a wrong stored number.
                EXPECT_EQ(QLatin1String(c.Text), speed.items().value(c.Item));
                speed.setItemIndex(c.Item);
            }
            // Ribbon item 1 is chosen for all the models, yet the A300 is expected to store 0: its
            // own ribbon value wins over the dialog's.
            child<TRadioGroup>(dialog, "id_Ribbon").setItemIndex(1);
            return press(dialog, QStringLiteral("BitBtnOk"));
        }));
        const QStringList printer = printerSection(QLatin1String(c.Model));
        EXPECT_EQ(QLatin1String(c.Speed), valueOf(printer, QStringLiteral("Speed")));
        EXPECT_EQ(QLatin1String(c.Ribbon), valueOf(printer, QStringLiteral("Ribbon")));
    }
}

// Back feed is enabled for peel off and cutter. The percentage also needs back feed type 3, so "R"
// with type 3 leaves it disabled. Cut at end is enabled for the cutter alone, and the quantity is
// disabled once the cutter cuts at the end.
TEST_F(ZplDialog, TheIssueModeEnablesBackFeedCutAndQuantity) {
    struct Case {
        const char* Model;
        const char* Stored;
        int Entries;
        const char* Selected;
        const char* BackFeed;
        // CutAtEnd is an input, put into both the setting and the box; the four flags after it are
        // the expected enabled states.
        bool CutAtEnd;
        bool BackFeedOn, PercentOn, CutAtEndOn, QuantityOn;
    };
    const Case cases[] = {
        // Three issue modes and a stored cutter: the list offers three, tear off is chosen.
        {"105 S (200 dpi)", "A", 3, "Tear off mode", "3", false, false, false, false, true},
        {Z4000, "R", 4, "Rewind mode", "3", false, false, false, false, true},
        {Z4000, "P", 4, "Peel off mode", "3", false, true, true, false, true},
        {Z4000, "P", 4, "Peel off mode", "1", false, true, false, false, true},
        {Z4000, "A", 4, "Cutter mode", "0", false, true, false, true, true},
        {Z4000, "A", 4, "Cutter mode", "3", true, true, true, true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.Model) + " " + c.Stored + " " + c.BackFeed);
        // All three settings are written for each case before the dialog opens, so no value of the
        // case before it, on the same model, can decide the outcome.
        setSetting(QLatin1String(c.Model), QStringLiteral("Issue Mode"), QLatin1String(c.Stored));
        setSetting(QLatin1String(c.Model), QStringLiteral("Back Feed Type"),
                   QLatin1String(c.BackFeed));
        setSetting(QLatin1String(c.Model), QStringLiteral("Cut at end"), c.CutAtEnd ? 1 : 0);
        openDialog(QLatin1String(c.Model), 1, [&](QDialog& dialog) {
            // The box shows the form's own state; the rules follow what it shows.
            child<QCheckBox>(dialog, "id_CutAtEnd").setChecked(c.CutAtEnd);
            EXPECT_EQ(c.Entries, child<QComboBox>(dialog, "id_IssueMode").count());
            EXPECT_EQ(QLatin1String(c.Selected),
                      child<QComboBox>(dialog, "id_IssueMode").currentText());
            EXPECT_EQ(c.BackFeedOn, child<QComboBox>(dialog, "cbBackFeed").isEnabled());
            EXPECT_EQ(c.PercentOn, child<QSpinBox>(dialog, "id_BackFeedPercent").isEnabled());
            EXPECT_EQ(c.CutAtEndOn, child<QCheckBox>(dialog, "id_CutAtEnd").isEnabled());
            EXPECT_EQ(c.QuantityOn, child<QSpinBox>(dialog, "id_QuantityToCut").isEnabled());
            // The label has to follow its spin box, or the form would show an active caption
            // beside a disabled field.
            EXPECT_EQ(c.QuantityOn, child<QLabel>(dialog, "LblQuantityToCut").isEnabled());
            return int(QDialog::Rejected);
        });
    }
}

// The question is expected in work modes 0, 1 and 3 but not in 2. "No" still lets OK go through
// and stores 0 for the ticked box, while "Yes" stores 1.
TEST_F(ZplDialog, FormattingTheMemoryAsksAndNoClearsTheBoxes) {
    struct Case {
        const char* Box;
        int WorkMode;
        int Answer; // mrNone: no question
        // Ever and Next are each compared twice, with the settings file and with the kept
        // controls.
        const char* Ever;
        const char* Next;
    };
    const Case cases[] = {
        {"SystematicFormat", 0, mrNo, "0", "0"},
        {"SystematicFormat", 0, mrYes, "1", "0"},
        {"SystematicFormat", 2, mrNone, "1", "0"},
        {"id_NextLabelFormatMemory", 1, mrNo, "0", "0"},
        {"id_NextLabelFormatMemory", 3, mrYes, "0", "1"},
    };
    const QString question =
        "Printer setup operations need a new memory partition.\n\rThis new partition will "
        "delete all the labels present in the printer memory.\n\rAre you sure to make this "
        "change?";
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.Box) + " " + std::to_string(c.WorkMode));
        // The recorder lives as long as the test, so texts from the case before must go, or the
        // comparison with exactly one question would fail.
        m_messages.clear();
        if (c.Answer != mrNone)
            m_messages.queueAnswer(c.Answer);
        openDialog(QLatin1String(Z4000), 1, [&](QDialog& dialog) {
            // Both boxes are unticked first because the dialog opens with what the last OK kept:
            // after the "Yes" case SystematicFormat would still be ticked and would decide the
            // next case as well.
            child<QCheckBox>(dialog, "SystematicFormat").setChecked(false);
            child<QCheckBox>(dialog, "id_NextLabelFormatMemory").setChecked(false);
            child<QCheckBox>(dialog, c.Box).setChecked(true);
            child<TRadioGroup>(dialog, "id_WorkMode").setItemIndex(c.WorkMode);
            return press(dialog, QStringLiteral("BitBtnOk"));
        });
        // Checks both directions: the one question with its exact text, or no message at all where
        // none is due.
        EXPECT_EQ(c.Answer == mrNone ? QStringList() : QStringList{question}, m_messages.texts());
        const QStringList printer = printerSection(QLatin1String(Z4000));
        EXPECT_EQ(QLatin1String(c.Ever),
                  valueOf(printer, QStringLiteral("Systematic Memory Format")));
        EXPECT_EQ(QLatin1String(c.Next),
                  valueOf(printer, QStringLiteral("Next Label Format Memory")));
        // What the answer left in the boxes is kept.
        const QStringList kept =
            iniSection(TControlStore::fileName(), QStringLiteral("DLG_Z4000 #1"));
        EXPECT_EQ(QLatin1String(c.Ever), valueOf(kept, QStringLiteral("SystematicFormat")));
        EXPECT_EQ(QLatin1String(c.Next), valueOf(kept, QStringLiteral("id_NextLabelFormatMemory")));
    }
}

// The openings build on each other through the kept controls: the first keeps a group without a
// choice, the second keeps item 2, and the loop relies on that item to show the "Delimiter"
// setting.
TEST_F(ZplDialog, TheDelimiterListShowsTheStoredCharacterOrNone) {
    // The form chooses the format prefix: the list shows the stored one.
    openDialog(QLatin1String(Z4000), 1, [](QDialog& dialog) {
        EXPECT_EQ(0, child<TRadioGroup>(dialog, "id_Delimiters").itemIndex());
        EXPECT_FALSE(child<QCheckBox>(dialog, "id_DefaultDelimiters").isChecked());
        EXPECT_EQ(QStringLiteral("^"), child<QComboBox>(dialog, "id_DelimiterChar").currentText());
        EXPECT_EQ(22, child<QComboBox>(dialog, "id_DelimiterChar").count());
        // A group kept with no choice opens on the first delimiter, the defaults ticked and
        // "/" shown.
        child<TRadioGroup>(dialog, "id_Delimiters").setItemIndex(-1);
        child<QCheckBox>(dialog, "id_DefaultDelimiters").setChecked(false);
        return press(dialog, QStringLiteral("BitBtnOk"));
    });
    openDialog(QLatin1String(Z4000), 1, [](QDialog& dialog) {
        EXPECT_EQ(0, child<TRadioGroup>(dialog, "id_Delimiters").itemIndex());
        EXPECT_TRUE(child<QCheckBox>(dialog, "id_DefaultDelimiters").isChecked());
        EXPECT_EQ(QStringLiteral("/"), child<QComboBox>(dialog, "id_DelimiterChar").currentText());
        // Kept by the OK below, this choice is what the later openings find as index 2.
        child<TRadioGroup>(dialog, "id_Delimiters").setItemIndex(2);
        return press(dialog, QStringLiteral("BitBtnOk"));
    });
    struct Case {
        const char* Separator;
        int Selected;
    };
    // The comma is entry 20 and the bar entry 17. "#" is expected to select nothing, which a combo
    // box reports as index -1.
    for (const Case& c : {Case{",", 20}, Case{"#", -1}, Case{"|", 17}}) {
        setSetting(QLatin1String(Z4000), QStringLiteral("Delimiter"), QLatin1String(c.Separator));
        openDialog(QLatin1String(Z4000), 1, [&](QDialog& dialog) {
            EXPECT_EQ(2, child<TRadioGroup>(dialog, "id_Delimiters").itemIndex());
            EXPECT_EQ(c.Selected, child<QComboBox>(dialog, "id_DelimiterChar").currentIndex())
                << c.Separator;
            return int(QDialog::Rejected);
        });
    }
}

TEST_F(ZplDialog, OkWritesTheSettingsAndCancelOrHelpWriteNothing) {
    // Asserted, since the rest of the test compares files that this opening has to write.
    ASSERT_TRUE(openDialog(QLatin1String(Z4000), 1, [](QDialog& dialog) {
        dialog.show();
        child<QSpinBox>(dialog, "id_Voltage").setValue(-12);
        child<QSpinBox>(dialog, "id_AjXAvance").setValue(9999);
        child<QSpinBox>(dialog, "id_MediaLed").setValue(40);
        child<QCheckBox>(dialog, "id_AdjustSensor").setChecked(true);
        child<QCheckBox>(dialog, "id_StatusResponse").setChecked(true);
        child<QComboBox>(dialog, "id_CaracterSet").setCurrentIndex(13);
        child<QComboBox>(dialog, "cbBackFeed").setCurrentIndex(2);
        // Clicking a rotation button both stores its number, 3, as "Tag Rotation" and disables the
        // button, which the later openings use to see that the choice came back.
        QTest::mouseClick(&child<QPushButton>(dialog, "id_TagRot3"), Qt::LeftButton);
        // The typed command enters the list through the add button. After OK it is expected in two
        // places, as the "Set Printer Clock" setting and as entry 0 of the kept list.
        child<QComboBox>(dialog, "HoroDateEdit").setEditText(QStringLiteral("~JC"));
        QTest::mouseClick(&child<QPushButton>(dialog, "AddCmdListBtn"), Qt::LeftButton);
        return press(dialog, QStringLiteral("BitBtnOk"));
    }));
    const QStringList printer = printerSection(QLatin1String(Z4000));
    QStringList keys;
    for (const QString& line : printer)
        keys << line.section(QLatin1Char('='), 0, 0);
    // The engine's two keys, then the settings record's, in the record's order.
    EXPECT_EQ(QStringList({"Tag Rotation", "Printer Format Name"}) + TMarkData::SaveOrder(), keys);
    struct Value {
        const char* Key;
        const char* Text;
    };
    // "Issue Mode" and "Cutter" were not touched in the dialog, so T and 0 show that untouched
    // settings are written too.
    for (const Value& v :
         {Value{"Head Voltage", "-12"}, Value{"Ajust X Avance", "9999"}, Value{"Media Led", "40"},
          Value{"Adjust Sensor", "1"}, Value{"Status Response", "1"}, Value{"Caracter Set", "13"},
          Value{"Back Feed Type", "2"}, Value{"Tag Rotation", "3"},
          Value{"Set Printer Clock", "~JC"}, Value{"Issue Mode", "T"}, Value{"Cutter", "0"}})
        EXPECT_EQ(QLatin1String(v.Text), valueOf(printer, QLatin1String(v.Key))) << v.Key;
    EXPECT_EQ(QStringList{"0=~JC"}, iniSection(TControlStore::fileName(),
                                               QStringLiteral("DLG_Z4000 #1\\HoroDateEdit.Items")));

    // Both files are compared byte for byte later, so even a rewrite with the same values in
    // another layout would count as a change.
    const QByteArray model = vantu::testing::fileBytes(settingsFile(QLatin1String(Z4000)));
    const QByteArray controls = vantu::testing::fileBytes(TControlStore::fileName());
    QList<QUrl> help;
    // The replacement records the address and reports success in place of opening it. It holds a
    // reference to the local list, so the previous opener must be back before the test ends.
    const THelpOpener previous = setHelpOpener([&](const QUrl& Url) {
        help << Url;
        return true;
    });
    for (const char* button : {"BitBtnCancel", "BitBtnHelp"}) {
        openDialog(QLatin1String(Z4000), 1, [&](QDialog& dialog) {
            // The Help pass sees -12 again although the Cancel pass had set 5, so a cancelled
            // change does not reach the next opening.
            EXPECT_EQ(-12, child<QSpinBox>(dialog, "id_Voltage").value());
            EXPECT_FALSE(child<QPushButton>(dialog, "id_TagRot3").isEnabled());
            child<QSpinBox>(dialog, "id_Voltage").setValue(5);
            child<QComboBox>(dialog, "HoroDateEdit").setEditText(QStringLiteral("^XA"));
            QTest::mouseClick(&child<QPushButton>(dialog, "AddCmdListBtn"), Qt::LeftButton);
            return press(dialog, QLatin1String(button));
        });
        EXPECT_EQ(model, vantu::testing::fileBytes(settingsFile(QLatin1String(Z4000))));
        EXPECT_EQ(controls, vantu::testing::fileBytes(TControlStore::fileName()));
    }
    // Put back before the assertion, which leaves the test at once when it fails.
    setHelpOpener(previous);
    // One address for two passes: Help opens its topic once and Cancel opens none.
    ASSERT_EQ(1, help.size());

    // Printer 2 keeps its own controls; a one-character command is no command.
    openDialog(QLatin1String(Z4000), 2, [](QDialog& dialog) {
        EXPECT_EQ(0, child<QSpinBox>(dialog, "id_Voltage").value());
        EXPECT_EQ(QStringList(), listItems(dialog, "HoroDateEdit"));
        child<QComboBox>(dialog, "HoroDateEdit").setEditText(QStringLiteral("X"));
        return press(dialog, QStringLiteral("BitBtnOk"));
    });
    // "@" is the stored value for no command, so the single "X" was dropped and not saved.
    EXPECT_EQ(QStringLiteral("@"), valueOf(printerSection(QLatin1String(Z4000), 2),
                                           QStringLiteral("Set Printer Clock")));
    // Saving printer 2 must leave printer 1's kept value as it was.
    EXPECT_EQ(QStringLiteral("-12"),
              valueOf(iniSection(TControlStore::fileName(), QStringLiteral("DLG_Z4000 #1")),
                      QStringLiteral("id_Voltage")));
}

// Groups 10, 20 and 30 have topics of their own; 0 and 40, on either side of them, show that other
// groups fall back to 100.
TEST(ZplDialogRules, HelpTopicsByModelGroup) {
    const std::pair<int32_t, int32_t> cases[] = {
        {10, 200}, {20, 300}, {30, 400}, {0, 100}, {40, 100}};
    for (const auto& [group, topic] : cases)
        EXPECT_EQ(topic, zplHelpTopic(group)) << group;
}

TEST_F(ZplDialog, TheFormStaysWholeWithALargerFont) {
    // Must exist before the dialog is built and until it closes, so that the form is laid out with
    // the larger font. The scale ends with the test's scope.
    vantu::testing::ScopedFontScale larger(1.25);
    openDialog(QLatin1String(Z4000), 1, [](QDialog& dialog) {
        // An empty list means that no text on the form is cut off.
        EXPECT_EQ(QStringList(), vantu::testing::cutTexts(dialog));
        drvdialogs::testing::shootPages(dialog);
        return int(QDialog::Rejected);
    });
}

// OK of a Z-4000 whose files cannot be written says which and stays open.
TEST_F(ZplDialog, AnOkWhoseFilesCannotBeWrittenSaysWhichAndStaysOpen) {
    // The shared check gets an opener it can call with its own runner, the file concerned, a
    // control with the setting it feeds, and a value for it. The message recorder goes along so
    // that it can see what the dialog said.
    drvdialogs::testing::checkSavingRoad({[this](const drvdialogs::TDialogRunner& Drive) {
                                              return openDialog(QLatin1String(Z4000), 1, Drive);
                                          },
                                          settingsFile(QLatin1String(Z4000)), "id_Voltage",
                                          "Head Voltage", 5},
                                         m_messages);
}

} // namespace

} // namespace vantu::zebra::testing

/*
 * Opens the settings dialogs of the EPL printer models, works their controls as a user would, and
 * checks both what the forms show and what OK writes. Each test hands a driving function to
 * openDialog; it gets the live dialog, changes controls by name, and returns the dialog's result,
 * either a plain Rejected or what pressing OK gave. The results are then read back from two
 * places: the model's settings file, with one section per printer, and the control store, which
 * remembers the form's fields for the next opening. Questions the dialogs ask are answered from a
 * queue in m_messages, so an answer has to be queued before the step that asks. Cases inside one
 * test share these files, which is why many of them first write the settings they depend on.
 */
#include "EplTest.h"

#include "common/IniFileInterface.h"
#include "common/testing/SettingsTestLog.h"
#include "common/zUtils.h"
#include "drivers/engine/dialogs/ControlStore.h"
#include "drivers/engine/dialogs/testing/DialogTesting.h"
#include "drivers/epl/EplDialogs.h"
#include "drivers/epl/EplModels.h"
#include "platform/testing/FormFit.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QFile>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QTabWidget>
#include <QTest>
#include <QUrl>
#include <algorithm>

namespace vantu::epl::testing {

namespace {

using drvdialogs::TControlStore;
using drvdialogs::testing::child;
using drvdialogs::testing::iniSection;
using drvdialogs::testing::listItems;
using drvdialogs::testing::press;
using drvdialogs::testing::valueOf;

// Adds the two helpers shared by the dialog tests: opening a model's dialog with a driving
// function, and reading a whole file for before-and-after comparisons.
class EplDialog : public EplTest {
protected:
    // True says that the dialog could be opened and driven, not that it was accepted: the tests
    // that return Rejected from Drive expect true as well. Whether OK stored anything has to be
    // read from the files afterwards.
    bool openDialog(const QString& Model, int32_t Printer, const drvdialogs::TDialogRunner& Drive) {
        return drvdialogs::testing::openSettingsDialog(*newDriver(), Model, Printer, Drive);
    }
    // A file that cannot be opened gives a marker text instead of an empty array, so a missing
    // file and an empty one do not compare as equal.
    static QByteArray bytes(const QString& File) {
        QFile file(File);
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<missing>");
    }
};

const QString Companion = QStringLiteral("Companion+ (200 dpi)");

// The texts come in the order of Names, so a comparison also checks which button carries which
// caption. Hidden buttons are read like the others.
QStringList captions(QDialog& Dialog, const QStringList& Names) {
    QStringList texts;
    for (const QString& name : Names)
        texts << child<QAbstractButton>(Dialog, name.toLatin1().constData()).text();
    return texts;
}

// The order matters: image buffer, graphics, forms, soft fonts. The expected lists of four numbers
// in the TLP tests follow it, and the limit calculation there subtracts entries 1 to 3 from the
// capacity to find what entry 0 may take.
const char* const MemoryFields[] = {"SpinEditImageBuffer", "SpinEditGraphMemory",
                                    "SpinEditLabelMemory", "SpinEditCharMemory"};

QList<int> memoryShown(QDialog& Dialog) {
    QList<int> values;
    for (const char* field : MemoryFields)
        values << child<QSpinBox>(Dialog, field).value();
    return values;
}

// The capacity buttons are numbered from 0, so index 1 is the second choice, "256 Kb" on a TLP
// 2046. The temporary byte array lives until the whole expression ends, so the name stays valid
// during the lookup.
QAbstractButton& totalMemory(QDialog& Dialog, int Index) {
    return child<QAbstractButton>(Dialog,
                                  QStringLiteral("rgTotalMem%1").arg(Index).toLatin1().constData());
}

// The TLP form's partition is the user's: the automatic memory is switched off, which asks nothing.
void manualMemory(QDialog& Dialog) {
    // The box is clicked only when it is on. A click on a box that is already off would switch the
    // automatic memory on, and that direction does ask a question.
    auto& automatic = child<QCheckBox>(Dialog, "CheckAutoMem");
    if (automatic.isChecked())
        automatic.click();
}

// What every model's dialog shows: its form, its speed buttons and which of them are hidden.
struct TShownForm {
    // Compared with the dialog's object name.
    const char* Form;
    // The tab titles in order, joined with "|", so one comparison covers their number, order and
    // text.
    const char* Pages;
    // One caption for each entry of SpeedButtons, in the same order, including the captions of
    // buttons the model hides.
    QStringList Speeds;
    QStringList Hidden;
    // The default suits the Companion and P forms, whose buttons count from 1; the QB and TLP
    // forms count from 0 and pass their own list. The first entry is also the button expected to
    // be checked on a fresh form.
    QStringList SpeedButtons{"id_Vitesse1", "id_Vitesse2", "id_Vitesse3", "id_Vitesse4"};
    int VoltageMaximum = 15;
};

// The TLP form's speed buttons as each TLP and Strata model shows them.
TShownForm tlpForm(const QString& Key) {
    // The TLP form has five speed buttons, and a model that offers fewer speeds hides the last
    // ones. Their captions are still listed, because captions() reads hidden buttons too.
    const QStringList buttons{"id_Vitesse0", "id_Vitesse1", "id_Vitesse2", "id_Vitesse3",
                              "id_Vitesse4"};
    const char* pages = "Parameters|Adjustments|Options|Specific|About...";
    if (Key == QLatin1String("TLP2046") || Key == QLatin1String("TLP2746"))
        return {"TDLG_TLP",
                pages,
                {"50 mm/s   (2 ips)", "75 mm/s   (3 ips)", "100 mm/s (4 ips)", "125 mm/s (5 ips)",
                 "150 mm/s (6 ips)"},
                {},
                buttons,
                20};
    // The fifth button is hidden here but keeps the caption "150 mm/s (6 ips)", so that text stays
    // in the expected list.
    if (Key == QLatin1String("TLP2824") || Key == QLatin1String("TLP2844"))
        return {"TDLG_TLP",
                pages,
                {"37 mm/s (1.5 ips)", "50 mm/s (2 ips)", "63 mm/s (2.5 ips)", "83 mm/s (3.5 ips)",
                 "150 mm/s (6 ips)"},
                {"id_Vitesse4"},
                buttons,
                15};
    if (Key == QLatin1String("Strat"))
        return {"TDLG_TLP",
                pages,
                {"25 mm/s (1 ips)", "50 mm/s (2 ips)", "75 mm/s (3 ips)", "100 mm/s (4 ips)",
                 "150 mm/s (6 ips)"},
                {"id_Vitesse4"},
                buttons,
                20};
    // Every key not named above ends here, so a new TLP model is expected to show these captions
    // and hide two buttons unless it gets a branch of its own.
    return {"TDLG_TLP",
            pages,
            {"25 mm/s (1 ips)", "37 mm/s (1.5 ips)", "50 mm/s (2 ips)", "125 mm/s (5 ips)",
             "150 mm/s (6 ips)"},
            {"id_Vitesse3", "id_Vitesse4"},
            buttons,
            20};
}

// Turns a model row into the form it should show. The family picks the form; within a family the
// key or the sequence variant picks the differences, such as the P-2242 without cutter and fourth
// speed, or the QB485 variant with 100 mm/s where the other QB models show 125 mm/s.
TShownForm shownForm(const TEplModelRow& Row) {
    const QStringList compSpeeds{"6   mm/s (0.25 ips)", "12 mm/s (0.50 ips)", "18 mm/s (0.75 ips)",
                                 "25 mm/s (1.00 ips)"};
    const QStringList pSpeeds{"25 mm/s (1 ips)", "37 mm/s (1.5 ips)", "50 mm/s (2 ips)",
                              "63 mm/s (2.5 ips)"};
    switch (Row.Family) {
    case TEplFamily::Companion:
        return {"TDLG_COMP", "Parameters|Adjustments|About...", compSpeeds, {}};
    case TEplFamily::P:
        return {"TDLG_P", "Parameters|Adjustments|Options|About...", pSpeeds,
                QLatin1String(Row.Key) == QLatin1String("P2242")
                    ? QStringList{"id_Cutter", "id_Vitesse4"}
                    : QStringList{}};
    case TEplFamily::QB:
        return {"TDLG_QB",
                "Parameters|Adjustments|Options|VCB|About...",
                {"75 mm/s (3 ips)",
                 Row.Sequence == TSequenceVariant::QB485 ? "100 mm/s (4 ips)" : "125 mm/s (5 ips)",
                 "200 mm/s (8 ips)"},
                {},
                {"id_Vitesse0", "id_Vitesse1", "id_Vitesse2"},
                20};
    case TEplFamily::TLP:
        return tlpForm(QLatin1String(Row.Key));
    }
    // Reached only by a family value outside the four cases above. The empty record has no form
    // name and no captions, so the comparisons would fail instead of passing by accident.
    return {};
}

// Runs over the whole model table, so a row added there is checked without a change here, provided
// shownForm knows what it should show.
TEST_F(EplDialog, EveryModelShowsItsFamilysFormAdaptedToIt) {
    for (const TEplModelRow& row : eplModels()) {
        SCOPED_TRACE(row.DisplayName);
        const TShownForm shown = shownForm(row);
        const bool opened = openDialog(QLatin1String(row.DisplayName), 1, [&](QDialog& dialog) {
            EXPECT_EQ(QLatin1String(shown.Form), dialog.objectName());
            EXPECT_EQ(QStringLiteral("Paramètres imprimante ") + QLatin1String(row.DisplayName),
                      dialog.windowTitle());
            EXPECT_EQ(QLatin1String(row.DisplayName),
                      child<QLabel>(dialog, "LabelNameDriver").text());
            EXPECT_EQ(QStringLiteral("1.8"), child<QLabel>(dialog, "LabelVersion").text());
            EXPECT_EQ(QStringLiteral("09005"), child<QLabel>(dialog, "LabelBuild").text());
            auto* pages = dialog.findChild<QTabWidget*>();
            QStringList titles;
            for (int i = 0; i < pages->count(); ++i)
                titles << pages->tabText(i);
            EXPECT_EQ(QString::fromLatin1(shown.Pages), titles.join(QLatin1Char('|')));
            EXPECT_EQ(shown.Speeds, captions(dialog, shown.SpeedButtons));
            EXPECT_TRUE(child<QRadioButton>(dialog, shown.SpeedButtons[0].toLatin1().constData())
                            .isChecked());
            // The cutter box is added to the speed buttons because models hide it too. A form
            // without such a widget gives null and is skipped. isHidden() is used instead of
            // isVisible() because a widget on a tab that is not in front is invisible without
            // having been hidden.
            for (const QString& name : shown.SpeedButtons + QStringList{"id_Cutter"}) {
                if (auto* widget = dialog.findChild<QWidget*>(name)) {
                    EXPECT_EQ(shown.Hidden.contains(name), widget->isHidden())
                        << name.toStdString();
                }
            }
            // The voltage a form starts with when nothing is stored. Later tests rely on this 8 to
            // tell a fresh printer from one whose controls were saved.
            EXPECT_EQ(8, child<QSpinBox>(dialog, "id_Voltage").value());
            EXPECT_EQ(shown.VoltageMaximum, child<QSpinBox>(dialog, "id_Voltage").maximum());
            EXPECT_EQ(500, child<QSpinBox>(dialog, "id_AjXAvance").maximum());
            // Nothing stored yet: the form's own items give way to the empty catalogue.
            EXPECT_EQ(QStringList(), listItems(dialog, "DirectCmdEdit"));
            // The Companion form is left out of the issue mode check; the other three forms must
            // list exactly these two modes in this order, since the stored code depends on the
            // index.
            if (row.Family != TEplFamily::Companion) {
                EXPECT_EQ((QStringList{"Continuous mode", "Peel off mode"}),
                          listItems(dialog, "id_IssueMode"));
            }
            // Rotation 0: the first button is the choice.
            EXPECT_FALSE(child<QPushButton>(dialog, "id_TagRot0").isEnabled());
            EXPECT_TRUE(child<QPushButton>(dialog, "id_TagRot2").isEnabled());
            // Rejected leaves the settings as they were, so a model cannot influence the fresh
            // state expected of the next one.
            return int(QDialog::Rejected);
        });
        EXPECT_TRUE(opened);
    }
}

// Saves three combinations on the same printer and reads back the settings section, the stored
// controls and a second opening of the dialog. The sensor goes 0, 1, 0 over the cases, so a value
// left over from the previous case would be noticed.
TEST_F(EplDialog, OkStoresTheCompanionSettingsAndTheControls) {
    struct Case {
        const char* Speed;
        const char* SpeedCode;
        bool Gap;
    };
    // The speed code is not simply the button number less one: the first button stores 0 and the
    // third 2, but the fourth stores 4.
    for (const Case& c : {Case{"id_Vitesse1", "0", false}, Case{"id_Vitesse3", "2", true},
                          Case{"id_Vitesse4", "4", false}}) {
        SCOPED_TRACE(c.Speed);
        // Written before each opening with a value other than the expected one. The 3 found after
        // OK therefore comes from the dialog, not from the previous case.
        setSetting(QStringLiteral("COMPP.Ini"), QStringLiteral("Work Mode"), QStringLiteral("0"));
        ASSERT_TRUE(openDialog(Companion, 1, [&](QDialog& dialog) {
            child<QRadioButton>(dialog, c.Speed).setChecked(true);
            child<QRadioButton>(dialog, c.Gap ? "id_Detection2" : "id_Detection1").setChecked(true);
            child<QSpinBox>(dialog, "id_AjYAvance").setValue(12);
            child<QSpinBox>(dialog, "id_AjXAvance").setValue(34);
            child<QSpinBox>(dialog, "id_Voltage").setValue(11);
            child<QComboBox>(dialog, "DirectCmdEdit").setEditText(QStringLiteral("^XY"));
            // A real mouse click, because the rotation buttons are plain push buttons: the chosen
            // one is disabled afterwards. This button stores "1" under "Tag Rotation", so the
            // stored code is not the number in its name.
            QTest::mouseClick(&child<QPushButton>(dialog, "id_TagRot2"), Qt::LeftButton);
            return press(dialog, QStringLiteral("BitBtnOk"));
        }));
        const QStringList printer =
            iniSection(settingsFile(QStringLiteral("COMPP.Ini")), QStringLiteral("PRINTER #1"));
        struct Value {
            const char* Key;
            const char* Text;
        };
        // The direct command is kept under the key "Set Printer Clock". "Printer Change Option"
        // stays 0 because neither speed, sensor, adjustments, voltage nor rotation counts as such
        // a change.
        for (const Value& v : {Value{"Speed", c.SpeedCode}, Value{"Sensor", c.Gap ? "1" : "0"},
                               Value{"Ajust Y Avance", "12"}, Value{"Ajust X Avance", "34"},
                               Value{"Head Voltage", "11"}, Value{"Work Mode", "3"},
                               Value{"Printer Change Option", "0"},
                               Value{"Set Printer Clock", "^XY"}, Value{"Tag Rotation", "1"}})
            EXPECT_EQ(QLatin1String(v.Text), valueOf(printer, QLatin1String(v.Key))) << v.Key;
        // The control store names its sections after the dialog and the printer number, so the
        // same model on another printer has its own section.
        const QStringList controls =
            iniSection(TControlStore::fileName(), QStringLiteral("DLG_COMPP #1"));
        EXPECT_EQ(QStringLiteral("11"), valueOf(controls, QStringLiteral("id_Voltage")));
        EXPECT_EQ(QStringLiteral("34"), valueOf(controls, QStringLiteral("id_AjXAvance")));
        // The next opening shows the controls as OK left them.
        openDialog(Companion, 1, [&](QDialog& dialog) {
            EXPECT_TRUE(child<QRadioButton>(dialog, c.Speed).isChecked());
            EXPECT_EQ(11, child<QSpinBox>(dialog, "id_Voltage").value());
            // A disabled button marks the current rotation, so this shows that the choice of the
            // first opening came back.
            EXPECT_FALSE(child<QPushButton>(dialog, "id_TagRot2").isEnabled());
            return int(QDialog::Rejected);
        });
    }
}

// The direct command goes to the printer as it stands: one the printer's code page cannot hold
// is refused on OK, its character named, and nothing is stored; a stored one of that kind is
// not taken from the settings file (its default instead, logged).
TEST_F(EplDialog, ACommandOutsideThePrintersCodePageIsRefused) {
    const QString refused = QString::fromUtf8("^\u0141X");
    // Both attempts happen in one opening: the first OK is refused and returns Rejected while the
    // dialog stays usable, then the corrected command is accepted. The message must quote the
    // whole command and name the one character at fault.
    ASSERT_TRUE(openDialog(Companion, 1, [&](QDialog& dialog) {
        child<QComboBox>(dialog, "DirectCmdEdit").setEditText(refused);
        EXPECT_EQ(int(QDialog::Rejected), press(dialog, QStringLiteral("BitBtnOk")));
        EXPECT_EQ(QStringList{"The command \"" + refused + "\" holds \"" +
                              QString::fromUtf8("\u0141") +
                              "\", which the printer's code page cannot hold."},
                  m_messages.texts());
        child<QComboBox>(dialog, "DirectCmdEdit").setEditText(QStringLiteral("^XY"));
        return press(dialog, QStringLiteral("BitBtnOk"));
    }));
    const QString file = settingsFile(QStringLiteral("COMPP.Ini"));
    EXPECT_EQ(QStringLiteral("^XY"),
              valueOf(iniSection(file, QStringLiteral("PRINTER #1")), "Set Printer Clock"));

    // Writes the refused text straight into the settings file, past the dialog's check, to see
    // what loading does with it.
    setSetting(QStringLiteral("COMPP.Ini"), QStringLiteral("Set Printer Clock"), refused);
    const auto model = jobModel(Companion);
    // The unusable command is replaced by the default, an empty one, so none of it reaches the
    // job's printer data.
    EXPECT_EQ(QString(), model->PrinterData().CommandList);
    QStringList logged;
    for (const auto& entry : vantu::testing::errorLogEntries())
        logged << entry.value("Info");
    // The filter keeps the log entries that contain the refused text; exactly one has to remain,
    // so the rejected setting is reported and reported once.
    EXPECT_TRUE(logged.filter(refused).size() == 1) << logged.join('\n').toStdString();
}

// Fills the command list's section by hand, with gaps, then edits the list on printer 1 and looks
// at it again from printer 2.
TEST_F(EplDialog, TheCommandCatalogueIsOnePerFormAndShortCommandsAreNone) {
    {
        // The block ends the use of the ini object before a dialog opens. UpdateFile has to come
        // last in it, so that all four entries are in the file the dialog reads.
        const ComPtr<IIniFile_It> ini = GetIniFile(TControlStore::fileName());
        ASSERT_TRUE(ini);
        // This section name carries no printer number, unlike the "#1" sections of the other
        // controls, which is what makes the list common to all printers of the form.
        const QString section = QStringLiteral("DLG_COMPP\\DirectCmdEdit.Items");
        // Entries 0 and 2 are empty on purpose. They must be dropped on loading, so the four
        // entries show as the two commands "^BZ" and "^EE".
        ini->WriteString(section, QStringLiteral("0"), QString());
        ini->WriteString(section, QStringLiteral("1"), QStringLiteral("^BZ"));
        ini->WriteString(section, QStringLiteral("2"), QString());
        ini->WriteString(section, QStringLiteral("3"), QStringLiteral("^EE"));
        ini->UpdateFile();
    }
    for (int32_t printer : {1, 2})
        ASSERT_TRUE(openDialog(Companion, printer, [&](QDialog& dialog) {
            // Printer 2 sees what OK on printer 1 left: the catalogue belongs to the form.
            const QStringList expected =
                printer == 1 ? QStringList{"^BZ", "^EE"} : QStringList{"^BZ", "^Q9"};
            EXPECT_EQ(expected, listItems(dialog, "DirectCmdEdit"));
            auto& edit = child<QComboBox>(dialog, "DirectCmdEdit");
            // Adding a command that is already listed changes nothing: the count stays 2 on both
            // printers.
            edit.setEditText(QStringLiteral("^BZ"));
            QTest::mouseClick(&child<QPushButton>(dialog, "AddCmdListBtn"), Qt::LeftButton);
            EXPECT_EQ(2, edit.count());
            if (printer == 1) {
                // Adding "^Q9" gives three entries, and deleting "^EE" leaves "^BZ" and "^Q9" in
                // that order. The edit text names the entry to delete.
                edit.setEditText(QStringLiteral("^Q9"));
                QTest::mouseClick(&child<QPushButton>(dialog, "AddCmdListBtn"), Qt::LeftButton);
                edit.setEditText(QStringLiteral("^EE"));
                QTest::mouseClick(&child<QPushButton>(dialog, "DeleteCmdListBtn"), Qt::LeftButton);
                EXPECT_EQ((QStringList{"^BZ", "^Q9"}), listItems(dialog, "DirectCmdEdit"));
                // Written as typed: one character is no command.
                edit.setEditText(QStringLiteral("^"));
                return press(dialog, QStringLiteral("BitBtnOk"));
            }
            return int(QDialog::Rejected);
        }));
    // The single "^" left in the edit field is stored as an empty command, not as typed.
    EXPECT_EQ(QStringLiteral(""), valueOf(iniSection(settingsFile(QStringLiteral("COMPP.Ini")),
                                                     QStringLiteral("PRINTER #1")),
                                          QStringLiteral("Set Printer Clock")));
    // The list is written with fresh numbers from 0, so the gaps of the original section are gone
    // and the deleted "^EE" leaves no entry behind.
    EXPECT_EQ(
        (QStringList{"0=^BZ", "1=^Q9"}),
        iniSection(TControlStore::fileName(), QStringLiteral("DLG_COMPP\\DirectCmdEdit.Items")));
}

// First saves a known state with OK, then makes changes that are given up through Help and Cancel
// and compares both files byte for byte. The TLP model also goes through its memory page, where an
// answered question must not write anything by itself.
TEST_F(EplDialog, CancelAndHelpWriteNothingAndPrintersKeepTheirOwnControls) {
    struct Case {
        const char* Model;
        const char* File;
        bool Memory; // the TLP form: its memory page changed and a question answered first
    };
    for (const Case& c : {Case{"Companion+ (200 dpi)", "COMPP.Ini", false},
                          Case{"TLP 2844 (200 dpi)", "TLP2844.ini", true}}) {
        SCOPED_TRACE(c.Model);
        const QString name = QLatin1String(c.Model);
        ASSERT_TRUE(openDialog(name, 1, [&](QDialog& dialog) {
            // Printer 1 is saved with the automatic memory off. Only then does the check box found
            // on for printer 2 at the end prove that printer 2 did not take over these controls.
            if (c.Memory) {
                manualMemory(dialog);
                child<QCheckBox>(dialog, "SystematicFormat").setChecked(false);
            }
            child<QSpinBox>(dialog, "id_Voltage").setValue(3);
            return press(dialog, QStringLiteral("BitBtnOk"));
        }));
        const QString model = settingsFile(QLatin1String(c.File));
        const QByteArray modelBefore = bytes(model);
        const QByteArray controlsBefore = bytes(TControlStore::fileName());
        QList<QUrl> help;
        // The replacement opener records the address and opens nothing. Its lambda refers to the
        // local list help, so the previous opener has to be put back before this pass of the loop
        // ends.
        const THelpOpener previous = setHelpOpener([&](const QUrl& Url) {
            help << Url;
            return true;
        });
        // Both rounds expect to find voltage 3 and leave 14 behind. Finding 3 again in the Cancel
        // round already shows that the Help round stored nothing.
        for (const char* button : {"BitBtnHelp", "BitBtnCancel"})
            openDialog(name, 1, [&](QDialog& dialog) {
                dialog.show();
                EXPECT_EQ(3, child<QSpinBox>(dialog, "id_Voltage").value());
                child<QSpinBox>(dialog, "id_Voltage").setValue(14);
                if (c.Memory) {
                    totalMemory(dialog, 1).click();
                    child<QSpinBox>(dialog, "SpinEditGraphMemory").setValue(60);
                    // The answer is queued before the click because the question is asked, and
                    // answered, while click() is still running. The empty queue checked below
                    // proves that it really was asked.
                    m_messages.queueAnswer(mrYes);
                    child<QCheckBox>(dialog, "CheckAutoMem").click();
                    EXPECT_TRUE(child<QCheckBox>(dialog, "CheckAutoMem").isChecked());
                    EXPECT_EQ(0u, m_messages.pendingAnswers());
                }
                QTest::mouseClick(&child<QPushButton>(dialog, button), Qt::LeftButton);
                dialog.hide();
                return int(QDialog::Rejected);
            });
        // Restored ahead of the ASSERT below: a failing ASSERT leaves the function at once and
        // would otherwise leave an opener behind that refers to a dead list.
        setHelpOpener(previous);
        // Help opens one page and Cancel none. Both models of this test are 200 dpi, hence the
        // common ending of the address.
        ASSERT_EQ(1, help.size());
        EXPECT_TRUE(help[0].toString().endsWith(QStringLiteral("200.htm")))
            << help[0].toString().toStdString();
        EXPECT_EQ(modelBefore, bytes(model));
        EXPECT_EQ(controlsBefore, bytes(TControlStore::fileName()));
        // Printer 2 starts from the form, not from printer 1.
        openDialog(name, 2, [&](QDialog& dialog) {
            EXPECT_EQ(8, child<QSpinBox>(dialog, "id_Voltage").value());
            if (c.Memory) {
                EXPECT_TRUE(child<QCheckBox>(dialog, "CheckAutoMem").isChecked());
            }
            return int(QDialog::Rejected);
        });
    }
}

// Covers the P form twice on the Orion and once on the P-2242, which has no cutter to choose.
TEST_F(EplDialog, ThePFormStoresItsChoicesAndChangesOfThePrinter) {
    struct Case {
        const char* Model;
        const char* Detection;
        const char* Sensor;
        bool Empty;
        const char* Cutter;
    };
    // The sensor codes do not follow the button numbers: the first detection button stores 0, the
    // second 2 and the third 1.
    for (const Case& c : {Case{"Orion (200 dpi)", "id_detection2", "2", true, "1"},
                          Case{"Orion (200 dpi)", "id_detection3", "1", false, "1"},
                          Case{"P-2242 (200 dpi)", "id_detection1", "0", false, "0"}}) {
        SCOPED_TRACE(c.Detection);
        const QString file = QLatin1String(findEplModel(QLatin1String(c.Model))->SettingsFile);
        // Both values are reset for each case, as the first Orion case leaves label type 1 behind.
        // Starting from 0, only the case that selects the transparent label changes the type, and
        // only there may "Printer Change Option" become 1.
        setSetting(file, QStringLiteral("Label type"), QStringLiteral("0"));
        setSetting(file, QStringLiteral("Issue Mode"), QStringLiteral("C"));
        ASSERT_TRUE(openDialog(QLatin1String(c.Model), 1, [&](QDialog& dialog) {
            child<QRadioButton>(dialog, c.Detection).setChecked(true);
            child<QRadioButton>(dialog, c.Empty ? "id_LabelTransparent" : "id_LabelNormal")
                .setChecked(true);
            child<QRadioButton>(dialog, "rbWorkMode2").setChecked(true);
            child<QRadioButton>(dialog, "id_Vitesse3").setChecked(true);
            // The P-2242 hides its box, unchecked: nobody can check it.
            if (auto& cutter = child<QCheckBox>(dialog, "id_Cutter"); !cutter.isHidden())
                cutter.setChecked(true);
            else
                EXPECT_FALSE(cutter.isChecked());
            child<QCheckBox>(dialog, "id_Retrait").setChecked(true);
            child<QCheckBox>(dialog, "CheckBoxPerfPosition").setChecked(true);
            child<QSpinBox>(dialog, "SpinEditMarkPerfDistance").setValue(-4);
            return press(dialog, QStringLiteral("BitBtnOk"));
        }));
        const QStringList printer = iniSection(settingsFile(file), QStringLiteral("PRINTER #1"));
        struct Value {
            const char* Key;
            const char* Text;
        };
        // "Speed" 2 is the third button. "Partition Memory" stays 0 because the memory fields were
        // not touched, and the mark distance keeps its minus sign.
        for (const Value& v :
             {Value{"Sensor", c.Sensor}, Value{"Label type", c.Empty ? "1" : "0"},
              Value{"Printer Change Option", c.Empty ? "1" : "0"}, Value{"Work Mode", "2"},
              Value{"Speed", "2"}, Value{"Cutter", c.Cutter}, Value{"Retrait", "1"},
              Value{"Perforation Position", "1"}, Value{"Black Mark Perforation Distance", "-4"},
              Value{"Issue Mode", "C"}, Value{"Partition Memory", "0"}})
            EXPECT_EQ(QLatin1String(v.Text), valueOf(printer, QLatin1String(v.Key))) << v.Key;
    }
}

// Raising one memory field must stop at what the other fields leave. With 196 and 20 in the other
// two, the image buffer stops at 424, which makes 640 in total; the requested 500 would make 716.
TEST_F(EplDialog, ThePartitionFieldsFitTheMemoryOfTheP2242) {
    const QString p2242 = QStringLiteral("P-2242 (200 dpi)");
    ASSERT_TRUE(openDialog(p2242, 1, [](QDialog& dialog) {
        auto& image = child<QSpinBox>(dialog, "SpinEditImageBuffer");
        EXPECT_EQ(256, image.value());
        EXPECT_EQ(196, child<QSpinBox>(dialog, "SpinEditGraphMemory").value());
        EXPECT_EQ(20, child<QSpinBox>(dialog, "SpinEditLabelMemory").value());
        image.setValue(500);
        EXPECT_EQ(424, image.value());
        return int(QDialog::Rejected);
    }));
    // The value is cut without any message.
    EXPECT_EQ(0u, m_messages.records().size());
}

// Answers the partition question once with No and once with Yes, with the same input. No keeps the
// stored 100, 105 and 5 and clears the format box; Yes stores 110, 110 and 15 instead of the 200,
// 150 and 50 typed in.
TEST_F(EplDialog, ThePFormAsksBeforeThePrinterMemoryIsPartitionedAnew) {
    const QString orion = QStringLiteral("Orion (200 dpi)");
    const QString file = QStringLiteral("Orion.Ini");
    struct Case {
        bool Yes;
        const char* Partition;
        const char* Image;
        const char* Graphics;
        const char* Forms;
        int Shown;
    };
    // Fields of 200, 150, 50 total 400: too small a partition, the printer's own comes instead.
    for (const Case& c :
         {Case{false, "0", "100", "105", "5", 100}, Case{true, "1", "110", "110", "15", 110}}) {
        SCOPED_TRACE(c.Yes);
        // A stored partition that differs from the fields is what makes OK ask. It is written
        // again for each case, so both start from the same three numbers.
        setSetting(file, QStringLiteral("Image buffer"), QStringLiteral("100"));
        setSetting(file, QStringLiteral("graphic Memory"), QStringLiteral("105"));
        setSetting(file, QStringLiteral("Label Memory"), QStringLiteral("5"));
        m_messages.queueAnswer(c.Yes ? mrYes : mrNo);
        ASSERT_TRUE(openDialog(orion, 1, [&](QDialog& dialog) {
            child<QSpinBox>(dialog, "SpinEditImageBuffer").setValue(200);
            child<QSpinBox>(dialog, "SpinEditGraphMemory").setValue(150);
            child<QSpinBox>(dialog, "SpinEditLabelMemory").setValue(50);
            child<QCheckBox>(dialog, "SystematicFormat").setChecked(true);
            const int result = press(dialog, QStringLiteral("BitBtnOk"));
            // Read inside the driving function, after OK: the fields themselves are rewritten
            // according to the answer, and the dialog is only available here.
            EXPECT_EQ(c.Shown, child<QSpinBox>(dialog, "SpinEditImageBuffer").value());
            EXPECT_EQ(c.Yes, child<QCheckBox>(dialog, "SystematicFormat").isChecked());
            return result;
        }));
        EXPECT_EQ(0u, m_messages.pendingAnswers());
        // Stops the test before back() is called on an empty list, which would be undefined.
        ASSERT_FALSE(m_messages.records().empty());
        EXPECT_TRUE(m_messages.records().back().text.startsWith(
            QStringLiteral("Les opérations de configuration")));
        // The text breaks its lines with "\n\r", in that order, not with the usual "\r\n".
        EXPECT_TRUE(m_messages.records().back().text.contains(QStringLiteral("\n\r")));
        const QStringList printer = iniSection(settingsFile(file), QStringLiteral("PRINTER #1"));
        EXPECT_EQ(QLatin1String(c.Partition), valueOf(printer, QStringLiteral("Partition Memory")));
        EXPECT_EQ(QLatin1String(c.Yes ? "1" : "0"),
                  valueOf(printer, QStringLiteral("Systematic Memory Format")));
        EXPECT_EQ(QLatin1String(c.Image), valueOf(printer, QStringLiteral("Image buffer")));
        EXPECT_EQ(QLatin1String(c.Graphics), valueOf(printer, QStringLiteral("graphic Memory")));
        EXPECT_EQ(QLatin1String(c.Forms), valueOf(printer, QStringLiteral("Label Memory")));
        // The fields shown after OK are what the next opening shows.
        EXPECT_EQ(QString::number(c.Shown),
                  valueOf(iniSection(TControlStore::fileName(), QStringLiteral("DLG_Orion #1")),
                          QStringLiteral("SpinEditImageBuffer")));
    }
}

// Four cases in a row on one printer: no card, a card with formatting refused, a card with
// formatting accepted, and a card without formatting. Only the third may store a new partition,
// image buffer 100; the others keep the 7 written beforehand.
TEST_F(EplDialog, TheQBMemoryCardGovernsStoringAndIsFormattedOnlyAfterYes) {
    const QString qb = QStringLiteral("QB-450 (300 dpi)");
    const QString file = QLatin1String(findEplModel(qb)->SettingsFile);
    struct Case {
        bool Card;
        bool Format;
        int Answer; // mrNone: no question
        const char* Partition;
        const char* Image;
    };
    // Lives outside the loop because the stored switch does too: each case starts from what the
    // previous OK left in the settings file.
    bool laserOff = false;
    for (const Case& c :
         {Case{false, false, mrNone, "0", "7"}, Case{true, true, mrNo, "0", "7"},
          Case{true, true, mrYes, "1", "100"}, Case{true, false, mrNone, "0", "7"}}) {
        SCOPED_TRACE(::testing::Message() << c.Card << c.Format << c.Answer);
        setSetting(file, QStringLiteral("Image buffer"), QStringLiteral("7"));
        // Starts as 1 so that the 0 expected in all four cases has to come from OK.
        setSetting(file, QStringLiteral("Systematic Memory Format"), QStringLiteral("1"));
        if (c.Answer != mrNone)
            m_messages.queueAnswer(c.Answer);
        // The message records grow over the whole loop, so each case compares with the number it
        // started from.
        const std::size_t asked = m_messages.records().size();
        ASSERT_TRUE(openDialog(qb, 1, [&](QDialog& dialog) {
            auto& card = child<QCheckBox>(dialog, "MemoryCardExpansion");
            dialog.show();
            // The box comes up as the previous case saved it, so it is clicked only when it
            // differs; an unconditional click would turn the card off in the third case.
            if (card.isChecked() != c.Card)
                card.click();
            EXPECT_EQ(c.Card, child<QRadioButton>(dialog, "rbWorkMode0").isEnabled());
            EXPECT_EQ(c.Card, child<QRadioButton>(dialog, "rbPcx0").isEnabled());
            EXPECT_EQ(c.Card, child<QCheckBox>(dialog, "FormatCheckBox").isEnabled());
            // Without the card, the choices for storing forms and graphics are not just disabled
            // but set back to the ones that store nothing on it, the last work mode and the second
            // graphics button.
            if (!c.Card) {
                EXPECT_TRUE(child<QRadioButton>(dialog, "rbWorkMode3").isChecked());
                EXPECT_TRUE(child<QRadioButton>(dialog, "rbPcx1").isChecked());
            }
            child<QCheckBox>(dialog, "FormatCheckBox").setChecked(c.Format);
            child<QCheckBox>(dialog, "AnsiCheck").setChecked(true);
            child<QRadioButton>(dialog, "dlgAnsiChoice0").setChecked(true);
            child<QCheckBox>(dialog, "dlgVoidingStop").setChecked(false);
            EXPECT_FALSE(child<QSpinBox>(dialog, "VoidingStopEdit").isEnabled());
            QTest::mouseClick(&child<QPushButton>(dialog, "dlgButtonVCB"), Qt::LeftButton);
            const int result = press(dialog, QStringLiteral("BitBtnOk"));
            // Formatting is a request for one OK: the box is cleared afterwards whether the answer
            // was Yes, No or not needed.
            EXPECT_FALSE(child<QCheckBox>(dialog, "FormatCheckBox").isChecked());
            dialog.hide();
            return result;
        }));
        EXPECT_EQ(asked + (c.Answer != mrNone ? 1 : 0), m_messages.records().size());
        const QStringList printer = iniSection(settingsFile(file), QStringLiteral("PRINTER #1"));
        struct Value {
            const char* Key;
            const char* Text;
        };
        // "Work Mode" 3 and "Graphic in memory" 0 hold in the card cases too, because enabling the
        // buttons does not change the choice. The first ANSI button stores 4, and an unchecked
        // voiding stop stores 0.
        for (const Value& v :
             {Value{"MemoryCard", c.Card ? "1" : "0"}, Value{"Partition Memory", c.Partition},
              Value{"Image buffer", c.Image}, Value{"Systematic Memory Format", "0"},
              Value{"Ansi Choice", "4"}, Value{"Void Stop", "0"}, Value{"Speed", "1"},
              Value{"Work Mode", "3"}, Value{"Graphic in memory", "0"},
              Value{"Cut Adjust position", "100"}})
            EXPECT_EQ(QLatin1String(v.Text), valueOf(printer, QLatin1String(v.Key))) << v.Key;
        // The laser button toggles with every OK of this loop: off, on, off, on.
        laserOff = !laserOff;
        EXPECT_EQ(laserOff ? QStringLiteral("F") : QString(),
                  valueOf(printer, QStringLiteral("Laser Switch")));
    }
}

// ---- The TLP form ----

TEST_F(EplDialog, EveryTlpModelOffersItsMemoryChoicesAndCutsThePartitionToThem) {
    // One capacity button of a model. Capacity 0 means that the button is hidden, and its Fields
    // are then not looked at; an empty Fields list on a visible button means that it is shown but
    // disabled.
    struct Choice {
        const char* Caption;
        int Capacity;      // 0: hidden
        QList<int> Fields; // what the choice puts in; empty: the choice is disabled
    };
    struct Case {
        QStringList Models;
        int FieldMaximum;
        QList<Choice> Choices;
    };
    const QList<int> none{0, 0, 0, 0};
    // The partition of a choice never exceeds its capacity: 70 + 41 + 5 + 3 is 119 of 128, 188 +
    // 10 + 10 + 39 is 247 of 256, and the last two use 384 and 512 in full.
    const QList<Choice> small{{"128 Kb", 128, {70, 41, 5, 3}},
                              {"256 Kb", 256, {188, 10, 10, 39}},
                              {"384 Kb", 384, {230, 20, 20, 114}},
                              {"512 Kb", 512, {307, 30, 30, 145}}};
    // The same choices with the first one disabled, for two of the 300 dpi models. Its capacity
    // stays 128, so the button is still expected to be visible.
    QList<Choice> noFirst = small;
    noFirst[0].Fields.clear();
    const Case cases[] = {
        {{"TLP 2046 (200 dpi)", "TLP 2746 (200 dpi)", "TLP 2242 (200 dpi)", "TLP 2642 (200 dpi)",
          "TLP 2722 (200 dpi)", "TLP 2742 (200 dpi)"},
         512,
         small},
        {{"TLP 3642 (300 dpi)", "TLP 3742 (300 dpi)"}, 512, noFirst},
        {{"TLP 3842 (300 dpi)"},
         512,
         {{"512 Kb", 512, {307, 30, 30, 145}},
          // The model's image buffer of 614 stops at the form's limit.
          {"1 Mb", 1024, {512, 20, 20, 290}},
          {"384 Kb", 0, none},
          {"512 Kb", 0, none}}},
        {{"TLP 2824 (200 dpi)", "TLP 2844 (200 dpi)"},
         512,
         {{"279", 279, {220, 10, 10, 39}},
          {"558", 558, {353, 30, 30, 145}},
          {"384 Kb", 0, none},
          {"512 Kb", 0, none}}},
        {{"Strata (200 dpi)"},
         2048,
         {{"1 Mo", 1024, {512, 100, 100, 56}},
          {"2 Mo", 2048, {1024, 400, 400, 224}},
          {"384 Kb", 0, none},
          {"512 Kb", 0, none}}},
    };
    for (const Case& c : cases)
        for (const QString& model : c.Models) {
            SCOPED_TRACE(model.toStdString());
            ASSERT_TRUE(openDialog(model, 1, [&](QDialog& dialog) {
                dialog.show();
                // As designed: the printer partitions its memory itself, formatting every time.
                EXPECT_TRUE(child<QCheckBox>(dialog, "CheckAutoMem").isChecked());
                EXPECT_TRUE(child<QCheckBox>(dialog, "SystematicFormat").isChecked());
                EXPECT_FALSE(child<QCheckBox>(dialog, "SystematicFormat").isEnabled());
                EXPECT_FALSE(child<QPushButton>(dialog, "DefaultMemBtn").isEnabled());
                // The numbers a fresh form starts with are the same for all these models, even
                // where the first choice would put in others, as on the Strata with 512, 100, 100
                // and 56.
                EXPECT_EQ((QList<int>{70, 41, 5, 3}), memoryShown(dialog));
                // The offset follows the cutter.
                EXPECT_FALSE(child<QSpinBox>(dialog, "AdjustFeedPosEdit").isEnabled());
                child<QCheckBox>(dialog, "id_Cutter").click();
                EXPECT_TRUE(child<QSpinBox>(dialog, "AdjustFeedPosEdit").isEnabled());
                // The maximum is set for the model even while the fields are disabled, so it must
                // be right before the user takes over the memory.
                for (const char* field : MemoryFields) {
                    EXPECT_FALSE(child<QSpinBox>(dialog, field).isEnabled()) << field;
                    EXPECT_EQ(c.FieldMaximum, child<QSpinBox>(dialog, field).maximum()) << field;
                }
                manualMemory(dialog);
                for (const char* field : MemoryFields)
                    EXPECT_TRUE(child<QSpinBox>(dialog, field).isEnabled()) << field;
                EXPECT_TRUE(child<QCheckBox>(dialog, "SystematicFormat").isEnabled());
                // Checks all four buttons before any is clicked, including the hidden ones, which
                // keep their caption.
                for (int i = 0; i < 4; ++i) {
                    const Choice& choice = c.Choices[i];
                    SCOPED_TRACE(choice.Caption);
                    EXPECT_EQ(QLatin1String(choice.Caption), totalMemory(dialog, i).text());
                    EXPECT_EQ(choice.Capacity == 0, totalMemory(dialog, i).isHidden());
                    if (choice.Capacity != 0) {
                        EXPECT_EQ(!choice.Fields.isEmpty(), totalMemory(dialog, i).isEnabled());
                    }
                }
                // Each choice the user can make, the last first so that each one changes it.
                for (int i = 3; i >= 0; --i) {
                    const Choice& choice = c.Choices[i];
                    // Hidden and disabled choices are passed over: click() does nothing on a
                    // disabled button, so the checks below would look at the previous choice.
                    if (choice.Capacity == 0 || choice.Fields.isEmpty())
                        continue;
                    SCOPED_TRACE(choice.Caption);
                    totalMemory(dialog, i).click();
                    EXPECT_TRUE(totalMemory(dialog, i).isChecked());
                    EXPECT_EQ(choice.Fields, memoryShown(dialog));
                    // Raised to its limit, the image buffer takes what the others leave.
                    auto& image = child<QSpinBox>(dialog, "SpinEditImageBuffer");
                    // QSpinBox accepts its own maximum, and the form then cuts the value. For "256
                    // Kb" that leaves 256 - 10 - 10 - 39 = 197. For "1 Mb" on the TLP 3842 the
                    // rest would be 694, so the field's limit of 512 decides.
                    image.setValue(image.maximum());
                    EXPECT_EQ(std::min(c.FieldMaximum, choice.Capacity - choice.Fields[1] -
                                                           choice.Fields[2] - choice.Fields[3]),
                              image.value());
                    // "Default" brings the choice's partition back.
                    QTest::mouseClick(&child<QPushButton>(dialog, "DefaultMemBtn"), Qt::LeftButton);
                    EXPECT_EQ(choice.Fields, memoryShown(dialog));
                }
                dialog.hide();
                return int(QDialog::Rejected);
            }));
        }
    // Choosing capacities, cutting values and restoring defaults must all happen without a
    // question, over all the models above.
    EXPECT_EQ(0u, m_messages.records().size());
}

// Changes nearly every choice of the TLP form on four models without touching the partition, so OK
// must store all of it without asking. A second opening then checks the restored controls.
TEST_F(EplDialog, TheTlpFormStoresItsChoicesAndTheModelsSpeedCode) {
    struct Case {
        const char* Model;
        const char* Speed;
        const char* SpeedCode;
        const char* Detection;
        const char* Sensor;
        const char* Ribbon;
        bool Empty;
        bool PeelOff;
    };
    // The code stored for a speed depends on the model as well as the button: the fifth button of
    // the TLP 2046 stores 6, the fourth of the TLP 2844 stores 4. The detection buttons store the
    // number in their name, unlike those of the P form.
    for (const Case& c : {Case{"TLP 2046 (200 dpi)", "id_Vitesse4", "6", "id_detection1", "1",
                               "id_Ribbon0", false, true},
                          Case{"TLP 2844 (200 dpi)", "id_Vitesse3", "4", "id_detection2", "2",
                               "id_Ribbon1", false, false},
                          Case{"Strata (200 dpi)", "id_Vitesse1", "1", "id_detection0", "0",
                               "id_Ribbon1", true, false},
                          Case{"TLP 3742 (300 dpi)", "id_Vitesse0", "0", "id_detection2", "2",
                               "id_Ribbon1", false, false}}) {
        SCOPED_TRACE(c.Model);
        const TEplModelRow& row = *findEplModel(QLatin1String(c.Model));
        const QString file = QLatin1String(row.SettingsFile);
        // Known starting values for ribbon and issue mode decide what counts as a change later.
        // The speed 9 is none of the expected codes, so a correct one must have been written by
        // OK.
        setSetting(file, QStringLiteral("Ribbon"), QStringLiteral("1"));
        setSetting(file, QStringLiteral("Issue Mode"), QStringLiteral("C"));
        setSetting(file, QStringLiteral("Speed"), QStringLiteral("9"));
        // The partition the form shows: a new soft-fonts size alone is no new partition.
        setSetting(file, QStringLiteral("Image buffer"), QStringLiteral("70"));
        setSetting(file, QStringLiteral("graphic Memory"), QStringLiteral("41"));
        setSetting(file, QStringLiteral("Label Memory"), QStringLiteral("5"));
        ASSERT_TRUE(openDialog(QLatin1String(c.Model), 1, [&](QDialog& dialog) {
            dialog.show();
            child<QRadioButton>(dialog, c.Speed).click();
            child<QRadioButton>(dialog, c.Detection).click();
            child<QRadioButton>(dialog, c.Ribbon).click();
            child<QRadioButton>(dialog, c.Empty ? "id_LabelTransparent" : "id_LabelNormal").click();
            child<QComboBox>(dialog, "id_IssueMode").setCurrentIndex(c.PeelOff ? 1 : 0);
            child<QRadioButton>(dialog, "rbWorkMode1").click();
            child<QCheckBox>(dialog, "id_Cutter").click();
            child<QSpinBox>(dialog, "AdjustFeedPosEdit").setValue(122);
            child<QCheckBox>(dialog, "id_Retrait").click();
            child<QCheckBox>(dialog, "CheckBoxPerfPosition").click();
            child<QSpinBox>(dialog, "SpinEditMarkPerfDistance").setValue(7);
            child<QSpinBox>(dialog, "id_Voltage").setValue(13);
            child<QSpinBox>(dialog, "id_AjYAvance").setValue(21);
            child<QComboBox>(dialog, "DirectCmdEdit").setEditText(QStringLiteral("OD"));
            QTest::mouseClick(&child<QPushButton>(dialog, "id_TagRot2"), Qt::LeftButton);
            // The memory as it is, not formatted every time: no question.
            manualMemory(dialog);
            // Has to follow manualMemory: while the automatic memory is on this box is checked and
            // disabled, and a click on a disabled box is ignored. One click afterwards switches it
            // off.
            child<QCheckBox>(dialog, "SystematicFormat").click();
            child<QSpinBox>(dialog, "SpinEditCharMemory").setValue(2);
            const int result = press(dialog, QStringLiteral("BitBtnOk"));
            dialog.hide();
            return result;
        }));
        EXPECT_EQ(0u, m_messages.records().size());
        // A different ribbon, issue mode or label type sets "Printer Change Option". The TLP 2046
        // changes ribbon and issue mode and the Strata its label type, so both expect 1; the other
        // two only choose what is already stored and expect 0.
        const bool changed = c.Empty || c.PeelOff || QLatin1String(c.Ribbon) == "id_Ribbon0";
        const QStringList printer = iniSection(settingsFile(file), QStringLiteral("PRINTER #1"));
        struct Value {
            const char* Key;
            const char* Text;
        };
        for (const Value& v : {Value{"Speed", c.SpeedCode},
                               Value{"Sensor", c.Sensor},
                               Value{"Ribbon", QLatin1String(c.Ribbon) == "id_Ribbon0" ? "0" : "1"},
                               Value{"Label type", c.Empty ? "1" : "0"},
                               Value{"Issue Mode", c.PeelOff ? "N" : "C"},
                               Value{"Printer Change Option", changed ? "1" : "0"},
                               Value{"Work Mode", "1"},
                               Value{"Cutter", "1"},
                               Value{"Cut Adjust position", "122"},
                               Value{"Retrait", "1"},
                               Value{"Perforation Position", "1"},
                               Value{"Black Mark Perforation Distance", "7"},
                               Value{"Head Voltage", "13"},
                               Value{"Ajust Y Avance", "21"},
                               Value{"Set Printer Clock", "OD"},
                               Value{"Tag Rotation", "1"},
                               Value{"Partition Memory", "0"},
                               Value{"Auto Memory Settings", "0"},
                               Value{"Systematic Memory Format", "0"},
                               Value{"Image buffer", "70"},
                               Value{"graphic Memory", "41"},
                               Value{"Label Memory", "5"}})
            EXPECT_EQ(QLatin1String(v.Text), valueOf(printer, QLatin1String(v.Key))) << v.Key;
        // The controls are kept per model and printer, the soft fonts among them.
        const QStringList controls =
            iniSection(TControlStore::fileName(), row.DialogSection() + QStringLiteral(" #1"));
        EXPECT_EQ(QStringLiteral("2"), valueOf(controls, QStringLiteral("SpinEditCharMemory")));
        EXPECT_EQ(QStringLiteral("13"), valueOf(controls, QStringLiteral("id_Voltage")));
        openDialog(QLatin1String(c.Model), 1, [&](QDialog& dialog) {
            EXPECT_TRUE(child<QRadioButton>(dialog, c.Speed).isChecked());
            EXPECT_FALSE(child<QCheckBox>(dialog, "CheckAutoMem").isChecked());
            EXPECT_TRUE(child<QSpinBox>(dialog, "SpinEditImageBuffer").isEnabled());
            EXPECT_TRUE(child<QSpinBox>(dialog, "AdjustFeedPosEdit").isEnabled());
            EXPECT_EQ(c.PeelOff ? 1 : 0, child<QComboBox>(dialog, "id_IssueMode").currentIndex());
            return int(QDialog::Rejected);
        });
    }
    // A fifth speed the model hides leaves the stored speed alone.
    const QString file = QStringLiteral("TLP2844.ini");
    // The last argument is the printer number. Printer 2 is used because printer 1 was already
    // saved by the TLP 2844 case above.
    setSetting(file, QStringLiteral("Speed"), QStringLiteral("3"), 2);
    ASSERT_TRUE(openDialog(QStringLiteral("TLP 2844 (200 dpi)"), 2, [](QDialog& dialog) {
        // setChecked() works on a hidden button, so this reaches a state the user cannot click
        // into. The stored 3 must survive it, not be replaced by a code for a speed the model does
        // not offer.
        child<QRadioButton>(dialog, "id_Vitesse4").setChecked(true);
        manualMemory(dialog);
        child<QCheckBox>(dialog, "SystematicFormat").setChecked(false);
        return press(dialog, QStringLiteral("BitBtnOk"));
    }));
    EXPECT_EQ(QStringLiteral("3"),
              valueOf(iniSection(settingsFile(file), QStringLiteral("PRINTER #2")),
                      QStringLiteral("Speed")));
}

// Two questions can come up in one session: one when the automatic memory is switched on, the
// other on OK when the partition is a new one. The five cases combine their answers and check the
// fields, the questions and the stored settings.
TEST_F(EplDialog, TheTlpFormAsksBeforeTheMemoryIsPartitionedAnewOrLeftToThePrinter) {
    const QString model = QStringLiteral("TLP 2046 (200 dpi)");
    const QString file = QStringLiteral("TLP2046.ini");
    struct Case {
        const char* Name;
        int AutoAnswer;      // mrNone: the automatic memory stays off
        int PartitionAnswer; // mrNone: no question
    };
    // Stored: 100, 105, 5 on the first choice; the user picks "256 Kb" (188, 10, 10, 39). Yes
    // stores that partition, with the automatic memory when it was accepted; No keeps the
    // stored one and switches both boxes off.
    const Case cases[] = {
        {"new partition, Yes", mrNone, mrYes},
        {"new partition, No", mrNone, mrNo},
        {"automatic memory, Yes and Yes", mrYes, mrYes},
        {"automatic memory, Yes then No", mrYes, mrNo},
        {"automatic memory refused", mrNo, mrYes},
    };
    // Each case on a printer of its own, whose settings and controls start afresh.
    int32_t printer = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        ++printer;
        const bool yes = c.PartitionAnswer == mrYes;
        // After No the first three fields return to the stored 100, 105 and 5, but the soft-fonts
        // field keeps the 39 of the chosen "256 Kb". It is not among the stored partition
        // settings, so there is no older value to return to.
        const QList<int> shown = yes ? QList<int>{188, 10, 10, 39} : QList<int>{100, 105, 5, 39};
        // The automatic memory is stored only when both questions got a Yes. A No to the partition
        // takes back an automatic memory that was accepted a moment earlier.
        const char* automatic = yes && c.AutoAnswer == mrYes ? "1" : "0";
        // Cleared for each case, so that the texts compared below belong to this case alone.
        m_messages.clear();
        setSetting(file, QStringLiteral("Image buffer"), QStringLiteral("100"), printer);
        setSetting(file, QStringLiteral("graphic Memory"), QStringLiteral("105"), printer);
        setSetting(file, QStringLiteral("Label Memory"), QStringLiteral("5"), printer);
        // The stored capacity is the index of the choice, here the first. It ends up as 1 in all
        // five cases: even a No to the new partition keeps the capacity the user picked.
        setSetting(file, QStringLiteral("total Memory"), QStringLiteral("0"), printer);
        QStringList asked;
        if (c.AutoAnswer != mrNone) {
            // Answers are queued in the order of the questions: the automatic memory asks at its
            // click, the partition only at OK.
            m_messages.queueAnswer(c.AutoAnswer);
            asked << QStringLiteral("La gestion automatique de la mémoire");
        }
        if (c.PartitionAnswer != mrNone) {
            m_messages.queueAnswer(c.PartitionAnswer);
            asked << QStringLiteral("Les opérations de configuration");
        }
        ASSERT_TRUE(openDialog(model, printer, [&](QDialog& dialog) {
            dialog.show();
            manualMemory(dialog);
            // Comes after manualMemory, which enables the box, and switches it off. If it is found
            // on again below, accepting the automatic memory did that.
            child<QCheckBox>(dialog, "SystematicFormat").click();
            totalMemory(dialog, 1).click();
            auto& automaticBox = child<QCheckBox>(dialog, "CheckAutoMem");
            if (c.AutoAnswer != mrNone) {
                automaticBox.click();
                const bool accepted = c.AutoAnswer == mrYes;
                // Accepting locks the memory fields, the default button and the format box, the
                // last one checked. Refusing puts the box back to off and leaves everything
                // editable.
                EXPECT_EQ(accepted, automaticBox.isChecked());
                EXPECT_EQ(!accepted, child<QSpinBox>(dialog, "SpinEditImageBuffer").isEnabled());
                EXPECT_EQ(!accepted, child<QPushButton>(dialog, "DefaultMemBtn").isEnabled());
                EXPECT_EQ(accepted, child<QCheckBox>(dialog, "SystematicFormat").isChecked());
                EXPECT_EQ(!accepted, child<QCheckBox>(dialog, "SystematicFormat").isEnabled());
            }
            const int result = press(dialog, QStringLiteral("BitBtnOk"));
            EXPECT_EQ(shown, memoryShown(dialog));
            // After No the form must be back under the user's control, with both boxes off and the
            // fields enabled, even if the automatic memory had just locked them.
            if (!yes) {
                EXPECT_FALSE(automaticBox.isChecked());
                EXPECT_FALSE(child<QCheckBox>(dialog, "SystematicFormat").isChecked());
                EXPECT_TRUE(child<QSpinBox>(dialog, "SpinEditImageBuffer").isEnabled());
            }
            dialog.hide();
            return result;
        }));
        EXPECT_EQ(0u, m_messages.pendingAnswers());
        QStringList texts = m_messages.texts();
        // Guards the loop below, which indexes both lists with the same counter.
        ASSERT_EQ(asked.size(), texts.size());
        for (int i = 0; i < asked.size(); ++i) {
            EXPECT_TRUE(texts[i].startsWith(asked[i])) << texts[i].toStdString();
            EXPECT_TRUE(texts[i].contains(QStringLiteral("\n\r")));
            EXPECT_EQ(mbYesNo, m_messages.records()[static_cast<size_t>(i)].buttons);
        }
        const QStringList stored =
            iniSection(settingsFile(file), QStringLiteral("PRINTER #%1").arg(printer));
        const QString image = QString::number(shown[0]);
        // The automatic memory and the systematic format share one expected value, since the first
        // forces the second and all other cases have both off.
        const std::pair<const char*, QString> expected[] = {
            {"Partition Memory", yes ? "1" : "0"},
            {"Auto Memory Settings", automatic},
            {"Systematic Memory Format", automatic},
            {"Image buffer", image},
            {"graphic Memory", QString::number(shown[1])},
            {"Label Memory", QString::number(shown[2])},
            {"total Memory", "1"}};
        for (const auto& [key, value] : expected)
            EXPECT_EQ(value, valueOf(stored, QLatin1String(key))) << key;
        // What the fields showed after OK is what the next opening shows.
        EXPECT_EQ(image, valueOf(iniSection(TControlStore::fileName(),
                                            QStringLiteral("DLG_TLP2046 #%1").arg(printer)),
                                 QStringLiteral("SpinEditImageBuffer")));
    }
}

// Saves the "2 Mo" choice of the Strata and opens the dialog again. Its image buffer of 1024 is
// twice the limit of 512 the other TLP models have.
TEST_F(EplDialog, TheStrataKeepsPartitionsBeyondTheFormsOwnLimit) {
    const QString strata = QStringLiteral("Strata (200 dpi)");
    // Answers the partition question that OK asks for the new partition.
    m_messages.queueAnswer(mrYes);
    ASSERT_TRUE(openDialog(strata, 1, [](QDialog& dialog) {
        dialog.show();
        manualMemory(dialog);
        child<QCheckBox>(dialog, "SystematicFormat").click();
        totalMemory(dialog, 1).click();
        const int result = press(dialog, QStringLiteral("BitBtnOk"));
        dialog.hide();
        return result;
    }));
    EXPECT_EQ(QStringLiteral("1024"), valueOf(iniSection(settingsFile(QStringLiteral("Strat.Ini")),
                                                         QStringLiteral("PRINTER #1")),
                                              QStringLiteral("Image buffer")));
    openDialog(strata, 1, [](QDialog& dialog) {
        // QSpinBox cuts a value to its current maximum when it is set. The 1024 therefore comes
        // back only if the model's limit of 2048 is in place before the stored controls are
        // loaded.
        EXPECT_EQ((QList<int>{1024, 400, 400, 224}), memoryShown(dialog));
        EXPECT_TRUE(totalMemory(dialog, 1).isChecked());
        return int(QDialog::Rejected);
    });
}

TEST_F(EplDialog, TheFormsStayWholeWithALargerFont) {
    vantu::testing::ScopedFontScale larger(1.25);
    // One model for each of the four forms: Companion, P, QB and TLP.
    for (const char* model :
         {"Companion+ (200 dpi)", "Orion (200 dpi)", "QB-450 (300 dpi)", "TLP 2844 (200 dpi)"})
        openDialog(QLatin1String(model), 1, [](QDialog& dialog) {
            EXPECT_EQ(QStringList(), vantu::testing::cutTexts(dialog));
            drvdialogs::testing::shootPages(dialog);
            return int(QDialog::Rejected);
        });
}

// OK of a TLP 2844 whose files cannot be written says which and stays open.
TEST_F(EplDialog, AnOkWhoseFilesCannotBeWrittenSaysWhichAndStaysOpen) {
    // The helper gets a function that opens the dialog, so it can drive the openings itself,
    // together with the file concerned, the control to change, the key that control is stored
    // under, and the value to use.
    drvdialogs::testing::checkSavingRoad(
        {[this](const drvdialogs::TDialogRunner& Drive) {
             return openDialog(QStringLiteral("TLP 2844 (200 dpi)"), 1, Drive);
         },
         settingsFile(QStringLiteral("TLP2844.ini")), "id_Voltage", "Head Voltage", 5},
        m_messages);
}

} // namespace

} // namespace vantu::epl::testing

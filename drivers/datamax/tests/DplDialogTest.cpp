/*
 * Runs the real settings dialog of the printer models and checks both what it shows and what it
 * leaves on disk. Each test hands openDialog a lambda that works on the live dialog, and the
 * lambda's return value decides how the dialog closes. An OK feeds two places: the model's
 * settings file, with one section per printer, and the control store, which keeps the state of the
 * controls. Later openings in the same test read that state back, so the order of the openings
 * matters. The cutter and format-operation rules are also tested directly, without a dialog.
 */
#include "DplTest.h"
#include "common/zUtils.h"
#include "drivers/datamax/DplDialogRules.h"
#include "drivers/engine/dialogs/ControlStore.h"
#include "drivers/engine/dialogs/RadioGroup.h"
#include "drivers/engine/dialogs/VariantApplier.h"
#include "drivers/engine/dialogs/testing/DialogTesting.h"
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

namespace vantu::datamax::testing {

namespace {

using drvdialogs::TControlStore;
using drvdialogs::TRadioGroup;
using drvdialogs::testing::child;
using drvdialogs::testing::iniSection;
using drvdialogs::testing::listItems;
using drvdialogs::testing::press;
using drvdialogs::testing::valueOf;

// Checks inside a Drive lambda run only if a dialog appears, so a test that depends on them also
// has to look at the result of openDialog.
class DplDialog : public DplTest {
protected:
    // Opens the settings dialog of the model for the printer through the driver interface;
    // Drive works on the real dialog and answers how it closes. False when no dialog came.
    bool openDialog(const QString& Model, int32_t Printer, const drvdialogs::TDialogRunner& Drive) {
        return drvdialogs::testing::openSettingsDialog(*newDriver(), Model, Printer, Drive);
    }
    // The lines come back as "key=value" and belong to one printer. The same file holds a section
    // for each printer number, so a test on printer 2 must pass the number.
    QStringList printerSection(const QString& File, int32_t Printer = 1) {
        return iniSection(settingsFile(File), QStringLiteral("PRINTER #%1").arg(Printer));
    }
};

// The controls a dialog variant hides.
const QStringList AllegroHidden{"id_TagRot0", "id_TagRot2", "FormatOperationRG"};
// Built from AllegroHidden, which must stay defined above it: globals of one source file are
// initialised in the order they are written. Being a superset, it also serves as the full list of
// controls to examine for every variant.
const QStringList ProdigyHidden =
    AllegroHidden + QStringList{"DoubleBufCheckBox", "AdjustFeedPosEdit", "Label13",
                                "Label18",           "id_Detection",      "id_FeedLabel",
                                "id_Cutter",         "id_CutAtEnd",       "id_QuantityToCut",
                                "LblQuantityToCut"};
// Expected for the models whose page feed range has 0 as its first value. The entries are compared
// as exact text, so the padding counts, and 2.5 ips has to read 63 although it is 63.5 mm.
const QStringList PresetPageFeed{"2.0  (ips) / 51  (mms)", "2.5  (ips) / 63  (mms)",
                                 "3.0  (ips) / 76  (mms)", "3.5  (ips) / 89  (mms)",
                                 "4.0  (ips) / 102 (mms)", "4.5  (ips) / 114 (mms)",
                                 "5.0  (ips) / 127 (mms)"};

// Goes through the whole model table, so a new row is covered as soon as it is added. The expected
// values come from the row itself; the literal lists are checked in the next test.
TEST_F(DplDialog, EveryModelShowsItsCaptionListsAndVariant) {
    for (const TDplModelRow& row : dplModels()) {
        const QString name = QLatin1String(row.DisplayName);
        SCOPED_TRACE(row.DisplayName);
        const bool shown = openDialog(name, 1, [&](QDialog& dialog) {
            const QString head = row.Dialog.Caption == TCaptionForm::B
                                     ? QStringLiteral("Printer parameters")
                                     : QStringLiteral("Param\u00E8tres de l'imprimante");
            EXPECT_EQ(head + QLatin1Char(' ') + name, dialog.windowTitle());
            EXPECT_EQ(name, child<QLabel>(dialog, "LabelNameDriver").text());
            EXPECT_EQ(row.Dialog.Print.Entries(), listItems(dialog, "PrintingSpeedCBox"));
            EXPECT_EQ(row.Dialog.Feed.Entries(), listItems(dialog, "FeedSpeedCBox"));
            EXPECT_EQ(row.Dialog.Backup.Entries(), listItems(dialog, "BackupSpeedCBox"));
            // A first value of 0 means the row has no page feed range of its own, and calling
            // Entries() is then skipped in favour of the preset list.
            EXPECT_EQ(row.Dialog.PageFeed.First == 0 ? PresetPageFeed
                                                     : row.Dialog.PageFeed.Entries(),
                      listItems(dialog, "PageFeedSpeedCBox"));
            EXPECT_EQ(row.Dialog.Voltage30 ? 30 : 20,
                      child<QSpinBox>(dialog, "id_Voltage").maximum());
            // Standard hides nothing, Allegro the three controls of its list, and Prodigy those
            // three and its own.
            const QStringList hidden = row.Dialog.Variant == TDialogVariant::Prodigy ? ProdigyHidden
                                       : row.Dialog.Variant == TDialogVariant::Allegro
                                           ? AllegroHidden
                                           : QStringList();
            // Walks the longest list for every variant, so a control that should be shown is
            // checked as well: on an Allegro, id_Cutter must not be hidden. isHidden() tells an
            // explicitly hidden control from one that is merely not on screen yet, which
            // isVisible() would not.
            for (const QString& control : ProdigyHidden)
                EXPECT_EQ(hidden.contains(control),
                          child<QWidget>(dialog, control.toLatin1().constData()).isHidden())
                    << control.toStdString();
            const bool standard = row.Dialog.Variant == TDialogVariant::Standard;
            EXPECT_EQ(standard, child<QWidget>(dialog, "FormatOperationRG").isEnabled());
            // Only the standard variant offers the fourth memory module. The column count follows
            // a different split: Prodigy alone uses one column, while Allegro shares two with the
            // standard form.
            auto& modules = child<TRadioGroup>(dialog, "MemModRadioGroup");
            EXPECT_EQ(standard ? 4 : 3, modules.count());
            EXPECT_EQ(row.Dialog.Variant == TDialogVariant::Prodigy ? 1 : 2, modules.columns());
            // Every list opens on an entry.
            for (const char* list :
                 {"PrintingSpeedCBox", "FeedSpeedCBox", "BackupSpeedCBox", "PageFeedSpeedCBox"})
                EXPECT_EQ(0, child<QComboBox>(dialog, list).currentIndex()) << list;
            EXPECT_EQ(QStringLiteral("0D"), child<QComboBox>(dialog, "EndCmdCBox").currentText());
            // Closing as rejected keeps the round free of side effects, which the file checks
            // after the dialog rely on.
            return int(QDialog::Rejected);
        });
        // Without this check a model whose dialog never came up would pass, since none of the
        // expectations in the lambda would have run.
        EXPECT_TRUE(shown);
        EXPECT_FALSE(QFile::exists(settingsFile(QLatin1String(row.SettingsFile))));
    }
    EXPECT_FALSE(QFile::exists(TControlStore::fileName()));
}

// Literal expectations, independent of the model table, so a wrong range in the table shows up
// here.
TEST_F(DplDialog, TheListsOfTheModelsTheUsersNamed) {
    struct Case {
        const char* Model;
        const char* List;
        int Count;
        const char* First;
        const char* Last;
    };
    // The counts follow from half-inch steps: 2.0 to 12.0 ips gives (12.0 - 2.0) / 0.5 + 1 = 21
    // entries, and 3.5 to 10.0 gives 14. The spacing around the last entry differs between models
    // and is part of the compared text.
    const Case cases[] = {
        {"I4212 (203 dpi)", "PageFeedSpeedCBox", 21, "2.0  (ips) / 51  (mms)",
         "12.0  (ips) / 305 (mms)"},
        {"Prodigy (152 dpi)", "BackupSpeedCBox", 1, "3.0  (ips) / 76  (mms)",
         "3.0  (ips) / 76  (mms)"},
        {"Prodigy (203 dpi)", "PrintingSpeedCBox", 7, "1.0  (ips) / 25  (mms)",
         "4.0  (ips) / 102 (mms)"},
        {"DMX 600 (300 dpi)", "FeedSpeedCBox", 17, "2.0  (ips) / 51  (mms)",
         "10.0 (ips)/ 254 (mms)"},
        {"W6208 (200 dpi)", "PageFeedSpeedCBox", 17, "2.0  (ips) / 51  (mms)",
         "10.0 (ips) / 254 (mms)"},
        {"ST3210 (203 dpi)", "FeedSpeedCBox", 14, "3.5  (ips) / 89  (mms)",
         "10.0  (ips) / 254 (mms)"},
    };
    for (const Case& c : cases) {
        EXPECT_TRUE(openDialog(QLatin1String(c.Model), 1, [&](QDialog& dialog) {
            const QStringList items = listItems(dialog, c.List);
            EXPECT_EQ(c.Count, items.size()) << c.Model;
            // value() returns an empty string for an index outside the list, so an empty list ends
            // in failed expectations and not in an access out of range.
            EXPECT_EQ(QLatin1String(c.First), items.value(0)) << c.Model;
            EXPECT_EQ(QLatin1String(c.Last), items.value(items.size() - 1)) << c.Model;
            return int(QDialog::Rejected);
        }));
    }
    // "D425 (203 dpi)" shows the dialog of "Ovation (203 dpi)" under its own name.
    QStringList ovation;
    // This opening has to come first: it captures the list that the D425 dialog is compared with.
    openDialog(QStringLiteral("Ovation (203 dpi)"), 1, [&](QDialog& dialog) {
        ovation = listItems(dialog, "PrintingSpeedCBox");
        return int(QDialog::Rejected);
    });
    openDialog(QStringLiteral("D425 (203 dpi)"), 1, [&](QDialog& dialog) {
        EXPECT_EQ(ovation, listItems(dialog, "PrintingSpeedCBox"));
        EXPECT_TRUE(dialog.windowTitle().endsWith(QStringLiteral(" D425 (203 dpi)")));
        return int(QDialog::Rejected);
    });
}

// Shows that the letter follows the speed and not the position in the list: index 0 gives A, F or
// E depending on where the model's list starts.
TEST_F(DplDialog, TheChosenEntrySendsTheLetterOfItsSpeed) {
    struct Case {
        const char* Model;
        const char* File;
        const char* List;
        int Index;
        const char* Key;
        char Letter;
    };
    // The letters count half-inch steps from A at 1.0 ips. The ST3210 feed list starts at 3.5,
    // five steps up, hence F; entry 20 of the I4212 page feed list is 12.0, 22 steps up, hence W.
    const Case cases[] = {
        {"E4203 (203 dpi)", "E4203.Ini", "PrintingSpeedCBox", 0, "Speed", 'A'},
        {"ST3210 (203 dpi)", "ST3210.Ini", "FeedSpeedCBox", 0, "Feed Speed", 'F'},
        {"Prodigy (152 dpi)", "Pro152", "BackupSpeedCBox", 0, "BackUp Speed", 'E'},
        {"DMX 400 (203 dpi)", "Dmx400.Ini", "PrintingSpeedCBox", 2, "Speed", 'E'},
        {"I4212 (203 dpi)", "I4212.Ini", "PageFeedSpeedCBox", 20, "Page Feed Speed", 'W'},
        {"Allegro (203 dpi)", "Alg.Ini", "PageFeedSpeedCBox", 6, "Page Feed Speed", 'I'},
        {"XL (203 dpi)", "XL.Ini", "FeedSpeedCBox", 3, "Feed Speed", 'D'},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Model);
        openDialog(QLatin1String(c.Model), 1, [&](QDialog& dialog) {
            child<QComboBox>(dialog, c.List).setCurrentIndex(c.Index);
            return press(dialog, QStringLiteral("BitBtnOk"));
        });
        // The file keeps the letter as its decimal character code, so A is expected as the text
        // 65.
        EXPECT_EQ(QString::number(int(c.Letter)),
                  valueOf(printerSection(QLatin1String(c.File)), QLatin1String(c.Key)));
    }
}

// Sets one control of each kind, presses OK, then checks the printer data, the stored controls and
// the command catalogue in turn, and finally a second opening that reads them back.
TEST_F(DplDialog, OkWritesThePrinterDataTheControlsAndTheCatalogue) {
    ASSERT_TRUE(openDialog(QStringLiteral("E4203 (203 dpi)"), 1, [](QDialog& dialog) {
        dialog.show();
        // A spin box clamps to its maximum, so reading 30 back later also proves that this model
        // accepts 30 and not just 20.
        child<QSpinBox>(dialog, "id_Voltage").setValue(30);
        // The cutter has to be switched on first, because the two controls below are disabled
        // without it and a click on a disabled box does nothing.
        child<QCheckBox>(dialog, "id_Cutter").click();
        EXPECT_TRUE(child<QCheckBox>(dialog, "id_CutAtEnd").isEnabled());
        EXPECT_TRUE(child<QSpinBox>(dialog, "id_QuantityToCut").isEnabled());
        // The 7 is entered while cutting at the end is still off. Ticking id_CutAtEnd next takes
        // the quantity out of use, which is why the file must hold 0 for it.
        child<QSpinBox>(dialog, "id_QuantityToCut").setValue(7);
        child<QCheckBox>(dialog, "id_CutAtEnd").click();
        child<TRadioGroup>(dialog, "MemModRadioGroup").setItemIndex(2);
        child<TRadioGroup>(dialog, "FormatOperationRG").setItemIndex(3);
        // Clearing all memory includes the plain clearing, so the other box loses its tick and is
        // locked; Clear Memory is therefore expected as 0 below.
        child<QCheckBox>(dialog, "ClearAllMemCheckBox").click();
        EXPECT_FALSE(child<QCheckBox>(dialog, "ClearMemCheckBox").isChecked());
        EXPECT_FALSE(child<QCheckBox>(dialog, "ClearMemCheckBox").isEnabled());
        QTest::mouseClick(&child<QPushButton>(dialog, "id_TagRot2"), Qt::LeftButton);
        // The text serves twice: as the current command it goes to Set Printer Clock, and the Add
        // button puts it into the catalogue.
        child<QComboBox>(dialog, "HoroDateEdit").setEditText(QStringLiteral("^BZ"));
        QTest::mouseClick(&child<QPushButton>(dialog, "AddCmdListBtn"), Qt::LeftButton);
        return press(dialog, QStringLiteral("BitBtnOk"));
    }));
    const QStringList printer = printerSection(QStringLiteral("E4203.Ini"));
    QStringList keys;
    for (const QString& line : printer)
        keys << line.section(QLatin1Char('='), 0, 0);
    // Both lists are sorted, so the order in the file is free, but a missing, extra or repeated
    // key fails the comparison.
    keys.sort();
    // These are the literal keys of the settings file. Their spelling and letter case, as in
    // "Ajust X Avance" or "graphic Memory", must match what is written.
    QStringList expected{"Tag Rotation",
                         "Printer Format Name",
                         "Issue Mode",
                         "Ribbon",
                         "Cutter",
                         "Cut at end",
                         "Cutter Quantity",
                         "Head Voltage",
                         "Ajust X Avance",
                         "Ajust Y Avance",
                         "Speed",
                         "Feed Speed",
                         "BackUp Speed",
                         "Page Feed Speed",
                         "Sensor",
                         "Image buffer",
                         "Partition Memory",
                         "Label Memory",
                         "graphic Memory",
                         "total Memory",
                         "Auto Memory Settings",
                         "Systematic Memory Format",
                         "Retrait",
                         "Black Mark Perforation Distance",
                         "Perforation Position",
                         "Label type",
                         "Work Mode",
                         "Set Printer Clock",
                         "Printer Change Option",
                         "Cut Adjust position",
                         "Format Operation",
                         "Feed Label",
                         "Status Response",
                         "Double Buffer",
                         "Pause Each Label",
                         "Zero Check",
                         "Control Code",
                         "dwSize",
                         "dhSize",
                         "Used GraphForm",
                         "Memory Module",
                         "Clear Memory",
                         "Clear All Memory",
                         "Top of Form",
                         "Form Stop Position",
                         "Caracter Set"};
    expected.sort();
    EXPECT_EQ(expected, keys);
    struct Value {
        const char* Key;
        const char* Text;
    };
    // Several values are translated on the way from control to file: module index 2 becomes 67,
    // format operation index 3 becomes 5, and the first printing speed becomes 65.
    for (const Value& v :
         {Value{"Head Voltage", "30"}, Value{"Cut at end", "1"}, Value{"Cutter Quantity", "0"},
          Value{"Memory Module", "67"}, Value{"Format Operation", "5"}, Value{"Clear Memory", "0"},
          Value{"Clear All Memory", "1"}, Value{"Set Printer Clock", "^BZ"},
          Value{"Tag Rotation", "1"}, Value{"Double Buffer", "d"}, Value{"Speed", "65"},
          Value{"Ribbon", "1"}, Value{"Sensor", "1"}, Value{"Used GraphForm", "1"},
          Value{"Printer Format Name", "(Aucun format)"}})
        EXPECT_EQ(QLatin1String(v.Text), valueOf(printer, QLatin1String(v.Key))) << v.Key;
    EXPECT_EQ(QStringLiteral("1"), valueOf(printer, QStringLiteral("Cutter")));

    const QStringList controls =
        iniSection(TControlStore::fileName(), QStringLiteral("DLG_E4203 #1"));
    // The number of stored controls is fixed here, so adding a control to the store or dropping
    // one means changing this count.
    EXPECT_EQ(30, controls.size());
    // The store keeps the state of the controls, not the printer values: the module group is its
    // index 2 where the settings file has 67, and a speed list is the text of its entry.
    for (const Value& v :
         {Value{"id_Voltage", "30"}, Value{"id_Cutter", "1"}, Value{"id_CutAtEnd", "1"},
          Value{"MemModRadioGroup", "2"}, Value{"ClearMemCheckBox", "0"},
          Value{"PrintingSpeedCBox", "1.0  (ips) / 25  (mms)"}, Value{"EndCmdCBox", "0D"}})
        EXPECT_EQ(QLatin1String(v.Text), valueOf(controls, QLatin1String(v.Key))) << v.Key;
    // The entries of the editable list have a section of their own, named after the control below
    // the dialog's section and numbered from 0.
    EXPECT_EQ(QStringList{"0=^BZ"}, iniSection(TControlStore::fileName(),
                                               QStringLiteral("DLG_E4203 #1\\HoroDateEdit.Items")));

    // The next opening shows what was kept, and a one-character command is no command.
    openDialog(QStringLiteral("E4203 (203 dpi)"), 1, [](QDialog& dialog) {
        EXPECT_EQ(30, child<QSpinBox>(dialog, "id_Voltage").value());
        EXPECT_TRUE(child<QCheckBox>(dialog, "id_CutAtEnd").isChecked());
        // The rotation chosen before is now the current one, and its button is disabled to show
        // it.
        EXPECT_FALSE(child<QPushButton>(dialog, "id_TagRot2").isEnabled());
        EXPECT_EQ(QStringList{"^BZ"}, listItems(dialog, "HoroDateEdit"));
        child<QComboBox>(dialog, "HoroDateEdit").setEditText(QStringLiteral("A"));
        return press(dialog, QStringLiteral("BitBtnOk"));
    });
    // The first OK left ^BZ under this key, so an empty value proves that the short text replaced
    // the old command and was not just ignored.
    EXPECT_EQ(QString(), valueOf(printerSection(QStringLiteral("E4203.Ini")),
                                 QStringLiteral("Set Printer Clock")));
}

// An OK first creates both files as a baseline. Two openings that end without OK must then leave
// them byte for byte the same, and an OK for printer 2 must leave the values of printer 1 alone.
TEST_F(DplDialog, CancelWritesNothingAndEachPrinterKeepsItsOwnControls) {
    openDialog(QStringLiteral("Allegro (203 dpi)"), 1, [](QDialog& dialog) {
        child<QSpinBox>(dialog, "id_Voltage").setValue(15);
        return press(dialog, QStringLiteral("BitBtnOk"));
    });
    const QByteArray model = vantu::testing::fileBytes(settingsFile(QStringLiteral("Alg.Ini")));
    const QByteArray controls = vantu::testing::fileBytes(TControlStore::fileName());
    // Two empty files would compare equal later and prove nothing, so the test stops here if the
    // baseline was not written.
    ASSERT_FALSE(model.isEmpty());
    ASSERT_FALSE(controls.isEmpty());
    QList<QUrl> help;
    // Records the address in place of opening a help viewer. The lambda refers to the local list,
    // so the previous opener must be back before this function returns.
    const THelpOpener previous = setHelpOpener([&](const QUrl& Url) {
        help << Url;
        return true;
    });
    for (const char* button : {"BitBtnCancel", "BitBtnHelp"}) {
        openDialog(QStringLiteral("Allegro (203 dpi)"), 1, [&](QDialog& dialog) {
            // In the second round this also shows that the 5 set and abandoned in the first round
            // was not kept.
            EXPECT_EQ(15, child<QSpinBox>(dialog, "id_Voltage").value());
            child<QSpinBox>(dialog, "id_Voltage").setValue(5);
            child<QComboBox>(dialog, "HoroDateEdit").setEditText(QStringLiteral("~JC"));
            QTest::mouseClick(&child<QPushButton>(dialog, "AddCmdListBtn"), Qt::LeftButton);
            // Help stays open in this dialog; closing it then is Cancel.
            press(dialog, QLatin1String(button));
            // The result of press is dropped because Help does not close the dialog; both rounds
            // end as rejected.
            return int(QDialog::Rejected);
        });
        EXPECT_EQ(model, vantu::testing::fileBytes(settingsFile(QStringLiteral("Alg.Ini"))));
        EXPECT_EQ(controls, vantu::testing::fileBytes(TControlStore::fileName()));
    }
    // Restored before the next ASSERT, which leaves the function on failure and would otherwise
    // keep an opener that refers to a dead list.
    setHelpOpener(previous);
    // Help opened the form's topic.
    ASSERT_EQ(1, help.size());
    EXPECT_TRUE(help[0].toString().endsWith(QStringLiteral("/html/hs100.htm")))
        << help[0].toString().toStdString();
    // Printer 2 has saved nothing yet, so it must open on 10 and not on the 15 kept for printer 1.
    openDialog(QStringLiteral("Allegro (203 dpi)"), 2, [](QDialog& dialog) {
        EXPECT_EQ(10, child<QSpinBox>(dialog, "id_Voltage").value());
        return press(dialog, QStringLiteral("BitBtnOk"));
    });
    EXPECT_EQ(QStringLiteral("15"),
              valueOf(iniSection(TControlStore::fileName(), QStringLiteral("DLG_Alg #1")),
                      QStringLiteral("id_Voltage")));
    EXPECT_EQ(QStringLiteral("10"),
              valueOf(iniSection(TControlStore::fileName(), QStringLiteral("DLG_Alg #2")),
                      QStringLiteral("id_Voltage")));
    // The settings file needs the same separation as the control store: the OK for printer 2 adds
    // its own section and leaves the 15 of printer 1.
    EXPECT_EQ(QStringLiteral("15"), valueOf(printerSection(QStringLiteral("Alg.Ini"), 1),
                                            QStringLiteral("Head Voltage")));
    EXPECT_EQ(QStringLiteral("10"), valueOf(printerSection(QStringLiteral("Alg.Ini"), 2),
                                            QStringLiteral("Head Voltage")));
}

// Tests the rules as plain functions over all four combinations of the two boxes, always with an
// entered quantity of 7.
TEST(DplDialogRules, CutterControlsAndValues) {
    struct Case {
        bool Cutter, CutAtEnd;
        bool AtEndEnabled, QuantityEnabled;
        bool SavedAtEnd;
        int32_t SavedQuantity;
    };
    // Only a cutter without cutting at the end keeps the 7. Cutting at the end without a cutter is
    // saved as off, and the quantity becomes 0 in the three other cases.
    for (const Case& c :
         {Case{false, false, false, false, false, 0}, Case{false, true, false, false, false, 0},
          Case{true, false, true, true, false, 7}, Case{true, true, true, false, true, 0}}) {
        const TDplCutterState state = dplCutterState(c.Cutter, c.CutAtEnd);
        EXPECT_EQ(c.AtEndEnabled, state.CutAtEndEnabled);
        EXPECT_EQ(c.QuantityEnabled, state.QuantityEnabled);
        const TDplCutterValues values = dplCutterValues(c.Cutter, c.CutAtEnd, 7);
        EXPECT_EQ(c.Cutter, values.Cutter);
        EXPECT_EQ(c.SavedAtEnd, values.CutAtEnd);
        EXPECT_EQ(c.SavedQuantity, values.Quantity);
    }
    // Indexes 0 to 3 map to 1, 2, 3 and 5, with 4 left out; -1, no choice, returns the second
    // argument, here 9. The outer parentheses are needed because the macro would split its
    // arguments at the commas inside the braces.
    EXPECT_EQ((std::vector<int32_t>{1, 2, 3, 5, 9}),
              (std::vector<int32_t>{dplFormatOperation(0, 9), dplFormatOperation(1, 9),
                                    dplFormatOperation(2, 9), dplFormatOperation(3, 9),
                                    dplFormatOperation(-1, 9)}));
}

TEST_F(DplDialog, TheFormStaysWholeWithALargerFont) {
    // A named object, so that the larger scale is in force while the dialog is built and measured;
    // a temporary would be gone before the opening.
    vantu::testing::ScopedFontScale larger(1.25);
    openDialog(QStringLiteral("I4212 (203 dpi)"), 1, [](QDialog& dialog) {
        // Compared with an empty list and not by count, so a failure prints the texts that no
        // longer fit.
        EXPECT_EQ(QStringList(), vantu::testing::cutTexts(dialog));
        drvdialogs::testing::shootPages(dialog);
        return int(QDialog::Rejected);
    });
}

// OK of a DMX 400 whose files cannot be written says which and stays open.
TEST_F(DplDialog, AnOkWhoseFilesCannotBeWrittenSaysWhichAndStaysOpen) {
    // The shared check receives a function that opens the dialog, so it can do so itself with the
    // model and printer already fixed. The control and the settings key passed with it stand for
    // the same value, the head voltage.
    drvdialogs::testing::checkSavingRoad(
        {[this](const drvdialogs::TDialogRunner& Drive) {
             return openDialog(QStringLiteral("DMX 400 (203 dpi)"), 1, Drive);
         },
         settingsFile(QStringLiteral("Dmx400.Ini")), "id_Voltage", "Head Voltage", 5},
        m_messages);
}

} // namespace

} // namespace vantu::datamax::testing

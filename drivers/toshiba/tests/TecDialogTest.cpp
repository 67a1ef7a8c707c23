/*
 * Drives the settings dialogs of the TEC models as a user would and checks what reaches the disk.
 * A test opens a dialog through the driver and hands over a function that looks at or changes the
 * controls and returns the dialog's result; afterwards the test reads the files. OK writes to two
 * places: the model's own settings file, by setting name under "PRINTER #1", and a control store
 * shared by the models, by control name under the dialog section and printer number. Expected
 * lists and file names come from the model table and dialogRow, so these tests show that the forms
 * follow the table, while the tests with written-out values pin the values themselves.
 */
#include "TecTest.h"
#include "common/IniFileInterface.h"
#include "common/zUtils.h"
#include "drivers/engine/dialogs/ControlStore.h"
#include "drivers/engine/dialogs/RadioGroup.h"
#include "drivers/engine/dialogs/testing/DialogTesting.h"
#include "drivers/toshiba/MarkData.h"
#include "drivers/toshiba/TecDialogRules.h"
#include "platform/path/Path.h"
#include "platform/testing/Command.h"
#include "platform/testing/FormFit.h"
#include "platform/testing/Peer.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QLabel>
#include <QPushButton>
#include <QSpinBox>
#include <QTest>
#include <QUrl>

#include <algorithm>
#include <cstring>

namespace vantu::toshiba::testing {

namespace {

using drvdialogs::TControlStore;
using drvdialogs::TRadioGroup;
using drvdialogs::testing::child;
using drvdialogs::testing::iniSection;
using drvdialogs::testing::listItems;
using drvdialogs::testing::press;
using drvdialogs::testing::valueOf;

class TecDialog : public TecTest {
protected:
    // Asks for a driver on each call, so a second opening in a test shows what the files kept.
    // What Drive returns is the dialog's result: a pressed OK saves, QDialog::Rejected leaves the
    // files alone.
    bool openDialog(const QString& Model, int32_t Printer, const drvdialogs::TDialogRunner& Drive) {
        return drvdialogs::testing::openSettingsDialog(*newDriver(), Model, Printer, Drive);
    }
    // The name has to be a display name of the table, since the row is used without a test for
    // null.
    QStringList printerSection(const char* Model) {
        return iniSection(dataRoot() + QLatin1Char('/') +
                              QLatin1String(findTecModel(QLatin1String(Model))->IniFile),
                          QStringLiteral("PRINTER #1"));
    }
};

// A value as crudini reads it from the file, which is in Windows-1252; "<missing>" without it.
QString crudini(const QString& File, const char* Section, const char* Key) {
    using vantu::testing::shellQuoted;
    // Reads with a program other than the one that wrote the file. The quoting is needed because
    // section and key names contain blanks and '#'. The fallback text also covers a file that does
    // not exist: crudini then finds no such key in its empty input and fails.
    const std::string out = vantu::testing::runCommand(
        "iconv -f CP1252 -t UTF-8 " + shellQuoted(File.toStdString()) + " | crudini --get - " +
        shellQuoted(Section) + " " + shellQuoted(Key) + " 2>/dev/null || echo '<missing>'");
    // Takes off the line end that the command prints, and with it any blank at the ends of the
    // value, so this reader cannot prove such blanks.
    return QString::fromStdString(out).trimmed();
}

// Controls the rows show or hide, by the form of the family.
const QStringList Optional{"id_Vitesse",          "id_Ribbon",         "id_AjRecul",
                           "LabelAjRecul",        "id_WriteInPause",   "id_SaveRibon",
                           "SpinEditRewindMotor", "SpinEditBackMotor", "Label2",
                           "id_Cutter",           "id_AjCutter",       "id_QuantityToCut"};

TEST_F(TecDialog, EveryModelShowsItsFamilysFormAdaptedToIt) {
    for (const TTecModel& row : tecModels()) {
        const QString name = QLatin1String(row.DisplayName);
        SCOPED_TRACE(row.DisplayName);
        const TDialogRow adapted = dialogRow(row);
        const bool b30 = row.Family == TTecFamily::Bx30;
        // The function only looks and then rejects, which is why no settings file may exist
        // afterwards.
        EXPECT_TRUE(openDialog(name, 1, [&](QDialog& dialog) {
            EXPECT_EQ(b30 ? QStringLiteral("TDLG_FM_Bx30") : QStringLiteral("TDLG_FM_Bx72"),
                      dialog.objectName());
            EXPECT_TRUE(dialog.windowTitle().endsWith(QLatin1String(row.ModelWord)));
            EXPECT_EQ(name, child<QLabel>(dialog, "LabelNameDriver").text());
            // The lists are compared for hidden groups as well, so dialogRow has to fill them even
            // where it hides the group.
            EXPECT_EQ(adapted.SpeedItems, listItems(dialog, "id_Vitesse"));
            EXPECT_EQ(adapted.DetectionItems, listItems(dialog, "id_Detection"));
            EXPECT_EQ(adapted.RibbonItems, listItems(dialog, "id_Ribbon"));
            EXPECT_EQ(!adapted.GraphicSpeedDisabled,
                      child<QCheckBox>(dialog, "id_GraphicSpeed").isEnabled());
            // Gathers the controls expected to be hidden. Whatever is in Optional but not in this
            // list is expected to be shown.
            QStringList hidden;
            if (adapted.SpeedHidden)
                hidden << "id_Vitesse";
            if (adapted.RibbonHidden)
                hidden << "id_Ribbon";
            if (b30) {
                if (!adapted.BackspaceShown)
                    hidden << "id_AjRecul"
                           << "LabelAjRecul";
                if (!adapted.RibbonSavingShown)
                    hidden << "id_WriteInPause"
                           << "id_SaveRibon";
                // The B-30 form hides its cutter controls for every model, whatever the row says,
                // so CutterHidden matters for the other form only.
                hidden << "id_Cutter"
                       << "id_AjCutter";
            } else if (adapted.CutterHidden) {
                hidden << "id_Cutter"
                       << "id_AjCutter"
                       << "id_QuantityToCut";
            }
            // The tension controls exist only in the B-372 form, where the B-492 and B-672 show
            // them.
            if (!adapted.RibbonTensionShown && !b30)
                hidden << "SpinEditRewindMotor"
                       << "SpinEditBackMotor"
                       << "Label2";
            // The B-30 form's id_Cutter is passed over, so nothing is checked about it here.
            for (const QString& control : Optional) {
                auto* widget = dialog.findChild<QWidget*>(control);
                if (b30 && control == QStringLiteral("id_Cutter"))
                    continue;
                // Each form lacks some of the other's controls.
                const QStringList lacking =
                    b30 ? QStringList{"SpinEditRewindMotor", "SpinEditBackMotor", "Label2",
                                      "id_QuantityToCut"}
                        : QStringList{"LabelAjRecul", "id_SaveRibon"};
                // A control that is not found is accepted only when the form is known to lack it;
                // a renamed or lost control therefore fails here instead of being skipped.
                if (widget == nullptr) {
                    EXPECT_TRUE(lacking.contains(control)) << control.toStdString();
                    continue;
                }
                // isHidden tells whether the control itself was hidden. isVisible would also be
                // false for every control of a dialog not yet on the screen.
                EXPECT_EQ(hidden.contains(control), widget->isHidden()) << control.toStdString();
            }
            if (adapted.RibbonTensionShown)
                EXPECT_TRUE(child<QSpinBox>(dialog, "SpinEditBackMotor").isEnabled());
            // An empty hint means the family's own text, which is not compared.
            if (!adapted.DensityHint.isEmpty())
                EXPECT_EQ(adapted.DensityHint, child<QSpinBox>(dialog, "id_Voltage").toolTip());
            // The label format offers the entry of none only.
            EXPECT_EQ(QStringList{"(Aucun format)"}, listItems(dialog, "id_LabelFormat"));
            return int(QDialog::Rejected);
        }));
        // Checked inside the loop so that a failure names the model that wrote the file.
        EXPECT_FALSE(QFile::exists(dataRoot() + QLatin1Char('/') + QLatin1String(row.IniFile)));
    }
    // One check after the loop is enough, because the models share this file.
    EXPECT_FALSE(QFile::exists(TControlStore::fileName()));
}

// Follows a choice from the group through SpeedCodes to the stored text. Item 2 of the B-402 takes
// the third code of {2, 4, 5}, so "5" is stored.
TEST_F(TecDialog, TheSpeedItemBecomesTheModelsSpeedCode) {
    struct Case {
        const char* Model;
        int Item;
        const char* Speed;
    };
    // Includes codes that do not follow from the position, such as item 0 of the B-492, stored as
    // 1, and a code of two digits, the 10 of the B-472.
    const Case cases[] = {
        {"B-30 (200 dpi)", 1, "3"},   {"B-402 (200 dpi)", 2, "5"}, {"B-602 (200 dpi)", 4, "6"},
        {"B-372 (300 dpi)", 2, "8"},  {"B-431 (200 dpi)", 1, "5"}, {"B-492 (300 dpi)", 0, "1"},
        {"B-472 (200 dpi)", 2, "10"}, {"B-672 (300 dpi)", 1, "4"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Model);
        EXPECT_TRUE(openDialog(QLatin1String(c.Model), 1, [&](QDialog& dialog) {
            // Set by position, so the test does not depend on the captions.
            child<TRadioGroup>(dialog, "id_Vitesse").setItemIndex(c.Item);
            return press(dialog, QStringLiteral("BitBtnOk"));
        }));
        EXPECT_EQ(QLatin1String(c.Speed),
                  valueOf(printerSection(c.Model), QStringLiteral("Speed")));
    }
}

// The B-30, B-65, T9700, B-402 and B-402A cut the ribbon list to two items, below the form's
// fourth: the group keeps its last item chosen, so the first OK stores ribbon 1 where it
// stored -1, which failed every label after it. Every other model keeps the form's choices.
// A -1 that an earlier OK stored opens as the model's default and is stored over.
TEST_F(TecDialog, TheFirstOkStoresARibbonAndASensorTheLabelsCarry) {
    REQUIRE_PEER("crudini");
    struct Case {
        const char* Kept; // the "id_Ribbon" and "Ribbon" stored before; null for nothing
        int SpeedItem;    // -1 leaves the speed as it is
    };
    // A first OK with nothing touched, a first OK after only the speed was changed, and an OK over
    // a stored -1. Speed item 1 fits every model, as no speed list has fewer than two items.
    const Case cases[] = {{nullptr, -1}, {nullptr, 1}, {"-1", -1}};
    for (const TTecModel& row : tecModels()) {
        const bool b30 = row.Family == TTecFamily::Bx30;
        // The list's length decides the expected ribbon: the B-30 has two items, so min(3, 1)
        // gives 1; the B-602 has four and keeps 3; the B-372 has three and keeps 1.
        const TDialogRow adapted = dialogRow(row);
        // The form's choices, or the last item of a list cut below them.
        const int ribbon = std::min<int>(b30 ? 3 : 1, int(adapted.RibbonItems.size()) - 1);
        // Needs no such limit: the shortest sensor list has three items, so position 2 is present
        // in each.
        const int sensor = b30 ? 0 : 2;
        const QString file = dataRoot() + QLatin1Char('/') + QLatin1String(row.IniFile);
        // The control store separates models by this section, for example "DLG_B602 #1", while the
        // settings files are separate per model and share the section name.
        const QString section = QLatin1String(row.DialogSection) + QStringLiteral(" #1");
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(row.DisplayName) + (c.Kept ? " kept " : " ") +
                         std::to_string(c.SpeedItem));
            // Nothing kept of the case before.
            const ComPtr<IIniFile_It> settings = GetIniFile(file);
            const ComPtr<IIniFile_It> store = GetIniFile(TControlStore::fileName());
            ASSERT_TRUE(settings && store);
            // The choice is kept in two places, so both are cleared, and below both receive the
            // -1. Clearing one alone would let the case before show through.
            settings->EraseSection(QStringLiteral("PRINTER #1"));
            store->EraseSection(section);
            if (c.Kept != nullptr) {
                settings->WriteString(QStringLiteral("PRINTER #1"), QStringLiteral("Ribbon"),
                                      QLatin1String(c.Kept));
                store->WriteString(section, QStringLiteral("id_Ribbon"), QLatin1String(c.Kept));
            }
            // The groups are checked before OK is pressed, so a stored -1 has to be put right when
            // the dialog opens and not only when it saves.
            ASSERT_TRUE(openDialog(QLatin1String(row.DisplayName), 1, [&](QDialog& dialog) {
                EXPECT_EQ(ribbon, child<TRadioGroup>(dialog, "id_Ribbon").itemIndex());
                EXPECT_EQ(sensor, child<TRadioGroup>(dialog, "id_Detection").itemIndex());
                if (c.SpeedItem >= 0)
                    child<TRadioGroup>(dialog, "id_Vitesse").setItemIndex(c.SpeedItem);
                return press(dialog, QStringLiteral("BitBtnOk"));
            }));
            // The B-30 form hands the groups to the model, which stores them; the B-372 form
            // stores them itself.
            EXPECT_EQ(QString::number(ribbon), crudini(file, "PRINTER #1", "Ribbon"));
            EXPECT_EQ(QString::number(sensor), crudini(file, "PRINTER #1", "Sensor"));
            EXPECT_EQ(QString::number(ribbon), crudini(TControlStore::fileName(),
                                                       section.toUtf8().constData(), "id_Ribbon"));
            EXPECT_EQ(
                QString::number(sensor),
                crudini(TControlStore::fileName(), section.toUtf8().constData(), "id_Detection"));
            // The issue command carries the sensor and the ribbon (the ribbon the model forces,
            // where it forces one) in the fourth and seventh places of its last field.
            const TTecJob job = runJob(QLatin1String(row.DisplayName),
                                       drvengine::testing::counterLabels(1), 1, true, 500, 300);
            // The job runs on the settings the OK has just written, so its issue command shows
            // whether the stored values are usable. The count is asserted first because the label
            // is then taken by index.
            ASSERT_EQ(1u, job.Stream.Labels.size())
                << shown(job.Commands) << m_messages.texts().join('\n').toStdString();
            const QByteArray issue =
                job.Stream.Labels[0].Issue.value(job.Stream.Labels[0].Issue.size() - 1);
            // The length has to be right before places 3 and 6 are read; the text is printed on
            // failure to show which place moved.
            ASSERT_EQ(9, issue.size()) << issue.data();
            // A forced ribbon replaces the stored one only in the job. For the B-419 the file
            // keeps 1, checked above, while the command carries 0.
            const int printed = row.Forced.Ribbon >= 0 ? row.Forced.Ribbon : ribbon;
            // Adding to '0' gives the digit's character, which holds because the values are single
            // digits.
            EXPECT_EQ('0' + printed, issue[6]) << issue.data();
            EXPECT_EQ('0' + sensor, issue[3]) << issue.data();
        }
    }
}

// A group left with no item chosen stores nothing of its own: OK keeps the stored value, in
// the B-30 form through the model, in the B-372 form itself.
TEST_F(TecDialog, AGroupWithNoChoiceKeepsTheStoredValue) {
    struct Case {
        const char* Model;
        const char* File;
        QList<std::pair<const char*, const char*>> Groups; // control, settings key
    };
    // The third group differs because the forms differ: the B-372 form stores control code 1
    // whatever its group shows, so that key could not prove anything there.
    const Case cases[] = {
        {"B-30 (200 dpi)",
         "TecB30.Ini",
         {{"id_Ribbon", "Ribbon"}, {"id_Detection", "Sensor"}, {"id_Ctrl", "Control Code"}}},
        {"B-372 (300 dpi)",
         "TecB372.Ini",
         {{"id_Ribbon", "Ribbon"}, {"id_Detection", "Sensor"}, {"id_RecoverMode", "Recover Mode"}}},
    };
    // Values other than the forms' choices.
    const QList<std::pair<const char*, const char*>> stored{
        {"Ribbon", "0"}, {"Sensor", "1"}, {"Control Code", "1"}, {"Recover Mode", "1"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Model);
        // All four keys are written for both models; only those with a group in the case are
        // compared afterwards.
        for (const auto& [key, value] : stored)
            setSetting(QLatin1String(c.File), QLatin1String(key), QLatin1String(value));
        ASSERT_TRUE(openDialog(QLatin1String(c.Model), 1, [&](QDialog& dialog) {
            // Cleared after the dialog has read its settings, so the files still hold valid values
            // when OK meets the empty groups.
            for (const auto& [control, key] : c.Groups)
                child<TRadioGroup>(dialog, control).setItemIndex(-1);
            return press(dialog, QStringLiteral("BitBtnOk"));
        }));
        const QStringList printer = printerSection(c.Model);
        // Compares the key names with strcmp because they are plain character pointers; comparing
        // the pointers would not compare the texts.
        for (const auto& [key, value] : stored)
            if (std::any_of(c.Groups.begin(), c.Groups.end(),
                            [&](const auto& g) { return std::strcmp(g.second, key) == 0; }))
                EXPECT_EQ(QLatin1String(value), valueOf(printer, QLatin1String(key))) << key;
    }
}

// The B-602 is used because it shows both the backspace and the ribbon-saving controls, so the
// values of its own can be set together with the family's.
TEST_F(TecDialog, TheB30FormStoresItsChoicesAndItsModelsValues) {
    ASSERT_TRUE(openDialog(QStringLiteral("B-602 (200 dpi)"), 1, [](QDialog& dialog) {
        child<QSpinBox>(dialog, "id_AjRecul").setValue(42);
        child<QSpinBox>(dialog, "id_Voltage").setValue(-7);
        child<TRadioGroup>(dialog, "id_Detection").setItemIndex(2);
        child<TRadioGroup>(dialog, "id_Ribbon").setItemIndex(1);
        child<QCheckBox>(dialog, "id_WriteInPause").setChecked(true);
        // The box has three states and its state number is what is stored: partially checked is 1
        // in Qt, hence the "1" expected for "Graphic High Speed".
        child<QCheckBox>(dialog, "id_GraphicSpeed").setCheckState(Qt::PartiallyChecked);
        child<QCheckBox>(dialog, "id_DoEndSequence").setChecked(false);
        // The rotation is chosen by a real click on its button, the fourth counting from 0, and is
        // expected as "3".
        QTest::mouseClick(&child<QPushButton>(dialog, "id_TagRot3"), Qt::LeftButton);
        return press(dialog, QStringLiteral("BitBtnOk"));
    }));
    const QStringList printer = printerSection("B-602 (200 dpi)");
    struct Value {
        const char* Key;
        const char* Text;
    };
    // "Control Code" and "Printer Format Name" are not touched above; they show what the form
    // stores from its own defaults.
    for (const Value& v :
         {Value{"Head Voltage", "-7"}, Value{"Sensor", "2"}, Value{"Ribbon", "1"},
          Value{"Graphic High Speed", "1"}, Value{"End Sequence", "0"}, Value{"Control Code", "1"},
          Value{"Tag Rotation", "3"}, Value{"Printer Format Name", "(Aucun format)"}})
        EXPECT_EQ(QLatin1String(v.Text), valueOf(printer, QLatin1String(v.Key))) << v.Key;
    // Python's reader drops the blank that ends "Ajust Recul "; ours keeps it.
    const ComPtr<IIniFile_It> ini =
        GetIniFile(dataRoot() + QLatin1Char('/') +
                   QLatin1String(findTecModel(QStringLiteral("B-602 (200 dpi)"))->IniFile));
    ASSERT_TRUE(ini);
    EXPECT_EQ(QStringLiteral("42"), ini->ReadString(QStringLiteral("PRINTER #1"),
                                                    QStringLiteral("Ajust Recul "), QString()));
    EXPECT_EQ(QStringLiteral("1"), ini->ReadString(QStringLiteral("PRINTER #1"),
                                                   QStringLiteral("Write In Pause"), QString()));
    // The same -7 is in both files under different names: "Head Voltage" for the printer and the
    // control's name in the store.
    EXPECT_EQ(QStringLiteral("-7"),
              valueOf(iniSection(TControlStore::fileName(), QStringLiteral("DLG_B602 #1")),
                      QStringLiteral("id_Voltage")));
}

// The B-30 form's feed and cutter adjustments take what the jobs take, no more: the form used
// to take up to 4990, which the jobs read as 0.
TEST_F(TecDialog, TheB30AdjustmentsTakeWhatTheJobsTake) {
    ASSERT_TRUE(openDialog(QStringLiteral("B-30 (200 dpi)"), 1, [](QDialog& dialog) {
        for (const char* name : {"id_AjAvance", "id_AjCutter"}) {
            auto& box = child<QSpinBox>(dialog, name);
            EXPECT_EQ(-MaxAdjustment, box.minimum()) << name;
            EXPECT_EQ(MaxAdjustment, box.maximum()) << name;
        }
        // A spin box brings a value outside its range to the nearest limit, so 4990 becomes 999
        // and -4990 becomes -999, which are the texts expected in the file.
        child<QSpinBox>(dialog, "id_AjAvance").setValue(4990);
        // This control is hidden in the B-30 form, yet its value is stored on OK like the others.
        child<QSpinBox>(dialog, "id_AjCutter").setValue(-4990);
        return press(dialog, QStringLiteral("BitBtnOk"));
    }));
    const QStringList printer = printerSection("B-30 (200 dpi)");
    EXPECT_EQ(QStringLiteral("999"), valueOf(printer, "Ajust Y Avance"));
    EXPECT_EQ(QStringLiteral("-999"), valueOf(printer, "Ajust Cutter"));
}

TEST_F(TecDialog, FeedWhiteLabelGoesWithTheFirstIssueMode) {
    const TTecModel& b30 = *findTecModel(QStringLiteral("B-30 (200 dpi)"));
    const QList<TIssueModeRow> modes = issueModesOf(b30);
    // The test needs a second mode to start from, and an index past the end would stop the whole
    // run.
    ASSERT_GE(modes.size(), 2);
    // The setting holds the mode's letter, here 'D', and the dialog has to turn it back into
    // position 1.
    setSetting(QLatin1String(b30.IniFile), QStringLiteral("Issue Mode"),
               QString(QLatin1Char(modes[1].Letter)));
    openDialog(QLatin1String(b30.DisplayName), 1, [](QDialog& dialog) {
        auto& feed = child<QCheckBox>(dialog, "id_FeedLabel");
        EXPECT_EQ(1, child<QComboBox>(dialog, "id_IssueMode").currentIndex());
        EXPECT_FALSE(feed.isEnabled());
        EXPECT_FALSE(feed.isChecked());
        feed.setChecked(true); // checked but disabled stores 0
        return press(dialog, QStringLiteral("BitBtnOk"));
    });
    EXPECT_EQ(QStringLiteral("0"), valueOf(printerSection("B-30 (200 dpi)"), "Feed Label"));
    // Opens on the mode kept by the OK before, then moves to the first one: the check box must
    // become available at once, without saving.
    openDialog(QLatin1String(b30.DisplayName), 1, [](QDialog& dialog) {
        child<QComboBox>(dialog, "id_IssueMode").setCurrentIndex(0);
        EXPECT_TRUE(child<QCheckBox>(dialog, "id_FeedLabel").isEnabled());
        return int(QDialog::Rejected);
    });
}

TEST_F(TecDialog, TheB372FormStoresTheCutterOnlyWithTheCutter) {
    struct Case {
        bool Cutter, AtEnd;
        bool QuantityOn;
        const char* AtEndKey;
        const char* Quantity;
        const char* Adjust;
    };
    // With the cutter off, all three values are stored as 0 although the boxes hold 12 and 9.
    // Cutting at the end keeps the adjustment but not the quantity, and only cutting by quantity
    // stores the 12.
    for (const Case& c :
         {Case{false, true, false, "0", "0", "0"}, Case{true, true, false, "1", "0", "9"},
          Case{true, false, true, "0", "12", "9"}}) {
        openDialog(QStringLiteral("B-372 (300 dpi)"), 1, [&](QDialog& dialog) {
            // Chooses the other control code on purpose, to show below that 1 is stored all the
            // same.
            child<TRadioGroup>(dialog, "id_Ctrl").setItemIndex(0);
            // The cutter comes first because the state of the three controls after it depends on
            // it; they are checked once both boxes are set.
            child<QCheckBox>(dialog, "id_Cutter").setChecked(c.Cutter);
            child<QCheckBox>(dialog, "id_CutAtEnd").setChecked(c.AtEnd);
            EXPECT_EQ(c.Cutter, child<QCheckBox>(dialog, "id_CutAtEnd").isEnabled());
            EXPECT_EQ(c.QuantityOn, child<QSpinBox>(dialog, "id_QuantityToCut").isEnabled());
            EXPECT_EQ(c.Cutter, child<QSpinBox>(dialog, "id_AjCutter").isEnabled());
            // Setting a value from code works on a disabled box too. The zeros expected in the
            // file therefore come from the way OK stores the values, not from empty boxes.
            child<QSpinBox>(dialog, "id_QuantityToCut").setValue(12);
            child<QSpinBox>(dialog, "id_AjCutter").setValue(9);
            return press(dialog, QStringLiteral("BitBtnOk"));
        });
        const QStringList printer = printerSection("B-372 (300 dpi)");
        EXPECT_EQ(QLatin1String(c.Cutter ? "1" : "0"), valueOf(printer, "Cutter"));
        EXPECT_EQ(QLatin1String(c.AtEndKey), valueOf(printer, "Cut at end"));
        EXPECT_EQ(QLatin1String(c.Quantity), valueOf(printer, "Cutter Quantity"));
        EXPECT_EQ(QLatin1String(c.Adjust), valueOf(printer, "Ajust Cutter"));
        // Whatever the hidden group shows.
        EXPECT_EQ(QStringLiteral("1"), valueOf(printer, "Control Code"));
    }
}

TEST_F(TecDialog, HelpClosesTheB30FormOnlyAndCancelWritesNothing) {
    QList<QUrl> help;
    // The opener collects the addresses instead of showing a browser, and answers true as if the
    // page had opened. It refers to the local list, so it must not stay installed after this test.
    const THelpOpener previous = setHelpOpener([&](const QUrl& Url) {
        help << Url;
        return true;
    });
    struct Case {
        const char* Model;
        const char* Button;
        bool StaysOpen;
    };
    // Two of the three cases press help, so two addresses are expected; the third presses Cancel
    // and adds none.
    for (const Case& c :
         {Case{"B-30 (200 dpi)", "BitBtnHelp", false}, Case{"B-372 (300 dpi)", "btnHelp", true},
          Case{"B-372 (300 dpi)", "BitBtnCancel", false}}) {
        openDialog(QLatin1String(c.Model), 1, [&](QDialog& dialog) {
            // Whether a click closed the dialog can be seen only on a dialog that was open, so it
            // is shown first.
            dialog.show();
            // Changes a value so that there would be something to write if help or Cancel saved by
            // mistake.
            child<QSpinBox>(dialog, "id_Voltage").setValue(3);
            QTest::mouseClick(&child<QPushButton>(dialog, c.Button), Qt::LeftButton);
            EXPECT_EQ(c.StaysOpen, dialog.isVisible()) << c.Button;
            // One case leaves the dialog open, so it is put away here for all of them.
            dialog.hide();
            return int(QDialog::Rejected);
        });
        EXPECT_FALSE(QFile::exists(dataRoot() + QLatin1Char('/') +
                                   QLatin1String(findTecModel(QLatin1String(c.Model))->IniFile)));
        EXPECT_FALSE(QFile::exists(TControlStore::fileName()));
    }
    // Put back before the assertion below, which leaves the function when it fails and would
    // otherwise leave the opener holding a list that is gone.
    setHelpOpener(previous);
    ASSERT_EQ(2, help.size());
    // The addresses are in the order of the cases: the B-30 form's page first, then the B-372
    // form's.
    EXPECT_TRUE(help[0].toString().endsWith("/html/hs300.htm")) << help[0].toString().toStdString();
    EXPECT_TRUE(help[1].toString().endsWith("/html/hs200.htm")) << help[1].toString().toStdString();
}

TEST_F(TecDialog, TheFormsStayWholeWithALargerFont) {
    // The larger font lasts as long as this object, so it has to outlive both dialogs.
    vantu::testing::ScopedFontScale larger(1.25);
    // One model per form, each with optional controls shown: backspace and ribbon saving on the
    // B-602, the motor tension on the B-492. Fuller forms leave less room for the larger text.
    for (const char* model : {"B-602 (200 dpi)", "B-492 (300 dpi)"})
        openDialog(QLatin1String(model), 1, [](QDialog& dialog) {
            // An empty list means that no text is cut off; comparing the lists makes a failure
            // print the texts concerned.
            EXPECT_EQ(QStringList(), vantu::testing::cutTexts(dialog));
            drvdialogs::testing::shootPages(dialog);
            return int(QDialog::Rejected);
        });
}

// OK of either TEC form whose files cannot be written says which and stays open.
TEST_F(TecDialog, AnOkWhoseFilesCannotBeWrittenSaysWhichAndStaysOpen) {
    // One model per form is enough to cover both, as the forms save in different ways: one hands
    // its groups to the model, the other stores them itself.
    for (const char* model : {"B-30 (200 dpi)", "B-372 (300 dpi)"}) {
        SCOPED_TRACE(model);
        // The shared check opens the dialog itself, so it receives a function with model and
        // printer already chosen, the settings file, and a control with the key and value that its
        // OK has to store.
        drvdialogs::testing::checkSavingRoad(
            {[this, model](const drvdialogs::TDialogRunner& Drive) {
                 return openDialog(QLatin1String(model), 1, Drive);
             },
             dataRoot() + QLatin1Char('/') +
                 QLatin1String(findTecModel(QLatin1String(model))->IniFile),
             "id_Voltage", "Head Voltage", 5},
            m_messages);
    }
}

} // namespace

} // namespace vantu::toshiba::testing

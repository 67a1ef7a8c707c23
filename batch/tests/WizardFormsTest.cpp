// The grid column factory, the go-to-line dialog, and every page and dialog of the wizard whole
// with a larger font, the step titles at its left included.
#include "WizardTestSupport.h"

#include "batch/BDBGridFactory.h"
#include "batch/BGoToLineDg.h"
#include "batch/BJobDg.h"
#include "batch/BSelectfieldDg.h"
#include "batch/BSeriesTable.h"
#include "batch/BWizBatchCtrl.h"
#include "batch/StateView.h"
#include "common/controls/GridLook.h"
#include "platform/testing/FileSizeLimit.h"
#include "platform/testing/FormFit.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QPushButton>
#include <QSpinBox>
#include <QStackedWidget>
#include <QTableView>
#include <QTest>

using namespace vantu;
using namespace vantu::batch;
using namespace vantu::batch::testing;

namespace {

class WizardForms : public WizardTest {};

// The step titles, top to bottom, each followed by " (cut)" when the steps panel does not show
// it whole: a label is sized to its text, so only its stage or the panel can cut it.
QString stageTitles(TWizBatchDlg& Dialog) {
    QWidget* view = Dialog.svViewBatchPos;
    QStringList titles;
    for (TStage* stage : Dialog.svViewBatchPos->Stages()) {
        QLabel* label = stage->Label();
        const QRect inStage = label->geometry();
        const QRect inView(label->mapTo(view, QPoint(0, 0)), label->size());
        // Three things can cut a title: the label being narrower than its text needs, its stage,
        // and the panel. The label's geometry is relative to the stage, hence the mapping to the
        // panel's coordinates for the last check.
        const bool whole = label->width() >= label->sizeHint().width() &&
                           stage->rect().contains(inStage) && view->rect().contains(inView);
        titles << label->text() + (whole ? "" : " (cut)");
    }
    return titles.join(", ");
}

// One comparison covers wording, order and wholeness: a cut title would read "Set Up (cut)" and no
// longer match.
const QString StageTitles = "Begin, General, Printer, Mode, DB, Set Up, Link, Result";

TEST_F(WizardForms, TheFactorySetsEachColumnFromItsArguments) {
    TDBGrid grid;
    TDBGridFactory factory(&grid);
    int clicks = 0;
    const std::function<void()> click = [&] { ++clicks; };
    struct Case {
        const char* Name;
        std::function<int()> Add;
        TColumnKind Kind;
        bool ReadOnly;
        int Width;
    };
    // The order of the cases is the order of the grid's columns. The checks after the loop count
    // on it: 3 is the mask column, 4 the pick, 5 the spin and 6 the button column.
    const Case cases[] = {
        {"read-only given as the integer 0 stays editable",
         [&] {
             // The arguments go by position: field, caption, an argument whose meaning depends on
             // the column kind, read-only, width. The integer 0 in fourth place has to count as
             // false.
             return factory.AddColumn({QString("F0"), QString("Plain"), {}, 0, 0});
         },
         TColumnKind::Plain, false, 0},
        {"read-only given as true",
         [&] {
             return factory.AddColumn({QString("F1"), QString("Fixed"), {}, true});
         },
         TColumnKind::Plain, true, 0},
        {"a width of its own",
         [&] {
             return factory.AddCheckColumn({QString("F2"), QString("Check"), {}, {}, 35});
         },
         TColumnKind::Check, false, 35},
        {"a mask",
         [&] {
             // The field name comes as a byte array here, and the check after the loop expects it
             // to arrive as the text "F3".
             return factory.AddMaskColumn(
                 {QByteArray("F3"), QString("Mask"), QString("999"), false});
         },
         TColumnKind::Mask, false, 0},
        {"a pick column is never read-only",
         [&] {
             return factory.AddPickColumn(
                 {QString("F4"), QString("Pick"), QStringList{"x", "y"}, true});
         },
         TColumnKind::Pick, false, 0},
        {"a spin column",
         [&] {
             return factory.AddSpinColumn({QString("F5"), QString("Spin")});
         },
         TColumnKind::Spin, false, 0},
        {"a button column",
         [&] {
             return factory.AddButtonColumn({QString("F6"), QString("Button"), click});
         },
         TColumnKind::Button, false, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        const int index = c.Add();
        const TGridColumn& column = grid.Columns()[size_t(index)];
        EXPECT_EQ(c.Kind, column.Kind);
        EXPECT_EQ(c.ReadOnly, column.ReadOnly);
        EXPECT_EQ(c.ReadOnly, column.EditorDisabled);
        EXPECT_EQ(c.Width, column.Width);
    }
    EXPECT_EQ("F3", grid.Columns()[3].FieldName);
    EXPECT_EQ("999", grid.Columns()[3].Mask);
    EXPECT_EQ((QStringList{"x", "y"}), grid.Columns()[4].Items);
    // No limits were passed for the spin and button columns, so these are the factory's own
    // defaults.
    EXPECT_EQ(1, grid.Columns()[5].MinValue);
    EXPECT_EQ(65000, grid.Columns()[5].MaxValue);
    EXPECT_EQ(255, grid.Columns()[6].MaxLength);
    grid.Columns()[6].OnButtonClick();
    EXPECT_EQ(1, clicks);

    // Over a table: a read-only column takes no edit, a check column shows and writes "True".
    TSeriesTable table;
    // The table has only four of the seven fields, so its column numbers differ from the grid's:
    // F5 is column 5 in the grid but column 3 in the table.
    table.Create(home("grid.db"), {{"F0", TTableFieldKind::Alpha, 20},
                                   {"F1", TTableFieldKind::Alpha, 20},
                                   {"F2", TTableFieldKind::Alpha, 20},
                                   {"F5", TTableFieldKind::Integer, 4}});
    table.InsertRow(0);
    grid.SetSource(&table);
    QAbstractItemModel& model = *grid.model();
    EXPECT_TRUE(model.flags(model.index(0, 0)).testFlag(Qt::ItemIsEditable));
    EXPECT_FALSE(model.flags(model.index(0, 1)).testFlag(Qt::ItemIsEditable));
    EXPECT_FALSE(model.setData(model.index(0, 1), "x", Qt::EditRole));
    EXPECT_TRUE(model.setData(model.index(0, 2), Qt::Checked, Qt::CheckStateRole));
    EXPECT_EQ("True", table.Value(0, "F2").toString());
    EXPECT_EQ(Qt::Checked, model.data(model.index(0, 2), Qt::CheckStateRole).toInt());
    EXPECT_TRUE(model.setData(model.index(0, 5), 12, Qt::EditRole));
    // Read back from the file, not from the open table, so the edit must have reached the disk
    // without a separate save. The 3 is F5's place in the table.
    EXPECT_EQ(12, ReadBatchTable(home("grid.db")).Integer(0, 3)) << "written at once";
    QWidget* editor = grid.itemDelegate()->createEditor(&grid, {}, model.index(0, 5));
    auto* spin = qobject_cast<QSpinBox*>(editor);
    ASSERT_NE(nullptr, spin);
    // The editor has to take over the limits of the column, not keep those a new QSpinBox starts
    // with (0 to 99).
    EXPECT_EQ(1, spin->minimum());
    EXPECT_EQ(65000, spin->maximum());
    delete editor;
    editor = grid.itemDelegate()->createEditor(&grid, {}, model.index(0, 4));
    auto* pick = qobject_cast<QComboBox*>(editor);
    ASSERT_NE(nullptr, pick);
    EXPECT_FALSE(pick->isEditable());
    delete editor;
}

// A table that cannot be written (the disk full) while a quantity is edited in the grid: the
// edit is refused with the reason shown, and the grid and the file keep what the disk holds.
TEST_F(WizardForms, AnEditTheTableCannotTakeIsRefusedAndShown) {
    TSeriesTable table;
    table.Create(home("full.db"), {{"Qty", TTableFieldKind::Integer, 4}});
    table.InsertRow(0);
    table.SetValue(0, "Qty", 3);
    // The file while the quantity is 3, which the refused edit must leave byte for byte.
    const QByteArray before = vantu::testing::fileBytes(home("full.db"));
    TDBGrid grid;
    TDBGridFactory(&grid).AddSpinColumn({QString("Qty"), QString("Quantity")});
    grid.SetSource(&table);
    QAbstractItemModel& model = *grid.model();
    // The grid is the editor's parent as well. Declared after the grid, this pointer is destroyed
    // first and takes the editor off its parent, so it is not deleted twice.
    std::unique_ptr<QWidget> editor(
        grid.itemDelegate()->createEditor(&grid, {}, model.index(0, 0)));
    auto* spin = qobject_cast<QSpinBox*>(editor.get());
    ASSERT_NE(nullptr, spin);
    // Changes the editor only; the value goes towards the table in setModelData.
    spin->setValue(7);
    // From here on, the one message expected can only come from the refused edit.
    m_messages.clear();
    {
        // The disk fills up just before the last byte of the new table.
        vantu::testing::TFileSizeLimit full(rlim_t(before.size() - 1));
        ASSERT_TRUE(full.ok());
        EXPECT_NO_THROW(grid.itemDelegate()->setModelData(spin, &model, model.index(0, 0)));
    }
    ASSERT_EQ(1u, m_messages.records().size());
    EXPECT_EQ(mtWarning, m_messages.records()[0].type);
    EXPECT_EQ("The table \"" + home("full.db") + "\" cannot be written", m_messages.texts()[0]);
    // The old value has to hold in each place it can be seen: the table in memory, the grid's
    // model, and the file, both as bytes and as read anew.
    EXPECT_EQ(3, table.Value(0, "Qty").toInt());
    EXPECT_EQ(3, model.data(model.index(0, 0), Qt::EditRole).toInt());
    EXPECT_EQ(before, vantu::testing::fileBytes(home("full.db")));
    EXPECT_EQ(3, ReadBatchTable(home("full.db")).Integer(0, 0));
    // The pattern has a star on both sides and hidden files are included, so a temporary file
    // named after the table with a prefix or suffix would show up.
    EXPECT_EQ(QStringList{"full.db"}, QDir(QFileInfo(home("full.db")).absolutePath())
                                          .entryList({"*full.db*"}, QDir::Files | QDir::Hidden))
        << "no new table left half-written beside it";
}

TEST_F(WizardForms, EnterInTheLineNumberIsOk) {
    TGoToLineDlg dialog;
    EXPECT_EQ("Go to line", dialog.windowTitle());
    EXPECT_EQ(1, dialog.spNumLine->minimum());
    EXPECT_EQ(9999, dialog.spNumLine->maximum());
    // Registered before exec(), which blocks until the dialog closes; the function then works on
    // the dialog from within its event loop.
    onModal("GoToLineDlg", [](QWidget& Window) {
        auto* edit = Window.findChild<QSpinBox*>("spNumLine")->findChild<QLineEdit*>();
        // The selected number is typed over, so the result is 42 and not digits added to the old
        // value.
        edit->selectAll();
        QTest::keyClicks(edit, "42");
        QTest::keyClick(edit, Qt::Key_Return);
    });
    EXPECT_EQ(QDialog::Accepted, dialog.exec());
    EXPECT_EQ(42, dialog.spNumLine->value());
}

TEST_F(WizardForms, GoToLineMovesToTheRowOfThatNumber) {
    auto batch = documentBatch("Go", document("Doc.dct"));
    const QString path = save(*batch, {"Name", "Code"},
                              {{true, 1, {"a", ""}}, {true, 1, {"b", ""}}, {true, 1, {"c", ""}}});
    open(2, path);
    // Line numbers start at 1 and rows at 0, so 3 goes to row 2. The order matters: 9 is tried
    // from row 2, so staying there differs from falling back to the first row.
    for (const auto& [answer, row] : {std::pair{3, 2}, std::pair{9, 2}}) {
        onModal("GoToLineDlg", [answer](QWidget& Window) {
            Window.findChild<QSpinBox*>("spNumLine")->setValue(answer);
            Window.findChild<QPushButton*>("btOk")->click();
        });
        dlg().pmPopup->findChild<QAction*>("miGoToLine")->trigger();
        EXPECT_EQ(row, dlg().dxDocView->CurrentRow()) << "a number no row has stays put";
    }
}

// The database selection page's lists stripe their rows as the grids do, the selected one in
// the highlight colour, the text clear of the left edge; the extraction grids wear the grids'
// gradient headers and striped rows.
TEST_F(WizardForms, TheSelectionListsAndTheExtractionGridsWearTheCommonLook) {
    open(0);
    // The page is brought up directly, without walking the steps, so the lists are enabled and
    // filled by hand below.
    dlg().ntBatchPage->setCurrentWidget(dlg().Page("SelectBDPg"));
    for (QListWidget* list : {dlg().lbTableRef, dlg().lbFilRqBD}) {
        SCOPED_TRACE(list->objectName().toStdString());
        list->setEnabled(true);
        list->addItems({"First", "Second", "Third"});
        list->setCurrentRow(2);
        // The picture is of the viewport because visualItemRect gives viewport coordinates, so the
        // two match pixel for pixel.
        const QImage shot = list->viewport()->grab().toImage();
        const auto colourAt = [&](int Row, int X) {
            const QRect cell = list->visualItemRect(list->item(Row));
            // One pixel in from the corner lies within the margin kept free of text, so the colour
            // read is the row's background.
            return QColor(shot.pixel(cell.left() + X, cell.top() + 1)).rgb();
        };
        EXPECT_EQ(QColor(0xE2, 0xEE, 0xF1).rgb(), colourAt(0, 1)) << "an even row";
        EXPECT_EQ(QColor(0xF7, 0xF5, 0xF4).rgb(), colourAt(1, 1)) << "an odd row";
        EXPECT_EQ(list->palette().highlight().color().rgb(), colourAt(2, 1)) << "the selected row";
        // The text starts 4 pixels from the edge: the first columns hold the row's colour only.
        const QRect first = list->visualItemRect(list->item(0));
        // Checks the four left columns over the full height of the first row; the first wrong
        // pixel ends the test and its position is printed.
        for (int x = 0; x < 4; ++x)
            for (int y = first.top(); y <= first.bottom(); ++y)
                ASSERT_EQ(QColor(0xE2, 0xEE, 0xF1).rgb(), QColor(shot.pixel(x, y)).rgb())
                    << x << "," << y;
    }
    // The grids are checked by the class of their header and delegate, not by colour, so no rows
    // are needed.
    for (QTableView* grid : {dlg().dxAllTable, dlg().dxFilterTable, dlg().dxRqTable}) {
        SCOPED_TRACE(grid->objectName().toStdString());
        EXPECT_NE(nullptr, dynamic_cast<TGradientHeader*>(grid->horizontalHeader()));
        EXPECT_NE(nullptr, dynamic_cast<TStripedRows*>(grid->itemDelegate()));
    }
}

TEST_F(WizardForms, TheStepTitlesReadWhole) {
    open(0);
    EXPECT_EQ(StageTitles, stageTitles(dlg()));
}

TEST_F(WizardForms, EveryPageAndDialogStaysWholeWithALargerFont) {
    // Set before any window is built, so that the wizard and the dialogs below all compute their
    // sizes with the larger font. It lasts until the end of the test.
    const vantu::testing::ScopedFontScale larger(1.25);
    open(0);
    EXPECT_EQ(StageTitles, stageTitles(dlg()));
    for (int i = 0; i < dlg().ntBatchPage->count(); ++i) {
        // A stacked widget shows one page at a time, so each page is made current before its texts
        // are measured. The trace names the page that fails.
        dlg().ntBatchPage->setCurrentIndex(i);
        SCOPED_TRACE(dlg().ntBatchPage->currentWidget()->objectName().toStdString());
        EXPECT_EQ(QStringList(), vantu::testing::cutTexts(dlg()));
    }
    TGoToLineDlg goTo;
    EXPECT_EQ(QStringList(), vantu::testing::cutTexts(goTo));
    TfrmAddJob add;
    EXPECT_EQ(QStringList(), vantu::testing::cutTexts(add));
    // The long name puts more text in the dialog than a short one would, and the chooser below
    // gets a long entry for the same check.
    TAlertDlg alert("A rather long job name");
    EXPECT_EQ(QStringList(), vantu::testing::cutTexts(alert));
    TSelectFileDlg select;
    EXPECT_EQ(QStringList(), vantu::testing::cutTexts(select));
    TSelectfieldDlg chooser({"", "A rather long variable name"});
    EXPECT_EQ(QStringList(), vantu::testing::cutTexts(chooser));
    // Optional: when the variable names a folder, each page is saved there as a picture, such as
    // WizBatchDlg-SelectBDPg.png. The result of save() is not checked, so a folder that does not
    // exist gives no pictures and no failure.
    if (const QByteArray shots = qgetenv("VANTU_FORM_SHOTS"); !shots.isEmpty())
        for (int i = 0; i < dlg().ntBatchPage->count(); ++i) {
            dlg().ntBatchPage->setCurrentIndex(i);
            dlg().grab().save(QDir(QString::fromLocal8Bit(shots))
                                  .filePath("WizBatchDlg-" +
                                            dlg().ntBatchPage->currentWidget()->objectName() +
                                            ".png"));
        }
}

} // namespace

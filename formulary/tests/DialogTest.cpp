// The windows of the data-entry form, offscreen: the standard dialog driven by its controls,
// a custom dialog read from a form file, the automation input dialog, and the library's form
// object; each stays whole with a 25% larger font.
#include "formulary/FFormControls.h"
#include "formulary/FFormulCtrl.h"
#include "formulary/FFormul_Imp.h"
#include "formulary/FOleFormDlg.h"
#include "formulary/FWinFormularyView.h"
#include "formulary/tests/DialogDriving.h"
#include "formulary/tests/FormularyTestSupport.h"

#include "common/testing/SettingsTestLog.h"
#include "common/zUtils.h"
#include "common/zVntIniFile.h"
#include "platform/testing/FormFit.h"

#include <QApplication>
#include <QComboBox>
#include <QHeaderView>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QSpinBox>
#include <QTableView>
#include <QTest>
#include <QTimer>
#include <QTreeWidget>

using namespace vantu;
using namespace vantu::formulary;
using namespace vantu::formulary::testing;

namespace {

// The rows come back in ascending order whatever order they were picked in, so a test can compare
// them with a plain list. Rows count from 0 here, while the picking text counts records from 1.
QList<int> selectedRows(QTableView& Grid) {
    QList<int> rows;
    for (const QModelIndex& i : Grid.selectionModel()->selectedRows())
        rows << i.row();
    std::sort(rows.begin(), rows.end());
    return rows;
}

// A picture of the window for a person to look at, when VANTU_FORM_SHOTS names a folder.
void shoot(QWidget& Window, const QString& Name) {
    // Unset and empty come out the same, an empty string, so an ordinary run writes no picture.
    // The result of the save is not checked: a folder that cannot be written leaves the test's
    // outcome as it was.
    const QString folder = qEnvironmentVariable("VANTU_FORM_SHOTS");
    if (!folder.isEmpty())
        Window.grab().save(folder + QLatin1Char('/') + Name + QStringLiteral(".png"));
}

// Opens the data-entry form through a controller of its own and drives it with a function the test
// hands over. The open calls return once the dialog has closed, so checks inside the function see
// the form at work, and checks after the call see what reached the layer, the dispatcher and the
// job's data.
class FormDialogs : public FormTest {
protected:
    // Records, inputs, filters and the settings of the start must be in place before this call, as
    // the dialog has come and gone when it returns.
    void openStandard(std::function<void(QDialog&)> Operate) {
        m_info->DocumentFile = path("Label.~dct");
        m_ctrl = std::make_unique<TFormulCtrl>(&CreateFormularyView);
        // Queued before the dialog opens: the zero timer fires in the dialog's own event loop.
        // Queued after the open call it would come too late, with the call still waiting for
        // somebody to close the dialog.
        whenShown(std::move(Operate));
        m_ctrl->OpenStandardForm(m_info.get(), m_data.get(), &m_holder, m_gdi.get(),
                                 m_dispatch.get(), m_layer.get());
    }
    // Unlike openStandard this sets no document in m_info; the document comes from the form file
    // or from what the operator picks.
    void openCustom(const QString& FormFile, std::function<void(QDialog&)> Operate) {
        m_ctrl = std::make_unique<TFormulCtrl>(&CreateFormularyView);
        whenShown(std::move(Operate));
        m_ctrl->OpenCustomForm(FormFile, m_info.get(), &m_holder, m_gdi.get(), m_dispatch.get(),
                               m_layer.get(), m_data.get());
    }
    // Adds to what is there instead of replacing it, so fields a test set beforehand stay in
    // front. InputControlsGiveTheirValuesByFieldName relies on this for the order of its checked
    // values.
    void threeInputs() {
        m_gdi->Names << "Lot"
                     << "Colour"
                     << "Date";
        // One input of each kind the tests drive: free text with a label, a list that starts on
        // its second entry, and an empty date behind an edit mask.
        m_data->Inputs += {{"Lot", ctStandard, "Lot number", "L1"},
                           {"Colour", ctValueList, "", "Blue", {"Red", "Blue"}},
                           {"Date", ctCustomed, "Packed on", "", {}, "!99/99/00;1;_"}};
    }

    // Outlives the dialog, so a test can still look at things after the open call, or reset it to
    // end the controller before reading the files it leaves. When a test opens twice, the new
    // controller is made before the old one is destroyed.
    std::unique_ptr<TFormulCtrl> m_ctrl;
};

// Two index boxes with one filled must not print. The same dialog then goes on, gets both values
// from a row of the grid, and prints.
TEST_F(FormDialogs, TheIndexSelectionStopsAtAnEmptySecondValue) {
    withRecords();
    openStandard([this](QDialog& D) {
        shoot(D, "standard-index");
        auto* index = child<QComboBox>(D, "cbIndex");
        EXPECT_EQ("ByCode", index->currentText());
        EXPECT_EQ("From index", child<QComboBox>(D, "cbSelMethod")->currentText());
        EXPECT_EQ("Search on Code:", child<QLabel>(D, "lblSearch")->text());
        const QList<QLineEdit*> boxes = child<QWidget>(D, "sbIndex")->findChildren<QLineEdit*>();
        ASSERT_EQ(2, boxes.size());
        // Code is typed and Size stays empty. The click on Print then gives the message and no
        // call to the dispatcher, and the dialog stays open for the next steps.
        QTest::keyClicks(boxes[0], "C3");
        child<QPushButton>(D, "btnPrint")->click();
        EXPECT_EQ(QStringList{"You must select a value to print !"}, m_messages.texts());
        EXPECT_TRUE(m_dispatch->Calls.isEmpty());
        // A double click on a row fills the boxes from its index fields.
        QTableView* grid = child<QTableView>(D, "dxDBGrid");
        // Row 3 is the fourth record, whose index fields are C4 and M. The row is made current
        // first, then the signal is emitted by hand, which spares the test from finding the row's
        // place on the screen.
        grid->setCurrentIndex(grid->model()->index(3, 0));
        emit grid->doubleClicked(grid->currentIndex());
        EXPECT_EQ("C4", boxes[0]->text());
        EXPECT_EQ("M", boxes[1]->text());
        child<QPushButton>(D, "btnPrint")->click();
        EXPECT_EQ(QStringList{"Print"}, m_dispatch->Calls);
        child<QPushButton>(D, "btnCancel")->click();
    });
    // The index selection reaches the layer under number 2 with its name and both field values;
    // the filter tests further down see number 3.
    EXPECT_TRUE(m_layer->Calls.contains("2: IndexName=ByCode|Code=C4|Size=M"));
    // While the dialog was open the dispatcher had seen Print alone; EndJob follows when the
    // dialog is left.
    EXPECT_EQ(QStringList({"Print", "EndJob"}), m_dispatch->Calls);
}

// The full table shows the limit check box, after the dialog was first sized.
TEST_F(FormDialogs, TheStandardDialogStaysWholeWithALargerFont) {
    withRecords();
    threeInputs();
    // Index selection is turned off before the dialog opens, so that it comes up on the full
    // table.
    SetIndexCheck(false);
    for (const double scale : {1.0, 1.25}) {
        SCOPED_TRACE(scale);
        // Lives for one pass of the loop, around the whole life of the dialog: the form is built,
        // laid out and measured under the same font.
        const vantu::testing::ScopedFontScale font(scale);
        openStandard([scale](QDialog& D) {
            // as the dialog comes up, before a later layout pass could still grow it
            const QWidget* limit = child<QWidget>(D, "chkLimitQty");
            EXPECT_TRUE(limit->isVisible());
            // A check box narrower or lower than its size hint would cut its text, even though it
            // counts as visible.
            EXPECT_GE(limit->width(), limit->sizeHint().width());
            EXPECT_GE(limit->height(), limit->sizeHint().height());
            shoot(D, QStringLiteral("standard-font-%1").arg(scale));
            // Comparing with an empty list, and not just testing for emptiness, makes a failure
            // print the texts that were cut.
            EXPECT_EQ(QStringList(), vantu::testing::cutTexts(D));
        });
    }
}

// F1 in the standard dialog, on the dialog or from a control that does not take it, opens the
// form's help topic as the Help button does.
TEST_F(FormDialogs, F1OpensTheStandardFormsHelp) {
    threeInputs();
    QStringList opened;
    const THelpOpener previous = setHelpOpener([&](const QUrl& Url) {
        opened << Url.toString();
        return true;
    });
    openStandard([](QDialog& D) {
        QTest::keyClick(&D, Qt::Key_F1);
        auto* input = child<QWidget>(D, "sbChamp")->findChild<QLineEdit*>();
        // A failed assertion here leaves the lambda alone. whenShown then closes the dialog, and
        // the test still goes on to put the previous opener back.
        ASSERT_NE(nullptr, input);
        QTest::keyClick(input, Qt::Key_F1);
        child<QPushButton>(D, "btnHelp")->click();
        child<QPushButton>(D, "btnCancel")->click();
    });
    setHelpOpener(previous);
    // One opening for F1 on the dialog, one for F1 in an input box, one for the Help button. A key
    // handled twice, by the box and again by the dialog, would make it four.
    ASSERT_EQ(3, opened.size());
    for (const QString& url : opened)
        EXPECT_TRUE(url.endsWith("hs3501.htm")) << url.toStdString();
}

// Only "@QTY" takes a name of its own; every value comes back under its field's name.
TEST_F(FormDialogs, InputControlsGiveTheirValuesByFieldName) {
    // Replaces the names and inputs outright, then threeInputs adds its own behind them, which
    // gives five fields in a known order.
    m_gdi->Names = QStringList{"@QTY", "@PRICE"};
    m_data->Inputs = {{"@QTY", ctStandard, "", "2"}, {"@PRICE", ctStandard, "Price", "9.90"}};
    threeInputs();
    openStandard([this](QDialog& D) {
        shoot(D, "standard-inputs");
        auto* quantity = child<QLineEdit>(D, "_Q_T_Y_");
        auto* price = child<QLineEdit>(D, "@PRICE");
        ASSERT_TRUE(quantity && price);
        quantity->setText("4");
        // Entry 0 is Red, while the field came in as Blue, so the change has to show in the
        // checked value.
        child<QComboBox>(D, "Colour")->setCurrentIndex(0);
        // Six digits are typed and the mask supplies the slashes: 31, 12 and 24 become 31/12/24.
        QTest::keyClicks(child<QLineEdit>(D, "Date"), "311224");
        child<QPushButton>(D, "btnPrint")->click();
        child<QPushButton>(D, "btnCancel")->click();
    });
    // The checks run in the order of the inputs. The price and the lot were not touched and are
    // checked with the values they came with.
    EXPECT_EQ(QStringList({"@QTY=4", "@PRICE=9.90", "Lot=L1", "Colour=Red", "Date=31/12/24"}),
              m_data->Checked);
}

TEST_F(FormDialogs, ATypedPickingSelectsItsRows) {
    withRecords();
    SetIndexCheck(false);
    openStandard([this](QDialog& D) {
        auto* picking = child<QLineEdit>(D, "edPicking");
        QTableView* grid = child<QTableView>(D, "dxDBGrid");
        ASSERT_EQ(5, grid->model()->rowCount());
        EXPECT_EQ("1", grid->model()->index(0, 0).data().toString()) << "rows are numbered";
        // The picking is put in order when Return is pressed: 3-1 turns into 1-3, which is rows 0
        // to 2 of the grid. The 7 stays in the text although there are five records, and selects
        // nothing.
        QTest::keyClicks(picking, "3-1;7");
        QTest::keyClick(picking, Qt::Key_Return);
        EXPECT_EQ("1-3;7", picking->text());
        EXPECT_EQ(QList<int>({0, 1, 2}), selectedRows(*grid)) << "7 is past the 5 records";
        QTest::keyClicks(picking, "ab");
        EXPECT_EQ("1-3;7", picking->text()) << "letters are dropped";
        for (const char* invalid : {"1-2-3", "-4", "4-"}) {
            // The text is set whole, replacing what was there. Return on a range with two dashes
            // or with an open end changes neither the text nor the rows selected before.
            picking->setText(QString::fromLatin1(invalid));
            QTest::keyClick(picking, Qt::Key_Return);
            EXPECT_EQ(QString::fromLatin1(invalid), picking->text()) << "left as typed";
            EXPECT_EQ(QList<int>({0, 1, 2}), selectedRows(*grid)) << invalid;
        }
        // Rows picked in the grid write their picking.
        grid->selectionModel()->select(grid->model()->index(3, 0),
                                       QItemSelectionModel::ClearAndSelect |
                                           QItemSelectionModel::Rows);
        // Select without Clear adds the row to the one chosen just above, which leaves rows 3 and
        // 4 selected, records 4 and 5.
        grid->selectionModel()->select(grid->model()->index(4, 0),
                                       QItemSelectionModel::Select | QItemSelectionModel::Rows);
        // Changing the selection through its model sends no click, so the signal is emitted by
        // hand to have the picking written. The cell is in another column than the selected
        // indexes, as a click may land anywhere in the row.
        emit grid->clicked(grid->model()->index(4, 1));
        EXPECT_EQ("4-5", picking->text());
        shoot(D, "standard-picking");
        child<QPushButton>(D, "btnPrint")->click();
        child<QPushButton>(D, "btnCancel")->click();
    });
    // The picking taken from the grid's rows is what the job carries after the print.
    EXPECT_EQ("4-5", m_info->Selection);
}

// The grid reads its records in parts once the layer read its answer again: a picking past the
// part read selects its rows all the same and shows them, and a key released in the grid then
// writes back the same picking.
TEST_F(FormDialogs, APickingPastTheRecordsReadSelectsAndShowsItsRows) {
    withRecords(1000);
    SetIndexCheck(false);
    openStandard([this](QDialog& D) {
        auto* picking = child<QLineEdit>(D, "edPicking");
        QTableView* grid = child<QTableView>(D, "dxDBGrid");
        m_layer->Reread();
        // Guards the test itself: with 300 rows or more already read, the picking below would not
        // lie past the part read and the checks would prove nothing.
        ASSERT_LT(grid->model()->rowCount(), 300) << "the grid reads its records in parts";
        QTest::keyClicks(picking, "300-310");
        QTest::keyClick(picking, Qt::Key_Return);
        QList<int> expected;
        // Records 300 to 310 are rows 299 to 309, eleven in number.
        for (int row = 299; row <= 309; ++row)
            expected << row;
        EXPECT_EQ(expected, selectedRows(*grid));
        EXPECT_TRUE(
            grid->viewport()->rect().intersects(grid->visualRect(grid->model()->index(299, 0))))
            << "the first picked row is scrolled to";
        // Neither Ctrl+C nor Shift alone changes the selection, so the picking written on release
        // must be the text typed. Rows lost from the selection when the grid read on would show
        // here as a shorter range.
        for (const auto& [key, modifiers] :
             {std::pair{Qt::Key_C, Qt::KeyboardModifiers(Qt::ControlModifier)},
              std::pair{Qt::Key_Shift, Qt::KeyboardModifiers()}}) {
            QTest::keyClick(grid, key, modifiers);
            EXPECT_EQ("300-310", picking->text()) << key;
        }
        child<QPushButton>(D, "btnPrint")->click();
        child<QPushButton>(D, "btnCancel")->click();
    });
    EXPECT_EQ("300-310", m_info->Selection);
}

// The filter chosen in the tree reaches the layer by its name; its criteria stay in the layer.
TEST_F(FormDialogs, TheChosenFilterReachesTheLayerByName) {
    withRecords();
    // Given in reverse order on purpose, so that North coming first in the tree shows the sorting
    // and not the order of the layer.
    m_layer->Filters = QStringList{"South", "North"};
    SetIndexCheck(false);
    SetFilterCheck(true);
    openStandard([this](QDialog& D) {
        auto* tree = child<QTreeWidget>(D, "tvFilter");
        ASSERT_EQ(2, tree->topLevelItemCount());
        EXPECT_EQ("North", tree->topLevelItem(0)->text(0)) << "sorted by name";
        // Item 1 is South after sorting. The dialog is cancelled afterwards, so the filter must
        // reach the layer by the choice itself, without a print.
        tree->setCurrentItem(tree->topLevelItem(1));
        shoot(D, "standard-filter");
        child<QPushButton>(D, "btnCancel")->click();
    });
    EXPECT_TRUE(m_layer->Calls.contains("3: FilterName=South"))
        << m_layer->Calls.join('\n').toStdString();
}

// A custom form file as the form designer writes it: its extraction panel allows the full table
// and filters (011b) and starts on filters; its one document is found in the documents folder.
const char kCustomForm[] = R"(object Form1: TfrmDesign
  Left = 200
  Top = 100
  Width = 560
  Height = 420
  Caption = 'Order'
  OnCreate = FormCreate
  object lpCopies: TLabelPub
    Left = 10
    Top = 10
    Width = 200
    Height = 16
    Caption = 'Copies'
  end
  object spQuantity: TCustomSpinEdit
    Left = 18
    Top = 30
    Width = 80
    Height = 21
    IsQuantity = True
  end
  object cbPrinterName: TCustomCombo
    Left = 110
    Top = 30
    Width = 200
    Height = 21
    IsPrinterList = True
  end
  object Label0: TLabel
    Left = 10
    Top = 64
    Width = 60
    Height = 13
    Caption = 'Lot'
  end
  object Lot: TCustomEditor
    Left = 90
    Top = 60
    Width = 121
    Height = 21
    Tag = 10
    DynamicField = 'Lot'
  end
  object Spare: TCustomEditor
    Left = 230
    Top = 60
    Width = 121
    Height = 21
    Tag = 10
    DynamicField = 'Spare'
  end
  object panExtractMode: TExtractModePanel
    Left = 10
    Top = 90
    Width = 150
    Height = 83
    Modes = [eoFull, eoFilter]
    DefaultMode = eoFilter
    UsePicking = True
    object lblSelMethod: TLabel
      Left = 8
      Top = 4
      Width = 80
      Height = 13
      Caption = 'Select method :'
    end
    object cbSelMethod: TComboBox
      Left = 8
      Top = 19
      Width = 134
      Height = 21
      Items.Strings = (
        'Full table'
        'From filter'
        'From index')
    end
    object lblPicking: TLabel
      Left = 8
      Top = 43
      Width = 50
      Height = 13
      Caption = 'Picking :'
    end
    object edPicking: TTntEdit
      Left = 8
      Top = 58
      Width = 134
      Height = 19
    end
  end
  object panParams: TParamsPanel
    Left = 160
    Top = 90
    Width = 370
    Height = 83
    Caption = 'Database Parameters'
    DefaultFilter = 'South'
  end
  object panView: TViewPanel
    Left = 10
    Top = 175
    Width = 520
    Height = 150
    object dxDBGrid: TdxDBGrid
      Left = 5
      Top = 5
      Width = 510
      Height = 140
    end
  end
  object btnPreview: TCustomButton
    Left = 290
    Top = 335
    Width = 75
    Height = 25
    Caption = 'Preview'
    ButtonAction = ba_Preview
  end
  object btnPrint: TCustomButton
    Left = 370
    Top = 335
    Width = 75
    Height = 25
    Caption = 'Print'
    ButtonAction = ba_Print
  end
  object btnCancel: TCustomButton
    Left = 450
    Top = 335
    Width = 75
    Height = 25
    Caption = 'Cancel'
    ButtonAction = ba_Exit
  end
  object fiFormularyInfo: TFormularyInfo
    Left = 10
    Top = 370
    Width = 100
    Height = 15
%1    UseFixedQuantity = False
    FixedQuantity = 1
    DynamicFieldCreate = False
    DBGrid = dxDBGrid
  end
end
)";

QByteArray customForm(const QString& Documents) {
    // The placeholder stands directly before the UseFixedQuantity line of the form's information
    // object. The text given must therefore bring its own indentation and end with a line break;
    // an empty one leaves the form without a document.
    return QString::fromLatin1(kCustomForm).arg(Documents).toLatin1();
}

TEST_F(FormDialogs, ACustomFormTakesItsMethodsAndDocumentFromTheFile) {
    withRecords();
    // Lot is the one field the document knows. The form also has an editor bound to Spare, which
    // finds no field and comes up disabled.
    m_gdi->Names << "Lot";
    m_data->Inputs = {{"Lot", ctStandard, "", "L9"}};
    m_layer->Filters = QStringList{"North", "South"};
    // The form names its document as plain Order.dct, so the file has to lie in the documents
    // folder for the form to find it.
    saveDocument(QDir(GetDocumentsDirectory()).filePath("Order.dct"));
    writeFile(path("Order.frp"), customForm("    Documents.Strings = (\n      'Order.dct')\n"));
    openCustom(path("Order.frp"), [this](QDialog& D) {
        shoot(D, "custom-form");
        auto* method = child<QComboBox>(D, "cbSelMethod");
        QStringList items;
        for (int i = 0; i < method->count(); ++i)
            items << method->itemText(i);
        // The combo in the form file lists three methods; the third, From index, is dropped
        // because the panel's modes name just the full table and filters.
        EXPECT_EQ(QStringList({"Full table", "From filter"}), items);
        EXPECT_EQ("From filter", method->currentText());
        EXPECT_TRUE(child<QWidget>(D, "panFilter")->isVisible());
        QTreeWidgetItem* current = child<QTreeWidget>(D, "tvFilter")->currentItem();
        ASSERT_TRUE(current);
        EXPECT_EQ("South", current->text(0)) << "the form's preferred filter";
        EXPECT_TRUE(child<QWidget>(D, "panDocument")->isHidden()) << "one document of its own";
        EXPECT_EQ(QDir(GetDocumentsDirectory()).filePath("Order.dct"),
                  child<QComboBox>(D, "cbFile")->currentText());
        EXPECT_TRUE(child<QWidget>(D, "fiFormularyInfo")->isHidden());
        EXPECT_EQ("L9", child<QLineEdit>(D, "Lot")->text());
        EXPECT_TRUE(child<QWidget>(D, "Lot")->isEnabled());
        EXPECT_FALSE(child<QWidget>(D, "Spare")->isEnabled()) << "no field of that name";
        // These are the numbers of the form file unchanged. With the document panel hidden nothing
        // is pushed down, unlike in the next test.
        EXPECT_EQ(QRect(370, 335, 75, 25), child<QWidget>(D, "btnPrint")->geometry())
            << "the form keeps its geometry";
        child<QLineEdit>(D, "Lot")->setText("L10");
        child<QPushButton>(D, "btnPrint")->click();
        child<QPushButton>(D, "btnCancel")->click();
    });
    // Spare is disabled and has no input of its own, so it adds nothing to the checked values.
    EXPECT_EQ(QStringList{"Lot=L10"}, m_data->Checked);
    EXPECT_EQ(QStringList({"Print", "EndJob"}), m_dispatch->Calls);
    EXPECT_TRUE(m_layer->Calls.contains("3: FilterName=South"));
}

// A form that names no document offers the ones chosen before, and keeps the list.
TEST_F(FormDialogs, ACustomFormWithoutDocumentsKeepsTheChosenOnes) {
    const QString doc = saveDocument(path("docs/Picked.dct"));
    writeFile(path("Free.frp"), customForm(QString()));
    // Filled in while the dialog is open and checked after it: left at 0 it would mean that the
    // panel took no room or that the steps did not run.
    int shift = 0;
    openCustom(path("Free.frp"), [&](QDialog& D) {
        auto* document = child<QWidget>(D, "panDocument");
        EXPECT_FALSE(document->isHidden());
        shift = document->height();
        // The file puts the button at 335, and the panel's height is added to that.
        EXPECT_EQ(335 + shift, child<QWidget>(D, "btnPrint")->y()) << "moved below the panel";
        // The answer is queued before the click, because the click asks for the file at once and
        // returns with the choice made.
        m_messages.queueText(doc);
        child<QPushButton>(D, "btnSelFile")->click();
        EXPECT_EQ(doc, m_info->DocumentFile);
        shoot(D, "custom-free");
        child<QPushButton>(D, "btnCancel")->click();
    });
    EXPECT_GT(shift, 0);
    // The controller is ended before the list is read from disk. The dialog was cancelled, and the
    // chosen document is kept all the same.
    m_ctrl.reset();
    // The path stands on two lines, and the last one too ends with a carriage return and line
    // feed.
    EXPECT_EQ((doc + "\r\n" + doc + "\r\n").toLatin1(),
              fileBytes(path("PersoFormulFileNames.sav")));
    EXPECT_FALSE(QFile::exists(path("FormulFileNames.sav")))
        << "the standard form's list stays as it was";
}

// The form object: a form file that cannot be read, or a collaborator without its interface,
// answers false without a window, and the failure is in the error log.
TEST_F(FormDialogs, AFormThatCannotRunAnswersFalseWithoutAWindow) {
    // Breaks off where the value of Left should be. The file after it is well formed but has a
    // control of a class the form does not know, so reading fails at another point.
    writeFile(path("Broken.frp"), "object Form1: TfrmDesign\n  Left = \n");
    writeFile(path("Foreign.frp"), "object Form1: TfrmDesign\n  object X: TFoo\n  end\nend\n");
    ComPtr<TFormul_Imp> form(new TFormul_Imp);
    const QWidget* focusBefore = QApplication::activeModalWidget();
    for (const QString& file : {path("Missing.frp"), path("Broken.frp"), path("Foreign.frp")})
        EXPECT_FALSE(form->RunCustomForm(file, m_info.get(), 0, &m_holder, m_gdi.get(),
                                         m_dispatch.get(), m_layer.get(), m_data.get()))
            << file.toStdString();
    // The layer is passed in the second place, where the variable data object belongs, so the call
    // fails on the missing interface and not on a file.
    EXPECT_FALSE(form->RunStandardForm(m_info.get(), m_layer.get(), 0, &m_holder, m_gdi.get(),
                                       m_dispatch.get(), m_layer.get()))
        << "a database layer is no variable data object";
    EXPECT_EQ(focusBefore, QApplication::activeModalWidget());
    for (QWidget* w : QApplication::topLevelWidgets())
        EXPECT_FALSE(w->isVisible() && qobject_cast<QDialog*>(w)) << w->objectName().toStdString();
    int logged = 0;
    // Each match adds one to the count: three custom forms and one standard form make the four
    // entries expected.
    for (const auto& entry : vantu::testing::errorLogEntries())
        logged += entry.value("MethodName").startsWith("Run");
    EXPECT_EQ(4, logged);
}

// The input dialog of an automation print, by mode.
class InputDialog : public FormTest {
protected:
    // Five fields, the second and fourth empty.
    void SetUp() override {
        FormTest::SetUp();
        auto* fields = new TInfoFieldValues;
        // Each field has a first value, such as L0, and a current value at the end, such as L1.
        // Weight and Date have an empty current value, and the tests tell by 5 and 01/01/24 that
        // the first value took its place.
        const QList<TInputField> inputs = {
            {"Lot", ctStandard, "Lot number", "L0", {}, {}, "L1"},
            {"Weight", ctStandard, "", "5", {}, {}, ""},
            {"Colour", ctValueList, "", "Blue", {"Red", "Blue"}, {}, "Red"},
            {"Date", ctCustomed, "", "01/01/24", {}, "!99/99/00;1;_", ""},
            {"Note", ctStandard, "", "", {}, {}, "n"},
        };
        for (const TInputField& f : inputs)
            fields->Add(makeRecord(f));
        m_info->SetFieldList(fields);
    }
    QStringList values() {
        QStringList out;
        for (int32_t i = 0; i < m_info->Fields()->Count(); ++i)
            out << m_info->Fields()->Items(i)->Value;
        return out;
    }
};

TEST_F(InputDialog, EachModeShowsItsRows) {
    const struct {
        int Mode;
        QStringList Rows;
        bool Editable;
    } cases[] = {
        {0, {"Weight", "Date"}, true},
        {1, {"Lot", "Weight", "Colour", "Date", "Note"}, false},
        {2, {"Lot", "Weight", "Colour", "Date", "Note"}, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Mode);
        TFOleFormDlg dialog(m_info->Fields(), c.Mode, m_data.get());
        EXPECT_EQ(c.Rows, dialog.Names());
        for (QWidget* control : dialog.Controls())
            EXPECT_EQ(c.Editable, control->isEnabled());
        EXPECT_FALSE(dialog.windowFlags() & Qt::WindowCloseButtonHint);
        EXPECT_TRUE(dialog.windowFlags() & Qt::WindowStaysOnTopHint);
        dialog.show();
        shoot(dialog, QStringLiteral("input-mode%1").arg(c.Mode));
        // Takes effect after the first dialog was built, so a second one is made under the larger
        // font for the check on cut texts.
        const vantu::testing::ScopedFontScale larger(1.25);
        TFOleFormDlg bigger(m_info->Fields(), c.Mode, m_data.get());
        EXPECT_EQ(QStringList(), vantu::testing::cutTexts(bigger));
    }
}

TEST_F(InputDialog, ModeZeroWithEveryValueFilledShowsNothing) {
    for (int32_t i = 0; i < m_info->Fields()->Count(); ++i)
        m_info->Fields()->Items(i)->Value = "x";
    TOleFormul_Imp form;
    // No whenShown goes before this call, since no dialog is expected. The values are not even
    // checked when there is nothing to ask for.
    EXPECT_TRUE(form.ShowInputForm(m_info.get(), m_data.get(), 0, false));
    EXPECT_TRUE(m_data->Checked.isEmpty());
}

// Ok checks every shown value, read-only ones too, and writes the accepted ones; Cancel fails
// the print.
TEST_F(InputDialog, OkChecksAndWritesCancelFails) {
    TOleFormul_Imp form;
    m_data->Refused = {"Weight=5"};
    whenShown([this](QDialog& D) {
        auto* ok = child<QPushButton>(D, "Button1");
        // The first Ok stops at Weight, which is refused, and leaves the later fields unchecked.
        // The second one starts again from Lot.
        ok->click();
        EXPECT_TRUE(D.isVisible()) << "a refused value keeps the dialog";
        EXPECT_TRUE(D.windowFlags() & Qt::WindowStaysOnTopHint);
        m_data->Refused.clear();
        ok->click();
    });
    EXPECT_TRUE(form.ShowInputForm(m_info.get(), m_data.get(), 1, false));
    // Two entries from the refused round and five from the accepted one. Mode 1 is read-only, so
    // the same values come back in both.
    EXPECT_EQ(QStringList({"Lot=L1", "Weight=5", "Lot=L1", "Weight=5", "Colour=Red",
                           "Date=01/01/24", "Note=n"}),
              m_data->Checked);
    EXPECT_EQ(QStringList({"L1", "5", "Red", "01/01/24", "n"}), values())
        << "the shown texts, the first values where empty";

    whenShown([](QDialog& D) { child<QPushButton>(D, "Button2")->click(); });
    EXPECT_FALSE(form.ShowInputForm(m_info.get(), m_data.get(), 2, false));
}

TEST_F(InputDialog, UnattendedItChecksTheValuesWithoutAWindow) {
    TOleFormul_Imp form;
    m_data->Refused = {"Date=01/01/24"};
    EXPECT_FALSE(form.ShowInputForm(m_info.get(), m_data.get(), 0, true));
    // Lot and Weight come before the refused Date, yet Weight is still empty: values are written
    // after the last one has passed, not one by one.
    EXPECT_EQ(QStringList({"L1", "", "Red", "", "n"}), values()) << "nothing written";
    bool logged = false;
    for (const auto& entry : vantu::testing::errorLogEntries())
        logged |= (entry.value("Info") + entry.value("Message")).contains("Date");
    EXPECT_TRUE(logged);
    m_data->Refused.clear();
    EXPECT_TRUE(form.ShowInputForm(m_info.get(), m_data.get(), 0, true));
    // With nothing refused the same call fills Weight and Date with their first values.
    EXPECT_EQ(QStringList({"L1", "5", "Red", "01/01/24", "n"}), values());
}

TEST_F(InputDialog, ElevenRowsScroll) {
    auto* fields = new TInfoFieldValues;
    for (int i = 0; i < 11; ++i)
        fields->Add(makeRecord({QStringLiteral("F%1").arg(i), ctStandard, "", "v"}));
    m_info->SetFieldList(fields);
    TFOleFormDlg eleven(m_info->Fields(), 2, m_data.get());
    eleven.show();
    auto* box = child<QScrollArea>(eleven, "sbChamp");
    // The dialog is shown first, as the scroll range is known once the rows are laid out. Eleven
    // rows need more height than the box gives them, so the range is above 0.
    EXPECT_GT(box->verticalScrollBar()->maximum(), 0);
    EXPECT_LT(box->height(), box->widget()->sizeHint().height());
    shoot(eleven, "input-eleven");
    // The record is freed while its place in the list still leads to it, then the place itself is
    // removed. Ten rows are left, and they fit without scrolling.
    delete fields->Items(10);
    fields->Delete(10);
    TFOleFormDlg ten(m_info->Fields(), 2, m_data.get());
    ten.show();
    EXPECT_EQ(0, child<QScrollArea>(ten, "sbChamp")->verticalScrollBar()->maximum());
}

// A program button starts its program with one argument a line, no shell between; the operator
// confirms first.
TEST_F(FormDialogs, AProgramButtonStartsItsProgramWithoutAShell) {
    TCustomButton button;
    button.SetButtonAction(TCustomButton::ba_Program);
    // One file name with spaces and a semicolon in it. Passed on as a single argument it makes one
    // file of exactly this name; split up, that file would not appear.
    const QString target = path("a b; touch c.txt");
    button.SetParameters(QStringList{"/usr/bin/touch", target});
    // The operator's answer must be waiting before the click, which asks at once. With No the
    // program is not started.
    m_messages.queueAnswer(mrNo);
    button.click();
    EXPECT_FALSE(QFile::exists(target));
    m_messages.queueAnswer(mrYes);
    button.click();
    // The program runs beside the test, so the file may take a moment to appear; the wait ends as
    // soon as it does, after ten seconds at most.
    EXPECT_TRUE(QTest::qWaitFor([&] { return QFile::exists(target); }, 10000));
    EXPECT_FALSE(QFile::exists(path("c.txt")));
    // Both clicks asked, the refused one too, and the question shows the program with its
    // argument, so the operator sees what would run.
    ASSERT_EQ(2u, m_messages.records().size());
    EXPECT_TRUE(m_messages.records()[0].text.contains("/usr/bin/touch"));
    EXPECT_TRUE(m_messages.records()[0].text.contains(target));
}

} // namespace

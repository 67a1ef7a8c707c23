// The wizard driven offscreen as a person walks it: a new document batch named, its printer
// set, its document chosen, its rows added, inserted, deleted and printed, and the file Quit
// writes read back; the backups Cancel puts back; the messages and the start modes.
#include "WizardTestSupport.h"

#include "batch/BBatchCmd.h"
#include "batch/BDBGridFactory.h"
#include "batch/BSeriesTable.h"
#include "batch/BWizBatchCtrl.h"
#include "batch/StateView.h"
#include "batch/WizardNav.h"
#include "common/testing/SettingsTestLog.h"
#include "common/zVntIniFile.h"
#include "platform/testing/CompoundFilePeers.h"
#include "platform/testing/FileSizeLimit.h"
#include "platform/testing/Program.h"

#include <QComboBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QStackedWidget>
#include <QTest>

#include <map>

using namespace vantu;
using namespace vantu::batch;
using namespace vantu::batch::testing;

namespace {

class Wizard : public WizardTest {
protected:
    // A new document batch walked to its series page: named Name, printing on Beta, of the
    // document Doc.
    void walkNew(const QString& Name, const QString& Doc) {
        // Mode 0 without a path starts a new batch. The walk then expects the offered name Batch0,
        // so a test that walks more than once cancels its earlier batch before the next walk. An
        // ASSERT that fails in here ends only this helper, and the test goes on from whatever page
        // was reached.
        open(0);
        EXPECT_EQ("NewPg", page());
        next();
        ASSERT_EQ("GeneralPg", page());
        EXPECT_EQ("Batch0", dlg().edName->text());
        dlg().edName->setText(Name);
        // Two lines, so that the saved batch shows how a line break survives: describe() gives
        // them as first|second.
        dlg().meComments->setPlainText("first\nsecond");
        next();
        ASSERT_EQ("PrintConfigPg", page());
        QComboBox* printers = dlg().cbSelectPrinter;
        EXPECT_EQ(3, printers->count());
        printers->setCurrentIndex(printers->findText("Beta"));
        next();
        ASSERT_EQ("ChooseTypePg", page());
        dlg().edDocName->setText(Doc);
        next();
        ASSERT_EQ("DocSeriesPg", page());
    }
    void setCell(int Row, const char* Field, const QString& Value) {
        // Writes through the table object and not through a cell editor, so masks, spin box limits
        // and value lists play no part. Row counts from 0, while the number shown in the first
        // column counts from 1.
        dlg().tbDocSeries->SetValue(Row, Field, Value);
    }
    // The name is taken from the batch at each call, so the path follows a rename. A batch named
    // Labels1 gives Labels1TS.db in the batch folder.
    QString series() const { return inBatches(dlg().Controller->Batch->Name() + "TS.db"); }
    void quit() { dlg().btQuit->click(); }
    void cancel() { dlg().BatchNavig->btAbort->click(); }
    // Every file of the batch folder with its bytes.
    std::map<QString, QByteArray> folderBytes() const {
        // Keyed by file name, so comparing two snapshots finds an added, a removed and a changed
        // file alike.
        std::map<QString, QByteArray> files;
        for (const QString& name : batchFiles())
            files[name] = vantu::testing::fileBytes(inBatches(name));
        return files;
    }
    void clearBatches() {
        for (const QString& file : batchFiles())
            QFile::remove(inBatches(file));
    }
    // The cell of the series grid at Row and the column of Field, typed into its editor as
    // a person does, then Enter.
    void typeCell(int Row, const char* Field, const QString& Text) {
        TDBGrid& grid = *dlg().dxDocView;
        int column = -1;
        for (size_t i = 0; i < grid.Columns().size(); ++i)
            if (grid.Columns()[i].FieldName == QLatin1String(Field))
                column = int(i);
        // The column stays -1 when the grid has no such field, and the helper ends here before an
        // index is built from it.
        ASSERT_GE(column, 0) << Field;
        const QModelIndex index = grid.model()->index(Row, column);
        grid.setCurrentIndex(index);
        grid.edit(index);
        QLineEdit* editor = nullptr; // the open one: a closed editor goes later
        for (QLineEdit* edit : grid.viewport()->findChildren<QLineEdit*>())
            if (edit->isVisible())
                editor = edit;
        ASSERT_NE(nullptr, editor);
        editor->setText(Text);
        QTest::keyClick(editor, Qt::Key_Return);
        QCoreApplication::sendPostedEvents(); // the grid commits an editor's value queued
    }
};

// What Free Pascal's component reader finds in the batch file: its lines of Place + " " +
// text (see bthpeer.pas).
QStringList pascalRead(const QString& Path, const QString& Scratch) {
    // Two steps: Python's olefile takes the DATAS stream out of the compound file and writes it to
    // Scratch, then the peer program parses that raw stream. The batch code under test takes no
    // part in the reading, so its own reader cannot hide a fault of its writer.
    const auto extract = vantu::testing::runOlefile(
        "import olefile, sys\n"
        "open(sys.argv[2], "
        "'wb').write(olefile.OleFileIO(sys.argv[1]).openstream('DATAS').read())\n",
        {Path, Scratch});
    EXPECT_EQ(0, extract.exitCode) << extract.err.toStdString();
    const auto run = vantu::testing::runProgram(QStringLiteral(VANTU_BTHPEER), {Scratch});
    EXPECT_EQ(0, run.exitCode) << run.err.toStdString();
    return QString::fromLatin1(run.out).split('\n', Qt::SkipEmptyParts);
}

TEST_F(Wizard, ANewDocumentBatchIsNamedFilledPrintedAndSaved) {
    REQUIRE_PEER(VANTU_PXPEER);
    const QString doc = document("Doc.dct");
    walkNew("Labels1", doc);
    EXPECT_FALSE(dlg().BatchNavig->btNext->isEnabled());
    EXPECT_TRUE(dlg().btPrint->isEnabled());
    EXPECT_TRUE(dlg().btCreateJob->isEnabled());
    EXPECT_FALSE(dlg().btDelDocSerie->isEnabled()) << "one row only";
    EXPECT_EQ(": Beta", dlg().lbDocPrinter->text());
    EXPECT_EQ(": Ten", dlg().lbDocFormat->text());
    EXPECT_TRUE(dlg().stTableau->Actif());
    // The batch file is not there yet. The series table is written when its page is reached, while
    // Labels1.bth first appears after quit() at the end of this test.
    EXPECT_EQ(QStringList{"Labels1TS.db"}, batchFiles()) << "the batch renamed before its table";

    // The new table, read by the Paradox peer.
    EXPECT_EQ((QStringList{"field BthFieldNum I 4", "field BthFieldP A 20", "field BthFieldQte I 4",
                           "field Name A 255", "field Code A 255", "1|<null>|1|<null>|<null>"}),
              dumpTable(series()));
    // Captions are separate from field names: the three fixed fields have their own words, and a
    // variable without a prompt shows its name.
    QStringList captions;
    for (const TGridColumn& column : dlg().dxDocView->Columns())
        captions << column.Caption;
    EXPECT_EQ((QStringList{"Row", "Print", "Quantity", "Name", "Code"}), captions);

    // Add, insert before row 2 of 3, delete row 2 of 4: the numbers follow.
    dlg().btAddDocSerie->click();
    menu("miAddSer");
    EXPECT_TRUE(dlg().btDelDocSerie->isEnabled());
    setCell(0, "Name", "A");
    setCell(1, "Name", "B");
    setCell(2, "Name", "C");
    // Rows count from 0 here, so 1 is the row numbered 2, which holds B. The insert puts an empty
    // row in its place and moves B to 3 and C to 4.
    dlg().dxDocView->SetCurrentRow(1);
    menu("miInsSer");
    EXPECT_EQ((QStringList{"1||1|A|", "2||1||", "3||1|B|", "4||1|C|"}), gridRows());
    setCell(1, "Name", "N");
    dlg().dxDocView->SetCurrentRow(1);
    // The answer is queued before the click because the question is asked and answered while the
    // click is being handled.
    m_messages.queueAnswer(mrNo);
    dlg().btDelDocSerie->click();
    EXPECT_EQ(4, dlg().tbDocSeries->RecordCount()) << "No keeps the row";
    m_messages.queueAnswer(mrYes);
    menu("miDelSer");
    EXPECT_EQ((QStringList{"1||1|A|", "2||1|B|", "3||1|C|"}), gridRows());
    EXPECT_EQ("Delete Row?", m_messages.records().back().text);

    // Same quantity from row 2, every row checked, one unchecked.
    setCell(1, "BthFieldQte", "4");
    dlg().dxDocView->SetCurrentRow(1);
    // The current row's quantity 4 goes to all three rows, the one above it included. The print
    // flags are set after that, and row 3 is then unchecked so that printing has a row to leave
    // out.
    menu("miUseSameQty");
    menu("miCheckAll");
    setCell(2, "BthFieldP", "False");
    EXPECT_EQ((QStringList{"1|True|4|A|", "2|True|4|B|", "3|False|4|C|"}), gridRows());
    EXPECT_EQ(1, dlg().dxDocView->CurrentRow()) << "the row stays current";

    // With VANTU_FORM_SHOTS naming a folder, a picture of the filled page is saved there. Without
    // it nothing is drawn to disk, and no check depends on the picture.
    if (const QByteArray shots = qgetenv("VANTU_FORM_SHOTS"); !shots.isEmpty())
        dlg().grab().save(QDir(QString::fromLocal8Bit(shots)).filePath("WizBatchDlg-rows.png"));

    dlg().btPrint->click();
    // Two prints for three rows: row 3 is unchecked. x4 is the row's quantity, and the empty Code
    // is still passed, as Code= with nothing after it.
    EXPECT_EQ((QStringList{"Doc.dct x4 Name=A,Code=", "Doc.dct x4 Name=B,Code="}),
              callLog().Prints);

    // The same rows captured as a job, one file per printer.
    callLog().reset();
    // The handler is set before the click, since the click opens the modal window and does not
    // come back until that window is closed.
    onModal("frmAddJob", [](QWidget& Window) {
        Window.findChild<QLineEdit*>("edName")->setText("Walk");
        Window.findChild<QPushButton*>("btOk")->click();
    });
    dlg().btCreateJob->click();
    EXPECT_EQ(2, callLog().Prints.size());
    // The file name is the job's name followed by a number from 0. Both printed rows go to Beta,
    // so Walk0 is the one file, and it is the name the saved job lists below.
    EXPECT_TRUE(callLog().Calls.contains("StartBufferFile " + QDir::cleanPath(inBatches("Walk0"))))
        << callLog().Calls.join('\n').toStdString();

    quit();
    EXPECT_EQ(QDialog::Accepted, dlg().result());
    const auto saved = ReadBatchFile(inBatches("Labels1.bth"));
    ASSERT_TRUE(saved);
    ASSERT_EQ(1, saved->Jobs.Count());
    // The creation time cannot be known beforehand, so it is read from the saved batch, checked
    // for being filled, and put into the expected text. LastPrint is treated the same way, written
    // with 17 significant digits, which are enough to give a double back exactly.
    const QString created = saved->Jobs.Items(0)->Created;
    EXPECT_FALSE(created.isEmpty());
    EXPECT_EQ(
        (QStringList{"Name Labels1", "Comment first|second", "BatchType 0",
                     QStringLiteral("LastPrint %1").arg(saved->LastPrint, 0, 'g', 17),
                     "GroupDoc yes", "Printer no Beta 1 yes no", "Kind TBatchDocDt",
                     "TBatchTabDocDt Labels1TS.db BthFieldNum|BthFieldP|BthFieldQte|Name|Code",
                     "DocName " + doc, "Job Walk  " + created + "  Beta Walk0"}),
        describe(*saved));
    EXPECT_GT(saved->LastPrint, 0.0);
    // Quit has left the batch file and its table, with no backup beside them. Walk0 is not in the
    // list although the job names it: in this test the job's file shows up as a recorded call.
    EXPECT_EQ((QStringList{"Labels1.bth", "Labels1TS.db"}), batchFiles());
    EXPECT_EQ((QStringList{"field BthFieldNum I 4", "field BthFieldP A 20", "field BthFieldQte I 4",
                           "field Name A 255", "field Code A 255", "1|True|4|A|<null>",
                           "2|True|4|B|<null>", "3|False|4|C|<null>"}),
              dumpTable(inBatches("Labels1TS.db")));
}

TEST_F(Wizard, CellsAreEditedInTheGridAndAnEmptyQuantityIsNotSpread) {
    // The variables are replaced before the walk, because the table and the grid's columns are
    // made from them on the way. The prompt given to Size becomes its caption, while the field
    // itself keeps the name Size.
    documentFields() = {{"Name"}, {"Size", ctValueList}};
    documentFields()[1].Values = {"S", "M", "L"};
    documentFields()[1].Prompt = "Garment size";
    walkNew("Edited", document("Doc.dct"));
    dlg().btAddDocSerie->click();
    TDBGrid& grid = *dlg().dxDocView;
    QStringList captions;
    for (const TGridColumn& column : grid.Columns())
        captions << column.Caption;
    EXPECT_EQ((QStringList{"Row", "Print", "Quantity", "Name", "Garment size"}), captions);
    // Works by column number and hands the open editor to Type, so that each kind of editor can be
    // filled in its own way. The editor is looked up as the widget at the cell, and failing that
    // as the widget with the focus. Columns count from 0: 2 is the quantity, 3 is Name and 4 is
    // Size.
    const auto edit = [&](int Row, int Column, const std::function<void(QWidget&)>& Type) {
        const QModelIndex index = grid.model()->index(Row, Column);
        grid.setCurrentIndex(index);
        grid.edit(index);
        QWidget* editor = grid.indexWidget(index);
        if (editor == nullptr)
            editor = QApplication::focusWidget();
        ASSERT_NE(nullptr, editor);
        Type(*editor);
        QTest::keyClick(editor, Qt::Key_Return);
        QCoreApplication::sendPostedEvents(); // the grid commits an editor's value queued
    };
    edit(0, 3, [](QWidget& Editor) { QTest::keyClicks(&Editor, "Zed"); });
    edit(1, 2, [](QWidget& Editor) {
        auto* spin = qobject_cast<QSpinBox*>(&Editor);
        ASSERT_NE(nullptr, spin);
        // A spin box cuts a value to its range, so 70000 ends as 65000, which the row check below
        // expects.
        spin->setValue(70000);
    });
    edit(1, 4, [](QWidget& Editor) {
        auto* box = qobject_cast<QComboBox*>(&Editor);
        ASSERT_NE(nullptr, box);
        EXPECT_EQ((QStringList{"S", "M", "L"}),
                  (QStringList{box->itemText(0), box->itemText(1), box->itemText(2)}));
        box->setCurrentIndex(2);
    });
    EXPECT_EQ((QStringList{"1||1|Zed|", "2||65000||L"}), gridRows())
        << "the quantity kept within 1 to 65000";
    // Read from the file while the wizard is still open: cell edits reach the disk without Quit.
    const TBatchTable written = ReadBatchTable(series());
    EXPECT_EQ("Zed", written.Text(0, written.IndexOf("Name"))) << "written at once";
    EXPECT_EQ("L", written.Text(1, written.IndexOf("Size")));

    // An empty QVariant makes the quantity null. Spreading it would wipe the other rows, so the
    // command leaves row 2 at its 65000, and row 1 stays empty.
    dlg().tbDocSeries->SetValue(0, "BthFieldQte", QVariant());
    dlg().dxDocView->SetCurrentRow(0);
    menu("miUseSameQty");
    EXPECT_EQ((QStringList{"1|||Zed|", "2||65000||L"}), gridRows());
}

// A masked variable's column edits through the program's masks ("mask;literal flag;blank"):
// what is typed is what the table keeps (the Paradox peer reads it) and what prints, the
// literals only when the flag says so; an editor opened and closed without typing leaves the
// cell as it was, a value and an empty cell alike.
TEST_F(Wizard, AMaskedColumnKeepsWhatIsTyped) {
    REQUIRE_PEER(VANTU_PXPEER);
    struct Case {
        const char* Mask;
        const char* Typed;
        const char* Stored;
    };
    // Typing 1234 shows the flag at work: under (00) 00 with flag 1 the brackets and the space are
    // stored, giving (12) 34, while with flag 0 the stored text is 1234. The mask that begins with
    // > turns ab12 into AB12.
    const Case cases[] = {
        {"00000;1;_", "12315", "12315"},    {"00000;0;_", "10203", "10203"},
        {"LL00;1;_", "AB12", "AB12"},       {">LL00;1;_", "ab12", "AB12"},
        {"(00) 00;1;_", "1234", "(12) 34"}, {"(00) 00;0;_", "1234", "1234"},
    };
    const QString doc = document("Doc.dct");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Mask);
        documentFields() = {{"Code", ctCustomed}};
        documentFields()[0].Mask = c.Mask;
        walkNew("Masked", doc);
        TDBGrid& grid = *dlg().dxDocView;
        // The document has one variable, so the grid has three fixed columns and Code, and the
        // last index is 3. The next check makes sure of it.
        const int column = int(grid.Columns().size()) - 1;
        ASSERT_EQ("Code", grid.Columns()[size_t(column)].FieldName);
        // Opens the cell's editor as a person does; Keys typed into it, then Close. The editor
        // keeps the selection the grid gives it (the window offscreen gives it no focus), so
        // the keys type over its text.
        const auto edit = [&](int Row, const QString& Keys, Qt::Key Close) {
            const QModelIndex index = grid.model()->index(Row, column);
            grid.setCurrentIndex(index);
            grid.edit(index);
            QLineEdit* editor = nullptr;
            for (QLineEdit* line : grid.viewport()->findChildren<QLineEdit*>())
                if (line->isVisible())
                    editor = line;
            ASSERT_NE(nullptr, editor);
            QTest::keyClicks(editor, Keys);
            QTest::keyClick(editor, Close);
            QCoreApplication::sendPostedEvents();
        };
        edit(0, QString::fromLatin1(c.Typed), Qt::Key_Return);
        EXPECT_EQ(c.Stored, dlg().tbDocSeries->Value(0, "Code").toString());
        // The second row gives the loop below an empty cell. Row 0 holds the typed value, and each
        // of the two is opened and closed once with Return and once with Escape, with no key typed
        // between.
        dlg().btAddDocSerie->click();
        for (const Qt::Key close : {Qt::Key_Return, Qt::Key_Escape}) {
            edit(0, QString(), close);
            edit(1, QString(), close);
        }
        EXPECT_EQ(c.Stored, dlg().tbDocSeries->Value(0, "Code").toString()) << "opened and closed";
        EXPECT_TRUE(dlg().tbDocSeries->Value(1, "Code").isNull()) << "an empty cell stays empty";
        // The dump starts with one line for each field, here the three fixed ones and Code, so the
        // rows begin at index 4. value() gives an empty string past the end, so a dump that is too
        // short fails the comparison and does not stop the run.
        EXPECT_EQ(QStringLiteral("1|<null>|1|%1").arg(c.Stored), dumpTable(series()).value(4));
        EXPECT_EQ("2|<null>|1|<null>", dumpTable(series()).value(5));

        // Checks row 1 and leaves row 2 unchecked, so one print is expected. The printed text has
        // to equal the stored one, literals included or left out as the mask's flag says.
        setCell(0, "BthFieldP", "True");
        callLog().Prints.clear();
        dlg().btPrint->click();
        EXPECT_EQ(QStringList{QStringLiteral("Doc.dct x1 Code=%1").arg(c.Stored)},
                  callLog().Prints);
        // Each mask starts from an empty batch folder, since every turn of the loop walks a new
        // batch under the same name, Masked.
        cancel();
        clearBatches();
    }
}

TEST_F(Wizard, RowValuesAreStoredWhole) {
    walkNew("Long", document("Doc.dct"));
    // 200 characters fit in the 255 a variable's column is made with, so the value must come back
    // from the file uncut.
    const QString value(200, u'x');
    setCell(0, "Code", value);
    quit();
    TBatchTable table = ReadBatchTable(inBatches("LongTS.db"));
    EXPECT_EQ(value, table.Text(0, table.IndexOf("Code")));
}

TEST_F(Wizard, AMovedColumnKeepsItsPlace) {
    walkNew("Moved", document("Doc.dct"));
    QHeaderView* header = dlg().dxDocView->horizontalHeader();
    header->moveSection(4, 3); // Code before Name
    // Leaving the page stores the order seen in the header into the batch's column list, which the
    // next line reads. Coming forward again builds the grid from that list.
    back();
    EXPECT_EQ((QStringList{"BthFieldNum", "BthFieldP", "BthFieldQte", "Code", "Name"}),
              dlg().Controller->Batch->TypeObject->SeriesTable->Columns);
    next();
    QStringList fields;
    for (const TGridColumn& column : dlg().dxDocView->Columns())
        fields << column.FieldName;
    EXPECT_EQ((QStringList{"BthFieldNum", "BthFieldP", "BthFieldQte", "Code", "Name"}), fields);
    // The rebuilt columns already stand in the new order, so the header must show them unmoved. If
    // the earlier move still applied to them, Code and Name would appear swapped back.
    EXPECT_EQ(fields, dlg().dxDocView->VisibleFieldOrder());
}

TEST_F(Wizard, ATableOfTheOlderLayoutIsConvertedWithItsRows) {
    auto batch = documentBatch("Old", document("Doc.dct"));
    batch->TypeObject->CreateTable();
    batch->TypeObject->SeriesTable->TableName = "OldTS.db";
    // The table is built by hand, since the older layout has other names for its fixed fields,
    // without the Bth prefix, and variables 20 wide. The batch file has to list the same old
    // names, as it would beside such a table.
    batch->TypeObject->SeriesTable->Columns = {"FieldNum", "FieldP", "FieldQte", "Name", "Code"};
    TBatchTable old;
    old.Fields = {{"FieldNum", TTableFieldKind::Integer, 4},
                  {"FieldP", TTableFieldKind::Alpha, 20},
                  {"FieldQte", TTableFieldKind::Integer, 4},
                  {"Name", TTableFieldKind::Alpha, 20},
                  {"Code", TTableFieldKind::Alpha, 20}};
    old.Rows = {{1, "True", 3, "Ann", "A1"},
                {2, "False", 5, "Bob", QVariant()},
                {3, "True", 7, "Cy", "C3"}};
    WriteBatchTable(inBatches("OldTS.db"), old);
    const QString path = inBatches("Old.bth");
    WriteBatchFile(path, *batch);

    open(2, path);
    ASSERT_EQ("DocSeriesPg", page());
    EXPECT_EQ((QStringList{"1|True|3|Ann|A1", "2|False|5|Bob|", "3|True|7|Cy|C3"}), gridRows());
    // Conversion must leave no .Tp file behind in the folder.
    EXPECT_EQ(QStringList(), QDir(batches()).entryList({"*.Tp"}, QDir::Files));
    // The file on disk already has the new field names while the wizard is open, so conversion
    // does not wait for Quit.
    const TBatchTable converted = ReadBatchTable(inBatches("OldTS.db"));
    EXPECT_EQ((QStringList{"BthFieldNum", "BthFieldP", "BthFieldQte", "Name", "Code"}),
              converted.FieldNames());
    EXPECT_TRUE(dlg().btDelDocSerie->isEnabled());
}

TEST_F(Wizard, ASeriesTableWhoseFileIsGoneIsMadeAgain) {
    auto batch = documentBatch("Gone", document("Doc.dct"));
    const QString path = save(*batch, {"Name", "Code"}, {{true, 2, {"a", "b"}}});
    ASSERT_TRUE(QFile::remove(inBatches("GoneTS.db")));
    open(2, path);
    EXPECT_EQ("DocSeriesPg", page());
    // The saved row was checked, with quantity 2 and the values a and b. None of that is left once
    // the file is gone: the new table has the single empty row a new batch gets, and no message is
    // shown.
    EXPECT_EQ(QStringList{"1||1||"}, gridRows());
    EXPECT_TRUE(QFileInfo::exists(inBatches("GoneTS.db")));
    EXPECT_TRUE(m_messages.texts().isEmpty()) << m_messages.texts().join('|').toStdString();
}

TEST_F(Wizard, ModeTwoOpensOnTheSeriesPageWithItsBackStack) {
    auto batch = documentBatch("Rows", document("Doc.dct"));
    const QString path = save(*batch, {"Name", "Code"}, {{true, 2, {"a", "b"}}});
    open(2, path);
    EXPECT_EQ("DocSeriesPg", page());
    EXPECT_FALSE(dlg().BatchNavig->btNext->isEnabled());
    EXPECT_TRUE(dlg().BatchNavig->btBack->isEnabled());
    const TWizardNav& nav = dlg().BatchNavig->Nav;
    // The pages count from 0 in walking order: new, general, printer, type. The wizard opened
    // straight on the series page, yet its stack holds all four as if they had been walked, so
    // Back leads to page 3, the type page.
    EXPECT_EQ((std::vector<int>{0, 1, 2, 3}), nav.BackStack);
    EXPECT_TRUE(dlg().stTableau->Actif());
    EXPECT_FALSE(dlg().stGeneral->Actif());
    // A step that lies behind the current page has the passed colour, although it was not visited
    // in this run. The database step is not on a document batch's way and keeps the inactive
    // colour.
    EXPECT_EQ(dlg().stGeneral->PasseColor(), dlg().stGeneral->FillColor());
    EXPECT_EQ(dlg().stBD->InactifColor(), dlg().stBD->FillColor()) << "never reached";
    EXPECT_TRUE(dlg().btPrint->isEnabled());
    back();
    EXPECT_EQ("ChooseTypePg", page());
    EXPECT_TRUE(dlg().rbDocType->isChecked());
    EXPECT_EQ(home("Doc.dct"), dlg().edDocName->text());
    EXPECT_TRUE(dlg().BatchNavig->btNext->isEnabled());
}

TEST_F(Wizard, TheStartModesOpenTheirPages) {
    auto batch = documentBatch("Modes", document("Doc.dct"));
    const QString path = save(*batch, {"Name", "Code"}, {{true, 1, {"a", "b"}}});
    struct Case {
        int Mode;
        const char* Page;
        std::vector<int> Stack;
    };
    // The stack lists the pages before the one opened: page 1 has 0 behind it, page 2 has 0 and 1,
    // and the database page has 0 to 3. Mode 4 opens that page even though this batch prints a
    // document.
    for (const Case& c : {Case{1, "GeneralPg", {0}}, Case{3, "PrintConfigPg", {0, 1}},
                          Case{4, "SelectBDPg", {0, 1, 2, 3}}}) {
        SCOPED_TRACE(c.Mode);
        open(c.Mode, path);
        EXPECT_EQ(c.Page, page());
        EXPECT_EQ(c.Stack, dlg().BatchNavig->Nav.BackStack);
        EXPECT_TRUE(dlg().BatchNavig->btBack->isEnabled());
        // Cancelling ends each turn, so the next mode opens the same two files without backups
        // from the last one. The list after the loop confirms that none stayed.
        cancel();
    }
    EXPECT_EQ((QStringList{"Modes.bth", "ModesTS.db"}), batchFiles());
}

TEST_F(Wizard, TheGeneralPageRefusesEmptyTakenAndFileBreakingNames) {
    auto other = documentBatch("Other", document("Doc.dct"));
    save(*other, {"Name"}, {{true, 1, {"a"}}});
    auto batch = documentBatch("Mine", home("Doc.dct"));
    const QString path = save(*batch, {"Name"}, {{true, 1, {"a"}}});
    // A table without a batch file is enough to hold its name: Left has no Left.bth, and taking
    // the name would put the new rows over this file.
    vantu::testing::writeFile(inBatches("LeftTS.db"), "an earlier batch's rows");
    // A link table left by a database batch holds the name for this document batch too.
    vantu::testing::writeFile(inBatches("LinkedTL.db"), "an earlier batch's links");
    open(1, path);
    struct Case {
        const char* Name;
        const char* Message; // empty: the page is left
    };
    // Mine comes last because it is accepted and leaves the page, while the refused names before
    // it stay on the general page for the next try. It also shows that a batch's own files do not
    // count as taking its name.
    for (const Case& c :
         {Case{"", "Fill batch name"}, Case{"Other", "Batch already exists!"},
          Case{"Left", "Batch already exists!"}, Case{"Linked", "Batch already exists!"},
          Case{"a/b", "Invalid batch name"}, Case{"Mine", ""}}) {
        SCOPED_TRACE(c.Name);
        m_messages.clear();
        dlg().edName->setText(c.Name);
        next();
        if (*c.Message == 0) {
            EXPECT_EQ("PrintConfigPg", page());
            EXPECT_TRUE(m_messages.texts().isEmpty());
        } else {
            EXPECT_EQ("GeneralPg", page());
            EXPECT_EQ(QStringList{c.Message}, m_messages.texts());
        }
    }
}

TEST_F(Wizard, ARenameOnTheGeneralPageIsUndoneByCancel) {
    for (const bool leave : {true, false}) {
        SCOPED_TRACE(leave ? "cancelled after leaving the page" : "cancelled on the page");
        for (const QString& file : batchFiles())
            QFile::remove(inBatches(file));
        auto batch = documentBatch("Old", document("Doc.dct"));
        const QString path = save(*batch, {"Name"}, {{true, 1, {"a"}}});
        const QByteArray before = vantu::testing::fileBytes(path);
        open(1, path);
        dlg().edName->setText("New");
        if (leave) {
            next();
            // Leaving the page renames both files on disk at once. The backups made at opening
            // keep the old name, and that is how Cancel finds its way back to it.
            EXPECT_EQ((QStringList{"New.bth", "NewTS.db", "Old.~bth", "OldTS.~db"}), batchFiles());
        }
        cancel();
        EXPECT_EQ(QDialog::Rejected, dlg().result());
        // In the second turn the new name was typed but the page was not left. Destroying the
        // dialog must not commit that text, so the folder is checked after the wizard is gone.
        m_dlg.reset(); // the caller frees the wizard: nothing of the page is committed then
        EXPECT_EQ((QStringList{"Old.bth", "OldTS.db"}), batchFiles());
        EXPECT_EQ(before, vantu::testing::fileBytes(path));
    }
}

// A rename the files cannot take (a name the batch file takes but its table's file name
// cannot: too long) moves nothing: the batch file already moved comes back, the user is told,
// and the batch keeps its name, its files and the batch file naming its tables.
TEST_F(Wizard, ARenameATableCannotTakeMovesTheFilesBackAndSaysWhy) {
    auto batch = documentBatch("Mine", document("Doc.dct"));
    const QString path = save(*batch, {"Name"}, {{true, 1, {"a"}}});
    const QByteArray before = vantu::testing::fileBytes(path);
    const QByteArray rows = vantu::testing::fileBytes(inBatches("MineTS.db"));
    open(1, path);
    // Taken after opening, so the list includes the backups. A refused rename has to leave them
    // too, or a later Cancel would have nothing to restore from.
    const QStringList files = batchFiles();
    // 255 bytes with ".bth", 256 with "TS.db"
    dlg().edName->setText(QString(251, u'n'));
    m_messages.clear();
    next();
    // The page is left although the rename failed: the user is told, and the walk goes on with the
    // old name.
    EXPECT_EQ("PrintConfigPg", page());
    EXPECT_EQ(QStringList{"The batch keeps its name \"Mine\": \"" + inBatches("MineTS.db") +
                          "\" cannot be renamed."},
              m_messages.texts())
        << m_messages.texts().join(u'\n').toStdString();
    EXPECT_EQ(files, batchFiles());
    EXPECT_EQ(before, vantu::testing::fileBytes(path));
    EXPECT_EQ(rows, vantu::testing::fileBytes(inBatches("MineTS.db")));
    EXPECT_EQ("Mine", dlg().Controller->Batch->Name());
    // Quit writes the batch under its old name, and the file read back must still point at
    // MineTS.db and not at a table that was not made.
    quit();
    EXPECT_EQ((QStringList{"Mine.bth", "MineTS.db"}), batchFiles());
    const auto saved = ReadBatchFile(path);
    ASSERT_TRUE(saved);
    EXPECT_EQ("MineTS.db", saved->TypeObject->SeriesTable->TableName);
}

// A page's command that cannot write its table (the disk full) says why and leaves the
// wizard running, the table on disk as it was.
TEST_F(Wizard, ACommandTheDiskCannotTakeIsShownAndTheWizardGoesOn) {
    walkNew("Full", document("Doc.dct"));
    const QString table = inBatches("FullTS.db");
    const QByteArray before = vantu::testing::fileBytes(table);
    m_messages.clear();
    {
        // One byte less than the table has now, so the table with another row cannot be written
        // whole. The block ends the limit before the checks that follow.
        vantu::testing::TFileSizeLimit full(rlim_t(before.size() - 1));
        ASSERT_TRUE(full.ok());
        // The failure has to arrive as a message and not as an exception coming out of the click.
        EXPECT_NO_THROW(dlg().btAddDocSerie->click());
    }
    ASSERT_EQ(1u, m_messages.records().size());
    EXPECT_EQ("The table \"" + table + "\" cannot be written", m_messages.texts()[0]);
    EXPECT_EQ(mtWarning, m_messages.records()[0].type);
    EXPECT_EQ(before, vantu::testing::fileBytes(table));
    EXPECT_TRUE(dlg().isVisible());
    EXPECT_EQ("DocSeriesPg", page());
}

// Quit commits the page shown only after the check Next runs: a refused page stays, says why,
// and nothing is renamed, dropped or written.
TEST_F(Wizard, QuitRunsThePagesForwardCheckAndARefusalChangesNothing) {
    const QString doc = document("Doc.dct");
    const QString otherDoc = document("Other.dct");
    struct Case {
        const char* Name;
        int Mode;
        std::function<void(TWizBatchDlg&)> Change;
        int Answer; // to the question asked, 0 when none is
        QString Message;
        const char* Page;
    };
    // Three cases are refused by a plain message. The last two are refused by answering No to a
    // question, so the same check covers a user who takes the change back. Change edits the page's
    // widgets just before Quit.
    const Case cases[] = {
        {"another batch's name", 1, [](TWizBatchDlg& D) { D.edName->setText("Other"); }, 0,
         "Batch already exists!", "GeneralPg"},
        {"no name", 1, [](TWizBatchDlg& D) { D.edName->setText(""); }, 0, "Fill batch name",
         "GeneralPg"},
        {"a name no file can take", 1, [](TWizBatchDlg& D) { D.edName->setText("a/b"); }, 0,
         "Invalid batch name", "GeneralPg"},
        {"another document, kept", 3, [&](TWizBatchDlg& D) { D.edDocName->setText(otherDoc); },
         mrNo,
         "Document configuration has been modified\n\rOverwrite actual document configuration?",
         "ChooseTypePg"},
        {"the database kind, kept", 3, [](TWizBatchDlg& D) { D.rbBDType->click(); }, mrNo,
         "The batch type has been modified continue?", "ChooseTypePg"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        clearBatches();
        auto other = documentBatch("Other", doc);
        save(*other, {"Name"}, {{true, 1, {"theirs"}}});
        auto mine = documentBatch("Mine", doc);
        const QString path = save(*mine, {"Name"}, {{true, 2, {"mine"}}, {false, 3, {"too"}}});
        open(c.Mode, path);
        // Mode 3 opens on the printer page, and one step forward reaches the type page that the
        // last two cases change.
        if (c.Mode == 3)
            next();
        ASSERT_EQ(c.Page, page());
        // The snapshot is taken with the wizard open, so it holds the backups as well. A refused
        // Quit must not drop them, since the wizard stays open and Cancel is still possible.
        const auto before = folderBytes();
        c.Change(dlg());
        m_messages.clear();
        if (c.Answer != 0)
            m_messages.queueAnswer(c.Answer);
        quit();
        EXPECT_EQ(c.Page, page());
        EXPECT_TRUE(dlg().isVisible()) << "the wizard stays open";
        EXPECT_EQ(QStringList{c.Message}, m_messages.texts());
        EXPECT_TRUE(before == folderBytes()) << batchFiles().join(' ').toStdString();
        cancel();
    }
}

// Without its backups Cancel could not put the batch back: when one cannot be made (the disk
// full), the wizard does not open, says which, and leaves the folder as it was.
TEST_F(Wizard, ABatchThatCannotBeBackedUpIsNotOpened) {
    auto batch = documentBatch("Big", document("Doc.dct"));
    const int job = batch->Jobs.AddJob();
    batch->Jobs.Items(job)->Name = "Run";
    batch->Jobs.Items(job)->Printers = {"Alpha"};
    batch->Jobs.Items(job)->Files = {"Run0"};
    vantu::testing::writeFile(inBatches("Run0"), QByteArray(20000, 'j'));
    QList<TRow> rows;
    // 300 rows of 200 characters come to 60000 characters, which puts the table well above the job
    // file's 20000 bytes.
    for (int i = 0; i < 300; ++i)
        rows.append({true, 1, {QString(200, u'v')}});
    const QString path = save(*batch, {"Name"}, rows);
    const qint64 bth = QFileInfo(path).size();
    const qint64 table = QFileInfo(inBatches("BigTS.db")).size();
    // The sizes have to rise from batch file to job file to table, so that each limit stops a
    // chosen copy. One byte under the batch file stops that file first. 19999 lets it through and
    // stops Run0. One byte under the table lets both through and stops the table, by which time
    // two backups already exist and have to be removed again.
    ASSERT_LT(bth, 20000);
    ASSERT_GT(table, 20000);
    struct Case {
        const char* Failing;
        qint64 Limit;
    };
    for (const Case& c :
         {Case{"Big.bth", bth - 1}, Case{"Run0", 20000 - 1}, Case{"BigTS.db", table - 1}}) {
        SCOPED_TRACE(c.Failing);
        const auto before = folderBytes();
        m_messages.clear();
        {
            vantu::testing::TFileSizeLimit full(rlim_t(c.Limit));
            ASSERT_TRUE(full.ok());
            // Made here and not by open(), which expects Init to succeed.
            TWizBatchDlg dialog;
            EXPECT_FALSE(dialog.Init(1, path, &m_holder));
        }
        ASSERT_EQ(1, m_messages.texts().size());
        EXPECT_TRUE(m_messages.texts()[0].startsWith("The batch cannot be backed up: \"" +
                                                     inBatches(c.Failing) + "\" cannot be copied"))
            << m_messages.texts()[0].toStdString();
        // Backups finished before the failing one must be gone as well, so the whole folder is
        // compared.
        EXPECT_TRUE(before == folderBytes()) << batchFiles().join(' ').toStdString();
    }
    open(1, path);
    EXPECT_EQ("GeneralPg", page()) << "with room, it opens";
}

// Cancel puts the files back from their backups: one that cannot be copied back (the disk full)
// keeps its backup, the user is told which, and a later Cancel with room puts it back.
TEST_F(Wizard, ABackupCancelCannotPutBackStaysAndIsSaid) {
    auto batch = documentBatch("Big", document("Doc.dct"));
    QList<TRow> rows;
    for (int i = 0; i < 300; ++i)
        rows.append({true, 1, {QString(200, u'v')}});
    const QString path = save(*batch, {"Name"}, rows);
    const QString table = inBatches("BigTS.db");
    const QByteArray tableBytes = vantu::testing::fileBytes(table);
    // With the batch file smaller than the table, a limit one byte under the table's size lets the
    // batch file be put back and stops the table alone.
    ASSERT_LT(QFileInfo(path).size(), tableBytes.size());
    // A file the wizard never changes needs no copying back.
    vantu::testing::writeFile(inBatches("BigParam.db"), "parameters");
    open(1, path);
    m_messages.clear();
    {
        vantu::testing::TFileSizeLimit full(rlim_t(tableBytes.size() - 1));
        ASSERT_TRUE(full.ok());
        cancel();
    }
    EXPECT_EQ(QStringList{"The batch cannot be put back whole; its copies stay: " +
                          inBatches("BigTS.~db")},
              m_messages.texts());
    // BigTS.db itself is absent now and its rows exist only in the backup, which is why that copy
    // has to stay with its bytes whole.
    EXPECT_EQ((QStringList{"Big.bth", "BigParam.db", "BigTS.~db"}), batchFiles());
    EXPECT_EQ(tableBytes, vantu::testing::fileBytes(inBatches("BigTS.~db")));

    m_messages.clear();
    // This opening finds the backup without its table. It must not replace or drop that copy, and
    // the Cancel after it makes BigTS.db from it again, with no message from either step.
    open(1, path);
    cancel();
    EXPECT_EQ(QStringList(), m_messages.texts());
    EXPECT_EQ((QStringList{"Big.bth", "BigParam.db", "BigTS.db"}), batchFiles());
    EXPECT_EQ(tableBytes, vantu::testing::fileBytes(table));
}

// A rename reaches the batch file at once: a run that ends without Quit or Cancel (the program
// dies) leaves a batch file naming the renamed table, and the rows come back.
TEST_F(Wizard, ARenamedBatchFindsItsRowsAfterARunThatNeverEnded) {
    REQUIRE_PEER(vantu::testing::olefileAvailable(), "python3-olefile");
    REQUIRE_PEER(QFileInfo(QStringLiteral(VANTU_BTHPEER)).isExecutable(), "fpc");
    auto batch = documentBatch("Old", document("Doc.dct"));
    const QString path = save(*batch, {"Name"}, {{true, 2, {"first"}}, {true, 1, {"second"}}});
    open(1, path);
    dlg().edName->setText("New");
    next();
    ASSERT_EQ("PrintConfigPg", page());
    m_dlg.reset(); // neither Quit nor Cancel
    // An independent reader is asked first, because what counts is the name and table name stored
    // in the file, not what the wizard would make of them.
    const QStringList read = pascalRead(inBatches("New.bth"), home("DATAS.bin"));
    EXPECT_TRUE(read.contains("Batch TBatchDt.Name=New")) << read.join('\n').toStdString();
    EXPECT_TRUE(read.contains("Batch.Type.SeriesTable TBatchTabDocDt.TableName=NewTS.db"))
        << read.join('\n').toStdString();
    // The rows come back although no Quit had written them under the new name: the table was
    // renamed on disk and the batch file already points to it.
    open(2, inBatches("New.bth"));
    ASSERT_EQ("DocSeriesPg", page());
    EXPECT_EQ((QStringList{"1|True|2|first", "2|True|1|second"}), gridRows());
}

// A batch file copied by hand names its original's tables; it opens with copies of them under
// its own name, by its exact letters, also when the names differ in letter case only. Editing
// it, choosing another document and cancelling never touch the original's files, and Cancel
// takes the copies away again; Quit keeps them, with the edit.
TEST_F(Wizard, AHandCopiedBatchOpensWithItsOwnCopyOfTheOriginalsTables) {
    REQUIRE_PEER(VANTU_PXPEER);
    const QString other = document("Other.dct");
    // The second name differs from Mine in the case of its first letter alone. Were names compared
    // without regard to case, the copy would be taken for the original and work on MineTS.db
    // directly.
    for (const char* copy : {"Copy.bth", "mine.bth"}) {
        for (const bool quits : {false, true}) {
            SCOPED_TRACE(std::string(copy) + (quits ? " Quit" : " Cancel"));
            clearBatches();
            auto batch = documentBatch("Mine", document("Doc.dct"));
            const QString mine = save(*batch, {"Name"}, {{true, 2, {"mine"}}});
            const QStringList rows = dumpTable(inBatches("MineTS.db"));
            ASSERT_TRUE(QFile::copy(mine, inBatches(copy)));
            // Holds the original's two files and the copied batch file, but no table for the copy.
            // Cancel is measured against this, so the table made at opening has to vanish again.
            const auto before = folderBytes();
            // The table's name comes from the file's name and not from the name stored inside it:
            // Copy.bth gives CopyTS.db, and mine.bth gives mineTS.db.
            const QString own = QFileInfo(copy).completeBaseName() + "TS.db";
            m_messages.clear();
            open(2, inBatches(copy));
            ASSERT_EQ("DocSeriesPg", page());
            EXPECT_EQ(QStringList(), m_messages.texts())
                << m_messages.texts().join(u'\n').toStdString();
            EXPECT_EQ(QStringList{"1|True|2|mine"}, gridRows()) << "the copy's own copy";
            EXPECT_EQ(rows, dumpTable(inBatches(own)));
            setCell(0, "Name", "edited");
            if (quits) {
                quit();
                for (const char* original : {"Mine.bth", "MineTS.db"})
                    EXPECT_EQ(before.at(original), vantu::testing::fileBytes(inBatches(original)))
                        << original;
                // One variable makes four field lines, so index 4 is the first row. The edit is in
                // the copy's table while the original's bytes were just found unchanged.
                EXPECT_EQ("1|True|2|edited", dumpTable(inBatches(own)).value(4));
                const auto saved = ReadBatchFile(inBatches(copy));
                ASSERT_TRUE(saved);
                EXPECT_EQ(own, saved->TypeObject->SeriesTable->TableName);
                continue;
            }
            back();
            ASSERT_EQ("ChooseTypePg", page());
            dlg().edDocName->setText(other);
            // Yes lets the wizard replace the series table for the other document. The table
            // replaced has to be the copy's own, which the comparison after Cancel proves for the
            // original.
            m_messages.queueAnswer(mrYes);
            next();
            ASSERT_EQ("DocSeriesPg", page());
            cancel();
            EXPECT_TRUE(before == folderBytes()) << batchFiles().join(' ').toStdString();
        }
    }
}

// A hand copy whose original's table cannot be copied is not opened, and says why; one whose
// original's table is not beside it says so and starts with a new table.
TEST_F(Wizard, AHandCopyWithoutItsOwnCopyOfTheTablesSaysWhy) {
    auto batch = documentBatch("Mine", document("Doc.dct"));
    const QString mine =
        save(*batch, {"Name"}, {{true, 2, {QString(200, u'm')}}, {true, 3, {QString(200, u'n')}}});
    ASSERT_TRUE(QFile::copy(mine, inBatches("Copy.bth")));
    const auto before = folderBytes();
    const qint64 table = QFileInfo(inBatches("MineTS.db")).size();
    // The limit below is one byte under the table's size. The batch file's backup is made within
    // it, so the copying of the table is the step that fails and the message is about that.
    ASSERT_LT(QFileInfo(mine).size(), table) << "the backup of the batch file must fit";
    {
        vantu::testing::TFileSizeLimit full(rlim_t(table - 1));
        ASSERT_TRUE(full.ok());
        m_dlg = std::make_unique<TWizBatchDlg>();
        EXPECT_FALSE(m_dlg->Init(2, inBatches("Copy.bth"), &m_holder));
    }
    ASSERT_EQ(1, m_messages.texts().size());
    EXPECT_TRUE(m_messages.texts()[0].startsWith("The batch \"" + inBatches("Copy.bth") +
                                                 "\" is not opened: its own copy \"" +
                                                 inBatches("CopyTS.db") + "\" of the table \"" +
                                                 inBatches("MineTS.db") + "\" cannot be made: "))
        << m_messages.texts()[0].toStdString();
    // The refused wizard is destroyed before the folder is compared, so anything its destruction
    // might leave or remove counts too.
    m_dlg.reset();
    EXPECT_TRUE(before == folderBytes()) << batchFiles().join(' ').toStdString();

    const QString elsewhere = home("Elsewhere");
    QDir().mkpath(elsewhere);
    // This folder gets the batch file alone. The table it names is still in the batch folder, but
    // the wizard looks beside the file it opens and does not fetch it from there.
    ASSERT_TRUE(QFile::copy(mine, elsewhere + "/Copy.bth"));
    m_messages.clear();
    open(2, elsewhere + "/Copy.bth");
    ASSERT_EQ("DocSeriesPg", page());
    EXPECT_EQ(QStringList{"The batch \"" + elsewhere +
                          "/Copy.bth\" names the table \"MineTS.db\", which is not beside it: it "
                          "starts with a new table \"CopyTS.db\"."},
              m_messages.texts())
        << m_messages.texts().join(u'\n').toStdString();
    // The document has Name and Code, so the new table has five columns, while the original's
    // table had the one variable it was saved with.
    EXPECT_EQ(QStringList{"1||1||"}, gridRows()) << "a new table of the document's variables";
    cancel();
    EXPECT_TRUE(before == folderBytes()) << batchFiles().join(' ').toStdString();
}

// A value is kept as typed or refused with a message naming it: the grid shows what the file
// holds, and the file keeps its old value. A variable whose name the table cannot keep gets
// no table.
TEST_F(Wizard, ATypedValueIsKeptWholeOrRefusedByName) {
    REQUIRE_PEER(VANTU_PXPEER);
    walkNew("Typed", document("Doc.dct"));
    const QString lodz = QString::fromUtf8("\xC5\x81\xC3\xB3\x64\xC5\xBA"); // Łódź
    struct Case {
        QString Typed;
        QString Message; // empty: kept
        QString Dumped;  // the cell as the Paradox peer reads it
    };
    // The first value is kept and the two after it are refused, so the grid and the file must show
    // the first one in all three turns. The peer writes a character outside ASCII as its byte
    // value: 233 for é and 128 for €, as in Windows code page 1252. The last value is one
    // character over the column's 255, and its message quotes the first 40.
    const Case cases[] = {
        {QString::fromUtf8("Caf\u00e9 5 \u20ac"), "", "Caf#233 5 #128"},
        {lodz,
         "The value \"" + lodz +
             "\" in the column Name, row 1, holds characters a batch table cannot store.",
         "Caf#233 5 #128"},
        {QString(256, u'x'),
         "The value \"" + QString(40, u'x') +
             "...\" in the column Name, row 1, is longer than the 255 characters the column "
             "holds.",
         "Caf#233 5 #128"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Typed.toStdString());
        m_messages.clear();
        const QByteArray before = vantu::testing::fileBytes(series());
        typeCell(0, "Name", c.Typed);
        EXPECT_EQ(c.Message.isEmpty() ? QStringList() : QStringList{c.Message}, m_messages.texts());
        // A refused value must not cause even a rewrite with other bytes, so the whole file is
        // compared and not just the cell.
        if (!c.Message.isEmpty())
            EXPECT_EQ(before, vantu::testing::fileBytes(series()));
        EXPECT_EQ("1||1|" + QString::fromUtf8("Caf\u00e9 5 \u20ac") + "|", gridRows()[0]);
        // Two variables make five field lines, so index 5 is the first row.
        EXPECT_EQ("1|<null>|1|" + c.Dumped + "|<null>", dumpTable(series()).value(5));
    }
    setCell(0, "BthFieldP", "True");
    dlg().btPrint->click();
    EXPECT_EQ(QStringList{QString::fromUtf8("Doc.dct x1 Name=Caf\u00e9 5 \u20ac,Code=")},
              callLog().Prints);
    cancel();

    // Here the variable's name itself cannot be stored. The walk still reaches the series page,
    // but no table file is made and the batch counts its series step as not defined.
    documentFields() = {{QString::fromUtf8("\xC5\x81ot")}};
    m_messages.clear();
    walkNew("Named", document("Doc.dct"));
    EXPECT_EQ(QStringList{"The column name \"" + QString::fromUtf8("\xC5\x81ot") +
                          "\" holds characters a batch table cannot store."},
              m_messages.texts());
    EXPECT_FALSE(QFileInfo::exists(inBatches("NamedTS.db")));
    EXPECT_FALSE(dlg().Controller->Batch->IsStepDefined(bsSeriesTable));
}

TEST_F(Wizard, CancelOnANewBatchLeavesNoFile) {
    walkNew("Fresh", document("Doc.dct"));
    dlg().btAddDocSerie->click();
    // The table is on disk as soon as the series page is reached, the batch file not before Quit.
    // Cancel therefore has this one file to remove.
    EXPECT_EQ(QStringList{"FreshTS.db"}, batchFiles());
    cancel();
    EXPECT_EQ(QStringList(), batchFiles());
}

TEST_F(Wizard, QuitDeletesEveryBackupJobFilesIncluded) {
    auto batch = documentBatch("Kept", document("Doc.dct"));
    const int job = batch->Jobs.AddJob();
    batch->Jobs.Items(job)->Name = "Run";
    batch->Jobs.Items(job)->Printers = {"Alpha", "Beta"};
    batch->Jobs.Items(job)->Files = {"Run0", "Run1"};
    vantu::testing::writeFile(inBatches("Run0"), "alpha bytes");
    vantu::testing::writeFile(inBatches("Run1"), "beta bytes");
    const QString path = save(*batch, {"Name"}, {{true, 1, {"a"}}});
    open(1, path);
    // Opening doubles each file of the batch: the batch file and the table get a ~ in their
    // extension, and each job file gets TP at the end of its name. Quit then has four backups to
    // delete and four files to keep.
    EXPECT_EQ((QStringList{"Kept.bth", "Kept.~bth", "KeptTS.db", "KeptTS.~db", "Run0", "Run0TP",
                           "Run1", "Run1TP"}),
              batchFiles());
    quit();
    EXPECT_EQ((QStringList{"Kept.bth", "KeptTS.db", "Run0", "Run1"}), batchFiles());
}

TEST_F(Wizard, CancelPutsBackDeletedJobsWithTheirFiles) {
    auto batch = documentBatch("Jobs", document("Doc.dct"));
    const int job = batch->Jobs.AddJob();
    batch->Jobs.Items(job)->Name = "Run";
    batch->Jobs.Items(job)->Printers = {"Alpha"};
    batch->Jobs.Items(job)->Files = {"Run0"};
    vantu::testing::writeFile(inBatches("Run0"), "alpha bytes");
    const QString path = save(*batch, {"Name"}, {{true, 1, {"a"}}});
    open(1, path);
    // Runs command 12 directly, without a page, for the job named Run. The job's file is deleted
    // at once, as the next line checks, so Cancel can bring it back from the backup alone.
    CreateBatchCmd(12)->ExecuteWith({QString("Run"), static_cast<QStringList*>(nullptr)});
    EXPECT_FALSE(QFileInfo::exists(inBatches("Run0")));
    cancel();
    EXPECT_EQ("alpha bytes", vantu::testing::fileBytes(inBatches("Run0")));
    EXPECT_EQ((QStringList{"Jobs.bth", "JobsTS.db", "Run0"}), batchFiles());
}

// A job file's backup is kept with its file as a pair: in a batch folder whose path holds "="
// Cancel puts the job file back and Quit leaves it, both without a backup left over.
TEST_F(Wizard, TheJobBackupsHoldAFolderWhosePathHoldsAnEqualsSign) {
    const QString folder = home("lab=2/Batches");
    ASSERT_TRUE(QDir().mkpath(folder));
    // The batch folder itself is switched, so the paths of the job file and of its backup both
    // hold the sign. A pair kept as one text and cut at its first = would break inside lab=2 and
    // lose both names.
    SetBatchDirectory(folder);
    // Lists this folder by its own path, sorted by name to match the expected lists.
    const auto files = [&] { return QDir(folder).entryList(QDir::Files, QDir::Name); };
    for (const bool keep : {false, true}) {
        SCOPED_TRACE(keep ? "Quit" : "Cancel");
        auto batch = documentBatch("Jobs", document("Doc.dct"));
        const int job = batch->Jobs.AddJob();
        batch->Jobs.Items(job)->Name = "Run";
        batch->Jobs.Items(job)->Printers = {"Alpha"};
        batch->Jobs.Items(job)->Files = {"Run0"};
        vantu::testing::writeFile(QDir(folder).filePath("Run0"), "alpha bytes");
        const QString path = save(*batch, {"Name"}, {{true, 1, {"a"}}}, folder);
        open(1, path);
        EXPECT_EQ(
            (QStringList{"Jobs.bth", "Jobs.~bth", "JobsTS.db", "JobsTS.~db", "Run0", "Run0TP"}),
            files());
        keep ? quit() : cancel();
        EXPECT_EQ("alpha bytes", vantu::testing::fileBytes(QDir(folder).filePath("Run0")));
        EXPECT_EQ((QStringList{"Jobs.bth", "JobsTS.db", "Run0"}), files());
    }
}

TEST_F(Wizard, ChangingTheKindAsksMessageTwoAndTheDocumentMessageFifteen) {
    auto batch = documentBatch("Kind", document("Doc.dct"));
    const QString other = document("Other.dct");
    const QString path = save(*batch, {"Name"}, {{true, 1, {"a"}}});
    open(3, path);
    next();
    ASSERT_EQ("ChooseTypePg", page());

    dlg().rbBDType->click();
    EXPECT_FALSE(dlg().edDocName->isEnabled());
    // No keeps the page and the batch as they are. The question comes on Next and not on the click
    // that chose the other kind.
    m_messages.queueAnswer(mrNo);
    next();
    EXPECT_EQ("ChooseTypePg", page());
    EXPECT_EQ(QStringList{"The batch type has been modified continue?"}, m_messages.texts());
    EXPECT_EQ(mtConfirmation, m_messages.records().back().type);
    EXPECT_EQ(mbYesNo, m_messages.records().back().buttons);

    // Going back to the document kind takes the first change away, so the next refusal is about
    // the other document alone and brings the other question.
    dlg().rbDocType->click();
    dlg().edDocName->setText(other);
    m_messages.clear();
    m_messages.queueAnswer(mrNo);
    next();
    EXPECT_EQ("ChooseTypePg", page());
    EXPECT_EQ(QStringList{"Document configuration has been modified\n\rOverwrite actual document "
                          "configuration?"},
              m_messages.texts());
    // The table has to survive both refusals; it is given up only after Yes.
    EXPECT_TRUE(QFileInfo::exists(inBatches("KindTS.db")));

    m_messages.queueAnswer(mrYes);
    next();
    EXPECT_EQ("DocSeriesPg", page());
    // The batch was saved with Name alone, but the table is made from the document's variables,
    // Name and Code, and so has five columns. The old row with the value a is gone.
    EXPECT_EQ(QStringList{"1||1||"}, gridRows()) << "a new table for the new document";
    EXPECT_EQ(other, static_cast<TBatchDocDt&>(*dlg().Controller->Batch->TypeObject).DocName);
}

TEST_F(Wizard, ADocumentBatchTurnedIntoADatabaseBatchLosesItsTable) {
    auto batch = documentBatch("Turned", document("Doc.dct"));
    const QString path = save(*batch, {"Name"}, {{true, 1, {"a"}}});
    open(3, path);
    next();
    dlg().rbBDType->click();
    m_messages.queueAnswer(mrYes);
    next();
    EXPECT_EQ("SelectBDPg", page()) << "the database branch";
    EXPECT_TRUE(dlg().stBD->Actif());
    // The table is deleted on leaving the page and not at Quit. Cancel is not tried here, so this
    // test says nothing about its return.
    EXPECT_FALSE(QFileInfo::exists(inBatches("TurnedTS.db")));
    EXPECT_EQ(btyBd, dlg().Controller->Batch->BatchType);
    // Without a data-source catalogue there is no table to choose: the page is not left.
    next();
    EXPECT_EQ("SelectBDPg", page());
    // Takes the last message, since the question about the kind was recorded before it. value()
    // gives an empty string if nothing was recorded, and the check then fails without a crash.
    EXPECT_EQ("Select a reference table", m_messages.texts().value(m_messages.texts().size() - 1));
}

TEST_F(Wizard, BrowseFillsTheDocumentName) {
    const QString doc = document("Picked.dct");
    open(0);
    next();
    next();
    next();
    ASSERT_EQ("ChooseTypePg", page());
    // The queued text is what the file dialog returns. An empty text, queued further down, stands
    // for a dialog the user cancelled.
    m_messages.queueText(doc);
    dlg().btSelectDocName->click();
    EXPECT_EQ(doc, dlg().edDocName->text());
    // Guards the call of back() below, which needs at least one record.
    ASSERT_FALSE(m_messages.records().empty());
    const auto& record = m_messages.records().back();
    EXPECT_EQ(RecordingMessageService::Call::OpenFileName, record.call);
    EXPECT_EQ("Documents (*.dct)|*.DCT|All files (*.*)|*.*", record.filter);
    m_messages.queueText(QString());
    dlg().btSelectDocName->click();
    EXPECT_EQ(doc, dlg().edDocName->text()) << "a cancelled choice keeps the name";
}

TEST_F(Wizard, AMissingDocumentIsRefused) {
    open(0);
    next();
    next();
    next();
    ASSERT_EQ("ChooseTypePg", page());
    // No name and a path without a file get the same message, and the page stays in both cases.
    for (const QString& name : {QString(), home("Missing.dct")}) {
        m_messages.clear();
        dlg().edDocName->setText(name);
        next();
        EXPECT_EQ("ChooseTypePg", page());
        EXPECT_EQ(QStringList{"Invalid document name"}, m_messages.texts());
    }
}

TEST_F(Wizard, APrinterSetupIsShownAndWrittenBack) {
    auto batch = documentBatch("Setup", document("Doc.dct"), "Gamma");
    batch->PrinterSetup->SerieCount = 7;
    batch->PrinterSetup->DocExitMode = false;
    batch->PrinterSetup->DecExitMode = true;
    const QString path = save(*batch, {"Name"}, {{true, 1, {"a"}}});
    open(3, path);
    EXPECT_EQ("Gamma", dlg().cbSelectPrinter->currentText());
    EXPECT_EQ(7, dlg().spSerieCount->value());
    // DocExitMode was saved as false and appears as the assembled series button, DecExitMode was
    // saved as true and appears as the decreasing order button.
    EXPECT_TRUE(dlg().rbAssemblSerie->isChecked());
    EXPECT_TRUE(dlg().rbDecOrder->isChecked());
    EXPECT_TRUE(dlg().cbSelectPrinter->isEnabled());
    // With each document on its own printer there is nothing to choose, so the list and its button
    // are switched off. The name Gamma is kept all the same, as the saved file shows at the end.
    dlg().rbAssoPrinter->click();
    EXPECT_FALSE(dlg().cbSelectPrinter->isEnabled());
    EXPECT_FALSE(dlg().btPropertyPrinter->isEnabled());
    dlg().spSerieCount->setValue(2);
    // Quit is pressed on the printer page itself, so the new count 2 and the printer choice are
    // saved without going to another page first.
    quit();
    const auto saved = ReadBatchFile(path);
    ASSERT_TRUE(saved);
    EXPECT_TRUE(saved->PrinterSetup->DocPrinter);
    EXPECT_EQ(2, saved->PrinterSetup->SerieCount);
    EXPECT_EQ("Gamma", saved->PrinterSetup->PrinterName);
}

TEST_F(Wizard, ABatchWithoutPrinterSetupShowsTheCurrentPrinterAndGetsOne) {
    m_printer->Current = "Beta";
    open(0);
    next();
    next();
    EXPECT_EQ("Beta", dlg().cbSelectPrinter->currentText());
    // Showing the current printer does not create a setup. The batch gets one when the page is
    // left, which the step after this does.
    EXPECT_FALSE(dlg().Controller->Batch->PrinterSetup);
    next();
    ASSERT_TRUE(dlg().Controller->Batch->PrinterSetup);
    EXPECT_EQ("Beta", dlg().Controller->Batch->PrinterSetup->PrinterName);
}

TEST_F(Wizard, AFileThatHoldsNoBatchIsNotOpened) {
    vantu::testing::writeFile(inBatches("Broken.bth"), "no compound file");
    // Made directly and not by open(), since Init has to fail here. Its failure must leave the
    // file's bytes alone and no backup beside it.
    TWizBatchDlg dialog;
    EXPECT_FALSE(dialog.Init(1, inBatches("Broken.bth"), &m_holder));
    EXPECT_EQ("no compound file", vantu::testing::fileBytes(inBatches("Broken.bth")));
    EXPECT_EQ(QStringList{"Broken.bth"}, batchFiles());
}

TEST(BatchMessages, EachMessageHasItsKindAndText) {
    RecordingMessageService recorder;
    ScopedMessageService scope(recorder);
    struct Case {
        int Index;
        const char* Caption;
        MsgType Type;
        MsgButtons Buttons;
        int Answer;
        bool Result;
        const char* Text;
    };
    // The result depends on kind and answer together. A question gives true for Yes and false for
    // No, the information gives true for OK, and a warning gives false although OK is its only
    // button, so a caller can return it as a refusal.
    const Case cases[] = {
        {0, "Warning", mtWarning, mbOK, mrOk, false, "Fill batch name"},
        {2, "Question", mtConfirmation, mbYesNo, mrYes, true,
         "The batch type has been modified continue?"},
        {3, "Question", mtConfirmation, mbYesNo, mrNo, false, "Delete Row?"},
        {10, "Warning", mtWarning, mbOK, mrOk, false,
         "Invalid quantity type! Please use an integer field"},
        {12, "Question", mtConfirmation, mbYesNo, mrYes, true,
         "Database configuration has been modified\n\rOverwrite actual Database configuration?"},
        {13, "Question", mtConfirmation, mbYesNo, mrYes, true,
         "Database configuration has been modified\n\rOverwrite actual link configuration?"},
        {15, "Question", mtConfirmation, mbYesNo, mrYes, true,
         "Document configuration has been modified\n\rOverwrite actual document configuration?"},
        {17, "Warning", mtWarning, mbOK, mrOk, false, "The documents don't use the same format!"},
        {18, "Information", mtInformation, mbOK, mrOk, true,
         "Format coherence verification successful!"},
        {19, "Warning", mtWarning, mbOK, mrOk, false, "Database not found!"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Index);
        recorder.clear();
        recorder.queueAnswer(c.Answer);
        EXPECT_EQ(c.Result, ShowBatchMessage(c.Index));
        ASSERT_EQ(1u, recorder.records().size());
        const auto& record = recorder.records().front();
        EXPECT_EQ(c.Text, record.text);
        EXPECT_EQ(c.Caption, record.caption);
        EXPECT_EQ(c.Type, record.type);
        EXPECT_EQ(c.Buttons, record.buttons);
    }
    recorder.clear();
    // Indexes outside the table, one below 0 and one just past 19, give false and show nothing,
    // which the empty record list confirms.
    EXPECT_FALSE(ShowBatchMessage(-1));
    EXPECT_FALSE(ShowBatchMessage(20));
    EXPECT_TRUE(recorder.records().empty());
}

TEST(BatchCommands, TheRegistryHoldsTheWizardsCommands) {
    for (int i = 0; i < BatchCmdCount; ++i)
        EXPECT_TRUE(IsBatchCmdRegistered(i)) << i;
    // An index outside makes a base command, which does nothing.
    for (int i : {-1, 73}) {
        EXPECT_FALSE(IsBatchCmdRegistered(i)) << i;
        // The factory still returns an object for an unknown index, so callers need no null check
        // and can ask IsValid() instead.
        const auto command = CreateBatchCmd(i);
        ASSERT_NE(nullptr, command);
        EXPECT_FALSE(command->IsValid());
        EXPECT_FALSE(command->Test("SiDoc"));
    }
}

} // namespace

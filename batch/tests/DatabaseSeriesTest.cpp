// The database series page: rows made from the extracted records and the links, its grid and
// menu, the row commands and the format check; and a database batch set up from a filter and
// printed over the recording session, on the SQLite file and through ODBC.
#include "DatabaseTestSupport.h"

#include "batch/BBatchDt.h"
#include "batch/BDBGridFactory.h"
#include "batch/BSeriesTable.h"
#include "batch/BWizBatchCtrl.h"
#include "common/zVntIniFile.h"
#include "common/zWorkDatabase.h"

#include <QCheckBox>
#include <QDir>
#include <QFileInfo>
#include <QLabel>
#include <QMenu>
#include <QRadioButton>
#include <QTableView>
#include <QTest>
#include <QToolButton>

using namespace vantu;
using namespace vantu::batch;
using namespace vantu::batch::testing;

namespace {

const QString ItemsRef = QStringLiteral("\\\\Stock\\Tables\\Items");

class Series : public DatabaseWizard {
protected:
    // The base set-up runs first, then the document gets its two fields. Items has a column Code
    // but none for Price, so without any step on the link page the series table gets a CODE column
    // and no Price column.
    void SetUp() override {
        DatabaseWizard::SetUp();
        documentFields() = {{"CODE"}, {"Price"}};
    }
    // A new batch on Items through Mode (the filter ByCountry, the value Country given),
    // walked to the series page; Links runs on the link page.
    void walkToSeries(QRadioButton* TWizBatchDlg::*Mode = &TWizBatchDlg::rbBDAll,
                      const QString& Country = QString(), const std::function<void()>& Links = {}) {
        walkToSelection();
        const bool filter = Mode == &TWizBatchDlg::rbBDFil;
        choose(ItemsRef, dlg().*Mode, filter ? QStringLiteral("ByCountry") : QString());
        next();
        // The value goes into the first criterion, which is Country, and is applied before Next,
        // so that the extraction works on that country's records.
        if (filter && !Country.isEmpty()) {
            dlg().FilterGrid->SetValue(0, Country);
            dlg().btActiveFilter->click();
        }
        next();
        ASSERT_EQ("BDLinkPg", page());
        // Links has to run before the next step, since the series rows are made from the links
        // when the link page is left.
        if (Links)
            Links();
        next();
        ASSERT_EQ("BDSeriesPg", page());
    }
    // Fetched again on each call, because some tests cancel the dialog and walk through it again.
    TSeriesTable& rows() const { return *dlg().tbBDSeries; }
    // Row counts from 0 while the number column counts from 1, so cell(49, FieldNum) is "50".
    // Values come back as text, whatever the type of the column.
    QString cell(int Row, const char* Field) const {
        return rows().Table().Text(Row, rows().Table().IndexOf(Field));
    }
    // Separators have object names too, so miSep1 and miSep2 appear in the list and their place in
    // the menu is checked as well.
    QStringList menuItems() const {
        QStringList names;
        for (QAction* a : dlg().pmPopup->actions())
            names << a->objectName();
        return names;
    }
    // Gives -1 for a field without a column. Tests that index Columns() with the result must
    // therefore ask for a field the grid shows.
    int column(const char* Field) const {
        const auto& columns = dlg().dxBDSeries->Columns();
        for (size_t i = 0; i < columns.size(); ++i)
            if (columns[i].FieldName == QLatin1String(Field))
                return int(i);
        return -1;
    }
};

TEST_F(Series, TheBatchLimitCutsTheRows) {
    fillItems(120);
    struct Case {
        bool Limit;
        int Rows;
    };
    // The value 50 is set in both cases. With the limit switched off it must have no effect, and
    // all 120 records become rows.
    for (const Case& c : {Case{true, 50}, Case{false, 120}}) {
        SCOPED_TRACE(c.Limit);
        SetBatchLimitRecord(c.Limit);
        SetBatchLimitValue(50);
        walkToSeries();
        EXPECT_EQ(c.Rows, rows().RecordCount());
        // The last row is the one to check: its number, code and default quantity show that the
        // rows were cut at the end and kept in order.
        EXPECT_EQ(QString::number(c.Rows), cell(c.Rows - 1, FieldNum));
        EXPECT_EQ("C" + QString::number(c.Rows), cell(c.Rows - 1, "CODE"));
        EXPECT_EQ("1", cell(c.Rows - 1, FieldLinkQuantity));
        int marked = 0;
        for (int r = 0; r < rows().RecordCount(); ++r)
            marked += cell(r, FieldPrint).isEmpty() ? 0 : 1;
        EXPECT_EQ(0, marked) << "a new table marks no row";
        cancel();
    }
}

TEST_F(Series, WithoutADocumentFieldTheDocumentIsChosenPerRow) {
    fillItems(3);
    walkToSeries();
    QStringList captions;
    for (const TGridColumn& c : dlg().dxBDSeries->Columns())
        captions << c.Caption;
    // No document or quantity field was linked, so both columns are filled by hand: the document
    // through a button, and both through the "same" commands of the menu.
    EXPECT_EQ((QStringList{"Row", "Print", "Document", "Quantity", "CODE"}), captions);
    const TGridColumn& docColumn = dlg().dxBDSeries->Columns()[size_t(column(FieldDocument))];
    EXPECT_EQ(TColumnKind::Button, docColumn.Kind);
    EXPECT_EQ((QStringList{"miCheckAll", "miUncheckAll", "miSep2", "miSearch", "miSep1",
                           "miSameDoc", "miSameQty"}),
              menuItems());
    // No row has a document yet, so the label shows its colon with nothing after it.
    EXPECT_EQ(":", dlg().lbDBPrinter->text());

    // The button's file dialog fills the row's document; the labels follow the row.
    const QString doc = document("Pick.dct");
    callLog().DocumentFormats["Pick.dct"] = "Wide";
    // The button works on the current row, so that row is set before the click is simulated. The
    // path queued next is what the file dialog returns.
    dlg().dxBDSeries->SetCurrentRow(1);
    m_messages.queueText(doc);
    docColumn.OnButtonClick();
    EXPECT_EQ(doc, cell(1, FieldDocument));
    EXPECT_EQ(": Alpha", dlg().lbDBPrinter->text());
    EXPECT_EQ(": Wide", dlg().lbDBFormat->text());
    // Copies the current row's document to the other rows. It has to pass over the rows to do so,
    // hence the check that row 1 is current again afterwards.
    menu("miSameDoc");
    EXPECT_EQ(doc, cell(2, FieldDocument));
    EXPECT_EQ(1, dlg().dxBDSeries->CurrentRow());
}

TEST_F(Series, ADocumentAndAQuantityFieldFillTheirColumns) {
    REQUIRE_PEER("sqlite3");
    runSqlite(m_source, "ALTER TABLE Items ADD COLUMN Doc VARCHAR(80);");
    fillItems(2);
    const QString doc = document("Row.dct");
    // Runs after fillItems, since an UPDATE reaches just the records that are already there.
    runSqlite(m_source, "UPDATE Items SET Doc = '" + doc + "';");
    walkToSeries(&TWizBatchDlg::rbBDAll, {}, [&] {
        dlg().chExistChDoc->click();
        dlg().chExistChQte->click();
        // The link table has one row per source column, counted from 0: Code, Label, Qty, Country
        // and the added Doc. Row 4 is therefore Doc, and row 2 below is Qty.
        dlg().tbBDLink->SetValue(4, FieldDocument, "True");
        dlg().tbBDLink->SetValue(2, FieldLinkQuantity, "True");
    });
    EXPECT_EQ(doc, cell(1, FieldDocument));
    // The second record has quantity 2, so this shows that the value came from Qty and not from
    // the default of 1.
    EXPECT_EQ("2", cell(1, FieldLinkQuantity));
    // Values taken from the records cannot be edited in the grid, and the menu accordingly loses
    // miSameDoc, miSameQty and the separator before them.
    EXPECT_TRUE(dlg().dxBDSeries->Columns()[size_t(column(FieldDocument))].ReadOnly);
    EXPECT_TRUE(dlg().dxBDSeries->Columns()[size_t(column(FieldLinkQuantity))].ReadOnly);
    EXPECT_EQ((QStringList{"miCheckAll", "miUncheckAll", "miSep2", "miSearch"}), menuItems());
    EXPECT_EQ(": Ten", dlg().lbDBFormat->text());
}

// Records the series table cannot keep as they are (a letter beyond Windows-1252, a zero
// character, which would end the value when the table is read, a value longer than its column)
// are refused by name: no table is made rather than one whose rows differ from the records.
// Records it can keep come into it whole.
TEST_F(Series, ARecordTheTableCannotKeepIsRefusedByName) {
    REQUIRE_PEER("sqlite3");
    REQUIRE_PEER(VANTU_PXPEER);
    // The two bytes are the UTF-8 form of U+0141, a letter that Windows-1252 does not have.
    const QString lukasz = QString::fromUtf8("\xC5\x81ukasz");
    struct Case {
        QString Code; // of the second record, as SQL
        QString Message;
    };
    // Exactly at the limit: "Café € " has 7 characters and 248 more make 255, the most the column
    // holds. Both special characters exist in Windows-1252.
    const QString kept = QString::fromUtf8("Caf\u00e9 \u20ac ") + QString(248, u'k');
    // Code is a piece of SQL, not a plain value, so that char(0) can build a text with a zero
    // character inside. The message shows that character as \0 and cuts a long value after 40
    // characters.
    const Case cases[] = {
        {"'" + lukasz + "'",
         "The value \"" + lukasz +
             "\" in the column CODE, row 2, holds characters a batch table cannot store."},
        {"'ab' || char(0) || 'c'",
         "The value \"ab\\0c\" in the column CODE, row 2, holds characters a batch table cannot "
         "store."},
        {"'" + QString(300, u'z') + "'",
         "The value \"" + QString(40, u'z') +
             "...\" in the column CODE, row 2, is longer than the 255 characters the column "
             "holds."},
        {"'" + kept + "'", QString()},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Code.left(24).toStdString());
        fillItems(3);
        // Quantity 2 marks the second record: row 2 in the messages, index 1 for cell().
        runSqlite(m_source, "UPDATE Items SET Code = " + c.Code + " WHERE Qty = 2;");
        m_messages.clear();
        // The walk reaches the series page even when a record is refused; what differs is the
        // message, the undefined step and the missing file.
        walkToSeries();
        const bool made = c.Message.isEmpty();
        EXPECT_EQ(made ? QStringList() : QStringList{c.Message}, m_messages.texts());
        EXPECT_EQ(made, dlg().Controller->Batch->IsStepDefined(bsSeriesTable));
        EXPECT_EQ(made, QFileInfo::exists(inBatches("Batch0TS.db")));
        if (c.Message.isEmpty()) {
            EXPECT_EQ(kept, cell(1, "CODE"));
            const QStringList dump = dumpTable(inBatches("Batch0TS.db"));
            // Index 6 is the second record, after five leading lines and the first record. The
            // dump writes characters beyond ASCII by their Windows-1252 code: 233 for é and 128
            // for the euro sign.
            EXPECT_TRUE(dump.value(6).endsWith("|Caf#233 #128 " + QString(248, u'k')))
                << dump.value(6).toStdString();
        }
        cancel();
    }
}

TEST_F(Series, SearchMovesToTheFirstRowBeginningWithTheText) {
    REQUIRE_PEER("sqlite3");
    runSqlite(m_source, "INSERT INTO Items (Code) VALUES ('xab'), ('ABc');");
    walkToSeries();
    TDBGrid* grid = dlg().dxBDSeries;
    struct Case {
        const char* Text;
        int Found; // the row current afterwards
    };
    // "ab" has to skip "xab", which merely contains it, and find "ABc" in spite of the case. "zz"
    // matches nothing and leaves the current row where it was.
    for (const Case& c : {Case{"ab", 1}, Case{"xa", 0}, Case{"zz", 0}}) {
        SCOPED_TRACE(c.Text);
        // The search works in the column of the current cell, so each case starts from row 0 of
        // CODE.
        grid->setCurrentIndex(grid->model()->index(0, column("CODE")));
        m_messages.queueInput(true, c.Text);
        menu("miSearch");
        EXPECT_EQ(c.Found, grid->CurrentRow());
        EXPECT_EQ("Search in CODE", m_messages.records().back().caption);
    }
    // On the print column there is nothing to search.
    grid->setCurrentIndex(grid->model()->index(0, column(FieldPrint)));
    // The count of messages before and after shows that no prompt was opened at all.
    const size_t asked = m_messages.records().size();
    menu("miSearch");
    EXPECT_EQ(asked, m_messages.records().size());
}

TEST_F(Series, TheFormatCheckComparesTheRowsDocuments) {
    fillItems(3);
    walkToSeries();
    const QString a = document("A.dct");
    const QString b = document("B.dct");
    const QString gone = home("Gone.dct");
    struct Case {
        std::vector<QString> Documents;
        const char* Message;
    };
    // Rows without a document are passed over. A missing document in the first row is reported
    // even though the other two differ, but after a valid first row a differing format takes
    // precedence: {a, gone, b} reports the format, {a, gone, a} the name.
    for (const Case& c :
         {Case{{"", "", ""}, "Format coherence verification successful!"},
          Case{{"", a, a}, "Format coherence verification successful!"},
          Case{{gone, a, b}, "Invalid document name"}, Case{{a, gone, a}, "Invalid document name"},
          Case{{a, gone, b}, "The documents don't use the same format!"}}) {
        SCOPED_TRACE(c.Message);
        // B.dct alone gets a format of its own, so A and B differ, while two rows with A agree.
        callLog().DocumentFormats = {{"B.dct", "Other"}};
        for (int r = 0; r < 3; ++r)
            rows().SetValue(r, FieldDocument, c.Documents[size_t(r)]);
        dlg().dxBDSeries->SetCurrentRow(2);
        m_messages.clear();
        dlg().btCheckFormat->click();
        EXPECT_EQ(QStringList{c.Message}, m_messages.texts());
        // The check goes through the rows, yet the row that was current before it must be current
        // afterwards.
        EXPECT_EQ(2, dlg().dxBDSeries->CurrentRow());
    }
    dlg().rbStrictOrder->click();
    EXPECT_FALSE(dlg().Controller->Batch->GroupDoc);
}

class EndToEnd : public Series, public ::testing::WithParamInterface<bool> {
protected:
    bool odbc() const override { return GetParam(); }
};

TEST_P(EndToEnd, AFilteredTablePrintsItsFirstFiftyRecords) {
    fillItems(120);
    SetBatchLimitRecord(true);
    SetBatchLimitValue(50);
    const QString doc = document("Label.dct");
    // Even records are FR, so 60 of the 120 pass the filter and the limit of 50 then cuts them: it
    // counts the filtered records, not those of the table. The last one printed is C100.
    walkToSeries(&TWizBatchDlg::rbBDFil, "FR", [&] {
        dlg().chExistChQte->click();
        dlg().tbBDLink->SetValue(2, FieldLinkQuantity, "True");
    });
    EXPECT_EQ(50, rows().RecordCount());
    // The document is set in row 0 and that row made current, because miSameDoc copies from the
    // current row.
    rows().SetValue(0, FieldDocument, doc);
    dlg().dxBDSeries->SetCurrentRow(0);
    menu("miSameDoc");
    // A new table marks no row for printing, so without this step there would be nothing to print.
    menu("miCheckAll");
    // Saves a picture of the form when the variable names a directory; otherwise the test runs the
    // same without it.
    if (const QByteArray shots = qgetenv("VANTU_FORM_SHOTS"); !shots.isEmpty())
        dlg().grab().save(QDir(QString::fromLocal8Bit(shots)).filePath("WizBatchDlg-records.png"));
    callLog().Prints.clear();
    dlg().btPrint->click();
    QStringList expected;
    // Quantity comes from Qty, so record 2 prints as "Label.dct x2 CODE=C2" and the list ends with
    // C100, 50 entries in all.
    for (int n = 2; n <= 100; n += 2)
        expected << QStringLiteral("Label.dct x%1 CODE=C%1").arg(n);
    EXPECT_EQ(expected, callLog().Prints);
}

// The filter page's criteria grid driven as a user does: a value typed by its field's kind,
// another picked from the field's distinct values, both in the layer at once and bound in the
// filter the printed rows come from.
TEST_P(EndToEnd, TheCriteriaGridsTypedAndPickedValuesChooseThePrintedRows) {
    fillItems(12);
    // The second criterion has an integer kind, which is what makes its edit refuse letters. DE
    // with quantity 1 fits record C1 alone.
    m_layer->Filters["ByCountry"] = {{"Country", "DE"}, {"Qty", "1", "ftIntegerField"}};
    const QString doc = document("Label.dct");
    walkToSelection();
    choose(ItemsRef, dlg().rbBDFil, "ByCountry");
    next();
    ASSERT_EQ("BDFilConfigPg", page());
    ASSERT_NE(nullptr, dlg().FilterGrid);
    EXPECT_EQ((QStringList{"Country", "Qty"}), dlg().FilterGrid->FieldNames);
    EXPECT_EQ("1", dlg().lbFillCount->text()) << "the stored values applied: C1";

    // Focus changes decide when a value is stored, so the window has to be active before keys and
    // clicks are sent.
    dlg().activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&dlg()));
    typeCriterion(1, "1x0");
    EXPECT_EQ("10", criterionValue(1)->text()) << "a letter is refused for an integer field";
    modules::datasource::TFieldEdit* country = criterionValue(0);
    // The click takes the focus away from the quantity edit, and that is the moment its "10" goes
    // into the layer.
    QTest::mouseClick(country, Qt::LeftButton);
    EXPECT_EQ("10", m_layer->Filters["ByCountry"][1].Value) << "stored on leaving the edit";
    ASSERT_TRUE(country->SeekButton()->isVisible());
    QTest::mouseClick(country->SeekButton(), Qt::LeftButton);
    auto* picker = dlg().FilterGrid->Picker();
    ASSERT_TRUE(picker->isVisible());
    QStringList offered;
    for (int r = 0; r < picker->dbgValues->model()->rowCount(); ++r)
        offered << picker->dbgValues->model()->index(r, 0).data().toString();
    // The offered values are compared with the distinct countries read by a separate program, in
    // the same order.
    REQUIRE_PEER("sqlite3");
    EXPECT_EQ(sqliteRows(m_source, "SELECT DISTINCT Country FROM Items ORDER BY 1").split('\n'),
              offered);
    // A small "f" is enough to move to FR: the seek ignores case and goes by the beginning of the
    // value.
    QTest::keyClicks(picker->edSeekEdit, "f");
    ASSERT_EQ("FR", picker->dbgValues->currentIndex().data().toString());
    // Unlike typing, picking does not wait for the focus to leave: the edit and the layer both
    // have FR as soon as the picker closes.
    picker->Pick(picker->dbgValues->currentIndex());
    EXPECT_FALSE(picker->isVisible());
    EXPECT_EQ("FR", country->text());
    EXPECT_EQ("FR", m_layer->Filters["ByCountry"][0].Value) << "stored at once";

    dlg().btActiveFilter->click();
    if (const QByteArray shots = qgetenv("VANTU_FORM_SHOTS"); !shots.isEmpty())
        dlg().grab().save(QDir(QString::fromLocal8Bit(shots)).filePath("WizBatchDlg-criteria.png"));
    // The values are bound in the order of the criteria. Together they fit C10 alone, since even
    // records are FR.
    EXPECT_EQ((QVariantList{"FR", "10"}), m_layer->BoundValues) << "bound, never pasted";
    EXPECT_EQ("1", dlg().lbFillCount->text());
    next();
    ASSERT_EQ("BDLinkPg", page());
    next();
    ASSERT_EQ("BDSeriesPg", page());
    ASSERT_EQ(1, rows().RecordCount());
    rows().SetValue(0, FieldDocument, doc);
    dlg().dxBDSeries->SetCurrentRow(0);
    menu("miSameDoc");
    menu("miCheckAll");
    callLog().Prints.clear();
    dlg().btPrint->click();
    // One copy, although the record's Qty is 10: no quantity field was linked on the link page, so
    // the default of 1 stands.
    EXPECT_EQ(QStringList{"Label.dct x1 CODE=C10"}, callLog().Prints);
    const auto* setup = dynamic_cast<const TBatchFilConfigDt*>(
        static_cast<TBatchBDDt&>(*dlg().Controller->Batch->TypeObject).ExtractSetup.get());
    ASSERT_NE(nullptr, setup);
    EXPECT_EQ((QStringList{"Country=FR", "Qty=10"}), setup->Criters);
}

INSTANTIATE_TEST_SUITE_P(Sources, EndToEnd, ::testing::Values(false, true),
                         [](const auto& Info) { return Info.param ? "Odbc" : "SQLite"; });

} // namespace

namespace {

// Opening with 2 goes straight to the series page without walking through the earlier ones, so the
// reference table has to be looked up and opened on the way.
TEST_F(Series, TheRowsModeOpensTheTableAndChecksTheCatalogue) {
    fillItems(4);
    walkToSeries();
    const QString path = inBatches("Batch0.bth");
    // Quit writes the batch under its default name, which the second opening then uses.
    dlg().btQuit->click();
    ASSERT_TRUE(QFileInfo::exists(path));
    open(2, path);
    EXPECT_EQ("BDSeriesPg", page());
    EXPECT_EQ(QStringList(), m_messages.texts());
    EXPECT_TRUE(dlg().BatchNavig->btBack->isEnabled());
    EXPECT_EQ(4, dlg().CommonsDM->TableAnswer.RecordCount()) << "the reference table opened";
    EXPECT_EQ(4, rows().RecordCount());
    cancel();

    // The table left the data source's catalogue.
    REQUIRE_PEER("sqlite3");
    // Takes the entry out of the catalogue and leaves the source table itself alone, so it is the
    // catalogue that decides whether the table counts as found.
    runSqlite(WorkDatabaseFile(QString::fromLatin1(WorkAliasSid)),
              "DELETE FROM LstTbl WHERE NomTable = 'Items';");
    open(2, path);
    EXPECT_EQ(QStringList{"Database not found!"}, m_messages.texts());
    // Without its reference table the batch cannot go back to the earlier pages, so Back is
    // disabled.
    EXPECT_FALSE(dlg().BatchNavig->btBack->isEnabled());
}

// A database batch copied by hand opens with copies of its original's series and link tables,
// print marks included; Cancel takes them away again and leaves the original's as they were.
TEST_F(Series, AHandCopyOpensWithItsOwnCopyOfBothTables) {
    fillItems(3);
    walkToSeries();
    // The mark tells copied rows from newly made ones, since a new extraction marks no row.
    rows().SetValue(1, FieldPrint, "True");
    dlg().btQuit->click();
    // Just the batch file is copied. CopyTS.db and CopyTL.db do not exist until the dialog opens
    // the copy.
    ASSERT_TRUE(QFile::copy(inBatches("Batch0.bth"), inBatches("Copy.bth")));
    const QByteArray series = vantu::testing::fileBytes(inBatches("Batch0TS.db"));
    const QByteArray links = vantu::testing::fileBytes(inBatches("Batch0TL.db"));
    // Taken after the copy was made, so Copy.bth is in the list: Cancel has to remove the two new
    // tables but leave the copied batch file.
    const QStringList files = liveFiles();
    m_messages.clear();
    open(2, inBatches("Copy.bth"));
    ASSERT_EQ("BDSeriesPg", page());
    EXPECT_EQ(QStringList(), m_messages.texts());
    EXPECT_EQ(links, vantu::testing::fileBytes(inBatches("CopyTL.db")));
    ASSERT_EQ(3, rows().RecordCount());
    EXPECT_EQ("True", cell(1, FieldPrint)) << "the original's rows, not a new extraction";
    cancel();
    EXPECT_EQ(files, liveFiles());
    EXPECT_EQ(series, vantu::testing::fileBytes(inBatches("Batch0TS.db")));
    EXPECT_EQ(links, vantu::testing::fileBytes(inBatches("Batch0TL.db")));
}

} // namespace

// The database selection page and the three extraction pages driven offscreen over Sid's
// catalogue and a SQLite source, read directly and through unixODBC's SQLite driver.
#include "DatabaseTestSupport.h"

#include "batch/BWizBatchCtrl.h"
#include "common/testing/SettingsTestLog.h"

#include <QFileInfo>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QTableView>

#include <map>

using namespace vantu;
using namespace vantu::batch;
using namespace vantu::batch::testing;

namespace {

// Unescaped, this reads \\Stock\Tables\Items. It stands third in the table list, which is why the
// tests pick it with setCurrentRow(2).
const QString ItemsRef = QStringLiteral("\\\\Stock\\Tables\\Items");
// The tests compare the whole text, so the line break must stay "\n\r", in that order.
const QString Message12 = QStringLiteral("Database configuration has been modified\n\r"
                                         "Overwrite actual Database configuration?");

QStringList items(const QListWidget* List) {
    QStringList texts;
    for (int i = 0; i < List->count(); ++i)
        texts << List->item(i)->text();
    return texts;
}

// Gives object names instead of a yes or no, so a comparison with an empty list proves that no
// mode is chosen, and a failure shows which one was.
QStringList checked(const TWizBatchDlg& Dlg) {
    QStringList names;
    for (QRadioButton* r : {Dlg.rbBDAll, Dlg.rbBDFil, Dlg.rbBDRq})
        if (r->isChecked())
            names << r->objectName();
    return names;
}

QStringList columns(const QTableView* Grid) {
    QStringList names;
    // The model is tested in the loop condition, so a grid without a model yields an empty list
    // instead of a null dereference.
    for (int i = 0; Grid->model() != nullptr && i < Grid->model()->columnCount(); ++i)
        names << Grid->model()->headerData(i, Qt::Horizontal).toString();
    return names;
}

class Selection : public DatabaseWizard {
protected:
    // Goes through the controller on each call, so it follows the batch that is open at that
    // moment. The cast is unchecked: call it while a database batch is open.
    TBatchBDDt& kind() const {
        return static_cast<TBatchBDDt&>(*dlg().Controller->Batch->TypeObject);
    }
    // A saved database batch on Items by the filter ByCountry, with link and series tables.
    QString savedBatch(const QString& Name, const QString& DBName = ItemsRef,
                       const QList<TRow>& Rows = {{true, 1, {"a"}}}) {
        // ExtractMode is not set here. The tests below rely on such a batch opening with rbBDFil
        // checked, which goes with the filter name in ParamsName.
        auto batch = databaseBatch(Name);
        auto& database = static_cast<TBatchBDDt&>(*batch->TypeObject);
        database.DBName = DBName;
        database.ParamsName = QStringLiteral("ByCountry");
        // Link can be null, so NewLink has to run before the link table's name is stored through
        // it.
        database.NewLink();
        database.Link->BDLinkName = Name + QLatin1String(LinkTableSuffix);
        TBatchTable link;
        link.Fields = LinkFields();
        // The link table gets its fields and no rows. It has to exist on disk, because the tests
        // watch whether KeptTL.db or LostTL.db stays or goes.
        WriteBatchTable(inBatches(database.Link->BDLinkName), link);
        return save(*batch, {"CODE"}, Rows);
    }
};

TEST_F(Selection, ANewBatchListsEveryTableAndChoosesNothing) {
    walkToSelection();
    EXPECT_EQ((QStringList{"\\\\Archive\\Tables\\Old", "\\\\Stock\\Tables\\Clients", ItemsRef}),
              items(dlg().lbTableRef));
    // No mode is preset, and the mode buttons and the lower list stay disabled until a table is
    // selected.
    EXPECT_EQ(QStringList(), checked(dlg()));
    EXPECT_FALSE(dlg().rbBDAll->isEnabled());
    EXPECT_FALSE(dlg().lbFilRqBD->isEnabled());
    EXPECT_EQ(QStringList(), m_messages.texts());

    // With no table selected, Next reports it and stays on the page.
    next();
    EXPECT_EQ("SelectBDPg", page());
    EXPECT_EQ(QStringList{"Select a reference table"}, m_messages.texts());
}

TEST_F(Selection, TheModeFillsOrClearsTheLowerList) {
    walkToSelection();
    dlg().lbTableRef->setCurrentRow(2);
    EXPECT_TRUE(dlg().rbBDFil->isEnabled());
    dlg().rbBDFil->click();
    EXPECT_TRUE(dlg().lbFilRqBD->isEnabled());
    EXPECT_EQ(QStringList{"ByCountry"}, items(dlg().lbFilRqBD));
    next();
    EXPECT_EQ("SelectBDPg", page());
    // The messages are not cleared between the two refusals, so this one is at index 0 and the
    // query's at index 1. With value(), a missing message compares as an empty string instead of
    // failing on the index.
    EXPECT_EQ("Select Filter", m_messages.texts().value(0));
    dlg().rbBDRq->click();
    EXPECT_EQ(QStringList{"Big"}, items(dlg().lbFilRqBD));
    next();
    EXPECT_EQ("Select Query", m_messages.texts().value(1));
    // Another source's table lists that source's names.
    dlg().lbTableRef->setCurrentRow(0);
    // The query mode is still chosen after the change of table. The list is filled again for the
    // new table, which has no query to offer, so Big must be gone.
    EXPECT_EQ(QStringList(), items(dlg().lbFilRqBD));
    dlg().rbBDFil->click();
    EXPECT_EQ(QStringList{"Gone"}, items(dlg().lbFilRqBD));
    dlg().rbBDAll->click();
    EXPECT_EQ(QStringList(), items(dlg().lbFilRqBD));
    EXPECT_FALSE(dlg().lbFilRqBD->isEnabled());
    // The full-table mode needs no choice in the lower list, so Next passes, and the table and
    // mode are now in the batch.
    next();
    EXPECT_EQ("BDAllConfigPg", page());
    EXPECT_EQ("\\\\Archive\\Tables\\Old", kind().DBName);
    EXPECT_EQ(extAll, kind().ExtractMode);
}

// The batch names a table that the list does not offer. Opening it empties the stored choice in
// memory and also removes the link and series files, so that just Lost.bth remains.
TEST_F(Selection, AVanishedTableClearsTheChoiceAndDropsTheTables) {
    const QString path = savedBatch("Lost", QStringLiteral("\\\\Stock\\Tables\\Gone"));
    // Proves that the link table was there before the opening; otherwise the file list at the end
    // would show nothing about its removal.
    ASSERT_TRUE(QFileInfo::exists(inBatches("LostTL.db")));
    open(4, path);
    EXPECT_EQ("SelectBDPg", page());
    EXPECT_EQ(QStringList{"Database not found!"}, m_messages.texts());
    EXPECT_EQ(QStringList(), checked(dlg()));
    EXPECT_EQ(QString(), kind().DBName);
    EXPECT_EQ(QString(), kind().ParamsName);
    EXPECT_EQ(nullptr, kind().Link);
    EXPECT_EQ(nullptr, kind().SeriesTable);
    EXPECT_EQ(QStringList{"Lost.bth"}, liveFiles());
}

TEST_F(Selection, AStoredChoiceComesBackAndAnotherTableAsksFirst) {
    const QString path = savedBatch("Kept");
    open(4, path);
    EXPECT_EQ(QStringList(), m_messages.texts());
    // The selection is gathered as a list, so the comparison fails for a missing selection as well
    // as for a second selected row.
    EXPECT_EQ(QStringList{ItemsRef}, [&] {
        QStringList s;
        for (auto* item : dlg().lbTableRef->selectedItems())
            s << item->text();
        return s;
    }());
    EXPECT_EQ(QStringList{"rbBDFil"}, checked(dlg()));
    ASSERT_EQ(1, dlg().lbFilRqBD->selectedItems().size());
    EXPECT_EQ("ByCountry", dlg().lbFilRqBD->selectedItems().first()->text());

    dlg().lbTableRef->setCurrentRow(1);
    // Changing the table fills the lower list again, so a filter has to be chosen once more: in
    // this mode Next needs both.
    dlg().lbFilRqBD->setCurrentRow(0);
    // The answer is queued before Next because the question is asked and answered inside that
    // call.
    m_messages.queueAnswer(mrNo);
    next();
    EXPECT_EQ("SelectBDPg", page());
    EXPECT_EQ(QStringList{Message12}, m_messages.texts());
    EXPECT_EQ(ItemsRef, kind().DBName) << "No changes nothing";
    // No leaves the link and series files on disk as well as the stored table name. The choice on
    // screen still differs, so the second Next asks again.
    EXPECT_EQ((QStringList{"Kept.bth", "KeptTL.db", "KeptTS.db"}), liveFiles());

    m_messages.queueAnswer(mrYes);
    next();
    EXPECT_EQ("BDFilConfigPg", page());
    EXPECT_EQ("\\\\Stock\\Tables\\Clients", kind().DBName);
    // Yes drops the old link along with its files, as both were built for the fields of the former
    // table.
    EXPECT_EQ(nullptr, kind().Link) << "a new database setup";
    EXPECT_EQ(QStringList{"Kept.bth"}, liveFiles());
}

// Quit runs the page's forward check as Next does: another table kept by No stays on the page
// with the link and series tables and every file as they were.
TEST_F(Selection, QuitAfterAnotherTableAsksAndNoChangesNothing) {
    const QString path = savedBatch("Kept");
    open(4, path);
    // Maps file names to whole contents, so comparing the two maps catches an added, a removed and
    // a changed file alike.
    std::map<QString, QByteArray> before;
    for (const QString& name : batchFiles())
        before[name] = vantu::testing::fileBytes(inBatches(name));
    dlg().lbTableRef->setCurrentRow(1);
    dlg().lbFilRqBD->setCurrentRow(0);
    m_messages.queueAnswer(mrNo);
    dlg().btQuit->click();
    EXPECT_EQ("SelectBDPg", page());
    // The answer No also stops the closing: the dialog must still be open after Quit.
    EXPECT_TRUE(dlg().isVisible());
    EXPECT_EQ(QStringList{Message12}, m_messages.texts());
    EXPECT_EQ(ItemsRef, kind().DBName);
    std::map<QString, QByteArray> after;
    for (const QString& name : batchFiles())
        after[name] = vantu::testing::fileBytes(inBatches(name));
    EXPECT_TRUE(before == after) << batchFiles().join(' ').toStdString();
}

// Back asks before a changed choice drops the database setup, as Next does: No stays on the
// page with the rows, their print marks and quantities as the Paradox peer reads them; Yes goes
// back with a new setup; the stored choice asks nothing.
TEST_F(Selection, BackAfterAnotherChoiceAsksAndNoKeepsTheRows) {
    REQUIRE_PEER(VANTU_PXPEER);
    const QString path =
        savedBatch("Kept", ItemsRef, {{true, 3, {"a"}, "A.dct"}, {false, 5, {"b"}, "B.dct"}});
    const QStringList rows = dumpTable(inBatches("KeptTS.db"));
    // The records start after five leading lines of the dump. Each reads number, print mark,
    // document, quantity and CODE, so {true, 3, {"a"}, "A.dct"} becomes "1|True|A.dct|3|a".
    ASSERT_EQ((QStringList{"1|True|A.dct|3|a", "2|False|B.dct|5|b"}), rows.mid(5));
    struct Case {
        const char* Name;
        std::function<void(TWizBatchDlg&)> Change;
        int Answer; // to message 12, 0 when it is not asked
        const char* Page;
        QStringList Files;
    };
    const QStringList all{"Kept.bth", "KeptTL.db", "KeptTS.db"};
    // The cases run in turn on the same saved batch, so each relies on the cancel before it to
    // have left the three files in place.
    const Case cases[] = {
        {"another table, kept",
         [](TWizBatchDlg& D) {
             D.lbTableRef->setCurrentRow(1);
             D.lbFilRqBD->setCurrentRow(0);
         },
         mrNo, "SelectBDPg", all},
        {"another mode, kept", [](TWizBatchDlg& D) { D.rbBDAll->click(); }, mrNo, "SelectBDPg",
         all},
        {"another table, dropped",
         [](TWizBatchDlg& D) {
             D.lbTableRef->setCurrentRow(1);
             D.lbFilRqBD->setCurrentRow(0);
         },
         mrYes,
         "ChooseTypePg",
         {"Kept.bth"}},
        {"the stored choice", [](TWizBatchDlg&) {}, 0, "ChooseTypePg", all},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        open(4, path);
        ASSERT_EQ("SelectBDPg", page());
        c.Change(dlg());
        // Cleared after the change and before Back, so that just the question asked by Back is
        // compared.
        m_messages.clear();
        // An answer is queued just for the cases that expect the question, so none is left over
        // for a later one.
        if (c.Answer != 0)
            m_messages.queueAnswer(c.Answer);
        back();
        EXPECT_EQ(c.Page, page());
        EXPECT_EQ(c.Answer != 0 ? QStringList{Message12} : QStringList(), m_messages.texts());
        EXPECT_EQ(c.Files, liveFiles());
        // Applies to the cases that keep the setup. After Yes the series table is gone, so there
        // is nothing to dump.
        if (c.Files.contains("KeptTS.db")) {
            EXPECT_EQ(rows, dumpTable(inBatches("KeptTS.db")));
            EXPECT_EQ(ItemsRef, kind().DBName);
            EXPECT_NE(nullptr, kind().SeriesTable);
        }
        cancel();
        // Cancel also undoes the drop made by Yes: the third case goes back with Kept.bth alone,
        // and here all three files are there again.
        EXPECT_EQ(all, liveFiles());
    }
}

TEST_F(Selection, TheSameChoiceAsksNothing) {
    open(4, savedBatch("Same"));
    next();
    EXPECT_EQ("BDFilConfigPg", page());
    EXPECT_EQ(QStringList(), m_messages.texts());
    EXPECT_NE(nullptr, kind().Link);
}

// Every extraction on the SQLite file and through ODBC.
class Extraction : public Selection, public ::testing::WithParamInterface<bool> {
protected:
    // The parameter picks the way to the source: false reads the SQLite file directly, true goes
    // through ODBC.
    bool odbc() const override { return GetParam(); }
    // A saved batch on Items in Mode with Param and its stored setup.
    QString savedExtraction(TExtractMode Mode, const QString& Param,
                            std::unique_ptr<TBatchBDConfigDt> Setup = nullptr) {
        auto batch = databaseBatch("Ext");
        auto& database = static_cast<TBatchBDDt&>(*batch->TypeObject);
        database.DBName = ItemsRef;
        database.ExtractMode = Mode;
        database.ParamsName = Param;
        database.ExtractSetup = std::move(Setup);
        const QString path = inBatches("Ext.bth");
        WriteBatchFile(path, *batch);
        return path;
    }
};

TEST_P(Extraction, TheFullTableShowsEveryRecordAndLeavesAnEmptySetup) {
    fillItems(6);
    walkToSelection();
    dlg().lbTableRef->setCurrentRow(2);
    dlg().rbBDAll->click();
    next();
    ASSERT_EQ("BDAllConfigPg", page());
    EXPECT_EQ((QStringList{"Code", "Label", "Qty", "Country"}), columns(dlg().dxAllTable));
    EXPECT_EQ("6", dlg().lbAllCount->text());
    EXPECT_EQ("C6", dlg().dxAllTable->model()->index(5, 0).data().toString());
    // Showing the page does not define the step; the setup object is created when Next leaves the
    // page.
    EXPECT_FALSE(dlg().Controller->Batch->IsStepDefined(bsExtractSetup));
    next();
    EXPECT_NE(nullptr, dynamic_cast<TBatchAllConfigDt*>(kind().ExtractSetup.get()));
    EXPECT_TRUE(dlg().Controller->Batch->IsStepDefined(bsExtractSetup));
}

TEST_P(Extraction, SavedCriteriaComeBackOnlyWhenTheFilterStillMatches) {
    fillItems(5); // FR: 2 and 4; DE: 1, 3 and 5
    REQUIRE_PEER("sqlite3");
    // The doubled quote is SQL escaping; the stored country is F'R=x. It holds both a quote and an
    // equals sign, so it tests the binding of the value as well as the splitting of the saved
    // "Country=F'R=x" at its first equals sign.
    runSqlite(m_source, "INSERT INTO Items VALUES ('Q', 'quoted', 9, 'F''R=x');");
    struct Case {
        QStringList Saved;
        const char* Count;
        QString Value; // the criterion's value after the page is shown
    };
    // Saved criteria are taken over when their fields match the filter's. "Land=FR" names another
    // field and the third case has one criterion too many, so both keep the layer's DE and show
    // records 1, 3 and 5.
    for (const Case& c :
         {Case{{"Country=FR"}, "2", "FR"}, Case{{"Land=FR"}, "3", "DE"},
          Case{{"Country=FR", "Qty=1"}, "3", "DE"}, Case{{"Country=F'R=x"}, "1", "F'R=x"}}) {
        SCOPED_TRACE(c.Saved.join(u';').toStdString());
        // Reset for each case, because a match writes the saved value into the layer and would
        // otherwise carry over to the next case.
        m_layer->Filters["ByCountry"] = {{"Country", "DE"}};
        auto setup = std::make_unique<TBatchFilConfigDt>();
        setup->Criters = c.Saved;
        const QString path = savedExtraction(extFilter, "ByCountry", std::move(setup));
        open(4, path);
        next();
        ASSERT_EQ("BDFilConfigPg", page());
        EXPECT_EQ(c.Count, dlg().lbFillCount->text());
        EXPECT_EQ(c.Value, m_layer->Filters["ByCountry"][0].Value);
        EXPECT_EQ(QVariantList{c.Value}, m_layer->BoundValues) << "the value bound, not pasted";
        EXPECT_EQ(QString(c.Count).toInt(), dlg().dxFilterTable->model()->rowCount());
        next();
        const auto* stored = dynamic_cast<TBatchFilConfigDt*>(kind().ExtractSetup.get());
        ASSERT_NE(nullptr, stored);
        // Next stores the criteria in use, not those that were loaded: a batch saved with
        // "Land=FR" now holds "Country=DE".
        EXPECT_EQ(QStringList{"Country=" + c.Value}, stored->Criters);
        EXPECT_EQ("Country = '" + c.Value + "'", stored->Filter);
        cancel();
    }
}

TEST_P(Extraction, ApplyFilterTakesTheTypedValueAndARefusedFilterShowsAll) {
    fillItems(5);
    const QString path = savedExtraction(extFilter, "ByCountry");
    open(4, path);
    next();
    ASSERT_EQ("BDFilConfigPg", page());
    // No setup was saved, so the filter's own value DE applies: records 1, 3 and 5.
    EXPECT_EQ("3", dlg().lbFillCount->text());
    typeCriterion(0, "FR");
    dlg().btActiveFilter->click();
    EXPECT_EQ("2", dlg().lbFillCount->text());
    EXPECT_TRUE(vantu::testing::errorLogEntries().isEmpty());

    // A refused filter is no failure for the user: the page falls back to all five records and
    // leaves one entry in the error log.
    m_layer->RefuseFilters = true;
    dlg().btActiveFilter->click();
    EXPECT_EQ("5", dlg().lbFillCount->text()) << "unfiltered";
    const auto log = vantu::testing::errorLogEntries();
    ASSERT_EQ(1, log.size());
    EXPECT_EQ("TActiveFilterCmd", log[0]["ClassName"]);

    // A layer that fails is said; the page stays.
    m_layer->Failure = "The connection is lost";
    m_messages.clear();
    EXPECT_NO_THROW(dlg().btActiveFilter->click());
    EXPECT_EQ(QStringList{"The connection is lost"}, m_messages.texts());
    EXPECT_EQ("BDFilConfigPg", page());
    m_layer->Failure.clear();
}

// The stored setup carries a DELETE statement under the name Big. The page has to take the text
// from the layer by that name, and the count at the end shows that the stored text was not run.
TEST_P(Extraction, TheQueryPageRunsTheDataSourcesQueryNeverTheStoredText) {
    fillItems(6);
    auto setup = std::make_unique<TBatchRQConfigDt>();
    setup->Query = "DELETE FROM Items";
    setup->QueryParam = QStringList{"SQL=DELETE FROM Items"};
    const QString path = savedExtraction(extRequest, "Big", std::move(setup));
    open(4, path);
    next();
    ASSERT_EQ("BDRqConfigPg", page());
    const QString big = "SELECT Code, Qty FROM Items WHERE Qty > 3";
    EXPECT_EQ(QStringList{big}, m_commons->QueriesRun);
    EXPECT_EQ(big, dlg().lblSQLQuery->text());
    // Quantities run from 1 to 6, so "Qty > 3" finds 4, 5 and 6; the changed query with "Qty > 4"
    // finds two.
    EXPECT_EQ("3", dlg().lbRqEnrCount->text());
    EXPECT_EQ((QStringList{"Code", "Qty"}), columns(dlg().dxRqTable));

    // The data source's query changed: Run Query shows the new one.
    m_layer->Queries["Big"] = "SELECT Code FROM Items WHERE Qty > 4";
    dlg().btRefreshPreviewQuery->click();
    EXPECT_EQ("2", dlg().lbRqEnrCount->text());
    EXPECT_EQ("SELECT Code FROM Items WHERE Qty > 4", dlg().lblSQLQuery->text());
    // A layer that fails is said; the page keeps the query it showed.
    m_layer->Failure = "The connection is lost";
    m_messages.clear();
    EXPECT_NO_THROW(dlg().btRefreshPreviewQuery->click());
    EXPECT_EQ(QStringList{"The connection is lost"}, m_messages.texts());
    EXPECT_EQ("SELECT Code FROM Items WHERE Qty > 4", dlg().lblSQLQuery->text());
    // The failure is lifted before Next, which then stores the query last shown, both alone and in
    // the QueryName and SQL pairs.
    m_layer->Failure.clear();
    next();
    const auto* stored = dynamic_cast<TBatchRQConfigDt*>(kind().ExtractSetup.get());
    ASSERT_NE(nullptr, stored);
    EXPECT_EQ("SELECT Code FROM Items WHERE Qty > 4", stored->Query);
    EXPECT_EQ((QStringList{"QueryName=Big", "SQL=SELECT Code FROM Items WHERE Qty > 4"}),
              stored->QueryParam);
    REQUIRE_PEER("sqlite3");
    EXPECT_EQ("6", sqliteRows(m_source, "SELECT count(*) FROM Items"));
}

// Runs the TEST_P cases twice, with names ending in SQLite or Odbc. The TEST_F cases on Selection
// are not repeated.
INSTANTIATE_TEST_SUITE_P(Sources, Extraction, ::testing::Values(false, true),
                         [](const auto& Info) { return Info.param ? "Odbc" : "SQLite"; });

} // namespace

// The link page: fields tied to public input variables, the document and quantity marks, the
// checks before the page is left either way, the field chooser and "Reset Links".
#include "DatabaseTestSupport.h"

#include "batch/BDBGridFactory.h"
#include "batch/BSeriesTable.h"
#include "batch/BWizBatchCtrl.h"
#include "common/ProgramState.h"
#include "platform/testing/FileSizeLimit.h"

#include <QCheckBox>
#include <QFileInfo>
#include <QListWidget>
#include <QRadioButton>
#include <QTest>

using namespace vantu;
using namespace vantu::batch;
using namespace vantu::batch::testing;

namespace {

const QString ItemsRef = QStringLiteral("\\\\Stock\\Tables\\Items");
// At 29 characters it shows up any name column too narrow to hold a field name whole.
const QString LongName = QStringLiteral("AVeryLongDescriptiveFieldName");

// Fixture that brings the wizard to the link page of the table Items and reads the link table both
// as data (links, rows) and as the user sees it (column, press).
class Links : public DatabaseWizard {
protected:
    void SetUp() override {
        DatabaseWizard::SetUp();
        // These are the input variables the links are matched against. A test that wants others
        // replaces the list before walkToLinks.
        documentFields() = {{"CODE"}, {"Price"}};
    }
    // A new batch on Items (the full table) walked to the link page.
    void walkToLinks() {
        // An ASSERT that fails in here ends only this helper, not the test that called it, so a
        // test may run on from the wrong page after a first failure.
        walkToSelection();
        choose(ItemsRef, dlg().rbBDAll);
        next();
        ASSERT_EQ("BDAllConfigPg", page());
        next();
        ASSERT_EQ("BDLinkPg", page());
    }
    TSeriesTable& links() const { return *dlg().tbBDLink; }
    // Each row becomes its cells joined by "|", in the order of the table's fields. A field
    // without link or marks reads "Label|||": four cells, three of them empty.
    QStringList rows() const {
        QStringList out;
        for (int r = 0; r < links().RecordCount(); ++r) {
            QStringList cells;
            for (int f = 0; f < links().Table().Fields.size(); ++f)
                cells << links().Table().Text(r, f);
            out << cells.join(u'|');
        }
        return out;
    }
    // Gives the place of a field in the grid, or -1 if no column shows it. This is not its place
    // in the table: the variable is the second field of the table but the last column of the grid.
    int column(const char* Field) const {
        const auto& columns = dlg().dxLinkView->Columns();
        for (size_t i = 0; i < columns.size(); ++i)
            if (columns[i].FieldName == QLatin1String(Field))
                return int(i);
        return -1;
    }
    // Presses the mouse on a cell of the link grid.
    void press(int Row, const char* Field) {
        TDBGrid* grid = dlg().dxLinkView;
        const QRect cell = grid->visualRect(grid->model()->index(Row, column(Field)));
        QTest::mousePress(grid->viewport(), Qt::LeftButton, {}, cell.center());
        // The release falls outside the cells, so what a test sees afterwards is the work of the
        // press alone.
        QTest::mouseRelease(grid->viewport(), Qt::LeftButton, {}, QPoint(-1, -1));
    }
    // The cast is unchecked and relies on the wizard having been walked through as a database
    // batch.
    TBatchBDDt& kind() const {
        return static_cast<TBatchBDDt&>(*dlg().Controller->Batch->TypeObject);
    }
};

TEST_F(Links, ANewLinkTableLinksTheFieldsNamedLikeInputsAndKeepsNamesWhole) {
    REQUIRE_PEER("sqlite3");
    // The column is added before the wizard opens the table, so that it gets its own row in the
    // link table.
    runSqlite(m_source, "ALTER TABLE Items ADD COLUMN " + LongName + " VARCHAR(10);");
    documentFields() = {{"CODE"}, {"Price"}, {LongName.toUpper()}};
    walkToLinks();
    // Names are matched without regard to case and the link takes the document's spelling: the
    // field Code gets CODE. Label, Qty and Country match no input and stay empty.
    EXPECT_EQ((QStringList{"Code|CODE||", "Label|||", "Qty|||", "Country|||",
                           LongName + "|" + LongName.toUpper() + "||"}),
              rows());
    EXPECT_EQ("Batch0TL.db", kind().Link->BDLinkName);
    QStringList captions;
    for (const TGridColumn& c : dlg().dxLinkView->Columns())
        captions << c.Caption;
    EXPECT_EQ((QStringList{"Database fields", "Document", "Quantity", "Variables"}), captions);
    // Both marks hidden until their boxes are checked.
    EXPECT_TRUE(dlg().dxLinkView->isColumnHidden(column(FieldDocument)));
    dlg().chExistChDoc->click();
    EXPECT_FALSE(dlg().dxLinkView->isColumnHidden(column(FieldDocument)));

    // The Paradox peer reads the names whole.
    const QStringList dump = dumpTable(inBatches(kind().Link->BDLinkName));
    // Marks nobody has set are stored as null in the file, while rows() shows them as empty text.
    EXPECT_TRUE(dump.contains(LongName + "|" + LongName.toUpper() + "|<null>|<null>"))
        << dump.join('\n').toStdString();
}

TEST_F(Links, DocumentAndQuantityMarksAreExclusive) {
    walkToLinks();
    dlg().chExistChDoc->click();
    dlg().chExistChQte->click();
    // SetValue writes the marks without the exclusion a press applies. Row 0 now holds the
    // document mark and row 1 the quantity mark, so one press on row 1's document cell collides
    // with both.
    links().SetValue(0, FieldDocument, "True");
    links().SetValue(1, FieldLinkQuantity, "True");
    press(1, FieldDocument);
    EXPECT_EQ("False", links().Value(0, FieldDocument).toString()) << "the other row unmarked";
    EXPECT_EQ("False", links().Value(1, FieldLinkQuantity).toString()) << "no field holds both";
    press(2, FieldLinkQuantity);
    EXPECT_EQ("False", links().Value(1, FieldLinkQuantity).toString());
}

TEST_F(Links, AVariableLinkedTwiceIsRefusedBothWays) {
    walkToLinks();
    struct Case {
        std::vector<const char*> Variables; // per row: Code, Label, Qty, Country
    };
    // The doubles stand in neighbouring rows, with rows between them and in the last two rows, and
    // differ in case, so the check has to compare every pair and ignore case. In the second case
    // "price" in row 1 meets "Price" in row 3 across an empty row.
    for (const Case& c :
         {Case{{"Price", "PRICE", "", ""}}, Case{{"CODE", "price", "", "Price"}},
          Case{{"CODE", "", "Price", "PRICE"}}, Case{{"Price", "CODE", "x", "code"}}}) {
        SCOPED_TRACE(c.Variables[0]);
        // All four rows are written each time, so no link of the case before is left over.
        for (int r = 0; r < 4; ++r)
            links().SetValue(r, FieldPublic, QString(c.Variables[size_t(r)]));
        m_messages.clear();
        next();
        EXPECT_EQ("BDLinkPg", page());
        back();
        EXPECT_EQ("BDLinkPg", page());
        // One message comes from Next and one from Back.
        EXPECT_EQ((QStringList{"A variable name must be only link to ONE field",
                               "A variable name must be only link to ONE field"}),
                  m_messages.texts());
    }
    // The last case leaves Price, CODE, x, code. Emptying rows 1 and 3 leaves two empty variables,
    // which do not count as the same variable linked twice.
    links().SetValue(1, FieldPublic, QString());
    links().SetValue(3, FieldPublic, QString());
    m_messages.clear();
    next();
    EXPECT_EQ("BDSeriesPg", page());
}

TEST_F(Links, TheChecksOfDocumentAndQuantity) {
    walkToLinks();
    dlg().chExistChDoc->click();
    m_messages.clear();
    // The document box is checked but no field is marked, and even going back is refused.
    back();
    EXPECT_EQ("BDLinkPg", page());
    EXPECT_EQ(QStringList{"Select document Field"}, m_messages.texts());
    // With the document satisfied, the quantity box becomes the one still lacking its field, so
    // the message changes.
    links().SetValue(1, FieldDocument, "True");
    dlg().chExistChQte->click();
    m_messages.clear();
    next();
    EXPECT_EQ(QStringList{"Select quantity Field"}, m_messages.texts());
    // Unchecked, the quantity column hides and its checks go.
    dlg().chExistChQte->click();
    EXPECT_TRUE(dlg().dxLinkView->isColumnHidden(column(FieldLinkQuantity)));
    next();
    EXPECT_EQ("BDSeriesPg", page());
    // Leaving the page carries the state of the two boxes over to the batch's link object.
    EXPECT_TRUE(kind().Link->DocNameInTb);
    EXPECT_FALSE(kind().Link->QteInTb);
}

// Runs the link page once on the SQLite file directly and once through ODBC, because the type
// reported for a column depends on the driver.
class QuantityType : public Links, public ::testing::WithParamInterface<bool> {
protected:
    bool odbc() const override { return GetParam(); }
};

TEST_P(QuantityType, OnlyAnIntegerFieldGivesQuantities) {
    REQUIRE_PEER("sqlite3");
    // A column added later comes last, so Big is row 4 of the link table.
    runSqlite(m_source, "ALTER TABLE Items ADD COLUMN Big BIGINT;");
    walkToLinks();
    dlg().chExistChQte->click();
    struct Case {
        int Row;
        bool Valid;
    };
    // Code and Label are texts, Qty an integer, Country a text, Big a 64-bit integer, which
    // Qt's own SQLite driver reports as text (its ODBC driver as a 64-bit integer).
    for (const Case& c : {Case{0, false}, Case{3, false}, Case{2, true}, Case{4, odbc()}}) {
        SCOPED_TRACE(c.Row);
        // Exactly one row carries the mark in each case, so the message can only concern the field
        // under test.
        for (int r = 0; r < links().RecordCount(); ++r)
            links().SetValue(r, FieldLinkQuantity, QString(r == c.Row ? "True" : "False"));
        m_messages.clear();
        next();
        if (!c.Valid) {
            EXPECT_EQ("BDLinkPg", page());
            EXPECT_EQ(QStringList{"Invalid quantity type! Please use an integer field"},
                      m_messages.texts());
            // A refused case is still on the link page, ready for the next one; an accepted case
            // has to go back first.
            continue;
        }
        EXPECT_EQ("BDSeriesPg", page());
        EXPECT_EQ(QStringList(), m_messages.texts());
        back();
        ASSERT_EQ("BDLinkPg", page());
    }
}

// The parameter becomes the end of the test's name: false gives SQLite, true gives Odbc.
INSTANTIATE_TEST_SUITE_P(Sources, QuantityType, ::testing::Values(false, true),
                         [](const auto& Info) { return Info.param ? "Odbc" : "SQLite"; });

TEST_F(Links, TheChooserSetsOrClearsTheRowsVariable) {
    walkToLinks();
    const TGridColumn& variables = dlg().dxLinkView->Columns()[size_t(column(FieldPublic))];
    ASSERT_TRUE(variables.OnButtonClick);
    struct Case {
        int Item; // the chooser's item clicked; -1: closed without a click
        const char* Stored;
    };
    // the program's main window, away from the wizard: the chooser opens in its middle (give
    // or take the few pixels its list's final size moves it)
    QWidget mainForm;
    mainForm.setGeometry(700, 400, 900, 640);
    mainForm.show();
    const WId savedHandle = vantu::programState().ApplicationHandle;
    // The handle is global while mainForm is local to this test, so the old value is saved here
    // and put back at the end.
    vantu::programState().ApplicationHandle = mainForm.winId();
    // The cases build on each other in row 1. The first stores Price, so the empty value after the
    // second shows that closing the chooser without a choice clears the link rather than keeping
    // it. The third sets CODE so that the blank item 0 has something to clear.
    for (const Case& c : {Case{2, "Price"}, Case{-1, ""}, Case{1, "CODE"}, Case{0, ""}}) {
        SCOPED_TRACE(c.Item);
        // The chooser writes to the current row, here Label, which has no link at the start.
        dlg().dxLinkView->SetCurrentRow(1);
        QStringList offered;
        // The handler must be in place before OnButtonClick, which opens the modal window and
        // returns only once it is closed.
        onModal("SelectfieldDlg", [&](QWidget& Window) {
            const QPoint offset =
                Window.frameGeometry().center() - mainForm.frameGeometry().center();
            EXPECT_LE(offset.manhattanLength(), 8) << offset.x() << "," << offset.y();
            auto* list = Window.findChild<QListWidget*>("lbFields");
            for (int i = 0; i < list->count(); ++i)
                offered << list->item(i)->text();
            if (c.Item < 0) {
                // A click beside the names does nothing; the window is closed.
                QTest::mouseClick(list->viewport(), Qt::LeftButton, {},
                                  QPoint(5, list->viewport()->height() - 3));
                EXPECT_TRUE(Window.isVisible());
                Window.close();
                return;
            }
            // One click both chooses and closes: nothing here closes the window afterwards.
            QTest::mouseClick(list->viewport(), Qt::LeftButton, {},
                              list->visualItemRect(list->item(c.Item)).center());
        });
        variables.OnButtonClick();
        EXPECT_EQ((QStringList{"", "CODE", "Price"}), offered);
        EXPECT_EQ(c.Stored, links().Table().Text(1, links().Table().IndexOf(FieldPublic)));
    }
    vantu::programState().ApplicationHandle = savedHandle;
}

TEST_F(Links, ResetLinksUnlocksAFinishedBatchByDroppingItsSeriesTable) {
    walkToLinks();
    next();
    ASSERT_EQ("BDSeriesPg", page());
    // The batch is finished: its series table exists.
    kind().CreateTable();
    kind().SeriesTable->TableName = "Batch0TS.db";
    QFile file(inBatches("Batch0TS.db"));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.close();
    back();
    ASSERT_EQ("BDLinkPg", page());
    EXPECT_FALSE(dlg().chExistChDoc->isEnabled());
    EXPECT_TRUE(dlg().btChangeLinks->isEnabled());
    EXPECT_TRUE(dlg().dxLinkView->Columns()[size_t(column(FieldPublic))].ReadOnly);

    // The answer is queued before the click, because the question is asked and answered inside it.
    // No must leave the file alone; Yes drops both the file and the table object.
    m_messages.queueAnswer(mrNo);
    dlg().btChangeLinks->click();
    EXPECT_TRUE(QFileInfo::exists(inBatches("Batch0TS.db")));
    m_messages.queueAnswer(mrYes);
    dlg().btChangeLinks->click();
    EXPECT_FALSE(QFileInfo::exists(inBatches("Batch0TS.db")));
    EXPECT_EQ(nullptr, kind().SeriesTable);
    EXPECT_TRUE(dlg().chExistChDoc->isEnabled());
    EXPECT_FALSE(dlg().btChangeLinks->isEnabled());
    EXPECT_FALSE(dlg().btPrint->isEnabled());
    EXPECT_FALSE(dlg().dxLinkView->Columns()[size_t(column(FieldPublic))].ReadOnly);
    // Unlocking gives back the variables only; the column with the database fields stays
    // read-only.
    EXPECT_TRUE(dlg().dxLinkView->Columns()[size_t(column(FieldColumn))].ReadOnly);
}

// A link table the disk cannot take is said, whichever way the page is left and at a press on
// a mark: the wizard stays on the page, the file as it was, and the steps stay in order; Cancel
// then takes the new batch away whole.
TEST_F(Links, ALinkTableTheDiskCannotTakeKeepsThePage) {
    walkToLinks();
    const QString table = inBatches(kind().Link->BDLinkName);
    const QByteArray bytes = vantu::testing::fileBytes(table);
    // An empty file would turn the size minus one below into a huge unsigned limit, and no write
    // would fail.
    ASSERT_FALSE(bytes.isEmpty());
    for (const char* button : {"btNext", "btBack", "btQuit"}) {
        SCOPED_TRACE(button);
        m_messages.clear();
        {
            // One byte less than the file has now, so the table cannot be written again in full.
            // The block lifts the limit before the checks and before the next button is tried.
            vantu::testing::TFileSizeLimit full(rlim_t(bytes.size() - 1));
            ASSERT_TRUE(full.ok());
            EXPECT_NO_THROW(dlg().findChild<QPushButton*>(button)->click());
        }
        EXPECT_EQ(QStringList{"The table \"" + table + "\" cannot be written"}, m_messages.texts());
        EXPECT_EQ("BDLinkPg", page());
        EXPECT_EQ(bytes, vantu::testing::fileBytes(table));
        EXPECT_TRUE(dlg().isVisible());
    }
    // A press on a mark makes the marks exclusive and writes the table.
    dlg().chExistChDoc->click();
    links().SetValue(0, FieldDocument, "True");
    // Read again because the mark just set has changed the file; comparing with the earlier bytes
    // would fail for that reason alone.
    const QByteArray marked = vantu::testing::fileBytes(table);
    m_messages.clear();
    {
        vantu::testing::TFileSizeLimit full(rlim_t(marked.size() - 1));
        ASSERT_TRUE(full.ok());
        EXPECT_NO_THROW(press(1, FieldDocument));
    }
    EXPECT_EQ(QStringList{"The table \"" + table + "\" cannot be written"}, m_messages.texts());
    EXPECT_EQ("BDLinkPg", page());
    EXPECT_TRUE(dlg().isVisible());
    EXPECT_EQ(marked, vantu::testing::fileBytes(table));
    EXPECT_EQ("True", links().Value(0, FieldDocument).toString()) << "the marks as the file holds";
    // The press had moved the mark to row 1 before the write failed, so the table in memory must
    // go back to what the file holds.
    EXPECT_NE("True", links().Value(1, FieldDocument).toString());
    // With the limit gone, the page can be left both ways again, which shows that the failed
    // writes did not upset the order of the steps.
    dlg().chExistChDoc->click();
    back();
    EXPECT_EQ("BDAllConfigPg", page());
    next();
    ASSERT_EQ("BDLinkPg", page());
    next();
    EXPECT_EQ("BDSeriesPg", page());
    cancel();
    EXPECT_EQ(QStringList(), batchFiles()) << "no backup, no table of the new batch";
}

} // namespace

// The explorer's filter and query pages over the program's data module and the real database
// layer, on 100 rows sqlite3 wrote; counts compared with what sqlite3 reads.
#include "vantu/modules/tests/RecordsTestEnv.h"

#include "platform/testing/FormFit.h"
#include "testing/TablestoreStub.h"
#include "vantu/modules/datasource/MDataSourcePages.h"

#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSettings>
#include <QStandardItemModel>
#include <QStyledItemDelegate>
#include <QTableView>
#include <QTest>
#include <QToolButton>

namespace vantu::modules::testing {
namespace {

using vantu::modules::datasource::TDataSourceFilterDg;
using vantu::modules::datasource::TDataSourceQueryDg;
using vantu::modules::datasource::TFieldEdit;

// Each test drives the real pages over a People table, a stored filter and a module that SetUp
// makes anew. Expected counts and lists come from sqlite3 on the same file, apart from the layer
// under test.
class DataSourcePages : public RecordsTest {
protected:
    // The base SetUp may skip the test or fail, and a return from it does not stop this override,
    // so both states are tested before its members are used. TearDown still runs after such a
    // return, and resetting the empty module pointer then does nothing.
    void SetUp() override {
        RecordsTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        // 90 rows more, 8 of them in Paris: 12 of 100 in all
        QString rows;
        // Ids 11 to 100 make 90 rows. Multiples of 11 live in Paris, from 11 to 88, and 99 is kept
        // out to make 8. Ages are id % 50, so 88 gives 38 and 100 gives 0. No added row reaches
        // 50, so a query for Age >= 60 gets nothing from them, and of the added Paris rows only id
        // 44 is 40 or older.
        for (int id = 11; id <= 100; ++id)
            rows += QStringLiteral("INSERT INTO People VALUES (%1,'P%1',%2,'%3');")
                        .arg(id)
                        .arg(id % 50)
                        .arg(id % 11 == 0 && id != 99 ? "Paris" : "Rome");
        runSqlite(db, rows);
        // the filter: City = Paris and Age >= 0, the second on an integer field
        vantu::testing::writeModelFile(
            home.filePath("IniFiles"), "People_Flt.Ini",
            vantu::testing::modelSections(
                "[Paris_Flt]\nName=Paris\nType=Flt\nDescriptionCount=0\n"
                "CrtList=Paris_1,Paris_2\nDefaut=False\n"
                "[Paris_1_Crt]\nName=Paris_1\nType=Crt\nDescriptionCount=0\n"
                "Operator=AND\nFieldName=City\nCondition==\nSort=NO\nValue=Paris\n"
                "[Paris_2_Crt]\nName=Paris_2\nType=Crt\nDescriptionCount=0\n"
                "Operator=AND\nFieldName=Age\nCondition=>=\nSort=NO\nValue=0\n"));
        // The layer and the module over it come last, when the rows and the filter's model file
        // are already written.
        layer = InterfaceCast<ITablestore_It>(CreateComObject(CLASS_Tablestore));
        ASSERT_TRUE(layer);
        module = std::make_unique<TCommonsDM>(layer);
    }
    // The module was built over the layer, so it goes before the base class cleans up.
    void TearDown() override {
        module.reset();
        RecordsTest::TearDown();
    }
    int sqliteCount(const QString& Where) const {
        return runSqlite(db, "SELECT count(*) FROM People WHERE " + Where).toInt();
    }
    // The criterion values as the model stored them.
    QString storedValue(const QString& Criterion) const {
        // A criterion's section is its name with _Crt added, so "Paris_1" reads the key Value of
        // [Paris_1_Crt] in the model file.
        QSettings ini(home.filePath("IniFiles/People_Flt.Ini"), QSettings::IniFormat);
        return ini.value(Criterion + "_Crt/Value").toString();
    }
    // Edits lie row after row, five to a criterion, with the value in the fifth place: row 0 gives
    // index 4 and row 1 gives index 9.
    static TFieldEdit* value(TDataSourceFilterDg& Page, int Row) {
        return Page.Criteria->Edits.at(size_t(Row) * 5 + 4);
    }
    // The pages take the module by reference. They are locals of the test bodies, so they are gone
    // before TearDown resets it.
    std::unique_ptr<TCommonsDM> module;
    const QStringList paris{"FilterName=Paris", "SourceName=S"};
};

// One button both applies and lifts the filter, so the test clicks it twice and checks the label,
// the light, the caption and the grid's rows after each click. Refresh alone must leave the filter
// off, with the whole table counted.
TEST_F(DataSourcePages, ActivatingTheFilterCountsWhatSqlite3CountsAndResetShowsEveryRecord) {
    TDataSourceFilterDg page(*module, nullptr);
    page.resize(600, 400);
    page.show();
    page.Refresh(paris, ctFilter);
    EXPECT_EQ(page.lblTableName->text(), "Table People");
    EXPECT_EQ(page.lblFilteredCount->text(), "100 elements in totality");
    EXPECT_EQ(page.sbLightIndicator->property("ImageIndex").toInt(), 191);
    EXPECT_EQ(page.bbtActivate->text(), "Activate");
    // two criteria, only their values typed, the rows' colours alternating
    ASSERT_EQ(page.Criteria->Edits.size(), 10u);
    QStringList cells;
    // Collects the ten texts in order for the comparison below, and checks on the way that the
    // fifth edit of each row takes typing and the other eight do not.
    for (TFieldEdit* e : page.Criteria->Edits) {
        cells << e->text();
        EXPECT_EQ(e->Editable(), e == value(page, 0) || e == value(page, 1))
            << e->text().toStdString();
    }
    // Each row reads operator, field, condition, sort and value. In the model file the first
    // equals sign ends the key, so "Condition==" gives "=" and "Condition=>=" gives ">=".
    EXPECT_EQ(cells,
              QStringList({"AND", "City", "=", "NO", "Paris", "AND", "Age", ">=", "NO", "0"}));
    // Edits 0 and 5 are the first cells of the two rows.
    EXPECT_NE(page.Criteria->Edits[0]->palette().color(QPalette::Base),
              page.Criteria->Edits[5]->palette().color(QPalette::Base));

    // From here on paris is this count and hides the fixture's parameter list of the same name, so
    // a Refresh with that list has to come before this line.
    const int paris = sqliteCount("City = 'Paris' AND Age >= 0");
    // The fixed 12 ties sqlite3's count to the number written out in the label below. It is
    // neither 0 nor 100, so a filter that matches nothing or everything cannot pass.
    ASSERT_EQ(paris, 12);
    QTest::mouseClick(page.bbtActivate, Qt::LeftButton);
    EXPECT_EQ(page.lblFilteredCount->text(), "12 filtered elements / 100 in totality");
    EXPECT_EQ(page.sbLightIndicator->property("ImageIndex").toInt(), 192);
    EXPECT_EQ(page.bbtActivate->text(), "Deactivate");
    // The label could be right over unfiltered rows, so the grid's own model is counted too.
    EXPECT_EQ(page.dbgViewGrid->model()->rowCount(), paris);
    QTest::mouseClick(page.bbtActivate, Qt::LeftButton);
    EXPECT_EQ(page.lblFilteredCount->text(), "100 elements in totality");
    EXPECT_EQ(page.sbLightIndicator->property("ImageIndex").toInt(), 191);
    EXPECT_EQ(page.dbgViewGrid->model()->rowCount(), 100);
    EXPECT_TRUE(messages.texts().isEmpty()) << messages.texts().join('\n').toStdString();
}

// A typed value passes through two stages: the keys change the edit and switch the filter off at
// once, while the model file gets the text when the focus leaves the edit. The test checks each
// stage on its own, then applies the filter with both new values.
TEST_F(DataSourcePages, AChangedValueSwitchesTheFilterOffAndIsStoredOnlyWhenItChanged) {
    TDataSourceFilterDg page(*module, nullptr);
    page.resize(600, 400);
    page.show();
    page.activateWindow();
    // Focus events reach the edits only in an active window, and storing hangs on the loss of
    // focus, so the test cannot go on without it.
    ASSERT_TRUE(QTest::qWaitForWindowActive(&page));
    page.Refresh(paris, ctFilter);
    QStringList changes; // what a form hears: the criterion and its new text, once per change
    // Index is the criterion's row from 0, the same as in value(): the age is 1 and the city 0.
    page.Criteria->OnCriterChanged = [&](int Index, const QString& Text) {
        changes << QStringLiteral("%1 %2").arg(Index).arg(Text);
    };
    QTest::mouseClick(page.bbtActivate, Qt::LeftButton);
    ASSERT_TRUE(page.FilterActive());
    TFieldEdit* city = value(page, 0);
    TFieldEdit* age = value(page, 1);
    // typing by the field's kind: a letter is dropped for the integer, kept for the text
    age->setFocus();
    // The selection makes the first key replace the old "0". Of "3x0" the integer field then keeps
    // "30".
    age->selectAll();
    QTest::keyClicks(age, "3x0");
    EXPECT_EQ(age->text(), "30");
    // The focus is still in the edit here, so it is the typing that switched the filter off, not
    // the storing.
    EXPECT_FALSE(page.FilterActive());
    EXPECT_EQ(page.lblFilteredCount->text(), "100 elements in totality");
    // Moving to the city makes the age edit store its text. The city itself has not been edited,
    // so its stored value has to stay "Paris".
    city->setFocus();
    EXPECT_EQ(storedValue("Paris_2"), "30");
    EXPECT_EQ(storedValue("Paris_1"), "Paris");
    city->selectAll();
    QTest::keyClicks(city, "Dublin");
    EXPECT_EQ(city->text(), "Dublin");
    age->setFocus();
    EXPECT_EQ(storedValue("Paris_1"), "Dublin");
    QTest::mouseClick(page.bbtActivate, Qt::LeftButton);
    // The expected text is built from sqlite3's count for both new values, so the filter has to
    // use what was typed and not what Refresh first read.
    const int dublin = sqliteCount("City = 'Dublin' AND Age >= 30");
    EXPECT_EQ(page.lblFilteredCount->text(),
              QStringLiteral("%1 filtered elements / 100 in totality").arg(dublin));
    // leaving an edit whose text did not change stores nothing
    const QByteArray before = vantu::testing::fileBytes(home.filePath("IniFiles/People_Flt.Ini"));
    city->setFocus();
    age->setFocus();
    // The bytes of the whole file are compared, so a change to any section would show, not just
    // one to the two values.
    EXPECT_EQ(vantu::testing::fileBytes(home.filePath("IniFiles/People_Flt.Ini")), before);
    // Nine keys were typed and the focus moved four times between the edits, yet there is one
    // entry for each changed value, in the order the edits were left.
    EXPECT_EQ(changes, (QStringList{"1 30", "0 Dublin"}));
}

// A grid told its source shows a filter by name alone, as the data-entry form's does.
TEST_F(DataSourcePages, TheCriteriaGridShowsAFilterByItsName) {
    vantu::modules::datasource::TzFilterComboGrid grid(*module, nullptr);
    // The context has to be set before ShowFilter, which gets just the filter's name and no
    // source.
    grid.Context = QStringList{"SourceName=S", "LDBName=D"};
    grid.ShowFilter("Paris");
    EXPECT_EQ(grid.TableName, "People");
    // There is one field name to a criterion but five edits, hence two names beside ten edits.
    EXPECT_EQ(grid.FieldNames, (QStringList{"City", "Age"}));
    ASSERT_EQ(grid.Edits.size(), 10u);
    EXPECT_EQ(grid.Edits[4]->text(), "Paris");
    EXPECT_TRUE(grid.Edits[4]->Editable());
}

// A refused filter must leave the page as it was before the click and give the reason in one
// message.
TEST_F(DataSourcePages, AFilterTheLayerCannotApplyStaysOffAndSaysWhy) {
    TDataSourceFilterDg page(*module, nullptr);
    page.resize(600, 400);
    page.show();
    page.Refresh(paris, ctFilter);
    // a word for the integer field, as an older model may hold it
    layer->SetCriterValue(1, "5 OR 1=1");
    // The value went straight to the layer, under the index of the age criterion, because the edit
    // would have dropped its letters. This click is the first time it is used.
    QTest::mouseClick(page.bbtActivate, Qt::LeftButton);
    EXPECT_FALSE(page.FilterActive());
    EXPECT_EQ(page.bbtActivate->text(), "Activate");
    EXPECT_EQ(page.lblFilteredCount->text(), "100 elements in totality");
    EXPECT_EQ(page.sbLightIndicator->property("ImageIndex").toInt(), 191);
    // A condition true for each record would also show 100 rows, so this count proves a refusal
    // only together with the inactive state and the message.
    EXPECT_EQ(page.dbgViewGrid->model()->rowCount(), 100);
    EXPECT_EQ(
        messages.texts(),
        QStringList{"The filter cannot be applied: a value does not suit the kind of its field."});
}

// The way to a pick is a click into the value edit, which brings up its seek button, then a click
// on that button, which opens the picker.
TEST_F(DataSourcePages, TheValuePickerOffersTheDistinctValuesAndAPickIsStored) {
    TDataSourceFilterDg page(*module, nullptr);
    page.resize(600, 400);
    page.show();
    page.Refresh(paris, ctFilter);
    TFieldEdit* city = value(page, 0);
    QTest::mouseClick(city, Qt::LeftButton);
    ASSERT_TRUE(city->SeekButton()->isVisible());
    QTest::mouseClick(city->SeekButton(), Qt::LeftButton);
    auto* picker = page.Criteria->Picker();
    ASSERT_TRUE(picker->isVisible());
    QStringList shown;
    QAbstractItemModel* values = picker->dbgValues->model();
    for (int r = 0; r < values->rowCount(); ++r)
        shown << values->index(r, 0).data().toString();
    // Both lists are sorted because the test is about which values are offered, not about their
    // order.
    shown.sort();
    // ifnull turns a missing city into an empty text before DISTINCT, so missing and empty cities
    // count as one value.
    QStringList expected =
        runSqlite(db, "SELECT DISTINCT ifnull(City, '') FROM People").split('\n');
    expected.sort();
    EXPECT_EQ(shown, expected);
    // typing moves to the first value starting with it; a double-click picks it
    QTest::keyClicks(picker->edSeekEdit, "Ly");
    ASSERT_EQ(picker->dbgValues->currentIndex().data().toString(), "Lyon");
    // Pick is called with the current index in place of a real double-click, so the row that
    // typing found is the one taken.
    picker->Pick(picker->dbgValues->currentIndex());
    EXPECT_FALSE(picker->isVisible());
    EXPECT_EQ(city->text(), "Lyon");
    // The pick stores the value itself: the test moves no focus between the pick and this check.
    EXPECT_EQ(storedValue("Paris_1"), "Lyon");
}

// SetValue is the way in for code rather than typing. It has to change the edit and the model file
// together, and the filter applied afterwards has to use the new value.
TEST_F(DataSourcePages, ACriterionsValueSetByIndexGoesToTheEditAndTheModel) {
    TDataSourceFilterDg page(*module, nullptr);
    page.show();
    page.Refresh(paris, ctFilter);
    EXPECT_TRUE(page.Criteria->SetValue(1, "40"));
    EXPECT_EQ(value(page, 1)->text(), "40");
    EXPECT_EQ(storedValue("Paris_2"), "40");
    EXPECT_EQ(value(page, 0)->text(), "Paris");
    // With two criteria the valid indexes are 0 and 1, so -1 and 2 are the nearest ones outside.
    // They are refused with false and must change nothing, as the check of the city's value shows.
    for (const int index : {-1, 2})
        EXPECT_FALSE(page.Criteria->SetValue(index, "Lyon")) << index;
    EXPECT_EQ(storedValue("Paris_1"), "Paris");
    QTest::mouseClick(page.bbtActivate, Qt::LeftButton);
    EXPECT_EQ(page.dbgViewGrid->model()->rowCount(), sqliteCount("City = 'Paris' AND Age >= 40"));
}

TEST_F(DataSourcePages, AQueryWithoutParametersOpensAtOnceAndANewFilterReusesThePage) {
    TDataSourceQueryDg query(*module, nullptr);
    query.show();
    query.Refresh({"QueryName=Old", "SourceName=S"}, ctQuery);
    // With no value to ask for there is nothing to activate: the button is hidden and the rows are
    // already open after Refresh.
    EXPECT_FALSE(query.btnActivate->isVisible());
    EXPECT_TRUE(query.QueryActive());
    EXPECT_EQ(query.MemoSQL->toPlainText(), "SELECT Name FROM People WHERE Age >= 60 ORDER BY Id");
    ASSERT_NE(query.dbgViewGrid->model(), nullptr);
    QStringList names;
    for (int r = 0; r < query.dbgViewGrid->model()->rowCount(); ++r)
        names << query.dbgViewGrid->model()->index(r, 0).data().toString();
    // Both sides run the same statement with ORDER BY Id, so the names are compared in order,
    // without sorting.
    EXPECT_EQ(names,
              runSqlite(db, "SELECT Name FROM People WHERE Age >= 60 ORDER BY Id").split('\n'));
    // a filter that names no table
    TDataSourceFilterDg page(*module, nullptr);
    page.Refresh({"FilterName=Nowhere", "SourceName=S"}, ctFilter);
    EXPECT_EQ(page.lblTableName->text(), "Table No table name");
    // With no table to open, the grid gets no model at all rather than an empty one.
    EXPECT_EQ(page.dbgViewGrid->model(), nullptr);
}

// The page shows a filter whose table cannot be named after one with criteria: none of the
// earlier filter's rows stays to be typed into.
TEST_F(DataSourcePages, AFilterWithoutTableShowsNoneOfTheCriteriaBefore) {
    TDataSourceFilterDg page(*module, nullptr);
    page.resize(600, 400);
    page.show();
    page.Refresh(paris, ctFilter);
    // Without ten edits at this point, the empty list checked after the next Refresh would prove
    // nothing.
    ASSERT_EQ(page.Criteria->Edits.size(), 10u);
    page.Refresh({"FilterName=Nowhere", "SourceName=S"}, ctFilter);
    EXPECT_EQ(page.lblTableName->text(), "Table No table name");
    EXPECT_TRUE(page.Criteria->Edits.empty());
    EXPECT_TRUE(page.Criteria->FieldNames.isEmpty());
    EXPECT_EQ(page.dbgViewGrid->model(), nullptr);
    // the filter with criteria shows them again
    page.Refresh(paris, ctFilter);
    EXPECT_EQ(page.Criteria->Edits.size(), 10u);
    EXPECT_EQ(value(page, 0)->text(), "Paris");
}

// A query waiting for a value: the layer asks it on each activation and opens the rows then.
class TParameterLayer : public vantu::testing::TTablestoreStub {
public:
    // Describes the query but opens nothing: the rows are emptied, and the answer carries a
    // statement with the parameter :Age. Each call is logged with its kind and parameters, so the
    // test can see when the page reads the query again.
    uint8_t ReadAnswer(uint8_t Kind, const QStringList& Params, QStringList& Answer, WId) override {
        asked << QStringLiteral("ReadAnswer %1 [%2]").arg(Kind).arg(Params.join(','));
        rows.clear();
        Answer << "DBType=dbtADO"
               << "SQL=SELECT Name FROM People WHERE Age > :Age";
        return 0;
    }
    // The call is logged even when it is refused. A refusal returns a status other than 0 before
    // rows or answer are touched.
    uint8_t ActivateQuery(QStringList& Answer, WId) override {
        asked << "ActivateQuery";
        if (refuse)
            return 3;
        rows.setColumnCount(1);
        // The number is the length of the log, so each opening gives another row: the first
        // activation adds "Smith 2", the one after Reset "Smith 4".
        rows.appendRow(new QStandardItem(QStringLiteral("Smith %1").arg(asked.size())));
        Answer << "SQL=SELECT Name FROM People WHERE Age > :Age";
        return 0;
    }
    // The layer keeps the model and hands out a plain pointer, so it has to outlive the page that
    // shows the rows.
    QAbstractItemModel* AnswerModel(uint8_t Which) override { return Which == 3 ? &rows : nullptr; }
    QStandardItemModel rows;
    QStringList asked;
    bool refuse = false;
};

TEST(DataSourceQueryPage, AQueryWithParametersAsksThemOnActivateAndAgainOnReset) {
    // The plain pointer is for reading the log and setting refuse. The ComPtr below owns the
    // object and, being declared before module and page, is destroyed after them.
    auto* fake = new TParameterLayer;
    ComPtr<ITablestore_It> layer(fake);
    TCommonsDM module(layer);
    TDataSourceQueryDg page(module, nullptr);
    page.show();
    page.Refresh({"QueryName=ByAge", "SourceName=S"}, ctQuery);
    EXPECT_TRUE(page.btnActivate->isVisible());
    EXPECT_EQ(page.btnActivate->text(), "Activate");
    EXPECT_FALSE(page.QueryActive());
    EXPECT_EQ(page.MemoSQL->toPlainText(), "SELECT Name FROM People WHERE Age > :Age");
    // Refresh has only read the query: no rows are shown until the button is clicked.
    EXPECT_EQ(page.dbgViewGrid->model(), nullptr);

    QTest::mouseClick(page.btnActivate, Qt::LeftButton);
    EXPECT_TRUE(page.QueryActive());
    EXPECT_EQ(page.btnActivate->text(), "Reset");
    ASSERT_NE(page.dbgViewGrid->model(), nullptr);
    EXPECT_EQ(page.dbgViewGrid->model()->rowCount(), 1);
    // "Reset" opens the query again and asks the values again
    QTest::mouseClick(page.btnActivate, Qt::LeftButton);
    // Refresh and the first click make the first pair. Reset makes the second: it reads the query
    // again and then activates it, instead of using the earlier values.
    EXPECT_EQ(fake->asked,
              QStringList({"ReadAnswer 3 [QueryName=ByAge,SourceName=S]", "ActivateQuery",
                           "ReadAnswer 3 [QueryName=ByAge,SourceName=S]", "ActivateQuery"}));
    EXPECT_EQ(page.btnActivate->text(), "Reset");
    // values refused: the query stays off
    fake->refuse = true;
    // The page was active before this click, so the refusal has to take it back to the inactive
    // state and caption.
    QTest::mouseClick(page.btnActivate, Qt::LeftButton);
    EXPECT_FALSE(page.QueryActive());
    EXPECT_EQ(page.btnActivate->text(), "Activate");
}

// A query that opens at once on a name and a logical field.
class TLogicalLayer : public vantu::testing::TTablestoreStub {
public:
    // The rows are already filled when the query is read, so the page can show them with no
    // activation.
    uint8_t ReadAnswer(uint8_t, const QStringList&, QStringList& Answer, WId) override {
        rows.clear();
        rows.setHorizontalHeaderLabels({"Name", "Member"});
        for (const auto& [name, member] : {std::pair{"Smith", true}, std::pair{"Jones", false}}) {
            // The flag is set as data because an item built from a text would hold a string, and
            // the delegate could not tell it from any other word.
            auto* flag = new QStandardItem;
            flag->setData(member, Qt::DisplayRole);
            rows.appendRow({new QStandardItem(QString::fromLatin1(name)), flag});
        }
        Answer << "DBType=dbtADO"
               << "SQL=SELECT Name, Member FROM People";
        return 0;
    }
    QAbstractItemModel* AnswerModel(uint8_t Which) override { return Which == 3 ? &rows : nullptr; }
    QStandardItemModel rows;
};

TEST(DataSourceQueryPage, AFieldFocusesItsColumnAndLogicalValuesReadAsWords) {
    ComPtr<ITablestore_It> layer(new TLogicalLayer);
    TCommonsDM module(layer);
    TDataSourceQueryDg page(module, nullptr);
    page.show();
    page.Refresh({"QueryName=Members", "SourceName=S"}, ctQuery);
    ASSERT_TRUE(page.QueryActive());
    QAbstractItemModel* rows = page.dbgViewGrid->model();
    ASSERT_NE(rows, nullptr);
    // the field's name in any case; an unknown name leaves the focus where it was
    EXPECT_TRUE(page.FocusField("member"));
    // Column 1 is Member, found although the name was given in small letters.
    EXPECT_EQ(page.dbgViewGrid->currentIndex().column(), 1);
    EXPECT_FALSE(page.FocusField("Age"));
    EXPECT_EQ(page.dbgViewGrid->currentIndex().column(), 1);
    EXPECT_TRUE(page.FocusField("NAME"));
    EXPECT_EQ(page.dbgViewGrid->currentIndex().column(), 0);

    // The texts are asked of the grid's own delegate, which turns the model's values into words.
    // The model itself keeps true and false.
    auto* cells = qobject_cast<QStyledItemDelegate*>(page.dbgViewGrid->itemDelegate());
    ASSERT_NE(cells, nullptr);
    const QLocale locale;
    QStringList shown;
    for (int r = 0; r < rows->rowCount(); ++r)
        for (int c = 0; c < rows->columnCount(); ++c)
            shown << cells->displayText(rows->index(r, c).data(), locale);
    EXPECT_EQ(shown, QStringList({"Smith", "True", "Jones", "False"}));
    // other kinds keep their own text
    EXPECT_EQ(cells->displayText(QVariant(1), locale), "1");
}

// The scale is set before the pages are built, so they are laid out with the larger font from the
// start.
TEST_F(DataSourcePages, BothPagesStayWholeWithALargerFont) {
    const vantu::testing::ScopedFontScale larger(1.25);
    TDataSourceFilterDg page(*module, nullptr);
    page.resize(700, 450);
    page.Refresh(paris, ctFilter);
    // Activating brings longer texts, "Deactivate" and the label with both counts, so the page is
    // measured at its fullest.
    QTest::mouseClick(page.bbtActivate, Qt::LeftButton);
    EXPECT_EQ(vantu::testing::cutTexts(page), QStringList());
    TDataSourceQueryDg query(*module, nullptr);
    query.resize(700, 450);
    query.Refresh({"QueryName=Old", "SourceName=S"}, ctQuery);
    EXPECT_EQ(vantu::testing::cutTexts(query), QStringList());
}

} // namespace
} // namespace vantu::modules::testing

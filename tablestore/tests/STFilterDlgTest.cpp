// The filter editor without its window: the working list in Sid's "CriterList" (read back with
// sqlite3), the criteria and their defaults, the name rules and the saving order, over a
// stand-in of the layer that records what it is asked to store.
#include "CatalogueTestEnv.h"

#include "common/zUtils.h"
#include "common/zWorkDatabase.h"
#include "platform/error/EVantuError.h"
#include "tablestore/STContext.h"
#include "tablestore/STFilterDef.h"
#include "tablestore/connection/STFilterDlg.h"
#include "tablestore/connection/STFilterForm.h"

#include <QApplication>
#include <QDropEvent>
#include <QLineEdit>
#include <QListWidget>
#include <QMap>
#include <QMimeData>
#include <QPushButton>
#include <QStandardItemModel>
#include <QTableWidget>
#include <QTest>
#include <QUrl>

#include <array>
#include <functional>
#include <map>

namespace vantu::tablestore::testing {
namespace {

// The layer as the editor sees it: two tables, the filter names of the model, and a record of
// every store and removal in order.
class TFakeFacade : public IFilterEditorFacade {
public:
    void GetTableNames(QStringList& List) override { List << Tables; }
    bool OpenTable(const QString& TableName, std::vector<TFilterField>& Fields) override {
        Opened << TableName;
        Fields = Columns[TableName];
        return true;
    }
    bool DistinctValues(const QString& TableName, const QString& FieldName,
                        QStringList& Values) override {
        Asked << TableName + "/" + FieldName;
        Values = Distinct.value(FieldName);
        return Distinct.contains(FieldName);
    }
    QAbstractItemModel* FilteredRecords(const std::vector<TFilterCriterion>& Criteria,
                                        QString& Error) override {
        QStringList asked;
        for (const TFilterCriterion& c : Criteria)
            asked << c.Operator + " " + c.FieldName + " " + c.Condition + " " + c.Value;
        Steps << "view [" + asked.join(", ") + "]";
        Error = RefusedBecause;
        return RefusedBecause.isEmpty() ? &Rows : nullptr;
    }
    void CloseFilteredRecords() override { Steps << "unfilter"; }
    bool FieldValue(const QString& FieldName, QString& Value) override {
        Value = Current.value(FieldName);
        return Current.contains(FieldName);
    }
    QString NewFilterName() override { return QStringLiteral("Filter 2"); }
    bool FilterNameExists(const QString& Name) override {
        return Names.contains(Name, Qt::CaseInsensitive);
    }
    void SaveFilter(TFilterCtxt& Context) override {
        const auto* filter = Context.CarriedFilter.Get<TFilterDef>();
        if (FailSaves > 0) {
            --FailSaves;
            throw EVantuError("The model file cannot be written");
        }
        QStringList criteria;
        for (std::int32_t i = 0; i < filter->CrtList.Count(); ++i) {
            const auto* c = static_cast<const TCriterDef*>(filter->CrtList.Objects(i));
            criteria << c->Name + ":" + c->Operator + " " + c->FieldName + " " + c->Condition +
                            " " + c->Value + " " + c->Sort;
        }
        Steps << QStringLiteral("store %1/%2%3 [%4]")
                     .arg(Context.TableName, filter->Name,
                          filter->Defaut ? QStringLiteral(" default") : QString(),
                          criteria.join(", "));
    }
    void DeleteFilterDef(TFilterCtxt& Context) override {
        Steps << "remove " + Context.TableName + "/" + Context.FilterName;
    }
    std::unique_ptr<TFilterDef> CopyFilterDef(TFilterCtxt& Context) override {
        Steps << "copy " + Context.TableName + "/" + Context.FilterName;
        auto old = std::make_unique<TFilterDef>();
        old->Name = Context.FilterName;
        old->Defaut = true;
        return old;
    }

    QStringList Tables{"People", "Stock"};
    std::map<QString, std::vector<TFilterField>> Columns{
        {"People",
         {{"Id", TFieldType::ftAutoInc},
          {"Name", TFieldType::ftString},
          {"Qty", TFieldType::ftInteger},
          {"Photo", TFieldType::ftBlob},
          {"Code", TFieldType::ftString}}},
        {"Stock", {{"Ref", TFieldType::ftString}, {"Count", TFieldType::ftSmallint}}}};
    QStringList Names{"Filter 1", "Filter 3", "Paris"};
    QStringList Opened;
    QStringList Steps;
    QMap<QString, QStringList> Distinct{{"Name", {"Jones", "Smith"}}, {"Qty", {}}};
    QStringList Asked;
    // The current record's values by field; none when empty.
    QMap<QString, QString> Current;
    int FailSaves = 0;
    // The rows the view gets, or why the engine refuses it.
    QStandardItemModel Rows{2, 5};
    QString RefusedBecause;
};

int windowsAsked = 0;

std::unique_ptr<IFilterDlgForm> countedForm() {
    ++windowsAsked;
    return nullptr;
}

class FilterEditor : public CatalogueTest {
protected:
    // The filter "Paris" of People: (AND, Name, =, Smith), (OR, Qty, >, 5); the default one.
    void SetUp() override {
        CatalogueTest::SetUp();
        paris.Name = "Paris";
        paris.Defaut = true;
        const std::vector<std::array<const char*, 4>> rows{{"AND", "Name", "=", "Smith"},
                                                           {"OR", "Qty", ">", "5"}};
        int n = 0;
        for (const auto& r : rows) {
            TCriterCtxt cc("S", "D", "People", "Paris", "Paris_" + QString::number(++n));
            auto c = std::make_unique<TCriterDef>();
            c->Name = cc.CriterionName;
            c->Operator = r[0];
            c->FieldName = r[1];
            c->Condition = r[2];
            c->Value = r[3];
            c->Sort = "UP";
            cc.CarriedCriterion.Own(std::move(c));
            paris.InsertMObject(cc);
        }
    }

    // The working table as sqlite3 reads it.
    QString criterList() const {
        return sid("SELECT No, OpGrp, FieldName, Condition, Value, Sort FROM CriterList "
                   "ORDER BY No");
    }

    // The window's name edit holds Name, typed over what it held.
    static void typeName(TFilterDlgForm& Form, const char* Name) {
        Form.edFilterName->setFocus();
        Form.edFilterName->selectAll();
        QTest::keyClicks(Form.edFilterName, Name);
    }

    std::unique_ptr<TFilterCtxt> existing() {
        auto context = std::make_unique<TFilterCtxt>("S", "D", "People", "Paris");
        context->ResolvedFilter.Set(&paris);
        return context;
    }

    TFakeFacade facade;
    TFilterDef paris;
};

TEST_F(FilterEditor, ANewFilterTakesTheProposedNameAndTheFirstTable) {
    TFilterCtxt context("S", "D", "", "");
    TFilterDlgMediator editor(facade, context);
    ASSERT_EQ(editor.Build(), 1);
    EXPECT_TRUE(editor.NewFilter);
    EXPECT_EQ(editor.FilterName, "Filter 2");
    EXPECT_EQ(editor.TableName, "People");
    EXPECT_EQ(editor.FieldNames, (QStringList{"Id", "Name", "Qty", "Photo", "Code"}));
    // a blob is listed but cannot be a criterion
    EXPECT_EQ(editor.PickFieldNames, (QStringList{"Id", "Name", "Qty", "Code"}));
    EXPECT_EQ(editor.SelectedField, "Id");
    EXPECT_EQ(criterList(), "");
    EXPECT_TRUE(editor.TableComboEnabled());

    // no table at all: Cancel, and no window is asked for
    const TFilterDlgFormSource before = SetFilterDlgFormSource(countedForm);
    windowsAsked = 0;
    facade.Tables.clear();
    TFilterDlgMediator none(facade, context);
    EXPECT_EQ(none.Run(), mrCancel);
    EXPECT_EQ(windowsAsked, 0);
    facade.Tables = {"People"};
    EXPECT_EQ(none.Run(), mrCancel); // a table, but no one to show the window to
    EXPECT_EQ(windowsAsked, 1);
    SetFilterDlgFormSource(before);
}

TEST_F(FilterEditor, CriteriaAreNumberedByPlaceAndLockTheTable) {
    std::unique_ptr<TFilterCtxt> context = existing();
    TFilterDlgMediator editor(facade, *context);
    ASSERT_EQ(editor.Build(), 1);
    EXPECT_EQ(editor.FilterName, "Paris");
    EXPECT_EQ(criterList(), "1|AND|Name|=|Smith|UP\n2|OR|Qty|>|5|UP");
    EXPECT_FALSE(editor.TableComboEnabled());

    EXPECT_FALSE(editor.AddCriterion("Photo"));
    EXPECT_FALSE(editor.AddCriterion("Nowhere"));
    ASSERT_TRUE(editor.AddCriterion("Code"));
    ASSERT_TRUE(editor.AddCriterion("Id", 1)); // dropped on the second row
    EXPECT_EQ(criterList(), "1|AND|Name|=|Smith|UP\n2|AND|Id|=||NO\n3|OR|Qty|>|5|UP\n"
                            "4|AND|Code|=||NO");
    editor.SetValue(3, "O'Brien");
    EXPECT_EQ(criterList().split('\n').value(3), "4|AND|Code|=|O'Brien|NO");

    // No keeps the row; Yes renumbers those after it
    messages.queueAnswer(mrNo);
    EXPECT_FALSE(editor.DeleteCriterion(1));
    EXPECT_EQ(editor.Criteria().size(), 4u);
    messages.queueAnswer(mrYes);
    EXPECT_TRUE(editor.DeleteCriterion(1));
    EXPECT_EQ(criterList(), "1|AND|Name|=|Smith|UP\n2|OR|Qty|>|5|UP\n3|AND|Code|=|O'Brien|NO");
    EXPECT_EQ(shown(), QStringList(2, "Do you want really delete this criter ?"));
    for (int i = 0; i < 3; ++i) {
        messages.queueAnswer(mrYes);
        EXPECT_TRUE(editor.DeleteCriterion(0));
    }
    EXPECT_TRUE(editor.TableComboEnabled());
}

TEST_F(FilterEditor, TheViewShowsTheFiltersTextOrWhyThereIsNone) {
    TFilterCtxt context("S", "D", "", "");
    TFilterDlgMediator editor(facade, context);
    ASSERT_EQ(editor.Build(), 1);
    EXPECT_FALSE(editor.ShowView());
    EXPECT_EQ(shown(), QStringList{"No filter is defined."});

    // three rows: Qty alone, then Code and Name together
    const std::vector<TCriterRow> rows{{0, "AND", "Qty", "=", "1", "NO"},
                                       {0, "OR", "Code", "=", "2", "NO"},
                                       {0, "AND", "Name", "NULL", "", "NO"}};
    for (int i = 0; i < 3; ++i) {
        editor.AddCriterion(rows[size_t(i)].FieldName);
        editor.UpdateCriterion(i, rows[size_t(i)]);
    }
    EXPECT_TRUE(editor.ShowView());
    EXPECT_EQ(editor.Expression, "([Qty] = 1 ) OR ( [Code] = '2' AND [Name] = NULL )");
    // the layer gets the list's criteria as they stand; its rows come back read only
    ASSERT_NE(editor.ViewRows(), nullptr);
    EXPECT_EQ(editor.ViewRows()->rowCount(), 2);
    const QModelIndex cell = editor.ViewRows()->index(0, 1);
    EXPECT_FALSE(editor.ViewRows()->flags(cell) & Qt::ItemIsEditable);
    EXPECT_FALSE(editor.ViewRows()->setData(cell, "changed"));
    EXPECT_EQ(facade.Steps, QStringList{"view [AND Qty = 1, OR Code = 2, AND Name NULL ]"});
    // back to the table: the filter goes off once
    editor.ShowTable();
    editor.ShowTable();
    EXPECT_EQ(editor.ViewRows(), nullptr);
    EXPECT_EQ(facade.Steps.value(1), "unfilter");
    EXPECT_EQ(facade.Steps.size(), 2);

    // the engine refuses it: its reason is shown, the Table tab stays
    facade.Steps.clear();
    facade.RefusedBecause = "no such column: Qty";
    messages.clear();
    EXPECT_FALSE(editor.ShowView());
    EXPECT_EQ(editor.ViewRows(), nullptr);
    EXPECT_EQ(shown(), QStringList{"The filter cannot be applied to the table's records.\r\r\n"
                                   "no such column: Qty"});
    facade.RefusedBecause.clear();

    // a value its field cannot hold never reaches the layer
    facade.Steps.clear();
    messages.clear();
    editor.SetValue(0, "5 OR 1=1");
    EXPECT_FALSE(editor.ShowView());
    ASSERT_EQ(shown().size(), 1);
    EXPECT_TRUE(shown()[0].startsWith("Invalid query : \r\r\n")) << shown()[0].toStdString();
    EXPECT_TRUE(facade.Steps.isEmpty()) << facade.Steps.join('\n').toStdString();
    EXPECT_EQ(editor.ViewRows(), nullptr);
}

TEST_F(FilterEditor, NamesOtherFiltersHoldAreRefused) {
    std::unique_ptr<TFilterCtxt> context = existing();
    TFilterDlgMediator editor(facade, *context);
    ASSERT_EQ(editor.Build(), 1);
    const QString warning = "This name is already used for an existing filter.";
    const struct {
        const char* typed;
        const char* kept;
        bool warned;
    } cases[] = {{"filter 3", "Paris", true},
                 {"PARIS", "PARIS", false}, // its own name, in another case
                 {"Cheap", "Cheap", false},
                 {"Filter 1", "Cheap", true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.typed);
        messages.clear();
        editor.SetFilterName(c.typed);
        EXPECT_EQ(editor.FilterName, c.kept);
        EXPECT_EQ(shown(), c.warned ? QStringList{warning} : QStringList{});
    }
    // OK checks again: a name that reached the editor otherwise is refused, nothing stored
    editor.FilterName = "Filter 3";
    messages.clear();
    EXPECT_FALSE(editor.Accept());
    EXPECT_EQ(shown(), QStringList{warning});
    editor.FilterName = "";
    messages.clear();
    EXPECT_FALSE(editor.Accept());
    EXPECT_EQ(shown(), QStringList{"Bad filter name"});
    EXPECT_TRUE(facade.Steps.isEmpty());
}

TEST_F(FilterEditor, SavingStoresTheNewFilterBeforeTheOldGoes) {
    // another table: stored on Stock with the default flag, then taken off People
    {
        std::unique_ptr<TFilterCtxt> context = existing();
        TFilterDlgMediator editor(facade, *context);
        ASSERT_EQ(editor.Build(), 1);
        messages.queueAnswer(mrYes);
        messages.queueAnswer(mrYes);
        ASSERT_TRUE(editor.DeleteCriterion(0));
        ASSERT_TRUE(editor.DeleteCriterion(0));
        editor.SetTableName("Stock");
        EXPECT_EQ(editor.FieldNames, (QStringList{"Ref", "Count"}));
        ASSERT_TRUE(editor.AddCriterion("Count"));
        editor.SetValue(0, "7");
        ASSERT_TRUE(editor.Accept());
        EXPECT_EQ(facade.Steps, (QStringList{"store Stock/Paris default [Paris_1:AND Count = 7 NO]",
                                             "remove People/Paris"}));
        EXPECT_EQ(context->TableName, "Stock");
    }
    // the same name and table: a copy of the old one comes back when the store fails
    facade.Steps.clear();
    facade.FailSaves = 1;
    std::unique_ptr<TFilterCtxt> context = existing();
    TFilterDlgMediator editor(facade, *context);
    ASSERT_EQ(editor.Build(), 1);
    messages.clear();
    EXPECT_FALSE(editor.Accept());
    EXPECT_EQ(facade.Steps, (QStringList{"copy People/Paris", "store People/Paris default []"}));
    EXPECT_EQ(shown(), QStringList{"The model file cannot be written"});
    // a new name: a failing store removes nothing
    facade.Steps.clear();
    facade.FailSaves = 1;
    editor.SetFilterName("Cheap");
    EXPECT_FALSE(editor.Accept());
    EXPECT_TRUE(facade.Steps.isEmpty()) << facade.Steps.join('\n').toStdString();
    EXPECT_TRUE(editor.Accept());
    EXPECT_EQ(facade.Steps, (QStringList{"store People/Cheap default [Cheap_1:AND Name = Smith UP, "
                                         "Cheap_2:OR Qty > 5 UP]",
                                         "remove People/Paris"}));
}

// A drop of Field's name on the criteria grid at Y, as the field list hands it. The events go
// straight to the window's filter: the application delivers drag events only while a real drag
// runs. A field the grid takes is taken by the drop too, unless the working list refuses it
// (Written false).
bool dropField(TFilterDlgForm& Form, const QString& Field, int Y, bool Written = true) {
    const QList<QListWidgetItem*> items = Form.lbFields->findItems(Field, Qt::MatchExactly);
    if (items.isEmpty())
        return false;
    std::unique_ptr<QMimeData> data(
        Form.lbFields->model()->mimeData({Form.lbFields->indexFromItem(items.first())}));
    const QPointF at(10, Y);
    QDragMoveEvent enter(at.toPoint(), Qt::CopyAction, data.get(), Qt::LeftButton, Qt::NoModifier);
    QObject& window = Form;
    window.eventFilter(Form.dbgCriters->viewport(), &enter);
    QDropEvent drop(at, Qt::CopyAction, data.get(), Qt::LeftButton, Qt::NoModifier);
    window.eventFilter(Form.dbgCriters->viewport(), &drop);
    if (Written)
        EXPECT_EQ(enter.isAccepted(), drop.isAccepted()) << Field.toStdString();
    return drop.isAccepted();
}

TEST_F(FilterEditor, TheWindowTakesDroppedFieldsAndPicksDistinctValues) {
    std::unique_ptr<TFilterCtxt> context = existing();
    TFilterDlgMediator editor(facade, *context);
    ASSERT_EQ(editor.Build(), 1);
    TFilterDlgForm form(editor);
    form.resize(690, 800);
    form.show();
    const auto rowY = [&](int Row) { return form.dbgCriters->rowViewportPosition(Row) + 2; };
    // on a row: in front of it; below the rows: after the last; a blob is refused
    EXPECT_TRUE(dropField(form, "Code", rowY(1)));
    EXPECT_EQ(criterList(), "1|AND|Name|=|Smith|UP\n2|AND|Code|=||NO\n3|OR|Qty|>|5|UP");
    EXPECT_EQ(form.dbgCriters->currentRow(), 1);
    EXPECT_FALSE(dropField(form, "Photo", rowY(0)));
    const int below = form.dbgCriters->rowViewportPosition(2) + form.dbgCriters->rowHeight(2) + 2;
    ASSERT_LT(below, form.dbgCriters->viewport()->height());
    EXPECT_TRUE(dropField(form, "Id", below));
    EXPECT_EQ(criterList().split('\n').value(3), "4|AND|Id|=||NO");
    EXPECT_EQ(form.dbgCriters->rowCount(), 4);

    // the picker offers the field's values, the current one selected; a click sets it
    form.dbgCriters->setCurrentCell(0, 5);
    ASSERT_TRUE(form.ShowValues());
    EXPECT_EQ(facade.Asked, QStringList{"People/Name"});
    ASSERT_EQ(form.lbValues->count(), 2);
    EXPECT_EQ(form.lbValues->currentItem()->text(), "Smith");
    QListWidgetItem* jones = form.lbValues->item(0);
    QTest::mouseClick(form.lbValues->viewport(), Qt::LeftButton, {},
                      form.lbValues->visualItemRect(jones).center());
    EXPECT_FALSE(form.lbValues->isVisible());
    EXPECT_EQ(criterList().split('\n').value(0), "1|AND|Name|=|Jones|UP");
    EXPECT_EQ(form.dbgCriters->item(0, 5)->text(), "Jones");
    // nothing to offer: a field without values, one the layer cannot read, no row
    for (const int row : {2, 3}) {
        form.dbgCriters->setCurrentCell(row, 5);
        EXPECT_FALSE(form.ShowValues()) << row;
    }
    EXPECT_TRUE(editor.PickValues(7).isEmpty());
    EXPECT_EQ(facade.Asked, (QStringList{"People/Name", "People/Qty", "People/Id"}));
}

} // namespace
} // namespace vantu::tablestore::testing

namespace vantu::tablestore::testing {
namespace {

// OK stores under the name the name edit holds: a name another filter holds is told once, the
// window stays and nothing is stored; a free one is stored.
TEST_F(FilterEditor, OkRefusesATakenNameOnceAndStaysOpen) {
    std::unique_ptr<TFilterCtxt> context = existing();
    TFilterDlgMediator editor(facade, *context);
    ASSERT_EQ(editor.Build(), 1);
    TFilterDlgForm form(editor);
    form.show();
    QApplication::setActiveWindow(&form);
    typeName(form, "Filter 1");
    messages.clear();
    QTest::mouseClick(form.btnOk, Qt::LeftButton);
    EXPECT_EQ(shown(), QStringList{"This name is already used for an existing filter."});
    EXPECT_TRUE(form.isVisible());
    EXPECT_EQ(form.result(), 0);
    EXPECT_TRUE(facade.Steps.isEmpty()) << facade.Steps.join('\n').toStdString();
    EXPECT_EQ(context->FilterName, "Paris");
    // OK again with the same name: told again, still nothing stored
    QTest::mouseClick(form.btnOk, Qt::LeftButton);
    EXPECT_EQ(shown().size(), 2);
    EXPECT_TRUE(facade.Steps.isEmpty());
    // a free name is the one stored
    typeName(form, "Cheap");
    QTest::mouseClick(form.btnOk, Qt::LeftButton);
    EXPECT_EQ(form.result(), int(QDialog::Accepted));
    ASSERT_FALSE(facade.Steps.isEmpty());
    EXPECT_TRUE(facade.Steps.first().startsWith("store People/Cheap default"))
        << facade.Steps.join('\n').toStdString();
    EXPECT_EQ(context->FilterName, "Cheap");
}

// Every taken name is told once per attempt: the name edit left with it by Tab, and OK pressed
// with it after another name was left, or by Return; nothing is stored.
TEST_F(FilterEditor, EveryTakenNameIsToldOncePerAttempt) {
    std::unique_ptr<TFilterCtxt> context = existing();
    TFilterDlgMediator editor(facade, *context);
    ASSERT_EQ(editor.Build(), 1);
    TFilterDlgForm form(editor);
    form.show();
    QApplication::setActiveWindow(&form);
    const QString warning = "This name is already used for an existing filter.";
    messages.clear();
    typeName(form, "Filter 1");
    QTest::keyClick(form.edFilterName, Qt::Key_Tab);
    EXPECT_EQ(shown(), QStringList{warning});
    typeName(form, "Cheap");
    QTest::keyClick(form.edFilterName, Qt::Key_Tab);
    EXPECT_EQ(shown(), QStringList{warning});
    typeName(form, "Filter 1");
    QTest::mouseClick(form.btnOk, Qt::LeftButton);
    EXPECT_EQ(shown(), (QStringList{warning, warning}));
    EXPECT_TRUE(form.isVisible());
    typeName(form, "Filter 1");
    QTest::keyClick(form.edFilterName, Qt::Key_Return);
    EXPECT_EQ(shown(), (QStringList{warning, warning, warning}));
    EXPECT_TRUE(form.isVisible());
    EXPECT_TRUE(facade.Steps.isEmpty()) << facade.Steps.join('\n').toStdString();
    EXPECT_EQ(context->FilterName, "Paris");
    form.reject();
}

// Every new criterion, dropped, double-clicked or inserted, starts from its field's value in
// the current record; a field without a record value starts empty.
TEST_F(FilterEditor, ANewCriterionTakesItsFieldsValueInTheCurrentRecord) {
    facade.Current = {{"Code", "C-7"}, {"Id", "12"}, {"Name", "O'Brien"}};
    TFilterCtxt context("S", "D", "", "");
    TFilterDlgMediator editor(facade, context);
    ASSERT_EQ(editor.Build(), 1);
    TFilterDlgForm form(editor);
    form.show();
    const QList<QListWidgetItem*> code = form.lbFields->findItems("Code", Qt::MatchExactly);
    ASSERT_EQ(code.size(), 1);
    // a double-click, the insert button (the first field), a drop on the first row
    emit form.lbFields->itemDoubleClicked(code.first());
    form.dbgCriters->setCurrentCell(0, 0);
    QTest::mouseClick(form.btnInsert, Qt::LeftButton);
    EXPECT_TRUE(dropField(form, "Name", form.dbgCriters->rowViewportPosition(0) + 2));
    EXPECT_TRUE(editor.AddCriterion("Qty"));
    EXPECT_EQ(criterList(), "1|AND|Name|=|O'Brien|NO\n2|AND|Id|=|12|NO\n3|AND|Code|=|C-7|NO\n"
                            "4|AND|Qty|=||NO");
    EXPECT_EQ(form.dbgCriters->item(0, 5)->text(), "O'Brien");
}

// The working list refuses every write (a sqlite3 trigger on Sid's CriterList): each change is
// told, nothing escapes the window, which stays open with the list's rows as they are.
TEST_F(FilterEditor, AWorkingListThatCannotBeWrittenIsToldAndTheWindowStays) {
    std::unique_ptr<TFilterCtxt> context = existing();
    TFilterDlgMediator editor(facade, *context);
    ASSERT_EQ(editor.Build(), 1);
    TFilterDlgForm form(editor);
    form.show();
    const QString before = criterList();
    ASSERT_EQ(before, "1|AND|Name|=|Smith|UP\n2|OR|Qty|>|5|UP");
    sid("CREATE TRIGGER refused BEFORE INSERT ON CriterList "
        "BEGIN SELECT RAISE(ABORT, 'the list is full'); END;");
    const struct {
        const char* what;
        std::function<void()> act;
    } changes[] = {
        {"a field double-clicked",
         [&] {
             emit form.lbFields->itemDoubleClicked(
                 form.lbFields->findItems("Code", Qt::MatchExactly).first());
         }},
        {"a field dropped",
         [&] {
             EXPECT_FALSE(
                 dropField(form, "Id", form.dbgCriters->rowViewportPosition(0) + 2, false));
         }},
        {"a row deleted",
         [&] {
             form.dbgCriters->setCurrentCell(1, 0);
             messages.queueAnswer(mrYes);
             QTest::mouseClick(form.btnDelete, Qt::LeftButton);
         }},
        {"a value picked",
         [&] {
             form.dbgCriters->setCurrentCell(0, 5);
             ASSERT_TRUE(form.ShowValues());
             QListWidgetItem* jones = form.lbValues->item(0);
             QTest::mouseClick(form.lbValues->viewport(), Qt::LeftButton, {},
                               form.lbValues->visualItemRect(jones).center());
         }},
        {"a cell typed",
         [&] {
             form.dbgCriters->item(0, 5)->setText("Brown");
             QApplication::processEvents();
         }},
    };
    for (const auto& c : changes) {
        SCOPED_TRACE(c.what);
        messages.clear();
        c.act();
        QApplication::processEvents();
        ASSERT_FALSE(shown().filter("The criteria cannot be written:").isEmpty())
            << shown().join('\n').toStdString();
        EXPECT_TRUE(shown().last().contains("the list is full")) << shown().last().toStdString();
        EXPECT_TRUE(form.isVisible());
        EXPECT_EQ(criterList(), before);
        ASSERT_EQ(form.dbgCriters->rowCount(), 2);
        EXPECT_EQ(form.dbgCriters->item(0, 5)->text(), "Smith");
        EXPECT_EQ(form.dbgCriters->item(1, 2)->text(), "Qty");
    }
}

TEST_F(FilterEditor, F1OpensTheEditorsHelp) {
    std::unique_ptr<TFilterCtxt> context = existing();
    TFilterDlgMediator editor(facade, *context);
    ASSERT_EQ(editor.Build(), 1);
    TFilterDlgForm form(editor);
    form.show();
    std::vector<QUrl> opened;
    const THelpOpener previous = setHelpOpener([&](const QUrl& Url) {
        opened.push_back(Url);
        return true;
    });
    QTest::keyClick(form.edFilterName, Qt::Key_F1);
    setHelpOpener(previous);
    ASSERT_EQ(opened.size(), 1u);
    EXPECT_TRUE(opened[0].toLocalFile().endsWith("/html/hs4508.htm"))
        << opened[0].toString().toStdString();
}

} // namespace
} // namespace vantu::tablestore::testing

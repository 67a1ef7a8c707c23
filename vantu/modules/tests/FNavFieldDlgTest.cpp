// The "Field Navigator" pane over the real Tablestore.so: the records it pages through are those
// sqlite3 reads, and every move reaches the designer with the record now current.
#include "vantu/modules/tests/RecordsTestEnv.h"

#include "common/ProgramState.h"
#include "platform/testing/FormFit.h"
#include "platform/text/FormatSettings.h"
#include "testing/DataStub.h"
#include "vantu/modules/MCommonsDM.h"
#include "vantu/modules/MFNavFieldDlg.h"

#include <QDir>
#include <QItemSelectionModel>
#include <QStyledItemDelegate>
#include <QTableView>
#include <QToolButton>

namespace vantu::modules::testing {
namespace {

// A variable data object that knows the record context of the label's record variables: each
// such variable comes back as "variable=field".
class TContextData : public vantu::testing::TDataStub {
public:
    void GetContextFromDyn(QStringList& Names, const QString& DocumentFile, const QString&,
                           uint8_t Kind, QStringList& Values) override {
        Asked << DocumentFile;
        EXPECT_EQ(Kind, ctRecord);
        for (QString& name : Names)
            if (Bound.contains(name))
                name += u'=' + Bound.value(name);
        Values << Context;
    }
    QStringList Context;
    QHash<QString, QString> Bound;
    QStringList Asked;
};

struct TMove {
    QStringList Pairs;
    bool Redraw = false;
    TNavigatorRecord Record;
};

QVariant valueIn(const TNavigatorRecord& Record, const QString& Name) {
    for (const TNavigatorField& field : Record)
        if (field.Name.compare(Name, Qt::CaseInsensitive) == 0)
            return field.Value;
    return {};
}

class Navigator : public RecordsTest {
protected:
    void SetUp() override {
        RecordsTest::SetUp();
        data = new TContextData;
        programState().DataIntf = ComPtr<IData_IT>(data);
        module = std::make_unique<TCommonsDM>(layer);
        window.resize(800, 600);
        pane = new TFNavFieldDlg(&window, module.get());
        pane->SetRecordChanged(
            [this](const QStringList& Pairs, bool Redraw, const TNavigatorRecord& Record) {
                moves.push_back({Pairs, Redraw, Record});
            });
    }
    void TearDown() override {
        delete pane;
        module.reset();
        programState().DataIntf = nullptr;
        RecordsTest::TearDown();
    }
    void click(const char* Button) {
        pane->findChild<QToolButton*>(QString::fromLatin1(Button))->click();
    }

    TContextData* data = nullptr;
    std::unique_ptr<TCommonsDM> module;
    QWidget window;
    TFNavFieldDlg* pane = nullptr;
    std::vector<TMove> moves;
};

TEST_F(Navigator, PagesThroughTheTableAndTellsTheDesignerEachRecord) {
    data->Context = {"SourceName=S", "LDBName=D", "LTableName=People", "FieldName=Name"};
    data->Bound = {{"Who", "Name"}, {"Town", "City"}};
    pane->SetFields({"Who", "Serial", "Town"}, "/labels/A.dct", "/data/Public.dat");
    EXPECT_EQ(data->Asked, QStringList{"/labels/A.dct"});
    EXPECT_EQ(pane->Caption(), "Table : People");
    EXPECT_EQ(pane->CountText(), "1 / 10");
    const QStringList names = sqliteColumn("SELECT Name FROM People ORDER BY Id");
    ASSERT_EQ(moves.size(), 1u);
    EXPECT_FALSE(moves[0].Redraw);
    EXPECT_EQ(moves[0].Pairs, (QStringList{"Who=Name", "Town=City"}));
    EXPECT_EQ(valueIn(moves[0].Record, "Name").toString(), names[0]);

    const struct {
        const char* button;
        const char* count;
        int row;
    } steps[] = {{"nbNext", "2 / 10", 1},  {"nbNext", "3 / 10", 2},  {"nbLast", "10 / 10", 9},
                 {"nbNext", "10 / 10", 9}, {"nbPrior", "9 / 10", 8}, {"nbFirst", "1 / 10", 0}};
    for (const auto& step : steps) {
        SCOPED_TRACE(step.button);
        click(step.button);
        EXPECT_EQ(pane->CountText(), step.count);
        ASSERT_FALSE(moves.empty());
        EXPECT_TRUE(moves.back().Redraw);
        EXPECT_EQ(valueIn(moves.back().Record, "Name").toString(), names[step.row]);
    }
    // a row chosen in the grid is a move too
    pane->dbgViewGridChangeNode(4);
    EXPECT_EQ(pane->CountText(), "5 / 10");
    EXPECT_EQ(valueIn(moves.back().Record, "Name").toString(), names[4]);
    // null fields stay null
    pane->dbgViewGridChangeNode(2);
    EXPECT_TRUE(valueIn(moves.back().Record, "City").isNull());

    if (const QByteArray dir = qgetenv("VANTU_FORM_SHOTS"); !dir.isEmpty()) {
        window.show();
        pane->Show();
        pane->btnDetailsClick();
        pane->grab().save(QDir(QString::fromLocal8Bit(dir)).filePath("FieldNavigator.png"));
    }
}

TEST_F(Navigator, AQueryLabelShowsTheQuerysRecords) {
    data->Context = {"SourceName=S", "LDBName=D", "QueryName=Old", "FieldName=Name"};
    data->Bound = {{"Who", "Name"}};
    pane->SetFields({"Who"}, "/labels/B.dct", "/data/Public.dat");
    EXPECT_EQ(pane->Caption(), "Query : Old");
    EXPECT_EQ(pane->CountText(),
              "1 / " + sqliteColumn("SELECT count(*) FROM People WHERE Age >= 60").value(0));
    click("nbNext");
    EXPECT_EQ(valueIn(moves.back().Record, "Name").toString(),
              sqliteColumn("SELECT Name FROM People WHERE Age >= 60 ORDER BY Id").value(1));
}

// The grid's cells read as the data-source grids write them: a REAL in full as the user's
// locale writes it, never with an exponent, and a BOOLEAN (0 or 1 in SQLite) as "True" or
// "False", under two locales.
TEST_F(Navigator, TheGridReadsNumbersAndLogicalsAsTheDataSourceGridDoes) {
    runSqlite(db, "CREATE TABLE Lost (Id INTEGER PRIMARY KEY, Amount REAL, Paid BOOLEAN);"
                  "INSERT INTO Lost VALUES (1, 2777820.0, 1), (2, 2.5, 0);");
    data->Context = {"SourceName=S", "LDBName=D", "LTableName=Lost", "FieldName=Id"};
    data->Bound = {{"Who", "Id"}};
    pane->SetFields({"Who"}, "/labels/A.dct", "/data/Public.dat");
    ASSERT_EQ(pane->CountText(), "1 / 2");
    auto* grid = pane->findChild<QTableView*>("dbgViewGrid");
    ASSERT_NE(grid, nullptr);
    const auto cell = [&](int Row, const char* Caption) {
        struct TOpen : QStyledItemDelegate {
            static QString text(const QStyledItemDelegate& D, const QModelIndex& I) {
                QStyleOptionViewItem option;
                (D.*(&TOpen::initStyleOption))(&option, I);
                return option.text;
            }
        };
        const auto* cells = qobject_cast<const QStyledItemDelegate*>(grid->itemDelegate());
        if (cells == nullptr)
            return QStringLiteral("<no cells>");
        for (int c = 0; c < grid->model()->columnCount(); ++c)
            if (grid->model()->headerData(c, Qt::Horizontal).toString() == Caption)
                return TOpen::text(*cells, grid->model()->index(Row, c));
        return QStringLiteral("<no column>");
    };
    TFormatSettings english;
    english.DecimalSeparator = u'.';
    english.ThousandSeparator = u',';
    TFormatSettings german;
    german.DecimalSeparator = u',';
    german.ThousandSeparator = u'.';
    const struct {
        const char* name;
        TFormatSettings settings;
        const char* amounts[2];
    } locales[] = {{"English", english, {"2777820", "2.5"}},
                   {"German", german, {"2777820", "2,5"}}};
    for (const auto& l : locales) {
        SCOPED_TRACE(l.name);
        const ScopedFormatSettings scoped(l.settings);
        EXPECT_EQ(cell(0, "Amount"), l.amounts[0]);
        EXPECT_EQ(cell(1, "Amount"), l.amounts[1]);
        EXPECT_EQ(cell(0, "Paid"), "True");
        EXPECT_EQ(cell(1, "Paid"), "False");
    }
}

// Qt makes a selection model at each change of a view's model and keeps the old ones: the
// pane's grid holds no more after 50 updates, between a table, a query and none, than after 2,
// and a row chosen in the grid still moves once.
TEST_F(Navigator, UpdatesLeaveTheGridOneSelectionModel) {
    data->Bound = {{"Who", "Name"}};
    const QStringList contexts[] = {
        {"SourceName=S", "LDBName=D", "LTableName=People", "FieldName=Name"},
        {"SourceName=S", "LDBName=D", "QueryName=Old", "FieldName=Name"},
        {"SourceName=S"}};
    auto* grid = pane->findChild<QTableView*>("dbgViewGrid");
    ASSERT_NE(grid, nullptr);
    const auto selectionModels = [&] { return grid->findChildren<QItemSelectionModel*>().size(); };
    const auto update = [&](int I) {
        data->Context = contexts[I % 3];
        pane->SetFields({"Who"}, "/labels/A.dct", "/data/Public.dat");
    };
    update(0);
    update(1);
    const qsizetype afterTwo = selectionModels();
    EXPECT_EQ(afterTwo, 1); // the grid's own, its headers sharing it
    for (int i = 2; i < 50; ++i)
        update(i);
    EXPECT_EQ(selectionModels(), afterTwo);
    update(0); // the table again, after the same table
    update(0);
    EXPECT_EQ(selectionModels(), afterTwo);
    ASSERT_EQ(pane->Caption(), "Table : People");
    moves.clear();
    grid->setCurrentIndex(grid->model()->index(3, 0));
    EXPECT_EQ(moves.size(), 1u);
    EXPECT_EQ(pane->CountText(), "4 / 10");
}

TEST_F(Navigator, WithoutRecordFieldsThePaneSaysWhy) {
    const struct {
        const char* name;
        QStringList context;
    } incomplete[] = {
        {"no context", {}},
        {"no table nor query", {"SourceName=S", "FieldName=Name"}},
        {"a table the model lacks",
         {"SourceName=S", "LDBName=D", "LTableName=Nobody", "FieldName=Name"}},
    };
    for (const auto& c : incomplete) {
        SCOPED_TRACE(c.name);
        data->Context = c.context;
        pane->SetFields({"Who"}, "/labels/A.dct", "/data/Public.dat");
        EXPECT_EQ(pane->CountText(), "No Record Fields");
    }
    EXPECT_TRUE(moves.empty());

    // a label without variables: the grid goes, and comes back with the variables
    data->Context = {"SourceName=S", "LDBName=D", "LTableName=People", "FieldName=Name"};
    pane->SetFields({"Who"}, "/labels/A.dct", "/data/Public.dat");
    pane->btnDetailsClick();
    ASSERT_TRUE(pane->GridShown());
    pane->SetFields({}, "/labels/A.dct", "/data/Public.dat");
    EXPECT_EQ(pane->Caption(), "No Dynamic Fields on Label");
    EXPECT_EQ(pane->PanelText(), "Insert Record Fields for preview.");
    EXPECT_FALSE(pane->GridShown());
    EXPECT_EQ(pane->CountText(), "");
    pane->SetFields({"Who"}, "/labels/A.dct", "/data/Public.dat");
    EXPECT_TRUE(pane->GridShown());
    EXPECT_EQ(pane->PanelText(), "");
    EXPECT_EQ(pane->CountText(), "1 / 10");
}

// Hidden details keep the pane narrow; it sits at the right edge of the control it covers.
TEST_F(Navigator, ThePaneSitsAtTheRightEdgeOfTheView) {
    auto* view = new QWidget(&window);
    view->setGeometry(100, 50, 500, 400);
    data->Context = {"SourceName=S", "LDBName=D", "LTableName=People", "FieldName=Name"};
    pane->SetFields({"Who"}, "/labels/A.dct", "/data/Public.dat");
    EXPECT_EQ(pane->width(), std::max(210, pane->sizeHint().width()));
    pane->PlaceOver(view);
    EXPECT_EQ(pane->x() + pane->width(), 600);
    EXPECT_EQ(pane->y(), 50);
    // a view not yet in the main window (a designer window being made) is no trouble
    QWidget apart;
    auto* inner = new QWidget(&apart);
    inner->setGeometry(10, 10, 100, 100);
    pane->PlaceOver(inner);
    pane->PlaceOver(view);
    EXPECT_EQ(pane->y(), 50);
    const int narrow = pane->height();
    pane->btnDetailsClick();
    EXPECT_GE(pane->height(), narrow + pane->GridHeight);
    EXPECT_EQ(pane->findChild<QWidget*>("dbgViewGrid")->height(), pane->GridHeight);
    pane->btnDetailsClick();
    EXPECT_EQ(pane->height(), narrow);
    EXPECT_EQ(pane->width(), std::max(210, pane->sizeHint().width()));

    vantu::testing::ScopedFontScale larger(1.25);
    window.show();
    pane->Show();
    EXPECT_TRUE(vantu::testing::cutTexts(*pane).isEmpty())
        << vantu::testing::cutTexts(*pane).join(", ").toStdString();
}

// The shared pane outlives the main window that took its widget along.
TEST_F(Navigator, TheSharedPaneOutlivesItsWindow) {
    auto window = std::make_unique<QWidget>();
    std::shared_ptr<IFieldNavigator> shared = CreateFieldNavigator(window.get());
    shared->Show();
    EXPECT_TRUE(shared->IsVisible());
    ASSERT_NE(window->findChild<TFNavFieldDlg*>(), nullptr);
    window.reset();
    shared->SetRecordChanged({});
    shared->SetFields({"Who"}, "/labels/A.dct", "/data/Public.dat");
    EXPECT_FALSE(shared->IsVisible());
    shared.reset();
}

} // namespace
} // namespace vantu::modules::testing

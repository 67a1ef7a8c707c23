// The standard form on the real database layer (Tablestore.so) over a SQLite table sqlite3
// wrote: the record grid shows the rows sqlite3 reads, in the order of the index chosen, the
// search finds what sqlite3 finds, and a criterion typed in the criteria grid narrows the rows
// to sqlite3's count; a logical field reads as sqlite3's words for it.
#include "vantu/modules/tests/RecordsTestEnv.h"

#include "common/VantuInterface.h"
#include "common/zVntIniFile.h"
#include "formulary/FFormControls.h"
#include "formulary/FFormulCtrl.h"
#include "formulary/FWinFormularyView.h"
#include "formulary/tests/DialogDriving.h"
#include "formulary/tests/FormularyFakes.h"
#include "platform/testing/FormFit.h"
#include "vantu/modules/datasource/MDataSourcePages.h"

#include <QComboBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QRegularExpression>
#include <QStyledItemDelegate>
#include <QTableView>
#include <QTest>
#include <QTimer>
#include <QTreeWidget>

namespace vantu::formulary::testing {
namespace {

using modules::datasource::TRecordDelegate;
using modules::datasource::TzFilterComboGrid;

// The values of a field's column in the grid, every row fetched.
QStringList gridColumn(QTableView& Grid, const QString& Field) {
    QAbstractItemModel* rows = Grid.model();
    while (rows->canFetchMore({}))
        rows->fetchMore({});
    int column = -1;
    for (int c = 0; c < rows->columnCount(); ++c)
        if (rows->headerData(c, Qt::Horizontal).toString() == Field)
            column = c;
    QStringList values;
    for (int r = 0; column >= 0 && r < rows->rowCount(); ++r)
        values << rows->index(r, column).data().toString();
    return values;
}

// What the grid's cells show in a field's column, as its delegate paints them.
QStringList shownColumn(QTableView& Grid, const QString& Field) {
    struct TOpen : QStyledItemDelegate {
        static QString text(const QStyledItemDelegate& D, const QModelIndex& I) {
            QStyleOptionViewItem option;
            (D.*(&TOpen::initStyleOption))(&option, I);
            return option.text;
        }
    };
    QStringList texts;
    QAbstractItemModel* rows = Grid.model();
    auto* cells = qobject_cast<QStyledItemDelegate*>(Grid.itemDelegate());
    if (!rows || !cells)
        return texts;
    while (rows->canFetchMore({}))
        rows->fetchMore({});
    for (int c = 0; c < rows->columnCount(); ++c)
        if (rows->headerData(c, Qt::Horizontal).toString() == Field)
            for (int r = 0; r < rows->rowCount(); ++r)
                texts << TOpen::text(*cells, rows->index(r, c));
    return texts;
}

class FormRecords : public modules::testing::RecordsTest {
protected:
    FormRecords() { InitApplicationPaths(); }
    void SetUp() override {
        RecordsTest::SetUp();
        m_printer = new TFakePrinter;
        m_holder.PrinterIntf = ComPtr<IPrinter_ItGe>(m_printer);
        m_info = ComPtr<TFakeInfo>(new TFakeInfo);
        m_info->DataFile = home.filePath("Label.~dat");
        m_info->WorkFile = home.filePath("Label.~gdi");
        m_info->DocumentFile = home.filePath("Label.~dct");
        m_data = ComPtr<TFakeData>(new TFakeData);
        m_data->HasRecords = true;
        m_data->Binding = people + QStringList{"QueryName=", "FieldName=Name"};
        m_gdi = ComPtr<TFakeGdi>(new TFakeGdi);
        m_gdi->Names = QStringList{QStringLiteral("Name")};
        m_dispatch = ComPtr<TFakeDispatch>(new TFakeDispatch);
    }
    void openStandard(std::function<void(QDialog&)> Operate) {
        m_ctrl = std::make_unique<TFormulCtrl>(&CreateFormularyView);
        whenShown(std::move(Operate));
        m_ctrl->OpenStandardForm(m_info.get(), m_data.get(), &m_holder, m_gdi.get(),
                                 m_dispatch.get(), layer.get());
    }
    int sqliteCount(const QString& Where) const {
        return sqliteColumn("SELECT count(*) FROM People" + Where).value(0).toInt();
    }

    TFakePrinter* m_printer = nullptr;
    TPrinterVar m_holder;
    ComPtr<TFakeInfo> m_info;
    ComPtr<TFakeData> m_data;
    ComPtr<TFakeGdi> m_gdi;
    ComPtr<TFakeDispatch> m_dispatch;
    std::unique_ptr<TFormulCtrl> m_ctrl;
};

// The index method orders the grid as sqlite3's ORDER BY on the index's fields; the search box
// moves to the first row whose first shown field begins with the typed text, in any case; the
// full table comes back in the table's own order.
TEST_F(FormRecords, TheGridShowsTheTableInTheIndexOrderAndTheSearchFindsAsSqlite3) {
    SetIndexCheck(true);
    SetFilterCheck(false);
    openStandard([this](QDialog& D) {
        EXPECT_EQ(child<QComboBox>(D, "cbSelMethod")->currentText(), "From index");
        EXPECT_EQ(child<QComboBox>(D, "cbIndex")->currentText(), "ByCity");
        QTableView* grid = child<QTableView>(D, "dxDBGrid");
        ASSERT_TRUE(grid && grid->model());
        EXPECT_EQ(gridColumn(*grid, "Name"),
                  sqliteColumn("SELECT Name FROM People ORDER BY City, Name"));
        QStringList cities = gridColumn(*grid, "City");
        cities.replaceInStrings(QRegularExpression("^$"), "(none)");
        EXPECT_EQ(cities,
                  sqliteColumn("SELECT ifnull(City, '(none)') FROM People ORDER BY City, Name"));

        auto* search = child<QLineEdit>(D, "edSearch");
        const struct {
            const char* typed;
            const char* where;
        } searches[] = {{"dub", "lower(City) LIKE 'dub%'"}, {"LY", "lower(City) LIKE 'ly%'"}};
        for (const auto& s : searches) {
            SCOPED_TRACE(s.typed);
            search->clear();
            QTest::keyClicks(search, s.typed);
            const QModelIndex at = grid->currentIndex();
            ASSERT_TRUE(at.isValid());
            EXPECT_EQ(gridColumn(*grid, "Name").value(at.row()),
                      sqliteColumn(QStringLiteral("SELECT Name FROM People WHERE ") + s.where +
                                   " ORDER BY City, Name LIMIT 1")
                          .value(0));
        }

        auto* method = child<QComboBox>(D, "cbSelMethod");
        method->setCurrentText("Full table");
        emit method->activated(method->currentIndex());
        EXPECT_EQ(gridColumn(*grid, "Name"), sqliteColumn("SELECT Name FROM People ORDER BY Id"));
        child<QPushButton>(D, "btnCancel")->click();
    });
    EXPECT_TRUE(messages.texts().isEmpty()) << messages.texts().join('\n').toStdString();
}

// The filter chosen in the tree narrows the grid to its rows; a value typed into its criterion
// in the criteria grid narrows it again, as sqlite3 counts.
TEST_F(FormRecords, ACriterionTypedInTheCriteriaGridFiltersTheRecords) {
    SetIndexCheck(false);
    SetFilterCheck(true);
    openStandard([this](QDialog& D) {
        EXPECT_EQ(child<QComboBox>(D, "cbSelMethod")->currentText(), "From filter");
        auto* tree = child<QTreeWidget>(D, "tvFilter");
        ASSERT_TRUE(tree);
        EXPECT_TRUE(qobject_cast<tablestore::TTreeViewPlus*>(tree)) << "the layer's tree";
        ASSERT_EQ(tree->topLevelItemCount(), 1);
        tree->setCurrentItem(nullptr);
        tree->setCurrentItem(tree->topLevelItem(0));
        QTableView* grid = child<QTableView>(D, "dxDBGrid");
        ASSERT_TRUE(grid && grid->model());
        EXPECT_EQ(gridColumn(*grid, "Name").size(), sqliteCount(" WHERE City = 'Paris'"));

        auto* criteria = D.findChild<TzFilterComboGrid*>("fcgCriters");
        ASSERT_TRUE(criteria) << "the explorer's criteria grid";
        EXPECT_TRUE(criteria->isVisible());
        auto* value = criteria->findChild<QLineEdit*>("Value0");
        ASSERT_TRUE(value);
        EXPECT_EQ(value->text(), "Paris");
        const struct {
            const char* typed;
            const char* where;
        } values[] = {{"Lyon", " WHERE City = 'Lyon'"},
                      {"O'Brien's town", " WHERE City = 'O''Brien''s town'"},
                      {"Dublin", " WHERE City = 'Dublin'"}};
        for (const auto& v : values) {
            SCOPED_TRACE(v.typed);
            value->setFocus();
            value->selectAll();
            QTest::keyClicks(value, v.typed);
            QTest::keyClick(value, Qt::Key_Return);
            EXPECT_EQ(gridColumn(*grid, "Name").size(), sqliteCount(v.where));
            EXPECT_EQ(gridColumn(*grid, "City").value(0),
                      sqliteColumn(QStringLiteral("SELECT City FROM People") + v.where).value(0));
        }
        const QString shots = qEnvironmentVariable("VANTU_FORM_SHOTS");
        if (!shots.isEmpty())
            D.grab().save(shots + "/standard-criteria.png");
        child<QPushButton>(D, "btnCancel")->click();
    });
    EXPECT_TRUE(messages.texts().isEmpty()) << messages.texts().join('\n').toStdString();
}

// The criteria grid's bold titles stay whole in the form, in the desktop's font and in one 25%
// larger: the grid is never narrower than its titles need.
TEST_F(FormRecords, TheCriteriaGridsTitlesStayWholeInTheNormalAndALargerFont) {
    SetIndexCheck(false);
    SetFilterCheck(true);
    for (const double scale : {1.0, 1.25}) {
        SCOPED_TRACE(scale);
        const vantu::testing::ScopedFontScale font(scale);
        openStandard([scale](QDialog& D) {
            auto* tree = child<QTreeWidget>(D, "tvFilter");
            ASSERT_TRUE(tree && tree->topLevelItemCount() == 1);
            tree->setCurrentItem(nullptr);
            tree->setCurrentItem(tree->topLevelItem(0));
            auto* criteria = D.findChild<TzFilterComboGrid*>("fcgCriters");
            ASSERT_TRUE(criteria);
            EXPECT_TRUE(criteria->isVisible());
            auto* header = criteria->findChild<QWidget*>("Header");
            ASSERT_TRUE(header);
            QStringList titles;
            for (QLabel* title : header->findChildren<QLabel*>()) {
                if (title->text().isEmpty())
                    continue;
                titles << title->text();
                EXPECT_TRUE(title->isVisibleTo(&D)) << title->text().toStdString();
                EXPECT_GE(title->width(), title->sizeHint().width()) << title->text().toStdString();
            }
            EXPECT_EQ(titles, (QStringList{"Field Name", "Condition", "Sort", "Value"}));
            ASSERT_EQ(criteria->Edits.size(), 5u);
            EXPECT_EQ(criteria->Edits[4]->text(), "Paris");
            EXPECT_EQ(QStringList(), vantu::testing::cutTexts(D));
            const QString shots = qEnvironmentVariable("VANTU_FORM_SHOTS");
            if (!shots.isEmpty())
                D.grab().save(QStringLiteral("%1/standard-criteria-%2.png").arg(shots).arg(scale));
            child<QPushButton>(D, "btnCancel")->click();
        });
    }
    EXPECT_TRUE(messages.texts().isEmpty()) << messages.texts().join('\n').toStdString();
}

// A second form on the same layer finds the answer the first one left (the layer answers 8):
// it shows the records all the same, the full table and then the filter's, as sqlite3 counts.
TEST_F(FormRecords, ASecondFormOnTheSameLayerShowsTheRecordsToo) {
    SetIndexCheck(false);
    SetFilterCheck(true);
    for (int form = 1; form <= 2; ++form) {
        SCOPED_TRACE(form);
        openStandard([this](QDialog& D) {
            QTableView* grid = child<QTableView>(D, "dxDBGrid");
            ASSERT_TRUE(grid && grid->model());
            EXPECT_EQ(gridColumn(*grid, "Name").size(), sqliteCount(""));
            auto* tree = child<QTreeWidget>(D, "tvFilter");
            ASSERT_TRUE(tree && tree->topLevelItemCount() == 1);
            tree->setCurrentItem(nullptr);
            tree->setCurrentItem(tree->topLevelItem(0));
            EXPECT_EQ(gridColumn(*grid, "Name"),
                      sqliteColumn("SELECT Name FROM People WHERE City = 'Paris' ORDER BY Id"));
            child<QPushButton>(D, "btnCancel")->click();
        });
    }
    EXPECT_TRUE(messages.texts().isEmpty()) << messages.texts().join('\n').toStdString();
}

// SQLite keeps a BOOLEAN column as 0 and 1; the form's grid reads it as the program's other
// record grids do, in sqlite3's words, while the numbers beside it keep their own text.
TEST_F(FormRecords, ALogicalFieldReadsTrueAndFalseAsSqlite3SaysInTheFormsGrid) {
    modules::testing::runSqlite(
        db, "ALTER TABLE People ADD COLUMN Member BOOLEAN;"
            "UPDATE People SET Member = CASE Id % 3 WHEN 0 THEN NULL WHEN 1 THEN TRUE"
            " ELSE FALSE END;");
    const QStringList words = sqliteColumn("SELECT CASE WHEN Member IS NULL THEN ''"
                                           " WHEN Member THEN 'True' ELSE 'False' END"
                                           " FROM People ORDER BY Id");
    ASSERT_EQ(words.mid(0, 3), (QStringList{"True", "False", ""}));
    SetIndexCheck(false);
    SetFilterCheck(false);
    openStandard([this, &words](QDialog& D) {
        QTableView* grid = child<QTableView>(D, "dxDBGrid");
        ASSERT_TRUE(grid && grid->model());
        EXPECT_TRUE(dynamic_cast<TRecordDelegate*>(grid->itemDelegate())) << "the shared cells";
        EXPECT_EQ(shownColumn(*grid, "Member"), words);
        EXPECT_EQ(shownColumn(*grid, "Age"), sqliteColumn("SELECT Age FROM People ORDER BY Id"));
        // the first column numbers the rows
        EXPECT_EQ(shownColumn(*grid, "").value(2), "3");
        const QString shots = qEnvironmentVariable("VANTU_FORM_SHOTS");
        if (!shots.isEmpty()) {
            grid->scrollTo(grid->model()->index(0, grid->model()->columnCount() - 1));
            D.grab().save(shots + "/standard-logical.png");
        }
        child<QPushButton>(D, "btnCancel")->click();
    });
    EXPECT_TRUE(messages.texts().isEmpty()) << messages.texts().join('\n').toStdString();
}

} // namespace
} // namespace vantu::formulary::testing

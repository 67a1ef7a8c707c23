// "Variable Manager" on a catalogue sqlite3 wrote: the tabs' categories, each type's picture and
// description, the menus of each tab, the variable data object's calls and the browsing-only
// form without the variables' right.
#include "DataSourceTestEnv.h"

#include "vantu/modules/datasource/MDataSourceFieldManager.h"

#include <QIcon>
#include <QMenu>
#include <QPushButton>
#include <QTabBar>
#include <QTableView>
#include <QTest>
#include <gtest/gtest.h>

using namespace vantu;
using namespace vantu::datasource_testing;

namespace {

// The names come from column 1 in the order the model shows them, so comparing with a literal list
// checks the sorting as well as the membership.
QStringList names(const QTableView& Grid) {
    QStringList values;
    for (int r = 0; r < Grid.model()->rowCount(); ++r)
        values << Grid.model()->index(r, 1).data().toString();
    return values;
}

// Only actions with an object name count as groups; the rest are skipped. An action's visible flag
// can be read without opening the menu.
QStringList visibleGroups(const QMenu& Menu) {
    QStringList groups;
    for (QAction* a : Menu.actions())
        if (!a->objectName().isEmpty() && a->isVisible())
            groups << a->objectName();
    return groups;
}

// The inherited constructors let a test pass the list of rights the user lacks, as the last test
// does.
struct TManager : TDsFixture {
    using TDsFixture::TDsFixture;
    // The rows are inserted out of alphabetical order, so a sorted expectation cannot pass by
    // accident. The doubled quote is SQL escaping: the stored name is O'Brien, which puts a quote
    // through the listing and delete paths.
    void fill() {
        sid("INSERT INTO LstCommonField (Name, Type, Range) VALUES ('Lot', 'Standard', 'Public'),"
            " ('Size', 'Value List', 'Public'), ('Made', 'Date', 'Private'),"
            " ('Total', 'Formula', 'Public'), ('Client', 'Record', 'Public'),"
            " ('O''Brien', 'Custom', 'Public');");
        explorer->Create();
    }
};

// Tab 0 lists every variable and offers all four groups; the others narrow both by type. O'Brien,
// of type Custom, is therefore expected on tabs 0 and 1 but not on 2 to 4.
TEST(FieldManager, EachTabListsItsCategoryAndItsOwnCreationItems) {
    TManager f;
    f.fill();
    TDSFieldManager manager(*f.explorer, nullptr);
    const struct {
        int Tab;
        QStringList Names;
        QStringList Groups;
    } cases[] = {
        {0,
         {"Client", "Lot", "Made", "O'Brien", "Size", "Total"},
         {"Input", "Database", "System", "Formula"}},
        {1, {"Lot", "O'Brien", "Size"}, {"Input"}},
        {2, {"Client"}, {"Database"}},
        {3, {"Made"}, {"System"}},
        {4, {"Total"}, {"Formula"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Tab);
        manager.Tabs->setCurrentIndex(c.Tab);
        EXPECT_EQ(names(*manager.dxGrid), c.Names);
        EXPECT_EQ(visibleGroups(*manager.PopupMenu1), c.Groups);
        EXPECT_TRUE(manager.btnDelete->isEnabled());
    }
    // an empty category: nothing to delete nor change
    sid("DELETE FROM LstCommonField WHERE Type = 'Formula'");
    // The loop left tab 4 current and the row was deleted behind the manager's back, so ShowTab
    // has to read the store again even for the tab already shown.
    manager.ShowTab(4);
    EXPECT_FALSE(manager.btnDelete->isEnabled());
    EXPECT_FALSE(manager.btnProperties->isEnabled());
}

TEST(FieldManager, ItsCommandsReachTheVariableDataObject) {
    TManager f;
    f.fill();
    TDSFieldManager manager(*f.explorer, nullptr);
    manager.ShowTab(1);
    calls().clear();
    // This is the name the test's data object gives the variable it creates; being Standard, it
    // belongs on tab 1.
    f.data->NewName = "Fresh";
    manager.AddField(1);
    manager.AddField(6);
    manager.AddField(9); // unlisted: nothing
    EXPECT_EQ(calls(),
              QStringList({QStringLiteral("CreateField %1").arg(int(ctStandard)), "WizardField"}));
    // the list is read again after a change
    EXPECT_TRUE(names(*manager.dxGrid).contains("Fresh"));
    calls().clear();
    // With Fresh added the rows are Fresh 0, Lot 1, O'Brien 2, Size 3. The data object only
    // records the deletion, so Size is still at row 3 afterwards.
    manager.dxGrid->setCurrentIndex(manager.dxGrid->model()->index(2, 1)); // O'Brien
    QTest::keyClick(manager.dxGrid, Qt::Key_Delete);
    manager.dxGrid->setCurrentIndex(manager.dxGrid->model()->index(3, 1)); // Size
    manager.PropertiesOfCurrent();
    EXPECT_EQ(calls(), QStringList({"DeleteField O'Brien", "UpdateField Size"}));
}

TEST(FieldManager, TheFirstColumnShowsEachTypesPictureAndDescription) {
    TManager f;
    const struct {
        const char* Type;
        int Image;
        const char* Description;
    } cases[] = {
        {"Standard", 0, "Input Field"},
        {"Custom", 1, "Input Field"},
        {"Value List", 2, "Input Field"},
        {"Time", 3, "Time Field"},
        {"Date", 4, "Date Field"},
        {"Record", 5, "Record Field"},
        {"", 6, ""},
        {"Formula", 7, "Calculated"},
    };
    // Naming each variable after its image number makes the sorted row equal that number: Date has
    // image 4, is named V4 and sits in row 4.
    for (const auto& c : cases)
        sid(QStringLiteral("INSERT INTO LstCommonField (Name, Type) VALUES ('V%1', '%2')")
                .arg(c.Image)
                .arg(QLatin1String(c.Type)));
    f.explorer->Create();
    TDSFieldManager manager(*f.explorer, nullptr);
    const QAbstractItemModel& rows = *manager.dxGrid->model();
    // No tab was chosen, so a new manager must open on the full list. Stopping here keeps the loop
    // from reading rows that do not exist.
    ASSERT_EQ(rows.rowCount(), 8);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Type);
        const int row = c.Image; // the names V0 to V7 sort in that order
        ASSERT_EQ(rows.index(row, 1).data().toString(), QStringLiteral("V%1").arg(c.Image));
        EXPECT_EQ(rows.index(row, 0).data().toString(), QLatin1String(c.Description));
        EXPECT_EQ(rows.index(row, 0).data(VariableTypeImageRole).toInt(), c.Image);
        // The stored Type stays in its own column.
        EXPECT_EQ(rows.index(row, 2).data().toString(), QLatin1String(c.Type));
        // Only the empty type has no picture, though it still reports image number 6.
        EXPECT_EQ(rows.index(row, 0).data(Qt::DecorationRole).value<QIcon>().isNull(),
                  c.Image == 6);
    }
    // An unknown type name gives -1, which keeps it distinct from the empty type's 6.
    EXPECT_EQ(VariableTypeImage(QStringLiteral("Counter")).Image, -1);
}

TEST(FieldManager, WithoutTheVariablesRightItOnlyBrowses) {
    TManager f({arDSVariablesUse});
    f.fill();
    TDSFieldManager manager(*f.explorer, nullptr);
    // A widget in a window not yet shown reports itself invisible, so without this call the three
    // visibility checks would pass whatever the rights.
    manager.show();
    EXPECT_FALSE(manager.SpeedButton1->isVisible());
    EXPECT_FALSE(manager.btnDelete->isVisible());
    EXPECT_FALSE(manager.btnProperties->isVisible());
    EXPECT_EQ(manager.dxGrid->contextMenuPolicy(), Qt::NoContextMenu);
    calls().clear();
    // A current row gives the Delete key and the double click a target, so the empty call list
    // proves they were refused and not merely aimed at nothing.
    manager.dxGrid->setCurrentIndex(manager.dxGrid->model()->index(0, 1));
    QTest::keyClick(manager.dxGrid, Qt::Key_Delete);
    QTest::mouseDClick(manager.dxGrid->viewport(), Qt::LeftButton, {},
                       manager.dxGrid->visualRect(manager.dxGrid->currentIndex()).center());
    manager.AddField(1);
    EXPECT_EQ(calls(), QStringList());
    // Switching tabs still filters the list without the right.
    manager.ShowTab(3);
    EXPECT_EQ(names(*manager.dxGrid), QStringList{"Made"});
}

} // namespace

// The data-source tree of the record-field dialog: the abstract tree from the catalogue of the
// work database Sid, shown in a tree view, and the record context of its nodes.
#include "data/DTablestoreContextManager.h"
#include "data/zDATATreeCreation.h"

#include "accesscontrol/IRights_IT.h"
#include "common/zWorkDatabase.h"
#include "platform/testing/TempHome.h"
#include "vantu/shell/workdb/STInitSID.h"

#include <QApplication>
#include <QSqlError>
#include <QSqlQuery>
#include <QTreeWidget>

#include <gtest/gtest.h>

#include <memory>

using namespace vantu;
using namespace vantu::data;

namespace {

class WidgetEnvironment : public ::testing::Environment {
public:
    void SetUp() override {
        // QApplication keeps a reference to argc and uses argv for its whole life, so both must
        // outlast SetUp.
        static int argc = 1;
        static char name[] = "data_tree_tests";
        static char* argv[] = {name, nullptr};
        m_app = std::make_unique<QApplication>(argc, argv);
    }
    void TearDown() override { m_app.reset(); }

private:
    std::unique_ptr<QApplication> m_app;
};
// Runs during static initialisation, so the application is registered before the tests start.
// GoogleTest takes over the object and deletes it; the variable serves only to have the call made.
const auto* const environment = ::testing::AddGlobalTestEnvironment(new WidgetEnvironment);

// The tree view's content, one line per node: indentation, caption, kind and image.
QStringList shown(const QTreeWidgetItem& Item, int Depth = 0) {
    // An item without a context counts as ctNoNode, and one without image data reads as image 0,
    // since an empty QVariant converts to 0.
    const TContext* context = ContextOf(&Item);
    QStringList lines{QString(Depth * 2, u' ') + Item.text(0) + " " +
                      QString::fromLatin1(EnumIdentifier(context ? context->Kind : ctNoNode)) +
                      " " + QString::number(Item.data(0, ImageIndexRole).toInt())};
    for (int i = 0; i < Item.childCount(); ++i)
        lines << shown(*Item.child(i), Depth + 1);
    return lines;
}

QStringList shown(const QTreeWidget& View) {
    QStringList lines;
    for (int i = 0; i < View.topLevelItemCount(); ++i)
        lines << shown(*View.topLevelItem(i));
    return lines;
}

// Gives the first match in the whole tree, or null. Look for captions that occur once: "Tables"
// stands under every source.
QTreeWidgetItem* find(const QTreeWidget& View, const QString& Caption) {
    const auto items = View.findItems(Caption, Qt::MatchExactly | Qt::MatchRecursive);
    return items.isEmpty() ? nullptr : items.first();
}

// A builder for a user whose rights the test decides.
class TTestTree : public TDATATreeCreation {
public:
    using TDATATreeCreation::TDATATreeCreation;
    bool MaySeeDatabases = true;

protected:
    // Refuses every right but the one to see the databases. The flag is read at each call, so a
    // test may change it between two builds.
    bool IsAuthorize(int32_t Action) override {
        return Action == arDSDatabasesView && MaySeeDatabases;
    }
};

class DTreeTest : public ::testing::Test {
protected:
    void SetUp() override {
        CreateSidDatabase();
        m_db = OpenWorkDatabase(WorkAliasSid, "tree test");
        ASSERT_TRUE(m_db.isOpen());
    }
    void TearDown() override {
        // The member has to let go of the connection before removeDatabase, since Qt warns about a
        // connection still in use and leaves its queries unusable. The database itself goes last.
        m_db = QSqlDatabase();
        QSqlDatabase::removeDatabase("tree test");
        RemoveSidDatabase();
    }
    void sql(const QString& Statement) {
        QSqlQuery query(m_db);
        // ASSERT leaves only this helper: a failed statement marks the test as failed, yet the
        // calling test runs on.
        ASSERT_TRUE(query.exec(Statement)) << query.lastError().text().toStdString();
    }
    void fillCatalogue() {
        // Keys tie the rows together: Sales (2) gets Orders, Clients, both filters and the query,
        // stock (1) gets Items, and Empty (3) gets nothing. The sources go in against the
        // alphabet, so the order the tests expect cannot come from insertion.
        sql("INSERT INTO LstSrc (CleSrc, NomSrc) VALUES (1, 'stock'), (2, 'Sales'), (3, 'Empty')");
        sql("INSERT INTO LstTbl (CleTbl, CleSrc, NomTable) VALUES (10, 2, 'Orders'), "
            "(11, 1, 'Items'), (12, 2, 'Clients')");
        sql("INSERT INTO LstField (NomChamp, CleTbl) VALUES ('Price', 10), ('Qty', 10), "
            "('Ref', 11), ('Name', 12)");
        // Default is quoted because it is an SQL keyword. The 1 makes "all" the ctFilterDefault
        // node, the 0 leaves "Open" a plain ctFilter.
        sql("INSERT INTO LstFltM (NomFiltre, CleSrc, \"Default\") VALUES ('Open', 2, 0), "
            "('all', 2, 1)");
        sql("INSERT INTO LstQry (CleQry, CleSrc, NomQuery) VALUES (20, 2, 'Q1')");
        sql("INSERT INTO LstQField (NomChamp, CleQry) VALUES ('Total', 20)");
    }

    vantu::testing::TempHome m_home;
    QSqlDatabase m_db;
};

} // namespace

TEST_F(DTreeTest, TheCatalogueAsAbstractTree) {
    fillCatalogue();
    // The builder opens a closed connection for the build and closes it again.
    QSqlDatabase connection = OpenWorkDatabase(WorkAliasSid, "tree builder");
    connection.close();
    TTestTree builder(connection);
    TNodeAbstractTree* root = builder.BuildTree();
    EXPECT_FALSE(connection.isOpen());
    ASSERT_NE(root, nullptr);
    EXPECT_EQ(root->GetCaption(), "Data sources");
    EXPECT_EQ(root->Kind(), ctDataSource);
    ASSERT_NE(builder.DatabasesNode(), nullptr);
    // Sources sorted by name without regard to case, each with its three folders.
    TNodeAbstractTree* source = builder.DatabasesNode()->FirstChild();
    QStringList sources;
    for (TNodeAbstractTree* n = source; n != nullptr; n = n->NextSibling())
        sources << n->GetCaption();
    EXPECT_EQ(sources, (QStringList{"Empty", "Sales", "stock"}));
    // source is Empty, the first by name, so its sibling is Sales; the filters are the second
    // folder there.
    TNodeAbstractTree* sales = source->NextSibling();
    TNodeAbstractTree* filters = sales->FirstChild()->NextSibling();
    EXPECT_EQ(filters->Kind(), ctFilters);
    EXPECT_EQ(filters->FirstChild()->GetCaption(), "all");
    EXPECT_EQ(filters->FirstChild()->Kind(), ctFilterDefault);
    EXPECT_EQ(filters->FirstChild()->NextSibling()->Kind(), ctFilter);

    // Without the right to see the databases only the root is left.
    builder.MaySeeDatabases = false;
    root = builder.BuildTree();
    EXPECT_EQ(root->FirstChild(), nullptr);
    EXPECT_EQ(builder.DatabasesNode(), nullptr);
}

TEST_F(DTreeTest, TheTreeViewShowsTablesThenQueriesAndNoFilters) {
    fillCatalogue();
    TTestTree builder(OpenWorkDatabase(WorkAliasSid, "tree builder"));
    QTreeWidget view;
    builder.BuildTree();
    builder.FillTree(view);
    // Two spaces a level. Q1 stands beside the tables, under Tables, and no line appears for a
    // folder of queries or filters. Orders comes before Clients, so tables are not sorted by name
    // as the sources are, and Empty keeps its Tables folder without content.
    EXPECT_EQ(
        shown(view).join('\n').toStdString(),
        QStringList(
            {"Data sources ctDataSource 14", "  Databases ctDataBase 3", "    Empty ctSource 0",
             "      Tables ctTables 12", "    Sales ctSource 0", "      Tables ctTables 12",
             "        Orders ctTable 13", "          Price ctField 4", "          Qty ctField 4",
             "        Clients ctTable 13", "          Name ctField 4", "        Q1 ctQuery 11",
             "          Total ctQField 4", "    stock ctSource 0", "      Tables ctTables 12",
             "        Items ctTable 13", "          Ref ctField 4"})
            .join('\n')
            .toStdString());

    // Filling again after a new build shows the second tree only.
    sql("DELETE FROM LstSrc WHERE CleSrc <> 3");
    builder.BuildTree();
    builder.FillTree(view);
    EXPECT_EQ(shown(view), (QStringList{"Data sources ctDataSource 14", "  Databases ctDataBase 3",
                                        "    Empty ctSource 0", "      Tables ctTables 12"}));

    view.expandAll();
    view.resize(320, 240);
    const QImage picture = view.grab().toImage();
    EXPECT_FALSE(picture.isNull());
    // With VANTU_FORM_SHOTS naming a folder, the view is left there for a person to look at.
    if (const QString folder = qEnvironmentVariable("VANTU_FORM_SHOTS"); !folder.isEmpty())
        picture.save(folder + "/DataSourceTree.png");
}

TEST_F(DTreeTest, RecordContextsOfTheNodes) {
    fillCatalogue();
    TTestTree builder(OpenWorkDatabase(WorkAliasSid, "tree builder"));
    QTreeWidget view;
    builder.BuildTree();
    builder.FillTree(view);
    const TTablestoreContextManager manager;
    // The context runs from the nearest table or query up to the source. Price gives Orders, then
    // Sales; a table such as Items names itself; the root, above the sources, gives an empty list.
    // Null gives one too, so a caption that is not found fails the comparison and does not crash.
    EXPECT_EQ(manager.GetRecordContext(find(view, "Price")),
              (QStringList{"LTableName=Orders", "SourceName=Sales"}));
    EXPECT_EQ(manager.GetRecordContext(find(view, "Total")),
              (QStringList{"QueryName=Q1", "SourceName=Sales"}));
    EXPECT_EQ(manager.GetRecordContext(find(view, "Items")),
              (QStringList{"LTableName=Items", "SourceName=stock"}));
    EXPECT_EQ(manager.GetRecordContext(find(view, "Data sources")), QStringList());
    EXPECT_EQ(manager.GetRecordContext(nullptr), QStringList());
}

// Trees made by hand: captions of the folder kinds are translated, names shown as they are,
// and the nodes of kinds without an image of their own take image 17.
TEST(DTreeHandBuilt, CaptionsImagesAndContexts) {
    TNodeAbstractTree root("Data sources", 1, ctDataSource, -1);
    // AddChild returns the new node, so the chain goes down a level each time and source is Stock,
    // not Databases.
    TNodeAbstractTree* source =
        root.AddChild("Databases", 2, ctDataBase, -1)->AddChild("Stock", 2, ctSource, -1);
    TNodeAbstractTree* query = source->AddChild("Filters", 2, ctFilters, -1);
    query->AddChild("never", 2, ctFilter, -1);
    TNodeAbstractTree* queries = query->AddSibling("Queries", 2, ctQuerys, -1);
    queries->AddChild("Q9", 2, ctQuery, -1)->AddChild("Col", 2, ctQField, -1);
    root.AddChild("Joins", 2, ctJoin, 7);
    root.AddChild("Odd", 2, ctVariables, -1);
    EXPECT_EQ(root.FirstChild()->NextSibling()->Context()->Id, 7);

    QTreeWidget view;
    // TakeContext moves the context out of the root into the item, so the root cannot give its
    // caption afterwards, as checked near the end.
    auto top = std::make_unique<TContextItem>(root.TakeContext());
    top->setText(0, "Data sources");
    // Kept because release() hands the item to the view and empties top, while AddChildren still
    // needs it.
    QTreeWidgetItem* shownRoot = top.get();
    view.addTopLevelItem(top.release());
    TDATATreeCreation::AddChildren(root, *shownRoot, view);
    // The root shows image 0 because this test set none. Stock has no Tables folder here, so Q9
    // hangs straight from Stock, and the Filters folder is left out together with its child.
    EXPECT_EQ(shown(view),
              (QStringList{"Data sources ctDataSource 0", "  Databases ctDataBase 3",
                           "    Stock ctSource 0", "      Q9 ctQuery 11", "        Col ctQField 4",
                           "  Joins ctJoin 8", "  Odd ctVariables 17"}));
    EXPECT_EQ(TTablestoreContextManager().GetRecordContext(find(view, "Col")),
              (QStringList{"QueryName=Q9", "SourceName=Stock"}));
    EXPECT_EQ(root.GetCaption(), ""); // the view took the context
    TDATATreeCreation::ClearTree(view);
    EXPECT_EQ(view.topLevelItemCount(), 0);
}

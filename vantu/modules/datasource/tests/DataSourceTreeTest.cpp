// The explorer's tree from a catalogue and a phrase store written by sqlite3: order, kinds and
// pictures, the branches a user may see, the expansion and focus kept in "TreeState.ini"
// (read back with the ini class), record contexts and the variable name lists.
#include "DataSourceTestEnv.h"

#include "accesscontrol/IRights_IT.h"
#include "platform/inifile/IniFile.h"
#include "platform/testing/Files.h"

#include <gtest/gtest.h>

using namespace vantu;
using namespace vantu::datasource_testing;

namespace {

TEST(DataSourceTree, CatalogueOrderKindsAndPictures) {
    TDsFixture f;
    fillCatalogue();
    fillTopics();
    f.explorer->Create();
    TDsTree& tree = f.explorer->Tree;
    ASSERT_FALSE(tree.IsEmpty());
    EXPECT_EQ(tree.Top()->Caption, "Data sources");
    EXPECT_EQ(tree.Focused(), tree.Top());
    EXPECT_FALSE(tree.Top()->Expanded);
    EXPECT_EQ(f.children("Data sources", ctDataSource),
              QStringList({"Databases", "Text Library", "Variables"}));
    EXPECT_EQ(f.children("Databases", ctDataBase), QStringList({"Alpha", "beta"}));
    // Folders sorted like every sibling; filters too, whatever their default state.
    EXPECT_EQ(f.children("Alpha", ctSource), QStringList({"Filters", "Queries", "Tables"}));
    EXPECT_EQ(f.children("Parts", ctTable), QStringList({"Label", "Qty", "Ref"}));

    struct TCase {
        const char* Caption;
        TCtxtType Kind;
        int Image;
    } cases[] = {
        {"All", ctFilterDefault, 203}, {"recent", ctFilter, 114}, {"Counter", ctUnknown, -1},
        {"Lot", ctStandard, 137},      {"Made", ctDate, 134},     {"Total", ctCalculated, 133},
        {"Cheap", ctQuery, 120},       {"Price", ctQField, 113},  {"Top", ctSubTopic, 126},
        {"Sub", ctTopic, 130},         {"Alone", ctTopic, 130},   {"Text Library", ctMaster, 125},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Caption);
        const TDsNode* n = f.node(QString::fromLatin1(c.Caption), c.Kind);
        ASSERT_NE(n, nullptr);
        EXPECT_EQ(n->Image, c.Image);
    }
    EXPECT_EQ(f.node("Top", ctSubTopic)->Id(), 1);
    EXPECT_EQ(f.node("Top", ctSubTopic)->SelectedImage, 127);
    EXPECT_EQ(f.node("Text Library", ctMaster)->Context->SubModule, dpPhrasebook);
}

TEST(DataSourceTree, BranchesFollowTheViewRights) {
    struct TCase {
        int32_t Denied;
        QStringList Top;
    } cases[] = {
        {arDSDatabasesView, {"Text Library", "Variables"}},
        {arDSVariablesView, {"Databases", "Text Library"}},
        {arDSPhrasebookView, {"Databases", "Variables"}},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Denied);
        TDsFixture f({c.Denied});
        fillCatalogue();
        f.explorer->Create();
        EXPECT_EQ(f.children("Data sources", ctDataSource), c.Top);
    }
}

TEST(DataSourceTree, ExpansionAndFocusSurviveARebuild) {
    TDsFixture f;
    fillCatalogue();
    fillTopics();
    f.explorer->Create();
    f.node("Data sources", ctDataSource)->Expanded = true;
    f.node("Databases", ctDataBase)->Expanded = true;
    f.node("Alpha", ctSource)->Expanded = true;
    f.child(f.node("Alpha", ctSource), "Tables")->Expanded = true;
    f.focus("Parts", ctTable);
    const int index = f.explorer->Tree.AbsoluteIndex(f.explorer->Tree.Focused());

    // A change elsewhere: a new source sorted in front.
    sid("INSERT INTO LstSrc (CleSrc, NomSrc) VALUES (3, 'zeta')");
    f.explorer->RebuildAndFocus(QString(), ctNoNode);

    // The ini class reads what the save wrote: one section per node, the focus index.
    IniFile ini(TreeStateFile());
    EXPECT_EQ(ini.ReadString("Databases\\Alpha", "State", ""), "expanded");
    EXPECT_EQ(ini.ReadString("Alpha\\Tables", "State", ""), "expanded");
    EXPECT_EQ(ini.ReadString("Databases\\beta", "State", ""), "collapse");
    EXPECT_EQ(ini.ReadString("Parts\\Ref", "State", ""), "collapse");
    EXPECT_EQ(ini.ReadInteger("SelectedNode", "Index", -1), index);

    EXPECT_TRUE(f.node("Alpha", ctSource)->Expanded);
    EXPECT_TRUE(f.node("Databases", ctDataBase)->Expanded);
    EXPECT_FALSE(f.node("beta", ctSource)->Expanded);
    EXPECT_FALSE(f.node("zeta", ctSource)->Expanded);
    // The index is restored as saved: the same position, whatever stands there now.
    EXPECT_EQ(f.explorer->Tree.AbsoluteIndex(f.explorer->Tree.Focused()), index);

    // A named rebuild focuses its node and opens the way to it.
    f.explorer->RebuildAndFocus("Price", ctQField);
    EXPECT_EQ(f.focused(), "Price");
    EXPECT_TRUE(f.node("Cheap", ctQuery)->Expanded);
    EXPECT_EQ(f.view.Shown, "Price");
}

TEST(DataSourceTree, SavedIndexOutsideTheTreeFocusesItsEnd) {
    struct TCase {
        const char* Index;
        bool Last;
    } cases[] = {{"9999", true}, {"-4", false}};
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Index);
        TDsFixture f;
        fillCatalogue();
        f.explorer->Create();
        vantu::testing::writeFile(TreeStateFile(),
                                  QByteArray("[SelectedNode]\nIndex=") + c.Index + "\n");
        // Nothing to save first: the file is read as written.
        f.explorer->Tree.Clear();
        f.explorer->RebuildAndFocus(QString(), ctNoNode);
        const TDsTree& tree = f.explorer->Tree;
        EXPECT_EQ(tree.Focused(), c.Last ? tree.NodeAt(tree.Count() - 1) : tree.Top());
    }
}

TEST(DataSourceTree, RecordContexts) {
    TDsFixture f;
    fillCatalogue();
    f.explorer->Create();
    EXPECT_EQ(GetRecordContext(f.node("recent", ctFilter)),
              QStringList({"FilterName=recent", "SourceName=Alpha"}));
    EXPECT_EQ(GetRecordContext(f.node("Databases", ctDataBase)), QStringList());
    EXPECT_EQ(GetRecordContext(f.child(f.node("Alpha", ctSource), "Tables")),
              QStringList({"SourceName=Alpha"}));
    EXPECT_EQ(RecordDescription(*f.node("Ref", ctField)),
              QStringList({"LTableName=Parts", "SourceName=Alpha", "FieldName=Ref"}));
    EXPECT_EQ(RecordDescription(*f.node("Price", ctQField)),
              QStringList({"QueryName=Cheap", "SourceName=Alpha", "FieldName=Price"}));
}

TEST(DataSourceTree, VariableNameLists) {
    TDsFixture f;
    fillCatalogue();
    // A name that would break a spliced statement is read like any other.
    sid("INSERT INTO LstCommonField (Name, Type, Range) VALUES ('a''b', 'Record', 'Public')");
    EXPECT_EQ(GetVariableNames(), QStringList({"Counter", "Lot", "Made", "Total", "a'b"}));
    EXPECT_EQ(GetPublicVariableNames(), QStringList({"Counter", "Lot", "Total", "a'b"}));
    EXPECT_EQ(VariableKind("a'b"), ctRecord);
    EXPECT_EQ(VariableKind("none"), ctNoNode);
}

TEST(DataSourceTree, TopicLoopsAreCut) {
    TDsFixture f;
    // 5 and 6 are each other's parent, 7 hangs below them; topic 0 is its own parent.
    phrases("INSERT INTO TOPIC (ID_TOPIC, ID_EVEN_TOPIC, NAME_TOPIC) VALUES (1, 0, 'Top'),"
            " (5, 6, 'A'), (6, 5, 'B'), (7, 5, 'C'), (0, 0, 'Zero')");
    shell::testing::clearErrorLog();
    f.explorer->Create();
    EXPECT_EQ(f.children("Text Library", ctMaster), QStringList({"Top"}));
    EXPECT_EQ(f.explorer->Tree.Count(), 5); // root, Databases, Variables, Text Library, Top
    EXPECT_TRUE(shell::testing::errorLog().contains("Topic 0 is its own ancestor"));
}

} // namespace

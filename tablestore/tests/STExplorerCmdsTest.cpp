// The explorer's steps on the model: new names and their checks, the two trees (a stored
// password never shown), the work folders no source may use, and the structure file of a text
// table.
#include "CatalogueTestEnv.h"

#include "common/zWorkDatabase.h"
#include "tablestore/STDBDef.h"
#include "tablestore/STModel.h"
#include "tablestore/STQueryDef.h"
#include "tablestore/STTableDef.h"
#include "tablestore/connection/STExplorerCmds.h"

#include <QDir>
#include <QFile>

namespace vantu::tablestore::testing {
namespace {

// Each test starts with its own empty manager, so sources made in one never reach another. The
// helpers write definitions straight into that model and no database is opened.
class ExplorerCmds : public CatalogueTest {
protected:
    // Makes the source, then the database beneath it. A second call with the same Source adds
    // another database to it, as the tree test does with "S". User "<>" stands for no login.
    TDBDef* addDatabase(const QString& Source, const QString& Caption, TDBTypes Kind,
                        const QString& Connection, const QString& User = "<>",
                        const QString& Password = {}) {
        TSrcCtxt source(Source);
        ensureDef(manager, source);
        TDBCtxt context(Source, Caption);
        auto* def = static_cast<TDBDef*>(ensureDef(manager, context));
        def->DBtype = Kind;
        def->UserName = User;
        def->Password = Password;
        def->ConnectionString = Connection;
        return def;
    }
    // Leaves an empty file, truncating one already there. A failed ASSERT_TRUE ends only this
    // helper, and the calling test runs on.
    void touch(const QString& Path) {
        QFile file(Path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    }

    TModelManager manager;
};

// Numbers 1 and 3 are taken, the latter in lower case, so the first free name is 2. Counting the
// two sources and adding one would give 3, which is taken.
TEST_F(ExplorerCmds, NewSourceNamesAndTheirCheck) {
    TSrcCtxt one("Database Connection 1");
    ensureDef(manager, one);
    TSrcCtxt three("database connection 3");
    ensureDef(manager, three);
    EXPECT_EQ(GetSourceName(manager), "Database Connection 2");
    EXPECT_FALSE(CheckSource(manager, "DATABASE CONNECTION 1"));
    EXPECT_EQ(shown(), QStringList{"This name already exists"});
    // Cleared so that the final count of 1 covers "a/b" alone: "Stock" passes without a message.
    messages.clear();
    EXPECT_TRUE(CheckSource(manager, "Stock"));
    EXPECT_FALSE(CheckSource(manager, "a/b"));
    EXPECT_EQ(shown().size(), 1);
}

TEST_F(ExplorerCmds, TheTreesOfASourceNeverShowAPassword) {
    // The braced password reads s;3}cret, since "}}" stands for one "}" and the ";" inside braces
    // ends nothing. Cutting the string at each ";" would leave its tail in the tree, which the
    // "cret" check below catches.
    TDBDef* shop = addDatabase("S", "Shop - ODBC - (ODBC DataSource)", dbtODBC,
                               "DSN=Shop;PWD={s;3}}cret}", "clerk", "Zz9-secret");
    TTableCtxt parts("S", shop->Name, "Parts-2024");
    ensureDef(manager, parts);
    TQueryCtxt late("S", shop->Name, "Late");
    ensureDef(manager, late);
    addDatabase("S", "/data/stock - Paradox - (Direct access)", dbtParadox, "/data/stock");

    // Asked for as "s", the source "S" is still found. A database line has no indent, and its
    // tables and queries have one space.
    EXPECT_EQ(GetTree(manager, "s"),
              (QStringList{"Shop - ODBC - (ODBC DataSource)", " Parts-2024-Table", " Late-Query",
                           "/data/stock - Paradox - (Direct access)"}));
    const QStringList params = GetParameterTree(manager, "S");
    // User "clerk" gives "Login: Yes" with user and password lines two tabs deep. The "<>" of the
    // folder database gives "Login: No" and neither line.
    EXPECT_EQ(params,
              (QStringList{"Shop - ODBC - (ODBC DataSource)", "\tLogin: Yes", "\t\tUser: clerk",
                           "\t\tPassword: ********",
                           "\tParameters: DSN=Shop;PWD=", "/data/stock - Paradox - (Direct access)",
                           "\tLogin: No", "\tParameters: /data/stock"}));
    EXPECT_FALSE(params.join('\n').contains("Zz9"));
    EXPECT_FALSE(params.join('\n').contains("cret"));
    EXPECT_TRUE(GetTree(manager, "Nothing").isEmpty());
}

TEST_F(ExplorerCmds, WorkFoldersAreReserved) {
    for (const char* alias : {WorkAliasSid, WorkAliasIAS, WorkAliasIPA})
        QDir().mkpath(WorkDatabaseFolder(alias));
    const QString sid = WorkDatabaseFolder(WorkAliasSid);
    const QString link = home.filePath("SidLink");
    ASSERT_TRUE(QFile::link(sid, link));
    // Folders are compared by the place they reach, not by their text: a final slash, a way out
    // through ".." and back, or a link still counts as reserved. The parent folder and an empty
    // path do not.
    const struct {
        QString Folder;
        bool Reserved;
    } cases[] = {
        {sid, true},
        {sid + "/", true},
        {sid + "/../" + QFileInfo(sid).fileName(), true},
        {link, true},
        {WorkDatabaseFolder(WorkAliasIAS) + "/", true},
        {WorkDatabaseFolder(WorkAliasIPA), true},
        {QFileInfo(sid).path(), false},
        {home.filePath("Data"), false},
        {"", false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(IsWorkDatabaseFolder(c.Folder), c.Reserved) << c.Folder.toStdString();
}

TEST_F(ExplorerCmds, ATextTableNeedsItsStructureFile) {
    const QString data = home.filePath("Data");
    QDir().mkpath(data);
    touch(data + "/Parts.txt");
    EXPECT_FALSE(CheckStructureFile("Parts.txt", false, dbtAscii, data + "/"));
    // The folder was passed with a final slash, yet the message holds only one before the file
    // name.
    EXPECT_EQ(shown(), QStringList{"File not found : " + data + "/Parts.sch"});
    touch(data + "/Parts.sch");
    EXPECT_TRUE(CheckStructureFile("Parts.txt", false, dbtAscii, data));
    // the schema the text reader finds, written in capitals beside its table
    touch(data + "/STOCK.TXT");
    touch(data + "/STOCK.SCH");
    EXPECT_TRUE(CheckStructureFile("STOCK.TXT", false, dbtAscii, data));
    // Still the one message from the first refusal, so both accepted checks were silent.
    EXPECT_EQ(shown().size(), 1) << shown().join('\n').toStdString();
    // other kinds need none
    EXPECT_TRUE(CheckStructureFile("Stock.db", false, dbtParadox, data));

    touch(data + "/b.db");
    touch(data + "/A.DB");
    touch(data + "/c.txt");
    // The pattern takes "A.DB" too, and the list is ordered by name, although "b.db" was made
    // first.
    EXPECT_EQ(GetTablesOfDirectory(data, "*.db"), (QStringList{"A.DB", "b.db"}));
}

} // namespace
} // namespace vantu::tablestore::testing

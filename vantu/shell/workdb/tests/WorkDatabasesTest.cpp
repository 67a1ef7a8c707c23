/*
 * Checks the three work databases from outside, against real SQLite files in a temporary home. The
 * first test compares the created schema with the list Tables, read through the sqlite3
 * command-line shell; the others go through start-up, exit and failure as a program run would.
 * Each test gets a new fixture with its own home, and rows and exec reach the databases over a
 * connection named test. Failures of single tables raise nothing, so they are read back from the
 * error log.
 */
#include "vantu/shell/workdb/WorkDatabases.h"
#include "common/zErrorMg.h"
#include "common/zWorkDatabase.h"
#include "platform/testing/Files.h"
#include "platform/testing/QtPrinters.h"
#include "platform/testing/TempHome.h"
#include "vantu/shell/workdb/MAdmiInitIAS.h"
#include "vantu/shell/workdb/MPrintingSrvIniIPA.h"
#include "vantu/shell/workdb/STInitSID.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QRegularExpression>
#include <QSqlError>
#include <QSqlQuery>
#include <QStandardPaths>
#include <gtest/gtest.h>

#include <memory>
#include <unistd.h>

using namespace vantu;
using vantu::testing::TempHome;

namespace {

// Qt loads the SQL driver as a plugin and wants an application object for that, so one exists from
// before the first test until after the last.
class SqlEnvironment : public ::testing::Environment {
public:
    void SetUp() override {
        // Static, because QCoreApplication keeps references to argc and argv for its whole life.
        static int argc = 1;
        static char name[] = "vantu_workdb_tests";
        static char* argv[] = {name, nullptr};
        m_app = std::make_unique<QCoreApplication>(argc, argv);
    }
    void TearDown() override { m_app.reset(); }

private:
    std::unique_ptr<QCoreApplication> m_app;
};
// Registered while globals are initialised, before the tests run; GoogleTest owns the object and
// deletes it.
const auto* const environment = ::testing::AddGlobalTestEnvironment(new SqlEnvironment);

// sqlite3, the command-line shell of SQLite, reads the files as any other program would.
bool sqliteShellReady() {
    if (!QStandardPaths::findExecutable(QStringLiteral("sqlite3")).isEmpty())
        return true;
    // Where VANTU_CI is set, a missing shell counts as a failure and not only as a skipped test.
    if (qEnvironmentVariableIsSet("VANTU_CI"))
        ADD_FAILURE() << "sqlite3 is missing";
    return false;
}

// Standard error is appended to the output, so an SQL error shows up in the comparison instead of
// passing as an empty result. A shell that does not start, or runs over 60 seconds, gives the
// marker text.
QString sqliteShell(const QString& file, const QString& command) {
    QProcess p;
    p.start(QStringLiteral("sqlite3"), {QStringLiteral("-batch"), file, command});
    if (!p.waitForFinished(60000))
        return QStringLiteral("<sqlite3 did not finish>");
    return QString::fromUtf8(p.readAllStandardOutput()).trimmed() +
           QString::fromUtf8(p.readAllStandardError()).trimmed();
}

// One table as the system describes it. Columns "name type" with the types A autoincrement,
// I long integer, S<n> alpha of n, L logical, D date, N number, T timestamp, M memo;
// key columns in order (a name after "=" is the key's own name); indexes "name column".
struct TableSpec {
    const char* alias;
    const char* table;
    const char* columns;
    // As in "Index=Index": the column Index, whose key constraint is named Index too.
    const char* key;
    const char* indexes;
};

// Kept apart from the definitions under test, so a changed column must be changed here as well.
// The order of the columns and of the key columns counts. There are 30 rows for Sid, 10 for IAS
// and 6 for IPA, and the table lists of the files must match them.
const TableSpec Tables[] = {
    {"Sid", "LstTbl",
     "CleTbl A;CleSrc I;NomTable S255;Type S25;NomPhys S255;Description M;CleDB I;Expanded S1;"
     "Selected S1",
     "CleTbl", "IdxDB CleDB;IdxSrc CleSrc;IdxNom NomTable"},
    {"Sid", "LstDB",
     "CleDB A;NomDB S255;Alias S255;Type S15;Moteur S15;Description M;CleSrc I;Login S15;"
     "MotPasse M",
     "CleDB", "IdxNom NomDB;IdxSrc CleSrc"},
    {"Sid", "LstField", "CleCh A;NomChamp S255;Type S25;Index L;Taille I;CleTbl I;CleSP I", "CleCh",
     "IdxNom NomChamp;IdxSP CleSP;IdxTbl CleTbl"},
    {"Sid", "LstQField", "CleCh A;NomChamp S255;Type S25;Taille I;CleQry I", "CleCh",
     "IdxNom NomChamp;IdxQry CleQry"},
    {"Sid", "LstFltD",
     "CleCh A;Name S255;OpGrp S5;FieldName S255;Condition S10;Value S255;Sort S5;CleFlt I", "CleCh",
     "IdxFltM CleFlt;IdxCh CleCh"},
    {"Sid", "LstFltM", "CleFlt A;NomFiltre S255;Description S30;Default L;CleSrc I;CleDB I",
     "CleFlt", "IdxNom NomFiltre;IdxSrc CleSrc;IdxDB CleDB"},
    {"Sid", "LstIdxD", "CleIdx I;NomChamp S255;Sens S1;CleCh I", "CleIdx;NomChamp",
     "IdxCh CleCh;IdxIdx CleIdx"},
    {"Sid", "LstidxM", "CleIdx A;NomIndex S255;CleTbl I;Primaire L", "CleIdx",
     "IdxNom NomIndex;IdxTbl CleTbl"},
    {"Sid", "LstJoinD", "NomChampMaitre S255;NomChampDetail S255;CleJoin I",
     "CleJoin;NomChampMaitre;NomChampDetail", "IdxNom NomChampDetail;IdxJoin CleJoin"},
    {"Sid", "LstJoinM",
     "CleJoin A;NomJointure S255;Description M;CleSrc I;NomTblMaitre S255;NomTblDetail S255",
     "CleJoin", "IdxSrc CleSrc;IdxNom NomJointure"},
    {"Sid", "LstQry",
     "CleQry A;NomQuery S255;CleSrc I;Description M;SQL M;CleDB I;Expanded S1;Selected S1;"
     "Default L",
     "CleQry", "IdxDB CleDB;IdxSrc CleSrc;IdxNom NomQuery"},
    {"Sid", "LstSP", "CleSP A;NomSP S255;NomPhys S255;Description M;CleBD I;CleSrc I", "CleSP",
     "IdxDB CleBD;IdxSrc CleSrc;IdxNom NomSP"},
    {"Sid", "LstSrc",
     "CleSrc A;NomSrc S255;Description M;DateCreation D;DefaultSource L;Expanded S1;Selected S1",
     "CleSrc", ""},
    {"Sid", "CriterList", "No I;Name S255;OpGrp S5;FieldName S255;Condition S10;Value S255;Sort S5",
     "", ""},
    {"Sid", "LstData", "CleData A;NomDataSet S255;Type S25;Description M", "CleData", ""},
    {"Sid", "LstCommonField",
     "Name S255;Type S30;Range S10;Prompt S255;Description S255;DefaultValue S255;Prefix S255;"
     "Suffix S255;NulAuthorized L;EmptyAuthorized L;NewDocument S1",
     "Name", ""},
    {"Sid", "LstCustomField", "Name S255;Mask S255;SpaceChar S1;LiteralChar L", "Name", ""},
    {"Sid", "LstRecordField", "Name S255;ConnectedField S255;ConnectedSource S255", "Name", ""},
    {"Sid", "LstStandardField",
     "Name S255;CharType S30;NbrMinChar I;NbrMaxChar I;MaxValue S11;MinValue S11;"
     "KeepLastValue L;SpaceDeletion S10",
     "Name", ""},
    {"Sid", "LstDateField", "Name S255;Format S255;IncType S30;IncValue N;Increment L", "Name", ""},
    {"Sid", "LstTimeField", "Name S255;Format S255;IncType S30;IncValue N;Increment L", "Name", ""},
    {"Sid", "LstDate", "Nom S255;Format S255;TypeInc S30;Increment L;ValeurInc N", "Nom", ""},
    {"Sid", "LstTime", "Nom S255;Format S255;TypeInc S30;Increment L;ValeurInc N", "Nom", ""},
    {"Sid", "LstValueListField", "Name S255;StringList M", "Name", ""},
    {"Sid", "LstCalculatedField", "Name S255;StringList M", "Name", ""},
    {"Sid", "LstFilterNodes", "Expanded S1;SourceName S255", "", ""},
    {"Sid", "LstJoinNodes", "Expanded S1;SourceName S255", "", ""},
    {"Sid", "LstQueryNodes", "Expanded S1;SourceName S255", "", ""},
    {"Sid", "LstSPNodes", "Expanded S1;SourceName S255", "", ""},
    {"Sid", "LstTableNodes", "Expanded S1;SourceName S255", "", ""},
    {"IAS", "UsersTbl", "UserName S255;UserLock L;UserActiv L;UserDesc S255", "UserName", ""},
    {"IAS", "ProfilsTbl", "ProfilName S255;ProfilDesc M", "ProfilName", ""},
    {"IAS", "UsersProfilsTbl", "UserName S255;ProfilName S255", "UserName;ProfilName", ""},
    {"IAS", "ActionsTbl", "ActionName S255;ActionType I", "ActionName", ""},
    {"IAS", "ProfilsActionsTbl", "ActionName S255;ProfilName S255", "ActionName;ProfilName", ""},
    {"IAS", "ReportTbl", "ReportName S255;Comment S255", "ReportName", ""},
    {"IAS", "SearchTbl", "FileName S255;PathName S255;Size S255;Modified S255", "FileName;PathName",
     ""},
    {"IAS", "AuditReportTbl",
     "ReportName S255;FileName S255;Path S255;Image L;Variable L;DataBase L;Format L;Printer L",
     "ReportName;FileName;Path", ""},
    {"IAS", "BacRes", "JobName S255;BackupFile S255;Modified D;Size S255;Comment M", "JobName", ""},
    {"IAS", "Batch",
     "Index A;Name S255;Comment M;Parameter S255;Reference S255;Type S255;LastPrint T",
     "Index=Index", ""},
    {"IPA", "PrtAgtTbl", "JobNum A;Agent S255;JobName S255;Description S255;LastWriteTime S255",
     "JobNum=JobNum", ""},
    {"IPA", "TextFileTbl",
     "JobName S255;Location S255;FileType S255;LogFile S255;TriggerEvent S255;Notification S255;"
     "DocumentNameLnk S255;QuantityLnk S255;PrinterNameLnk S255;Activate L",
     "JobName", ""},
    {"IPA", "TFFixedJobTbl",
     "JobName S255;FieldName S255;VariableName S255;Type S255;Start S255;Length S255;Dec S255",
     "JobName;FieldName", ""},
    {"IPA", "TFDelimitedJobTbl",
     "JobName S255;FieldName S255;VariableName S255;Type S255;MaxLength S255;Dec S255",
     "JobName;FieldName", ""},
    {"IPA", "ChronicleTbl",
     "Name S255;Type S255;Typefilter S255;LastModified S255;ReportFile S255;Structure S255;"
     "Image L",
     "Name=Name", ""},
    {"IPA", "ChronicleVarTbl", "Index A;Name S255;Varname S255;Vartype S255;Verlength S255",
     "Index=Index", ""},
};

QString sqlType(const QString& code) {
    switch (code.at(0).toLatin1()) {
    case 'A':
    case 'I':
        return QStringLiteral("INTEGER");
    case 'S':
        return QStringLiteral("VARCHAR(%1)").arg(code.mid(1));
    case 'L':
        return QStringLiteral("BOOLEAN");
    case 'D':
        return QStringLiteral("DATE");
    case 'N':
        return QStringLiteral("DOUBLE");
    case 'T':
        return QStringLiteral("TIMESTAMP");
    default:
        return QStringLiteral("TEXT");
    }
}

QStringList split(const char* text) {
    // Without SkipEmptyParts an empty string would give one empty entry, and a table without a key
    // would seem to have one.
    return QString::fromLatin1(text).split(u';', Qt::SkipEmptyParts);
}

class WorkDatabasesTest : public ::testing::Test {
protected:
    // Gives "<missing>" while no error has been logged, which the tests take as the sign that no
    // table failed.
    static QString logText() {
        return QString::fromLatin1(vantu::testing::fileBytes(ErrorLogFileName()));
    }
    static int rows(const QString& alias, const QString& table) {
        QSqlDatabase db = OpenWorkDatabase(alias, QStringLiteral("test"));
        QSqlQuery q(db);
        // -1 stands for a table that cannot be read, so that a missing table does not pass for an
        // empty one.
        if (!q.exec(QStringLiteral("SELECT COUNT(*) FROM \"%1\"").arg(table)) || !q.next())
            return -1;
        return q.value(0).toInt();
    }
    static bool exec(const QString& alias, const QString& sql) {
        QSqlDatabase db = OpenWorkDatabase(alias, QStringLiteral("test"));
        QSqlQuery q(db);
        const bool ok = q.exec(sql);
        EXPECT_TRUE(ok) << sql.toStdString() << ": " << q.lastError().text().toStdString();
        return ok;
    }
    // Runs before the member home is destroyed, so that no connection to Sid is still open at that
    // point.
    void TearDown() override { CloseWorkDatabase(QStringLiteral("Sid")); }

    TempHome home;
};

} // namespace

TEST_F(WorkDatabasesTest, EveryTableHasTheColumnsAndKeysOfTheCatalogues) {
    if (!sqliteShellReady())
        GTEST_SKIP() << "sqlite3 is not installed";
    CreateWorkDatabases();
    // CreateWorkDatabases does not raise for a failing table, so the log is where one would show.
    EXPECT_EQ(logText(), "<missing>") << "no table fails";

    QStringList expectedTables[3];
    for (const TableSpec& t : Tables) {
        const QString alias = QString::fromLatin1(t.alias);
        const QString table = QString::fromLatin1(t.table);
        const QString file = WorkDatabaseFile(alias);
        SCOPED_TRACE(table.toStdString());
        expectedTables[alias == "Sid" ? 0 : alias == "IAS" ? 1 : 2].append(table);

        // Columns with their types, and the place of each in the primary key.
        QStringList keyColumns = split(t.key);
        QString keyName;
        // A key name hangs on the last key column only. "JobNum=JobNum" gives keyName JobNum, and
        // the entry is cut back to JobNum for the position lookup below.
        if (!keyColumns.isEmpty() && keyColumns.last().contains(u'=')) {
            keyName = keyColumns.last().section(u'=', 1);
            keyColumns.last() = keyColumns.last().section(u'=', 0, 0);
        }
        QStringList columns;
        bool numbered = false;
        for (const QString& column : split(t.columns)) {
            const QString name = column.section(u' ', 0, 0);
            const QString type = column.section(u' ', 1);
            numbered = numbered || type == "A";
            // pk is 0 outside the key and counts from 1 inside it, hence indexOf + 1. In LstJoinD,
            // CleJoin is the last column but gives "CleJoin|INTEGER|1", as it leads the key.
            columns.append(name + u'|' + sqlType(type) + u'|' +
                           QString::number(keyColumns.indexOf(name) + 1));
        }
        // The shell prints one row per line with | between the values, which is the form built
        // above.
        EXPECT_EQ(
            sqliteShell(
                file,
                QStringLiteral("SELECT name, type, pk FROM pragma_table_info('%1');").arg(table)),
            columns.join(u'\n'));

        // Secondary indexes, each on its column without regard to case; none else.
        QStringList indexes;
        // For LstTbl, "IdxDB CleDB" gives "LstTbl_IdxDB|CleDB|NOCASE".
        for (const QString& index : split(t.indexes))
            indexes.append(table + u'_' + index.section(u' ', 0, 0) + u'|' +
                           index.section(u' ', 1) + QStringLiteral("|NOCASE"));
        // The query orders by index name, while Tables lists the indexes in their order of
        // creation.
        indexes.sort();
        // origin 'c' keeps the indexes made by CREATE INDEX and leaves out those SQLite makes for
        // a primary key; x.key leaves out the row number stored with each entry.
        EXPECT_EQ(sqliteShell(file, QStringLiteral("SELECT l.name, x.name, x.coll FROM "
                                                   "pragma_index_list('%1') l, "
                                                   "pragma_index_xinfo(l.name) x WHERE "
                                                   "l.origin = 'c' AND x.key ORDER BY l.name;")
                                        .arg(table)),
                  indexes.join(u'\n'));

        const QString schema = sqliteShell(file, QStringLiteral(".schema \"%1\"").arg(table));
        EXPECT_EQ(schema.contains(QStringLiteral("AUTOINCREMENT")), numbered)
            << schema.toStdString();
        EXPECT_EQ(schema.contains(QStringLiteral("CONSTRAINT \"%1\" PRIMARY KEY").arg(keyName)),
                  !keyName.isEmpty())
            << schema.toStdString();
    }
    const char* aliases[] = {"Sid", "IAS", "IPA"};
    for (int i = 0; i < 3; ++i) {
        const QString file = WorkDatabaseFile(QString::fromLatin1(aliases[i]));
        QStringList found =
            sqliteShell(file, QStringLiteral(".tables"))
                .split(QRegularExpression(QStringLiteral("\\s+")), Qt::SkipEmptyParts);
        // SQLite's own table for the AUTOINCREMENT counters, not part of a definition.
        found.removeAll(QStringLiteral("sqlite_sequence"));
        // Sorted on both sides, as only the set of names matters and the shell lists them in its
        // own order.
        found.sort(Qt::CaseInsensitive);
        expectedTables[i].sort(Qt::CaseInsensitive);
        EXPECT_EQ(found, expectedTables[i]) << aliases[i];
    }
    // A name listed twice in TableNames would leave no trace in the files, as the second creation
    // replaces the first; the counts show it.
    EXPECT_EQ(TInitSID::TableNames().size(), 30);
    EXPECT_EQ(TAdmiInitIAS::TableNames().size(), 10);
    EXPECT_EQ(TPrintingSrvIniIPA::TableNames().size(), 6);
}

TEST_F(WorkDatabasesTest, TablesFilledInOneRunAreEmptyAfterTheNextStart) {
    CreateWorkDatabases();
    // Names with either extension reach the same table.
    EXPECT_TRUE(exec("Sid", "INSERT INTO \"" + WorkTableName("LstFltM.DB") +
                                "\" (NomFiltre) VALUES ('f')"));
    EXPECT_EQ(rows("Sid", WorkTableName("LstFltM.db")), 1);
    EXPECT_TRUE(exec("Sid", "INSERT INTO LstTbl (NomTable) VALUES ('t')"));
    EXPECT_TRUE(exec("IAS", "INSERT INTO UsersTbl (UserName) VALUES ('Admin')"));
    EXPECT_TRUE(exec("IAS", "INSERT INTO Batch (Name) VALUES ('a')"));
    // The batches now hold the numbers 1 and 2, so a counter that survived the restart would give
    // 3 below.
    EXPECT_TRUE(exec("IAS", "INSERT INTO Batch (Name) VALUES ('b')"));
    EXPECT_TRUE(exec("IPA", "INSERT INTO ChronicleVarTbl (Name) VALUES ('h')"));
    // Start-up replaces tables but does not clear the folder, so this file must outlive it and go
    // only at exit.
    vantu::testing::writeFile(WorkDatabaseFolder("Sid") + "/Stray.txt", "left over");
    CloseWorkDatabase("IAS");
    CloseWorkDatabase("IPA");

    // The run ended without its exit step; the next start finds the folders as they were.
    CreateWorkDatabases();
    EXPECT_EQ(rows("Sid", "LstFltM"), 0);
    EXPECT_EQ(rows("Sid", "LstTbl"), 0);
    EXPECT_EQ(rows("IAS", "UsersTbl"), 0);
    EXPECT_EQ(rows("IPA", "ChronicleVarTbl"), 0);
    // Batches are numbered from 1 again.
    EXPECT_TRUE(exec("IAS", "INSERT INTO Batch (Name) VALUES ('c')"));
    QSqlQuery q(OpenWorkDatabase("IAS", "test"));
    ASSERT_TRUE(q.exec("SELECT \"Index\" FROM Batch") && q.next());
    EXPECT_EQ(q.value(0).toInt(), 1);
    // Ends the read, so no statement is active when the exit step closes the connection.
    q.finish();
    EXPECT_TRUE(QFile::exists(WorkDatabaseFolder("Sid") + "/Stray.txt"));
    EXPECT_EQ(logText(), "<missing>");

    // The exit closes the connections still open on the databases and removes everything.
    RemoveWorkDatabases();
    for (const char* alias : {"Sid", "IAS", "IPA"})
        EXPECT_FALSE(QFileInfo::exists(WorkDatabaseFolder(alias))) << alias;
    // The user's folder had nothing else in it, so it goes too.
    EXPECT_FALSE(QFileInfo::exists(WorkDatabasesDir()));
    // The test did not close this connection after its last use; RemoveWorkDatabases did.
    EXPECT_FALSE(QSqlDatabase::contains("test"));
}

TEST_F(WorkDatabasesTest, ATableThatCannotBeCreatedIsLoggedAndTheOthersAreCreated) {
    CreateWorkDatabases();
    // Objects that are no tables stand where two tables belong: they cannot be deleted as
    // tables.
    EXPECT_TRUE(exec("Sid", "DROP TABLE LstFltM"));
    // DROP TABLE IF EXISTS refuses a view of that name instead of passing over it, which makes the
    // creation fail.
    EXPECT_TRUE(exec("Sid", "CREATE VIEW LstFltM AS SELECT 1 AS x"));
    EXPECT_TRUE(exec("IPA", "DROP TABLE ChronicleVarTbl"));
    EXPECT_TRUE(exec("IPA", "CREATE VIEW ChronicleVarTbl AS SELECT 1 AS x"));
    CloseWorkDatabase("Sid");
    CloseWorkDatabase("IPA");

    CreateWorkDatabases();
    const QString log = logText();
    const QString sidEntry = "Unit=STInitSID\r\nClassName=TInitSID\r\nMethodName=CreateTable\r\n"
                             "Info=Error loading table :LstFltM.DB\r\nException=EWorkDatabaseError"
                             "\r\nMessage=";
    // The unit is that of the shared base, while the class name comes from the subclass's
    // ClassName.
    const QString ipaEntry =
        "Unit=MVantuInit_Ge\r\nClassName=TPrintingSrvIniIPA\r\nMethodName=CreateTable\r\n"
        "Info=Error loading table :ChronicleVarTbl.db\r\nException=EWorkDatabaseError\r\n"
        "Message=";
    EXPECT_TRUE(log.contains(sidEntry)) << log.toStdString();
    EXPECT_TRUE(log.contains(ipaEntry)) << log.toStdString();
    EXPECT_EQ(log.count("Level=NonContinuable\r\n"), 2);
    EXPECT_EQ(log.count("Info="), 2);
    // LstFltD comes just before the failing table, LstIdxD just after it and LstData last, so the
    // loop went on to its end.
    for (const char* table : {"LstFltD", "LstIdxD", "LstData"})
        EXPECT_EQ(rows("Sid", table), 0) << table;
    for (const char* table : {"PrtAgtTbl", "ChronicleTbl"})
        EXPECT_EQ(rows("IPA", table), 0) << table;

    // A name with no definition (the comparison is exact) fails the same way.
    TInitSID().CreateTable("lsttbl.db");
    // The empty definition is refused before the DROP. SQLite ignores case in table names, so a
    // later check would have cost the existing LstTbl.
    EXPECT_TRUE(logText().contains("Info=Error loading table :lsttbl.db\r\n"));
    TAdmiInitIAS ias("IAS");
    TWorkTableDef def;
    def.Name = "Printers.db";
    ias.DefineTable(def);
    EXPECT_TRUE(def.Fields.isEmpty());
}

TEST_F(WorkDatabasesTest, SplashProgressAndFoldersThatCannotBeCreated) {
    int steps = 0;
    CreateSidDatabase([&] { ++steps; });
    EXPECT_EQ(steps, 32); // the folder, each of the 30 tables, and the end
    CloseWorkDatabase("Sid");

    // A file where the folder of IAS belongs: Sid is made, then the start-up stops.
    RemoveWorkDatabases();
    // mkpath cannot make a folder where a file has the name.
    vantu::testing::writeFile(WorkDatabaseFolder("IAS"), "in the way");
    try {
        CreateWorkDatabases();
        // Reached only when nothing was raised; without it the test would pass silently.
        ADD_FAILURE() << "no error";
    } catch (const EWorkDatabaseError& e) {
        EXPECT_EQ(QString::fromUtf8(e.what()), "Cannot create path " + WorkDatabaseFolder("IAS"));
    }
    // Sid comes first in the order and is complete; IPA comes after IAS and is never begun.
    EXPECT_EQ(rows("Sid", "LstTbl"), 0);
    EXPECT_FALSE(QFileInfo::exists(WorkDatabaseFile("IPA")));
}

TEST_F(WorkDatabasesTest, RemovalDeletesItsOwnFilesOnlyAndFollowsNoLink) {
    const QString outside = home.filePath("Outside");
    vantu::testing::writeFile(outside + "/Keep.txt", "keep");
    // Another user of the same data root.
    const QString other = home.filePath("WorkDatabases/4242/Sid/Sid.db");
    // It shares the parent folder that the exit step tries to remove last, so that folder must
    // survive.
    vantu::testing::writeFile(other, "theirs");

    CreateWorkDatabases();
    const QString sid = WorkDatabaseFolder("Sid");
    ASSERT_EQ(
        ::symlink(QFile::encodeName(outside + "/Keep.txt"), QFile::encodeName(sid + "/Link.txt")),
        0);
    // A link to a folder: following it would delete Keep.txt, and taking it for a subfolder would
    // leave it behind.
    ASSERT_EQ(::symlink(QFile::encodeName(outside), QFile::encodeName(sid + "/LinkDir")), 0);
    vantu::testing::writeFile(sid + "/Sub/Inner.txt", "inner");
    // A folder that is itself a link.
    ASSERT_TRUE(QDir(WorkDatabaseFolder("IPA")).removeRecursively());
    // The exit step must unlink this and leave the files in Outside alone, although the alias's
    // folder path now leads there.
    ASSERT_EQ(::symlink(QFile::encodeName(outside), QFile::encodeName(WorkDatabaseFolder("IPA"))),
              0);

    RemoveWorkDatabases();
    EXPECT_EQ(vantu::testing::fileBytes(outside + "/Keep.txt"), "keep");
    EXPECT_EQ(vantu::testing::fileBytes(other), "theirs");
    EXPECT_FALSE(QFileInfo::exists(sid + "/Sid.db"));
    // exists follows links and says false for a broken one, so isSymLink is asked about the link
    // itself.
    EXPECT_FALSE(QFileInfo(sid + "/Link.txt").isSymLink());
    EXPECT_FALSE(QFileInfo(sid + "/LinkDir").isSymLink());
    // The subfolder stays, and the folder with it.
    EXPECT_EQ(vantu::testing::fileBytes(sid + "/Sub/Inner.txt"), "inner");
    EXPECT_FALSE(QFileInfo(WorkDatabaseFolder("IPA")).isSymLink());
    EXPECT_FALSE(QFileInfo::exists(WorkDatabaseFolder("IAS")));
}

TEST_F(WorkDatabasesTest, JoinsShareAMasterFieldAndPasswordsAreNotCut) {
    CreateWorkDatabases();
    // The values follow the column order: master field, detail field, join number.
    EXPECT_TRUE(exec("Sid", "INSERT INTO LstJoinD VALUES ('Code', 'Code', 1)"));
    // The same pair in another join; a key without CleJoin would refuse it.
    EXPECT_TRUE(exec("Sid", "INSERT INTO LstJoinD VALUES ('Code', 'Code', 2)"));
    // The same master field in the same join with another detail field; a key of CleJoin and
    // NomChampMaitre alone would refuse it.
    EXPECT_TRUE(exec("Sid", "INSERT INTO LstJoinD VALUES ('Code', 'Ref', 2)"));
    // 200 characters, against the 15 declared for Login beside it; the whole text must come back.
    const QString stored(200, u'x');
    EXPECT_TRUE(exec("Sid", "INSERT INTO LstDB (MotPasse) VALUES ('" + stored + "')"));
    QSqlQuery q(OpenWorkDatabase("Sid", "test"));
    ASSERT_TRUE(q.exec("SELECT MotPasse FROM LstDB") && q.next());
    EXPECT_EQ(q.value(0).toString(), stored);
}

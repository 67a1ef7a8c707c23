// The SQL engines: a unixODBC data source (SQLite's ODBC driver) as an alias and by connection
// string, a Firebird database through the embedded engine, a SQLite file by connection string;
// their rows as isql and isql-fb print them, their keys and indexes, and the connection strings
// the layer refuses.
#include "EnginesTestSupport.h"
#include "TablestoreTestEnv.h"

#include "platform/testing/Command.h"
#include "platform/testing/Peer.h"
#include "tablestore/STEngine.h"

#include <QDir>
#include <QFileInfo>
#include <QSqlQuery>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace vantu;
using namespace vantu::tablestore;
using namespace vantu::tablestore::testing;
using vantu::testing::peerReady;
using vantu::testing::runCommand;
using vantu::testing::shellQuoted;

namespace {

class EngineSqlTest : public TablestoreTest {};

// The rows isql prints for a statement on the tests' data source, "|" between values.
QStringList isqlRows(const std::string& Statement) {
    const std::string out = runCommand("echo " + shellQuoted(Statement) + " | isql " +
                                       OdbcDataSource + " -b -d'|' 2>&1");
    QStringList rows;
    for (const QString& line : linesOf(out)) {
        if (line.trimmed().isEmpty() || line.startsWith(QLatin1String("SQLRowCount")))
            continue;
        QStringList values = line.trimmed().split(QLatin1Char('|'));
        for (QString& value : values) {
            bool number = false;
            const double d = value.toDouble(&number);
            if (number && value.contains(QLatin1Char('.')))
                value = QString::number(d, 'g', 15);
        }
        rows << values.join(QLatin1Char('|'));
    }
    return rows;
}

TEST_F(EngineSqlTest, AnOdbcDataSourceIsAnAliasAndAConnectionString) {
    REQUIRE_PEER(!odbcDatabase().isEmpty(), "sqlite3");
    REQUIRE_PEER("isql");
    TEngineConnection alias;
    alias.AliasName = QString::fromLatin1(OdbcDataSource);
    ASSERT_TRUE(alias.Open()) << alias.LastError().toStdString();
    EXPECT_EQ(alias.Kind(), dbtODBC);
    EXPECT_TRUE(alias.TableNames(QString(), false).contains("Parts"));
    const QStringList expected = isqlRows("SELECT ID, NAME, QTY, PRICE FROM Parts ORDER BY ID");
    ASSERT_EQ(expected.size(), 3) << expected.join('\n').toStdString();
    QString name;
    ASSERT_TRUE(alias.PrepareTable("parts", name)) << alias.LastError().toStdString();
    // isql prints a null as nothing
    QStringList rows = rowsOf(alias, "SELECT ID, NAME, QTY, PRICE FROM " + name + " ORDER BY ID");
    for (QString& row : rows)
        row.replace(QLatin1String("NULL"), QString());
    EXPECT_EQ(rows, expected);
    std::vector<TColumnDef> columns;
    std::vector<TIndexDesc> indexes;
    ASSERT_TRUE(alias.DescribeTable("Parts", columns, indexes)) << alias.LastError().toStdString();
    ASSERT_EQ(columns.size(), 4u);
    EXPECT_EQ(columns[1].Name, "NAME");
    ASSERT_FALSE(indexes.empty());
    EXPECT_EQ(indexes[0].Fields, QStringList{"ID"});
    EXPECT_TRUE(indexes[0].Options.contains("ixPrimary"));

    // the same source by connection string, its login items braced
    TEngineConnection byString;
    byString.Ado = true;
    byString.ConnectionString = QStringLiteral("DSN=%1;User ID=me;Password={a;b}}c}")
                                    .arg(QString::fromLatin1(OdbcDataSource));
    ASSERT_TRUE(byString.Open()) << byString.LastError().toStdString();
    EXPECT_EQ(byString.Kind(), dbtADO);
    EXPECT_EQ(rowsOf(byString, "SELECT NAME FROM Parts WHERE ID = 3"),
              QStringList{"O'Brien washer"});
}

// An Oracle database is reached through the ODBC data source its server name names, with the
// login as ODBC items.
TEST_F(EngineSqlTest, AnOracleServerIsTheOdbcDataSourceOfThatName) {
    REQUIRE_PEER(!odbcDatabase().isEmpty(), "sqlite3");
    REQUIRE_PEER("isql");
    TEngineConnection connection;
    connection.DriverName = QStringLiteral("ORACLE");
    connection.Params =
        QStringList{QStringLiteral("SERVER NAME=") + OdbcDataSource,
                    QStringLiteral("USER NAME=scott"), QStringLiteral("PASSWORD=ti;ger")};
    ASSERT_TRUE(connection.Open()) << connection.LastError().toStdString();
    EXPECT_EQ(connection.Kind(), dbtOracle);
    EXPECT_EQ(connection.Location(), OdbcDataSource);
    QString name;
    ASSERT_TRUE(connection.PrepareTable("PARTS", name)) << connection.LastError().toStdString();
    QStringList rows = rowsOf(connection, "SELECT ID, NAME FROM " + name + " ORDER BY ID");
    EXPECT_EQ(rows, isqlRows("SELECT ID, NAME FROM Parts ORDER BY ID"));

    TEngineConnection missing;
    missing.DriverName = QStringLiteral("ORACLE");
    missing.Params = QStringList{QStringLiteral("SERVER NAME=NoSuchSource")};
    EXPECT_FALSE(missing.Open());
    EXPECT_FALSE(missing.LastError().isEmpty());
}

// An Oracle database may hold an ODBC connection string instead: a data source or a driver with
// its items, the login given apart; a string naming neither is refused without its password.
TEST_F(EngineSqlTest, AnOracleServerMayBeAnOdbcConnectionString) {
    REQUIRE_PEER(!odbcDatabase().isEmpty(), "sqlite3");
    REQUIRE_PEER("isql");
    struct Case {
        QString server;
        bool opens;
    };
    const Case cases[] = {
        {QStringLiteral("DSN=") + OdbcDataSource, true},
        {"Driver=SQLite3;Database=" + odbcDatabase(), true},
        {"Driver={SQLite3};Database={" + odbcDatabase() + "}", true},
        {QStringLiteral("Database=x.db;PWD=s3cret"), false},
        {QStringLiteral("Driver=NoSuchDriver;Database=x.db"), false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.server.toStdString());
        TEngineConnection connection;
        connection.DriverName = QStringLiteral("ORACLE");
        connection.Params =
            QStringList{QStringLiteral("SERVER NAME=") + c.server,
                        QStringLiteral("USER NAME=scott"), QStringLiteral("PASSWORD=ti;ger")};
        ASSERT_EQ(connection.Open(), c.opens) << connection.LastError().toStdString();
        if (!c.opens) {
            EXPECT_FALSE(connection.LastError().isEmpty());
            EXPECT_FALSE(connection.LastError().contains("s3cret"));
            EXPECT_FALSE(connection.LastError().contains("ti;ger"));
            continue;
        }
        EXPECT_EQ(connection.Kind(), dbtOracle);
        EXPECT_TRUE(connection.TableNames(QString(), false).contains("Parts"));
        QString name;
        ASSERT_TRUE(connection.PrepareTable("PARTS", name)) << connection.LastError().toStdString();
        EXPECT_EQ(rowsOf(connection, "SELECT ID, NAME FROM " + name + " ORDER BY ID"),
                  isqlRows("SELECT ID, NAME FROM Parts ORDER BY ID"));
    }
}

// Qt's ODBC driver reads a database name holding ".dsn" as a file data source and one holding
// "DRIVER=" or "SERVER=" as a whole connection string: a password with those words, or with
// the signs of a connection string, still opens the data source.
TEST_F(EngineSqlTest, APasswordWithTheWordsOfAConnectionStringStillLogsIn) {
    REQUIRE_PEER(!odbcDatabase().isEmpty(), "sqlite3");
    REQUIRE_PEER("isql");
    const QStringList servers{QString::fromLatin1(OdbcDataSource),
                              QStringLiteral("DSN=") + OdbcDataSource,
                              "Driver=SQLite3;Database=" + odbcDatabase()};
    const QStringList passwords{"Pass.dsn1", "x;SERVER=y", "p}w{;DRIVER=z"};
    const QStringList expected = isqlRows("SELECT ID, NAME FROM Parts ORDER BY ID");
    for (const QString& server : servers)
        for (const QString& password : passwords) {
            SCOPED_TRACE((server + " / " + password).toStdString());
            TEngineConnection connection;
            connection.DriverName = QStringLiteral("ORACLE");
            connection.Params = QStringList{QStringLiteral("SERVER NAME=") + server,
                                            QStringLiteral("USER NAME=scott.dsn"),
                                            QStringLiteral("PASSWORD=") + password};
            ASSERT_TRUE(connection.Open()) << connection.LastError().toStdString();
            QString name;
            ASSERT_TRUE(connection.PrepareTable("PARTS", name));
            EXPECT_EQ(rowsOf(connection, "SELECT ID, NAME FROM " + name + " ORDER BY ID"),
                      expected);
        }
}

TEST_F(EngineSqlTest, ASqliteFileByConnectionStringOpensReadOnlyWithItsIndexes) {
    REQUIRE_PEER(!odbcDatabase().isEmpty(), "sqlite3");
    TEngineConnection connection;
    connection.Ado = true;
    connection.ConnectionString = "Provider=QSQLITE;Data Source=" + odbcDatabase();
    ASSERT_TRUE(connection.Open()) << connection.LastError().toStdString();
    QSqlQuery write(connection.Database());
    EXPECT_FALSE(write.exec("DELETE FROM Parts")); // the layer only reads
    EXPECT_EQ(rowsOf(connection, "SELECT COUNT(*) FROM Parts"), QStringList{"3"});
    std::vector<TColumnDef> columns;
    std::vector<TIndexDesc> indexes;
    ASSERT_TRUE(connection.DescribeTable("PARTS", columns, indexes));
    QStringList types;
    for (const TColumnDef& c : columns)
        types << FieldTypeName(c.Type);
    EXPECT_EQ(types, (QStringList{"ftInteger", "ftString", "ftInteger", "ftFloat"}));
    EXPECT_EQ(columns[1].Size, 20);
    ASSERT_EQ(indexes.size(), 2u);
    EXPECT_TRUE(indexes[0].Name.isEmpty()); // the row number key
    EXPECT_EQ(indexes[0].Fields, QStringList{"ID"});
    EXPECT_EQ(indexes[1].Name, "PartsName");
    EXPECT_EQ(indexes[1].Fields, QStringList{"NAME"});
    EXPECT_EQ(indexes[1].Options, QStringList{"ixUnique"});
}

TEST_F(EngineSqlTest, ConnectionStringsOfOtherProvidersAreRefused) {
    for (const char* text : {"Provider=SQLOLEDB;Data Source=server;Initial Catalog=x",
                             "Provider=MSDAORA;Data Source=x", "Data Source=/tmp/x.db", ""}) {
        SCOPED_TRACE(text);
        TEngineConnection connection;
        connection.Ado = true;
        connection.ConnectionString = QString::fromLatin1(text);
        EXPECT_FALSE(connection.Open());
        EXPECT_FALSE(connection.LastError().isEmpty());
    }
    TEngineConnection none;
    none.DriverName = QStringLiteral("MSSQL");
    EXPECT_FALSE(none.Open());
    EXPECT_FALSE(none.LastError().isEmpty());
    TEngineConnection unknown;
    unknown.AliasName = QStringLiteral("NoSuchAlias");
    EXPECT_FALSE(unknown.Open());
}

// A Firebird database made by isql-fb with the embedded engine, which our connection opens
// the same way: a plain path, no server.
class FirebirdTest : public EngineSqlTest {
protected:
    void SetUp() override {
        ASSERT_TRUE(dir.isValid());
        // the engine's lock files go to a folder of the test
        qputenv("FIREBIRD_LOCK", dir.filePath("lock").toUtf8());
        database = dir.filePath("stock.fdb");
    }
    // Runs statements with isql-fb; its output.
    std::string isql(const std::string& Statements, bool Create = false) {
        return isqlFb(database, dir.filePath("lock"), Statements, Create);
    }
    QTemporaryDir dir;
    QString database;
};

TEST_F(FirebirdTest, AnInterbaseDatabaseThroughTheEmbeddedEngine) {
    REQUIRE_PEER("isql-fb");
    const std::string made = isql(
        "CREATE TABLE STOCK (CODE VARCHAR(20) NOT NULL PRIMARY KEY, QTY INTEGER, WHEN_ DATE);\n"
        "INSERT INTO STOCK VALUES ('A-1', 12, '2024-02-29');\n"
        "INSERT INTO STOCK VALUES ('B-2', NULL, '1999-12-31');\nCOMMIT;\n",
        true);
    ASSERT_TRUE(QFileInfo::exists(database)) << made;
    // isql-fb's rows (read first: the embedded engine keeps the file to one process), one value a
    // line
    const QStringList printed = linesOf(isql("SET LIST ON;\nSELECT * FROM STOCK ORDER BY CODE;\n"));
    QStringList expected;
    QStringList row;
    for (const QString& line : printed) {
        const QString value = line.section(QLatin1Char(' '), 1).trimmed();
        if (line.startsWith(QLatin1String("CODE")) && !row.isEmpty()) {
            expected << row.join('|');
            row.clear();
        }
        if (!line.trimmed().isEmpty())
            row << (value == QLatin1String("<null>") ? QStringLiteral("NULL") : value);
    }
    expected << row.join('|');
    TEngineConnection connection;
    connection.DriverName = QStringLiteral("INTRBASE");
    connection.Params =
        QStringList{QStringLiteral("SERVER NAME=") + database, QStringLiteral("USER NAME=SYSDBA"),
                    QStringLiteral("PASSWORD=masterkey")};
    ASSERT_TRUE(connection.Open()) << connection.LastError().toStdString();
    EXPECT_EQ(connection.Kind(), dbtInterbase);
    EXPECT_EQ(connection.TableNames(QString(), false), QStringList{"STOCK"});
    QString name;
    ASSERT_TRUE(connection.PrepareTable("stock", name));
    EXPECT_EQ(rowsOf(connection, "SELECT * FROM " + name + " ORDER BY CODE"), expected);
    EXPECT_EQ(expected, (QStringList{"A-1|12|2024-02-29", "B-2|NULL|1999-12-31"}));
    std::vector<TColumnDef> columns;
    std::vector<TIndexDesc> indexes;
    ASSERT_TRUE(connection.DescribeTable("STOCK", columns, indexes));
    ASSERT_EQ(columns.size(), 3u);
    EXPECT_EQ(FieldTypeName(columns[0].Type), "ftString");
    EXPECT_EQ(columns[0].Size, 20);
    EXPECT_EQ(FieldTypeName(columns[2].Type), "ftDate");
    ASSERT_EQ(indexes.size(), 1u);
    EXPECT_TRUE(indexes[0].Name.startsWith("RDB$PRIMARY")) << indexes[0].Name.toStdString();
    EXPECT_EQ(indexes[0].Fields, QStringList{"CODE"});
}

} // namespace

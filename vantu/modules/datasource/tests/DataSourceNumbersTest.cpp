// The floating-point numbers of the record grids as the user's locale writes them: over a table
// sqlite3 wrote, read by Qt's SQLite driver and by SQLite's ODBC driver, and one isql-fb wrote,
// read by Qt's Firebird driver, in a grid with the record cells, each compared with what the
// engine's own tool prints.
#include "vantu/modules/tests/RecordsTestEnv.h"

#include "platform/testing/QtPrinters.h"
#include "platform/text/FormatSettings.h"
#include "vantu/modules/datasource/MDataSourcePages.h"

#include <QDir>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlQueryModel>
#include <QStyledItemDelegate>
#include <QTableView>

namespace vantu::modules::testing {
namespace {

using vantu::modules::datasource::TRecordDelegate;

constexpr const char* PriceRows =
    "CREATE TABLE Prices (Id INTEGER PRIMARY KEY, Amount REAL, Cost NUMERIC(10,2));"
    "INSERT INTO Prices VALUES (1, 2777820.0, 2.5), (2, 150400000.0, 1234.25),"
    " (3, 0.5, -3.75), (4, -1234.125, 0.1), (5, 3.0E-4, 100);";

// German numbers: a comma before the decimals.
TFormatSettings german() {
    TFormatSettings s;
    s.DecimalSeparator = u',';
    s.ThousandSeparator = u'.';
    return s;
}

class RecordNumbers : public RecordsTest {
protected:
    // What the grid's cells show in the column of that caption, row by row.
    static QStringList shown(QSqlQueryModel& Rows, const QString& Caption) {
        QTableView grid;
        grid.setModel(&Rows);
        TRecordDelegate cells(&grid);
        QStringList texts;
        for (int c = 0; c < Rows.columnCount(); ++c) {
            if (Rows.headerData(c, Qt::Horizontal).toString() != Caption)
                continue;
            for (int r = 0; r < Rows.rowCount(); ++r) {
                struct TOpen : QStyledItemDelegate {
                    static QString text(const QStyledItemDelegate& D, const QModelIndex& I) {
                        QStyleOptionViewItem option;
                        (D.*(&TOpen::initStyleOption))(&option, I);
                        return option.text;
                    }
                };
                texts << TOpen::text(cells, Rows.index(r, c));
            }
        }
        return texts;
    }
    // sqlite3's printing of a column with 15 significant digits, in German.
    QStringList printed(const QString& File, const QString& Column) {
        QStringList texts;
        for (QString text :
             runSqlite(File, "SELECT printf('%.15g', " + Column + ") FROM Prices ORDER BY Id")
                 .split('\n'))
            texts << text.replace(u'.', u',');
        return texts;
    }
};

// The databases the grids read the prices from, each with the peer that prints them.
enum class TEngine { Sqlite, Odbc, Firebird };

struct TEngineCase {
    const char* Name;
    TEngine Engine;
};

class NumbersByEngine : public RecordNumbers, public ::testing::WithParamInterface<TEngineCase> {
protected:
    // The lock folder of Firebird's embedded engine, one for the whole program: the engine in
    // this process keeps the one it was first given.
    static QString firebirdLock() {
        static QTemporaryDir lock;
        return lock.path();
    }
    // Runs statements with isql-fb on the database File; what it prints.
    static QString isqlFb(const QString& File, const QString& Statements, bool Create = false) {
        const QString script = QDir(firebirdLock()).filePath("isql.sql");
        vantu::testing::writeFile(script, ((Create ? "CREATE DATABASE '" : "CONNECT '") + File +
                                           "' USER 'SYSDBA';\n" + Statements)
                                              .toUtf8());
        const auto run = vantu::testing::runProgram("isql-fb", {"-q", "-i", script});
        EXPECT_EQ(run.exitCode, 0) << run.err.toStdString();
        return QString::fromUtf8(run.out);
    }
    // isql-fb's listing of Column by Id, in German: a scaled number as it prints it (its
    // declared decimals), a floating one without the zeros it pads the digits with.
    static QStringList listed(const QString& File, const QString& Column, bool Scaled) {
        QStringList texts;
        for (const QString& line :
             isqlFb(File, "SET LIST ON;\nSELECT " + Column + " FROM PRICES ORDER BY ID;\n")
                 .split(u'\n')) {
            if (!line.startsWith(Column))
                continue;
            QString text = line.mid(Column.size()).trimmed();
            if (!Scaled && text.contains(u'.')) {
                while (text.endsWith(u'0'))
                    text.chop(1);
                if (text.endsWith(u'.'))
                    text.chop(1);
            }
            texts << text.replace(u'.', u',');
        }
        return texts;
    }
};

// Each driver's numbers as the user's locale writes them, compared with the texts the engine's
// own tool prints: without declared decimals (Qt's SQLite driver, SQLite's ODBC driver, and
// Firebird's floating columns, which declare 0) up to 15 significant digits and no exponent;
// with them (Firebird's NUMERIC(10,2)) as many decimals.
TEST_P(NumbersByEngine, ReadAsTheLocaleWritesThem) {
    const QString name = QStringLiteral("prices");
    const ScopedFormatSettings locale(german());
    {
        QSqlDatabase connection;
        QList<std::pair<QString, QStringList>> expected;
        switch (GetParam().Engine) {
        case TEngine::Sqlite:
            runSqlite(db, PriceRows);
            connection = QSqlDatabase::addDatabase("QSQLITE", name);
            connection.setDatabaseName(db);
            for (const char* column : {"Amount", "Cost"})
                expected.append({column, printed(db, column)});
            break;
        case TEngine::Odbc: {
            REQUIRE_PEER(odbcReady(), "libsqliteodbc");
            const QString file = OdbcSource::instance().database();
            runSqlite(file, "DROP TABLE IF EXISTS Prices;" + QString::fromLatin1(PriceRows));
            connection = QSqlDatabase::addDatabase("QODBC", name);
            connection.setDatabaseName("VantuRecords");
            for (const char* column : {"Amount", "Cost"})
                expected.append({column, printed(file, column)});
            break;
        }
        case TEngine::Firebird: {
            REQUIRE_PEER("isql-fb");
            qputenv("FIREBIRD_LOCK", QFile::encodeName(firebirdLock()));
            const QString file = QDir(firebirdLock()).filePath("prices.fdb");
            QFile::remove(file);
            isqlFb(file,
                   "CREATE TABLE PRICES (ID INTEGER NOT NULL PRIMARY KEY,"
                   " AMOUNT DOUBLE PRECISION, COST NUMERIC(10,2), RATE FLOAT);\n"
                   "INSERT INTO PRICES VALUES (1, 2777820.0, 2.5, 0.5);\n"
                   "INSERT INTO PRICES VALUES (2, 150400000.0, 1234.25, 0.25);\n"
                   "INSERT INTO PRICES VALUES (3, 0.5, -3.75, 1.5);\n"
                   "INSERT INTO PRICES VALUES (4, -1234.125, 0.1, 2);\n"
                   "INSERT INTO PRICES VALUES (5, 3.0E-4, 100, 0.125);\nCOMMIT;\n",
                   true);
            // Read before the connection opens: the embedded engine keeps the file to one
            // process.
            expected = {{"AMOUNT", listed(file, "AMOUNT", false)},
                        {"COST", listed(file, "COST", true)},
                        {"RATE", listed(file, "RATE", false)}};
            connection = QSqlDatabase::addDatabase("QIBASE", name);
            connection.setDatabaseName(file);
            connection.setUserName("SYSDBA");
            connection.setPassword("masterkey");
            break;
        }
        }
        ASSERT_TRUE(connection.open()) << connection.lastError().text().toStdString();
        QSqlQueryModel rows;
        rows.setQuery(QSqlQuery("SELECT * FROM Prices ORDER BY Id", connection));
        for (const auto& [column, texts] : expected) {
            ASSERT_EQ(5, texts.size()) << column.toStdString();
            const QStringList cells = shown(rows, column);
            EXPECT_EQ(texts, cells) << column.toStdString();
            for (const QString& cell : cells)
                EXPECT_FALSE(cell.contains(u'e', Qt::CaseInsensitive)) << cell.toStdString();
        }
    }
    QSqlDatabase::removeDatabase(name);
}

INSTANTIATE_TEST_SUITE_P(Engines, NumbersByEngine,
                         ::testing::Values(TEngineCase{"Sqlite", TEngine::Sqlite},
                                           TEngineCase{"Odbc", TEngine::Odbc},
                                           TEngineCase{"Firebird", TEngine::Firebird}),
                         [](const ::testing::TestParamInfo<TEngineCase>& Info) {
                             return std::string(Info.param.Name);
                         });

} // namespace
} // namespace vantu::modules::testing

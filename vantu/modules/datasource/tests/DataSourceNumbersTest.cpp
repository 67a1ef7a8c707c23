// The floating-point numbers of the record grids as the user's locale writes them: over a table
// sqlite3 wrote, read by Qt's SQLite driver and by SQLite's ODBC driver, in a grid with the
// record cells, each compared with sqlite3's own printing.
#include "vantu/modules/tests/RecordsTestEnv.h"

#include "platform/testing/QtPrinters.h"
#include "platform/text/FormatSettings.h"
#include "vantu/modules/datasource/MDataSourcePages.h"

#include <QSqlDatabase>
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

// Qt's SQLite driver gives no decimals of its own: up to 15 significant digits, no exponent.
TEST_F(RecordNumbers, ASqliteTablesNumbersReadAsTheLocaleWritesThem) {
    runSqlite(db, PriceRows);
    const ScopedFormatSettings locale(german());
    {
        QSqlDatabase connection = QSqlDatabase::addDatabase("QSQLITE", "prices");
        connection.setDatabaseName(db);
        ASSERT_TRUE(connection.open());
        QSqlQueryModel rows;
        rows.setQuery(QSqlQuery("SELECT Id, Amount FROM Prices ORDER BY Id", connection));
        const QStringList amounts = shown(rows, "Amount");
        EXPECT_EQ(printed(db, "Amount"), amounts);
        for (const QString& amount : amounts)
            EXPECT_FALSE(amount.contains(u'e', Qt::CaseInsensitive)) << amount.toStdString();
    }
    QSqlDatabase::removeDatabase("prices");
}

// Through SQLite's ODBC driver, which declares no decimals for the columns of an answer: the
// same texts as sqlite3 prints, in the real and in the NUMERIC(10,2) column.
TEST_F(RecordNumbers, AnOdbcTablesNumbersReadAsTheLocaleWritesThem) {
    REQUIRE_PEER(odbcReady(), "libsqliteodbc");
    const QString file = OdbcSource::instance().database();
    runSqlite(file, "DROP TABLE IF EXISTS Prices;" + QString::fromLatin1(PriceRows));
    const ScopedFormatSettings locale(german());
    {
        QSqlDatabase connection = QSqlDatabase::addDatabase("QODBC", "odbcprices");
        connection.setDatabaseName("VantuRecords");
        ASSERT_TRUE(connection.open());
        QSqlQueryModel rows;
        rows.setQuery(QSqlQuery("SELECT Id, Amount, Cost FROM Prices ORDER BY Id", connection));
        for (const char* column : {"Amount", "Cost"})
            EXPECT_EQ(printed(file, column), shown(rows, column)) << column;
    }
    QSqlDatabase::removeDatabase("odbcprices");
}

} // namespace
} // namespace vantu::modules::testing

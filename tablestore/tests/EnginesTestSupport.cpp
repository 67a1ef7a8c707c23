/*
 * Lets the engine tests compare what a connection reads with what outside programs print. Files
 * and databases are written by python3, isql-fb or sqlite3, and rowsOf turns query results into
 * the same text form that the Python function canonical gives. An environment registered at load
 * time also prepares an ODBC data source before the first test, and odbcDatabase tells whether
 * that worked.
 */
#include "EnginesTestSupport.h"

#include "platform/testing/Command.h"
#include "platform/testing/PrivateOdbc.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace vantu::tablestore::testing {

// Has to stay in step with rowsOf, or equal values will compare as different. The order of the
// tests matters: in Python bool is a kind of int and datetime a kind of date, so the narrower type
// is asked first. A float 12.0 prints as 12, and 0.25 stays 0.25.
const char* const PythonCanonical = R"(
import datetime, decimal
def canonical(v):
    if v is None: return 'NULL'
    if isinstance(v, bool): return '1' if v else '0'
    if isinstance(v, int): return str(v)
    if isinstance(v, (float, decimal.Decimal)):
        f = float(v)
        return str(int(f)) if f == int(f) and abs(f) < 1e15 else format(f, '.15g')
    if isinstance(v, datetime.datetime): return v.strftime('%Y-%m-%d %H:%M:%S')
    if isinstance(v, datetime.date): return v.isoformat()
    if isinstance(v, datetime.time): return v.strftime('%H:%M:%S')
    return str(v).rstrip()
def line(values): return '|'.join(canonical(v) for v in values)
)";

QString writeFile(const QString& Path, const QByteArray& Bytes) {
    QDir().mkpath(QFileInfo(Path).path());
    QFile file(Path);
    EXPECT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate)) << Path.toStdString();
    file.write(Bytes);
    return Path;
}

std::string python(const std::string& Program, const QStringList& Arguments) {
    using vantu::testing::shellQuoted;
    // Each argument is quoted on its own, so blanks and quotes reach the program intact. Errors
    // are merged into the output, which makes a Python traceback show up in the comparison.
    std::string command = "/usr/bin/python3 -c " + shellQuoted(Program);
    for (const QString& argument : Arguments)
        command += " " + shellQuoted(argument.toStdString());
    return vantu::testing::runCommand(command + " 2>&1");
}

std::string isqlFb(const QString& Database, const QString& LockFolder,
                   const std::string& Statements, bool Create) {
    using vantu::testing::shellQuoted;
    // The script goes into the lock folder and replaces that of the call before. Its first line
    // creates or connects to the database, so Statements must not do so again.
    const QString script =
        writeFile(QDir(LockFolder).filePath(QStringLiteral("isql.sql")),
                  QByteArray::fromStdString(
                      (Create ? "CREATE DATABASE '" + Database.toStdString() + "' USER 'SYSDBA';\n"
                              : "CONNECT '" + Database.toStdString() + "' USER 'SYSDBA';\n") +
                      Statements));
    // The variable is set for this one command and does not leak into the test process.
    return vantu::testing::runCommand("FIREBIRD_LOCK=" + shellQuoted(LockFolder.toStdString()) +
                                      " isql-fb -q -i " + shellQuoted(script.toStdString()) +
                                      " 2>&1");
}

QStringList linesOf(const std::string& Output) {
    // "a\nb\n" splits into "a", "b" and an empty text, and only that last one is dropped. Empty
    // output gives an empty list, while blank lines in the middle stay.
    QStringList lines = QString::fromStdString(Output).split(QLatin1Char('\n'));
    if (!lines.isEmpty() && lines.last().isEmpty())
        lines.removeLast();
    return lines;
}

QStringList rowsOf(TEngineConnection& Connection, const QString& Statement) {
    QStringList rows;
    QSqlQuery query(Connection.Database());
    if (!query.exec(Statement)) {
        // The test fails here but goes on with an empty list, so a comparison after it will fail
        // as well.
        ADD_FAILURE() << Statement.toStdString() << ": " << query.lastError().text().toStdString();
        return rows;
    }
    while (query.next()) {
        QStringList values;
        for (int i = 0; i < query.record().count(); ++i) {
            const QVariant v = query.value(i);
            // Null is asked first, because a null value still carries its column's type and would
            // otherwise print as 0 or as empty text.
            if (v.isNull()) {
                values << QStringLiteral("NULL");
            } else if (v.typeId() == QMetaType::Double) {
                const double d = v.toDouble();
                // Whole numbers below 1e15 lose their decimal part: 12.0 gives "12" and 0.1 gives
                // "0.1", as in canonical.
                values << (d == static_cast<double>(static_cast<long long>(d)) && std::abs(d) < 1e15
                               ? QString::number(static_cast<long long>(d))
                               : QString::number(d, 'g', 15));
            } else if (v.typeId() == QMetaType::QDate) {
                values << v.toDate().toString(Qt::ISODate);
            } else if (v.typeId() == QMetaType::QDateTime) {
                values << v.toDateTime().toString(QStringLiteral("yyyy-MM-dd hh:mm:ss"));
            } else if (v.typeId() == QMetaType::Bool) {
                values << (v.toBool() ? QStringLiteral("1") : QStringLiteral("0"));
            } else {
                QString text = v.toString();
                // Fixed-width columns can come padded with blanks, which canonical strips too.
                while (text.endsWith(QLatin1Char(' ')))
                    text.chop(1);
                values << text;
            }
        }
        rows << values.join(QLatin1Char('|'));
    }
    return rows;
}

QStringList tableRows(TEngineConnection& Connection, const QString& Table) {
    QString name;
    if (!Connection.PrepareTable(Table, name)) {
        ADD_FAILURE() << Table.toStdString() << ": " << Connection.LastError().toStdString();
        return {};
    }
    return rowsOf(Connection, QStringLiteral("SELECT * FROM ") + name);
}

} // namespace vantu::tablestore::testing

namespace vantu::tablestore::testing {

namespace {

QString g_odbcDatabase;

class OdbcEnvironment : public ::testing::Environment {
public:
    void SetUp() override {
        if (!m_dir.isValid())
            return;
        const QString db = m_dir.filePath("parts.db");
        // The rows hold a null quantity, a whole and a fractional price, and a name with an
        // apostrophe, doubled here as SQL wants it.
        const std::string out = vantu::testing::runCommand(
            "sqlite3 " + vantu::testing::shellQuoted(db.toStdString()) + " " +
            vantu::testing::shellQuoted(
                "CREATE TABLE Parts (ID INTEGER PRIMARY KEY, NAME VARCHAR(20), QTY INTEGER,"
                " PRICE REAL);"
                "CREATE UNIQUE INDEX PartsName ON Parts(NAME);"
                "INSERT INTO Parts VALUES (1, 'bolt', 100, 0.25), (2, 'nut', NULL, 0.1),"
                " (3, 'O''Brien washer', 7, 12);") +
            " 2>&1");
        if (!QFileInfo::exists(db))
            return;
        // The path is published only when the data source is set up too, so a non-empty
        // odbcDatabase means both steps worked.
        if (vantu::testing::usePrivateOdbc({{QString::fromLatin1(OdbcDataSource), db}}))
            g_odbcDatabase = db;
    }

private:
    QTemporaryDir m_dir;
};

// Registered during static initialisation, ahead of the test run. GoogleTest takes ownership of
// the object, so nothing deletes it here, and its temporary folder outlives the tests that use the
// database.
const auto* const odbcEnvironment = ::testing::AddGlobalTestEnvironment(new OdbcEnvironment);

} // namespace

QString odbcDatabase() {
    return g_odbcDatabase;
}

} // namespace vantu::tablestore::testing

#pragma once

#include "platform/testing/QtPrinters.h"
#include "tablestore/STEngine.h"

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <string>

// What the engine tests share: files written by outside tools, and the rows of a table as
// canonical text lines that the peers' printouts are compared with.
namespace vantu::tablestore::testing {

// Writes a file (folders made) and gives its path.
QString writeFile(const QString& Path, const QByteArray& Bytes);

// Runs Debian's python3 on a program with arguments; its standard output (and errors).
std::string python(const std::string& Program, const QStringList& Arguments);
// The output split into lines, the last empty one dropped.
QStringList linesOf(const std::string& Output);

// Each row of a statement's result as one line, values joined by "|": NULL for null, whole
// numbers in decimal, other numbers with 15 significant digits, texts as they are (dates and
// times are the ISO texts the file databases keep).
QStringList rowsOf(TEngineConnection& Connection, const QString& Statement);
// The rows of a table: "SELECT * FROM" the prepared name.
QStringList tableRows(TEngineConnection& Connection, const QString& Table);

// The python function that prints values in the same form, for the peers' scripts.
extern const char* const PythonCanonical;

// Runs statements with isql-fb on a Firebird database of the embedded engine, its lock files in
// LockFolder (Create makes the database first); isql-fb's output. The embedded engine keeps the
// file to one process: the layer's connection must be closed first.
std::string isqlFb(const QString& Database, const QString& LockFolder,
                   const std::string& Statements, bool Create = false);

} // namespace vantu::tablestore::testing

namespace vantu::tablestore::testing {

// The ODBC data source of the tests: SQLite's ODBC driver on a database sqlite3 wrote, set up
// in private ini files (ODBCSYSINI, ODBCINI) before the first test. Its name, and the table it
// holds: Parts (ID INTEGER PRIMARY KEY, NAME VARCHAR(20) with a unique index, QTY, PRICE).
inline constexpr const char* OdbcDataSource = "VantuParts";
// The database file behind it; empty when sqlite3 was missing.
QString odbcDatabase();

} // namespace vantu::tablestore::testing

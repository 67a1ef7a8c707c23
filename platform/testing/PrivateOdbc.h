#pragma once

#include <QList>
#include <QPair>
#include <QString>

namespace vantu::testing {

// SQLite's ODBC driver, registered in private ini files under this name.
inline constexpr const char* SqliteOdbcDriver = "SQLite3";

// Points unixODBC at private ini files (ODBCSYSINI, ODBCINI) holding SQLite's ODBC driver and
// the given data sources (name, SQLite database file), for tests that read through ODBC.
// unixODBC takes the folder of its ini files once per process and keeps what it read for a
// while, so the folder is made on the first call, before the first connection, and lives until
// the process ends; a folder per test would be read after it was removed. The sources of the
// first call are the ones written. False when the driver is not installed.
bool usePrivateOdbc(const QList<QPair<QString, QString>>& Sources = {});

} // namespace vantu::testing

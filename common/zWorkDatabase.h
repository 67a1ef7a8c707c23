#pragma once

#include <QSqlDatabase>
#include <QString>

// The work databases of a run: "Sid", "IAS" and "IPA", each one SQLite file in a folder named
// after its alias. The folders lie in a folder of the data root that belongs to the user, so
// that two people who share a data root never empty each other's tables. Every library finds
// them here.
namespace vantu {

inline constexpr const char* WorkAliasSid = "Sid";
inline constexpr const char* WorkAliasIAS = "IAS";
inline constexpr const char* WorkAliasIPA = "IPA";

// The user's folder of work databases: "WorkDatabases/<user id>" in the data root.
QString WorkDatabasesDir();
// The folder of one alias, and the database file inside it ("<alias>.db").
QString WorkDatabaseFolder(const QString& Alias);
QString WorkDatabaseFile(const QString& Alias);

// The table of a system table name: the name without its ".DB" or ".db" ("LstTbl.DB" is the
// table "LstTbl"); SQLite compares table names without regard to case.
QString WorkTableName(const QString& TableName);

// A connection of the caller's own name to the alias's database, opened; a connection of that
// name that exists already is reused. Check isOpen() and lastError() for the outcome.
QSqlDatabase OpenWorkDatabase(const QString& Alias, const QString& ConnectionName);

// Closes and removes every connection of the process to the alias's database, so that its
// file can go.
void CloseWorkDatabase(const QString& Alias);

} // namespace vantu

#pragma once

#include <QString>
#include <QStringList>

// The aliases a database can be reached by: the persistent ones of "Aliases.ini" in the data
// root, the session ones that live in memory as long as the process, and the ODBC data sources
// of unixODBC, each of which is an alias of its own name.
namespace vantu::tablestore {

// Which aliases a listing takes.
enum TConfigModeFlag : int {
    cfmVirtual = 1,    // the ODBC data sources
    cfmPersistent = 2, // "Aliases.ini"
    cfmSession = 4,    // made by this process
};
inline constexpr int cfmAll = cfmVirtual | cfmPersistent | cfmSession;

// One alias: its type ("STANDARD", "INTRBASE", "ORACLE" or "ODBC") and its parameter lines
// ("PATH=", "DEFAULT DRIVER=", "SERVER NAME=", "ODBC DSN=").
struct TAliasInfo {
    QString Name;
    QString Type;
    QStringList Params;
    QString Description;

    // The value of a parameter, its name compared without regard to case.
    QString Param(const QString& Key) const;
};

// The alias file of the data root.
QString AliasFileName();

// The names of the aliases the mode takes, in the order the sources give them: session aliases,
// then persistent ones, then ODBC data sources.
QStringList AliasNames(int Mode);
// The alias of that name (letter case ignored) among those the mode takes: session aliases come
// before persistent ones, which come before the data sources. False when there is none.
bool FindAlias(const QString& Name, int Mode, TAliasInfo& Info);

// Writes a persistent alias into "Aliases.ini" (replacing one of that name), or removes it. A
// "PASSWORD" line is never written.
void SavePersistentAlias(const TAliasInfo& Info);
void DeletePersistentAlias(const QString& Name);

// Session aliases.
void AddSessionAlias(const TAliasInfo& Info);
void DeleteSessionAlias(const QString& Name);
bool SessionAliasExists(const QString& Name);

// The ODBC data sources unixODBC knows (user and system), sorted, and the driver description
// of one.
QStringList OdbcDataSourceNames();
// The ODBC drivers unixODBC knows, sorted.
QStringList OdbcDriverNames();
QString OdbcDataSourceDriver(const QString& Name);

} // namespace vantu::tablestore

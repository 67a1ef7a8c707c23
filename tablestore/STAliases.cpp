/*
 * Looks up, lists and edits database aliases held in three places: a vector in memory, the
 * sections of an ini file and the data sources the ODBC driver manager enumerates. The file and
 * the driver manager are read afresh on each call, so the vector is the only state kept here.
 * Names are compared without regard to letter case throughout. Where sources share a name, the
 * session alias hides the persistent one, which hides the ODBC one; AliasNames and FindAlias must
 * keep that same order to agree.
 */
#include "tablestore/STAliases.h"

#include "platform/inifile/IniFile.h"
#include "platform/path/Path.h"

#include <QFileInfo>

#include <sql.h>
#include <sqlext.h>

#include <algorithm>
#include <map>
#include <vector>

namespace vantu::tablestore {

namespace {

const QString kType = QStringLiteral("TYPE");
const QString kDescription = QStringLiteral("DESCRIPTION");
const QString kPath = QStringLiteral("PATH");

// The session aliases of the process, in the order they were made.
std::vector<TAliasInfo>& sessionAliases() {
    // Built on the first call and handed out by reference, so adding and erasing act on one shared
    // list. Nothing here locks it: callers on several threads would have to take turns.
    static std::vector<TAliasInfo> aliases;
    return aliases;
}

struct TDataSource {
    QString Name;
    QString Driver;
};

// The data sources as unixODBC lists them.
std::vector<TDataSource> dataSources() {
    std::vector<TDataSource> sources;
    SQLHENV env = SQL_NULL_HENV;
    if (!SQL_SUCCEEDED(SQLAllocHandle(SQL_HANDLE_ENV, SQL_NULL_HANDLE, &env)))
        return sources;
    // The version must be declared before the environment is used: the driver manager refuses to
    // enumerate on an environment without one.
    SQLSetEnvAttr(env, SQL_ATTR_ODBC_VERSION, reinterpret_cast<SQLPOINTER>(SQL_OV_ODBC3), 0);
    SQLCHAR name[SQL_MAX_DSN_LENGTH + 1];
    SQLCHAR driver[512];
    SQLSMALLINT nameLength = 0;
    SQLSMALLINT driverLength = 0;
    // The first call starts the list and the later ones step through it. The end of the list and
    // an error both fail SQL_SUCCEEDED, so an error midway returns the sources gathered so far.
    SQLUSMALLINT direction = SQL_FETCH_FIRST;
    while (SQL_SUCCEEDED(SQLDataSources(env, direction, name, sizeof name, &nameLength, driver,
                                        sizeof driver, &driverLength))) {
        sources.push_back({QString::fromLocal8Bit(reinterpret_cast<const char*>(name)),
                           QString::fromLocal8Bit(reinterpret_cast<const char*>(driver))});
        direction = SQL_FETCH_NEXT;
    }
    SQLFreeHandle(SQL_HANDLE_ENV, env);
    return sources;
}

// Fills Info from the first section whose name matches and keeps the file's own spelling in
// Info.Name. Info is left untouched when the result is false, which lets FindAlias go on to the
// next source.
bool readPersistent(const QString& Name, TAliasInfo& Info) {
    if (!QFileInfo::exists(AliasFileName()))
        return false;
    IniFile file(AliasFileName());
    for (const QString& section : file.ReadSections()) {
        if (section.compare(Name, Qt::CaseInsensitive) != 0)
            continue;
        Info = TAliasInfo();
        Info.Name = section;
        // A section without a type counts as STANDARD, and " oracle " is read as "ORACLE", so
        // later comparisons need no trimming or case folding.
        Info.Type = file.ReadString(section, kType, QStringLiteral("STANDARD")).trimmed().toUpper();
        Info.Description = file.ReadString(section, kDescription, QString());
        for (const QString& key : file.ReadSection(section)) {
            if (key.compare(kType, Qt::CaseInsensitive) == 0 ||
                key.compare(kDescription, Qt::CaseInsensitive) == 0)
                continue;
            QString value = file.ReadString(section, key, QString());
            // the alias file may come from a system of drive letters and backslashes
            if (key.compare(kPath, Qt::CaseInsensitive) == 0)
                value = fromStoredPath(value);
            // Keys are stored in capitals whatever the file holds: "Server Name" with the value
            // "X" becomes the line "SERVER NAME=X".
            Info.Params << key.toUpper() + QLatin1Char('=') + value;
        }
        return true;
    }
    return false;
}

} // namespace

// Splits at the first equals sign only, so "PATH=a=b" gives "a=b" for "path". The first matching
// line wins and its value is not trimmed. A missing parameter and an empty one both give an empty
// string.
QString TAliasInfo::Param(const QString& Key) const {
    for (const QString& line : Params) {
        const qsizetype equals = line.indexOf(QLatin1Char('='));
        if (equals >= 0 && line.left(equals).trimmed().compare(Key, Qt::CaseInsensitive) == 0)
            return line.mid(equals + 1);
    }
    return {};
}

QString AliasFileName() {
    return dataPath(QStringLiteral("Aliases.ini"));
}

QStringList AliasNames(int Mode) {
    QStringList names;
    // A name found in two sources is listed once, in the spelling of the source read first.
    const auto add = [&](const QString& Name) {
        if (!names.contains(Name, Qt::CaseInsensitive))
            names << Name;
    };
    if (Mode & cfmSession)
        for (const TAliasInfo& alias : sessionAliases())
            add(alias.Name);
    if ((Mode & cfmPersistent) && QFileInfo::exists(AliasFileName())) {
        IniFile file(AliasFileName());
        for (const QString& section : file.ReadSections())
            add(section);
    }
    if (Mode & cfmVirtual)
        for (const TDataSource& source : dataSources())
            add(source.Name);
    return names;
}

// A blank name is refused at once, but other names are compared as given, outer spaces included.
// On false, Info keeps what the caller had in it.
bool FindAlias(const QString& Name, int Mode, TAliasInfo& Info) {
    if (Name.trimmed().isEmpty())
        return false;
    if (Mode & cfmSession)
        for (const TAliasInfo& alias : sessionAliases())
            if (alias.Name.compare(Name, Qt::CaseInsensitive) == 0) {
                Info = alias;
                return true;
            }
    if ((Mode & cfmPersistent) && readPersistent(Name, Info))
        return true;
    if (Mode & cfmVirtual)
        for (const TDataSource& source : dataSources())
            if (source.Name.compare(Name, Qt::CaseInsensitive) == 0) {
                // A data source has no stored alias, so one is made up: its driver description
                // serves as the description and the DSN line is its sole parameter.
                Info = TAliasInfo();
                Info.Name = source.Name;
                Info.Type = QStringLiteral("ODBC");
                Info.Description = source.Driver;
                Info.Params << QStringLiteral("ODBC DSN=") + source.Name;
                return true;
            }
    return false;
}

void SavePersistentAlias(const TAliasInfo& Info) {
    // Sections of the same name are erased before writing, so saving "SALES" over "Sales" leaves
    // one section, and parameters no longer in Info do not linger.
    IniFile file(AliasFileName());
    for (const QString& section : file.ReadSections())
        if (section.compare(Info.Name, Qt::CaseInsensitive) == 0)
            file.EraseSection(section);
    file.WriteString(Info.Name, kType, Info.Type);
    if (!Info.Description.isEmpty())
        file.WriteString(Info.Name, kDescription, Info.Description);
    for (const QString& line : Info.Params) {
        // Without an equals sign the position is -1 and the key becomes the whole line; with the
        // sign in front it is 0. The test for a position above 0 drops both kinds.
        const qsizetype equals = line.indexOf(QLatin1Char('='));
        const QString key = line.left(equals).trimmed().toUpper();
        // the file is plain text: a login's password is asked for at connection time instead
        if (equals > 0 && key != QLatin1String("PASSWORD"))
            file.WriteString(Info.Name, key, line.mid(equals + 1));
    }
    file.UpdateFile();
}

void DeletePersistentAlias(const QString& Name) {
    if (!QFileInfo::exists(AliasFileName()))
        return;
    IniFile file(AliasFileName());
    for (const QString& section : file.ReadSections())
        if (section.compare(Name, Qt::CaseInsensitive) == 0)
            file.EraseSection(section);
    file.UpdateFile();
}

void AddSessionAlias(const TAliasInfo& Info) {
    // Removing first keeps at most one entry per name; an alias added again moves to the end of
    // the list.
    DeleteSessionAlias(Info.Name);
    sessionAliases().push_back(Info);
}

void DeleteSessionAlias(const QString& Name) {
    std::erase_if(sessionAliases(), [&](const TAliasInfo& alias) {
        return alias.Name.compare(Name, Qt::CaseInsensitive) == 0;
    });
}

bool SessionAliasExists(const QString& Name) {
    return std::any_of(sessionAliases().begin(), sessionAliases().end(),
                       [&](const TAliasInfo& alias) {
                           return alias.Name.compare(Name, Qt::CaseInsensitive) == 0;
                       });
}

QStringList OdbcDriverNames() {
    QStringList names;
    SQLHENV env = SQL_NULL_HENV;
    if (!SQL_SUCCEEDED(SQLAllocHandle(SQL_HANDLE_ENV, SQL_NULL_HANDLE, &env)))
        return names;
    SQLSetEnvAttr(env, SQL_ATTR_ODBC_VERSION, reinterpret_cast<SQLPOINTER>(SQL_OV_ODBC3), 0);
    SQLCHAR name[256];
    SQLCHAR attributes[1024];
    SQLSMALLINT nameLength = 0;
    SQLSMALLINT attributesLength = 0;
    // Enumerates as dataSources does. The attributes are fetched but not used; a driver reported
    // twice is listed once.
    SQLUSMALLINT direction = SQL_FETCH_FIRST;
    while (SQL_SUCCEEDED(SQLDrivers(env, direction, name, sizeof name, &nameLength, attributes,
                                    sizeof attributes, &attributesLength))) {
        const QString driver = QString::fromLocal8Bit(reinterpret_cast<const char*>(name));
        if (!names.contains(driver, Qt::CaseInsensitive))
            names << driver;
        direction = SQL_FETCH_NEXT;
    }
    SQLFreeHandle(SQL_HANDLE_ENV, env);
    names.sort(Qt::CaseInsensitive);
    return names;
}

QStringList OdbcDataSourceNames() {
    QStringList names;
    // dataSources keeps duplicates and the driver manager's order; the names are made unique and
    // sorted here.
    for (const TDataSource& source : dataSources())
        if (!names.contains(source.Name, Qt::CaseInsensitive))
            names << source.Name;
    names.sort(Qt::CaseInsensitive);
    return names;
}

// Takes the first source of that name. An empty result means either no such source or one without
// a description.
QString OdbcDataSourceDriver(const QString& Name) {
    for (const TDataSource& source : dataSources())
        if (source.Name.compare(Name, Qt::CaseInsensitive) == 0)
            return source.Driver;
    return {};
}

} // namespace vantu::tablestore

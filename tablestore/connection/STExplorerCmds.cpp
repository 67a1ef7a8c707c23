/*
 * Answers the explorer's questions about the model, with message boxes as its one kind of window:
 * it builds the indented lines of two trees, checks names, folders and structure files, and splits
 * or composes ODBC strings and aliases. Sources are looked up by name on each call, and no
 * changing state is kept here. A location goes through FolderOfLocation to IsWorkDatabaseFolder,
 * which compares canonical paths; RefusedAsWorkFolder adds the message, and SaveAlias asks it
 * before writing. Checks that refuse also tell the user, so callers need just the result.
 */
#include "tablestore/connection/STExplorerCmds.h"

#include "common/zUtils.h"
#include "common/zWorkDatabase.h"
#include "platform/path/Path.h"
#include "platform/ui/MessageService.h"
#include "tablestore/STAliases.h"
#include "tablestore/STCmnASCII.h"
#include "tablestore/STConnectString.h"
#include "tablestore/STDBDef.h"
#include "tablestore/STDico.h"
#include "tablestore/STEngine.h"
#include "tablestore/STHelpers.h"
#include "tablestore/STModel.h"
#include "tablestore/STModelManager.h"

#include <QCollator>
#include <QDir>
#include <QFileInfo>

#include <algorithm>

namespace vantu::tablestore {

namespace {

// The cast turns a definition of another type, or none at all, into null, so callers test a single
// pointer. Blanks around the name are cut here.
TSourceDef* sourceOf(TModelManager& Manager, const QString& SourceName) {
    TSrcCtxt context(SourceName.trimmed());
    return dynamic_cast<TSourceDef*>(Manager.GetDef(context));
}

QString captionOf(const TDBDef& Database) {
    return Database.Name;
}

// The canonical form of a folder: links resolved where it exists, no final "/".
QString canonicalFolder(const QString& Folder) {
    // cleanPath works on the text alone and so also serves a folder that does not exist.
    // canonicalFilePath needs an existing path and returns an empty string otherwise, in which
    // case the cleaned text stays.
    QString path = QDir::cleanPath(fromStoredPath(Folder.trimmed()));
    const QString canonical = QFileInfo(path).canonicalFilePath();
    if (!canonical.isEmpty())
        path = canonical;
    // The size test keeps the root "/" from being cut down to nothing.
    while (path.size() > 1 && path.endsWith(QLatin1Char('/')))
        path.chop(1);
    return path;
}

// Numeric mode compares runs of digits as numbers: "Parts2" comes before "Parts10", where plain
// text order would put "Parts10" first. The collator itself serves as the comparison for the sort.
void sortByName(QStringList& Names) {
    QCollator collator;
    collator.setCaseSensitivity(Qt::CaseInsensitive);
    collator.setNumericMode(true);
    std::sort(Names.begin(), Names.end(), collator);
}

} // namespace

// An "=" in the text is what marks a connection string, so callers need not pass the kind of
// database.
QString ShownConnection(const QString& Location) {
    return Location.contains(QLatin1Char('=')) ? WithoutPasswords(Location) : Location;
}

QString GetSourceName(TModelManager& Manager) {
    return Manager.NewSourceName();
}

// The form of the name is tested first and a refusal there ends the check, so one bad name gives
// one message. sourceOf trims before it looks, so blanks around a name do not hide a duplicate.
bool CheckSource(TModelManager& Manager, const QString& Name) {
    if (!CheckDefinitionName(Name, true))
        return false;
    if (sourceOf(Manager, Name)) {
        BeepMessageDlg(TranslateText(QStringLiteral("This name already exists")), mtWarning);
        return false;
    }
    return true;
}

// The two output names are written when a SQL Server database is met; otherwise they keep what the
// caller put there, and with several such databases the last one's names stay. An unknown source
// gives an empty list.
QStringList GetTree(TModelManager& Manager, const QString& SourceName, QString* ServerName,
                    QString* DatabaseName) {
    QStringList lines;
    TSourceDef* source = sourceOf(Manager, SourceName);
    if (!source)
        return lines;
    QStringList databases;
    source->DBList.GetNames(databases);
    for (const QString& name : databases) {
        const TDBDef* database = source->DBList.FindByName(name);
        if (name.isEmpty() || !database)
            continue;
        if (database->DBtype == dbtSQLServer) {
            if (ServerName)
                *ServerName = database->ServerName;
            if (DatabaseName)
                *DatabaseName = database->ConnectionString;
        }
        lines << captionOf(*database);
        QStringList tables;
        database->TblList.GetNames(tables);
        // The leading blank puts the line one level below its database when a tree is filled from
        // it. The suffix tells a table from a query of the same name.
        for (const QString& table : tables)
            lines << QLatin1Char(' ') + table + QStringLiteral("-Table");
        QStringList queries;
        database->QueryList.GetNames(queries);
        for (const QString& query : queries)
            lines << QLatin1Char(' ') + query + QStringLiteral("-Query");
    }
    return lines;
}

// One tab puts a line below the database, two tabs below its "Login" line. The labels are
// translated here, so code that recognises them must compare with the translated labels too.
QStringList GetParameterTree(TModelManager& Manager, const QString& SourceName) {
    QStringList lines;
    TSourceDef* source = sourceOf(Manager, SourceName);
    if (!source)
        return lines;
    const QString separator = QStringLiteral(": ");
    QStringList databases;
    source->DBList.GetNames(databases);
    for (const QString& name : databases) {
        const TDBDef* database = source->DBList.FindByName(name);
        if (!database)
            continue;
        lines << captionOf(*database);
        // The user name "<>" stands for "no login". An empty user name is not that mark: it gives
        // "Login: Yes" with an empty "User" line.
        const bool login = database->UserName != QLatin1String("<>");
        if (login) {
            lines << QLatin1Char('\t') + TranslateText(QStringLiteral("Login")) + separator +
                         TranslateText(QStringLiteral("Yes"));
            lines << QStringLiteral("\t\t") + TranslateText(QStringLiteral("User")) + separator +
                         database->UserName;
            // the row of asterisks says a password is stored, never which
            lines << QStringLiteral("\t\t") + TranslateText(QStringLiteral("Password")) +
                         separator + (database->Password.isEmpty() ? QString() : PasswordMask);
        } else {
            lines << QLatin1Char('\t') + TranslateText(QStringLiteral("Login")) + separator +
                         TranslateText(QStringLiteral("No"));
        }
        lines << QLatin1Char('\t') + TranslateText(QStringLiteral("Parameters")) + separator +
                     ShownConnection(database->ConnectionString);
    }
    return lines;
}

// An empty folder is answered with false before any path is built. FolderOfLocation returns one
// for server kinds and for an alias it cannot find, so such locations are not refused.
bool IsWorkDatabaseFolder(const QString& Folder) {
    if (Folder.trimmed().isEmpty())
        return false;
    const QString folder = canonicalFolder(Folder);
    for (const char* alias : {WorkAliasSid, WorkAliasIAS, WorkAliasIPA})
        if (canonicalFolder(WorkDatabaseFolder(QString::fromLatin1(alias))) == folder)
            return true;
    return false;
}

// For an alias Kind is not looked at: the alias alone decides which folder is meant.
QString FolderOfLocation(bool IsAlias, TDBTypes Kind, const QString& Location) {
    if (IsAlias) {
        TAliasInfo alias;
        return FindAlias(Location.trimmed(), cfmAll, alias) ? alias.Param(QStringLiteral("PATH"))
                                                            : QString();
    }
    switch (Kind) {
    case dbtADO:
    case dbtOracle:
    case dbtODBC:
    case dbtSQLServer:
        return {};
    default:
        return Location;
    }
}

bool RefusedAsWorkFolder(bool IsAlias, TDBTypes Kind, const QString& Location) {
    if (!IsWorkDatabaseFolder(FolderOfLocation(IsAlias, Kind, Location)))
        return false;
    BeepMessageDlg(TranslateText(QStringLiteral("This directory path is reserved to Vantu !")),
                   mtError);
    return true;
}

// Databases that are not text leave the folder empty and pass with true, as there is no structure
// file to look for. For an alias the kind comes from the alias itself, not from Kind.
bool CheckStructureFile(const QString& TableFile, bool IsAlias, TDBTypes Kind,
                        const QString& DatabaseName) {
    QString folder;
    if (!IsAlias && Kind == dbtAscii) {
        folder = DatabaseName;
    } else if (IsAlias) {
        TSessionDB session;
        if (session.GetAliasDBType(DatabaseName) == dbtAscii) {
            QStringList params;
            session.GetAliasParams(DatabaseName, params);
            // Parameters are "KEY=value" lines. All from the first "=" on is taken, so a path with
            // its own "=" stays whole: "PATH=/data/a=b" gives "/data/a=b".
            for (const QString& line : params)
                if (line.section(QLatin1Char('='), 0, 0)
                        .trimmed()
                        .compare(QLatin1String("PATH"), Qt::CaseInsensitive) == 0)
                    folder = line.section(QLatin1Char('='), 1);
        }
    }
    if (folder.isEmpty())
        return true;
    // the schema the text reader will read, in whatever letter case it was written
    return FileExistsWarn(TCmnASCII::SchemaPath(
        QDir(canonicalFolder(folder)).filePath(QFileInfo(TableFile).fileName())));
}

QStringList GetTablesOfDirectory(const QString& Folder, const QString& Mask) {
    QStringList names = ListFiles(fromStoredPath(Folder), Mask);
    sortByName(names);
    return names;
}

namespace {

// Items named here are dropped both when a string is split and when it is composed, so a login
// typed among the attributes does not get into the string. The whole key must match, letter case
// aside.
bool loginKey(const QString& Key) {
    for (const char* key :
         {"Provider", "User ID", "UID", "Password", "PWD", "Persist Security Info"})
        if (Key.compare(QLatin1String(key), Qt::CaseInsensitive) == 0)
            return true;
    return false;
}

} // namespace

// "DSN=Shop;UID=bob;Database=parts" gives the data source "Shop" and the one attribute
// "Database=parts"; "UID" is dropped. Attributes keep their order, and of a repeated "DSN" the
// last one counts.
TOdbcConnection SplitOdbcConnection(const QString& Text) {
    TOdbcConnection parts;
    for (const auto& [key, value] : ParseConnectionString(Text)) {
        if (key.compare(QLatin1String("DSN"), Qt::CaseInsensitive) == 0)
            parts.DataSource = value;
        else if (key.compare(QLatin1String("Driver"), Qt::CaseInsensitive) == 0)
            parts.Driver = value;
        else if (!loginKey(key))
            parts.Attributes << key + QLatin1Char('=') + value;
    }
    return parts;
}

// A data source wins over a driver when both are filled in.
QString ComposeOdbcConnection(const TOdbcConnection& Parts) {
    TConnectionItems items;
    if (!Parts.DataSource.trimmed().isEmpty())
        items.emplace_back(QStringLiteral("DSN"), Parts.DataSource.trimmed());
    else if (!Parts.Driver.trimmed().isEmpty())
        items.emplace_back(QStringLiteral("Driver"), Parts.Driver.trimmed());
    for (const QString& line : Parts.Attributes) {
        // The split is at the first "=", so "Options=a=b" keeps the value "a=b". A line without
        // "=" becomes a key with an empty value.
        const qsizetype equals = line.indexOf(QLatin1Char('='));
        const QString key = (equals < 0 ? line : line.left(equals)).trimmed();
        // "DSN" and "Driver" lines are skipped so that an attribute cannot contradict the item
        // already taken from the two fields.
        if (key.isEmpty() || loginKey(key) ||
            key.compare(QLatin1String("DSN"), Qt::CaseInsensitive) == 0 ||
            key.compare(QLatin1String("Driver"), Qt::CaseInsensitive) == 0)
            continue;
        items.emplace_back(key, equals < 0 ? QString() : line.mid(equals + 1).trimmed());
    }
    return ComposeConnectionString(items);
}

QString TestOdbcConnection(const QString& ConnectionString, const QString& User,
                           const QString& Password) {
    TEngineConnection connection;
    connection.Ado = true;
    connection.ConnectionString = ConnectionString;
    connection.User = User;
    connection.Password = Password;
    if (connection.Open()) {
        connection.Close();
        return {};
    }
    // the error may quote what the driver was given: never its password
    QString error = connection.LastError();
    // An empty password must not get here: replacing an empty text would insert the asterisks
    // between all the characters of the error.
    if (!Password.isEmpty())
        error.replace(Password, QStringLiteral("********"));
    return error;
}

QStringList PersistentAliasNames() {
    QStringList names = AliasNames(cfmPersistent);
    sortByName(names);
    return names;
}

// Types are compared as written, in capitals. An unknown type also ends at "PATH", which is why
// SaveAlias tests the type before it asks for the key.
QString AliasParameterKey(const QString& Type) {
    if (Type == QLatin1String("INTRBASE") || Type == QLatin1String("ORACLE"))
        return QStringLiteral("SERVER NAME");
    if (Type == QLatin1String("ODBC"))
        return QStringLiteral("ODBC DSN");
    return QStringLiteral("PATH");
}

bool SaveAlias(const TAliasInfo& Info) {
    if (!CheckDefinitionName(Info.Name.trimmed(), true))
        return false;
    static const QStringList types{QStringLiteral("STANDARD"), QStringLiteral("INTRBASE"),
                                   QStringLiteral("ORACLE"), QStringLiteral("ODBC")};
    if (!types.contains(Info.Type)) {
        BeepMessageDlg(TranslateText(QStringLiteral("Unknown alias type")), mtWarning);
        return false;
    }
    const QString key = AliasParameterKey(Info.Type);
    const QString value = Info.Param(key).trimmed();
    if (value.isEmpty()) {
        BeepMessageDlg(TranslateText(QStringLiteral("Specified path not found")), mtWarning);
        return false;
    }
    if (Info.Type == QLatin1String("STANDARD")) {
        if (!QFileInfo(fromStoredPath(value)).isDir()) {
            BeepMessageDlg(TranslateText(QStringLiteral("Specified path not found")), mtWarning);
            return false;
        }
        // The refusal has shown its own message, so none is added here. The kind dbtStandard makes
        // FolderOfLocation take the value itself as the folder.
        if (RefusedAsWorkFolder(false, dbtStandard, value))
            return false;
    }
    // Info is read-only, so the trimmed name, the same form that was checked, goes into a copy.
    TAliasInfo alias = Info;
    alias.Name = Info.Name.trimmed();
    SavePersistentAlias(alias);
    return true;
}

} // namespace vantu::tablestore

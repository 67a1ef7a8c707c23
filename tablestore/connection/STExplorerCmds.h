#pragma once

#include "common/zEnumDefs.h"
#include "tablestore/STAliases.h"

#include <QString>
#include <QStringList>

namespace vantu::tablestore {

class TModelManager;

// The explorer's steps on the model that need no window: names, checks and the lines of its
// two trees. The explorer's mediator runs them by command code.

// "Database Connection <n>" with the first n no source uses, letter case ignored.
QString GetSourceName(TModelManager& Manager);
// Whether Name may name a new source: a valid definition name that no source holds, letter
// case ignored. A refusal is shown.
bool CheckSource(TModelManager& Manager, const QString& Name);

// The database tree of a source: per database its caption, then " <table>-Table" and
// " <query>-Query" lines. For a SQL Server database, its server and database names.
QStringList GetTree(TModelManager& Manager, const QString& SourceName,
                    QString* ServerName = nullptr, QString* DatabaseName = nullptr);
// The parameters tree of a source: per database its caption, "\tLogin: Yes" with
// "\t\tUser: <user>" and "\t\tPassword: ****" (a stored password is never shown), or
// "\tLogin: No", then "\tParameters: <connection string without passwords>".
QStringList GetParameterTree(TModelManager& Manager, const QString& SourceName);

// What the parameters tree shows in place of a stored password.
inline const QString PasswordMask = QStringLiteral("********");

// A database's location as the parameters tree shows it: a connection string without its
// passwords; a folder or alias as it is.
QString ShownConnection(const QString& Location);

// Whether a folder is one of the work databases' folders (Sid, IAS, IPA), which no data source
// may use. Folders are compared by their canonical paths, with or without a final "/".
bool IsWorkDatabaseFolder(const QString& Folder);
// The folder a database's location names: the "PATH" of an alias, the folder or file of the
// other kinds; empty for a connection string, an ODBC data source and an Oracle server.
QString FolderOfLocation(bool IsAlias, TDBTypes Kind, const QString& Location);
// The one guard of every road that gives a database its location: true, with "This directory
// path is reserved to Vantu !" shown, when the folder it names is a work database's.
bool RefusedAsWorkFolder(bool IsAlias, TDBTypes Kind, const QString& Location);

// A text table needs its structure file beside it ("Parts.txt": "Parts.sch", or "PARTS.SCH"
// beside "PARTS.TXT": the one the text reader reads). The folder is DatabaseName for a text
// database, an alias's "PATH" for a text alias. False with "File not found : <file>" shown
// when it is missing.
bool CheckStructureFile(const QString& TableFile, bool IsAlias, TDBTypes Kind,
                        const QString& DatabaseName);

// The names of a folder's files that match Mask, letter case ignored, sorted by name.
QStringList GetTablesOfDirectory(const QString& Folder, const QString& Mask);

// An ODBC connection string as the "Connect" window edits it: a data source or a driver, and
// the other items as "key=value" lines. A login is never one of them: it reaches the driver
// apart.
struct TOdbcConnection {
    QString DataSource;
    QString Driver;
    QStringList Attributes;
};
TOdbcConnection SplitOdbcConnection(const QString& Text);
// The string again: "DSN=" or "Driver=" first, then the attributes; the login's items left out,
// values holding ";", "{" or "}" braced.
QString ComposeOdbcConnection(const TOdbcConnection& Parts);
// Connects once with the login apart: empty when it worked, else the driver's error.
QString TestOdbcConnection(const QString& ConnectionString, const QString& User,
                           const QString& Password);

// The aliases of "Aliases.ini", sorted by name: what the alias editor changes.
QStringList PersistentAliasNames();
// The one parameter an alias of a type needs: "PATH" (STANDARD), "SERVER NAME" (INTRBASE,
// ORACLE) or "ODBC DSN" (ODBC).
QString AliasParameterKey(const QString& Type);
// Writes an alias into "Aliases.ini" after its checks, each refusal shown: a valid name, a known
// type, a value for its parameter; a STANDARD alias's folder must exist and be no work
// database's folder.
bool SaveAlias(const TAliasInfo& Info);

} // namespace vantu::tablestore

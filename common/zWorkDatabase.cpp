/*
 * Builds the paths of the per-user SQLite work databases and manages the Qt connections to them.
 * The paths nest: for alias "Sid" and user 1000 the file is WorkDatabases/1000/Sid/Sid.db in the
 * data root. Opening and closing both recognise a connection by its file, and Qt's own list of
 * named connections is the only state.
 */
#include "common/zWorkDatabase.h"

#include "platform/path/Path.h"

#include <QDir>
#include <QFileInfo>
#include <QStringList>

#include <unistd.h>

namespace vantu {

namespace {

// Makes two spellings of a path comparable as text: "/d/x/../a.db" becomes "/d/a.db". Symbolic
// links are not resolved.
QString samePathForm(const QString& Path) {
    return QDir::cleanPath(QFileInfo(Path).absoluteFilePath());
}

} // namespace

QString WorkDatabasesDir() {
    // The user's number, not the login name: it is unique and needs no cleaning for a path.
    return dataRoot() + QStringLiteral("/WorkDatabases/") + QString::number(geteuid());
}

QString WorkDatabaseFolder(const QString& Alias) {
    return WorkDatabasesDir() + u'/' + Alias;
}

QString WorkDatabaseFile(const QString& Alias) {
    return WorkDatabaseFolder(Alias) + u'/' + Alias + QStringLiteral(".db");
}

QString WorkTableName(const QString& TableName) {
    if (TableName.endsWith(QStringLiteral(".db"), Qt::CaseInsensitive))
        return TableName.left(TableName.size() - 3);
    return TableName;
}

QSqlDatabase OpenWorkDatabase(const QString& Alias, const QString& ConnectionName) {
    // Passing false keeps Qt from opening a known connection before its file name has been
    // checked.
    QSqlDatabase db = QSqlDatabase::contains(ConnectionName)
                          ? QSqlDatabase::database(ConnectionName, false)
                          : QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), ConnectionName);
    const QString file = WorkDatabaseFile(Alias);
    if (db.isOpen() && samePathForm(db.databaseName()) == samePathForm(file))
        return db;
    // A connection open on another file must be closed first, because a new database name takes
    // effect only at the next open.
    db.close();
    db.setDatabaseName(file);
    db.open();
    return db;
}

void CloseWorkDatabase(const QString& Alias) {
    const QString file = samePathForm(WorkDatabaseFile(Alias));
    QStringList gone;
    for (const QString& name : QSqlDatabase::connectionNames()) {
        QSqlDatabase db = QSqlDatabase::database(name, false);
        if (db.driverName() == QLatin1String("QSQLITE") &&
            samePathForm(db.databaseName()) == file) {
            db.close();
            gone.append(name);
        }
    }
    // Removal waits for this second loop, when the local db handles are gone; Qt warns when a
    // connection is removed while a handle to it is alive.
    for (const QString& name : gone)
        QSqlDatabase::removeDatabase(name);
}

} // namespace vantu

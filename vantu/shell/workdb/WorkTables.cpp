/*
 * Builds and runs the SQL behind the work tables and clears their folders away again. An
 * initialiser fills a TWorkTableDef through its chained calls; CreateTableStatements turns it into
 * a CREATE TABLE and its CREATE INDEX statements, which CreateWorkTable runs after a DROP in one
 * transaction. Each table gets its own short-lived connection under one fixed name, so two tables
 * must not be created at the same time. CreateWorkFolder has to run before the first table;
 * RemoveWorkFolder is its counterpart at exit.
 */
#include "vantu/shell/workdb/WorkTables.h"

#include "common/zErrorMg.h"
#include "common/zWorkDatabase.h"

#include <QDir>
#include <QFile>
#include <QSqlError>
#include <QSqlQuery>

#include <sys/stat.h>
#include <unistd.h>

namespace vantu {

namespace {

// Doubling an inner quote keeps it part of the name: a"b becomes "a""b".
QString quoted(const QString& Name) {
    QString text = Name;
    return u'"' + text.replace(u'"', QStringLiteral("\"\"")) + u'"';
}

QString quotedList(const QStringList& Names) {
    QStringList parts;
    for (const QString& name : Names)
        parts.append(quoted(name));
    return parts.join(QStringLiteral(", "));
}

// Size reaches the SQL for Alpha alone. AutoInc looks like LongInt here; its numbering is added by
// CreateTableStatements.
QString typeName(const TWorkField& Field) {
    switch (Field.Type) {
    case TWorkFieldType::AutoInc:
    case TWorkFieldType::LongInt:
        return QStringLiteral("INTEGER");
    case TWorkFieldType::Alpha:
        return QStringLiteral("VARCHAR(%1)").arg(Field.Size);
    case TWorkFieldType::Logical:
        return QStringLiteral("BOOLEAN");
    case TWorkFieldType::Date:
        return QStringLiteral("DATE");
    case TWorkFieldType::Number:
        return QStringLiteral("DOUBLE");
    case TWorkFieldType::Timestamp:
        return QStringLiteral("TIMESTAMP");
    case TWorkFieldType::Memo:
    case TWorkFieldType::Text:
        return QStringLiteral("TEXT");
    }
    return QStringLiteral("TEXT");
}

// The trailing blank lets both callers put PRIMARY KEY straight after the result, whether or not
// the key has a name.
QString constraintName(const TWorkTableDef& Def) {
    return Def.PrimaryKeyName.isEmpty()
               ? QString()
               : QStringLiteral("CONSTRAINT ") + quoted(Def.PrimaryKeyName) + u' ';
}

// The numbered key column carries the key itself, as SQLite numbers only such a column.
bool isNumberedKey(const TWorkTableDef& Def, const TWorkField& Field) {
    // In a key of several columns an AutoInc field stays a plain INTEGER.
    return Field.Type == TWorkFieldType::AutoInc && Def.PrimaryKey == QStringList{Field.Name};
}

const QString CreateConnection = QStringLiteral("vantu_workdb_create");

// One connection for one step, gone when the step is done.
class StepConnection {
public:
    explicit StepConnection(const QString& Alias) {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), CreateConnection);
        db.setDatabaseName(WorkDatabaseFile(Alias));
        // A table held elsewhere fails at once and the next one is tried.
        db.setConnectOptions(QStringLiteral("QSQLITE_BUSY_TIMEOUT=200"));
        if (!db.open())
            throw EWorkDatabaseError(db.lastError().text());
        // The tables live for one run and are made again at the next start: waiting for the
        // disk after each one would only slow the start-up.
        QSqlQuery(db).exec(QStringLiteral("PRAGMA synchronous = OFF"));
    }
    ~StepConnection() {
        {
            // The inner block ends this handle before removeDatabase, which wants no copy of the
            // connection in use.
            QSqlDatabase db = QSqlDatabase::database(CreateConnection, false);
            db.close();
        }
        QSqlDatabase::removeDatabase(CreateConnection);
    }
    StepConnection(const StepConnection&) = delete;
    StepConnection& operator=(const StepConnection&) = delete;

    QSqlDatabase db() const { return QSqlDatabase::database(CreateConnection, false); }
};

bool isLink(const QString& Path) {
    struct stat info {};
    return lstat(QFile::encodeName(Path).constData(), &info) == 0 && S_ISLNK(info.st_mode);
}

} // namespace

void TWorkTableDef::Clear() {
    Fields.clear();
    PrimaryKey.clear();
    PrimaryKeyName.clear();
    Indexes.clear();
}

TWorkTableDef& TWorkTableDef::Field(const QString& FieldName, TWorkFieldType Type,
                                    std::int32_t Size) {
    Fields.append({FieldName, Type, Size});
    return *this;
}

TWorkTableDef& TWorkTableDef::Key(const QStringList& KeyFields, const QString& KeyName) {
    PrimaryKey = KeyFields;
    PrimaryKeyName = KeyName;
    return *this;
}

TWorkTableDef& TWorkTableDef::Index(const QString& IndexName, const QString& FieldName) {
    Indexes.append({IndexName, {FieldName}});
    return *this;
}

QStringList CreateTableStatements(const TWorkTableDef& Def) {
    const QString table = WorkTableName(Def.Name);
    QStringList columns;
    bool keyDone = false;
    for (const TWorkField& field : Def.Fields) {
        QString column = quoted(field.Name) + u' ' + typeName(field);
        // The key goes into the column itself, since SQLite accepts AUTOINCREMENT nowhere else;
        // for LstTbl this gives "CleTbl" INTEGER PRIMARY KEY AUTOINCREMENT. keyDone then keeps out
        // a second PRIMARY KEY clause, which SQLite would refuse.
        if (isNumberedKey(Def, field)) {
            column += u' ' + constraintName(Def) + QStringLiteral("PRIMARY KEY AUTOINCREMENT");
            keyDone = true;
        }
        columns.append(column);
    }
    if (!keyDone && !Def.PrimaryKey.isEmpty())
        columns.append(constraintName(Def) + QStringLiteral("PRIMARY KEY (") +
                       quotedList(Def.PrimaryKey) + u')');
    QStringList statements{QStringLiteral("CREATE TABLE ") + quoted(table) + QStringLiteral(" (") +
                           columns.join(QStringLiteral(", ")) + u')'};
    // Index names are shared by the whole database, so each carries its table's name.
    for (const TWorkIndex& index : Def.Indexes) {
        QStringList parts;
        for (const QString& field : index.Fields)
            parts.append(quoted(field) + QStringLiteral(" COLLATE NOCASE"));
        // IdxDB of LstTbl becomes "LstTbl_IdxDB" ON "LstTbl" ("CleDB" COLLATE NOCASE). For text
        // columns SQLite uses such an index only when the query compares without regard to case
        // too.
        statements.append(QStringLiteral("CREATE INDEX ") + quoted(table + u'_' + index.Name) +
                          QStringLiteral(" ON ") + quoted(table) + QStringLiteral(" (") +
                          parts.join(QStringLiteral(", ")) + u')');
    }
    return statements;
}

void CreateWorkFolder(const QString& Alias) {
    // mkpath also succeeds when the folder is already there; a file in its place makes it fail.
    if (!QDir().mkpath(WorkDatabaseFolder(Alias)))
        throw EWorkDatabaseError(QStringLiteral("Cannot create path ") + WorkDatabaseFolder(Alias));
}

void CreateLoggedWorkTable(const QString& Alias, const TWorkTableDef& Def, const QString& Unit,
                           const QString& ClassName) {
    try {
        // Each table has its own transaction, so a failure here leaves the tables made before it
        // in place.
        CreateWorkTable(Alias, Def);
    } catch (const std::exception& e) {
        LogError(Unit, ClassName, QStringLiteral("CreateTable"),
                 QStringLiteral("Error loading table :") + Def.Name, &e, NonContinuable);
    }
}

void CreateWorkTable(const QString& Alias, const TWorkTableDef& Def) {
    // Checked before anything is opened, so an unknown name never gets as far as dropping a table.
    if (Def.Fields.isEmpty())
        throw EWorkDatabaseError(QStringLiteral("The table %1 has no columns").arg(Def.Name));
    StepConnection connection(Alias);
    // Declared after connection and so destroyed before it, which leaves removeDatabase no handle
    // in use.
    QSqlDatabase db = connection.db();
    if (!db.transaction())
        throw EWorkDatabaseError(db.lastError().text());
    // Dropping a table takes its indexes and its AUTOINCREMENT counter with it, so the index names
    // are free again and numbering restarts at 1.
    QStringList statements{QStringLiteral("DROP TABLE IF EXISTS ") +
                           quoted(WorkTableName(Def.Name))};
    statements += CreateTableStatements(Def);
    for (const QString& statement : statements) {
        QSqlQuery query(db);
        if (!query.exec(statement)) {
            // The text is taken first, as finish and rollback can clear it. finish ends the
            // statement, so that it does not stand in the way of the rollback.
            const QString text = query.lastError().text();
            query.finish();
            db.rollback();
            throw EWorkDatabaseError(text);
        }
    }
    if (!db.commit()) {
        const QString text = db.lastError().text();
        db.rollback();
        throw EWorkDatabaseError(text);
    }
}

void RemoveWorkFolder(const QString& Alias) {
    const QString folder = WorkDatabaseFolder(Alias);
    // Tested before QDir, which would follow the link and list the target's files.
    if (isLink(folder)) {
        ::unlink(QFile::encodeName(folder).constData());
        return;
    }
    const QDir dir(folder);
    if (!dir.exists())
        return;
    // Files, links and special files of this folder only; subfolders stay, and with them
    // the folder. Links are looked at as links, so nothing outside is reached.
    const QStringList names =
        dir.entryList(QDir::AllEntries | QDir::System | QDir::Hidden | QDir::NoDotAndDotDot);
    for (const QString& name : names) {
        const QByteArray path = QFile::encodeName(folder + u'/' + name);
        struct stat info {};
        // A link to a folder counts as a link here, so it is unlinked and its target stays. Real
        // subfolders are passed over.
        if (lstat(path.constData(), &info) != 0 || S_ISDIR(info.st_mode))
            continue;
        ::unlink(path.constData());
    }
    QDir().rmdir(folder);
}

} // namespace vantu

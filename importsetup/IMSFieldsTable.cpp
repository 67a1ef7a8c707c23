/*
 * Holds the fields of one job as rows of a private in-memory SQLite table while they are edited.
 * Every object owns a named connection, and every method fetches that connection by name and runs
 * its own query. Rows are identified by a growing Index, whereas SetLink takes a position in the
 * ordered row list. LoadFrom replaces the contents with a job's fields; nothing here writes back
 * to the job.
 */
#include "importsetup/IMSFieldsTable.h"

#include "common/zUtils.h"
#include "importsetup/IMSDataModule.h"
#include "platform/error/EVantuError.h"
#include "platform/ui/MessageService.h"

#include <QSqlError>
#include <QSqlQuery>

#include <atomic>

namespace vantu::importsetup {

namespace {

// Qt identifies connections by name across the program, and adding a name in use replaces the old
// connection. The counter gives each object its own, starting with "ImportSetupFields1".
std::atomic<int> NextConnection{0};

[[noreturn]] void raise(const QSqlError& Error) {
    throw EVantuError("EDatabaseError", Error.text().toStdString());
}

void run(QSqlQuery& Query) {
    if (!Query.exec())
        raise(Query.lastError());
}

} // namespace

TFieldsTable::TFieldsTable()
    : m_connection(QStringLiteral("ImportSetupFields%1").arg(++NextConnection)) {
    QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), m_connection);
    // A ":memory:" database lives as long as its connection, so the rows vanish with this object
    // and no two objects share them.
    db.setDatabaseName(QStringLiteral(":memory:"));
    if (!db.open())
        raise(db.lastError());
    QSqlQuery query(db);
    if (!query.exec(QStringLiteral(
            "CREATE TABLE \"TxtFields\" (\"Index\" INTEGER NOT NULL, \"FieldName\" "
            "VARCHAR(255), \"Type\" VARCHAR(255), \"Start\" INTEGER, \"Length\" INTEGER, \"Dec\" "
            "INTEGER, \"Use\" BOOLEAN, \"VarLink\" VARCHAR(255), PRIMARY KEY (\"Index\", "
            "\"FieldName\"))")))
        raise(query.lastError());
}

// The inner block destroys the QSqlDatabase handle before removeDatabase, because Qt requires that
// no handle or query still uses a connection being removed.
TFieldsTable::~TFieldsTable() {
    {
        QSqlDatabase db = QSqlDatabase::database(m_connection, false);
        db.close();
    }
    QSqlDatabase::removeDatabase(m_connection);
}

QSqlDatabase TFieldsTable::Database() const {
    // The false argument stops Qt from opening a closed connection, which for ":memory:" would
    // yield a new database without the table.
    return QSqlDatabase::database(m_connection, false);
}

void TFieldsTable::Clear() {
    QSqlQuery query(Database());
    query.prepare(QStringLiteral("DELETE FROM \"TxtFields\""));
    run(query);
}

// Row.Index is ignored: the new row gets the highest Index plus one. An empty table gives 1, and
// rows 1, 2 and 5 give 6, so gaps are not filled, but the number of a deleted last row is used
// again.
bool TFieldsTable::Append(const TFieldRow& Row) {
    QSqlQuery next(Database());
    next.prepare(QStringLiteral("SELECT COALESCE(MAX(\"Index\"), 0) + 1 FROM \"TxtFields\""));
    run(next);
    next.next();
    QSqlQuery query(Database());
    query.prepare(QStringLiteral("INSERT INTO \"TxtFields\" (\"Index\", \"FieldName\", \"Type\", "
                                 "\"Start\", \"Length\", \"Dec\", \"Use\", \"VarLink\") VALUES "
                                 "(?, ?, ?, ?, ?, ?, ?, ?)"));
    // The order must match the column list above, as the values are bound by position.
    for (const QVariant& value :
         {next.value(0), QVariant(Row.FieldName), QVariant(Row.Type), QVariant(Row.Start),
          QVariant(Row.Length), QVariant(Row.Dec), QVariant(Row.Use), QVariant(Row.VarLink)})
        query.addBindValue(value);
    if (query.exec())
        return true;
    // SQLite's extended codes carry the basic code in the low byte, so the remainder catches every
    // kind of constraint failure: 1555, the primary key code, gives 19. These are shown to the
    // user and reported as false; other errors are thrown.
    if (query.lastError().nativeErrorCode().toInt() % 256 == 19) { // SQLITE_CONSTRAINT
        messages().messageBox(TranslateText(QStringLiteral("Violation de clé")), QString(), mtError,
                              mbOK);
        return false;
    }
    raise(query.lastError());
}

// The order by Index is what SetLink's positions refer to, so both must change together.
std::vector<TFieldRow> TFieldsTable::Rows() const {
    QSqlQuery query(Database());
    query.prepare(QStringLiteral("SELECT \"Index\", \"FieldName\", \"Type\", \"Start\", "
                                 "\"Length\", \"Dec\", \"Use\", \"VarLink\" FROM \"TxtFields\" "
                                 "ORDER BY \"Index\""));
    run(query);
    std::vector<TFieldRow> rows;
    while (query.next()) {
        TFieldRow row;
        row.Index = query.value(0).toInt();
        row.FieldName = query.value(1).toString();
        row.Type = query.value(2).toString();
        row.Start = query.value(3).toInt();
        row.Length = query.value(4).toInt();
        row.Dec = query.value(5).toInt();
        row.Use = query.value(6).toBool();
        row.VarLink = query.value(7).toString();
        rows.push_back(row);
    }
    return rows;
}

int TFieldsTable::Count() const {
    QSqlQuery query(Database());
    query.prepare(QStringLiteral("SELECT COUNT(*) FROM \"TxtFields\""));
    run(query);
    query.next();
    return query.value(0).toInt();
}

// On an empty table MAX is NULL, which equals nothing, so no row is deleted and the result is
// false.
bool TFieldsTable::DeleteLast() {
    QSqlQuery query(Database());
    query.prepare(QStringLiteral("DELETE FROM \"TxtFields\" WHERE \"Index\" = (SELECT "
                                 "MAX(\"Index\") FROM \"TxtFields\")"));
    run(query);
    return query.numRowsAffected() > 0;
}

// Takes the stored Index, not a position, and does not renumber the rest. Deleting 2 from 1, 2, 3
// leaves 1 and 3, so position 1 now means Index 3.
bool TFieldsTable::DeleteIndex(int Index) {
    QSqlQuery query(Database());
    query.prepare(QStringLiteral("DELETE FROM \"TxtFields\" WHERE \"Index\" = ?"));
    query.addBindValue(Index);
    run(query);
    return query.numRowsAffected() > 0;
}

// Position counts from 0 in the order of Rows() and is translated to the stored Index, which may
// have gaps. A position outside the list changes nothing.
void TFieldsTable::SetLink(int Position, bool Use, const QString& VarLink) {
    const std::vector<TFieldRow> rows = Rows();
    if (Position < 0 || size_t(Position) >= rows.size())
        return;
    QSqlQuery query(Database());
    query.prepare(QStringLiteral(
        "UPDATE \"TxtFields\" SET \"Use\" = ?, \"VarLink\" = ? WHERE \"Index\" = ?"));
    query.addBindValue(Use);
    query.addBindValue(VarLink);
    query.addBindValue(rows[size_t(Position)].Index);
    run(query);
}

void TFieldsTable::LoadFrom(const TTextFileJobs& Job) {
    // Emptying first also restarts the numbering, so field i of the job is appended with Index i +
    // 1.
    Clear();
    const TTxtFileDtFieldList& fields = Job.VariableFields->Fields;
    for (int i = 0; i < fields.Count(); ++i) {
        const TTextFileDataField& f = *fields.Items(i);
        TFieldRow row;
        row.FieldName = f.Name;
        // The capital form is the one TypeOfWord can turn back into a type.
        row.Type = TypeWordUpper(f.DtType);
        row.Start = f.Start;
        row.Length = f.Lenght;
        row.Dec = f.Dec;
        row.Use = f.Use;
        row.VarLink = f.VarLink;
        Append(row);
    }
}

} // namespace vantu::importsetup

/*
 * Reads the names of data sources, tables, filters, queries and public variables from the work
 * database Sid, and fills the batch's catalogue with them. TdmSid owns one named connection, which
 * its query methods open when needed. LoadCatalogue publishes such an object through dmSid for the
 * length of its work, and sortedNames uses the published one or makes its own for a single call. A
 * failed query raises EVantuError. SeekValue, the row search of the series table, stands apart
 * from the database.
 */
#include "batch/BDataModule.h"

#include "batch/BBatchCmd.h"
#include "batch/BBatchDt.h"
#include "batch/BSeriesTable.h"

#include "common/zWorkDatabase.h"
#include "data/DDataModule.h"
#include "platform/error/EVantuError.h"

#include <QSqlError>
#include <QSqlQuery>

#include <memory>
#include <optional>

namespace vantu::batch {

// Null outside an operation; sortedNames relies on that to know whether it must open a connection
// itself.
TdmSid* dmSid = nullptr;

namespace {

const QString ConnectionName = QStringLiteral("BatchSid");

[[noreturn]] void fail(const QString& What, const QSqlError& Error) {
    throw EVantuError("EDatabaseError", (What + QStringLiteral(": ") + Error.text()).toStdString());
}

// Makes a name usable as an SQL identifier by doubling the quotes inside it: a"b becomes "a""b".
QString quoted(const QString& Name) {
    return u'"' + QString(Name).replace(u'"', QStringLiteral("\"\"")) + u'"';
}

} // namespace

TdmSid::TdmSid() {
    Connect();
}

TdmSid::~TdmSid() {
    Disconnect();
    // The member must let go of the connection before it is removed by name, because Qt expects no
    // QSqlDatabase object to use it any more.
    m_db = QSqlDatabase();
    QSqlDatabase::removeDatabase(ConnectionName);
}

void TdmSid::Connect() {
    // Does nothing on an open connection, so each query method can call it first, also after a
    // Disconnect.
    if (m_db.isOpen())
        return;
    m_db = OpenWorkDatabase(QString::fromLatin1(WorkAliasSid), ConnectionName);
    if (!m_db.isOpen())
        fail(QStringLiteral("Cannot open the work database Sid"), m_db.lastError());
}

void TdmSid::Disconnect() {
    if (m_db.isValid())
        m_db.close();
}

QList<std::pair<QString, int32_t>> TdmSid::Sources() {
    Connect();
    QSqlQuery query(m_db);
    if (!query.exec(QStringLiteral("SELECT NomSrc, CleSrc FROM ") +
                    quoted(WorkTableName(data::LstSrc)) + QStringLiteral(" ORDER BY CleSrc")))
        fail(data::LstSrc, query.lastError());
    QList<std::pair<QString, int32_t>> sources;
    while (query.next())
        sources.append({query.value(0).toString(), query.value(1).toInt()});
    return sources;
}

QStringList TdmSid::NamesOfSource(const QString& SidTable, const QString& Column, int32_t Key) {
    Connect();
    QSqlQuery query(m_db);
    // Table and column names cannot be bound as parameters, so they are quoted into the text,
    // while the key is bound.
    query.prepare(QStringLiteral("SELECT ") + quoted(Column) + QStringLiteral(" FROM ") +
                  quoted(WorkTableName(SidTable)) + QStringLiteral(" WHERE CleSrc = ?"));
    query.addBindValue(Key);
    if (!query.exec())
        fail(SidTable, query.lastError());
    QStringList names;
    while (query.next())
        names.append(query.value(0).toString());
    return names;
}

// Adds to what the list already holds and closes the connection afterwards; the next query opens
// it again.
void TdmSid::ListPublicVariables(QStringList& List) {
    Connect();
    QSqlQuery query(m_db);
    query.prepare(QStringLiteral("SELECT Name FROM ") +
                  quoted(WorkTableName(data::LstCommonField)) +
                  QStringLiteral(" WHERE Range = ? ORDER BY Name"));
    query.addBindValue(QStringLiteral("Public"));
    if (!query.exec())
        fail(data::LstCommonField, query.lastError());
    while (query.next())
        List.append(query.value(0).toString());
    // The statement is released before the connection under it is closed.
    query.finish();
    Disconnect();
}

} // namespace vantu::batch

// ---- the catalogue helpers of the commands ----------------------------------------------------

namespace vantu::batch {

namespace {

// Publishes a data module for the time of one operation.
class TScopedSid {
public:
    TScopedSid() : m_module(std::make_unique<TdmSid>()) {
        // The module is connected by now, so a failed connection throws before dmSid has changed.
        m_previous = dmSid;
        dmSid = m_module.get();
    }
    // The earlier pointer comes back before the member is destroyed, so dmSid does not point to a
    // dead module.
    ~TScopedSid() { dmSid = m_previous; }

private:
    std::unique_ptr<TdmSid> m_module;
    TdmSid* m_previous = nullptr;
};

QStringList sortedNames(const QString& SidTable, const char* Column, int32_t Key) {
    // Holds a module only if none is published; it is destroyed on return, which closes its
    // connection.
    std::optional<TScopedSid> own;
    if (dmSid == nullptr)
        own.emplace();
    QStringList names = dmSid->NamesOfSource(SidTable, QString::fromLatin1(Column), Key);
    names.sort(Qt::CaseInsensitive);
    return names;
}

} // namespace

// Rebuilds the catalogue from nothing, and leaves batches of another kind alone.
void TBatchCmd::LoadCatalogue() {
    auto* database =
        Batch() != nullptr ? dynamic_cast<TBatchBDDt*>(Batch()->TypeObject.get()) : nullptr;
    if (database == nullptr)
        return;
    if (database->Catalogue)
        database->Catalogue->Clear();
    else
        database->CreateCatalogue();
    // One connection serves the whole walk through the sources.
    TScopedSid sid;
    for (const auto& [name, key] : dmSid->Sources()) {
        TDataBaseInf* entry = database->Catalogue->AddSorted(name, key);
        LoadTableNames(*entry);
        LoadFilterNames(*entry);
        LoadQueryNames(*entry);
    }
}

void TBatchCmd::LoadTableNames(TDataBaseInf& Entry) {
    Entry.Tables.append(sortedNames(data::LstTbl, "NomTable", Entry.Key));
    // The entry may already hold names, so the joined list is sorted again.
    Entry.Tables.sort(Qt::CaseInsensitive);
}

void TBatchCmd::LoadFilterNames(TDataBaseInf& Entry) {
    Entry.Filters.append(sortedNames(data::LstFltM, "NomFiltre", Entry.Key));
    Entry.Filters.sort(Qt::CaseInsensitive);
}

void TBatchCmd::LoadQueryNames(TDataBaseInf& Entry) {
    Entry.Queries.append(sortedNames(data::LstQry, "NomQuery", Entry.Key));
    Entry.Queries.sort(Qt::CaseInsensitive);
}

// Starts at the current row, which itself can match. With Partial, "ab" finds "Abc" but not "cab".
// Null cells count as empty text. On failure Current is set to the row count, so the caller must
// move it back.
bool TBatchCmd::SeekValue(TSeriesTable& Table, const QString& FieldName, bool Partial,
                          const QString& Text) {
    for (int row = std::max(0, Table.Current); row < Table.RecordCount(); ++row) {
        const QVariant cell = Table.Value(row, FieldName);
        const QString value = cell.isNull() ? QString() : cell.toString();
        const bool match = Partial ? value.startsWith(Text, Qt::CaseInsensitive)
                                   : value.compare(Text, Qt::CaseInsensitive) == 0;
        if (match) {
            Table.Current = row;
            return true;
        }
    }
    Table.Current = Table.RecordCount();
    return false;
}

} // namespace vantu::batch

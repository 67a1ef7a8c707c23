#pragma once

#include "tablestore/STEngine.h"

#include <QObject>
#include <QSqlRecord>
#include <QString>
#include <QStringList>
#include <QVariant>

#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

class QAbstractItemModel;
class QSqlQuery;
class QSqlQueryModel;

// The answers of one Tablestore object: the table, query and distinct-values answers it reads
// records from, on a connection of its own. Two objects in one process (the print engine's and
// the variable data's) never see each other's records.
namespace vantu::tablestore {

// One answer: a statement run on the object's connection, read forward record by record, and,
// for the grids, a read-only item model of the same rows.
class TAnswerDataset : public QObject {
    Q_OBJECT
public:
    TAnswerDataset(const QString& Name, TEngineConnection& Connection);
    ~TAnswerDataset() override;

    const QString Name;
    // The statement, one line per entry, and the values its "?" marks take, in order.
    QStringList SQL;
    QVariantList Params;
    // Runs on the connection's read-only twin: statements a user typed or the model holds.
    bool ReadOnly = false;
    // The table the statement reads whole ("SELECT * FROM" it, narrowed or ordered), whose
    // columns then take the names the engine describes them by; empty for any other statement.
    // Setting it makes the next opening describe the table again.
    void SetTable(const QString& Table);

    // Runs the statement and stands on its first record; false with LastError set when it did
    // not become active. An open answer is run again.
    bool Open();
    void Close();
    bool Active() const { return m_query != nullptr; }
    // Past the last record (an empty answer is at its end at once).
    bool Eof() const { return m_eof; }
    // The current record, counted from 1; 0 when none.
    std::int32_t RecNo() const { return m_recNo; }
    void Next();
    // Moves Distance records on; the reading goes forward only.
    void MoveBy(std::int32_t Distance);

    std::int32_t FieldCount() const { return m_record.count(); }
    QString FieldName(std::int32_t Index) const { return m_record.fieldName(Index); }
    // The column of a name, letter case ignored; -1 when none.
    std::int32_t FieldIndex(const QString& FieldName) const;
    // The value of the current record; null outside a record. A date, time or timestamp column
    // of a file table comes as QDate, QTime or QDateTime, as its reader gave it, though its copy
    // keeps it as ISO text.
    QVariant Value(std::int32_t Index) const;
    QVariant FieldByName(const QString& FieldName) const;
    const QString& LastError() const { return m_lastError; }
    // Counts the openings: what a reader keeps about the columns holds while it is unchanged.
    std::uint32_t Generation() const { return m_generation; }

    // The rows for a grid: read-only, refilled when the answer opens, emptied when it closes.
    QAbstractItemModel* Model();

signals:
    // The answer opened, closed or moved to another record: bound controls refresh.
    void Changed();

private:
    bool fail(const QString& Error);
    bool prepared(QSqlQuery& Query, const QString& Statement);
    void fetch();
    void fillModel();
    void emptyModel();

    TEngineConnection& m_connection;
    std::unique_ptr<QSqlQuery> m_query;
    QSqlRecord m_record;
    // per column: the kind its file table's reader gave it, ftUnknown for any other
    std::vector<TFieldType> m_kinds;
    QString m_statement;
    QString m_table;
    std::optional<QStringList> m_described; // the table's column names, once asked
    bool m_eof = true;
    std::int32_t m_recNo = 0;
    QString m_lastError;
    QSqlQueryModel* m_model = nullptr; // a child, made when a grid first asks
    bool m_modelFilled = false;
    std::uint32_t m_generation = 0;
};

// The answer module of one Tablestore object.
class TTablestoreDTModule : public QObject {
    Q_OBJECT
public:
    TTablestoreDTModule();
    // Closes the answers, then the connection.
    ~TTablestoreDTModule() override;
    TTablestoreDTModule(const TTablestoreDTModule&) = delete;
    TTablestoreDTModule& operator=(const TTablestoreDTModule&) = delete;

    // How the record access reached the database: 5 through a connection string, 6 or 7
    // through the engine's way. Any other value: no answer is current.
    std::uint8_t AccessKind = 0;
    // The object's own connection, under a name no other object uses.
    TEngineConnection Connection;
    TAnswerDataset TableReponse;
    TAnswerDataset QueryReponse;
    TAnswerDataset qSelect;

    // Whether an answer is current for AccessKind.
    bool HasCurrentAnswer() const;
    // The answers of the current access kind; null when none is current.
    TAnswerDataset* CurrentTableAnswer();
    TAnswerDataset* CurrentQueryAnswer();
    TAnswerDataset* CurrentSelect();

    // Closes the answers and the connection.
    void Disconnect();
};

// Asked before a criterion leaves the filter editor's working list: "Do you want really delete
// this criter ?" after a beep. True when the user lets it go; No keeps it without a word.
bool tbTempCriterListBeforeDelete();

} // namespace vantu::tablestore

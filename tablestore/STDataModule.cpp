/*
 * Runs statements on a shared engine connection and reads their answers forward, one record at a
 * time, while a second run of the same statement feeds a grid. Opening an answer sets up its
 * query, column names and column kinds together; moving and reading values rely on that state
 * until closing clears it. The module groups three such answers round one connection, hands them
 * out according to its access kind and closes them before the connection. A separate function asks
 * the user to confirm a deletion.
 */
#include "tablestore/STDataModule.h"

#include "common/zUtils.h"
#include "platform/ui/MessageService.h"

#include <QDate>
#include <QDateTime>
#include <QSqlError>
#include <QSqlField>
#include <QSqlQuery>
#include <QSqlQueryModel>
#include <QTime>

namespace vantu::tablestore {

// ---- One answer ----

TAnswerDataset::TAnswerDataset(const QString& AName, TEngineConnection& Connection)
    : Name(AName), m_connection(Connection) {
    setObjectName(AName);
}

// Calling Close here instead would emit Changed from an object already being destroyed.
TAnswerDataset::~TAnswerDataset() {
    // The rows of the grid go before the connection they were read on.
    emptyModel();
}

bool TAnswerDataset::fail(const QString& Error) {
    m_lastError = Error;
    return false;
}

bool TAnswerDataset::prepared(QSqlQuery& Query, const QString& Statement) {
    // Preparing comes before binding, since the values attach by position to the "?" marks of the
    // prepared statement. Both the answer's own query and the grid's pass through here.
    if (!Query.prepare(Statement))
        return fail(Query.lastError().text());
    for (const QVariant& value : Params)
        Query.addBindValue(value);
    if (!Query.exec())
        return fail(Query.lastError().text());
    return true;
}

bool TAnswerDataset::Open() {
    // The old answer goes first, so a failure further down leaves the dataset closed rather than
    // showing earlier records.
    Close();
    m_lastError.clear();
    QString statement;
    if (!m_connection.PrepareStatement(SQL.join(u'\n'), statement))
        return fail(m_connection.LastError());
    // Counted before the run: an opening that fails from here on still changes Generation, while
    // one refused by PrepareStatement does not.
    ++m_generation;
    const QSqlDatabase db = ReadOnly ? m_connection.ReadOnlyDatabase() : m_connection.Database();
    if (!db.isOpen())
        return fail(m_connection.LastError());
    auto query = std::make_unique<QSqlQuery>(db);
    // Qt needs this set before the statement is prepared and run.
    query->setForwardOnly(true);
    if (!prepared(*query, statement))
        return false;
    // The query becomes a member after it has run, so Active is not true for a failed statement.
    m_query = std::move(query);
    m_statement = statement;
    // The names are asked for once and kept across openings, until SetTable drops them.
    if (!m_table.isEmpty() && !m_described)
        m_described = m_connection.DescribedColumnNames(m_table);
    m_record = m_connection.ResultRecord(*m_query,
                                         m_table.isEmpty() ? QStringList() : m_described.value());
    // a column from a file table's date is a date whatever the statement calls it
    m_kinds.assign(static_cast<std::size_t>(m_record.count()), TFieldType::ftUnknown);
    // There is one kind per column of m_record; Value checks its index against the record's count
    // and relies on the two matching.
    for (int i = 0; i < m_record.count(); ++i)
        m_kinds[static_cast<std::size_t>(i)] = m_connection.ResultColumnType(*m_query, i);
    // The fetch below makes this 1 on the first record; an empty answer stays at 0 with Eof true.
    m_recNo = 0;
    fetch();
    if (m_model)
        fillModel();
    emit Changed();
    return true;
}

void TAnswerDataset::SetTable(const QString& Table) {
    m_table = Table;
    m_described.reset();
}

// SQL, Params and the described names survive, so the answer can be opened again. Closing a closed
// answer does nothing and emits no signal.
void TAnswerDataset::Close() {
    if (!m_query)
        return;
    m_query.reset();
    m_record = QSqlRecord();
    m_kinds.clear();
    m_statement.clear();
    m_eof = true;
    m_recNo = 0;
    emptyModel();
    emit Changed();
}

void TAnswerDataset::fetch() {
    m_eof = !m_query->next();
    if (m_eof)
        return;
    ++m_recNo;
}

void TAnswerDataset::Next() {
    MoveBy(1);
}

void TAnswerDataset::MoveBy(std::int32_t Distance) {
    if (!m_query || m_eof || Distance <= 0)
        return;
    // Stops early at the end: from record 2 of 4, MoveBy(5) reads records 3 and 4, meets the end
    // on the third fetch and stops. Changed is emitted once for the whole move.
    for (std::int32_t i = 0; i < Distance && !m_eof; ++i)
        fetch();
    emit Changed();
}

// When two columns share a name, the first one wins.
std::int32_t TAnswerDataset::FieldIndex(const QString& FieldName) const {
    for (std::int32_t i = 0; i < m_record.count(); ++i)
        if (m_record.fieldName(i).compare(FieldName, Qt::CaseInsensitive) == 0)
            return i;
    return -1;
}

QVariant TAnswerDataset::Value(std::int32_t Index) const {
    // An unknown field name arrives from FieldByName as -1 and ends here as a null value.
    if (!m_query || m_eof || Index < 0 || Index >= m_record.count())
        return {};
    const QVariant value = m_query->value(Index);
    const TFieldType kind = m_kinds[static_cast<std::size_t>(Index)];
    // Nulls are returned untouched, so they are not turned into text and read as a date.
    if (!IsDateTimeType(kind) || value.isNull())
        return value;
    return FileDateValue(value.toString(), kind);
}

QVariant TAnswerDataset::FieldByName(const QString& FieldName) const {
    return Value(FieldIndex(FieldName));
}

// The model belongs to this object and stays the same across openings, so a grid can keep the
// pointer but must not delete it.
QAbstractItemModel* TAnswerDataset::Model() {
    if (!m_model) {
        m_model = new QSqlQueryModel(this);
        if (m_query)
            fillModel();
    }
    return m_model;
}

void TAnswerDataset::fillModel() {
    // The grid reads its rows on a query of its own: the answer's reading goes forward only.
    emptyModel();
    QSqlQuery rows(ReadOnly ? m_connection.ReadOnlyDatabase() : m_connection.Database());
    // This second run starts at the first row wherever the reading stands. Open kept the statement
    // text, but Params and ReadOnly are read as they are now, so both must stay unchanged while
    // the answer is open. If the run fails, the grid stays empty and LastError is set, yet Open
    // still returns true.
    if (prepared(rows, m_statement)) {
        m_model->setQuery(std::move(rows));
        // the grid's titles are the answer's names, which the engine's record may lack
        for (int c = 0; c < m_record.count() && c < m_model->columnCount(); ++c)
            m_model->setHeaderData(c, Qt::Horizontal, m_record.fieldName(c));
        m_modelFilled = true;
    }
}

void TAnswerDataset::emptyModel() {
    // Only a model holding rows is emptied: emptying one without a query of a driver fails.
    if (m_model && m_modelFilled)
        m_model->clear();
    m_modelFilled = false;
}

// ---- The answer module ----

TTablestoreDTModule::TTablestoreDTModule()
    : TableReponse(QStringLiteral("TableReponse"), Connection),
      QueryReponse(QStringLiteral("QueryReponse"), Connection),
      qSelect(QStringLiteral("qSelect"), Connection) {
    setObjectName(QStringLiteral("TablestoreDTModule"));
}

// The class declares Connection before the answers that refer to it, so it is also destroyed after
// them.
TTablestoreDTModule::~TTablestoreDTModule() {
    Disconnect();
}

bool TTablestoreDTModule::HasCurrentAnswer() const {
    return AccessKind == 5 || AccessKind == 6 || AccessKind == 7;
}

// Both roads of the record access run through the one connection: the same answers serve them.
TAnswerDataset* TTablestoreDTModule::CurrentTableAnswer() {
    return HasCurrentAnswer() ? &TableReponse : nullptr;
}

TAnswerDataset* TTablestoreDTModule::CurrentQueryAnswer() {
    return HasCurrentAnswer() ? &QueryReponse : nullptr;
}

TAnswerDataset* TTablestoreDTModule::CurrentSelect() {
    return HasCurrentAnswer() ? &qSelect : nullptr;
}

// The answers' queries live on the connection, so they are released before it closes.
void TTablestoreDTModule::Disconnect() {
    TableReponse.Close();
    QueryReponse.Close();
    qSelect.Close();
    Connection.Close();
}

bool tbTempCriterListBeforeDelete() {
    messages().beep();
    // Any result other than Yes counts as a refusal.
    return messages().messageBox(TranslateText(QStringLiteral("Do you want really delete this "
                                                              "criter ?")),
                                 TranslateText(QStringLiteral("Confirm")), mtConfirmation,
                                 mbYesNo) == mrYes;
}

} // namespace vantu::tablestore

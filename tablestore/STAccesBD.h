#pragma once

#include "common/zEnumDefs.h"
#include "tablestore/STTableData.h"

#include <QString>
#include <QStringList>
#include <QVariant>
#include <QVariantList>

#include <cstdint>
#include <functional>
#include <map>
#include <vector>

// Record access: connects an object's answer connection to the database a definition
// describes, opens one of its tables or runs a query into the answers, narrows the table answer
// by a filter and runs ad hoc SELECT statements. Values from outside (criteria, parameters, key
// values) reach the engine as bound values, never inside the statement's text.
namespace vantu::tablestore {

class TContext_GE;
class TDBCtxt;
class TTableCtxt;
class TFilterCtxt;
class TQueryCtxt;
class TTableDef;
class TTablestoreDTModule;
class TCriterDef;

// ---- Filters ----

// One criterion of a filter, as the filter definition holds it.
struct TFilterCriterion {
    QString Operator; // "OR" starts a new group; anything else joins with AND
    QString FieldName;
    QString Condition; // "=", "<>", "<", ">", "<=", ">=", "NULL", "NOT NULL"
    QString Value;
};

// A column of the answer a filter narrows: its name as the answer spells it, and its kind.
struct TFilterField {
    QString Name;
    TFieldType Type = TFieldType::ftUnknown;
};

// What a filter gives: the expression shown to people and handed back to callers, and the same
// criteria as a WHERE condition with "?" marks and the values they take, in order.
struct TFilterExpression {
    QString Expression;
    QString Where;
    QVariantList Params;
};

// How a dialect writes a column's name in a statement.
using TNameQuoter = std::function<QString(const QString& Name)>;

// Builds the filter of Criteria over the answer's Fields (names compared without regard to
// case). Text, date and time values are quoted in the expression (their quotes doubled), names
// are bracketed (a "]" doubled); other values must consist of letters, digits, "+", "-", "."
// and "," only, and read as a number for a numeric field. Dates and times are read
// with the short formats of the locale in use and bound as dates, as ISO texts when
// IsoDates is set (SQLite keeps them so). False, with nothing given, for an unknown field, an
// unknown condition, a bare value with another character, a non-number for a numeric field or a
// date that does not read.
bool BuildFilterExpression(const std::vector<TFilterCriterion>& Criteria,
                           const std::vector<TFilterField>& Fields, const TNameQuoter& Quote,
                           bool IsoDates, TFilterExpression& Filter);

// ---- Statements ----

// One ":Name" parameter of a statement: where it starts (at the colon) and how long it is.
struct TSqlParameter {
    QString Name;
    qsizetype Position = 0;
    qsizetype Length = 0;
};

// The ":Name" parameters of a statement in the order they occur, outside literals, quoted
// names and comments; a name is whole (":Qty" is not a part of ":QtyMax"), "::" is no
// parameter.
std::vector<TSqlParameter> ScanSqlParameters(const QString& Statement);
// The distinct names of those, in the order they first occur, letter case ignored.
QStringList DistinctParameterNames(const std::vector<TSqlParameter>& Parameters);
// The statement with every parameter replaced by Replacement(name).
template <class F>
QString ReplaceSqlParameters(const QString& Statement, const std::vector<TSqlParameter>& Parameters,
                             F&& Replacement) {
    QString out;
    qsizetype at = 0;
    for (const TSqlParameter& p : Parameters) {
        out += Statement.mid(at, p.Position - at);
        out += Replacement(p.Name);
        at = p.Position + p.Length;
    }
    out += Statement.mid(at);
    return out;
}
// A value as a quoted SQL literal, its quotes doubled.
QString QuotedSqlLiteral(const QString& Value);

// Whether an ad hoc statement may run: its first word "select" (any case) ended by a blank,
// or by any white space with AnySpaceEndsWord (a stored query, whose lines are joined by line
// breaks), one statement (no ";" outside literals, quoted names and comments) and no INTO
// outside them.
bool IsReadOnlySingleStatement(const QString& Statement, bool AnySpaceEndsWord = false);

// Parameter lines and connection strings as information lines give them: the keys stay, the
// password values go.
QStringList ParamsWithoutPasswords(const QStringList& Lines);

// ---- Record access ----

class TAccesBD {
public:
    explicit TAccesBD(TTablestoreDTModule& Module);
    ~TAccesBD();
    TAccesBD(const TAccesBD&) = delete;
    TAccesBD& operator=(const TAccesBD&) = delete;

    // The key lines of the database and table opened last with success, the statement of the
    // query answer opened last and the one about to run.
    QStringList LastDatabaseKeys;
    QStringList LastTableKeys;
    QString LastStatement;
    TDBTypes DatabaseKind = dbtStandard;
    QString PendingStatement;

    // Result codes: 0 opened, 3 not opened, 6 filter not applied, 8 unchanged, 9 not connected.
    std::uint8_t OpenDatabase(TDBCtxt& DatabaseContext, QStringList& Info);
    std::uint8_t OpenTable(TTableCtxt& TableContext, QStringList& Info);
    std::uint8_t OpenQueryDef(TQueryCtxt& QueryContext, QStringList& Info);
    std::uint8_t OpenQuery(QStringList& Info);
    void CloseTable();
    void CloseQuery();
    void CloseConnection();
    // Expression: the filter as people read it; the table answer is narrowed by the same
    // criteria, as a condition with bound values, when it opens next for reading.
    void ApplyFilter(TFilterCtxt& FilterContext, QString& Expression, std::uint8_t& Code);
    // The same for criteria no definition holds yet (the filter editor's).
    void ApplyFilter(const std::vector<TFilterCriterion>& Criteria, QString& Expression,
                     std::uint8_t& Code);
    // Why the engine refused the last filter that answered 6; empty when its criteria did not
    // build or no table was open.
    QString FilterError;
    void ClearFilter();
    // Warns "SELECT command is only authorized!" when it says False.
    bool IsSelectStatement(const QString& Statement);
    // Runs an ad hoc SELECT into the query answer on a read-only connection; errors of the
    // statement other than a missing result set raise ETablestoreError.
    bool ExecuteSQL(TDBTypes Kind, const QString& Statement);

    // The table answer's statement: every record of the open table, narrowed by the filter,
    // with Condition (and its values) added, ordered by OrderFields. Empty with no open table.
    QString TableStatement(const QStringList& OrderFields, const QString& Condition,
                           QVariantList& Params) const;
    // A column name as statements on the answer connection write it, always quoted (the
    // quote doubled inside).
    QString QuoteName(const QString& Name) const;
    // The column of the open table's answer that Name names, letter case ignored, as the
    // answer spells it; empty when the answer has none.
    QString ColumnName(const QString& Name) const;
    // The fields of an index of the open table (empty name: the primary index), from the
    // table's definition as it was opened, else from the engine; empty when it has none.
    QStringList IndexFields(const QString& IndexName);
    bool HasTable() const { return !m_tableSql.isEmpty(); }
    // A key value as the answer connection compares it with its field of the open table: a
    // text for a date, time or timestamp field is read in the locale's short formats, as a
    // criterion's value is; anything else, or a text that does not read, stays as it is.
    QVariant KeyValue(const QString& FieldName, const QVariant& Value);
    TTablestoreDTModule& Module() { return m_module; }

private:
    std::uint8_t connectBde(const TDBCtxt& Context, QStringList& Info);
    std::uint8_t connectAdo(QStringList& Info);
    bool isoDates() const;
    void describeTable();

    TTablestoreDTModule& m_module;
    // The definition opened last: only its login, parameters and kind are read.
    QString m_userName;
    QString m_password;
    QString m_params;
    QString m_connection;
    bool m_isAlias = false;
    // The open table: the indexes of its definition, its name as statements write it, its
    // columns. The indexes are a copy: the model frees a definition it deletes, replaces or
    // reads again while the answer stays open.
    std::vector<TIndexDesc> m_tableIndexes;
    QString m_tableName;
    QString m_tableSql;
    std::vector<TFilterField> m_columns;
    bool m_described = false;
    // The columns the open table's answer gave when it opened.
    QStringList m_answerColumns;
    // The applied filter as a condition with its values.
    QString m_filterWhere;
    QVariantList m_filterParams;
};

} // namespace vantu::tablestore

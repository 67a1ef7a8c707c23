#pragma once

#include "common/zEnumDefs.h"
#include "platform/com/ComPtr.h"
#include "tablestore/ITablestore_It.h"

#include <QIdentityProxyModel>
#include <QString>
#include <QStringList>
#include <QVariant>

#include <cstdint>
#include <memory>

// The program's read-only data module: the records of a table, a query or a select statement
// that grids and navigators show. The records come from the database layer object it is given,
// which holds the connection and the login and binds every value; this module never sees a
// password nor builds a statement.
namespace vantu::modules {

// What Open and its steps answer.
enum TCommonsOpen : std::uint8_t {
    coOpened = 0,
    coNotOpened = 3,   // the table or the query did not open
    coNotConnected = 9 // no connection (a standard database never connects)
};

// What RunSelect answers.
enum class TSelectResult : std::uint8_t { srSelected, srFailed };

class TCommonsDM {
public:
    // Layer: the database layer whose answers the module shows; null for none (it then shows
    // nothing).
    explicit TCommonsDM(ComPtr<ITablestore_It> Layer);
    ~TCommonsDM();
    TCommonsDM(const TCommonsDM&) = delete;
    TCommonsDM& operator=(const TCommonsDM&) = delete;

    // The layer callers open their answers on (InitAnswer, ReadAnswer, ActivateQuery) before
    // they hand its lines to Open.
    ITablestore_It* Layer() const { return m_layer.get(); }
    void SetLayer(ComPtr<ITablestore_It> Layer);

    // Values: "name=value" lines ("DBType", "AliasName", "Params", "DriverName",
    // "ConnectionString", "TableName", "TableType", "SQL"). Kind 1 opens the table, any other
    // kind the query. Without "DBType" the connection already made is used; without
    // "TableName" (or "SQL") the answer already bound is shown again.
    TCommonsOpen Open(const QStringList& Values, std::uint8_t Kind);
    TCommonsOpen Connect();
    TCommonsOpen OpenTable();
    // A statement with ":Name" parameters waits for the caller to give their values
    // (ActivateQuery): coOpened without rows.
    TCommonsOpen OpenQuery();
    // Values: "SelectType" and "SQL", as the layer's distinct values give them; the rows come
    // from the answer the layer opened for them.
    TSelectResult RunSelect(const QStringList& Values);
    // Unbinds the three data sources and forgets the connection values.
    void CloseAll();
    // Whether DS_Reponse shows a table answer; closing it empties the grids bound to it and
    // lets the layer close its table answer.
    bool ReponseOpen() const { return m_reponse.sourceModel() != nullptr; }
    void CloseReponse();

    TDBTypes DBType = dbtStandard;
    QString AliasName;
    QString Params;
    QString DriverName;
    QString TableType;
    QString TableName;
    QString ConnectionString;
    QStringList SQL;
    // Whether the connection values named a database the layer connected.
    bool Connected = false;

    // What grids and navigators bind to: the table, the query and the select statement. They
    // stay the same objects; what they show changes with each opening.
    QAbstractItemModel* DS_Reponse() { return &m_reponse; }
    QAbstractItemModel* dsQueryReponse() { return &m_queryReponse; }
    QAbstractItemModel* DS_Select() { return &m_select; }

    // The answer a caller already readied in the layer (InitAnswer), opened for browsing with
    // the hourglass: Kind 1 the table, any other the query. Lines naming a connection, a table
    // or a statement open them as Open does.
    TCommonsOpen OpenAnswer(const QStringList& Params, std::uint8_t Kind);
    // Orders the open table by the index "IndexName" names ("Primary": the table's own order);
    // the layer orders it, binding any key values the lines carry. The layer's code.
    std::uint8_t ApplyIndex(const QStringList& Params);
    // Reads the open answer again, after the layer narrowed or widened it (a filter).
    void Refresh();
    bool HasRecordSet() const { return m_openKind != 0; }
    // An inactive module shows no rows; activating it shows the answer as it stands.
    bool Active() const;
    void SetActive(bool Active);

    // The rows OpenAnswer opened, for the record grid: DS_Reponse for a table, dsQueryReponse
    // for a query.
    QAbstractItemModel* Records();
    // The fields of those rows, in column order.
    QStringList FieldNames();
    // The record cursor over those rows: counted from 0, on 0 when there are none.
    int RecordCount();
    int CurrentRow() const { return m_current; }
    void SetCurrentRow(int Row);
    void First() { SetCurrentRow(0); }
    void Last() { SetCurrentRow(RecordCount() - 1); }
    void Next() { SetCurrentRow(m_current + 1); }
    void Prior() { SetCurrentRow(m_current - 1); }
    // The value of a field (any case) in a row; null outside the rows.
    QVariant Value(int Row, const QString& Field);
    // Moves to the first row whose Fields hold Values, compared as text; with Partial a value
    // need only begin the field's text. False, the row unchanged, when none does.
    bool Locate(const QStringList& Fields, const QStringList& Values, bool CaseInsensitive,
                bool Partial);

private:
    bool bind(QIdentityProxyModel& Source, std::uint8_t Which);
    QIdentityProxyModel& records() { return m_openKind == 1 ? m_reponse : m_queryReponse; }
    bool reopen();
    int column(const QString& Field);
    void failed(const QString& Text) const;

    ComPtr<ITablestore_It> m_layer;
    QIdentityProxyModel m_reponse;
    QIdentityProxyModel m_queryReponse;
    QIdentityProxyModel m_select;
    std::uint8_t m_openKind = 0; // 1 a table, 3 a query, 0 none opened by OpenAnswer
    bool m_active = false;
    int m_current = 0;
};

// The module of the program, made after the main window; null before and after. It works on
// the program's database layer object (the one the data-source explorer changes), so that its
// pages show every change at once and what they store joins the model the explorer saves;
// Layer stands in for it where a caller has one of its own.
TCommonsDM* commonsDM();
void CreateCommonsDM(ComPtr<ITablestore_It> Layer = {});
void FreeCommonsDM();

} // namespace vantu::modules

#pragma once

#include "platform/com/Interface.h"

#include <QString>
#include <QStringList>
#include <QVariant>
#include <QtGui/qwindowdefs.h>

#include <cstdint>

class QAbstractItemModel;

namespace vantu {

class IData_IT;

namespace tablestore {
class TTablestore_Imp;
}

// The database layer: data sources, tables, queries and record access.
//
// A record context is a list of "key=value" lines naming a column: SourceName, LDBName,
// LTableName, QueryName, FieldName, IndexName, JoinName, SPName and FilterName. Kinds are
// TCtxtType values (ctSource 0, ctTable 1, ctSP 2, ctQuery 3, ctQueryDefault 4, ctFilter 5,
// ctFilterDefault 6, ctJoin 7, ctInvalid 8).
//
// Status codes: 0 done, 1 not done, 2 invalid kind or no such object in the model, 3 answer not
// opened, 4 refused by the checks, 5 no matching record, 6 filter not applied, 7 changed but
// the model files could not be written (the change lasts until the object ends, or until a
// later save writes it), 8 open on the connection kept from the previous answer, 9 database
// not connected. Lists passed in are read
// whole; lists passed back are appended to, never cleared. A failure inside a method is logged
// by the layer and leaves the outputs as they were filled.
class ITablestore_It : public IInterface {
public:
    VANTU_INTERFACE(ITablestore_It, IInterface, "{C2A1CE41-5991-11D5-A72B-0050043EBA41}");

    // Opens the answer of the context (a table, query or filter; one field of it when a
    // "FieldName" line is given) that the record reading works on; the status, 0 or 8 when
    // open (the print engine passes kind ctTable).
    virtual uint8_t InitAnswer(uint8_t Kind, const QStringList& Fields, WId AppHandle) = 0;
    // The record selection of the open data source: kind 1 all records ("IndexName=Primary"),
    // 2 an index ("IndexName=" + name, then one "field=value" line per index field, the values
    // bound as parameters), 3 a filter ("FilterName=" + name). 0 when it was taken.
    virtual uint8_t SetParamters(uint8_t Kind, const QStringList& Params) = 0;
    // Opens the records of Selection, the record selection of a print job as the data-entry
    // form or the automation object set it, and positions on the first one; EndOfData is true
    // when there is none. The selection is a structured description of the records the layer
    // reads, never SQL text. A failure is logged by the layer and leaves EndOfData as it was.
    virtual void Start(bool& EndOfData, const QString& Selection) = 0;
    // The value of the column in the current record of the current answer; a null variant when
    // there is none.
    virtual void GetCurrent(const QString& FieldName, QVariant& Value) = 0;
    // The type code of the context's column as the model stores it; unchanged when the model
    // has no such column.
    virtual void GetType(const QStringList& Context, uint8_t& Code) = 0;
    // The length of the context's column; unchanged when the model has no such column.
    virtual void GetMaxLength(const QStringList& Context, int32_t& Length) = 0;
    // The next record of the open selection; EndOfData is true past the last one.
    virtual void GoNext(bool& EndOfData) = 0;
    // Closes the open answer and forgets its index, positioning values and selection; the
    // filter and criteria methods keep addressing the last table, query or filter.
    virtual void FreeAnswer() = 0;
    // Adds the names of the filters of the current table.
    virtual void GetFiltersList(QStringList& Names) = 0;
    // Params: the table name, then the field name (no keys). Answer receives the "SelectType="
    // and "SQL=" lines of the distinct values' statement; 0 when it opened.
    virtual uint8_t GetDistinctValues(const QStringList& Params, QStringList& Answer) = 0;
    // Leaves the list as it is.
    virtual void GetQueryList(QStringList& Names) = 0;
    // Adds the names of the indexes of the open table answer, of an index's fields in index
    // order (0 when the index was found).
    virtual void GetIndexList(QStringList& Names) = 0;
    virtual uint8_t GetIndexFieldNames(const QString& IndexName, QStringList& Fields) = 0;

    // The model editing methods: the model is saved after each one that answers 0; 7 when
    // that save failed. A source comes from the connection explorer, a filter from the filter
    // editor; for a source or a table Answer receives the keys of the entry.
    virtual uint8_t CreateRef(uint8_t Kind, const QStringList& Params, QStringList& Answer,
                              IData_IT* DataIntf, WId AppHandle) = 0;
    // Deletes a source, table, query or filter after the user's confirmation.
    virtual uint8_t DeleteRef(uint8_t Kind, const QStringList& Params, QStringList& Answer) = 0;
    virtual uint8_t UpdateRef(uint8_t Kind, const QStringList& Params, QStringList& Answer,
                              IData_IT* DataIntf, WId AppHandle) = 0;
    // Opens a table, query or filter for display, without record reading; Answer receives the
    // lines of the opening.
    virtual uint8_t ReadAnswer(uint8_t Kind, const QStringList& Params, QStringList& Answer,
                               WId AppHandle) = 0;
    // The implementing object itself; no reference is taken.
    virtual tablestore::TTablestore_Imp* GetInstance() = 0;
    // Frees the object's model and answers; every later call fails and is logged.
    virtual void FreeTablestore() = 0;
    // ctSource: the connection wizard; ctTable: the checks only.
    virtual uint8_t WizardTablestore(uint8_t Kind, const QStringList& Params, QStringList& Answer,
                                     WId AppHandle) = 0;
    // Lets the user pick a text file and describe its columns.
    virtual uint8_t FileDescriptor(WId AppHandle) = 0;
    // Applies the current filter to the open table answer: SQL receives the filter's condition
    // when the status is 0; 6 when it was not applied.
    virtual uint8_t ApplyFilter(QString& SQL) = 0;
    virtual void UnFilter() = 0;
    // The value of the criterion at Index of the current filter, saved at once.
    virtual void SetCriterValue(int32_t Index, const QString& Value) = 0;
    // The default filter of the current table; empty when none.
    virtual void GetDefaultFilter(QString& Name) = 0;
    // One "field=kind name" line per criterion of the current filter ("ftUnknown" when the
    // table lacks the field).
    virtual void GetCriterList(QStringList& List) = 0;
    // The "Operator=", "FieldName=", "Condition=", "Sort=" and "Value=" lines of a criterion.
    virtual void GetCriterInfos(int32_t Index, QStringList& Infos) = 0;
    // Adds the name of the table holding the filter the context names (a line also when empty).
    virtual void GetTableFromFilter(const QStringList& Params, QStringList& Answer) = 0;
    // Switches the library's texts to the language of that code.
    virtual void SetIdLanguage(int32_t Language) = 0;
    // Makes the context's filter the only default filter of its table; an empty filter name
    // clears it.
    virtual uint8_t CreateDefaultFilter(const QStringList& Params, QStringList& Answer) = 0;
    // The validity code of a record context: 0 when its table (or query) is in the model, 2
    // otherwise.
    virtual void ContexteIsValide(const QStringList& Context, uint8_t& Code) = 0;
    // Closes the table answer; an open query answer stays open.
    virtual void Close() = 0;
    // Opens the query the last ReadAnswer of a query prepared, asking its parameters first;
    // Answer receives the "SQL=" line. 0 when open, 3 when not.
    virtual uint8_t ActivateQuery(QStringList& Answer, WId AppHandle) = 0;
    // The rows of an answer for grids, read-only, as the answer stands (Start opens the table
    // answer for reading with its filter): Which 1 the table answer, 3 the query answer, 0 the
    // distinct values GetDistinctValues opened. Null when there is none; the model belongs to
    // the object, which refills it when the answer opens again.
    virtual QAbstractItemModel* AnswerModel(uint8_t Which) = 0;
    // True when the answer the record reading works on is open and has no column of that name
    // (letter case ignored): GetCurrent then gives a null variant for want of the column, not
    // for an empty value. False when it has one, and while no answer is open.
    virtual bool AnswerLacksField(const QString& FieldName) = 0;
};

inline constexpr TGUID CLASS_Tablestore = TGUID::literal("{C2A1CE42-5991-11D5-A72B-0050043EBA41}");

} // namespace vantu

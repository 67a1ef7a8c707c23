#pragma once

#include "platform/com/Interface.h"

#include <QString>
#include <QStringList>
#include <QVariant>
#include <QtGui/qwindowdefs.h>

#include <cstdint>

namespace vantu {

// The database layer: data sources, tables, queries and record access.
//
// A record context is a list of "key=value" lines naming a column: SourceName, LDBName,
// LTableName, QueryName, FieldName, IndexName, JoinName, SPName and FilterName.
class ITablestore_It : public IInterface {
public:
    VANTU_INTERFACE(ITablestore_It, IInterface, "{C2A1CE41-5991-11D5-A72B-0050043EBA41}");

    // Switches the library's texts to the language of that code.
    virtual void SetIdLanguage(int32_t Language) = 0;
    // The validity code of a record context; 0 and 8 mean valid.
    virtual void ContexteIsValide(const QStringList& Context, uint8_t& Code) = 0;
    // The value of the column in the current record of the current answer; a null variant when
    // there is none.
    virtual void GetCurrent(const QString& FieldName, QVariant& Value) = 0;
    // The type code of the context's column as the data-source catalogue stores it.
    virtual void GetType(const QStringList& Context, uint8_t& Code) = 0;
    // The length of the context's column.
    virtual void GetMaxLength(const QStringList& Context, int32_t& Length) = 0;
    // Opens the records of Selection, the record selection of a print job as the data-entry
    // form or the automation object set it, and positions on the first one; EndOfData is true
    // when there is none. The selection is a structured description of the records the layer
    // reads, never SQL text. A failure is logged by the layer and leaves EndOfData as it was.
    virtual void Start(bool& EndOfData, const QString& Selection) = 0;
    // The next record of the open selection; EndOfData is true past the last one.
    virtual void GoNext(bool& EndOfData) = 0;
    // Closes the open selection.
    virtual void Close() = 0;

    // Opens the data source for the listed record fields (the print engine passes kind 1);
    // 0 when it opened. Failures are logged.
    virtual uint8_t InitAnswer(uint8_t Kind, const QStringList& Fields, WId AppHandle) = 0;
    // The record selection of the open data source: kind 1 all records ("IndexName=Primary"),
    // 2 an index ("IndexName=" + name, then one "field=value" line per index field, the values
    // bound as parameters), 3 a filter ("FilterName=" + name). 0 when it was taken.
    virtual uint8_t SetParamters(uint8_t Kind, const QStringList& Params) = 0;
    // Adds the names of the open data source's filters, of its indexes, of an index's fields
    // in index order (0 when the index was found).
    virtual void GetFiltersList(QStringList& Names) = 0;
    virtual void GetIndexList(QStringList& Names) = 0;
    virtual uint8_t GetIndexFieldNames(const QString& IndexName, QStringList& Fields) = 0;
};

inline constexpr TGUID CLASS_Tablestore = TGUID::literal("{C2A1CE42-5991-11D5-A72B-0050043EBA41}");

} // namespace vantu

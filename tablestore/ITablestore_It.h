#pragma once

#include "platform/com/Interface.h"

#include <QString>
#include <QStringList>
#include <QVariant>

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
};

inline constexpr TGUID CLASS_Tablestore = TGUID::literal("{C2A1CE42-5991-11D5-A72B-0050043EBA41}");

} // namespace vantu

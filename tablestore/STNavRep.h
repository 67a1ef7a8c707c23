#pragma once

#include "tablestore/STIntegerNavig.h"

#include <QString>
#include <QVariant>
#include <QVariantList>

#include <cstdint>
#include <memory>
#include <vector>

// The base of the answer navigator: it opens the table or query answer of its object's answer
// module for reading, optionally along a selection of record numbers. Reading, seeking and the
// values are the navigator's own.
namespace vantu::tablestore {

class TTablestoreDTModule;

// A key field's name with the value to seek; the values keep their kinds (a date stays a date).
struct TKeyValue {
    QString FieldName;
    QVariant Value;
};
using TKeyValues = std::vector<TKeyValue>;

class TNavRep {
public:
    explicit TNavRep(TTablestoreDTModule& Module);
    virtual ~TNavRep();
    TNavRep(const TNavRep&) = delete;
    TNavRep& operator=(const TNavRep&) = delete;

    // The view manager's navigation mode, copied in before a seek; 2 reads a range of equal
    // key values.
    std::uint8_t NavigationMode = 0;
    // The table answer is read along RecordList.
    bool UseSelection = false;
    // The selected record numbers, ascending and each once; made on first use.
    std::unique_ptr<TIntegerNavig> RecordList;

    // Keys may be null: the answer stands at its first record in the index's order.
    virtual bool Seek(const QString& IndexName, const TKeyValues* Keys) = 0;
    virtual void NextTableRecord(bool& AtEnd) = 0;
    virtual void NextQueryRecord(bool& AtEnd) = 0;
    virtual void GetTableValue(const QString& FieldName, QVariant& Value) = 0;
    virtual void GetQueryValue(const QString& FieldName, QVariant& Value) = 0;

    // Opens the table answer at its first record. A Selection ("3;5-9") is read into
    // RecordList and the answer moves to its first number (records counted from 1); an empty
    // one reads every record. A selection that does not read is refused whole: the answer is
    // closed and the error log names it. True when there is nothing to read: the answer did
    // not become active or stands at its end, or no answer is current.
    bool OpenTableAnswer(const QString& Selection);
    // Opens the query answer at its first record; true when it did not become active or holds
    // no record.
    bool OpenQueryAnswer();

protected:
    TTablestoreDTModule& Module;
};

} // namespace vantu::tablestore

#pragma once

#include <QString>

#include <memory>

namespace vantu::data {

class TField_Gen;
class TListField;
class TdmSid;

// The catalogue of variables in the work database Sid: one row per field in the common table
// and one in the table of its kind, which the data-source explorer shows and the batch reads.
// An object lives for one refresh: created, cleared, written, freed. Every failure is logged
// and the work goes on.
class TStorageRecord {
public:
    // InitStorage.
    TStorageRecord();
    // CloseStorage.
    virtual ~TStorageRecord();
    TStorageRecord(const TStorageRecord&) = delete;
    TStorageRecord& operator=(const TStorageRecord&) = delete;

    virtual QString ClassName() const { return QStringLiteral("TStorageRecord"); }

    // Connects to Sid and checks that the eight tables are there.
    void InitStorage();
    void CloseStorage();
    // Empties the eight tables.
    void ClearTable();
    void EmptyTable(const QString& Table);
    // The rows of every field of the list, in order.
    void WriteList(const TListField& Fields);

    void WriteCommonField(TField_Gen& Field);
    void WriteStandardField(TField_Gen& Field);
    void WriteValueListField(TField_Gen& Field);
    void WriteCustomField(TField_Gen& Field);
    void WriteDateField(TField_Gen& Field);
    void WriteTimeField(TField_Gen& Field);
    void WriteRecordField(TField_Gen& Field);
    void WriteCalculatedField(TField_Gen& Field);

private:
    template <class Operation>
    void guarded(const char* MethodName, const char* Info, Operation&& Run);

    std::unique_ptr<TdmSid> m_dmSid;
};

} // namespace vantu::data

#pragma once

#include "data/DProcess_Gen.h"

// Quantities read from "@QTY" for each record of the job's selection: the record's own
// quantity (a record field) or the same one for every record, with or without the job
// quantity as a limit.
namespace vantu::data {

class TPQteRecordLimited : public TProcess_Gen {
public:
    TPQteRecordLimited(int32_t Limit, TPAODataFile* PAOFile, ITablestore_It* Database,
                       bool HasCounters, bool Optimized, IInfoP_It* Info);
    QString ClassName() const override { return QStringLiteral("TPQteRecordLimited"); }
    void Execute(TListField& Fields, IInfoP_It* Info) override;
};

class TPQteRecordNoLimit : public TProcess_Gen {
public:
    TPQteRecordNoLimit(TPAODataFile* PAOFile, ITablestore_It* Database, bool HasCounters,
                       bool Optimized, IInfoP_It* Info);
    QString ClassName() const override { return QStringLiteral("TPQteRecordNoLimit"); }
    void Execute(TListField& Fields, IInfoP_It* Info) override;
};

class TPQteInputLimited : public TProcess_Gen {
public:
    // The quantity per record never exceeds the limit.
    TPQteInputLimited(int32_t Limit, int32_t Quantity, TPAODataFile* PAOFile,
                      ITablestore_It* Database, bool HasCounters, bool Optimized, IInfoP_It* Info);
    QString ClassName() const override { return QStringLiteral("TPQteInputLimited"); }
    void Execute(TListField& Fields, IInfoP_It* Info) override;
    int32_t perRecordQuantity() const { return m_perRecord; }

private:
    int32_t m_perRecord = 0;
};

class TPQteInputNoLimit : public TProcess_Gen {
public:
    TPQteInputNoLimit(int32_t Quantity, TPAODataFile* PAOFile, ITablestore_It* Database,
                      bool HasCounters, bool Optimized, IInfoP_It* Info);
    QString ClassName() const override { return QStringLiteral("TPQteInputNoLimit"); }
    void Execute(TListField& Fields, IInfoP_It* Info) override;
};

} // namespace vantu::data

#pragma once

#include "data/DProcess_Gen.h"

// One label per record of the job's selection, with or without the job quantity as a limit.
namespace vantu::data {

class TPRFJLimited : public TProcess_Gen {
public:
    TPRFJLimited(int32_t Limit, TPAODataFile* PAOFile, ITablestore_It* Database, bool HasCounters,
                 IInfoP_It* Info);
    QString ClassName() const override { return QStringLiteral("TPRFJLimited"); }
    void Execute(TListField& Fields, IInfoP_It* Info) override;
};

class TPRFJNoLimit : public TProcess_Gen {
public:
    TPRFJNoLimit(TPAODataFile* PAOFile, ITablestore_It* Database, bool HasCounters,
                 IInfoP_It* Info);
    QString ClassName() const override { return QStringLiteral("TPRFJNoLimit"); }
    void Execute(TListField& Fields, IInfoP_It* Info) override;
};

} // namespace vantu::data

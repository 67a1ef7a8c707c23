#pragma once

#include "data/DProcess_Gen.h"

namespace vantu::data {

// Index printing: a count of labels given at creation; record fields go into the header with
// the current record's values.
class TProcessIdx : public TProcess_Gen {
public:
    TProcessIdx(int32_t Count, TPAODataFile* PAOFile, ITablestore_It* Database, bool HasCounters,
                bool Optimized, IInfoP_It* Info);
    QString ClassName() const override { return QStringLiteral("TProcessIdx"); }
    void Execute(TListField& Fields, IInfoP_It* Info) override;
};

} // namespace vantu::data

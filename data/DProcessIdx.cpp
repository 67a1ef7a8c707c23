/*
 * Stores a quantity fixed at creation, reading fields from the current record instead of walking
 * the table. The constructor settles the strategy; Execute then checks the bound fields before
 * producing.
 */
#include "data/DProcessIdx.h"

#include "data/DListField.h"
#include "printengine/IInfoP_It.h"

namespace vantu::data {

TProcessIdx::TProcessIdx(int32_t Count, TPAODataFile* PAOFile, ITablestore_It* Database,
                         bool HasCounters, bool Optimized, IInfoP_It* Info) {
    SetParams(Count, PAOFile, Database);
    if (!Optimized)
        Info->SetHasQuantityField(false);
    m_strategy = TProcessStrategyFactory().CreateIdxStrategy(HasCounters, PAOFile, Info);
}

void TProcessIdx::Execute(TListField& Fields, IInfoP_It* Info) {
    guarded(QStringLiteral("DProcessIdx"), QStringLiteral("FProcessStrategy Error"), [&] {
        // the seek has put the answer on its record, which the fixed fields read
        CheckBoundFields(Fields);
        // Without per-label fields no label entry is written, yet the full quantity still counts
        // as produced.
        if (Fields.Count() > 0)
            m_strategy->ProduceLabels(Fields, m_quantity);
        m_produced = m_quantity;
        Info->SetQuantity(m_quantity);
    });
}

} // namespace vantu::data

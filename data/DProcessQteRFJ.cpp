/*
 * Walks the records and asks the strategy for a number of labels at each one. The processes differ
 * in whether that number is read per record or fixed beforehand, and in whether a job limit
 * applies. The limited ones answer false from the record step once the strategy's count reaches
 * the limit; the others answer true every time.
 */
#include "data/DProcessQteRFJ.h"

namespace vantu::data {

namespace {

const QString Unit = QStringLiteral("DProcessQteRFJ");

} // namespace

TPQteRecordLimited::TPQteRecordLimited(int32_t Limit, TPAODataFile* PAOFile,
                                       ITablestore_It* Database, bool HasCounters, bool Optimized,
                                       IInfoP_It* Info) {
    SetParams(Limit, PAOFile, Database);
    m_strategy =
        TProcessStrategyFactory().CreateLimitedStrategy(HasCounters, Optimized, Info, PAOFile);
}

void TPQteRecordLimited::Execute(TListField& Fields, IInfoP_It* Info) {
    walkRecords(Fields, Info, Unit, [&] {
        // The limit goes along because a record may ask for more than is left: with a limit of 10
        // and 8 labels counted, a record wanting 5 adds only 2.
        m_strategy->ProduceLabelsLimited(Fields, m_quantity, recordQuantity(Fields, ClassName()));
        return m_strategy->GetLabelCount() < m_quantity;
    });
}

TPQteRecordNoLimit::TPQteRecordNoLimit(TPAODataFile* PAOFile, ITablestore_It* Database,
                                       bool HasCounters, bool Optimized, IInfoP_It* Info) {
    // The 0 is no limit of zero: Execute takes its numbers from the records and does not read
    // m_quantity.
    SetParams(0, PAOFile, Database);
    m_strategy =
        TProcessStrategyFactory().CreateNoLimitStrategy(HasCounters, Optimized, Info, PAOFile);
}

void TPQteRecordNoLimit::Execute(TListField& Fields, IInfoP_It* Info) {
    walkRecords(Fields, Info, Unit, [&] {
        m_strategy->ProduceLabels(Fields, recordQuantity(Fields, ClassName()));
        return true;
    });
}

TPQteInputLimited::TPQteInputLimited(int32_t Limit, int32_t Quantity, TPAODataFile* PAOFile,
                                     ITablestore_It* Database, bool HasCounters, bool Optimized,
                                     IInfoP_It* Info)
    : m_perRecord(std::min(Quantity, Limit)) {
    SetParams(Limit, PAOFile, Database);
    m_strategy =
        TProcessStrategyFactory().CreateLimitedStrategy(HasCounters, Optimized, Info, PAOFile);
}

// With a limit of 10 and 4 per record, three records give 4, 4 and 2 labels, and the third step
// answers false.
void TPQteInputLimited::Execute(TListField& Fields, IInfoP_It* Info) {
    walkRecords(Fields, Info, Unit, [&] {
        m_strategy->ProduceLabelsLimited(Fields, m_quantity, m_perRecord);
        return m_strategy->GetLabelCount() < m_quantity;
    });
}

TPQteInputNoLimit::TPQteInputNoLimit(int32_t Quantity, TPAODataFile* PAOFile,
                                     ITablestore_It* Database, bool HasCounters, bool Optimized,
                                     IInfoP_It* Info) {
    // Here m_quantity holds the quantity for each record, not a total for the job.
    SetParams(Quantity, PAOFile, Database);
    m_strategy =
        TProcessStrategyFactory().CreateNoLimitStrategy(HasCounters, Optimized, Info, PAOFile);
}

void TPQteInputNoLimit::Execute(TListField& Fields, IInfoP_It* Info) {
    walkRecords(Fields, Info, Unit, [&] {
        m_strategy->ProduceLabels(Fields, m_quantity);
        return true;
    });
}

} // namespace vantu::data

/*
 * Stores one label for each record visited. The limited process counts its labels in a local
 * variable, so every run starts from zero, whereas the unlimited one leaves the end to the record
 * walk.
 */
#include "data/DProcessRFJ.h"

namespace vantu::data {

namespace {

const QString Unit = QStringLiteral("DProcessRFJ");

} // namespace

TPRFJLimited::TPRFJLimited(int32_t Limit, TPAODataFile* PAOFile, ITablestore_It* Database,
                           bool HasCounters, IInfoP_It* Info) {
    SetParams(Limit, PAOFile, Database);
    m_strategy = TProcessStrategyFactory().CreateRecordStrategy(HasCounters, PAOFile, Info);
}

void TPRFJLimited::Execute(TListField& Fields, IInfoP_It* Info) {
    int32_t handled = 0;
    walkRecords(Fields, Info, Unit, [&] {
        // Checked before producing, so a limit of 0 stores nothing. The check after the increment
        // ends the walk with the label that fills the limit: at 3, the third.
        if (handled >= m_quantity)
            return false;
        m_strategy->ProduceLabel(Fields);
        return ++handled < m_quantity;
    });
}

TPRFJNoLimit::TPRFJNoLimit(TPAODataFile* PAOFile, ITablestore_It* Database, bool HasCounters,
                           IInfoP_It* Info) {
    SetParams(0, PAOFile, Database);
    m_strategy = TProcessStrategyFactory().CreateRecordStrategy(HasCounters, PAOFile, Info);
}

void TPRFJNoLimit::Execute(TListField& Fields, IInfoP_It* Info) {
    walkRecords(Fields, Info, Unit, [&] {
        m_strategy->ProduceLabel(Fields);
        return true;
    });
}

} // namespace vantu::data

/*
 * Adds counting to an inner strategy that produces the labels. Classify gathers the counters that
 * are stored per label, and each label is then produced first and its counters stepped afterwards.
 * Counters fed by records are also kept in a second list, whose base fields are read again before
 * labels are produced. The derived strategies differ in how often they refresh, whether a limit
 * stops them, and whether a quantity is written label by label or as one stored label with a jump
 * of the counters.
 */
#include "data/DProcessFolio.h"

#include "data/DFieldMg.h"
#include "data/DFolioField.h"
#include "printengine/IInfoP_It.h"

namespace vantu::data {

namespace {

TFolioField* counterOf(TField_Gen& Field) {
    return dynamic_cast<TFolioField*>(Field.GetDecorator(dkCounter));
}

} // namespace

TProcessFolio::TProcessFolio(TPAODataFile* File, IInfoP_It* Info,
                             std::unique_ptr<TCommonProcessStrategy> Inner)
    : TCommonProcessStrategy(File, Info), m_inner(std::move(Inner)) {}

void TProcessFolio::Classify(TFieldMg& FieldManager, TListField& VariableFields,
                             TListField& FixedFields, QStringList& FixedNames,
                             QStringList& FixedValues, QStringList& VariableNames) {
    // Emptied first so that a second Classify does not list a counter twice, which would step it
    // twice per label.
    m_recordCounters.Clear();
    m_counters.Clear();
    TCommonProcessStrategy::Classify(FieldManager, VariableFields, FixedFields, FixedNames,
                                     FixedValues, VariableNames);
    // A counter stored once in the header advances after the run by the labels produced
    // (the process manager does that); counting it here too would advance it twice.
    for (TField_Gen* field : FieldManager.GetWorkingList()) {
        if (field->GetDecorator(dkCounter) == nullptr || !IsStoredPerLabel(*field))
            continue;
        m_counters.Add(field);
        if (field->GetKind() == ctRecord)
            m_recordCounters.Add(field);
    }
}

bool TProcessFolio::IsStoredPerLabel(TField_Gen& Field) {
    // The inner strategy decides first; beyond that, a counter at the head of a chain over a
    // record field is stored per label too.
    return m_inner->IsStoredPerLabel(Field) ||
           (dynamic_cast<TFolioField*>(&Field) != nullptr && Field.GetKind() == ctRecord);
}

void TProcessFolio::ProduceLabel(TListField& Fields) {
    // The label must be produced before the step, so that it carries the count as it stood and the
    // first label shows the start value.
    m_inner->ProduceLabel(Fields);
    AdvanceCounters();
}

void TProcessFolio::RefreshRecordCounters(int32_t LabelNumber) {
    for (TField_Gen* field : m_recordCounters) {
        QString unused;
        // The text is thrown away; the call is made for its effect on the base field, bypassing
        // the counter and its formatting.
        field->GetBaseField()->GetValue(LabelNumber, unused);
    }
}

void TProcessFolio::AdvanceCounters() {
    for (TField_Gen* field : m_counters)
        field->IncrementFolio();
}

bool TProcessFolioIdx::IsVariable(TField_Gen& Field) {
    // For a counter the answer depends on who counts: one left to the printer does not vary per
    // label.
    if (Field.GetDecorator(dkCounter) != nullptr)
        return Field.IsVaryingPerLabel();
    return TProcessFolio::IsVariable(Field);
}

void TProcessFolioIdx::ProduceLabels(TListField& Fields, int32_t Count) {
    // Once per call is enough, as the Count labels that follow share the same record.
    RefreshRecordCounters(m_labelNumber);
    for (int32_t i = 0; i < Count; ++i)
        produceCountedLabel(Fields);
}

namespace {

// Counters fed by records change with every record.
void markRecordCounter(TField_Gen& Field) {
    if (TFolioField* counter = counterOf(Field); counter && Field.GetKind() == ctRecord)
        counter->SetEngineCounting();
}

} // namespace

bool TProcessFolioRFJ::IsVariable(TField_Gen& Field) {
    // Must come before the base test, so that the test sees the counter already switched to engine
    // counting. Asking whether a field is variable therefore changes it.
    markRecordCounter(Field);
    return TProcessFolio::IsVariable(Field);
}

void TProcessFolioRFJ::ProduceLabel(TListField& Fields) {
    RefreshRecordCounters(m_labelNumber);
    TProcessFolio::ProduceLabel(Fields);
}

bool TProcessFolioQteRFJ::IsVariable(TField_Gen& Field) {
    markRecordCounter(Field);
    return TProcessFolio::IsVariable(Field);
}

void TProcessFolioQteRFJNoLimit::ProduceLabels(TListField& Fields, int32_t Count) {
    RefreshRecordCounters(m_labelNumber);
    for (int32_t i = 0; i < Count; ++i)
        produceCountedLabel(Fields);
}

void TProcessFolioQteRFJLimited::ProduceLabelsLimited(TListField& Fields, int32_t Limit,
                                                      int32_t Count) {
    RefreshRecordCounters(m_labelNumber);
    // m_produced carries over from call to call: with Limit 10 and 8 labels already made, a Count
    // of 5 yields only 2.
    for (int32_t i = 0; i < Count && m_produced < Limit; ++i) {
        produceCountedLabel(Fields);
        ++m_produced;
    }
}

bool TOptimizedProcessFolioQteRFJ::IsStoredPerLabel(TField_Gen& Field) {
    if (TProcessFolio::IsStoredPerLabel(Field))
        return true;
    // In printer counter mode 1, counters that no record feeds are stored per label as well, which
    // also brings them into m_counters.
    return dynamic_cast<TFolioField*>(&Field) != nullptr && Field.GetKind() != ctRecord &&
           info() != nullptr && info()->GetPrinterCounterMode() == 1;
}

void TOptimizedProcessFolioQteRFJ::AdvanceCountersBy(TListField&, int32_t Quantity) {
    for (TField_Gen* field : m_counters) {
        // One stored label stands for the whole Quantity. A record's counter takes a single step
        // for it, the others move on by Quantity so that the next stored label continues after the
        // printed copies.
        if (field->GetKind() == ctRecord)
            field->IncrementFolio();
        else if (TFolioField* counter = counterOf(*field))
            counter->AdvanceBy(Quantity);
    }
}

void TOptimizedProcessFolioQteRFJ::ProduceOptimized(TListField& Fields, int32_t Quantity) {
    // Calls the inner strategy directly: this class's own ProduceLabel would add a step to the
    // jump below.
    inner().ProduceLabel(Fields);
    AdvanceCountersBy(Fields, Quantity);
}

void TOptimizedProcessFolioQteRFJNoLimit::ProduceLabels(TListField& Fields, int32_t Quantity) {
    RefreshRecordCounters(m_labelNumber);
    ProduceOptimized(Fields, Quantity);
    m_total += Quantity;
}

void TOptimizedProcessFolioQteRFJLimited::ProduceLabelsLimited(TListField& Fields, int32_t Limit,
                                                               int32_t Quantity) {
    RefreshRecordCounters(m_labelNumber);
    // With Limit 100 and m_total 90, a Quantity of 25 is cut to 10. The "@QTY" field, if present,
    // must get the new number before the label is produced, so that the stored quantity agrees
    // with the counters and the total.
    if (Quantity + m_total >= Limit) {
        Quantity = Limit - m_total;
        if (TField_Gen* quantity = Fields.FindQuantityField())
            quantity->Value = QString::number(Quantity);
    }
    ProduceOptimized(Fields, Quantity);
    m_total += Quantity;
}

} // namespace vantu::data

/*
 * Turns field values into numbered label entries and decides which fields need one per label.
 * Classify fills the field lists; later calls run from ProduceLabels or ProduceLabelsLimited
 * through ProduceLabel, which collects the values and saves them. The shared state is
 * m_labelNumber, the number of the next label, which starts at 1. Optimised strategies also keep a
 * total of printed labels, because one entry stands for several. The factory pairs each strategy
 * with a matching counter wrapper.
 */
#include "data/DProcessStrategy.h"

#include "common/zErrorMg.h"
#include "data/DFieldMg.h"
#include "data/DListField.h"
#include "data/DPAODataFile.h"
#include "data/DProcessDlg.h"
#include "data/DProcessFolio.h"
#include "platform/error/EVantuError.h"
#include "printengine/IInfoP_It.h"

namespace vantu::data {

namespace {

bool variesAndIsNoRecord(TField_Gen& Field) {
    return Field.IsVaryingPerLabel() && Field.GetKind() != ctRecord;
}

} // namespace

TCommonProcessStrategy::TCommonProcessStrategy(TPAODataFile* File, IInfoP_It* Info)
    : m_file(File), m_info(Info) {}

// Field and name are appended together, so both lists keep the same order. CollectValues later
// walks the variable fields in that order, which keeps each value under its name.
void TCommonProcessStrategy::Classify(TFieldMg& FieldManager, TListField& VariableFields,
                                      TListField& FixedFields, QStringList& FixedNames,
                                      QStringList& FixedValues, QStringList& VariableNames) {
    for (TField_Gen* field : FieldManager.GetWorkingList()) {
        if (IsStoredPerLabel(*field)) {
            VariableFields.Add(field);
            VariableNames.append(field->Name);
        } else {
            FixedFields.Add(field);
            FixedNames.append(field->Name);
            QString value;
            field->GetValue(1, value);
            FixedValues.append(value);
        }
    }
}

bool TCommonProcessStrategy::IsVariable(TField_Gen& Field) {
    return Field.IsVaryingPerLabel();
}

void TCommonProcessStrategy::SaveToPAOFile(const QStringList& Values) {
    try {
        // The number is still that of the label being written; ProduceLabel raises it only after
        // this returns, so a failed label is not counted.
        TPAODataFile::SaveLabelValues(*m_file, Values, m_labelNumber);
    } catch (const std::exception& E) {
        LogError(QStringLiteral("DCommonProcessStrategy"), ClassName(),
                 QStringLiteral("SaveToPAOFile"), QStringLiteral("FPaoDataFile Error"), &E,
                 Continuable);
        // A label the printer would never find is no label: the run fails.
        throw EVantuError("Label " + std::to_string(m_labelNumber) + " not written");
    }
}

void TCommonProcessStrategy::CollectValues(QStringList& Values, TListField& Fields) {
    for (TField_Gen* field : Fields) {
        // Read directly from Value so that a quantity the limited strategy has just cut is what
        // gets stored.
        if (field->Name == QuantityFieldName) {
            Values.append(field->Value);
            continue;
        }
        QString value;
        field->GetValue(m_labelNumber == 1 ? 1 : 0, value);
        Values.append(value);
    }
}

void TCommonProcessStrategy::ProduceLabel(TListField& Fields) {
    QStringList values;
    // The window is null in a silent run. If saving raises, neither the increment nor EndLabel is
    // reached.
    if (TProcessDlg* dlg = processDlg())
        dlg->StepLabel();
    CollectValues(values, Fields);
    SaveToPAOFile(values);
    ++m_labelNumber;
    if (TProcessDlg* dlg = processDlg())
        dlg->EndLabel();
}

void TCommonProcessStrategy::ProduceLabels(TListField& Fields, int32_t Count) {
    // A count of zero or less stores nothing.
    for (int32_t i = 0; i < Count; ++i)
        ProduceLabel(Fields);
}

bool TIdxStrategy::IsVariable(TField_Gen& Field) {
    return variesAndIsNoRecord(Field);
}

// m_produced lasts across calls, so the limit covers the whole run: with a limit of 10 and 8
// produced, a count of 5 stores 2.
void TPQteLimitedStrategy::ProduceLabelsLimited(TListField& Fields, int32_t Limit, int32_t Count) {
    for (int32_t i = 0; i < Count && m_produced < Limit; ++i) {
        ProduceLabel(Fields);
        ++m_produced;
    }
}

bool TPOptimizedQteNoLimitStrategy::IsVariable(TField_Gen& Field) {
    return variesAndIsNoRecord(Field);
}

// Wider than IsVariable: a record field stays the same across one entry's copies, but the next
// entry may come from another record, so its value must be stored each time.
bool TPOptimizedQteNoLimitStrategy::IsStoredPerLabel(TField_Gen& Field) {
    return Field.IsVaryingPerLabel();
}

// Three calls with a count of 5 store three entries, while GetLabelCount reports 15.
void TPOptimizedQteNoLimitStrategy::ProduceLabels(TListField& Fields, int32_t Count) {
    ProduceLabel(Fields);
    m_total += Count;
}

void TPOptimizedQteLimitedStrategy::ProduceLabelsLimited(TListField& Fields, int32_t Limit,
                                                         int32_t Count) {
    // Once the limit is reached, or for a count of zero or less, no entry is written and the total
    // stays put.
    if (Count <= 0 || m_total >= Limit)
        return;
    // With a limit of 10 and a total of 8, a count of 5 becomes 2. The quantity field must be
    // changed before ProduceLabel, which stores its text. On an exact fit the count stays the
    // same.
    if (m_total + Count >= Limit) {
        Count = Limit - m_total;
        if (TField_Gen* quantity = Fields.FindQuantityField())
            quantity->Value = QString::number(Count);
    }
    ProduceLabel(Fields);
    m_total += Count;
}

std::unique_ptr<TCommonProcessStrategy>
TProcessStrategyFactory::CreateCommonStrategy(bool HasCounters, TPAODataFile* File,
                                              IInfoP_It* Info) {
    auto inner = std::make_unique<TCommonProcessStrategy>(File, Info);
    if (!HasCounters)
        return inner;
    // The wrapper takes ownership of the inner strategy and passes on to it the work it does not
    // do itself.
    return std::make_unique<TProcessFolio>(File, Info, std::move(inner));
}

std::unique_ptr<TCommonProcessStrategy>
TProcessStrategyFactory::CreateIdxStrategy(bool HasCounters, TPAODataFile* File, IInfoP_It* Info) {
    auto inner = std::make_unique<TIdxStrategy>(File, Info);
    if (!HasCounters)
        return inner;
    return std::make_unique<TProcessFolioIdx>(File, Info, std::move(inner));
}

std::unique_ptr<TCommonProcessStrategy>
TProcessStrategyFactory::CreateRecordStrategy(bool HasCounters, TPAODataFile* File,
                                              IInfoP_It* Info) {
    // The same inner strategy as in CreateCommonStrategy; only the counter wrapper differs.
    auto inner = std::make_unique<TCommonProcessStrategy>(File, Info);
    if (!HasCounters)
        return inner;
    return std::make_unique<TProcessFolioRFJ>(File, Info, std::move(inner));
}

std::unique_ptr<TCommonProcessStrategy>
TProcessStrategyFactory::CreateLimitedStrategy(bool HasCounters, bool Optimized, IInfoP_It* Info,
                                               TPAODataFile* File) {
    // The optimised branch leaves the job's quantity flag as the caller set it.
    if (Optimized) {
        auto inner = std::make_unique<TPOptimizedQteLimitedStrategy>(File, Info);
        if (!HasCounters)
            return inner;
        return std::make_unique<TOptimizedProcessFolioQteRFJLimited>(File, Info, std::move(inner));
    }
    Info->SetHasQuantityField(false);
    auto inner = std::make_unique<TPQteLimitedStrategy>(File, Info);
    if (!HasCounters)
        return inner;
    return std::make_unique<TProcessFolioQteRFJLimited>(File, Info, std::move(inner));
}

std::unique_ptr<TCommonProcessStrategy>
TProcessStrategyFactory::CreateNoLimitStrategy(bool HasCounters, bool Optimized, IInfoP_It* Info,
                                               TPAODataFile* File) {
    if (Optimized) {
        auto inner = std::make_unique<TPOptimizedQteNoLimitStrategy>(File, Info);
        if (!HasCounters)
            return inner;
        return std::make_unique<TOptimizedProcessFolioQteRFJNoLimit>(File, Info, std::move(inner));
    }
    Info->SetHasQuantityField(false);
    // No cap has to be tracked, so the common strategy's plain loop over the count is enough here.
    auto inner = std::make_unique<TCommonProcessStrategy>(File, Info);
    if (!HasCounters)
        return inner;
    return std::make_unique<TProcessFolioQteRFJNoLimit>(File, Info, std::move(inner));
}

} // namespace vantu::data

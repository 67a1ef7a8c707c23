#pragma once

#include "platform/com/ComPtr.h"
#include "printengine/IInfoP_It.h"

#include <QString>
#include <QStringList>

#include <cstdint>
#include <memory>

// How a print run stores its labels in the print-values file: which fields go once into the
// header and which with every label, how many labels a call stores, and a quantity limit.
namespace vantu::data {

class TField_Gen;
class TFieldMg;
class TListField;
class TPAODataFile;

class TProcessStrategy {
public:
    virtual ~TProcessStrategy() = default;
    // Splits the field manager's working list, in order, into the fields stored with every
    // label and the fixed ones, whose first-label values are taken.
    virtual void Classify(TFieldMg& FieldManager, TListField& VariableFields,
                          TListField& FixedFields, QStringList& FixedNames,
                          QStringList& FixedValues, QStringList& VariableNames) = 0;
    virtual int32_t GetLabelCount() = 0;
    // The field changes while the job runs.
    virtual bool IsVariable(TField_Gen& Field) = 0;
    virtual bool IsStoredPerLabel(TField_Gen& Field) = 0;
    virtual void SaveToPAOFile(const QStringList& Values) = 0;
    virtual void CollectValues(QStringList& Values, TListField& Fields) = 0;
    virtual void ProduceLabel(TListField& Fields) = 0;
    virtual void ProduceLabels(TListField& Fields, int32_t Count) = 0;
    virtual void ProduceLabelsLimited(TListField& Fields, int32_t Limit, int32_t Count) = 0;
};

class TCommonProcessStrategy : public TProcessStrategy {
public:
    TCommonProcessStrategy(TPAODataFile* File, IInfoP_It* Info);
    virtual QString ClassName() const { return QStringLiteral("TCommonProcessStrategy"); }
    void Classify(TFieldMg& FieldManager, TListField& VariableFields, TListField& FixedFields,
                  QStringList& FixedNames, QStringList& FixedValues,
                  QStringList& VariableNames) override;
    int32_t GetLabelCount() override { return m_labelNumber - 1; }
    bool IsVariable(TField_Gen& Field) override;
    bool IsStoredPerLabel(TField_Gen& Field) override { return IsVariable(Field); }
    // Writes "Lbl" + the label number. A failure is logged and raised: the label is not counted.
    void SaveToPAOFile(const QStringList& Values) override;
    // "@QTY" unchanged, the others' values with the first-label flag of the label number.
    void CollectValues(QStringList& Values, TListField& Fields) override;
    void ProduceLabel(TListField& Fields) override;
    void ProduceLabels(TListField& Fields, int32_t Count) override;
    void ProduceLabelsLimited(TListField&, int32_t, int32_t) override {}

    IInfoP_It* info() const { return m_info.get(); }
    TPAODataFile* file() const { return m_file; }

protected:
    int32_t m_labelNumber = 1;

private:
    TPAODataFile* m_file;
    ComPtr<IInfoP_It> m_info;
};

// Index printing: record fields keep one value for a whole index entry.
class TIdxStrategy : public TCommonProcessStrategy {
public:
    using TCommonProcessStrategy::TCommonProcessStrategy;
    QString ClassName() const override { return QStringLiteral("TIdxStrategy"); }
    bool IsVariable(TField_Gen& Field) override;
};

class TPQteLimitedStrategy : public TCommonProcessStrategy {
public:
    using TCommonProcessStrategy::TCommonProcessStrategy;
    QString ClassName() const override { return QStringLiteral("TPQteLimitedStrategy"); }
    // min(Count, Limit - produced) labels.
    void ProduceLabelsLimited(TListField& Fields, int32_t Limit, int32_t Count) override;

private:
    int32_t m_produced = 0;
};

// One stored label stands for a quantity of printed labels.
class TPOptimizedQteNoLimitStrategy : public TCommonProcessStrategy {
public:
    using TCommonProcessStrategy::TCommonProcessStrategy;
    QString ClassName() const override { return QStringLiteral("TPOptimizedQteNoLimitStrategy"); }
    int32_t GetLabelCount() override { return m_total; }
    bool IsVariable(TField_Gen& Field) override;
    bool IsStoredPerLabel(TField_Gen& Field) override;
    void ProduceLabels(TListField& Fields, int32_t Count) override;

protected:
    int32_t m_total = 0;
};

class TPOptimizedQteLimitedStrategy : public TPOptimizedQteNoLimitStrategy {
public:
    using TPOptimizedQteNoLimitStrategy::TPOptimizedQteNoLimitStrategy;
    QString ClassName() const override { return QStringLiteral("TPOptimizedQteLimitedStrategy"); }
    void ProduceLabels(TListField& Fields, int32_t Count) override {
        TCommonProcessStrategy::ProduceLabels(Fields, Count);
    }
    // At most one stored label per call; the last one's "@QTY" is cut to the limit.
    void ProduceLabelsLimited(TListField& Fields, int32_t Limit, int32_t Count) override;
};

// Picks the strategy of a process, wrapped in a counter process when the job has counters.
class TProcessStrategyFactory {
public:
    std::unique_ptr<TCommonProcessStrategy>
    CreateCommonStrategy(bool HasCounters, TPAODataFile* File, IInfoP_It* Info);
    std::unique_ptr<TCommonProcessStrategy> CreateIdxStrategy(bool HasCounters, TPAODataFile* File,
                                                              IInfoP_It* Info);
    std::unique_ptr<TCommonProcessStrategy>
    CreateRecordStrategy(bool HasCounters, TPAODataFile* File, IInfoP_It* Info);
    // Not optimised: the job's optimised-quantity flag is cleared first.
    std::unique_ptr<TCommonProcessStrategy>
    CreateLimitedStrategy(bool HasCounters, bool Optimized, IInfoP_It* Info, TPAODataFile* File);
    std::unique_ptr<TCommonProcessStrategy>
    CreateNoLimitStrategy(bool HasCounters, bool Optimized, IInfoP_It* Info, TPAODataFile* File);
};

} // namespace vantu::data

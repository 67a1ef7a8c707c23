#pragma once

#include "data/DListField.h"
#include "data/DProcessStrategy.h"

// Counter processes: strategies around a strategy that add the counting. After every stored
// label each counter of the job advances one step; counters fed by records take their base
// value from the current record again at the start of each call that produces labels.
namespace vantu::data {

class TProcessFolio : public TCommonProcessStrategy {
public:
    TProcessFolio(TPAODataFile* File, IInfoP_It* Info,
                  std::unique_ptr<TCommonProcessStrategy> Inner);
    QString ClassName() const override { return QStringLiteral("TProcessFolio"); }
    // As the inner strategy, deciding with its own IsStoredPerLabel; collects the counters.
    void Classify(TFieldMg& FieldManager, TListField& VariableFields, TListField& FixedFields,
                  QStringList& FixedNames, QStringList& FixedValues,
                  QStringList& VariableNames) override;
    int32_t GetLabelCount() override { return m_inner->GetLabelCount(); }
    bool IsVariable(TField_Gen& Field) override { return m_inner->IsVariable(Field); }
    // The inner answer, or a counter on a record field.
    bool IsStoredPerLabel(TField_Gen& Field) override;
    void SaveToPAOFile(const QStringList& Values) override { m_inner->SaveToPAOFile(Values); }
    void CollectValues(QStringList& Values, TListField& Fields) override {
        m_inner->CollectValues(Values, Fields);
    }
    // The inner label, then every counter one step.
    void ProduceLabel(TListField& Fields) override;
    void ProduceLabels(TListField& Fields, int32_t Count) override {
        m_inner->ProduceLabels(Fields, Count);
    }
    void ProduceLabelsLimited(TListField& Fields, int32_t Limit, int32_t Count) override {
        m_inner->ProduceLabelsLimited(Fields, Limit, Count);
    }
    // Record counters read their record again (the label number is always 1).
    virtual void RefreshRecordCounters(int32_t LabelNumber);
    virtual void AdvanceCounters();

    const TListField& counters() const { return m_counters; }

protected:
    // The counter process's own label, then the counters (not the descendant's variant).
    void produceCountedLabel(TListField& Fields) { TProcessFolio::ProduceLabel(Fields); }
    TCommonProcessStrategy& inner() { return *m_inner; }
    TListField m_recordCounters;
    TListField m_counters;

private:
    std::unique_ptr<TCommonProcessStrategy> m_inner;
};

class TProcessFolioIdx : public TProcessFolio {
public:
    using TProcessFolio::TProcessFolio;
    QString ClassName() const override { return QStringLiteral("TProcessFolioIdx"); }
    bool IsVariable(TField_Gen& Field) override;
    bool IsStoredPerLabel(TField_Gen& Field) override { return IsVariable(Field); }
    void ProduceLabels(TListField& Fields, int32_t Count) override;
};

// One label per record: counters on record fields vary per label.
class TProcessFolioRFJ : public TProcessFolio {
public:
    using TProcessFolio::TProcessFolio;
    QString ClassName() const override { return QStringLiteral("TProcessFolioRFJ"); }
    bool IsVariable(TField_Gen& Field) override;
    void ProduceLabel(TListField& Fields) override;
};

class TProcessFolioQteRFJ : public TProcessFolio {
public:
    using TProcessFolio::TProcessFolio;
    QString ClassName() const override { return QStringLiteral("TProcessFolioQteRFJ"); }
    bool IsVariable(TField_Gen& Field) override;
};

class TProcessFolioQteRFJNoLimit : public TProcessFolioQteRFJ {
public:
    using TProcessFolioQteRFJ::TProcessFolioQteRFJ;
    QString ClassName() const override { return QStringLiteral("TProcessFolioQteRFJNoLimit"); }
    void ProduceLabels(TListField& Fields, int32_t Count) override;
};

class TProcessFolioQteRFJLimited : public TProcessFolioQteRFJ {
public:
    using TProcessFolioQteRFJ::TProcessFolioQteRFJ;
    QString ClassName() const override { return QStringLiteral("TProcessFolioQteRFJLimited"); }
    void ProduceLabelsLimited(TListField& Fields, int32_t Limit, int32_t Count) override;

private:
    int32_t m_produced = 0;
};

// One stored label per quantity: counters not fed by records advance by the quantity.
class TOptimizedProcessFolioQteRFJ : public TProcessFolio {
public:
    using TProcessFolio::TProcessFolio;
    QString ClassName() const override { return QStringLiteral("TOptimizedProcessFolioQteRFJ"); }
    bool IsVariable(TField_Gen& Field) override { return TProcessFolio::IsVariable(Field); }
    // Also a counter not fed by records when the printer's counter mode is 1.
    bool IsStoredPerLabel(TField_Gen& Field) override;
    void AdvanceCountersBy(TListField& Fields, int32_t Quantity);

protected:
    void ProduceOptimized(TListField& Fields, int32_t Quantity);
    int32_t m_total = 0;
};

class TOptimizedProcessFolioQteRFJNoLimit : public TOptimizedProcessFolioQteRFJ {
public:
    using TOptimizedProcessFolioQteRFJ::TOptimizedProcessFolioQteRFJ;
    QString ClassName() const override {
        return QStringLiteral("TOptimizedProcessFolioQteRFJNoLimit");
    }
    int32_t GetLabelCount() override { return m_total; }
    void ProduceLabels(TListField& Fields, int32_t Quantity) override;
};

class TOptimizedProcessFolioQteRFJLimited : public TOptimizedProcessFolioQteRFJ {
public:
    using TOptimizedProcessFolioQteRFJ::TOptimizedProcessFolioQteRFJ;
    QString ClassName() const override {
        return QStringLiteral("TOptimizedProcessFolioQteRFJLimited");
    }
    int32_t GetLabelCount() override { return m_total; }
    void ProduceLabelsLimited(TListField& Fields, int32_t Limit, int32_t Quantity) override;
};

} // namespace vantu::data

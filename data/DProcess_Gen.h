#pragma once

#include "data/DProcessStrategy.h"
#include "platform/com/ComPtr.h"
#include "tablestore/ITablestore_It.h"

#include <functional>

// The print-time processes: each stores the labels of one run through its strategy. The plain
// process stores the job's quantity of labels; the others are in DProcessIdx, DProcessQteRFJ
// and DProcessRFJ.
namespace vantu::data {

class TProcess_Gen {
public:
    TProcess_Gen(int32_t Quantity, IInfoP_It* Info, bool HasCounters, ITablestore_It* Database,
                 TPAODataFile* PAOFile);
    virtual ~TProcess_Gen();
    TProcess_Gen(const TProcess_Gen&) = delete;
    TProcess_Gen& operator=(const TProcess_Gen&) = delete;
    virtual QString ClassName() const { return QStringLiteral("TProcess_Gen"); }

    void Classify(TFieldMg& FieldManager, TListField& VariableFields, TListField& FixedFields,
                  QStringList& FixedNames, QStringList& FixedValues, QStringList& VariableNames) {
        m_fixedFields = &FixedFields;
        m_strategy->Classify(FieldManager, VariableFields, FixedFields, FixedNames, FixedValues,
                             VariableNames);
    }
    // Stores the labels. A failure is logged and ends the execution; Failed then answers true.
    virtual void Execute(TListField& Fields, IInfoP_It* Info);
    int32_t GetProducedCount() const { return m_produced; }
    bool IsVariable(TField_Gen& Field) { return m_strategy->IsVariable(Field); }
    bool Failed() const { return m_failed; }
    TCommonProcessStrategy& strategy() { return *m_strategy; }

protected:
    // For the descendants, which ask for their own strategy.
    TProcess_Gen() = default;
    void SetParams(int32_t Quantity, TPAODataFile* PAOFile, ITablestore_It* Database);
    // A field the labels read (of Fields or of the fixed fields Classify gave), directly or
    // through a formula, whose column the open answer lacks: the user is told which, naming its
    // table or query, and the run fails (raises).
    void CheckBoundFields(TListField& Fields);
    // Runs Work; a failure is logged with the process's class name and MethodName "Execute".
    void guarded(const QString& Unit, const QString& Info, const std::function<void()>& Work);
    // The walk over the job's record selection: Body runs for each record and answers false to
    // stop; afterwards produced is the strategy's label count and the job quantity follows it.
    void walkRecords(TListField& Fields, IInfoP_It* Info, const QString& Unit,
                     const std::function<bool()>& Body);

    std::unique_ptr<TCommonProcessStrategy> m_strategy;
    int32_t m_quantity = 0;
    ComPtr<ITablestore_It> m_database;
    int32_t m_produced = 0;
    bool m_failed = false;
    // the fixed fields of the run, as Classify gave them (the caller's list)
    TListField* m_fixedFields = nullptr;
};

// The record's "@QTY", when it is a record field holding a decimal integer; 0 otherwise, and a
// value that is no integer is logged.
int32_t recordQuantity(TListField& Fields, const QString& ClassName);

} // namespace vantu::data

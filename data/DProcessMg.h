#pragma once

#include "data/DListField.h"

#include <QStringList>

#include <memory>

namespace vantu {
class IInfoP_It;
}

// One print-time evaluation: the job's print-values file is created, the values entered for
// the job are applied, a process is chosen for the job's situation, the fields are split into
// fixed and per-label ones, the header and the labels are written and the fixed automatic
// counters advance by the labels produced.
namespace vantu::data {

class TFieldMg;
class TPAODataFile;
class TProcess_Gen;

class TProcessMg {
public:
    TProcessMg();
    ~TProcessMg();
    TProcessMg(const TProcessMg&) = delete;
    TProcessMg& operator=(const TProcessMg&) = delete;

    // False when the process failed. A failure before the execution (a quantity that is no
    // number among them), and a print-values file that cannot be written, pass to the caller.
    bool Run(IInfoP_It* Info, TFieldMg& FieldManager);

    // The quantity readers, over the working list's "@QTY".
    int32_t GetLimitedQuantity(int32_t Limit);
    int32_t GetFieldQuantity();
    // -3 when the field varies per label (each record brings its own).
    int32_t GetQuantityFieldValue();

    TProcess_Gen* process() const { return m_process.get(); }

private:
    void Init(IInfoP_It* Info, TFieldMg& FieldManager);
    void ChooseProcess(IInfoP_It* Info);
    void ChooseFieldQuantityProcess(IInfoP_It* Info);
    void ChooseTypedQuantityProcess(IInfoP_It* Info);
    void CheckPrinterCounters(IInfoP_It* Info);
    bool Execute(IInfoP_It* Info);

    TFieldMg* m_fieldManager = nullptr;
    std::unique_ptr<TPAODataFile> m_dataFile;
    TListField m_variableFields;
    QStringList m_variableNames;
    QStringList m_fixedValues;
    QStringList m_fixedNames;
    TListField m_fixedFields;
    std::unique_ptr<TProcess_Gen> m_process;
};

// Text as a decimal integer; raises EVantuError otherwise.
int32_t decimalQuantity(const QString& Text);

} // namespace vantu::data

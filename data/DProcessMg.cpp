/*
 * Carries one print job from its entered values to a finished print-values file. A process is
 * chosen from the quantity's source, the record mode and the limit; it then sorts the fields into
 * the lists that feed the header and the labels. The steps of Run depend on each other: the
 * process must exist before fields can be classified, and the header is saved before labels are
 * produced. Fixed automatic counters move last, since they need the produced count.
 */
#include "data/DProcessMg.h"

#include "data/DFieldMg.h"
#include "data/DFolioField.h"
#include "data/DPAODataFile.h"
#include "data/DProcessDlg.h"
#include "data/DProcessIdx.h"
#include "data/DProcessQteRFJ.h"
#include "data/DProcessRFJ.h"
#include "data/DRequestField.h"
#include "data/zInfoFields.h"
#include "platform/error/EVantuError.h"
#include "printengine/IInfoP_It.h"
#include "tablestore/ITablestore_It.h"

namespace vantu::data {

// Spaces around the number are ignored, so " 12 " gives 12. Empty text, "1.5" or a number beyond
// 32 bits raises instead of falling back to a default.
int32_t decimalQuantity(const QString& Text) {
    bool ok = false;
    const int32_t value = Text.trimmed().toInt(&ok, 10);
    if (!ok)
        throw EVantuError("EConvertError",
                          "'" + Text.toStdString() + "' is not a valid integer value");
    return value;
}

TProcessMg::TProcessMg() = default;
TProcessMg::~TProcessMg() = default;

namespace {

// Closes the progress window at the end of every run.
struct TProgressWindow {
    explicit TProgressWindow(bool Silent) {
        // Drops any earlier window first. In a silent run m_dlg stays empty, the shared pointer
        // stays null, and the strategies skip their progress calls.
        setProcessDlg(nullptr);
        if (!Silent)
            m_dlg = CreateProcessDlg();
        setProcessDlg(m_dlg.get());
    }
    // A destructor's body runs before its members are destroyed, so the shared pointer is cleared
    // while the window still exists and never dangles.
    ~TProgressWindow() { setProcessDlg(nullptr); }
    std::unique_ptr<TProcessDlg> m_dlg;
};

} // namespace

bool TProcessMg::Run(IInfoP_It* Info, TFieldMg& FieldManager) {
    // Declared first so that the window outlives every later step and is also closed when one of
    // them raises.
    TProgressWindow window(Info->GetUnattended());
    Init(Info, FieldManager);
    ChooseProcess(Info);
    CheckPrinterCounters(Info);
    m_process->Classify(FieldManager, m_variableFields, m_fixedFields, m_fixedNames, m_fixedValues,
                        m_variableNames);
    m_dataFile->SaveHeader(m_fixedNames, m_fixedValues, m_variableNames);
    const bool executed = Execute(Info);
    // The labels' values reach the disk before the caller keeps the counters' advance: a file
    // that cannot be written (a full disk, a quota) fails the run, so that no label prints
    // without its values and no counter value is used up. Raises with the reason.
    m_dataFile->Commit();
    return executed;
}

void TProcessMg::Init(IInfoP_It* Info, TFieldMg& FieldManager) {
    m_fieldManager = &FieldManager;
    // A missing list, or one of another type, makes the cast null, and the fields then keep the
    // values they have.
    if (auto* values = dynamic_cast<TZList<TInfoField_Gen>*>(Info->GetFieldList()))
        TConvertField().ApplyInfoValues(&FieldManager.GetWorkingList(), values);
    m_dataFile = std::make_unique<TPAODataFile>(Info->GetDataFile());
    // A failed write is the run's failure, told once by the caller: the file object leaving
    // tells nothing.
    m_dataFile->Quiet = true;
}

namespace {

// Null when the field manager has no request; the processes are then created without a database.
ITablestore_It* databaseOf(TFieldMg& FieldManager) {
    return FieldManager.request() ? FieldManager.request()->GetTablestore() : nullptr;
}

} // namespace

void TProcessMg::ChooseProcess(IInfoP_It* Info) {
    if (Info->GetQuantityIsDataField()) {
        // Set before the process is created, because creating it may clear the flag again: a job
        // that is not optimised ends with false, an optimised one keeps true.
        Info->SetHasQuantityField(true);
        ChooseFieldQuantityProcess(Info);
    } else {
        ChooseTypedQuantityProcess(Info);
    }
}

void TProcessMg::ChooseFieldQuantityProcess(IInfoP_It* Info) {
    ITablestore_It* database = databaseOf(*m_fieldManager);
    const bool counters = m_fieldManager->HasCounters();
    const bool optimized = m_fieldManager->Optimized();
    TPAODataFile* file = m_dataFile.get();
    const bool limited = Info->GetQuantityIsLimited();
    if (Info->GetRecordMode()) {
        // With a job limit of 100, a field holding "30" gives 30 and one holding "250" gives 100.
        // Without a limit the field's number is taken as it is, and -1 reports that there is no
        // quantity field, so the job quantity steps in.
        int32_t count = limited ? GetLimitedQuantity(Info->GetQuantity()) : GetFieldQuantity();
        if (count == -1)
            count = Info->GetQuantity();
        m_process = std::make_unique<TProcessIdx>(count, file, database, counters, optimized, Info);
        return;
    }
    // -3 is a marker, not a quantity: the process must read the quantity anew at each record. Any
    // other value is handed over once and used for all records.
    const int32_t perRecord = GetQuantityFieldValue();
    if (limited && perRecord == -3)
        m_process = std::make_unique<TPQteRecordLimited>(Info->GetQuantity(), file, database,
                                                         counters, optimized, Info);
    else if (limited)
        m_process = std::make_unique<TPQteInputLimited>(Info->GetQuantity(), perRecord, file,
                                                        database, counters, optimized, Info);
    else if (perRecord == -3)
        m_process = std::make_unique<TPQteRecordNoLimit>(file, database, counters, optimized, Info);
    else
        m_process = std::make_unique<TPQteInputNoLimit>(perRecord, file, database, counters,
                                                        optimized, Info);
}

void TProcessMg::ChooseTypedQuantityProcess(IInfoP_It* Info) {
    ITablestore_It* database = databaseOf(*m_fieldManager);
    const bool counters = m_fieldManager->HasCounters();
    TPAODataFile* file = m_dataFile.get();
    // Tested first, so without a valid context neither record mode nor the limit flag has a say,
    // and the base process gets the job quantity.
    if (!m_fieldManager->GetWorkingList().HasValidContext()) {
        m_process =
            std::make_unique<TProcess_Gen>(Info->GetQuantity(), Info, counters, database, file);
    } else if (Info->GetRecordMode()) {
        m_process = std::make_unique<TProcessIdx>(Info->GetQuantity(), file, database, counters,
                                                  m_fieldManager->Optimized(), Info);
    } else if (Info->GetQuantityIsLimited()) {
        m_process =
            std::make_unique<TPRFJLimited>(Info->GetQuantity(), file, database, counters, Info);
    } else {
        m_process = std::make_unique<TPRFJNoLimit>(file, database, counters, Info);
    }
}

int32_t TProcessMg::GetLimitedQuantity(int32_t Limit) {
    TField_Gen* field = m_fieldManager->GetWorkingList().FindQuantityField();
    if (field == nullptr)
        return Limit;
    QString text;
    field->GetValue(0, text);
    const int32_t value = decimalQuantity(text);
    return value < Limit ? value : Limit;
}

int32_t TProcessMg::GetFieldQuantity() {
    TField_Gen* field = m_fieldManager->GetWorkingList().FindQuantityField();
    if (field == nullptr)
        return -1;
    QString text;
    field->GetValue(0, text);
    return decimalQuantity(text);
}

// Without a quantity field the answer is 0, unlike the -1 of GetFieldQuantity. The varying test
// comes before the read because a value read now would hold for one record only.
int32_t TProcessMg::GetQuantityFieldValue() {
    TField_Gen* field = m_fieldManager->GetWorkingList().FindQuantityField();
    if (field == nullptr)
        return 0;
    if (field->IsVaryingPerLabel())
        return -3;
    QString text;
    field->GetValue(0, text);
    return decimalQuantity(text);
}

// Needs the chosen process, since the process decides what counts as variable. One such field is
// enough: the restore call takes no field, so the loop stops after it.
void TProcessMg::CheckPrinterCounters(IInfoP_It* Info) {
    for (TField_Gen* field : m_fieldManager->GetWorkingList())
        if (m_process->IsVariable(*field) && Info->GetPrinterCounterMode() == 1) {
            m_fieldManager->RestoreCounterFlags();
            break;
        }
}

// Counters among the fixed fields had a single value for the whole job, so they are moved once, by
// the total: 50 labels produced means one AdvanceBy(50). Counters stored per label are not in this
// list and are left alone here.
bool TProcessMg::Execute(IInfoP_It* Info) {
    m_process->Execute(m_variableFields, Info);
    const bool ok = !m_process->Failed();
    const int32_t produced = m_process->GetProducedCount();
    for (TField_Gen* field : m_fixedFields) {
        auto* counter = dynamic_cast<TFolioField*>(field->GetDecorator(dkCounter));
        if (counter == nullptr || counter->FolioMode != mfAutomatic)
            continue;
        // Advanced under the counter's own rules (alphabet, width, wrap, direction).
        counter->AdvanceBy(produced);
    }
    // The failure state and the count were read above because the process ends here; process()
    // returns null afterwards.
    m_process.reset();
    return ok;
}

} // namespace vantu::data

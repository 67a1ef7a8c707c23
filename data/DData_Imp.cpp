/*
 * Passes the calls of the Data object on to its worker: document and file operations go to
 * manager(), field operations to fields(), and the remainder to the worker itself. Calls that run
 * through guarded turn a std::exception into a log entry, so the caller sees only outputs that
 * were not set. Dialog methods also run inside withOwner, which swaps the window shared by the
 * whole library for the length of the call. The worker is made in the constructor and may be
 * missing, so each method outside guarded either tests for it or requires it.
 */
#include "data/DData_Imp.h"

#include "common/zErrorMg.h"
#include "common/zInit.h"
#include "platform/error/EVantuError.h"

namespace vantu::data {

namespace {

// Shared by every TData_Imp object; SetAppHandle and withOwner replace it, and it is put back
// afterwards.
TAppWindow appWindow;

void logFailure(const char* MethodName, const std::exception& E) {
    LogError(QStringLiteral("DData_imp"), QStringLiteral("TData_Imp"),
             QString::fromLatin1(MethodName), QString(), &E, Continuable);
}

} // namespace

TAppWindow libraryAppWindow() {
    return appWindow;
}

// A failure does not leave the constructor: the object exists with a null worker, and each guarded
// call then logs that there is no service object.
TData_Imp::TData_Imp() {
    try {
        GeneralInit();
        m_in = std::make_unique<TData_In>();
    } catch (const std::exception& E) {
        logFailure("Initialize", E);
    }
}

TData_Imp::~TData_Imp() {
    try {
        // The worker goes first, while the window set by SetAppHandle is still in force.
        m_in.reset();
    } catch (const std::exception& E) {
        logFailure("Destroy", E);
    }
    if (m_handleReplaced)
        appWindow = m_savedHandle;
}

// The missing worker is raised inside the try block, so it is logged like any other failure.
// Outputs that Run had not yet written keep the caller's values, so a caller should set them
// beforehand if it needs to notice a failure.
template <class Work> void TData_Imp::guarded(const char* MethodName, Work&& Run) {
    try {
        if (!m_in)
            throw EVantuError("The Data object has no service object");
        Run();
    } catch (const std::exception& E) {
        logFailure(MethodName, E);
    }
}

template <class Work> void TData_Imp::withOwner(QWidget* AppHandle, Work&& Run) {
    const TAppWindow remembered = appWindow;
    appWindow = TAppWindow{0, AppHandle};
    // The destructor puts the window back when Run throws as well. As withOwner is called inside
    // guarded, unwinding has already restored the window when the failure is logged. The reference
    // stays valid because remembered is declared first and so destroyed last.
    struct TRestore {
        const TAppWindow& Window;
        ~TRestore() { appWindow = Window; }
    } restore{remembered};
    Run();
}

// Unlike withOwner, this lasts beyond the call: the window in force just before is kept, and the
// destructor puts it back.
void TData_Imp::SetAppHandle(WId Handle) {
    m_savedHandle = appWindow;
    appWindow = TAppWindow{Handle, nullptr};
    m_handleReplaced = true;
}

// Does nothing, and logs nothing, when there is no worker.
void TData_Imp::SetTablestore(ITablestore_It* Tablestore) {
    if (m_in)
        fields().SetTablestore(Tablestore);
}

void TData_Imp::SetParam(const QString& PublicFile, const QString& DocumentFile) {
    guarded("SetParam", [&] { manager().SetParam(PublicFile, DocumentFile, true); });
}

void TData_Imp::SetParamNewDoc(const QString& PublicFile, const QString& DocumentFile) {
    guarded("SetParamNewDoc", [&] { manager().SetParamNewDoc(PublicFile, DocumentFile); });
}

void TData_Imp::ChangeCurrentPrivateDoc(const QString& DocumentFile) {
    guarded("ChangeCurrentPrivateDoc", [&] { manager().ChangeCurrentPrivateDoc(DocumentFile); });
}

void TData_Imp::ChangeCurrentPublicDoc(const QString& PublicFile) {
    guarded("ChangeCurrentPublicDoc", [&] { manager().ChangeCurrentPublicDoc(PublicFile); });
}

void TData_Imp::CreateField(uint8_t& Result, QString& Name, uint8_t Kind, QWidget* AppHandle) {
    guarded("CreateField", [&] {
        withOwner(AppHandle, [&] {
            // The service works on a copy, so the caller's Name changes only once the call has
            // returned; after an exception both Name and Result are as they were.
            QString name = Name;
            Result = fields().CreateField(name, TCtxtType(Kind));
            Name = name;
        });
    });
}

void TData_Imp::CopyField(uint8_t& Result, QString& Name, QWidget* AppHandle) {
    guarded("CopyField", [&] {
        withOwner(AppHandle, [&] {
            QString name = Name;
            Result = fields().CopyField(name);
            Name = name;
        });
    });
}

void TData_Imp::UpdateField(uint8_t& Result, QString& Name, QWidget* AppHandle) {
    guarded("UpdateField", [&] {
        withOwner(AppHandle, [&] {
            QString name = Name;
            Result = fields().UpdateField(name);
            Name = name;
        });
    });
}

void TData_Imp::ConsultField(const QString& Name, QWidget* AppHandle) {
    guarded("ConsultField", [&] { withOwner(AppHandle, [&] { fields().ConsultField(Name); }); });
}

// Takes no window from the caller, so libraryAppWindow keeps its present value during the call.
void TData_Imp::DeleteField(uint8_t& Result, const QString& Name) {
    guarded("DeleteField", [&] { Result = fields().DeleteField(Name); });
}

void TData_Imp::WizardField(uint8_t& Result, QString& Name, QWidget* AppHandle) {
    guarded("WizardField", [&] {
        withOwner(AppHandle, [&] {
            // Starts empty: the Name passed in is not handed to the wizard, which only gives one
            // back.
            QString name;
            Result = fields().WizardField(name);
            Name = name;
        });
    });
}

void TData_Imp::CloseDocument(const QString& DocumentFile) {
    guarded("CloseDocument", [&] { manager().CloseDocument(DocumentFile); });
}

bool TData_Imp::SavePrivateField(const QString& DocumentFile, const QString& FileName) {
    // Starts as false so that a failure, which guarded only logs, reaches the caller as "not
    // written". SaveToTemporaryFile, InquireFields and GiveBackCounterValues answer in the same
    // way.
    bool written = false;
    guarded("SavePrivateField",
            [&] { written = manager().SavePrivateField(DocumentFile, FileName); });
    return written;
}

void TData_Imp::SavePublicField(const QString& PublicFile, const QString& FileName) {
    guarded("SavePublicField", [&] { manager().SavePublicField(PublicFile, FileName); });
}

void TData_Imp::CloseAll() {
    guarded("CloseAll", [&] { manager().CloseAll(); });
}

void TData_Imp::SaveAllDocuments() {
    guarded("SaveAllDocuments", [&] { manager().SaveAllDocuments(); });
}

// Without a worker the language is not remembered for later.
void TData_Imp::SetIdLanguage(int32_t Language) {
    if (m_in)
        m_in->SetIdLanguage(Language);
}

// Runs outside guarded, as do the two binding queries below: the worker must exist, and an
// exception reaches the caller instead of the log.
void TData_Imp::CreateRecordField(uint8_t& Result, const QStringList& Description, QString& Name,
                                  uint8_t Range) {
    Result = fields().CreateRecordField(Description, Name, Range);
}

void TData_Imp::GetRecordBinding(uint8_t& Result, QStringList& Strings) {
    Result = fields().GetRecordBinding(Strings);
}

void TData_Imp::GetFieldBinding(uint8_t& Result, QStringList& Strings, const QString& Name) {
    Result = fields().GetFieldBinding(Strings, Name);
}

void TData_Imp::IsRecord(bool& IsRecord) {
    guarded("IsRecord", [&] { IsRecord = manager().IsRecord(); });
}

// Requires the worker, and lets exceptions through to the caller.
bool TData_Imp::ReloadPrivateFields() {
    return manager().ReloadPrivateFields();
}

void TData_Imp::InitPrint(ITablestore_It* Tablestore, IInfoP_It* Info) {
    guarded("InitPrint", [&] { m_in->InitPrint(Tablestore, Info); });
}

bool TData_Imp::SaveToTemporaryFile(const QString& FileName) {
    bool written = false;
    guarded("SaveToTemporaryFile", [&] { written = manager().SaveToTemporaryFile(FileName); });
    return written;
}

// Ok is written by the worker itself, so after a logged failure it may still hold what the caller
// put there.
void TData_Imp::SetListField(const QStringList& Names, bool& Ok) {
    guarded("SetListField", [&] { m_in->SetListField(Names, Ok); });
}

void TData_Imp::SetListAllFields() {
    guarded("SetListField", [&] { m_in->SetListAllFields(); });
}

void TData_Imp::GetListFieldInput(QList<TInfoField_Gen*>* List, bool& Ok) {
    guarded("GetListFieldInput", [&] { m_in->GetListFieldInput(List, Ok); });
}

void TData_Imp::VerifieValueFieldInput(const QString& Name, const QString& Value, bool& Ok) {
    guarded("VerifieValueFieldInput", [&] { Ok = fields().VerifieValueFieldInput(Name, Value); });
}

bool TData_Imp::InquireFields() {
    bool ok = false;
    guarded("InquireFields", [&] { ok = m_in->InquireFields(); });
    return ok;
}

void TData_Imp::IsExistField(const QString& Name, bool& Exists) {
    guarded("IsExistField", [&] { Exists = fields().IsExistField(Name); });
}

// Can be called on an object whose creation failed: there is then nothing to release.
void TData_Imp::ReleasePrintInfo() {
    if (m_in)
        fields().interfaces().ReleasePrintInfo();
}

// Outside guarded, like GetFieldCharType below: both need the worker and pass exceptions on.
void TData_Imp::CreateEAN128Formula(QString& Name, uint8_t Range, const QString& Formula) {
    fields().CreateEAN128Formula(Name, Range, Formula);
}

uint8_t TData_Imp::GetFieldCharType(const QString& Name) {
    return fields().GetFieldCharType(Name);
}

void TData_Imp::GetContextFromDyn(QStringList& Names, const QString& DocumentFile,
                                  const QString& PublicFile, uint8_t Kind, QStringList& Values) {
    guarded("GetContextFromDyn",
            [&] { m_in->GetContextFromDyn(Names, DocumentFile, PublicFile, Kind, Values); });
}

// The caller's list is handed straight to the service, so entries added before a failure stay in
// it. The same holds for the other list queries around it.
void TData_Imp::GetDynMaxCharList(QStringList& Names) {
    guarded("GetDynMaxCharList", [&] { fields().GetDynMaxCharList(Names); });
}

void TData_Imp::GetDynContent(uint8_t Kind, QStringList& List) {
    guarded("GetDynContent", [&] { fields().GetDynContent(Kind, List); });
}

void TData_Imp::GetDynFieldTypes(QStringList& Names) {
    guarded("GetDynFieldTypes", [&] { fields().GetDynFieldTypes(Names); });
}

void TData_Imp::GetFieldError(const QStringList& Names, QStringList& Errors, QStringList& Details) {
    guarded("GetFieldError", [&] { fields().GetFieldError(Names, Errors, Details); });
}

void TData_Imp::ClearCounterFlags() {
    if (m_in)
        fields().ClearCounterFlags();
}

// Without a worker the answer is false and nothing is logged; an exception from the service
// reaches the caller.
bool TData_Imp::CollectCounters() {
    return m_in && fields().CollectCounters();
}

void TData_Imp::RestoreCounterFlags() {
    if (m_in)
        fields().RestoreCounterFlags();
}

// Goes through guarded, unlike the three counter methods above, so an exception is logged and
// answered with false.
bool TData_Imp::GiveBackCounterValues() {
    bool given = false;
    guarded("GiveBackCounterValues", [&] { given = manager().GiveBackCounterValues(); });
    return given;
}

} // namespace vantu::data

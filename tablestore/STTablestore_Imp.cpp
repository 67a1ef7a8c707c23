/*
 * Forwards calls on the COM object to the service it owns and turns exceptions into log records,
 * so that a call returns to its caller normally. The work goes through guarded, which checks that
 * the service exists and catches what it throws; calls that take a window handle go through
 * adopting, which wraps guarded in a switch of the application window. Methods that return a
 * status start it at 1 and let the call overwrite it, so a failure yields the last value written,
 * or 1 if there was none. Once FreeTablestore has dropped the service, later forwarded calls are
 * logged as failures.
 */
#include "tablestore/STTablestore_Imp.h"

#include "common/ProgramState.h"
#include "common/zErrorMg.h"
#include "common/zInit.h"
#include "common/zLibraryMessages.h"
#include "platform/error/EVantuError.h"
#include "tablestore/STTablestore_In.h"

namespace vantu::tablestore {

namespace {

// E is null when the thrown object was not a std::exception; Method and Info are then all that
// identifies the failure.
void logFailure(const QString& Method, const QString& Info, const std::exception* E) {
    LogError(QStringLiteral("STablestore_imp"), QStringLiteral("TTablestore_Imp"), Method, Info, E,
             Continuable);
}

// The byte is cast unchecked. A number that matches no kind goes on to the service, whose switches
// answer 1 for it in their default branch.
TCtxtType kindOf(uint8_t Kind) {
    return static_cast<TCtxtType>(Kind);
}

} // namespace

TTablestore_Imp::TTablestore_Imp() {
    // A standard exception stays inside the constructor: the object then exists with a null m_in,
    // and guarded logs the calls made on it.
    try {
        GeneralInit();
        // The layer's warnings (a database it cannot open) reach the person at the screen;
        // unattended runs write them to the error log.
        useLibraryMessages();
        m_in = std::make_unique<TTablestore_In>();
    } catch (const std::exception& E) {
        logFailure(QStringLiteral("Initialize"), QStringLiteral("Initialize Error"), &E);
    }
}

TTablestore_Imp::~TTablestore_Imp() {
    try {
        // After FreeTablestore m_in is already null and this does nothing.
        m_in.reset();
    } catch (const std::exception& E) {
        logFailure(QStringLiteral("FreeTablestore"), QStringLiteral("FreeTablestore Error"), &E);
    }
}

// Both templates can be defined here instead of in the header because they are private and used
// only in this file.
template <class Work>
void TTablestore_Imp::guarded(const char* Method, Work&& Run, const char* Info) {
    const QString method = QString::fromLatin1(Method);
    const QString info = Info ? QString::fromLatin1(Info) : method + QStringLiteral(" Error");
    try {
        // Raised inside the try, so a call without a service is logged under its own method name
        // like other failures.
        if (!m_in)
            throw EVantuError("The Tablestore object has no service object");
        Run(*m_in);
    } catch (const std::exception& E) {
        logFailure(method, info, &E);
    } catch (...) {
        // Other exception types must stop here too: in a call made through adopting they would
        // skip the restoring of the window handle.
        logFailure(method, info, nullptr);
    }
}

// The handle lives in the shared program state. It is put back to its previous value, not cleared,
// so nested calls work: with A set by an outer call and B by an inner one, it goes A, B, A. The
// restoring line needs no scope guard because guarded catches what the call throws.
template <class Work>
void TTablestore_Imp::adopting(const char* Method, WId AppHandle, Work&& Run) {
    // Dialogs the call shows belong to the caller's window.
    TProgramState& state = programState();
    const WId previous = state.ApplicationHandle;
    state.ApplicationHandle = AppHandle;
    guarded(Method, std::forward<Work>(Run));
    state.ApplicationHandle = previous;
}

// The service's answer lines are dropped here; the caller gets just the status.
uint8_t TTablestore_Imp::InitAnswer(uint8_t Kind, const QStringList& Fields, WId AppHandle) {
    uint8_t status = 1;
    QStringList answer;
    adopting("InitAnswer", AppHandle,
             [&](TTablestore_In& In) { In.InitAnswer(kindOf(Kind), Fields, answer, status); });
    return status;
}

uint8_t TTablestore_Imp::SetParamters(uint8_t Kind, const QStringList& Params) {
    uint8_t status = 1;
    guarded("SetParamters", [&](TTablestore_In& In) { In.SetParamters(Kind, Params, status); });
    return status;
}

// EndOfData is the service's status turned into a flag: 0 gives false, any other value true. If
// the call throws, the assignment is skipped and the flag keeps the caller's value, so preset it
// before relying on it.
void TTablestore_Imp::Start(bool& EndOfData, const QString& Selection) {
    guarded("Start", [&](TTablestore_In& In) {
        uint8_t status = 1;
        In.Start(status, Selection);
        EndOfData = status != 0;
    });
}

// On failure Value stays as the caller passed it, because the service assigns it after the pilot
// has returned.
void TTablestore_Imp::GetCurrent(const QString& FieldName, QVariant& Value) {
    guarded("GetCurrent", [&](TTablestore_In& In) { In.GetCurrent(FieldName, Value); });
}

// Asks the pilot directly, without a service method in between. False also stands for a failed
// call, so it does not prove that the field is there.
bool TTablestore_Imp::AnswerLacksField(const QString& FieldName) {
    bool lacks = false;
    guarded("AnswerLacksField",
            [&](TTablestore_In& In) { lacks = In.pilot().AnswerLacksField(FieldName); });
    return lacks;
}

void TTablestore_Imp::GetType(const QStringList& Context, uint8_t& Code) {
    guarded("GetType", [&](TTablestore_In& In) { In.GetType(Context, Code); });
}

void TTablestore_Imp::GetMaxLength(const QStringList& Context, int32_t& Length) {
    guarded("GetMaxLength", [&](TTablestore_In& In) { In.GetMaxLength(Context, Length); });
}

void TTablestore_Imp::GoNext(bool& EndOfData) {
    guarded("GoNext", [&](TTablestore_In& In) { In.GoNext(EndOfData); });
}

void TTablestore_Imp::FreeAnswer() {
    guarded("FreeAnswer", [&](TTablestore_In& In) { In.FreeAnswer(); });
}

void TTablestore_Imp::GetFiltersList(QStringList& Names) {
    guarded("GetFiltersList", [&](TTablestore_In& In) { In.GetFiltersList(Names); });
}

// With fewer than two parameters the service throws; the caller then gets status 1, an untouched
// Answer and a log record.
uint8_t TTablestore_Imp::GetDistinctValues(const QStringList& Params, QStringList& Answer) {
    uint8_t status = 1;
    guarded("GetDistinctValues",
            [&](TTablestore_In& In) { In.GetDistinctValues(Params, Answer, status); });
    return status;
}

void TTablestore_Imp::GetQueryList(QStringList& Names) {
    guarded("GetQueryList", [&](TTablestore_In& In) { In.GetQueryList(Names); });
}

void TTablestore_Imp::GetIndexList(QStringList& Names) {
    guarded("GetIndexList", [&](TTablestore_In& In) { In.GetIndexList(Names); });
}

// The status is derived from the result: 0 when at least one field name came back, 1 when none
// did. The service swallows standard exceptions of this lookup, so one that fails before finding a
// name also gives 1, with no log record from guarded. The field options are fetched but not handed
// on.
uint8_t TTablestore_Imp::GetIndexFieldNames(const QString& IndexName, QStringList& Fields) {
    uint8_t status = 1;
    guarded("GetIndexFieldNames", [&](TTablestore_In& In) {
        QStringList names;
        QStringList options;
        In.GetIndexFieldNames(IndexName, names, options);
        Fields << names;
        status = names.isEmpty() ? 1 : 0;
    });
    return status;
}

// When the change succeeds but the save fails, the service sets the status to 7 and rethrows.
// guarded logs that exception, and 7 is still returned, with the result lines in Answer.
uint8_t TTablestore_Imp::CreateRef(uint8_t Kind, const QStringList& Params, QStringList& Answer,
                                   IData_IT* DataIntf, WId AppHandle) {
    uint8_t status = 1;
    adopting("CreateRef", AppHandle, [&](TTablestore_In& In) {
        In.CreateRef(kindOf(Kind), Params, status, Answer, DataIntf);
    });
    return status;
}

uint8_t TTablestore_Imp::DeleteRef(uint8_t Kind, const QStringList& Params, QStringList& Answer) {
    uint8_t status = 1;
    guarded("DeleteRef",
            [&](TTablestore_In& In) { In.DeleteRef(kindOf(Kind), Params, status, Answer); });
    return status;
}

uint8_t TTablestore_Imp::UpdateRef(uint8_t Kind, const QStringList& Params, QStringList& Answer,
                                   IData_IT* DataIntf, WId AppHandle) {
    uint8_t status = 1;
    adopting("UpdateRef", AppHandle, [&](TTablestore_In& In) {
        In.UpdateRef(kindOf(Kind), Params, status, Answer, DataIntf);
    });
    return status;
}

uint8_t TTablestore_Imp::ReadAnswer(uint8_t Kind, const QStringList& Params, QStringList& Answer,
                                    WId AppHandle) {
    uint8_t status = 1;
    adopting("ReadAnswer", AppHandle,
             [&](TTablestore_In& In) { In.ReadAnswer(kindOf(Kind), Params, Answer, status); });
    return status;
}

// The lambda must not use its service argument after the reset, since that object is gone. A
// second call finds m_in null and is logged as a failure.
void TTablestore_Imp::FreeTablestore() {
    guarded("FreeTablestore", [&](TTablestore_In&) { m_in.reset(); });
}

uint8_t TTablestore_Imp::WizardTablestore(uint8_t Kind, const QStringList& Params,
                                          QStringList& Answer, WId AppHandle) {
    uint8_t status = 1;
    adopting("WizardTablestore", AppHandle, [&](TTablestore_In& In) {
        In.WizardTablestore(kindOf(Kind), Params, status, Answer);
    });
    return status;
}

uint8_t TTablestore_Imp::FileDescriptor(WId AppHandle) {
    uint8_t status = 1;
    adopting("FileDescriptor", AppHandle, [&](TTablestore_In& In) { In.FileDescriptor(status); });
    return status;
}

// SQL is replaced only on status 0. The service swallows a standard exception from the pilot, so
// the status then stays 1 and guarded has nothing to log.
uint8_t TTablestore_Imp::ApplyFilter(QString& SQL) {
    uint8_t status = 1;
    guarded("ApplyFilter", [&](TTablestore_In& In) { In.ApplyFilter(SQL, status); });
    return status;
}

void TTablestore_Imp::UnFilter() {
    guarded("UnFilter", [&](TTablestore_In& In) { In.UnFilter(); });
}

void TTablestore_Imp::SetCriterValue(int32_t Index, const QString& Value) {
    guarded("SetCriterValue", [&](TTablestore_In& In) { In.SetCriterValue(Index, Value); });
}

void TTablestore_Imp::GetDefaultFilter(QString& Name) {
    guarded("GetDefaultFilter", [&](TTablestore_In& In) { In.GetDefaultFilter(Name); });
}

void TTablestore_Imp::GetCriterList(QStringList& List) {
    guarded("GetCriterList", [&](TTablestore_In& In) { In.GetCriterList(List); });
}

void TTablestore_Imp::GetCriterInfos(int32_t Index, QStringList& Infos) {
    guarded("GetCriterInfos", [&](TTablestore_In& In) { In.GetCriterInfos(Index, Infos); });
}

void TTablestore_Imp::GetTableFromFilter(const QStringList& Params, QStringList& Answer) {
    guarded("GetTableFromFilter",
            [&](TTablestore_In& In) { In.GetTableFromFilter(Params, Answer); });
}

void TTablestore_Imp::SetIdLanguage(int32_t Language) {
    guarded("SetIdLanguage", [&](TTablestore_In& In) { In.SetIdLanguage(Language); });
}

// Failures are logged under CreateRef, so a record with that name can come from either method. The
// service leaves Answer unchanged.
uint8_t TTablestore_Imp::CreateDefaultFilter(const QStringList& Params, QStringList& Answer) {
    uint8_t status = 1;
    guarded(
        "CreateRef", [&](TTablestore_In& In) { In.CreateDefaultFilter(Params, status, Answer); },
        "CreateRef Error");
    return status;
}

// If the call throws, Code keeps the caller's value; there is no preset of 1 as in the methods
// that return a status.
void TTablestore_Imp::ContexteIsValide(const QStringList& Context, uint8_t& Code) {
    guarded("ContexteIsValide", [&](TTablestore_In& In) { In.ContexteIsValide(Context, Code); });
}

// Unlike FreeTablestore this keeps the service object, so further calls still reach it.
void TTablestore_Imp::Close() {
    guarded("Close", [&](TTablestore_In& In) { In.Close(); });
}

uint8_t TTablestore_Imp::ActivateQuery(QStringList& Answer, WId AppHandle) {
    uint8_t status = 1;
    adopting("ActivateQuery", AppHandle,
             [&](TTablestore_In& In) { In.ActivateQuery(Answer, status); });
    return status;
}

// A null result can mean that the call failed, so callers have to check it.
QAbstractItemModel* TTablestore_Imp::AnswerModel(uint8_t Which) {
    QAbstractItemModel* model = nullptr;
    guarded("AnswerModel", [&](TTablestore_In& In) { model = In.AnswerModel(Which); });
    return model;
}

} // namespace vantu::tablestore

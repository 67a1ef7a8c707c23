/*
 * Puts the batch worker behind a reference-counted interface that a caller obtains from the
 * exported GetIBatch. Batch calls run their work inside guarded, so a standard exception ends in
 * the error log and the caller gets the empty answer prepared beforehand. The wizard and print
 * calls also frame the work with RestorePrinter and RememberPrinter, which carries the printer
 * left by one call into the next call on the same object.
 */
#include "batch/BBatch_Imp.h"

#include "common/IniFileInterface.h"
#include "common/ProgramState.h"
#include "common/VantuInterface.h"
#include "common/zDictionary.h"
#include "common/zErrorMg.h"
#include "common/zInit.h"
#include "common/zLibraryMessages.h"
#include "printengine/IPrinter_It.h"

namespace vantu::batch {

namespace {

// Runs one call's work; a failure is logged under the method's name and ends the call.
template <class Work> void guarded(const char* Method, Work work) {
    // Work hands its result back through captured variables, so these must hold their failure
    // value before the call. Only exceptions derived from std::exception stop here.
    try {
        work();
    } catch (const std::exception& e) {
        LogError(QStringLiteral("BBatch_Imp"), QStringLiteral("TBatch_Imp"),
                 QString::fromLatin1(Method), QString(), &e);
    }
}

// Folds a null holder and a holder without a printer into one null answer.
IPrinter_ItGe* printerOf(TPrinterVar* PrinterVar) {
    return PrinterVar != nullptr ? PrinterVar->PrinterIntf.get() : nullptr;
}

// The library's classes are known while it is loaded, which is until the process ends.
struct TLibraryLifetime {
    TLibraryLifetime() { RegisterBatchClasses(); }
    ~TLibraryLifetime() { UnRegisterBatchClasses(); }
} libraryLifetime;

} // namespace

// Members are destroyed in reverse order of declaration, so FSettingsRelease must stay the first
// one: placed lower, it would finalize the settings while FBatchIn or FDictionary still exist.
TBatch_Imp::TSettingsRelease::~TSettingsRelease() {
    // The settings are bound again by the next use's first read.
    FinalizeIniFileInterface();
}

TBatch_Imp::TBatch_Imp() {
    GeneralInit();
    // Boxes on a screen when someone sees them, the error log in an unattended run.
    useLibraryMessages();
    FBatchIn = std::make_unique<TBatch_In>();
    FDictionary = InitLanguage(QStringLiteral("AllVantu.mld"), QStringLiteral("BatchDico"));
}

// Defaulted here because deleting FDictionary needs the complete TDictionary, which the header
// only declares.
TBatch_Imp::~TBatch_Imp() = default;

// FSavedAppHandle is a single slot, not a stack: each swap needs its RestoreAppHandle before the
// next swap.
void TBatch_Imp::SwapAppHandle(WId Handle) {
    FSavedAppHandle = programState().ApplicationHandle;
    programState().ApplicationHandle = Handle;
}

void TBatch_Imp::RestoreAppHandle() {
    programState().ApplicationHandle = FSavedAppHandle;
}

void TBatch_Imp::RememberPrinter(TPrinterVar* PrinterVar) {
    if (IPrinter_ItGe* printer = printerOf(PrinterVar))
        FPrinterName = printer->GetPrinterName();
}

void TBatch_Imp::RestorePrinter(TPrinterVar* PrinterVar) {
    IPrinter_ItGe* printer = printerOf(PrinterVar);
    // A new object remembers no printer: the holder keeps the one it has.
    if (printer != nullptr && !FPrinterName.isEmpty() && printer->GetPrinterName() != FPrinterName)
        printer->SetPrinterName(FPrinterName);
}

WordBool TBatch_Imp::CheckBatchKind(const QString& Name, int32_t Kind) {
    bool defined = false;
    guarded("CheckBatchKind", [&] { defined = FBatchIn->CheckBatchKind(Name, Kind); });
    return defined ? WordTrue : WordFalse;
}

void TBatch_Imp::RunBatchWizard(int32_t Mode, const QString& Name, WId AppHandle,
                                TPrinterVar* PrinterVar) {
    // Swap and restore stand outside guarded, so a logged failure still reaches RestoreAppHandle.
    SwapAppHandle(AppHandle);
    guarded("RunBatchWizard", [&] {
        RestorePrinter(PrinterVar);
        FBatchIn->RunWizard(Mode, Name, PrinterVar);
        // Skipped when the wizard throws: the name remembered earlier then stays.
        RememberPrinter(PrinterVar);
    });
    RestoreAppHandle();
}

void TBatch_Imp::PrintBatch(const QString& Name, TPrinterVar* PrinterVar) {
    guarded("PrintBatch", [&] {
        RestorePrinter(PrinterVar);
        FBatchIn->PrintBatch(Name, PrinterVar);
        RememberPrinter(PrinterVar);
    });
}

void TBatch_Imp::RenameBatch(const QString& OldName, const QString& NewName) {
    guarded("RenameBatch", [&] { FBatchIn->RenameBatch(OldName, NewName); });
}

void TBatch_Imp::DuplicateBatch(const QString& Name) {
    guarded("DuplicateBatch", [&] { FBatchIn->DuplicateBatch(Name); });
}

void TBatch_Imp::DeleteBatch(const QString& Name) {
    guarded("DeleteBatch", [&] { FBatchIn->DeleteBatch(Name); });
}

void TBatch_Imp::GetBatchComment(const QString& Name, QString& Comment) {
    // Cleared outside guarded, so a failure answers an empty text and not what the caller's string
    // held before.
    Comment.clear();
    guarded("GetBatchComment", [&] { Comment = FBatchIn->GetComment(Name); });
}

void TBatch_Imp::GetBatchParameter(const QString& Name, QString& Value) {
    Value.clear();
    guarded("GetBatchParameter", [&] { Value = FBatchIn->GetParameter(Name); });
}

void TBatch_Imp::GetBatchReference(const QString& Name, QString& Value) {
    Value.clear();
    guarded("GetBatchReference", [&] { Value = FBatchIn->GetReference(Name); });
}

void TBatch_Imp::GetBatchTypeName(const QString& Name, QString& Text) {
    Text.clear();
    guarded("GetBatchTypeName", [&] { Text = FBatchIn->GetTypeName(Name); });
}

double TBatch_Imp::GetBatchLastPrint(const QString& Name) {
    double value = 0;
    guarded("GetBatchLastPrint", [&] { value = FBatchIn->GetLastPrint(Name); });
    return value;
}

} // namespace vantu::batch

extern "C" __attribute__((visibility("default"))) void GetIBatch(vantu::IInterface** Intf) {
    if (Intf == nullptr)
        return;
    auto* batch = new vantu::batch::TBatch_Imp;
    // This reference belongs to the caller, who ends the object's life by releasing it.
    batch->AddRef();
    *Intf = static_cast<vantu::IBatch_It*>(batch);
}

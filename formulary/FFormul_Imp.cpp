/*
 * Runs the data-entry form of a print job, and the input dialog of an automation print, for
 * callers that hold only interfaces. A run creates a controller, hands it the job's objects and
 * blocks until the form is done. The controller stays in place afterwards, so that the job's later
 * calls to show, close or finish the form reach it. Errors raised inside a run or a forwarded call
 * are logged here, and a run answers them with false. The automation dialog keeps no such state:
 * one call decides between no window, an unattended check and a modal dialog.
 */
#include "formulary/FFormul_Imp.h"

#include "common/ProgramState.h"
#include "common/VantuInterface.h"
#include "common/zErrorMg.h"
#include "common/zInit.h"
#include "common/zLibraryMessages.h"
#include "common/zVntIniFile.h"
#include "data/IData_IT.h"
#include "data/zInfoFieldValues.h"
#include "formulary/FFormulCtrl.h"
#include "formulary/FOleFormDlg.h"
#include "formulary/FWinFormularyView.h"
#include "platform/error/EVantuError.h"
#include "platform/ui/UnattendedMessageService.h"
#include "printengine/IDispatch_It.h"
#include "printengine/IInfoP_It.h"
#include "tablestore/ITablestore_It.h"
#include "vantu/automation/IGDI_It.h"

namespace vantu::formulary {

namespace {

const QString kUnit = QStringLiteral("FFormul_Imp");

// The answer holds its own reference. Callers pass get() of such a temporary as an argument, and a
// temporary lives until the whole call returns, so the interface stays held while the modal form
// runs.
template <ComInterface I> ComPtr<I> cast(IInterface* Pointer, const char* What) {
    ComPtr<I> intf = ComPtr<IInterface>(Pointer).query<I>();
    if (!intf)
        throw EVantuError(std::string("The ") + What + " does not support its interface");
    return intf;
}

// The library's start-up: the program paths and its settings file (written with its defaults
// when missing), the dictionary of its forms, its messages shown where someone sees them.
std::unique_ptr<TDictionary> startLibrary() {
    InitApplicationPaths();
    EnsureProgramIniFile();
    GeneralInit();
    useLibraryMessages();
    return InitLanguage(QStringLiteral("AllVantu.mld"), QStringLiteral("FormularyDico"));
}

} // namespace

// The message service is asked at each call, so the answer follows a service exchanged later.
bool NoOneWatches() {
    return dynamic_cast<UnattendedMessageService*>(&messages()) != nullptr;
}

// ---- TFormul_Imp ----

TFormul_Imp::TFormul_Imp() : m_dictionary(startLibrary()) {}

TFormul_Imp::~TFormul_Imp() {
    // Members die in reverse order of declaration, which would free the dictionary first. The
    // explicit resets end the controller while the dictionary still exists.
    m_controller.reset();
    m_dictionary.reset();
}

// True means that Work ended without an exception, not that the operator printed anything.
template <class Work> bool TFormul_Imp::run(const char* Method, WId AppHandle, Work work) {
    // The job may end, and release this object, while its form runs.
    const ComPtr<IFormul_It> self(this);
    TProgramState& state = programState();
    // The handle is shared by the whole program. The previous one comes back after success and
    // failure alike: with 100 set, a run for 200 shows its form under 200 and leaves 100 behind.
    const WId kept = state.ApplicationHandle;
    state.ApplicationHandle = AppHandle;
    bool ok = true;
    try {
        // The new controller is built before the one of an earlier run is destroyed. It is stored
        // before Work starts, so calls that the job makes while the form is open already find it.
        m_controller = std::make_unique<TFormulCtrl>(&CreateFormularyView);
        work(*m_controller);
    } catch (const std::exception& e) {
        LogError(kUnit, QStringLiteral("TFormul_Imp"), QString::fromLatin1(Method), QString(), &e,
                 Continuable);
        ok = false;
    }
    state.ApplicationHandle = kept;
    return ok;
}

template <class Work> void TFormul_Imp::forward(const char* Method, Work work) {
    // Before the first run there is no form, and the call does nothing.
    if (!m_controller)
        return;
    try {
        work(*m_controller);
    } catch (const std::exception& e) {
        LogError(kUnit, QStringLiteral("TFormul_Imp"), QString::fromLatin1(Method), QString(), &e,
                 Continuable);
    }
}

bool TFormul_Imp::RunCustomForm(const QString& FormFile, IInterface* Info, WId AppHandle,
                                TPrinterVar* PrinterVar, IInterface* Gdi, IInterface* Dispatch,
                                IInterface* Tablestore, IInterface* Data) {
    // The form file's name stays in wide text: any name on disk opens.
    return run("RunCustomForm", AppHandle, [&](TFormulCtrl& Controller) {
        // The casts are evaluated before the controller is entered: when one object lacks its
        // interface, no form opens and the run answers false.
        Controller.OpenCustomForm(FormFile, cast<IInfoP_It>(Info, "job information").get(),
                                  PrinterVar, cast<IGDI_It>(Gdi, "drawing object").get(),
                                  cast<IDispatch_It>(Dispatch, "dispatcher").get(),
                                  cast<ITablestore_It>(Tablestore, "database object").get(),
                                  cast<IData_IT>(Data, "variable data object").get());
    });
}

bool TFormul_Imp::RunStandardForm(IInterface* Info, IInterface* Data, WId AppHandle,
                                  TPrinterVar* PrinterVar, IInterface* Gdi, IInterface* Dispatch,
                                  IInterface* Tablestore) {
    return run("RunStandardForm", AppHandle, [&](TFormulCtrl& Controller) {
        Controller.OpenStandardForm(cast<IInfoP_It>(Info, "job information").get(),
                                    cast<IData_IT>(Data, "variable data object").get(), PrinterVar,
                                    cast<IGDI_It>(Gdi, "drawing object").get(),
                                    cast<IDispatch_It>(Dispatch, "dispatcher").get(),
                                    cast<ITablestore_It>(Tablestore, "database object").get());
    });
}

void TFormul_Imp::AfterPrint() {
    forward("AfterPrint", [](TFormulCtrl& C) { C.AfterPrint(); });
}

void TFormul_Imp::CloseForm() {
    forward("CloseForm", [](TFormulCtrl& C) { C.CloseForm(); });
}

void TFormul_Imp::ShowForm() {
    forward("ShowForm", [](TFormulCtrl& C) { C.ShowForm(); });
}

void TFormul_Imp::AbortJob() {
    if (!m_controller)
        return;
    // The job's end may release this object.
    const ComPtr<IFormul_It> self(this);
    m_controller->AbortJob();
}

// ---- TOleFormul_Imp ----

TOleFormul_Imp::TOleFormul_Imp() {
    useLibraryMessages();
}

bool TOleFormul_Imp::ShowInputForm(IInfoP_It* Info, IData_IT* Data, int32_t Mode, bool Unattended) {
    // A list of another type counts as no list at all.
    auto* fields = Info ? dynamic_cast<TInfoFieldValues*>(Info->GetFieldList()) : nullptr;
    // With Mode 0 only fields without a value are asked for. Values "A", "" and "C" leave one
    // field to show; "A", "B" and "C" leave none, and the print goes on without a window.
    if (Mode == 0 && ShownInputFields(fields, Mode).isEmpty())
        return true;
    // No one to answer: the values are taken as the dialog's Ok would take them.
    if (Unattended || NoOneWatches())
        return TFOleFormDlg::CheckUnattended(fields, Mode, Data);
    // A handle that belongs to no widget of this process gives a null parent, and the dialog opens
    // without one.
    TFOleFormDlg dialog(fields, Mode, Data, QWidget::find(programState().ApplicationHandle));
    return dialog.exec() == QDialog::Accepted;
}

} // namespace vantu::formulary

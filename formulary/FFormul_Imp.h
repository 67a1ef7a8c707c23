#pragma once

#include "common/zDictionary.h"
#include "formulary/IFormul_It.h"
#include "formulary/IOleFormul_It.h"
#include "platform/com/InterfacedObject.h"

#include <memory>

// The two classes of the Formulary library: the data-entry form of a print job, and the input
// dialog of an automation print.
namespace vantu::formulary {

class TFormulCtrl;

// One print job's form: each Run creates the form's controller, which runs the form modally
// inside the call and drives the job back through its dispatcher.
class TFormul_Imp : public TInterfacedObject<IFormul_It> {
public:
    TFormul_Imp();
    ~TFormul_Imp() override;

    bool RunCustomForm(const QString& FormFile, IInterface* Info, WId AppHandle,
                       TPrinterVar* PrinterVar, IInterface* Gdi, IInterface* Dispatch,
                       IInterface* Tablestore, IInterface* Data) override;
    bool RunStandardForm(IInterface* Info, IInterface* Data, WId AppHandle, TPrinterVar* PrinterVar,
                         IInterface* Gdi, IInterface* Dispatch, IInterface* Tablestore) override;
    void AfterPrint() override;
    void CloseForm() override;
    void ShowForm() override;
    void AbortJob() override;

    TFormulCtrl* Controller() const { return m_controller.get(); }

private:
    template <class Work> bool run(const char* Method, WId AppHandle, Work work);
    template <class Work> void forward(const char* Method, Work work);

    std::unique_ptr<TFormulCtrl> m_controller;
    std::unique_ptr<TDictionary> m_dictionary;
};

class TOleFormul_Imp : public TInterfacedObject<IOleFormul_It> {
public:
    TOleFormul_Imp();
    bool ShowInputForm(IInfoP_It* Info, IData_IT* Data, int32_t Mode, bool Unattended) override;
};

// Whether no one can answer a window here: the messages go to the log.
bool NoOneWatches();

} // namespace vantu::formulary

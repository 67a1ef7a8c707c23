#pragma once

#include "platform/com/ComPtr.h"
#include "printengine/RAgentVexo_Gen.h"
#include "printengine/ZState.h"

#include <memory>

namespace vantu {
class IData_IT;
class IDispatch_It;
class IFormul_It;
class IGDI_It;
class IInfoP_It;
class ITablestore_It;
} // namespace vantu

// The runner of a print job with a data-entry form: it creates the job's collaborators by class
// identifier, fills the information record and opens the form, which calls it back through the
// job's IDispatch_It to print, preview and end the job.
namespace vantu::printengine {

class TDispatchStd;

class TDFNof : public TDF_Gen {
public:
    TDFNof();
    ~TDFNof() override;
    TDFNof(const TDFNof&) = delete;
    TDFNof& operator=(const TDFNof&) = delete;

    void SetWorkFileNames() override;
    void PrintWithForm(const QString& FormFile, TPrinterVar* PrinterVar,
                       const QString& DataFile) override;
    void PrintDocument(const QString& DocFile, TPrinterVar* PrinterVar,
                       const QString& DataFile) override;
    // A failure raises after the form was asked to abandon the job.
    void Print() override;
    void Preview() override;
    // Deletes the work files and the work folder, releases the collaborators; no call of the
    // form reaches this runner afterwards.
    void EndJob() override;
    void AbortPrint() override;
    bool IsPrinting() override { return m_running; }

    int32_t GetStage() const { return m_stage.Stage; }
    // Why the last entry failed (logged already); empty when its form ran.
    const QString& Failure() const { return m_failure; }

private:
    // Steps 2 to 7 shared by both entries; Document is set for a document print.
    void startJob(TPrinterVar* PrinterVar, const QString& DataFile, const QString* Document);
    // A form that could not run: the job ends.
    void formFailed();
    // The failure of an entry: the form abandons the job, which ends; logged.
    void abandon(const char* Method, const std::exception* Failure);
    // Runs a print or preview; a failure sets the stage and has the form abandon the job before
    // it goes on to the caller.
    template <class Work> void failing(Work work);

    TState m_stage;
    ComPtr<IInfoP_It> m_info;
    std::unique_ptr<TDispatchStd> m_dispatcher;
    ComPtr<IFormul_It> m_form;
    ComPtr<IGDI_It> m_gdi;
    ComPtr<IDispatch_It> m_dispatch;
    ComPtr<IData_IT> m_data;
    ComPtr<ITablestore_It> m_tablestore;
    TPrinterVar* m_printerVar = nullptr;
    QString m_failure;
    bool m_running = false;
};

} // namespace vantu::printengine

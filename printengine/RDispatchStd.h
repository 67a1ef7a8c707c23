#pragma once

#include "platform/com/ComPtr.h"
#include "printengine/ZState.h"

#include <memory>

namespace vantu {
class IData_IT;
class IGDI_ItGe;
class IInfoP_It;
class IPrinter_ItGe;
class TPrinterVar;
} // namespace vantu

// A dispatcher runs one print of a job: it prepares the printer and the label values, builds
// the page loop, runs it, and serves it the printer's steps (begin the document, a new page, draw
// a sheet, end the document). The three classes differ in how a sheet reaches the paper: a
// one-sided document, one side of a card, both sides of a card.
namespace vantu::printengine {

class TPAOCommand;
class TPAODraw;
class TPaoPage_Ge;
class TSpool;
class TWorkZone;

class TDispatchStd {
public:
    TDispatchStd();
    virtual ~TDispatchStd();
    TDispatchStd(const TDispatchStd&) = delete;
    TDispatchStd& operator=(const TDispatchStd&) = delete;

    void ResetStage() { m_stage.Stage = stStarted; }
    int32_t GetStage() const { return m_stage.Stage; }
    // Computes the label values when the settings need it and, unless the job only wants its
    // data, prints. Stage 3 when it completed; a failure raises with the stage set to 1, after
    // giving back the counter values of a run the printer refused before its document began.
    uint8_t Run(IInfoP_It* Info, IGDI_ItGe* Gdi, IData_IT* Data);

    // What the page loop calls.
    void BeginJob();
    void PrintSheet();
    // Ends the printer's document, when a sheet began one.
    void EndJob();
    // Abandons the printer's document, when a sheet began one.
    void Abort();

    // The sheet onto the paper: a new document or a new page, then the drawing.
    virtual void PrintPage();

protected:
    virtual std::unique_ptr<TPaoPage_Ge> CreatePage();
    void beginPage();

    std::unique_ptr<TPaoPage_Ge> m_page;
    std::unique_ptr<TPAODraw> m_draw;
    std::unique_ptr<TPAOCommand> m_command;
    ComPtr<IInfoP_It> m_info;
    std::unique_ptr<TSpool> m_spool;
    TState m_stage;
    ComPtr<IData_IT> m_data;
    ComPtr<IGDI_ItGe> m_gdi;
    bool m_firstPagePending = false;
    // This run computed the label values (their counter values are taken), and the printer
    // began its document (a label may have reached it).
    bool m_valuesTaken = false;
    bool m_documentBegun = false;

private:
    int32_t Prepare();
    void ComputeWorkZone();
    // The job failed before the printer began its document: the values it took are free again.
    void giveBackValues();
    bool PrinterRunsCounters(IPrinter_ItGe& Printer);
    bool FormatIsSimple();

    TPrinterVar* m_printerVar = nullptr;
};

// One side of a card per page.
class TRectoDispatch : public TDispatchStd {
protected:
    std::unique_ptr<TPaoPage_Ge> CreatePage() override;
};

// Both sides of each card: a page for the front, then one for the back.
class TRectoVersoDispatch : public TDispatchStd {
public:
    void PrintPage() override;

protected:
    std::unique_ptr<TPaoPage_Ge> CreatePage() override;
};

} // namespace vantu::printengine

#pragma once

#include "platform/com/Interface.h"

#include <QString>
#include <QtGui/qwindowdefs.h>

namespace vantu {

class TPrinterVar;

// The data-entry form of one print job, served by the Formulary library. The form runs
// modally inside a Run call, where the operator sets quantity, printer, values, records and
// card sides, and drives the job back through its IDispatch_It (print, preview, end). Info,
// Gdi, Dispatch, Tablestore and Data are the job's IInfoP_It, IGDI_It, IDispatch_It,
// ITablestore_It and IData_IT. Operations in slot order (3 to 8).
class IFormul_It : public IInterface {
public:
    VANTU_INTERFACE(IFormul_It, IInterface, "{3487A4A1-7FD3-11D4-9712-00D0B7655DB0}");

    // The custom form stored in FormFile; an empty name opens the standard form with a list
    // of documents. Returns when the form has closed. False when the form could not run (the
    // failure is logged): the caller then ends the job.
    virtual bool RunCustomForm(const QString& FormFile, IInterface* Info, WId AppHandle,
                               TPrinterVar* PrinterVar, IInterface* Gdi, IInterface* Dispatch,
                               IInterface* Tablestore, IInterface* Data) = 0; // 3
    // The standard form of the document named in Info; false as RunCustomForm.
    virtual bool RunStandardForm(IInterface* Info, IInterface* Data, WId AppHandle,
                                 TPrinterVar* PrinterVar, IInterface* Gdi, IInterface* Dispatch,
                                 IInterface* Tablestore) = 0; // 4
    // After a print that completed: the form's values are those just printed.
    virtual void AfterPrint() = 0; // 5
    // The job's end: closes the form, clears the job's work storage and releases the form's
    // interfaces.
    virtual void CloseForm() = 0; // 6
    virtual void ShowForm() = 0;  // 7
    // After a failed print or preview: resets the form's print state, deletes the job's data
    // and work files and ends the job.
    virtual void AbortJob() = 0; // 8
};

inline constexpr TGUID CLASS_Formul = TGUID::literal("{3487A4A2-7FD3-11D4-9712-00D0B7655DB0}");

} // namespace vantu

#pragma once

#include "platform/com/Interface.h"

#include <QString>
#include <QtGui/qwindowdefs.h>

#include <cstdint>

namespace vantu {

class IInfoP_It;
class ITablestore_It;

// The variable data object of the Data library. Creating it loads the library, whose
// settings-file server every other library then reaches. Operations in slot order; the slots
// in between are served by the library and declared as their callers come.
class IData_IT : public IInterface {
public:
    VANTU_INTERFACE(IData_IT, IInterface, "{7856B7E3-EF75-11D2-B3AB-0040F67455FE}");

    // The owner of the library's dialogs and message boxes.
    virtual void SetAppHandle(WId Handle) = 0; // 3
    // Keeps the database layer for the record fields.
    virtual void SetTablestore(ITablestore_It* Tablestore) = 0; // 4
    // Makes DocumentFile the current document and PublicFile the public variable store.
    virtual void SetParam(const QString& PublicFile, const QString& DocumentFile) = 0; // 6
    // Switches the library's texts to the language of that code.
    virtual void SetIdLanguage(int32_t Language) = 0; // 21
    // Prepares the variable fields of the document named in Info for a print with the given
    // database layer, keeping both. Failures are logged.
    virtual void InitPrint(ITablestore_It* Tablestore, IInfoP_It* Info) = 0; // 27
    // Computes the values of every label of the job given to InitPrint into its data file
    // (IInfoP_It.GetDataFile). Failures are logged.
    virtual void InquireFields() = 0; // 33
    // The counters the job's counter list marks usable are run by the printer: their
    // per-label flag is cleared and they are remembered.
    virtual void ClearCounterFlags() = 0; // 43
    // Reports to the job's counter list the counters the printer could run; true when at
    // least one was reported.
    virtual bool CollectCounters() = 0; // 44
    // Sets the per-label flag again on every counter remembered by ClearCounterFlags.
    virtual void RestoreCounterFlags() = 0; // 45
};

inline constexpr TGUID CLASS_Data = TGUID::literal("{7856B7E2-EF75-11D2-B3AB-0040F67455FE}");

} // namespace vantu

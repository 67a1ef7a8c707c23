#pragma once

#include "platform/com/Interface.h"

#include <QString>
#include <QtGui/qwindowdefs.h>
#include <cstdint>

namespace vantu {

class TPrinterVar;

// One print job with its data-entry form, created anew for each print command. Both entries
// return when the form has closed the job; they answer 0 whatever happened (failures go to the
// error log). DataFile is the public variable store "Public.dat"; AppHandle the caller's window,
// the application window for the duration of the call.
class IVexoNof_It : public IInterface {
public:
    VANTU_INTERFACE(IVexoNof_It, IInterface, "{0C786987-B6B9-46D2-BDC5-738CD0F27DDF}");

    // The custom data-entry form of FormFile runs the job.
    virtual int32_t PrintWithForm(const QString& FormFile, TPrinterVar* PrinterVar,
                                  const QString& DataFile, WId AppHandle) = 0; // 3
    // The standard form runs the job of DocFile, the document's working copy (".~dct").
    virtual int32_t PrintDocument(const QString& DocFile, TPrinterVar* PrinterVar,
                                  const QString& DataFile, WId AppHandle) = 0; // 4
    // True from the start of an entry until the form ended the job.
    virtual bool IsPrinting() = 0; // 5
};

// Document printing for the automation object and the print module, one per use.
class IVexoOle_It : public IInterface {
public:
    VANTU_INTERFACE(IVexoOle_It, IInterface, "{7B3C7BEA-A00E-48AE-9680-9E154EDA5710}");
};

inline constexpr TGUID CLASS_VexoNof = TGUID::literal("{9CAC0E1F-FF66-4366-B49E-72F6863D0138}");
inline constexpr TGUID CLASS_VexoOle = TGUID::literal("{6643CD88-638B-4C17-98C7-801C7129E67E}");

} // namespace vantu

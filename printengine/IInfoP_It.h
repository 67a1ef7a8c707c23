#pragma once

#include "platform/com/Interface.h"

#include <QString>
#include <cstdint>

namespace vantu {

class TPrinterVar;

// The information record of one print job: its settings (document, format, printer,
// quantities), the names of its work files and its private work folder. Handed to every
// deliverable that takes part in the job. Operations in slot order; the slots between are the
// print job's own and join it with the print jobs.
class IInfoP_It : public IInterface {
public:
    VANTU_INTERFACE(IInfoP_It, IInterface, "{E6A89DB1-7849-11D4-A4A3-0050043EBA5C}");

    // The job's printer holder, owned by its creator.
    virtual void SetPrinterVar(TPrinterVar* Value) = 0; // 3
    virtual TPrinterVar* GetPrinterVar() = 0;           // 4
    // How many times the page loop prints the current sheet image.
    virtual int32_t GetCopyCount() = 0;     // 12
    virtual QString GetDocumentFile() = 0;  // 21
    virtual QString GetFormatName() = 0;    // 22
    virtual QString GetFormatLibrary() = 0; // 23
    // The file a job printing to the port "FILE:" writes; empty until one is chosen.
    virtual QString GetOutputFile() = 0;                     // 25
    virtual void SetCopyCount(int32_t Value) = 0;            // 33
    virtual void SetDocumentFile(const QString& Value) = 0;  // 40
    virtual void SetFormatName(const QString& Value) = 0;    // 41
    virtual void SetFormatLibrary(const QString& Value) = 0; // 42
    virtual void SetOutputFile(const QString& Value) = 0;    // 44
    // The folder of the job's temporary work files (spool and command files of a driver), one
    // per job so that two jobs never share a file; empty when the job has none.
    virtual QString GetWorkFolder() = 0;                  // 85
    virtual void SetWorkFolder(const QString& Value) = 0; // 86
};

inline constexpr TGUID CLASS_InfoP = TGUID::literal("{E6A89DB2-7849-11D4-A4A3-0050043EBA5C}");

} // namespace vantu

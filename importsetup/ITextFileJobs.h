#pragma once

#include "platform/com/Interface.h"

#include <QtCore/QString>
#include <QtGui/qwindowdefs.h>
#include <cstdint>

namespace vantu {

class TPrinterVar;

// Text-file import jobs and their dialogs.
class ITextFileJobs : public IInterface {
public:
    VANTU_INTERFACE(ITextFileJobs, IInterface, "{923921B7-06A5-4CA0-A43C-24426471EB47}");

    // Called once at start-up: the job dialogs use the parent window and print through the
    // main program's printer holder, which the object keeps without owning it.
    virtual void Init(WId ParentHandle, TPrinterVar* Context) = 0;
    // A new job through the job dialog; Name receives its name and stays empty on Cancel.
    virtual void NewJob(QString& Name) = 0;
    // Edits the named job; Name receives its name, changed or not.
    virtual void EditJob(QString& Name) = 0;
    virtual void Reserved(int32_t Value) = 0;
    // Asks the user, then deletes the named job.
    virtual void DeleteJob(const QString& Name) = 0;
    virtual void ClearJobs() = 0;
    virtual void ActivateJob(const QString& Name) = 0;
    virtual void DeactivateJob(const QString& Name) = 0;
    // Switches the library's texts to the language of that code.
    virtual void SetIdLanguage(int32_t Language) = 0;
};

// The class has the identifier of its interface.
inline constexpr TGUID CLASS_TextFileJobs = ITextFileJobs::IID;

} // namespace vantu

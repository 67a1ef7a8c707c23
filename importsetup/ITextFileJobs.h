#pragma once

#include "platform/com/Interface.h"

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
    // Switches the library's texts to the language of that code.
    virtual void SetIdLanguage(int32_t Language) = 0;
};

// The class has the identifier of its interface.
inline constexpr TGUID CLASS_TextFileJobs = ITextFileJobs::IID;

} // namespace vantu

#pragma once

#include "platform/com/Interface.h"

#include <QString>

namespace vantu {

namespace printengine {
class TDFNof;
}

// The call-back through which a data-entry form drives its print job: print, preview, end.
// Each print engine job makes one for its form. Operations in slot order (3 to 10).
class IDispatch_It : public IInterface {
public:
    VANTU_INTERFACE(IDispatch_It, IInterface, "{44C69624-780A-11D4-A4A3-0050043EBA5C}");

    // The job this call-back reaches; null cuts it off (the job has ended).
    virtual void SetJob(printengine::TDFNof* Job) = 0; // 3
    virtual void Reserved4() = 0;                      // 4
    virtual void Reserved5() = 0;                      // 5
    virtual void Reserved6() = 0;                      // 6
    // False when the print or preview failed; the failure was shown and logged, and the form
    // was asked to abandon the job. A call that no longer reaches a job answers false.
    virtual bool Print() = 0;   // 7
    virtual bool Preview() = 0; // 8
    // Deletes the job's work files and releases its collaborators; the form calls it last.
    virtual void EndJob() = 0; // 9
    virtual void Reserved10(const QString& Text, IInterface* Object, const QString& Text2) = 0;
};

inline constexpr TGUID CLASS_Dispatch = TGUID::literal("{44C69623-780A-11D4-A4A3-0050043EBA5C}");

} // namespace vantu

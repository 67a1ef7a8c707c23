/*
 * Brings the class registrations of several modules together behind one call for start-up and one
 * for taking classes out again. The preview class has its factory here; the other modules register
 * their own.
 */
#include "vantu/automation/ProgramClasses.h"

#include "platform/com/ComServer.h"
#include "vantu/automation/PrintElements.h"
#include "vantu/automation/RDocumentServices.h"
#include "vantu/automation/RPreview_Imp.h"
#include "vantu/document/gDocumentNtt.h"

namespace vantu::automation {

namespace {

const TComFactoryEntry& previewClass() {
    // Created on the first call, then the same entry until the program exits.
    static const TComObjectFactory<TPreview_Imp> entry(CLASS_Preview, "Preview_It", "Preview_It");
    return entry;
}

} // namespace

void RegisterProgramClasses() {
    document::RegisterDocumentClasses();
    RegisterDocumentServiceClasses();
    RegisterLocalClass(previewClass());
    RegisterPrintElementClasses();
}

void RevokeProgramClasses() {
    RevokePrintElementClasses();
    RevokeLocalClass(CLASS_Preview);
    RevokeDocumentServiceClasses();
}

} // namespace vantu::automation

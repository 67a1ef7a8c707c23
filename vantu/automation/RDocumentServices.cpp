/*
 * Puts the factories of the two document services into the process-local class table and takes
 * them out again by class id.
 */
#include "vantu/automation/RDocumentServices.h"

#include "platform/com/ComServer.h"
#include "vantu/automation/RGDI_In.h"
#include "vantu/automation/RGdiOle_In.h"

namespace vantu::automation {

namespace {

struct TServiceClasses {
    TComObjectFactory<TGDI_Imp> Gdi{CLASS_GDI, "GDI_It", "GDI_It"};
    TComObjectFactory<TGdiOle_Imp> GdiOle{CLASS_GDIOle, "GDIOle_It", "GDIOle_It"};
};

const TServiceClasses& serviceClasses() {
    // Built at the first call and then shared, so registering again after a revoke hands over the
    // same two factories.
    static const TServiceClasses classes;
    return classes;
}

} // namespace

void RegisterDocumentServiceClasses() {
    RegisterLocalClass(serviceClasses().Gdi);
    RegisterLocalClass(serviceClasses().GdiOle);
}

void RevokeDocumentServiceClasses() {
    RevokeLocalClass(CLASS_GDI);
    RevokeLocalClass(CLASS_GDIOle);
}

} // namespace vantu::automation

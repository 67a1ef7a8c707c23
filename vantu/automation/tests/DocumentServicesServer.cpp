// The document drawing service as a library of its own, for the print engine of the tests to
// create by its class identifier in place of the fake one.
#include "platform/com/ComServer.h"
#include "vantu/automation/RGDI_In.h"
#include "vantu/document/gDocumentNtt.h"

namespace {

vantu::TComObjectFactory<vantu::automation::TGDI_Imp> gdiFactory(vantu::CLASS_GDI, "GDI_It",
                                                                 "GDI_It");

// The document classes this library reads, as the program registers them when it starts.
const bool documentClasses = [] {
    vantu::document::RegisterDocumentClasses();
    return true;
}();

} // namespace

VANTU_COM_SERVER_EXPORTS()

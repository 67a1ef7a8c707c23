// What the ImportSetup library serves: "TCoIMS", under the identifier of its interface.
#include "importsetup/IMS_Imp.h"
#include "importsetup/TFJobs.h"
#include "platform/com/ComServer.h"

namespace {

struct TJobClassRegistration {
    TJobClassRegistration() { vantu::importsetup::RegisterJobClasses(); }
} registration;

vantu::TComObjectFactory<vantu::importsetup::TCoIMS>
    ImsFactory(vantu::CLASS_TextFileJobs, QStringLiteral("TCoIMS"), QStringLiteral("TCoIMS"));

} // namespace

VANTU_COM_SERVER_EXPORTS()

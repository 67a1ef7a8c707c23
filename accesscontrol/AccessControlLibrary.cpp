// What the AccessControl library does when it is loaded and unloaded, and the classes it
// serves: "RightsReadOnly_IT" and "Rights_IT".
#include "accesscontrol/ARRightsReadOnly_IMP.h"
#include "accesscontrol/ARRights_IMP.h"
#include "accesscontrol/ARUser.h"
#include "common/zLibraryMessages.h"
#include "platform/com/ComServer.h"

namespace {

struct TRightsClassRegistration {
    TRightsClassRegistration() {
        // The login's and the manager's warnings reach the person at the screen; an unattended
        // run writes them to the error log.
        vantu::useLibraryMessages();
        vantu::accesscontrol::RegisterRightsClasses();
    }
    ~TRightsClassRegistration() { vantu::accesscontrol::UnRegisterRightsClasses(); }
} registration;

vantu::TComObjectFactory<vantu::accesscontrol::TRightsReadOnly_IMP>
    ReadOnlyFactory(vantu::CLASS_RightsReadOnly, QStringLiteral("RightsReadOnly_IT"),
                    QStringLiteral("RightsReadOnly_IT"));
vantu::TComObjectFactory<vantu::accesscontrol::TRights_IMP>
    RightsFactory(vantu::CLASS_Rights, QStringLiteral("Rights_IT"), QStringLiteral("Rights_IT"));

} // namespace

VANTU_COM_SERVER_EXPORTS()

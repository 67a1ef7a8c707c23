// A test build of one driver family's plug-in over the driver engine's test family:
// FAKE_DRIVER_INTERFACE, FAKE_DRIVER_EXPORT and FAKE_DRIVER_KIND choose the family, its factory
// export and the kind it answers (which may be no family's, for the loader tests).
#include "drivers/engine/Drv_Imp.h"
#include "drivers/engine/testing/TestFamily.h"

namespace {
using TFakeDriver_Imp = vantu::drvengine::TDrv_Imp<vantu::FAKE_DRIVER_INTERFACE, FAKE_DRIVER_KIND>;
}

VANTU_DRIVER_EXPORT(FAKE_DRIVER_EXPORT, TFakeDriver_Imp,
                    vantu::drvengine::testfamily::TTestObjDriver)

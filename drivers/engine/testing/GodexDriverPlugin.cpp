// The test family as a driver plug-in: "GodexDriver.so" of the test programs' own folder
// "test-driver-tests", never of the program folder.
#include "drivers/engine/Drv_Imp.h"
#include "drivers/engine/testing/TestFamily.h"

namespace {
using TTestDriver_Imp = vantu::drvengine::TDrv_Imp<vantu::IGodexDriver_It, 6>;
}

VANTU_DRIVER_EXPORT(GetIGodexDriver, TTestDriver_Imp, vantu::drvengine::testfamily::TTestObjDriver)

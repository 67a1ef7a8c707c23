// The ZPL driver plug-in "ZebraDriver.so": the driver engine with the ZPL models, handed out
// under the interface of the ZPL family (kind 2).
#include "drivers/engine/Drv_Imp.h"
#include "drivers/zebra/FL_2.h"

namespace {
using TZebraDriver_Imp = vantu::drvengine::TDrv_Imp<vantu::IZebraDriver_It, 2>;
}

VANTU_DRIVER_EXPORT(GetIZebraDriver, TZebraDriver_Imp, vantu::zebra::TZebraObjDriver)

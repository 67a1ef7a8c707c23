// The TEC driver plug-in: "ToshibaDriver.so" hands out the engine's interface object under the
// TEC driver interface, kind 1, over the TEC model factory.
#include "drivers/engine/Drv_Imp.h"
#include "drivers/toshiba/TecModel.h"

namespace {
using TToshibaDriver_Imp = vantu::drvengine::TDrv_Imp<vantu::IToshibaDriver_It, 1>;
}

VANTU_DRIVER_EXPORT(GetIToshibaDriver, TToshibaDriver_Imp, vantu::toshiba::TToshibaObjDriver)

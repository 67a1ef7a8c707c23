// The EPL2 driver plug-in: "EplDriver.so" hands out the engine's interface object under the
// EPL2 driver interface, kind 5, over the EPL2 model factory.
#include "drivers/engine/Drv_Imp.h"
#include "drivers/epl/EplObjDriver.h"

namespace {
using TEplDriver_Imp = vantu::drvengine::TDrv_Imp<vantu::IEplDriver_It, 5>;
}

VANTU_DRIVER_EXPORT(GetIEplDriver, TEplDriver_Imp, vantu::epl::TEplObjDriver)

// The DPL driver plug-in: "DatamaxDriver.so" hands out the engine's interface object under the
// DPL driver interface, kind 3, over the DPL model factory.
#include "drivers/datamax/DatamaxObjDriver.h"
#include "drivers/engine/Drv_Imp.h"

namespace {
using TDatamaxDriver_Imp = vantu::drvengine::TDrv_Imp<vantu::IDatamaxDriver_It, 3>;
}

VANTU_DRIVER_EXPORT(GetIDatamaxDriver, TDatamaxDriver_Imp, vantu::datamax::TDatamaxObjDriver)

#pragma once

#include "drivers/engine/ObjDriver.h"

// The model factory of the DPL driver: the model of a display name, from the model table.
namespace vantu::datamax {

class TDatamaxObjDriver : public drvengine::TObjDriver {
public:
    std::unique_ptr<drvengine::TVirtualDrv> NewModel(const QString& DisplayName,
                                                     const drvengine::TDriverPlace& Place) override;
};

} // namespace vantu::datamax

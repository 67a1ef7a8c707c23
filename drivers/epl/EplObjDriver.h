#pragma once

#include "drivers/engine/ObjDriver.h"

// The model factory of the EPL2 driver: the model of a display name, from the model table.
namespace vantu::epl {

class TEplObjDriver : public drvengine::TObjDriver {
public:
    std::unique_ptr<drvengine::TVirtualDrv> NewModel(const QString& DisplayName,
                                                     const drvengine::TDriverPlace& Place) override;
};

} // namespace vantu::epl

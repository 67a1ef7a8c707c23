/*
 * Finds the row of a display name in the model table and builds the model over it; an unknown name
 * gives null.
 */
#include "drivers/epl/EplObjDriver.h"

#include "drivers/epl/EplModel.h"

namespace vantu::epl {

std::unique_ptr<drvengine::TVirtualDrv>
TEplObjDriver::NewModel(const QString& DisplayName, const drvengine::TDriverPlace& Place) {
    const TEplModelRow* row = findEplModel(DisplayName);
    if (row == nullptr)
        return nullptr;
    return std::make_unique<TEplModel>(Place, *row, DisplayName);
}

} // namespace vantu::epl

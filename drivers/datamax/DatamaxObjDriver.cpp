/*
 * Builds a TDplModel from the table row found for a display name; a name without a row gives null.
 */
#include "drivers/datamax/DatamaxObjDriver.h"

#include "drivers/datamax/DplModel.h"

namespace vantu::datamax {

std::unique_ptr<drvengine::TVirtualDrv>
TDatamaxObjDriver::NewModel(const QString& DisplayName, const drvengine::TDriverPlace& Place) {
    const TDplModelRow* row = findDplModel(DisplayName);
    if (row == nullptr)
        return nullptr;
    return std::make_unique<TDplModel>(Place, *row, DisplayName);
}

} // namespace vantu::datamax

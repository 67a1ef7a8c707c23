/*
 * Sets up the DPL family on top of TMark: the constructor stores the family code and installs a
 * scenario bound to this object.
 */
#include "drivers/datamax/FM_DPLD.h"

#include "drivers/datamax/MarkScenario.h"

namespace vantu::datamax {

TFM_DPLD::TFM_DPLD(const drvengine::TDriverPlace& Place, const QString& ModelName,
                   const QString& IniFileName)
    : TMark(Place, ModelName, IniFileName) {
    FamilyCode = QStringLiteral("DMX");
    SetScenario(std::make_unique<TMarkScenario>(*this));
}

} // namespace vantu::datamax

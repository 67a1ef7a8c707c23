#pragma once

#include "drivers/datamax/Mark.h"

// The DPL printer family, the base of every model: its family code and its scenario.
namespace vantu::datamax {

class TFM_DPLD : public TMark {
public:
    TFM_DPLD(const drvengine::TDriverPlace& Place, const QString& ModelName,
             const QString& IniFileName);
};

} // namespace vantu::datamax

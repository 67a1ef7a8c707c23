#pragma once

#include "printengine/IInfoP_It.h"

#include <QString>
#include <cstdint>
#include <memory>

namespace vantu::printengine {

// The data-related values of a print job's information record; all 0 or empty at creation.
struct TInfoD {
    std::unique_ptr<TInfoFieldList> FieldList;
    bool ReuseData = false;
    int32_t DataCount = 0;
    int32_t PrinterCounterLimit = 0;
    bool PrinterCounters = false;
    bool WorkZonePending = false;
    int32_t PrinterCounterMode = 0;
    QString Selection;
};

} // namespace vantu::printengine

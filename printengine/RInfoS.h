#pragma once

#include "common/zFolioInfo.h"

#include <memory>

namespace vantu::printengine {

// The session values of a print job's information record: the counter list, present between
// its creation and release on request, and the mode the job is used in (at most one is set).
struct TInfoS {
    std::unique_ptr<TFolioInfoList> CounterList;
    bool PreviewMode = false;
    bool PrintMode = false;
    bool IdleMode = false;
};

} // namespace vantu::printengine

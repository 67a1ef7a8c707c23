#pragma once

#include <QString>
#include <cstdint>

// The stage of a step of a print job. The file and section names of its creation are carried
// and never used: nothing is read or written.
namespace vantu::printengine {

enum TStage : int32_t { stStarted = 0, stFailed = 1, stCompleted = 3 };

class TState {
public:
    TState(const QString& = QString(), const QString& = QString()) {}
    int32_t Stage = stStarted;
};

} // namespace vantu::printengine

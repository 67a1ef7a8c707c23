#pragma once

#include "printengine/RInfoD.h"
#include "printengine/RInfoG.h"
#include "printengine/RInfoS.h"

#include <QStringList>

// The worker of the information record: its values and the few rules over them.
namespace vantu::printengine {

class TInfoP_In {
public:
    TInfoG General;
    TInfoD Data;
    TInfoS Session;
    bool Unattended = false;

    void Reset();
    bool NeedsWorkZone() const;
    // The counter list must exist (between CreateCounterList and FreeCounterList); raises
    // otherwise.
    int32_t AddCounter(const QString& Name);
    void GetUsableCounters(QStringList& Names) const;
    void SetMode(bool Preview, bool Print, bool Idle);

private:
    TFolioInfoList& counters() const;
};

} // namespace vantu::printengine

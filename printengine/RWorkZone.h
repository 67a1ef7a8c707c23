#pragma once

#include "platform/com/ComPtr.h"

namespace vantu {
class IData_IT;
class IInfoP_It;
} // namespace vantu

// The computation of a job's label values by the variable data engine into the job's data file.
namespace vantu::printengine {

class TWorkZone {
public:
    TWorkZone(IData_IT* Data, IInfoP_It* Info) : m_data(Data), m_info(Info) {}

    // The counters the printer ran last time are counted per label again.
    void MarkCounters();
    // Asks the data engine which counters the printer could run; true when there are some.
    bool CollectCounters();
    // The usable counters of the job's list are run by the printer.
    void ApplyCounters();
    // Deletes the data file, then has the data engine write the values of every label; raises
    // EVantuError when it could not, so the job prints nothing.
    void Compute();
    // For a preview: no counter runs in the printer, the data engine takes no counter value,
    // and the next print computes again.
    void ComputeForPreview();

private:
    ComPtr<IData_IT> m_data;
    ComPtr<IInfoP_It> m_info;
};

} // namespace vantu::printengine

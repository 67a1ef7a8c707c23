#include "printengine/RWorkZone.h"

#include "data/IData_IT.h"
#include "printengine/IInfoP_It.h"

#include <QFile>

namespace vantu::printengine {

void TWorkZone::MarkCounters() {
    m_data->RestoreCounterFlags();
}

bool TWorkZone::CollectCounters() {
    return m_data->CollectCounters();
}

void TWorkZone::ApplyCounters() {
    m_data->ClearCounterFlags();
}

void TWorkZone::Compute() {
    QFile::remove(m_info->GetDataFile());
    m_data->InquireFields();
}

void TWorkZone::ComputeForPreview() {
    m_info->SetPrinterCounters(false);
    m_info->SetWorkZonePending(true);
    MarkCounters();
    Compute();
}

} // namespace vantu::printengine

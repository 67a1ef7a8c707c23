#include "printengine/RWorkZone.h"

#include "data/IData_IT.h"
#include "platform/error/EVantuError.h"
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
    // Labels with values that were never computed are not printed.
    if (!m_data->InquireFields())
        throw EVantuError("EPrintJob", "The values of the labels could not be computed");
}

void TWorkZone::ComputeForPreview() {
    m_info->SetPrinterCounters(false);
    m_info->SetWorkZonePending(true);
    MarkCounters();
    Compute();
}

} // namespace vantu::printengine

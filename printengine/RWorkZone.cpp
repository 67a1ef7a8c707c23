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
    // A preview takes no counter value, whoever asks for it: the data-entry form says it is
    // one, the automation object does not. The run state is given back afterwards.
    if (m_info->IsPreviewMode()) {
        Compute();
        return;
    }
    const bool printing = m_info->IsPrintMode();
    m_info->SetPreviewMode();
    struct TGiveBack {
        IInfoP_It& Info;
        bool Printing;
        ~TGiveBack() { Printing ? Info.SetPrintMode() : Info.SetIdleMode(); }
    } giveBack{*m_info, printing};
    Compute();
}

} // namespace vantu::printengine

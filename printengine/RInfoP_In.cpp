/*
 * Applies the few rules over the stored values: what a reset touches, when label values must be
 * computed, and when counters may be used.
 */
#include "printengine/RInfoP_In.h"

#include "platform/error/EVantuError.h"

namespace vantu::printengine {

// Resets only these values; the format library, the output file, the copy count and the mode keep
// theirs.
void TInfoP_In::Reset() {
    General.HasVariables = false;
    General.DocumentFile.clear();
    General.FormatName.clear();
    General.PrinterName.clear();
    General.QuantityIsLimited = false;
    General.QuantityIsDataField = false;
    General.Quantity = 1;
}

bool TInfoP_In::NeedsWorkZone() const {
    // For example, variables present with nothing reused gives true, until WorkZoneDone is set.
    return General.HasVariables && !Data.ReuseData && !General.WorkZoneDone;
}

TFolioInfoList& TInfoP_In::counters() const {
    // Both counter operations pass here, so a missing list raises before it is dereferenced.
    if (!Session.CounterList)
        throw EVantuError("EInfoP", "The counter list of the job does not exist");
    return *Session.CounterList;
}

int32_t TInfoP_In::AddCounter(const QString& Name) {
    return counters().Add(std::make_unique<TFolioInfo>(Name));
}

void TInfoP_In::GetUsableCounters(QStringList& Names) const {
    // Names is appended to, not cleared first.
    for (const TFolioInfo* counter : counters())
        if (counter->GetStatus() == TFolioInfo::PrintableByPrinter)
            Names.append(counter->GetName());
}

void TInfoP_In::SetMode(bool Preview, bool Print, bool Idle) {
    Session.PreviewMode = Preview;
    Session.PrintMode = Print;
    Session.IdleMode = Idle;
}

} // namespace vantu::printengine

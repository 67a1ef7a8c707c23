#include "printengine/RSpool.h"

#include "common/VantuInterface.h"
#include "common/zUtils.h"
#include "printengine/IPrinter_It.h"

#ifdef __GLIBC__
#include <malloc.h>
#endif

namespace vantu::printengine {

EPrintStep::EPrintStep(const QString& Text)
    : EVantuError("EPrintStep", TranslateText(Text).toStdString()) {}

IPrinter_ItGe& JobPrinter(TPrinterVar* PrinterVar) {
    if (PrinterVar == nullptr || !PrinterVar->PrinterIntf)
        throw EPrintStep(QStringLiteral("The job has no printer"));
    return *PrinterVar->PrinterIntf;
}

namespace {

void check(bool Done, const char* Refusal) {
    if (!Done)
        throw EPrintStep(QString::fromLatin1(Refusal));
}

// Qt's print and PDF engines take a buffer of many megabytes for every compressed stream of a
// page. With its sliding thresholds the C library hands such a block back to the system at each
// free and has it faulted in again at the next: that doubled the time of a page. Fixed
// thresholds above that size keep it in the heap for the process's next page.
void keepPageBuffers() {
#ifdef __GLIBC__
    static const bool kept = [] {
        // 32 MiB is the largest threshold the library takes for blocks of its own.
        constexpr int Mebibyte = 1024 * 1024;
        return mallopt(M_MMAP_THRESHOLD, 32 * Mebibyte) == 1 &&
               mallopt(M_TRIM_THRESHOLD, 64 * Mebibyte) == 1;
    }();
    (void)kept;
#endif
}

} // namespace

void TSpool::BeginDoc() {
    keepPageBuffers();
    check(JobPrinter(m_printerVar).BeginDoc(m_title), "The printer refused to begin the document");
}

void TSpool::NewPage() {
    check(JobPrinter(m_printerVar).NewPage(), "The printer refused a new page");
}

void TSpool::EndDoc() {
    check(JobPrinter(m_printerVar).EndDoc(), "The printer refused to end the document");
}

bool TSpool::Abort() {
    return JobPrinter(m_printerVar).Abort();
}

void TSpool::GetMetrics(TSpoolMetrics& Metrics) {
    IPrinter_ItGe& device = JobPrinter(m_printerVar);
    Metrics.LogPixelsX = device.GetLogPixelsX();
    Metrics.LogPixelsY = device.GetLogPixelsY();
    Metrics.HorzSize = device.GetHorzSize();
    Metrics.VertSize = device.GetVertSize();
    Metrics.HorzRes = device.GetHorzRes();
    Metrics.VertRes = device.GetVertRes();
    Metrics.PhysicalOffsetX = device.GetPhysicalOffsetX();
    Metrics.PhysicalOffsetY = device.GetPhysicalOffsetY();
    Metrics.PhysicalWidth = device.GetPhysicalWidth();
    Metrics.PhysicalHeight = device.GetPhysicalHeight();
    Metrics.DotsPerUnitX = Metrics.HorzSize != 0 ? double(Metrics.HorzRes) / Metrics.HorzSize : 0;
    Metrics.DotsPerUnitY = Metrics.VertSize != 0 ? double(Metrics.VertRes) / Metrics.VertSize : 0;
}

} // namespace vantu::printengine

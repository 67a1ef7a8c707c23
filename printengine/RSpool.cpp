#include "printengine/RSpool.h"

#include "common/VantuInterface.h"
#include "printengine/IPrinter_It.h"

namespace vantu::printengine {

namespace {

void check(bool Done, const char* Step) {
    if (!Done)
        throw EPrintStep(std::string("The printer refused ") + Step);
}

} // namespace

IPrinter_ItGe& TSpool::printer() const {
    if (m_printerVar == nullptr || !m_printerVar->PrinterIntf)
        throw EPrintStep("The job has no printer");
    return *m_printerVar->PrinterIntf;
}

void TSpool::BeginDoc() {
    check(printer().BeginDoc(m_title), "to begin the document");
}

void TSpool::NewPage() {
    check(printer().NewPage(), "a new page");
}

void TSpool::EndDoc() {
    check(printer().EndDoc(), "to end the document");
}

bool TSpool::Abort() {
    return printer().Abort();
}

void TSpool::GetMetrics(TSpoolMetrics& Metrics) {
    IPrinter_ItGe& device = printer();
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

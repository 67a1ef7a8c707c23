#pragma once

#include "platform/com/ComPtr.h"

namespace vantu {
class IGDI_ItGe;
class TPrinterVar;
} // namespace vantu

// Has the document drawing object draw the current sheet from the job's work file.
namespace vantu::printengine {

class TPAODraw {
public:
    TPAODraw(IGDI_ItGe* Gdi, TPrinterVar* PrinterVar) : m_gdi(Gdi), m_printerVar(PrinterVar) {}
    void PrintPage();

private:
    ComPtr<IGDI_ItGe> m_gdi;
    TPrinterVar* m_printerVar;
};

} // namespace vantu::printengine

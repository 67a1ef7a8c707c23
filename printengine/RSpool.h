#pragma once

#include "platform/error/EVantuError.h"

#include <QString>
#include <cstdint>

namespace vantu {
class IPrinter_ItGe;
class TPrinterVar;
} // namespace vantu

// The page loop's and the dispatcher's access to the job's printer object: the document steps
// and the device metrics.
namespace vantu::printengine {

// The printer refused a step of the document, or the job has none; the print fails. The text
// is translated.
class EPrintStep : public EVantuError {
public:
    explicit EPrintStep(const QString& Text);
};

// The printer object of the job's holder; raises EPrintStep when there is none.
IPrinter_ItGe& JobPrinter(TPrinterVar* PrinterVar);

// The device metrics of the printer. Sizes in tenths of a millimetre, the rest in printer dots;
// DotsPerUnit in dots per tenth of a millimetre.
struct TSpoolMetrics {
    int32_t LogPixelsX = 0;
    int32_t LogPixelsY = 0;
    int32_t HorzSize = 0;
    int32_t VertSize = 0;
    int32_t HorzRes = 0;
    int32_t VertRes = 0;
    int32_t PhysicalOffsetX = 0;
    int32_t PhysicalOffsetY = 0;
    int32_t PhysicalWidth = 0;
    int32_t PhysicalHeight = 0;
    double DotsPerUnitX = 0;
    double DotsPerUnitY = 0;
};

class TSpool {
public:
    explicit TSpool(TPrinterVar* PrinterVar) : m_printerVar(PrinterVar) {}

    void SetTitle(const QString& Title) { m_title = Title; }
    // Raise EPrintStep when the printer refuses.
    void BeginDoc();
    void NewPage();
    void EndDoc();
    // Abandons the printer's document: nothing of it reaches the printer. False when the printer
    // had none open.
    bool Abort();
    void GetMetrics(TSpoolMetrics& Metrics);

private:
    TPrinterVar* m_printerVar;
    QString m_title;
};

} // namespace vantu::printengine

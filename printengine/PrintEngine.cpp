// The print engine's component library: its printer classes (Windows, native, preview), registered
// under the system's class identifiers.
#include "platform/com/ComServer.h"
#include "printengine/PrinterNative_Imp.h"
#include "printengine/Printer_Imp.h"
#include "printengine/RPreviewPrn_Imp.h"

namespace {

using namespace vantu;
using namespace vantu::printengine;

TComObjectFactory<TPrinter_Imp> PrinterFactory(CLASS_Printer, QStringLiteral("Printer_It"),
                                               QStringLiteral("Printer_It"));
TComObjectFactory<TPrinterNative_Imp> NativeFactory(CLASS_PrinterNative,
                                                    QStringLiteral("PrinterNative_It"),
                                                    QStringLiteral("PrinterNative_It"));
TComObjectFactory<TPreviewPrn_Imp> PreviewFactory(CLASS_PreviewPrn, QStringLiteral("PreviewPrn_It"),
                                                  QStringLiteral("PreviewPrn_It"));

} // namespace

VANTU_COM_SERVER_EXPORTS()

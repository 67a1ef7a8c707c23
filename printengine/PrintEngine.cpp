// The print engine's component library: its printer classes (Windows, native, preview), the print
// job, its call-back and its information record, the document printing session, registered under
// the system's class identifiers.
#include "common/zLibraryMessages.h"
#include "platform/com/ComServer.h"
#include "printengine/IDispatch_It.h"
#include "printengine/IInfoP_It.h"
#include "printengine/PrinterNative_Imp.h"
#include "printengine/Printer_Imp.h"
#include "printengine/RDispatch_Imp.h"
#include "printengine/RInfoP_Imp.h"
#include "printengine/RPreviewPrn_Imp.h"
#include "printengine/RVexoNof_IMP.h"
#include "printengine/RVexoOle_IMP.h"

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
TComObjectFactory<TVexoNof_IMP> VexoNofFactory(CLASS_VexoNof, QStringLiteral("VexoNof_It"),
                                               QStringLiteral("VexoNof_It"));
TComObjectFactory<TVexoOle_IMP> VexoOleFactory(CLASS_VexoOle, QStringLiteral("VexoOle_It"),
                                               QStringLiteral("VexoOle_It"));
TComObjectFactory<TDispatch_Imp> DispatchFactory(CLASS_Dispatch, QStringLiteral("Dispatch_It"),
                                                 QStringLiteral("Dispatch_It"));
TComObjectFactory<TInfoP_Imp> InfoPFactory(CLASS_InfoP, QStringLiteral("InfoP_It"),
                                           QStringLiteral("InfoP_It"));

// A job's failures reach the person at the screen; offscreen and unattended runs write them to
// the error log.
const bool InteractiveMessages = (useLibraryMessages(), true);

} // namespace

VANTU_COM_SERVER_EXPORTS()

/*
 * Holds the steps that both document services share when they work on a job. One function
 * refreshes the document's format record through the format plug-in and passes its measures to the
 * print view. The other walks the job's counters and settles their status by asking the job's
 * printer about their barcode types. Neither keeps state of its own: the results land in the
 * document, the view, the job and the counters.
 */
#include "vantu/automation/RDocumentPrint.h"

#include "common/DynamicIntFactory.h"
#include "common/VantuInterface.h"
#include "common/zErrorMg.h"
#include "common/zFolioInfo.h"
#include "common/zVntIniFile.h"
#include "format/IFormat_It.h"
#include "printengine/IInfoP_It.h"
#include "printengine/IPrinter_It.h"
#include "vantu/designer/gDocument.h"
#include "vantu/designer/gPrintView_Ge.h"
#include "vantu/document/gNativeBarcode.h"

namespace vantu::automation {

void ApplyLabelFormat(designer::TDocument& Document, designer::TPrintView_Ge& View, IInfoP_It* Info,
                      bool TakeFormatName) {
    TFormatData& F = Document.FormatData();
    QString name;
    Document.ReadFormatName(name);
    if (TakeFormatName) {
        Info->SetFormatName(name);
        name = Info->GetFormatName();
    }
    QString background;
    ComPtr<IFormat_It> format;
    GetFormatIntf(format);
    if (!format) {
        LogError(QStringLiteral("RDocumentPrint"), QString(), QStringLiteral("ApplyLabelFormat"),
                 QStringLiteral("No format plug-in: the document's own format \"%1\" is used.")
                     .arg(F.FormatName),
                 nullptr, Continuable);
    } else {
        QString library = Info->GetFormatLibrary();
        if (library.isEmpty())
            library = GetLabelsLibraryName();
        try {
            // This has to come before the lookup below, which goes by F.FormatName.
            if (F.FormatName.isEmpty())
                format->ReadFormat(library, name, &F);
            if (!format->LoadFormat(library, F.FormatName)) {
                format->AddFormat(library, &F);
            } else {
                // The background is taken while the format is loaded, so before FreeFormat; in the
                // other branch it stays empty.
                if (format->GetPrintBackground())
                    background = format->GetBackground();
                format->FreeFormat();
                format->ReadFormat(library, F.FormatName, &F);
            }
        } catch (...) {
            // The plug-in is given back on the failing path too, and the caller still gets the
            // exception.
            ReleaseFormatIntf(format);
            throw;
        }
        ReleaseFormatIntf(format);
    }
    // The view takes the full width and height of the corner ellipse, so a radius of 15 is passed
    // as 30.
    View.SetFormat(F.LabWidth, F.LabHeight, 2 * F.XRadius, 2 * F.YRadius, background);
}

bool CheckNativeCounters(const designer::TDocument& Document, IInfoP_It* Info, bool Supported) {
    TFolioInfoList* counters = Info->GetCounterList();
    if (!counters || !Document.CheckFolioFields(*counters))
        return false;
    TPrinterVar* holder = Info->GetPrinterVar();
    IPrinter_ItGe* printer = holder ? holder->PrinterIntf.get() : nullptr;
    bool usable = false;
    for (int32_t i = 0; i < counters->Count(); ++i) {
        TFolioInfo* counter = counters->GetItem(i);
        // One refused type settles the counter, whatever the order. Taken then refused goes from
        // printable to not printable; refused then taken stays not printable, because only a
        // NotExamined counter is raised. Without a printer, each type counts as refused. A counter
        // without types keeps the status it came with.
        for (const int32_t type : counter->GetBarcodeTypes()) {
            const auto code = static_cast<uint16_t>(
                document::BarcodeEnumToSymbologyCode(static_cast<TBarcodeEnum>(type)));
            const bool takes = printer && (Supported ? printer->IsBarCodeTypeSupported(code)
                                                     : printer->IsBarCodeTypeAllowed(code));
            if (!takes)
                counter->SetStatus(TFolioInfo::NotPrintableByPrinter);
            else if (counter->GetStatus() == TFolioInfo::NotExamined)
                counter->SetStatus(TFolioInfo::PrintableByPrinter);
        }
        // The loop runs on after the first usable counter, since the later ones need their status
        // too.
        usable = usable || counter->GetStatus() == TFolioInfo::PrintableByPrinter;
    }
    return usable;
}

} // namespace vantu::automation

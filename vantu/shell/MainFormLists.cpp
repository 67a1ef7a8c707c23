// The lists on the main window's toolbars: printers, label formats, variable fields and the
// two kinds of barcodes, and the order of the font sizes.
#include "vantu/shell/MainFormModel.h"

#include "common/DynamicIntFactory.h"
#include "common/VantuInterface.h"
#include "common/zErrorMg.h"
#include "common/zPrinterFonts.h"
#include "common/zUtils.h"
#include "common/zVntIniFile.h"
#include "format/IFormat_It.h"
#include "vantu/shell/MShellHooks.h"

#include <algorithm>

namespace vantu::shell {

// Builds the image list in step with the names, one entry for each. PrinterVar and its PrinterIntf
// must be set when Names is not empty; FillPrinterCombo checks both before calling.
void TMainFormModel::setPrinterItems(const QStringList& Names) {
    QStringList images;
    for (const QString& name : Names)
        images.append(programState().PrinterVar->PrinterIntf->IsNativePrinter(name)
                          ? QStringLiteral("PRINTERNATIVE")
                          : QStringLiteral("PRINTERWIN"));
    item(QStringLiteral("cbPrinter")).SetItems(Names, images);
}

void TMainFormModel::FillPrinterCombo() {
    // Without the print engine there is no printer to list.
    TPrinterVar* printer = programState().PrinterVar;
    if (printer == nullptr || !printer->PrinterIntf)
        return;
    setPrinterItems(printer->PrinterIntf->GetPrinters());
    TBarItem& printers = item(QStringLiteral("cbPrinter"));
    if (printers.Items().isEmpty())
        return;
    // The name has to be in the combo before SelectPrinter runs, since its argument is read back
    // from the combo's text.
    printers.SetText(printer->PrinterIntf->GetPrinterName());
    printers.SetHint(printer->PrinterIntf->GetPortName());
    SelectPrinter(printers.Text(), *printer, true);
}

void TMainFormModel::setFormatItems(const QStringList& Names, const QString& FormatName) {
    TBarItem& formats = item(QStringLiteral("cbFormat"));
    // The old text goes first, so a format name from an earlier list cannot linger beside the new
    // items.
    formats.SetText(QString());
    if (Names.isEmpty()) {
        formats.SetItems({TranslateText(QStringLiteral("<None>"))});
        formats.SetItemIndex(0);
        return;
    }
    formats.SetItems(Names);
    // An unknown FormatName gives -1, which becomes 0: the first format is chosen rather than
    // none.
    const int32_t index = formats.Items().indexOf(FormatName);
    formats.SetItemIndex(index >= 0 ? index : 0);
}

void TMainFormModel::InitFormat(const QString& FormatName) {
    ComPtr<IFormat_It> format;
    try {
        GetFormatIntf(format);
        // The list is reached through a pointer that the format interface hands out, so it is used
        // up before the interface is released. A missing interface or list counts as empty and
        // shows the single entry for none.
        const QStringList* names =
            format ? format->GetFormatNames(GetLabelsLibraryName()) : nullptr;
        setFormatItems(names != nullptr ? *names : QStringList(), FormatName);
    } catch (const std::exception& e) {
        LogError(
            QStringLiteral("Main"), QStringLiteral("TVantuMainForm"), QStringLiteral("InitFormat"),
            QStringLiteral("Format ") + FormatName + QStringLiteral(" Error"), &e, Continuable);
    }
    // Stands after the handler so that the interface is released both on success and after a
    // logged error.
    ReleaseFormatIntf(format);
}

void TMainFormModel::FillVariableFieldCombo() {
    // While the lock is set, cbChange sends no command for the new selection. The earlier value is
    // put back rather than false, so a caller that already held the lock, such as FormCreate,
    // keeps it.
    const bool lock = m_comboChangeLock;
    m_comboChangeLock = true;
    QStringList names;
    m_hooks.GetVariableNames(names);
    names.prepend(TranslateText(QStringLiteral("<None>")));
    TBarItem& fields = item(QStringLiteral("cbDynamicsFields"));
    fields.SetItems(names);
    fields.SetItemIndex(0);
    m_comboChangeLock = lock;
}

void TMainFormModel::FillBarcodeCombo() {
    QStringList names;
    FillBarcodeNames(names);
    TBarItem& barcodes = item(QStringLiteral("cbBarCode"));
    barcodes.SetItems(names);
    // indexOf looks for the exact name and gives -1 when the list lacks it.
    barcodes.SetItemIndex(static_cast<int32_t>(names.indexOf(QStringLiteral("EAN13"))));
}

void TMainFormModel::FillBarcode2DCombo() {
    QStringList names;
    FillBarcode2DNames(names);
    TBarItem& barcodes = item(QStringLiteral("cbBarCode2D"));
    barcodes.SetItems(names);
    barcodes.SetItemIndex(1);
}

// Sorts by number, because as text 10 and 72 would come before 8. Each number keeps its original
// string, so the items themselves do not change.
void TMainFormModel::SortCbFontSize() {
    TBarItem& sizes = item(QStringLiteral("cbFontSize"));
    std::vector<std::pair<int, QString>> entries;
    for (const QString& text : sizes.Items()) {
        bool ok = false;
        const int value = text.trimmed().toInt(&ok);
        if (!ok) {
            const std::invalid_argument e(
                ("'" + text + "' is not a valid integer value").toStdString());
            LogError(QStringLiteral("Main"), QStringLiteral("TVantuMainForm"),
                     QStringLiteral("SortCbFontSize"), QStringLiteral("QuickSort Error"), &e,
                     Continuable);
            // One entry that is not a whole number, such as 10.5, ends the sort here. The combo
            // has not been touched yet and keeps its old order.
            return;
        }
        entries.emplace_back(value, text);
    }
    std::sort(entries.begin(), entries.end(),
              [](const auto& a, const auto& b) { return a.first < b.first; });
    QStringList sorted;
    for (const auto& entry : entries)
        sorted.append(entry.second);
    // The chosen size is saved before the items are replaced and set again afterwards, so that
    // sorting does not change the selection.
    const QString text = sizes.Text();
    sizes.SetItems(sorted);
    sizes.SetText(text);
}

} // namespace vantu::shell

#pragma once

#include "printengine/CupsPrinters.h"
#include "printengine/PrinterDialogs.h"

#include <QList>
#include <QPainter>
#include <QPrinter>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>

#include <memory>

// The wrapper over the system's printers: the list of CUPS destinations, the settings of the
// chosen one, and one print job at a time. A job draws through QPrinter into a PDF of its own
// temporary folder; at its end the PDF goes to the chosen CUPS queue as one job (or to the
// output file named at its start). Raises EPrinterW with the wrapper's messages.
namespace vantu::printengine {

class TPrinterW {
public:
    // Dialogs default to Qt's.
    explicit TPrinterW(IPrinterDialogs* Dialogs = nullptr);
    ~TPrinterW();
    TPrinterW(const TPrinterW&) = delete;
    TPrinterW& operator=(const TPrinterW&) = delete;

    // Display names, read from CUPS when first asked and kept until Refresh.
    const QStringList& GetPrinters();
    // Reads CUPS's destinations again (printers added or removed since), the current printer
    // staying current; nothing changes while a job runs.
    void Refresh();
    const TPrinterDevice& device(int32_t Index);
    int32_t GetPrinterIndex();
    // -1 takes the default printer; another index outside the list raises.
    void SetPrinterIndex(int32_t Index);
    // Chooses the entry of Device (appending one when the list has none) with Mode.
    void SetPrinter(const TPrinterDevice& Device, const TDeviceMode& Mode);
    const TPrinterDevice& currentDevice();
    const TDeviceMode& deviceMode();
    // Reloads the current printer's settings when its name is Name.
    void RefreshPrinter(const QString& Name);
    void SetNumCopies(int32_t Copies);
    // Tenths of a millimetre; a zero value keeps that side.
    void SetPaperSize(int32_t Width, int32_t Length);
    void PropertiesDialog(WId Owner);
    bool SetupDialog(WId Owner);

    // The device capabilities of the current printer, in device pixels where the system
    // counts pixels; raise "Printer selected is not valid" when CUPS no longer knows it.
    int32_t dpi();
    QSizeF paperMm();
    QSize paperPixels();
    bool isColor();
    int32_t bitsPerPixel();

    // OutputFile, when given, receives the PDF instead of the printer.
    void BeginDoc(const QString& OutputFile);
    void NewPage();
    // Sends the job; a refusal of CUPS raises with its text (the job is over all the same).
    void EndDoc();
    // Sends the PDF file Pdf (pages a job kept in a file) to the current printer as EndDoc
    // sends a job: a PDF job through the queue's filters, with the copies and paper of the
    // current settings. A refusal of CUPS raises with its text.
    void SendPdf(const QString& Pdf);
    void Abort();

    bool Printing() const { return m_job != nullptr; }
    int32_t PageNumber() const { return m_pageNumber; }
    // The painter of the running job (printer dots, origin at the sheet's corner).
    QPainter& GetCanvas();
    QString Title;

private:
    struct TJob;
    void checkPrinting() const;
    void checkNotPrinting() const;
    void setToDefaultPrinter();
    void loadDeviceMode();

    IPrinterDialogs& m_dialogs;
    bool m_listRead = false;
    QStringList m_names;
    QList<TPrinterDevice> m_devices;
    int32_t m_index = -1;
    TDeviceMode m_mode;
    bool m_valid = false;
    std::unique_ptr<TJob> m_job;
    int32_t m_pageNumber = 0;
};

} // namespace vantu::printengine

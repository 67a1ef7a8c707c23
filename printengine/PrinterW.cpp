/*
 * Keeps the list of print queues, the settings of the chosen one and at most one running job. The
 * list is read on first need and the settings load when an index is first resolved, so the
 * capability queries resolve the index before they read m_mode. The pointer m_job is the state of
 * the job: BeginDoc sets it as its last step, drawing and NewPage require it, and EndDoc takes it
 * away before it checks and delivers the PDF. Choosing a different printer while a job runs
 * raises.
 */
#include "printengine/PrinterW.h"

#include "common/zUtils.h"
#include "platform/path/Path.h"
#include "platform/text/DelphiFormat.h"
#include "printengine/EPrinterW.h"

#include <QFile>
#include <QPageLayout>
#include <QPageSize>

#include <algorithm>
#include <cmath>

namespace vantu::printengine {

namespace {

// Declared as not returning, so callers such as device can use a checked value right after the
// test, and setToDefaultPrinter can end here without a return value.
[[noreturn]] void raise(const char* Message) {
    throw EPrinterW(TranslateText(QString::fromLatin1(Message)));
}

// A PDF file ends with its end-of-file marker, after which only a line break may follow.
bool pdfEndsWhole(const QString& Path) {
    QFile file(Path);
    // Fewer than five bytes cannot hold the marker itself.
    if (!file.open(QIODevice::ReadOnly) || file.size() < 5)
        return false;
    // The smaller of the two keeps the seek inside the file: a 20-byte file is read from offset 0,
    // a 1000-byte file from offset 968.
    const qint64 tail = std::min<qint64>(file.size(), 32);
    if (!file.seek(file.size() - tail))
        return false;
    const QByteArray end = file.read(tail).trimmed();
    return end.endsWith("%%EOF");
}

} // namespace

// Members are destroyed in reverse order: the painter goes before the printer it draws on, and the
// folder with the PDF goes last. Keep this order when adding members.
struct TPrinterW::TJob {
    QTemporaryDir Folder;
    QPrinter Printer{QPrinter::HighResolution};
    QPainter Painter;
    QString OutputFile;
    bool Aborted = false;
};

// The dialogs are held by reference, so an object passed in must outlive the wrapper.
TPrinterW::TPrinterW(IPrinterDialogs* Dialogs)
    : m_dialogs(Dialogs != nullptr ? *Dialogs : qtPrinterDialogs()) {}

// An unfinished job is closed but not sent; its pages vanish with the temporary folder.
TPrinterW::~TPrinterW() {
    if (m_job && m_job->Painter.isActive())
        m_job->Painter.end();
}

// Both lists grow in step, so one index serves m_names and m_devices. An empty answer also counts
// as read, and CUPS is not asked again until Refresh.
const QStringList& TPrinterW::GetPrinters() {
    if (!m_listRead) {
        m_listRead = true;
        for (const TCupsDestination& dest : cupsDestinations()) {
            m_names.append(dest.Name);
            m_devices.append(TPrinterDevice{dest.MakeAndModel, dest.Name, dest.DeviceUri});
        }
    }
    return m_names;
}

void TPrinterW::Refresh() {
    if (m_job || !m_listRead)
        return;
    // The current entry is copied before the lists are cleared, since its place in them is about
    // to disappear. The settings in m_mode are left as they are.
    const bool hasCurrent = m_index >= 0 && m_index < m_devices.size();
    const QString currentName = hasCurrent ? m_names[m_index] : QString();
    const TPrinterDevice current = hasCurrent ? m_devices[m_index] : TPrinterDevice{};
    m_names.clear();
    m_devices.clear();
    m_listRead = false;
    GetPrinters();
    if (!hasCurrent)
        return;
    qsizetype i = 0;
    while (i < m_devices.size() && m_devices[i].Device != current.Device)
        ++i;
    if (i == m_devices.size()) {
        // Chosen in a dialog, or gone from CUPS since: it stays the printer of this wrapper.
        m_devices.append(current);
        m_names.append(currentName);
    }
    // The position may have moved: with a new queue listed ahead of it, the current printer goes
    // from index 2 to 3.
    m_index = static_cast<int32_t>(i);
}

// The reference points into m_devices, so it must not be kept across a call that can change the
// list, such as SetPrinter or Refresh.
const TPrinterDevice& TPrinterW::device(int32_t Index) {
    GetPrinters();
    if (Index < 0 || Index >= m_devices.size())
        raise(SPrinterIndexError);
    return m_devices[Index];
}

int32_t TPrinterW::GetPrinterIndex() {
    if (m_index == -1)
        setToDefaultPrinter();
    return m_index;
}

// Asks CUPS anew, because the kept lists do not record which queue is the default. A default queue
// that is not in m_names is passed over. When this raises, m_index keeps its former value.
void TPrinterW::setToDefaultPrinter() {
    GetPrinters();
    for (const TCupsDestination& dest : cupsDestinations()) {
        if (!dest.IsDefault)
            continue;
        const qsizetype i = m_names.indexOf(dest.Name);
        if (i >= 0) {
            m_index = static_cast<int32_t>(i);
            loadDeviceMode();
            return;
        }
    }
    raise(SNoDefaultPrinter);
}

void TPrinterW::SetPrinterIndex(int32_t Index) {
    // The same index is accepted even during a job and does not reload the settings. This also
    // covers -1 while no printer is chosen yet: the default is then taken at the first
    // GetPrinterIndex.
    if (Index == m_index)
        return;
    checkNotPrinting();
    if (Index == -1) {
        setToDefaultPrinter();
        return;
    }
    if (Index < 0 || Index >= GetPrinters().size())
        raise(SPrinterIndexError);
    m_index = Index;
    loadDeviceMode();
}

void TPrinterW::SetPrinter(const TPrinterDevice& Device, const TDeviceMode& Mode) {
    checkNotPrinting();
    GetPrinters();
    qsizetype i = 0;
    // An empty port on either side matches any port, so a device given by name alone finds its
    // entry; two different ports make two entries.
    while (i < m_devices.size() && !(m_devices[i].Device == Device.Device &&
                                     (m_devices[i].Port.isEmpty() || Device.Port.isEmpty() ||
                                      m_devices[i].Port == Device.Port)))
        ++i;
    if (i == m_devices.size()) {
        m_devices.append(Device);
        m_names.append(Device.Port.isEmpty() ? Device.Device
                                             : Format(QString::fromLatin1(SDeviceOnPort),
                                                      Device.Device, Device.Port));
    }
    m_index = static_cast<int32_t>(i);
    // Mode is taken as given; CUPS is asked only whether it knows the device, which decides if dpi
    // and the queries built on it will answer.
    m_valid = cupsDeviceDefaults(Device.Device).Found;
    m_mode = Mode;
}

const TPrinterDevice& TPrinterW::currentDevice() {
    return device(GetPrinterIndex());
}

const TDeviceMode& TPrinterW::deviceMode() {
    GetPrinterIndex();
    return m_mode;
}

// Needs a valid m_index. Starting from a fresh TDeviceMode drops the copies and paper set earlier,
// so callers set those after choosing the printer.
void TPrinterW::loadDeviceMode() {
    const TCupsDeviceDefaults defaults = cupsDeviceDefaults(m_devices[m_index].Device);
    m_valid = defaults.Found;
    m_mode = TDeviceMode{};
    m_mode.paperMm = defaults.paperMm;
    m_mode.Dpi = defaults.Dpi;
    m_mode.Color = defaults.Color;
    m_mode.Duplex = defaults.Duplex;
}

void TPrinterW::RefreshPrinter(const QString& Name) {
    if (m_index >= 0 && m_index < m_devices.size() && m_devices[m_index].Device == Name) {
        checkNotPrinting();
        loadDeviceMode();
    }
}

void TPrinterW::SetNumCopies(int32_t Copies) {
    checkNotPrinting();
    GetPrinterIndex();
    m_mode.Copies = Copies;
}

void TPrinterW::SetPaperSize(int32_t Width, int32_t Length) {
    // Resolves the printer first: doing it later would load the queue's defaults over the size set
    // here.
    GetPrinterIndex();
    if (Width != 0)
        m_mode.paperMm.setWidth(Width / 10.0);
    if (Length != 0)
        m_mode.paperMm.setHeight(Length / 10.0);
}

void TPrinterW::PropertiesDialog(WId Owner) {
    const TPrinterDevice device = currentDevice();
    m_dialogs.PropertiesDialog(device, m_mode, Owner);
}

bool TPrinterW::SetupDialog(WId Owner) {
    // The dialog works on copies, so a cancelled one leaves the chosen printer and its settings
    // alone.
    TPrinterDevice device = currentDevice();
    TDeviceMode mode = m_mode;
    if (!m_dialogs.SetupDialog(GetPrinters(), device, mode, Owner))
        return false;
    SetPrinter(device, mode);
    return true;
}

// The gate for the capability queries: it resolves the printer and raises if CUPS did not know it.
// The methods below call it for that check even where they do not need the number.
int32_t TPrinterW::dpi() {
    GetPrinterIndex();
    if (!m_valid)
        raise(SInvalidPrinter);
    return m_mode.Dpi;
}

QSizeF TPrinterW::paperMm() {
    dpi();
    return m_mode.paperMm;
}

QSize TPrinterW::paperPixels() {
    // At 300 dpi a sheet 100 mm wide gives 100 * 300 / 25.4 = 1181.1, so 1181 dots.
    const double dotsPerMm = dpi() / 25.4;
    return QSize(static_cast<int>(std::lround(m_mode.paperMm.width() * dotsPerMm)),
                 static_cast<int>(std::lround(m_mode.paperMm.height() * dotsPerMm)));
}

bool TPrinterW::isColor() {
    dpi();
    return m_mode.Color;
}

int32_t TPrinterW::bitsPerPixel() {
    return isColor() ? 24 : 1;
}

void TPrinterW::checkPrinting() const {
    if (!m_job)
        raise(SNotPrinting);
}

void TPrinterW::checkNotPrinting() const {
    if (m_job)
        raise(SPrinting);
}

void TPrinterW::BeginDoc(const QString& OutputFile) {
    checkNotPrinting();
    const int32_t resolution = dpi();
    // The job stays local until the painter has started, so a raise on the way leaves no half-open
    // job and Printing stays false.
    auto job = std::make_unique<TJob>();
    if (!job->Folder.isValid())
        raise(SInvalidPrinter);
    job->OutputFile = OutputFile;
    QPrinter& printer = job->Printer;
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(job->Folder.filePath(QStringLiteral("job.pdf")));
    printer.setResolution(resolution);
    // Full page with zero margins puts the painter's origin at the sheet's corner; a margin would
    // shift everything drawn.
    printer.setFullPage(true);
    printer.setPageLayout(QPageLayout(QPageSize(m_mode.paperMm, QPageSize::Millimeter),
                                      QPageLayout::Portrait, QMarginsF()));
    printer.setColorMode(m_mode.Color ? QPrinter::Color : QPrinter::GrayScale);
    printer.setDocName(Title);
    printer.setCreator(QStringLiteral("Vantu"));
    if (!job->Painter.begin(&printer))
        raise(SInvalidPrinter);
    m_job = std::move(job);
    m_pageNumber = 1;
}

QPainter& TPrinterW::GetCanvas() {
    checkPrinting();
    return m_job->Painter;
}

void TPrinterW::NewPage() {
    checkPrinting();
    if (!m_job->Printer.newPage())
        raise(SInvalidPrinter);
    ++m_pageNumber;
}

void TPrinterW::EndDoc() {
    checkPrinting();
    // The job is over whatever happens below.
    std::unique_ptr<TJob> job = std::move(m_job);
    m_pageNumber = 0;
    // Ending the painter writes the closing part of the PDF, so the file can be checked only after
    // this.
    const bool ended = job->Painter.end();
    // An aborted job leaves before any check or delivery, and its folder is deleted as job goes
    // out of scope.
    if (job->Aborted)
        return;
    const QString pdf = job->Printer.outputFileName();
    // Qt's PDF writer does not report a disk that fills: a document cut short would replace
    // the output file, or reach the printer, as if it were whole.
    if (!ended || !pdfEndsWhole(pdf))
        throw EPrinterW(
            QStringLiteral("The pages of \"%1\" could not be written whole").arg(Title));
    if (!job->OutputFile.isEmpty()) {
        // Written beside the old file and renamed over it: a failed copy keeps the old one.
        if (!copyFileSafely(pdf, job->OutputFile))
            throw EPrinterW(QStringLiteral("Cannot create file \"%1\"").arg(job->OutputFile));
        return;
    }
    SendPdf(pdf);
}

void TPrinterW::SendPdf(const QString& Pdf) {
    const TPrinterDevice& target = currentDevice();
    TCupsOptions options;
    options.append({QStringLiteral("copies"), QString::number(m_mode.Copies)});
    // A label of 101.6 by 152.4 mm is asked for as "Custom.101.6x152.4mm".
    options.append({QStringLiteral("media"), QStringLiteral("Custom.%1x%2mm")
                                                 .arg(m_mode.paperMm.width())
                                                 .arg(m_mode.paperMm.height())});
    QString error;
    if (!submitCupsJob(target.Device, Title, Pdf, PdfFormat, options, error))
        throw EPrinterW(error);
}

void TPrinterW::Abort() {
    checkPrinting();
    // The mark makes EndDoc close the job and reset the page number without delivering anything.
    m_job->Aborted = true;
    EndDoc();
}

} // namespace vantu::printengine

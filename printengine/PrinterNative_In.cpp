/*
 * Carries a print job to a native printer. Selecting a printer loads the driver of its family; the
 * driver turns each element into commands, and these gather in one file in the job's work folder.
 * BeginDoc opens the first label, PrintElement fills the open one, NewPage closes it and opens the
 * next, and EndDoc closes the last and delivers the file to a queue, a chosen file or a buffer
 * file. SetPrinterName and SetJobInfo must come first. Job steps report failure by throwing, while
 * queries and element calls answer a neutral value when no driver is loaded.
 */
#include "printengine/PrinterNative_In.h"

#include "common/zErrorMg.h"
#include "common/zGenericTextPrinter.h"
#include "common/zUtils.h"
#include "common/zVntIniFile.h"
#include "drivers/engine/SpoolFiles.h"
#include "platform/path/Path.h"
#include "platform/text/Cp1252.h"
#include "platform/ui/MessageService.h"
#include "printengine/EPrinterW.h"
#include "printengine/RawOutput.h"
#include "vantu/automation/IPrintElements.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace vantu::printengine {

namespace {

// Compared exactly, case included, both when a printer is selected and when a file is sent.
const QString FilePort = QStringLiteral("FILE:");

// The answer is empty for a null object and for one without the interface, so callers test it
// before use. The ComPtr releases the reference that QueryInterface added.
template <ComInterface I> ComPtr<I> elementAs(IInterface* Object) {
    ComPtr<I> element;
    if (Object != nullptr)
        Object->QueryInterface(I::IID, element.putVoid());
    return element;
}

} // namespace

// The list reads the destinations of m_printers while it is being constructed, so m_printers must
// be declared before m_list.
TPrinterNative_In::TPrinterNative_In() : m_list(m_printers) {}

// The name must be the driver's own, since the driver writes the file and this class only removes,
// checks and sends it. An empty answer, without a record or work folder, tells EndDoc that there
// is nothing to deliver.
QString TPrinterNative_In::commandFile() const {
    const QString folder = m_jobInfo ? m_jobInfo->GetWorkFolder() : QString();
    return folder.isEmpty() ? QString()
                            : folder + QLatin1Char('/') + QLatin1String(drvengine::CommandFileName);
}

// Never returns: callers rely on the throw and go on as if the failed condition were excluded.
void TPrinterNative_In::failJob(const QString& Text) {
    messages().messageBox(Text, QString(), mtError, mbOK);
    throw EPrinterW(Text);
}

// Answers a reference, so the job steps need no null test of their own.
IDrv_ItGe& TPrinterNative_In::driverForJob() {
    if (Driver() == nullptr) {
        // With no library file known, the message names the family of the current printer instead.
        const QString missing = m_driver.LibraryFile().isEmpty()
                                    ? m_list.GetFamily(m_list.GetPrinterName())
                                    : m_driver.LibraryFile();
        failJob(QStringLiteral("The printer driver \"%1\" cannot be loaded.").arg(missing));
    }
    return *Driver();
}

// A name whose family has no plugin leaves the earlier driver loaded, so a loaded driver does not
// prove that it belongs to the current printer.
void TPrinterNative_In::SetPrinterName(const QString& Name) {
    if (Name.isEmpty())
        return;
    m_list.SetPrinterName(Name);
    const int32_t number = m_list.GetInstanceNumber(Name);
    if (const TDriverPlugin* plugin = driverPluginOfFamily(m_list.GetFamily(Name))) {
        m_modelName = m_list.GetModel(Name);
        if (m_driver.Load(*plugin)) {
            // A newly loaded driver knows nothing of an earlier SetLanguage, so the stored
            // language is handed over again.
            Driver()->SetIdLanguage(m_language);
            Driver()->SelectModel(m_modelName, number);
        }
    }
    // A port that is no network printer of "Ports.Lst" is reached through its pass-through
    // queue; "FILE:" writes a file and needs none.
    const QString port = m_list.GetPort(Name);
    // The installed test keeps a repeated selection of the same printer from installing its queue
    // again.
    if (!port.isEmpty() && port != FilePort && m_list.IsPortUnlisted(port)) {
        TGenericTextPrinter generic;
        if (!generic.IsPrinterInstalled(port))
            generic.Install(port);
    }
}

// The list must take the index first, because the name is then read from it. An index that yields
// no name leaves the driver as it was.
void TPrinterNative_In::SetPrinterIndex(int32_t Index) {
    m_list.SetPrinterIndex(Index);
    SetPrinterName(m_list.GetPrinterName());
}

void TPrinterNative_In::SettingsDialog(WId Owner) {
    if (Driver() != nullptr)
        Driver()->ShowSettingsDialogFor(Owner);
}

// The port, driver and record are checked before the old command file is removed and the driver
// starts, so a job refused there has touched neither. On return a label is open for PrintElement.
void TPrinterNative_In::BeginDoc() {
    // A page printer made current on this object, or a native printer whose port is missing,
    // has no port here: its job would be sent nowhere, after the driver of the last native
    // printer had taken its labels.
    const QString name = m_list.GetPrinterName();
    if (m_list.GetPort(name).isEmpty())
        failJob(m_list.IsNative(name)
                    ? QStringLiteral("The printer \"%1\" has no port: nothing was sent.").arg(name)
                    : QStringLiteral("The printer \"%1\" is no native printer.").arg(name));
    IDrv_ItGe& driver = driverForJob();
    if (!m_jobInfo)
        failJob(QStringLiteral("The print job gave no information record."));
    // Each document builds its command file afresh.
    const QString file = commandFile();
    // EndDoc takes the file's existence as the sign that the driver wrote it; a leftover from an
    // earlier job would pass that test and be sent.
    if (!file.isEmpty())
        QFile::remove(file);
    driver.BeginJob(m_jobInfo.get(), m_copies);
    // The job has already begun, so it is aborted before the throw; otherwise the driver would
    // keep a job that no one ends.
    if (driver.BeginLabel(m_jobInfo.get()) < 0) {
        driver.AbortJob();
        throw EPrinterW(QStringLiteral("The printer driver refused the job."));
    }
}

// Closes one label and opens the next, so three labels take BeginDoc, NewPage, NewPage, EndDoc.
bool TPrinterNative_In::NewPage() {
    IDrv_ItGe& driver = driverForJob();
    // EndLabel reports success as exactly 0, whereas BeginLabel fails only with a negative number.
    if (driver.EndLabel() != 0) {
        driver.AbortJob();
        throw EPrinterW(QStringLiteral("A label could not be written; nothing was sent."));
    }
    return driver.BeginLabel(m_jobInfo.get()) >= 0;
}

// Does not throw without a driver, unlike the other job steps, so it can follow a failed start.
void TPrinterNative_In::Abort() {
    if (Driver() != nullptr)
        Driver()->AbortJob();
}

void TPrinterNative_In::EndDoc() {
    IDrv_ItGe& driver = driverForJob();
    // The result is kept and judged only after EndJob, so the driver's job is closed even when the
    // last label failed.
    const int32_t lastLabel = driver.EndLabel();
    driver.EndJob();
    // A job with a label that could not be written sends nothing of it. The driver writes its
    // command file in blocks and removes it when the last block fails.
    const QString file = commandFile();
    if (lastLabel != 0 || (!file.isEmpty() && !QFile::exists(file)))
        throw EPrinterW(QStringLiteral("A label could not be written; nothing was sent."));
    if (file.isEmpty())
        return;
    // Appending lets several jobs collect in one file; the printer's port is not used here.
    if (m_printToFile) {
        if (!appendRawFile(file, m_outputFile))
            throw EPrinterW(QStringLiteral("Cannot add the commands to \"%1\"").arg(m_outputFile));
        return;
    }
    // False covers a file dialog that was cancelled as well as a queue that refused the file.
    if (!SendFileToPrinter(file))
        throw EPrinterW(QStringLiteral("The printer did not take the job \"%1\"").arg(m_title));
}

// Takes the name from the job record and asks the user only when the record has none. An empty
// answer means that nothing may be written.
QString TPrinterNative_In::outputFileForPort() {
    if (!m_jobInfo)
        return {};
    if (m_jobInfo->GetOutputFile().isEmpty() && m_jobInfo->GetUnattended()) {
        // No one is there to answer a dialog (automation, the import service): the job is
        // refused at once, and says why, instead of waiting on a window.
        LogError(QStringLiteral("RPrinterNative_In"), QStringLiteral("TPrinterNative_In"),
                 QStringLiteral("SendFileToPrinter"),
                 QStringLiteral("The printer \"%1\" writes to a file (port \"FILE:\") and this "
                                "unattended print names no output file: nothing was printed.")
                     .arg(m_list.GetPrinterName()),
                 nullptr, Continuable);
        return {};
    }
    if (m_jobInfo->GetOutputFile().isEmpty()) {
        // Only the last extension is dropped: "box.v2.lbl" is proposed as "box.v2.prn" in the
        // documents folder.
        const QString document = m_jobInfo->GetDocumentFile();
        const QString proposed =
            QDir(GetDocumentsDirectory())
                .filePath(QFileInfo(document).completeBaseName() + QStringLiteral(".prn"));
        const QString chosen = messages().saveFileName(
            QString(), proposed,
            QStringLiteral(
                "Printer files (*.prn)|*.PRN|Text files (*.txt)|*.TXT|All files (*.*)|*.*"),
            QStringLiteral("prn"));
        // Kept in the record, so another send with the same record does not ask again. After a
        // cancelled dialog the name stays empty.
        if (!chosen.isEmpty())
            m_jobInfo->SetOutputFile(chosen);
    }
    return m_jobInfo->GetOutputFile();
}

// Needs neither a driver nor an open job, so a finished command file can be sent directly; EndDoc
// delivers through it too.
bool TPrinterNative_In::SendFileToPrinter(const QString& FileName) {
    if (!QFile::exists(FileName))
        throw EPrinterW(QStringLiteral("Cannot open file \"%1\"").arg(FileName));
    const QString port = m_list.GetPort(m_list.GetPrinterName());
    if (port == FilePort) {
        const QString output = outputFileForPort();
        if (output.isEmpty())
            return false;
        // The commands replace the file only once they are all written.
        return copyFileSafely(FileName, output);
    }
    // The choice gets the port, the lines of "Ports.Lst" and the name of the pass-through queue
    // that SetPrinterName may have installed for this port.
    const QString queue = rawOutputQueue(port, m_list.portsList(), genericTextPrinterName(port));
    QString error;
    if (sendRawFile(queue, m_title, FileName, error))
        return true;
    // Logged here because the queue name and the error text are known only at this point; the
    // caller sees just false.
    LogError(QStringLiteral("RPrinterNative_In"), QStringLiteral("TPrinterNative_In"),
             QStringLiteral("SendFileToPrinter"), queue + QStringLiteral(": ") + error);
    return false;
}

// Only positive sizes are scaled: 104 becomes 1040, while a driver's -1 stays -1 instead of
// turning into -10.
int32_t TPrinterNative_In::deviceCaps(int32_t Index) {
    if (Driver() == nullptr)
        return -1;
    const int32_t answer = Driver()->GetDeviceCaps(Index);
    // Sizes in millimetres become tenths.
    if ((Index == HORZSIZE || Index == VERTSIZE) && answer > 0)
        return answer * 10;
    return answer;
}

void TPrinterNative_In::GetFontNames(QStringList& Strings) {
    if (Driver() != nullptr)
        Driver()->GetPrinterFonts(Strings);
}

void TPrinterNative_In::GetFontSizes(const QString& FontName, QStringList& Strings, bool Standard) {
    // The sizes are added to whatever Strings already holds, and no driver is needed for them.
    if (Standard) {
        for (int size : {8, 9, 10, 11, 12, 14, 16, 18, 20, 22, 24, 26, 28, 36, 48, 72})
            Strings << QString::number(size);
        return;
    }
    if (Driver() != nullptr)
        Driver()->GetFontSizes(FontName, Strings);
}

void TPrinterNative_In::GetFontStyles(const QString& FontName, QStringList& Strings) {
    if (Driver() != nullptr)
        Driver()->GetFontStyles(FontName, Strings);
}

void TPrinterNative_In::GetFontMetrics(const QString& FontName, double& Width, int32_t& Size,
                                       int32_t& Resolution, double& Scale, int32_t& Weight) {
    // Normal weight, set first so that it stands when no driver is loaded; a driver may overwrite
    // it.
    Weight = 400;
    if (Driver() != nullptr)
        Driver()->GetFontMetrics(FontName, Width, Size, Resolution, Scale, Weight);
}

// When the driver is not asked, PitchAndFamily keeps the caller's value.
void TPrinterNative_In::GetFontPitch(const QString& FontName, uint8_t& PitchAndFamily) {
    // The printer's fonts are named in its code page: a name outside it is none of them.
    if (Driver() != nullptr && fitsCp1252(FontName))
        Driver()->GetFontCharCode(toCp1252(FontName), PitchAndFamily);
}

// Stored even without a driver, so that SetPrinterName can pass it to the next one loaded.
void TPrinterNative_In::SetLanguage(int32_t Language) {
    m_language = Language;
    if (Driver() != nullptr)
        Driver()->SetIdLanguage(Language);
}

// The held reference keeps the record alive for the whole job. A null Info clears the record, and
// BeginDoc then refuses to start.
void TPrinterNative_In::SetJobInfo(IInterface* Info) {
    m_jobInfo = elementAs<IInfoP_It>(Info);
}

// Only notes the target; EndDoc acts on it. BeginDoc still demands a native printer with a port.
void TPrinterNative_In::StartBufferFile(const QString& FileName) {
    m_printToFile = true;
    m_outputFile = FileName;
}

int32_t TPrinterNative_In::GetCounterMode() {
    return Driver() ? Driver()->GetMaxValue45() : 0;
}

// Without a driver the limit is 9999, so the caller still has a usable upper bound.
int32_t TPrinterNative_In::GetMaxQuantity() {
    return Driver() ? Driver()->GetMaxQuantity() : 9999;
}

int32_t TPrinterNative_In::GetCounterLimit() {
    return Driver() ? Driver()->GetMaxValue44() : 8;
}

bool TPrinterNative_In::IsBarCodeTypeSupported(uint16_t Kind) {
    return Driver() && Driver()->IsBarCodeTypeSupported(Kind);
}

bool TPrinterNative_In::IsBarCodeTypeAllowed(uint16_t Kind) {
    return Driver() && Driver()->IsBarCodeTypeAllowed(Kind);
}

bool TPrinterNative_In::IsBarCodeTypeNative(uint16_t Kind) {
    return Driver() && Driver()->IsBarCodeTypeNative(Kind);
}

// The mask drops bit 7 and all above it: 0x85 becomes 5, and a driver's -1 becomes 127, so a
// negative answer never comes out.
int32_t TPrinterNative_In::GetModelOption(int32_t A, uint8_t B) {
    return Driver() ? (Driver()->GetModelOption(A, B) & 0x7F) : 0;
}

int32_t TPrinterNative_In::GetTextOffsetX(int32_t Size, const QString& FontName) {
    return Driver() ? Driver()->GetTextOffsetX(Size, FontName) : 0;
}

int32_t TPrinterNative_In::GetTextOffsetY(int32_t Size, const QString& FontName) {
    return Driver() ? Driver()->GetTextOffsetY(Size, FontName) : 0;
}

// Asks the element for the interface that its kind calls for and hands it to the matching driver
// method, whose answer goes back unchanged. A header is required for every kind; the job record
// may be null here.
int32_t TPrinterNative_In::PrintElement(TElementKind Kind, IInterface* Element,
                                        IInterface* Header) {
    IDrv_ItGe* driver = Driver();
    const ComPtr<IFieldHeader_It> header = elementAs<IFieldHeader_It>(Header);
    if (driver == nullptr || !header)
        return -1;
    IInfoP_It* info = m_jobInfo.get();
    switch (Kind) {
    case ekText:
        if (auto text = elementAs<IPrintText_It>(Element))
            return driver->AddTextField(text.get(), header.get(), info);
        break;
    case ekBarCode:
        if (auto barcode = elementAs<IPrintBarCode_It>(Element))
            return driver->AddBarCodeField(barcode.get(), header.get(), info);
        break;
    case ekLine:
        if (auto line = elementAs<IPrintLine_It>(Element))
            return driver->AddLineField(line.get(), header.get(), info);
        break;
    // The three shapes share one element interface, so Kind alone decides what is drawn.
    case ekBox:
    case ekRoundBox:
    case ekEllipse:
        if (auto box = elementAs<IPrintBox_It>(Element)) {
            if (Kind == ekBox)
                return driver->AddBoxField(box.get(), header.get(), info);
            if (Kind == ekRoundBox)
                return driver->AddRoundBoxField(box.get(), header.get(), info);
            return driver->AddEllipseField(box.get(), header.get(), info);
        }
        break;
    case ekBitmap:
    case ekGraphic:
        if (auto bitmap = elementAs<IPrintBitmap_It>(Element)) {
            if (Kind == ekBitmap)
                return driver->AddBitmapField(bitmap.get(), header.get(), info);
            return driver->AddGraphicField(bitmap.get(), header.get(), info);
        }
        break;
    }
    // Reached when the element is null or lacks the interface of its kind.
    return -1;
}

} // namespace vantu::printengine

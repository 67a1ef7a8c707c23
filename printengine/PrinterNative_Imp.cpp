/*
 * Passes calls on the printer object to its worker m_in, or to the worker's printer list, mostly
 * inside a guard that takes the place, the method name for the log and the work as a lambda.
 * answerOrLog also takes the value to answer when the work fails; runOrLog serves methods without
 * a result. The element methods share one path through element(), the device measures of the
 * header another through caps(). A job runs from BeginDoc through element calls and NewPage to
 * EndDoc or Abort, and the caller must check each answer, because a failed step shows itself in no
 * other way.
 */
#include "printengine/PrinterNative_Imp.h"

namespace vantu::printengine {

// False has two sources: the worker answered it, for instance when no output file was chosen, or
// the worker threw, as it does when FileName does not exist.
bool TPrinterNative_Imp::SendFileToPrinter(const QString& FileName) {
    return answerOrLog(Place, "SendFileToPrinter", false,
                       [&] { return m_in.SendFileToPrinter(FileName); });
}

// Opens the same driver dialog as PrinterPropertiesDialog; with no driver loaded nothing appears.
void TPrinterNative_Imp::PrinterSetupDialog(WId Owner) {
    runOrLog(Place, "PrinterSetupDialog", [&] { m_in.SettingsDialog(Owner); });
}

void TPrinterNative_Imp::PrinterPropertiesDialog(WId Owner) {
    runOrLog(Place, "PrinterPropertiesDialog", [&] { m_in.SettingsDialog(Owner); });
}

// The title passed here is dropped; the job carries the one given to SetTitle. The worker's
// BeginDoc has no result and reports trouble by throwing, so reaching the return means that the
// first label is open.
bool TPrinterNative_Imp::BeginDoc(const QString&) {
    return answerOrLog(Place, "BeginDoc", false, [&] {
        m_in.BeginDoc();
        return true;
    });
}

// True means that the commands were delivered, or that the job has no work folder and so no
// command file to deliver.
bool TPrinterNative_Imp::EndDoc() {
    return answerOrLog(Place, "EndDoc", false, [&] {
        m_in.EndDoc();
        return true;
    });
}

// False comes from a label that could not be closed, which throws, and also from a driver that
// refuses to begin the next one.
bool TPrinterNative_Imp::NewPage() {
    return answerOrLog(Place, "NewPage", false, [&] { return m_in.NewPage(); });
}

// Also true when no driver is loaded, since there is then no job to abort.
bool TPrinterNative_Imp::Abort() {
    return answerOrLog(Place, "Abort", false, [&] {
        m_in.Abort();
        return true;
    });
}

// Every measure is logged as "GetDeviceCaps", so the log does not tell which one failed. The
// answer -1 also stands for a missing driver.
int32_t TPrinterNative_Imp::caps(int32_t Index) {
    return answerOrLog(Place, "GetDeviceCaps", -1, [&] { return m_in.deviceCaps(Index); });
}

bool TPrinterNative_Imp::IsNativePrinter(const QString& Name) {
    return answerOrLog(Place, "IsNativePrinter", false,
                       [&] { return m_in.PrinterList().IsNative(Name); });
}

bool TPrinterNative_Imp::IsNativePrinterIndex(int32_t Index) {
    return answerOrLog(Place, "IsNativePrinterIndex", false,
                       [&] { return m_in.PrinterList().IsNativeIndex(Index); });
}

// An empty name means either that nothing is current or that the query failed.
QString TPrinterNative_Imp::GetPrinterName() {
    return answerOrLog(Place, "GetPrinterName", QString(),
                       [&] { return m_in.PrinterList().GetPrinterName(); });
}

// Answers a device URI for a current page printer, so a port that is not empty does not prove that
// BeginDoc will accept the printer.
QString TPrinterNative_Imp::GetPortName() {
    return answerOrLog(Place, "GetPortName", QString(),
                       [&] { return m_in.PrinterList().GetCurrentPort(); });
}

QStringList TPrinterNative_Imp::GetPrinters() {
    return answerOrLog(Place, "GetPrinters", QStringList(), [&] { return m_in.GetPrinters(); });
}

void TPrinterNative_Imp::RefreshPrinters() {
    runOrLog(Place, "RefreshPrinters", [&] { m_in.PrinterList().Refresh(); });
}

// Runs without a guard because it only reads a stored number, -1 when nothing is current.
int32_t TPrinterNative_Imp::GetPrinterIndex() {
    return m_in.PrinterList().GetPrinterIndex();
}

// The worker makes the name current in its list before it loads the driver, so after a logged
// failure the new name can already be current.
void TPrinterNative_Imp::SetPrinterName(const QString& Name) {
    runOrLog(Place, "SetPrinterName", [&] { m_in.SetPrinterName(Name); });
}

void TPrinterNative_Imp::SetPrinterIndex(int32_t Index) {
    runOrLog(Place, "SetPrinterIndex", [&] { m_in.SetPrinterIndex(Index); });
}

void TPrinterNative_Imp::GetFontNames(QStringList& Strings) {
    runOrLog(Place, "GetFontNames", [&] { m_in.GetFontNames(Strings); });
}

// IsTrueType reaches the worker as Standard: true yields a fixed list of sizes without asking the
// driver.
void TPrinterNative_Imp::GetFontSizes(const QString& FontName, QStringList& Strings,
                                      bool IsTrueType) {
    runOrLog(Place, "GetFontSizes", [&] { m_in.GetFontSizes(FontName, Strings, IsTrueType); });
}

void TPrinterNative_Imp::GetFontStyles(const QString& FontName, QStringList& Strings) {
    runOrLog(Place, "GetFontStyles", [&] { m_in.GetFontStyles(FontName, Strings); });
}

// With no driver loaded only Weight is written, so the caller must give the other values a start
// of its own.
void TPrinterNative_Imp::GetFontMetrics(const QString& FontName, double& Width, int32_t& Size,
                                        int32_t& Resolution, double& Scale, int32_t& Weight) {
    runOrLog(Place, "GetFontMetrics",
             [&] { m_in.GetFontMetrics(FontName, Width, Size, Resolution, Scale, Weight); });
}

void TPrinterNative_Imp::GetFontPitch(const QString& FontName, uint8_t& PitchAndFamily) {
    runOrLog(Place, "GetFontPitch", [&] { m_in.GetFontPitch(FontName, PitchAndFamily); });
}

void TPrinterNative_Imp::SetLanguage(int32_t Language) {
    runOrLog(Place, "SetLanguage", [&] { m_in.SetLanguage(Language); });
}

int32_t TPrinterNative_Imp::GetCounterMode() {
    return answerOrLog(Place, "GetCounterMode", 0, [&] { return m_in.GetCounterMode(); });
}

// The fallbacks 0, 9999 and 8 of the three counter queries equal the worker's answers without a
// driver, so a failure looks the same to the caller as a missing driver.
int32_t TPrinterNative_Imp::GetMaxQuantity() {
    return answerOrLog(Place, "GetMaxQuantity", 9999, [&] { return m_in.GetMaxQuantity(); });
}

int32_t TPrinterNative_Imp::GetCounterLimit() {
    return answerOrLog(Place, "GetCounterLimit", 8, [&] { return m_in.GetCounterLimit(); });
}

bool TPrinterNative_Imp::IsBarCodeTypeSupported(uint16_t Kind) {
    return answerOrLog(Place, "IsBarCodeTypeSupported", false,
                       [&] { return m_in.IsBarCodeTypeSupported(Kind); });
}

bool TPrinterNative_Imp::IsBarCodeTypeAllowed(uint16_t Kind) {
    return answerOrLog(Place, "IsBarCodeTypeAllowed", false,
                       [&] { return m_in.IsBarCodeTypeAllowed(Kind); });
}

bool TPrinterNative_Imp::IsBarCodeTypeNative(uint16_t Kind) {
    return answerOrLog(Place, "IsBarCodeTypeNative", false,
                       [&] { return m_in.IsBarCodeTypeNative(Kind); });
}

// Method is the public name to log, so a failure in the shared path is still found under PrintText
// or PrintBox. An element of the wrong type gives -1 without a log entry, an exception gives -1
// with one.
int32_t TPrinterNative_Imp::element(const char* Method, TPrinterNative_In::TElementKind Kind,
                                    IInterface* Element, IInterface* Header) {
    return answerOrLog(Place, Method, -1, [&] { return m_in.PrintElement(Kind, Element, Header); });
}

int32_t TPrinterNative_Imp::PrintText(IInterface* Element, IInterface* Header) {
    return element("PrintText", TPrinterNative_In::ekText, Element, Header);
}

int32_t TPrinterNative_Imp::PrintBarCode(IInterface* Element, IInterface* Header) {
    return element("PrintBarCode", TPrinterNative_In::ekBarCode, Element, Header);
}

int32_t TPrinterNative_Imp::PrintLine(IInterface* Element, IInterface* Header) {
    return element("PrintLine", TPrinterNative_In::ekLine, Element, Header);
}

int32_t TPrinterNative_Imp::PrintBox(IInterface* Element, IInterface* Header) {
    return element("PrintBox", TPrinterNative_In::ekBox, Element, Header);
}

int32_t TPrinterNative_Imp::PrintRoundBox(IInterface* Element, IInterface* Header) {
    return element("PrintRoundBox", TPrinterNative_In::ekRoundBox, Element, Header);
}

int32_t TPrinterNative_Imp::PrintEllipse(IInterface* Element, IInterface* Header) {
    return element("PrintEllipse", TPrinterNative_In::ekEllipse, Element, Header);
}

int32_t TPrinterNative_Imp::PrintBitmap(IInterface* Element, IInterface* Header) {
    return element("PrintBitmap", TPrinterNative_In::ekBitmap, Element, Header);
}

int32_t TPrinterNative_Imp::PrintGraphic(IInterface* Element, IInterface* Header) {
    return element("PrintGraphic", TPrinterNative_In::ekGraphic, Element, Header);
}

// The worker keeps the low seven bits, so answers lie between 0 and 127.
int32_t TPrinterNative_Imp::GetModelOption(int32_t A, uint8_t B) {
    return answerOrLog(Place, "GetModelOption", 0, [&] { return m_in.GetModelOption(A, B); });
}

int32_t TPrinterNative_Imp::GetTextOffsetX(int32_t Size, const QString& FontName) {
    return answerOrLog(Place, "GetTextOffsetX", 0,
                       [&] { return m_in.GetTextOffsetX(Size, FontName); });
}

int32_t TPrinterNative_Imp::GetTextOffsetY(int32_t Size, const QString& FontName) {
    return answerOrLog(Place, "GetTextOffsetY", 0,
                       [&] { return m_in.GetTextOffsetY(Size, FontName); });
}

} // namespace vantu::printengine

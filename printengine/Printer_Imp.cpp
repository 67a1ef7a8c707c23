/*
 * Passes the calls of the printer interface on to the worker m_in and keeps the worker's
 * exceptions from the caller. Calls with a result go through answer, given the operation's name,
 * the value for a failure and the work as a lambda; calls without one go through guarded. Short
 * calls such as SetTitle and the lookups in the printer list go to the worker directly.
 */
#include "printengine/Printer_Imp.h"

namespace vantu::printengine {

TPrinter_Imp::TPrinter_Imp(IPrinterDialogs* Dialogs) : m_in(Dialogs) {}

bool TPrinter_Imp::SendFileToPrinter(const QString& FileName) {
    return answer("SendFileToPrinter", false, [&] { return m_in.SendFileToPrinter(FileName); });
}

void TPrinter_Imp::PrinterSetupDialog(WId Owner) {
    guarded("PrinterSetupDialog", [&] { m_in.PrinterSetupDialog(Owner); });
}

void TPrinter_Imp::PrinterPropertiesDialog(WId Owner) {
    guarded("PrinterPropertiesDialog", [&] { m_in.PrinterPropertiesDialog(Owner); });
}

// The title passed here is not used; SetTitle is the call that hands one over. The worker's
// BeginDoc returns nothing and raises on failure, so reaching the return means that the job has
// started. EndDoc, NewPage and Abort turn exceptions into false in the same way.
bool TPrinter_Imp::BeginDoc(const QString&) {
    return answer("BeginDoc", false, [&] {
        m_in.BeginDoc();
        return true;
    });
}

// False does not mean that the job is still open: the wrapper gives the job up before it delivers
// the pages, so a second call fails as well. The document has to be printed again from BeginDoc.
bool TPrinter_Imp::EndDoc() {
    return answer("EndDoc", false, [&] {
        m_in.EndDoc();
        return true;
    });
}

bool TPrinter_Imp::NewPage() {
    return answer("NewPage", false, [&] {
        m_in.NewPage();
        return true;
    });
}

bool TPrinter_Imp::Abort() {
    return answer("Abort", false, [&] {
        m_in.Abort();
        return true;
    });
}

int32_t TPrinter_Imp::GetLogPixelsX() {
    return answer("GetLogPixelsX", 0, [&] { return m_in.dpi(); });
}

// One resolution serves both directions, so the dots are square.
int32_t TPrinter_Imp::GetLogPixelsY() {
    return answer("GetLogPixelsY", 0, [&] { return m_in.dpi(); });
}

int32_t TPrinter_Imp::GetHorzSize() {
    return answer("GetHorzSize", 0, [&] { return m_in.horzSize(); });
}

int32_t TPrinter_Imp::GetVertSize() {
    return answer("GetVertSize", 0, [&] { return m_in.vertSize(); });
}

// Counts dots, whereas GetHorzSize gives tenths of a millimetre.
int32_t TPrinter_Imp::GetHorzRes() {
    return answer("GetHorzRes", 0, [&] { return m_in.Printer().paperPixels().width(); });
}

int32_t TPrinter_Imp::GetVertRes() {
    return answer("GetVertRes", 0, [&] { return m_in.Printer().paperPixels().height(); });
}

int32_t TPrinter_Imp::GetPhysicalWidth() {
    return GetHorzRes(); // the sheet has no unprintable margins: it is drawn as a PDF page
}

int32_t TPrinter_Imp::GetPhysicalHeight() {
    return GetVertRes();
}

// Zero stands for a failure only, since the worker answers -1 for a colour printer and 2 for a
// black-and-white one.
int32_t TPrinter_Imp::GetNumColors() {
    return answer("GetNumColors", 0, [&] { return m_in.numColors(); });
}

bool TPrinter_Imp::IsNativePrinter(const QString& Name) {
    return m_in.PrinterList().IsNative(Name);
}

bool TPrinter_Imp::IsNativePrinterIndex(int32_t Index) {
    return m_in.PrinterList().IsNativeIndex(Index);
}

QString TPrinter_Imp::GetPrinterName() {
    return m_in.PrinterList().GetPrinterName();
}

QString TPrinter_Imp::GetPortName() {
    return answer("GetPortName", QString(), [&] { return m_in.GetPortName(); });
}

QStringList TPrinter_Imp::GetPrinters() {
    return answer("GetPrinters", QStringList(), [&] { return m_in.GetPrinters(); });
}

void TPrinter_Imp::RefreshPrinters() {
    guarded("RefreshPrinters", [&] { m_in.PrinterList().Refresh(); });
}

int32_t TPrinter_Imp::GetPrinterIndex() {
    return m_in.PrinterList().GetPrinterIndex();
}

void TPrinter_Imp::SetPrinterName(const QString& Name) {
    guarded("SetPrinterName", [&] { m_in.SetPrinterName(Name); });
}

// An index outside the list raises in the worker before anything is chosen, so the former printer
// stays current.
void TPrinter_Imp::SetPrinterIndex(int32_t Index) {
    guarded("SetPrinterIndex", [&] { m_in.SetPrinterIndex(Index); });
}

void TPrinter_Imp::SetCopies(int32_t Count) {
    guarded("SetCopies", [&] { m_in.SetCopies(Count); });
}

void TPrinter_Imp::SetTitle(const QString& Title) {
    m_in.SetTitle(Title);
}

void TPrinter_Imp::SetPaperSize(int32_t Width, int32_t Length) {
    guarded("SetPaperSize", [&] { m_in.SetPaperSize(Width, Length); });
}

void TPrinter_Imp::GetFontPitch(const QString& FontName, uint8_t& PitchAndFamily) {
    guarded("GetFontPitch", [&] { m_in.GetFontPitch(FontName, PitchAndFamily); });
}

void TPrinter_Imp::RefreshPrinter(const QString& Name) {
    guarded("RefreshPrinter", [&] { m_in.RefreshPrinter(Name); });
}

bool TPrinter_Imp::IsDuplex() {
    return answer("IsDuplex", false, [&] { return m_in.IsDuplex(); });
}

// A failed join of the buffered pages is logged here and the caller gets no sign of it. The worker
// keeps the file of collected pages in that case.
void TPrinter_Imp::StopBufferFile() {
    guarded("StopBufferFile", [&] { m_in.StopBufferFile(); });
}

void TPrinter_Imp::TextOut(int32_t X, int32_t Y, const QString& Text) {
    guarded("TextOut", [&] { m_in.TextOut(X, Y, Text); });
}

} // namespace vantu::printengine

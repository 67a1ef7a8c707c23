/*
 * Declares the printer object that callers use through IPrinter_It and IPrinterList_It, with one
 * TPrinter_In as its whole state of its own. Operations that print or ask the system are
 * implemented in the source file, while those with a fixed answer or no effect for this kind of
 * printer are settled inline. The drawing operations come in through the TCanvasOperations base,
 * and tools gives access to the drawing settings of the worker.
 */
#pragma once

#include "platform/com/InterfacedObject.h"
#include "printengine/CanvasOperations.h"
#include "printengine/IPrinterList_It.h"
#include "printengine/IPrinter_It.h"
#include "printengine/Printer_In.h"

// The Windows printer object "Printer_It": forwards every operation to its worker. Failures
// stay inside: the job operations answer false, the queries a neutral value, and every other
// operation goes on; each failure is written to the error log.
namespace vantu::printengine {

// The class passes itself to its base as a template argument, which lets the base reach members
// such as Worker, tools and Place without virtual calls. Renaming one of them can therefore break
// the base.
class TPrinter_Imp
    : public TCanvasOperations<TInterfacedObject<IPrinter_It, IPrinterList_It>, TPrinter_Imp> {
public:
    explicit TPrinter_Imp(IPrinterDialogs* Dialogs = nullptr);

    // The reference is good only as long as this object lives.
    TPrinter_In& Worker() { return m_in; }
    TCanvasTools& tools() { return m_in.tools(); }
    // Unit and class name, in the same form as the worker passes them to LogError for its own
    // failures.
    static constexpr TGuardPlace Place{"RPrinter_Imp", "TPrinter_Imp"};

    bool SendFileToPrinter(const QString& FileName) override;
    void PrinterSetupDialog(WId Owner) override;
    void PrinterPropertiesDialog(WId Owner) override;
    bool BeginDoc(const QString& Title) override;
    // Does not look for a printer: an empty printer list shows only in BeginDoc, which then
    // answers false.
    bool CanPrint() override { return true; }
    bool EndDoc() override;
    bool NewPage() override;
    bool Abort() override;
    int32_t GetLogPixelsX() override;
    int32_t GetLogPixelsY() override;
    int32_t GetHorzSize() override;
    int32_t GetVertSize() override;
    int32_t GetHorzRes() override;
    int32_t GetVertRes() override;
    // The page is drawn from the sheet's corner, so the offsets are zero and the physical size
    // equals the drawable one.
    int32_t GetPhysicalOffsetX() override { return 0; }
    int32_t GetPhysicalOffsetY() override { return 0; }
    int32_t GetPhysicalWidth() override;
    int32_t GetPhysicalHeight() override;
    int32_t GetNumColors() override;
    bool IsNativePrinter(const QString& Name) override;
    bool IsNativePrinterIndex(int32_t Index) override;
    QString GetPrinterName() override;
    QString GetPortName() override;
    QStringList GetPrinters() override;
    void RefreshPrinters() override;
    int32_t GetPrinterIndex() override;
    void SetPrinterName(const QString& Name) override;
    void SetPrinterIndex(int32_t Index) override;
    void SetCopies(int32_t Count) override;
    void SetTitle(const QString& Title) override;
    void SetPaperSize(int32_t Width, int32_t Length) override;
    // Leaves Strings as it came, neither filled nor cleared.
    void GetFontNames(QStringList& Strings) override {}
    // The output parameters keep the caller's values, so they need sensible ones before the call.
    void GetFontMetrics(const QString& FontName, double& Width, int32_t& Size, int32_t& Resolution,
                        double& Scale, int32_t& Weight) override {}
    void GetFontPitch(const QString& FontName, uint8_t& PitchAndFamily) override;
    void RefreshPrinter(const QString& Name) override;
    bool IsDuplex() override;
    void SetLanguage(int32_t) override {}
    void SetJobInfo(IInterface*) override {}
    int32_t GetCounterMode() override { return 0; }
    int32_t GetMaxQuantity() override { return 999999; }
    int32_t GetCounterLimit() override { return 0; }
    bool IsBarCodeTypeSupported(uint16_t) override { return false; }
    bool IsBarCodeTypeAllowed(uint16_t) override { return false; }
    // Runs without a guard because the worker only stores two file names. StopBufferFile joins
    // files and can raise, so it is guarded.
    void StartBufferFile(const QString& FileName) override { m_in.StartBufferFile(FileName); }
    void StopBufferFile() override;
    bool QueryOption(int32_t) override { return false; }

    void PaintLabel() override {}
    void TextOut(int32_t X, int32_t Y, const QString& Text) override;

private:
    // Held by value: destroying this object also destroys the worker, and a job still open is then
    // dropped without being sent.
    TPrinter_In m_in;
};

} // namespace vantu::printengine

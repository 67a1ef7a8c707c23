/*
 * Joins two printer interfaces in one object on top of a single worker, which holds the printer
 * list, the driver and the job's data. Device measures go through caps() with a device index, and
 * the methods with a number in their name answer through their plain twins, so both stay alike.
 * Plain job data goes straight to the worker, while the operations that do real work are defined
 * behind a guard. The printer and the job record must be set before BeginDoc. What this kind of
 * printer does not offer has an empty body or a fixed answer.
 */
#pragma once

#include "platform/com/InterfacedObject.h"
#include "printengine/ComGuards.h"
#include "printengine/IPrinterList_It.h"
#include "printengine/IPrinter_It.h"
#include "printengine/PrinterNative_In.h"

// The native printer object "PrinterNative_It": forwards every operation to its worker.
// Failures stay inside: the job operations answer false (the job is over), the element
// operations -1, the queries a neutral value; each failure is written to the error log.
namespace vantu::printengine {

class TPrinterNative_Imp : public TInterfacedObject<IPrinterNative_It, IPrinterList_It> {
public:
    // The reference is valid only as long as this object lives. Calls made through it bypass the
    // guards, so exceptions such as EPrinterW reach the caller.
    TPrinterNative_In& Worker() { return m_in; }
    static constexpr TGuardPlace Place{"RPrinterNative_Imp", "TPrinterNative_Imp"};

    bool SendFileToPrinter(const QString& FileName) override;
    void PrinterSetupDialog(WId Owner) override;
    void PrinterPropertiesDialog(WId Owner) override;
    bool BeginDoc(const QString& Title) override;
    // A fixed answer that depends on no state; it does not predict whether BeginDoc will succeed.
    bool CanPrint() override { return false; }
    bool EndDoc() override;
    bool NewPage() override;
    bool Abort() override;
    int32_t GetLogPixelsX() override { return caps(LOGPIXELSX); }
    int32_t GetLogPixelsY() override { return caps(LOGPIXELSY); }
    // Both sizes are in tenths of a millimetre, not in the whole millimetres usual for this index:
    // a driver's 104 arrives here as 1040.
    int32_t GetHorzSize() override { return caps(HORZSIZE); }
    int32_t GetVertSize() override { return caps(VERTSIZE); }
    int32_t GetHorzRes() override { return caps(HORZRES); }
    int32_t GetVertRes() override { return caps(VERTRES); }
    int32_t GetPhysicalOffsetX() override { return caps(PHYSICALOFFSETX); }
    int32_t GetPhysicalOffsetY() override { return caps(PHYSICALOFFSETY); }
    int32_t GetPhysicalWidth() override { return caps(PHYSICALWIDTH); }
    int32_t GetPhysicalHeight() override { return caps(PHYSICALHEIGHT); }
    int32_t GetNumColors() override { return caps(NUMCOLORS); }
    bool IsNativePrinter(const QString& Name) override;
    bool IsNativePrinterIndex(int32_t Index) override;
    QString GetPrinterName() override;
    QString GetPortName() override;
    QStringList GetPrinters() override;
    void RefreshPrinters() override;
    int32_t GetPrinterIndex() override;
    void SetPrinterName(const QString& Name) override;
    void SetPrinterIndex(int32_t Index) override;
    // The driver gets the count when the job begins, so a change after BeginDoc counts for the
    // next job only.
    void SetCopies(int32_t Count) override { m_in.SetCopies(Count); }
    // Read when the command file is sent to a queue, so it may still change until EndDoc.
    void SetTitle(const QString& Title) override { m_in.SetTitle(Title); }
    // The size is ignored, and the measures above keep coming from the driver.
    void SetPaperSize(int32_t, int32_t) override {}
    void GetFontNames(QStringList& Strings) override;
    void GetFontSizes(const QString& FontName, QStringList& Strings, bool IsTrueType) override;
    void GetFontStyles(const QString& FontName, QStringList& Strings) override;
    void GetFontMetrics(const QString& FontName, double& Width, int32_t& Size, int32_t& Resolution,
                        double& Scale, int32_t& Weight) override;
    void GetFontPitch(const QString& FontName, uint8_t& PitchAndFamily) override;
    // Zero here is no measurement: a caller cannot lay out text by these two answers.
    int32_t TextHeight(const QString&) override { return 0; }
    int32_t TextWidth(const QString&) override { return 0; }
    // The printer draws its own fonts: these change nothing of the output.
    void SetFontName(const QString&) override {}
    void SetFontStyle(uint8_t) override {}
    void SetFontColor(uint32_t) override {}
    void SetFontSize(int32_t) override {}
    void SetFontAngle(int32_t) override {}
    void SetFontCharset(uint8_t) override {}
    void SetFontWidthScale(double) override {}
    void RefreshPrinter(const QString&) override {}
    bool IsDuplex() override { return false; }
    void SetLanguage(int32_t Language) override;
    // Must come before BeginDoc, which refuses a job without a record. An object that does not
    // offer IInfoP_It counts as no record.
    void SetJobInfo(IInterface* Info) override { m_in.SetJobInfo(Info); }
    int32_t GetCounterMode() override;
    int32_t GetMaxQuantity() override;
    int32_t GetCounterLimit() override;
    bool IsBarCodeTypeSupported(uint16_t Kind) override;
    bool IsBarCodeTypeAllowed(uint16_t Kind) override;
    // From here on EndDoc appends the job's commands to FileName instead of sending them to the
    // printer.
    void StartBufferFile(const QString& FileName) override { m_in.StartBufferFile(FileName); }
    void StopBufferFile() override { m_in.StopBufferFile(); }
    bool QueryOption(int32_t) override { return false; }

    int32_t GetPrinterNumber() override { return 0; }
    QString GetDriverModelName() override { return m_in.GetDriverModelName(); }
    int32_t PrintText(IInterface* Element, IInterface* Header) override;
    int32_t PrintBarCode(IInterface* Element, IInterface* Header) override;
    int32_t PrintLine(IInterface* Element, IInterface* Header) override;
    int32_t PrintBox(IInterface* Element, IInterface* Header) override;
    int32_t PrintRoundBox(IInterface* Element, IInterface* Header) override;
    int32_t PrintEllipse(IInterface* Element, IInterface* Header) override;
    int32_t PrintBitmap(IInterface* Element, IInterface* Header) override;
    int32_t PrintGraphic(IInterface* Element, IInterface* Header) override;
    void Reserved70(const QString&) override {}
    int32_t GetModelOption(int32_t A, uint8_t B) override;
    int32_t GetTextOffsetX(int32_t Size, const QString& FontName) override;
    int32_t GetTextOffsetY(int32_t Size, const QString& FontName) override;
    // The numbered twins call the plain methods, so they share the guard and fallback, and their
    // failures are logged under the plain name.
    bool IsBarCodeTypeSupported74(uint16_t Kind) override { return IsBarCodeTypeSupported(Kind); }
    int32_t GetCounterMode75() override { return GetCounterMode(); }
    int32_t GetCounterLimit76() override { return GetCounterLimit(); }
    int32_t GetMaxQuantity77() override { return GetMaxQuantity(); }
    bool IsBarCodeTypeNative(uint16_t Kind) override;
    bool IsBarCodeTypeAllowed79(uint16_t Kind) override { return IsBarCodeTypeAllowed(Kind); }

private:
    // Index is one of the GDI device indexes; the answer is -1 when no driver is loaded or the
    // query fails.
    int32_t caps(int32_t Index);
    int32_t element(const char* Method, TPrinterNative_In::TElementKind Kind, IInterface* Element,
                    IInterface* Header);

    // Held by value, so the list, the driver and the reference to the job record end together with
    // this object.
    TPrinterNative_In m_in;
};

} // namespace vantu::printengine

/*
 * Presents the preview to printing code as if it were a printer. Questions about the device are
 * answered from the worker's pixel size and one fixed resolution, while settings that matter only
 * to a physical printer are accepted and ignored. Paper, zoom, mode and output settings pass to
 * the worker, and ShowPreview hands it the window's handlers. The few answers that depend on the
 * real device, such as font metrics and counters, come from the printer in the holder given to
 * SetPrinterVar.
 */
#pragma once

#include "platform/com/InterfacedObject.h"
#include "printengine/CanvasOperations.h"
#include "printengine/IPreviewPrn_It.h"
#include "printengine/RPreviewPrn_In.h"

// The print preview object "PreviewPrn_It": forwards every operation to its worker. What a
// preview cannot do answers false, 0 or nothing; a failure (a bitmap file that cannot be
// written) is written to the error log.
namespace vantu::printengine {

// The class passes itself to TCanvasOperations as a template argument, so that base can use
// tools() and Place directly on it. Both must therefore stay accessible under these names.
class TPreviewPrn_Imp
    : public TCanvasOperations<TInterfacedObject<IPreviewPrn_It>, TPreviewPrn_Imp> {
public:
    // The reference points into this object and must not be used after it is gone.
    TPreviewPrn_In& Worker() { return m_in; }
    TCanvasTools& tools() { return m_in.tools(); }
    static constexpr TGuardPlace Place{"RPreviewPrn_Imp", "TPreviewPrn_Imp"};

    bool SendFileToPrinter(const QString&) override { return false; }
    void PrinterSetupDialog(WId) override {}
    void PrinterPropertiesDialog(WId) override {}
    bool BeginDoc(const QString& Title) override;
    // CanPrint, NewPage and Abort report success without doing anything, so code written for a
    // printer carries on; NewPage does not clear or change the image.
    bool CanPrint() override { return true; }
    bool EndDoc() override;
    bool NewPage() override { return true; }
    bool Abort() override { return true; }
    // The resolution stays the same whatever SetPrinterResolution receives. GetHorzSize and
    // GetVertSize convert with the same constant, so size, pixels and resolution agree with each
    // other.
    int32_t GetLogPixelsX() override { return PreviewScreenDpi; }
    int32_t GetLogPixelsY() override { return PreviewScreenDpi; }
    int32_t GetHorzSize() override;
    int32_t GetVertSize() override;
    int32_t GetHorzRes() override { return m_in.horzRes(); }
    int32_t GetVertRes() override { return m_in.vertRes(); }
    // Offsets of 0 and a physical size equal to the pixel size mean that the preview has no
    // unprintable margin.
    int32_t GetPhysicalOffsetX() override { return 0; }
    int32_t GetPhysicalOffsetY() override { return 0; }
    int32_t GetPhysicalWidth() override { return m_in.horzRes(); }
    int32_t GetPhysicalHeight() override { return m_in.vertRes(); }
    int32_t GetNumColors() override { return -1; }
    bool IsNativePrinter(const QString&) override { return false; }
    bool IsNativePrinterIndex(int32_t) override { return false; }
    QString GetPrinterName() override { return {}; }
    QString GetPortName() override { return {}; }
    // The list is empty, so the index 0 below names no entry in it.
    QStringList GetPrinters() override { return {}; }
    int32_t GetPrinterIndex() override { return 0; }
    void SetPrinterName(const QString&) override {}
    void SetPrinterIndex(int32_t) override {}
    void SetCopies(int32_t) override {}
    void SetTitle(const QString&) override {}
    void SetPaperSize(int32_t Width, int32_t Length) override { m_in.SetPaperSize(Width, Length); }
    // The caller's list is left as it was, neither filled nor cleared.
    void GetFontNames(QStringList&) override {}
    void GetFontMetrics(const QString& FontName, double& Width, int32_t& Size, int32_t& Resolution,
                        double& Scale, int32_t& Weight) override;
    void GetFontPitch(const QString& FontName, uint8_t& PitchAndFamily) override;
    void RefreshPrinter(const QString&) override {}
    bool IsDuplex() override { return false; }
    void SetLanguage(int32_t) override {}
    void SetJobInfo(IInterface*) override {}
    // The counter mode and both limits are the real printer's, or 0 when there is none.
    int32_t GetCounterMode() override;
    int32_t GetMaxQuantity() override;
    int32_t GetCounterLimit() override;
    bool IsBarCodeTypeSupported(uint16_t) override { return false; }
    bool IsBarCodeTypeAllowed(uint16_t) override { return false; }
    void StartBufferFile(const QString&) override {}
    void StopBufferFile() override {}
    // Every option is reported as present, whatever its number.
    bool QueryOption(int32_t) override { return true; }

    void PaintLabel() override;
    // The preview writes a magnetic-track text in the stripe; X is not used.
    void TextOut(int32_t X, int32_t Y, const QString& Text) override;

    void SetOutputFileName(const QString& Name) override { m_in.SetOutputFileName(Name); }
    void Output() override;
    void SetPrinterResolution(int32_t Dpi) override { m_in.SetPrinterResolution(Dpi); }
    void SetZoomFactor(double Factor) override { m_in.SetZoomFactor(Factor); }
    void SetZoom(int32_t Percent) override { m_in.SetZoom(Percent); }
    int32_t ShowPreview(const TPreviewHandlers& Handlers, int32_t TotalLabels,
                        int32_t LabelsPerPage) override;
    // The holder is passed on as a plain pointer, and realPrinter reads it back from the worker at
    // each question. Until a holder with a printer is set, fonts and counters get their fallback
    // answers.
    void SetPrinterVar(TPrinterVar* PrinterVar) override { m_in.SetPrinterVar(PrinterVar); }
    void SetPreviewMode(int32_t Mode) override { m_in.SetPreviewMode(Mode); }
    void FloodFill(int32_t X, int32_t Y, uint32_t Color, int32_t Style) override;
    void ClearSheet(uint32_t Color) override;
    void DrawMagneticStripe() override;

private:
    // The holder's current printer, for what only the real printer knows.
    IPrinter_ItGe* realPrinter() const;

    // Held by value, so the worker lives exactly as long as this object. It is the only field
    // here: state set through the interface is kept in it.
    TPreviewPrn_In m_in;
};

} // namespace vantu::printengine

#pragma once

#include "printengine/CanvasTools.h"
#include "printengine/PrinterList_Mg.h"
#include "printengine/PrinterW.h"

#include <QImage>
#include <QPainterPath>
#include <QPicture>
#include <QPoint>

// The worker of the Windows printer object: draws through its printer wrapper, keeps the
// label's drawing in a mirror bitmap so transparent pictures combine with what lies under
// them, and answers the list questions through its own printer list.
namespace vantu::printengine {

class TPrinter_In {
public:
    explicit TPrinter_In(IPrinterDialogs* Dialogs = nullptr);

    TPrinterW& Printer() { return m_printer; }
    TPrinterList_Mg& PrinterList() { return m_list; }
    const QImage& Mirror() const { return m_mirror; }

    // A PDF file on a page printer (the buffer file of a job on it) goes in as a PDF job through
    // the queue's filters; any other file raw, unchanged.
    bool SendFileToPrinter(const QString& FileName);
    void PrinterSetupDialog(WId Owner);
    void PrinterPropertiesDialog(WId Owner);
    void BeginDoc();
    void EndDoc();
    void NewPage();
    void Abort();
    int32_t dpi() { return m_printer.dpi(); }
    int32_t horzSize();
    int32_t vertSize();
    int32_t numColors();
    QString GetPortName();
    QStringList GetPrinters();
    void SetPrinterName(const QString& Name);
    void SetPrinterIndex(int32_t Index);
    void SetCopies(int32_t Count) { m_printer.SetNumCopies(Count); }
    void SetTitle(const QString& Title) { m_printer.Title = Title; }
    void SetPaperSize(int32_t Width, int32_t Length) { m_printer.SetPaperSize(Width, Length); }
    void GetFontPitch(const QString& FontName, uint8_t& PitchAndFamily);
    int32_t TextHeight(const QString& Text);
    int32_t TextWidth(const QString& Text);
    void RefreshPrinter(const QString& Name);
    bool IsDuplex() { return m_printer.deviceMode().Duplex; }
    void StartBufferFile(const QString& FileName);
    void StopBufferFile();

    TCanvasTools& tools() { return m_tools; }
    void SetBrushColor(uint32_t Color);
    void SetClipRect(int32_t X1, int32_t Y1, int32_t X2, int32_t Y2);
    void SetLabelRegion(double X1, double Y1, double X2, double Y2, double CornerWidth,
                        double CornerHeight);
    void Polygon(const QPolygon& Points);
    void Polyline(const QPolygon& Points);
    void Draw(int32_t X, int32_t Y, const QImage& Picture);
    void StretchDraw(const QRect& Rect, const QImage& Picture);
    int32_t PlayMetafile(const QRect& Rect, const QPicture& Metafile);
    void TextOut(int32_t X, int32_t Y, const QString& Text);
    void CopyRect(const QRect& Dest, const QRect& Source);
    void FillRect(const QRect& Rect);
    void ExtTextOut(int32_t X, int32_t Y, const QString& Text);
    void TextOutW(int32_t X, int32_t Y, const QString& Text);
    int32_t GetTextOffset();
    int32_t GetTextDescent(const QString& Text);

private:
    // Runs Paint on the printer's painter and, with Mirrored, on the mirror's.
    template <class Paint> void onCanvases(bool Mirrored, Paint paint);
    void combine(const QRect& Rect, const QImage& Picture);
    void applyClip(QPainter& Painter) const;

    TPrinterW m_printer;
    TPrinterList_Mg m_list;
    TCanvasTools m_tools;
    QImage m_mirror;
    QPoint m_mirrorOrigin; // the printer dot at the mirror's top-left pixel
    QPainterPath m_clipRegion;
    QRect m_clipRect;
    uint32_t m_maskColor = 0xFFFFFF;
    bool m_skipRefresh = false;
    QString m_bufferTempFile;
    QString m_bufferFile;
};

} // namespace vantu::printengine

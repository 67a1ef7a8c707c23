#pragma once

#include "printengine/CanvasTools.h"
#include "printengine/IPreviewPrn_It.h"

#include <QImage>
#include <QPainterPath>
#include <QPicture>
#include <QPointer>

#include <memory>

class QScrollBar;

// The worker of the print preview. Drawing operations take printer dots; the canvas maps one
// printer dot to (screen dots per inch x zoom / printer dots per inch) pixels of the page
// bitmap (bitmap and clipboard modes) or of the window's image (window mode). The screen
// counts 96 dots per inch, as the document does, so a preview is the same on every machine.
namespace vantu::printengine {

class TPreviewDg;

inline constexpr int32_t PreviewScreenDpi = 96;

class TPreviewPrn_In {
public:
    TPreviewPrn_In();
    ~TPreviewPrn_In();

    TCanvasTools& tools() { return m_tools; }
    const QImage& Page() const { return m_page; }
    TPreviewDg* Dialog() const { return m_dialog; }
    double Zoom() const { return m_zoom; }
    QPoint Origin() const { return {m_originX, m_originY}; }
    TPrinterVar* PrinterVar() const { return m_printerVar; }

    void BeginDoc();
    void EndDoc();
    int32_t horzRes();
    int32_t vertRes();
    void SetPaperSize(int32_t Width, int32_t Length);
    int32_t TextHeight(const QString& Text);
    int32_t TextWidth(const QString& Text);
    void SetBrushColor(uint32_t Color);
    void SetClipRect(int32_t X1, int32_t Y1, int32_t X2, int32_t Y2);
    void SetLabelRegion(double X1, double Y1, double X2, double Y2, double RX, double RY);
    void PaintLabel();
    void Polygon(const QPolygon& Points);
    void Polyline(const QPolygon& Points);
    void Draw(int32_t X, int32_t Y, const QImage& Picture);
    void StretchDraw(const QRect& Rect, const QImage& Picture);
    int32_t PlayMetafile(const QRect& Rect, const QPicture& Metafile);
    void trackText(int32_t Y, const QString& Text);
    void CopyRect(const QRect& Dest, const QRect& Source);
    void FillRect(const QRect& Rect);
    void ExtTextOut(int32_t X, int32_t Y, const QString& Text);
    void TextOutW(int32_t X, int32_t Y, const QString& Text);
    int32_t GetTextDescent(const QString& Text);

    void SetOutputFileName(const QString& Name) { m_outputFile = Name; }
    void Output();
    void SetPrinterResolution(int32_t Dpi) { m_printerDpi = Dpi; }
    void SetZoomFactor(double Factor);
    void SetZoom(int32_t Percent) { m_zoom = Percent / 100.0; }
    int32_t ShowPreview(const TPreviewHandlers& Handlers, int32_t TotalLabels,
                        int32_t LabelsPerPage);
    void SetPrinterVar(TPrinterVar* Var) { m_printerVar = Var; }
    void SetPreviewMode(int32_t Mode) { m_mode = Mode; }
    void FloodFill(int32_t X, int32_t Y, uint32_t Color, int32_t Style);
    void ClearSheet(uint32_t Color);
    void DrawMagneticStripe();

    // The dialog ShowPreview builds, before it runs; tests look at it here.
    std::function<void(TPreviewDg&)> onDialogReady;

private:
    // Pixels per tenth of a millimetre at the current zoom.
    double pixelsPerTenth() const;
    QImage* target();
    void prepareCanvas();
    QPainter& canvas();
    void endCanvas();
    template <class Paint> void paint(Paint paint);
    // The window shows what was drawn.
    void changed();
    QPoint toDevice(QPoint Dots) const;
    void setUpScrollBar(QScrollBar* Bar, int Maximum, double Centre, int Page);

    TPreviewDg* m_dialog = nullptr;
    int32_t m_sheetWidth = 0;
    int32_t m_sheetHeight = 0;
    double m_zoom = 1.0;
    int32_t m_originX = 0;
    int32_t m_originY = 0;
    TPrinterVar* m_printerVar = nullptr;
    int32_t m_mode = PREVIEWDLGMODE;
    QImage m_page;
    int32_t m_printerDpi = 300;
    QString m_outputFile;
    QRect m_labelFrame;
    QPainterPath m_clipRegion; // device pixels
    QRect m_textClip;
    uint32_t m_brushColor = 0xFFFFFF;
    double m_labelLeft = 0, m_labelTop = 0, m_labelRight = 0, m_labelBottom = 0;
    double m_labelRadiusX = 0, m_labelRadiusY = 0;
    TCanvasTools m_tools;
    std::unique_ptr<QPainter> m_canvas;
};

} // namespace vantu::printengine

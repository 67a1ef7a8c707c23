#pragma once

#include "testing/PrinterStubs.h"

#include <QFont>
#include <QFontMetrics>
#include <QImage>
#include <QPainter>
#include <QPen>

#include <memory>
#include <optional>

class QPdfWriter;

// A Windows printer object for tests that really draws: what its callers print lands on an
// image, or on the pages of a PDF file, through QPainter, so that a test can look at the ink
// or hand the page to an independent reader. Coordinates are the device's dots; the image's
// dots per inch (or the PDF writer's resolution) are the printer's resolution.
namespace vantu::testing {

class TPainterPrinter : public TPrinterStub<> {
public:
    // Draws on Page, which must outlive the printer; the page keeps its content.
    explicit TPainterPrinter(QImage& Page);
    // Draws on the writer's pages; NewPage starts the next one.
    explicit TPainterPrinter(QPdfWriter& Writer);
    ~TPainterPrinter() override;

    // Ends the drawing (the PDF file is complete afterwards).
    void Finish();

    // What the device answers: -1 for more than 256 colours, 2 for a two-colour printer.
    int32_t NumColors = -1;
    // The preview printer answers True to QueryOption.
    bool Preview = false;
    QString Name = QStringLiteral("Painter");

    bool BeginDoc(const QString&) override { return true; }
    bool NewPage() override;
    bool EndDoc() override;
    int32_t GetLogPixelsX() override { return m_dpiX; }
    int32_t GetLogPixelsY() override { return m_dpiY; }
    int32_t GetHorzRes() override { return m_width; }
    int32_t GetVertRes() override { return m_height; }
    int32_t GetNumColors() override { return NumColors; }
    bool QueryOption(int32_t) override { return Preview; }
    QString GetPrinterName() override { return Name; }
    QString GetPortName() override { return QStringLiteral("FILE:"); }

    void SetFontName(const QString& N) override {
        m_fontName = N;
        m_textFont.reset();
    }
    void SetFontStyle(uint8_t S) override {
        m_fontStyle = S;
        m_textFont.reset();
    }
    void SetFontColor(uint32_t C) override { m_fontColor = C; }
    void SetFontSize(int32_t S) override {
        m_fontSize = S;
        m_textFont.reset();
    }
    void SetFontAngle(int32_t A) override { m_fontAngle = A; }
    void SetFontCharset(uint8_t) override {}
    void SetFontWidthScale(double S) override {
        m_widthScale = S;
        m_textFont.reset();
    }
    int32_t TextHeight(const QString& Text) override;
    int32_t TextWidth(const QString& Text) override;

    void SetBrushColor(uint32_t Color) override { m_brushColor = Color; }
    void SetBrushStyle(uint8_t Style) override { m_brushStyle = Style; }
    void SetPenStyle(uint8_t Style) override { m_pen.setStyle(penStyle(Style)); }
    void SetPenColor(uint32_t Color) override { m_pen.setColor(color(Color)); }
    void SetPenWidth(int32_t Width) override { m_pen.setWidth(Width); }
    void SetPenPattern(uint32_t Style, uint32_t Width, const TLogBrush& Brush, uint32_t Count,
                       const uint32_t* Styles) override;
    void SetClipRect(int32_t X1, int32_t Y1, int32_t X2, int32_t Y2) override;
    void Polygon(const QPolygon& Points) override;
    void Polyline(const QPolygon& Points) override;
    void Draw(int32_t X, int32_t Y, const QImage& Picture) override;
    void StretchDraw(int32_t X1, int32_t Y1, int32_t X2, int32_t Y2,
                     const QImage& Graphic) override;
    int32_t PlayMetafile(int32_t X1, int32_t Y1, int32_t X2, int32_t Y2,
                         const QPicture& Metafile) override;
    void TextOut(int32_t X, int32_t Y, const QString& Text) override;
    void FillRect(const QRect& Rect) override;
    void ExtTextOut(int32_t X, int32_t Y, const QString& Text) override;
    void TextOutW(int32_t X, int32_t Y, const QString& Text) override;
    int32_t GetTextOffset(const QString&) override { return m_fontSize / 6 + 4; }
    int32_t GetTextDescent(const QString& Text) override;

    // 0x00BBGGRR to a Qt colour.
    static QColor color(uint32_t Color);

private:
    static Qt::PenStyle penStyle(uint32_t Style);
    QBrush brush() const;
    QFont font() const;
    void text(int32_t X, int32_t Y, const QString& Text, bool Clipped);
    // Takes away the clip a text left.
    void unclip();

    std::unique_ptr<QPainter> m_painter;
    QPdfWriter* m_writer = nullptr;
    int32_t m_dpiX = 96;
    int32_t m_dpiY = 96;
    int32_t m_width = 0;
    int32_t m_height = 0;
    QPen m_pen;
    uint32_t m_brushColor = 0xFFFFFF;
    uint8_t m_brushStyle = 0;
    QRect m_clip;
    QString m_fontName = QStringLiteral("Arial");
    uint8_t m_fontStyle = 0;
    uint32_t m_fontColor = 0;
    int32_t m_fontSize = 10;
    int32_t m_fontAngle = 0;
    double m_widthScale = 1.0;
    // The font texts are drawn with and its ascent, made when a text needs them after the font
    // settings changed; the font and colour the painter holds.
    struct TTextFont {
        QFont Font;
        QFontMetrics Metrics;
        int32_t Ascent = 0;
    };
    std::optional<TTextFont> m_textFont;
    std::optional<QFont> m_painterFont;
    std::optional<QColor> m_painterColor;
    std::optional<QRect> m_painterClip;
    // What the painter holds between the other calls: the pen the lines set last, its first
    // font. A picture is played with them, as if no text had been drawn.
    QPen m_restPen;
    QFont m_restFont;
};

} // namespace vantu::testing

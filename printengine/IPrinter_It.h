#pragma once

#include "platform/com/Interface.h"

#include <QByteArray>
#include <QRect>
#include <QString>
#include <QStringList>
#include <cstdint>

class QImage;

namespace vantu {

// Font style bits of the printer's current font.
enum TPrinterFontStyle : uint8_t {
    fsPrnBold = 1,
    fsPrnItalic = 2,
    fsPrnUnderline = 4,
    fsPrnStrikeOut = 8,
};

// Brush description handed to SetPenPattern: style, colour (0x00BBGGRR) and hatch.
struct TLogBrush {
    uint32_t Style = 0;
    uint32_t Color = 0;
    intptr_t Hatch = 0;
};

// What the Windows printer object and the printer-native object have in common. The main
// program's printer holder keeps one of them; glyphs, the text engine and the format painter
// query and draw through it.
class IPrinter_ItGe : public IInterface {
public:
    // The system never asks for this base by identifier; it has one only because every
    // interface here declares one.
    VANTU_INTERFACE(IPrinter_ItGe, IInterface, "{5E8A1C1D-7F2B-4E0A-9C61-3B2D4A6F1E01}");

    // True for the Windows printer object, false for the printer-native object.
    virtual bool CanPrint() = 0;
    // Logical pixels per inch of the current printer.
    virtual int32_t LOGPIXELSX() = 0;
    virtual int32_t LOGPIXELSY() = 0;
    virtual int32_t HORZRES() = 0;
    virtual int32_t VERTRES() = 0;
    virtual int32_t PHYSICALOFFSETX() = 0;
    virtual int32_t PHYSICALOFFSETY() = 0;
    // True when Name is driven through a printer-language driver.
    virtual bool IsNativePrinter(const QString& Name) = 0;
    virtual QString GetPrinterName() = 0;
    virtual QStringList GetPrinters() = 0;
    // A name the object does not know leaves the selection unchanged.
    virtual void SetPrinterName(const QString& Name) = 0;
    // The printer's own fonts.
    virtual void GetFontNames(QStringList& Strings) = 0;
    virtual void GetFontSizes(const QString& FontName, QStringList& Strings, bool IsTrueType) = 0;
    // One line per style: a code digit (0 normal, 1 bold, 2 italic, 3 bold italic), then
    // the style name.
    virtual void GetFontStyles(const QString& FontName, QStringList& Strings) = 0;
    // The metrics of one of the printer's fonts, found by its name; values the printer does
    // not know keep what the caller put in them.
    virtual void GetFontMetrics(const QString& FontName, double& Width, int32_t& Size,
                                int32_t& Resolution, double& Scale, int32_t& Weight) = 0;
    virtual void GetFontPitch(const QByteArray& FontName, uint8_t& PitchAndFamily) = 0;
    virtual void SetFontName(const QString& Name) = 0;
    virtual void SetFontStyle(uint8_t Style) = 0; // TPrinterFontStyle bits
    virtual void SetFontColor(uint32_t Color) = 0;
    virtual void SetFontSize(int32_t Size) = 0;
    virtual void SetFontCharset(uint8_t Charset) = 0;
    virtual void SetFontAngle(int32_t Angle) = 0; // degrees
    // Horizontal scale of the current font, 1.0 for its natural width.
    virtual void SetFontWidthScale(double Scale) = 0;
    // In printer pixels, in the current font.
    virtual int32_t TextHeight(const QString& Text) = 0;
    virtual int32_t TextWidth(const QString& Text) = 0;
};

// The Windows printer object: a system printer drawn on through its canvas.
class IPrinter_It : public IPrinter_ItGe {
public:
    VANTU_INTERFACE(IPrinter_It, IPrinter_ItGe, "{9EE370F1-A5A2-4F6B-8001-4C8B0D11B3C2}");

    virtual void SetPenPattern(uint32_t Style, uint32_t Width, const TLogBrush& Brush,
                               uint32_t Count, const uint32_t* Styles) = 0;
    virtual void SetBrushStyle(uint8_t Style) = 0;
    virtual void SetBrushColor(uint32_t Color) = 0;
    virtual void SetClipRect(int32_t X1, int32_t Y1, int32_t X2, int32_t Y2) = 0;
    virtual void FillRect(const QRect& Rect) = 0;
    virtual void TextOutW(int32_t X, int32_t Y, const QString& Text) = 0;
    // Transparent background, clipped to the rectangle of SetClipRect.
    virtual void ExtTextOut(int32_t X, int32_t Y, const QString& Text) = 0;
    // The current font size / 6 + 4, rounded.
    virtual int32_t GetFontSize(const QString& Text) = 0;
    // The height of Text less the current font's ascent.
    virtual int32_t TextHeightMetric(const QString& Text) = 0;
    // Makes the rounded rectangle the clipping shape of the page; draws nothing.
    virtual void RoundRect(double X1, double Y1, double X2, double Y2, double RadiusX,
                           double RadiusY) = 0;
    virtual void StretchDraw(int32_t X1, int32_t Y1, int32_t X2, int32_t Y2,
                             const QImage& Graphic) = 0;
};

// The printer-native object, for printers driven through a printer-language driver.
class IPrinterNative_It : public IPrinter_ItGe {
public:
    VANTU_INTERFACE(IPrinterNative_It, IPrinter_ItGe, "{FA901382-C1EE-417F-AE43-D1791D351146}");

    // Whether the driver prints this symbology itself.
    virtual bool IsBarcodeTypeSupported(int32_t SymbologyCode) = 0;
};

inline constexpr TGUID CLASS_Printer = TGUID::literal("{B5F69A8F-902E-4EC8-934D-9F6CAA8EE511}");
inline constexpr TGUID CLASS_PrinterNative =
    TGUID::literal("{8ADDE31A-ED81-4A71-98BB-CE95B306503B}");

} // namespace vantu

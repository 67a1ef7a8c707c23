#pragma once

#include "platform/com/Interface.h"

#include <QByteArray>
#include <QPolygon>
#include <QRect>
#include <QString>
#include <QStringList>
#include <QtGui/qwindowdefs.h>
#include <cstdint>

class QImage;
class QPicture;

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

// What every printer object of the print engine serves: the Windows printer object, the
// printer-native object and the preview printer. The main program's printer holder keeps one
// of them; the page loop, glyphs, the text engine and the format painter print through it
// without knowing which kind it is. Operations are listed in the order of their slots (3 to
// 59); slot 51 is reserved.
class IPrinter_ItGe : public IInterface {
public:
    // The system never asks for this base by identifier; it has one only because every
    // interface here declares one.
    VANTU_INTERFACE(IPrinter_ItGe, IInterface, "{5E8A1C1D-7F2B-4E0A-9C61-3B2D4A6F1E01}");

    // Copies the file unchanged to the printer as one raw job; true when the printer took
    // every byte.
    virtual bool SendFileToPrinter(const QString& FileName) = 0;
    virtual void PrinterSetupDialog(WId Owner) = 0;
    virtual void PrinterPropertiesDialog(WId Owner) = 0;
    // A job: BeginDoc, pages separated by NewPage, then EndDoc or Abort. Each answers false
    // when the printer refused it; the job is over then.
    virtual bool BeginDoc(const QString& Title) = 0;
    // True for the Windows printer object and the preview, false for the printer-native one.
    virtual bool CanPrint() = 0;
    virtual bool EndDoc() = 0;
    virtual bool NewPage() = 0;
    virtual bool Abort() = 0;
    // Device capabilities: resolution in dots per inch, sizes in tenths of a millimetre,
    // the rest in device pixels; GetNumColors is 2 for a two-colour device, -1 for more than
    // 256 colours.
    virtual int32_t GetLogPixelsX() = 0;
    virtual int32_t GetLogPixelsY() = 0;
    virtual int32_t GetHorzSize() = 0;
    virtual int32_t GetVertSize() = 0;
    virtual int32_t GetHorzRes() = 0;
    virtual int32_t GetVertRes() = 0;
    virtual int32_t GetPhysicalOffsetX() = 0;
    virtual int32_t GetPhysicalOffsetY() = 0;
    virtual int32_t GetPhysicalWidth() = 0;
    virtual int32_t GetPhysicalHeight() = 0;
    virtual int32_t GetNumColors() = 0;
    // True when Name is driven through a printer-language driver.
    virtual bool IsNativePrinter(const QString& Name) = 0;
    virtual bool IsNativePrinterIndex(int32_t Index) = 0;
    virtual QString GetPrinterName() = 0;
    virtual QString GetPortName() = 0;
    virtual QStringList GetPrinters() = 0;
    virtual int32_t GetPrinterIndex() = 0;
    // A name the object does not know leaves the selection unchanged.
    virtual void SetPrinterName(const QString& Name) = 0;
    virtual void SetPrinterIndex(int32_t Index) = 0;
    virtual void SetCopies(int32_t Count) = 0;
    virtual void SetTitle(const QString& Title) = 0;
    // In tenths of a millimetre; applies from the next job.
    virtual void SetPaperSize(int32_t Width, int32_t Length) = 0;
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
    // The pitch and family of a font found by its name; unchanged for a font the printer lacks.
    virtual void GetFontPitch(const QString& FontName, uint8_t& PitchAndFamily) = 0;
    // In printer pixels, in the current font.
    virtual int32_t TextHeight(const QString& Text) = 0;
    virtual int32_t TextWidth(const QString& Text) = 0;
    virtual void SetFontName(const QString& Name) = 0;
    virtual void SetFontStyle(uint8_t Style) = 0; // TPrinterFontStyle bits
    virtual void SetFontColor(uint32_t Color) = 0;
    virtual void SetFontSize(int32_t Size) = 0;
    virtual void SetFontAngle(int32_t Angle) = 0; // degrees
    virtual void SetFontCharset(uint8_t Charset) = 0;
    // Horizontal scale of the current font, 1.0 for its natural width.
    virtual void SetFontWidthScale(double Scale) = 0;
    // The device settings of the printer Name changed outside (the main window calls this
    // DeviceModeChanged): the object reloads them, unless its own dialog just set them.
    virtual void RefreshPrinter(const QString& Name) = 0;
    virtual bool IsDuplex() = 0;
    virtual void SetLanguage(int32_t Language) = 0;
    // The job's information record (IInfoP_It).
    virtual void SetJobInfo(IInterface* Info) = 0;
    // (slot 51 reserved)
    virtual int32_t GetCounterMode() = 0;
    virtual int32_t GetMaxQuantity() = 0;
    virtual int32_t GetCounterLimit() = 0;
    virtual bool IsBarCodeTypeSupported(uint16_t Kind) = 0;
    virtual bool IsBarCodeTypeAllowed(uint16_t Kind) = 0;
    // Between these two, every job's output goes into FileName instead of the printer.
    virtual void StartBufferFile(const QString& FileName) = 0;
    virtual void StopBufferFile() = 0;
    // True for the preview printer only; other parts of the system call it IsPreview.
    virtual bool QueryOption(int32_t Value) = 0;
};

// The Windows printer object: a system printer drawn on through its canvas. Its own
// operations are slots 60 to 82 (70 is reserved for the preview's label painting); slots 83
// to 88 repeat 52 to 56 and are served by those.
class IPrinter_It : public IPrinter_ItGe {
public:
    VANTU_INTERFACE(IPrinter_It, IPrinter_ItGe, "{9EE370F1-A5A2-4F6B-8001-4C8B0D11B3C2}");

    virtual void SetBrushColor(uint32_t Color) = 0;
    virtual void SetBrushStyle(uint8_t Style) = 0;
    virtual void SetPenStyle(uint8_t Style) = 0;
    virtual void SetPenColor(uint32_t Color) = 0;
    virtual void SetPenMode(uint8_t Mode) = 0;
    virtual void SetPenWidth(int32_t Width) = 0;
    // Pen style flags, width in printer dots, brush, and Count custom dash lengths.
    virtual void SetPenPattern(uint32_t Style, uint32_t Width, const TLogBrush& Brush,
                               uint32_t Count, const uint32_t* Styles) = 0;
    // The rectangle that clips ExtTextOut.
    virtual void SetClipRect(int32_t X1, int32_t Y1, int32_t X2, int32_t Y2) = 0;
    virtual void SetCopyMode(int32_t Mode) = 0;
    // Makes the rounded rectangle (printer dots) the clipping shape of the page; draws nothing.
    virtual void SetLabelRegion(double X1, double Y1, double X2, double Y2, double CornerWidth,
                                double CornerHeight) = 0;
    // Paints the label frame on the preview; the Windows printer paints nothing.
    virtual void PaintLabel() = 0;
    virtual void Polygon(const QPolygon& Points) = 0;
    virtual void Polyline(const QPolygon& Points) = 0;
    // Pictures with an alpha channel let what was drawn before show through.
    virtual void Draw(int32_t X, int32_t Y, const QImage& Picture) = 0;
    virtual void StretchDraw(int32_t X1, int32_t Y1, int32_t X2, int32_t Y2,
                             const QImage& Graphic) = 0;
    // Plays the recorded drawing into the rectangle; non-zero when it was played.
    virtual int32_t PlayMetafile(int32_t X1, int32_t Y1, int32_t X2, int32_t Y2,
                                 const QPicture& Metafile) = 0;
    virtual void TextOut(int32_t X, int32_t Y, const QString& Text) = 0;
    virtual void CopyRect(const QRect& Dest, const QRect& Source) = 0;
    virtual void FillRect(const QRect& Rect) = 0;
    // Transparent background, clipped to the rectangle of SetClipRect.
    virtual void ExtTextOut(int32_t X, int32_t Y, const QString& Text) = 0;
    // Transparent background, not clipped.
    virtual void TextOutW(int32_t X, int32_t Y, const QString& Text) = 0;
    // The current font size / 6 + 4, rounded (Value is not used).
    virtual int32_t GetTextOffset(const QString& Value) = 0;
    // The height of Text less the current font's ascent.
    virtual int32_t GetTextDescent(const QString& Text) = 0;
};

// The printer-native object, for printers driven through a printer-language driver: the
// driver of the printer's family turns each label object into printer commands, and the end of
// a document sends the command file raw to the printer or appends it to a file. Its own
// operations are slots 60 to 79 (70 is reserved).
class IPrinterNative_It : public IPrinter_ItGe {
public:
    VANTU_INTERFACE(IPrinterNative_It, IPrinter_ItGe, "{FA901382-C1EE-417F-AE43-D1791D351146}");

    virtual int32_t GetPrinterNumber() = 0;
    // The driver's model name of the current printer.
    virtual QString GetDriverModelName() = 0;
    // The print elements of one label object (IPrintText_It ... with their IFieldHeader_It)
    // as the main program made them; the driver's answer, -1 when the object was refused.
    virtual int32_t PrintText(IInterface* Element, IInterface* Header) = 0;
    virtual int32_t PrintBarCode(IInterface* Element, IInterface* Header) = 0;
    virtual int32_t PrintLine(IInterface* Element, IInterface* Header) = 0;
    virtual int32_t PrintBox(IInterface* Element, IInterface* Header) = 0;
    virtual int32_t PrintRoundBox(IInterface* Element, IInterface* Header) = 0;
    virtual int32_t PrintEllipse(IInterface* Element, IInterface* Header) = 0;
    // A picture sent inverted (black and white swapped), and one sent as it is.
    virtual int32_t PrintBitmap(IInterface* Element, IInterface* Header) = 0;
    virtual int32_t PrintGraphic(IInterface* Element, IInterface* Header) = 0;
    virtual void Reserved70(const QString& Value) = 0;
    // The driver's model option, its low seven bits.
    virtual int32_t GetModelOption(int32_t A, uint8_t B) = 0;
    virtual int32_t GetTextOffsetX(int32_t Size, const QString& FontName) = 0;
    virtual int32_t GetTextOffsetY(int32_t Size, const QString& FontName) = 0;
    // 74 to 77 and 79 answer as IsBarCodeTypeSupported, GetCounterMode, GetCounterLimit,
    // GetMaxQuantity and IsBarCodeTypeAllowed.
    virtual bool IsBarCodeTypeSupported74(uint16_t Kind) = 0;
    virtual int32_t GetCounterMode75() = 0;
    virtual int32_t GetCounterLimit76() = 0;
    virtual int32_t GetMaxQuantity77() = 0;
    virtual bool IsBarCodeTypeNative(uint16_t Kind) = 0;
    virtual bool IsBarCodeTypeAllowed79(uint16_t Kind) = 0;
};

inline constexpr TGUID CLASS_Printer = TGUID::literal("{B5F69A8F-902E-4EC8-934D-9F6CAA8EE511}");
inline constexpr TGUID CLASS_PrinterNative =
    TGUID::literal("{8ADDE31A-ED81-4A71-98BB-CE95B306503B}");

} // namespace vantu

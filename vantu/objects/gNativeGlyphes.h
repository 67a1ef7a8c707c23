#pragma once

#include "common/VantuInterface.h"
#include "printengine/IInfoP_It.h"
#include "vantu/automation/IPrintElements.h"
#include "vantu/document/gMonoGlyph.h"

#include <QImage>

// The printer-native objects: for a label printed through a printer-language driver, each
// object of the label is wrapped in one of these, which turns its geometry into printer dots
// and hands the native printer one print element with a field header. Texts in a printer font,
// barcodes the printer draws, lines and boxes go as native commands; anything else as a picture
// drawn at the printer's resolution. Ellipses and stripes print nothing.
namespace vantu::objects {

using document::TDoubleRect;
using document::TGlyph_Ge;
using document::TViewData;

class TNativeGlyphes : public document::TMonoGlyph {
public:
    TNativeGlyphes(TGlyph_Ge* Glyph, IInfoP_It* Info);

    double GetHeight() const override;
    double GetWidth() const override;
    // A native object never draws on a canvas: it prints through the native printer of the
    // printer holder.
    void Print(IPrinter_It&, TViewData&) override {}
    void PrintTo(IPrinter_It&, TViewData&) override {}
    // Nothing when the object is disabled; PrintTo when it is visible.
    virtual void Print(TPrinterVar& Printer, TViewData& View);
    // The header, then (in the kinds that print) the element and the printer's call.
    virtual void PrintTo(TPrinterVar& Printer, TViewData& View);
    virtual void SetFieldIndex(uint16_t Index) { FieldIndex = Index; }
    // Origin, far corner, variable names and colour from the data.
    virtual void PrepareFromData();

    ComPtr<IInfoP_It> JobInfo;
    ComPtr<IFieldHeader_It> Header;
    QPoint PrinterDpi;
    uint16_t ElementKind = 0;
    QString VariableNames;
    TDoublePoint Origin;
    TDoubleRect Bounds;
    int32_t Colour = 0;
    int32_t ElementAngle = 0;
    uint16_t FieldIndex = 0;

protected:
    IPrinterNative_It* nativePrinter(TPrinterVar& Printer) const;
    // The header filled with every document point turned into printer dots by View.
    void fillHeader(TViewData& View);
    QPoint dots(const TViewData& View, const TDoublePoint& P) const;
    // The object's box turned by its angle about its centre, its width W and height H given in
    // document units: origin and far corner.
    void rotatedBounds(double W, double H);
    // The object drawn at the printer's resolution into a picture the size of its box, turned
    // by its angle (Picture); false when nothing could be drawn.
    bool renderToBitmap(QImage& Picture);
    // The printer-counter values split off a merged value: "value", then three parts, each
    // after the separator F0 F1 F2.
    QString splitCounters(const QString& Value, uint16_t& C1, int32_t& C2, int32_t& C3) const;
};

class TNativeRect : public TNativeGlyphes {
public:
    TNativeRect(TGlyph_Ge* Glyph, IInfoP_It* Info);
    void PrepareFromData() override;
    void PrintTo(TPrinterVar& Printer, TViewData& View) override;
    using TNativeGlyphes::PrintTo;

    ComPtr<IPrintBox_It> Element;
    TDoublePoint FarCorner;
    TDoublePoint SecondPoint;
    uint8_t Flag = 0;
    bool Filled = false;
    int32_t PenWidthDots = 0;
};

class TNativeLine : public TNativeGlyphes {
public:
    TNativeLine(TGlyph_Ge* Glyph, IInfoP_It* Info);
    void PrepareFromData() override;
    void PrintTo(TPrinterVar& Printer, TViewData& View) override;
    using TNativeGlyphes::PrintTo;

    ComPtr<IPrintLine_It> Element;
    double PixelsPerDot = 0;
    TDoublePoint EndPoint;
    int32_t Direction = 0;
    int32_t Thickness = 0;
};

class TNativeText : public TNativeGlyphes {
public:
    TNativeText(TGlyph_Ge* Glyph, IInfoP_It* Info);
    void PrepareFromData() override;
    void PrintTo(TPrinterVar& Printer, TViewData& View) override;
    using TNativeGlyphes::PrintTo;
    void MergeVariableValue(const QString& Value) override;

    ComPtr<IPrintText_It> TextElement;
    ComPtr<IPrintBitmap_It> BitmapElement;
    bool PrinterFont = false;
    QString FontName;
    int32_t FontSize = 0;
    int32_t CharSpacing = 0;
    uint16_t Counter1 = 0;
    int32_t Counter2 = 0;
    int32_t Counter3 = 0;
    double ScaleX = 1;
    double ScaleY = 1;
    QImage WorkBuffer;
};

class TNativeBarCode : public TNativeGlyphes {
public:
    TNativeBarCode(TGlyph_Ge* Glyph, IInfoP_It* Info);
    double GetWidth() const override;
    void PrepareFromData() override;
    void PrintTo(TPrinterVar& Printer, TViewData& View) override;
    using TNativeGlyphes::PrintTo;
    void MergeVariableValue(const QString& Value) override;

    ComPtr<IPrintBarCode_It> BarcodeElement;
    ComPtr<IPrintBitmap_It> BitmapElement;
    bool Native = false;
    uint16_t SymbologyCode = 0;
    int16_t Option = -1;
    double WideRatio = 0;
    uint16_t NarrowBar = 0;
    uint16_t WideBar = 0;
    int32_t BarHeight = 0;
    int32_t GuardHeight = 0;
    int32_t ShowReadableText = 0;
    uint16_t Counter1 = 0;
    int32_t Counter2 = 0;
    int32_t Counter3 = 0;
    QImage Picture;
};

class TNativeBitmap : public TNativeGlyphes {
public:
    TNativeBitmap(TGlyph_Ge* Glyph, IInfoP_It* Info);
    void PrepareFromData() override;
    void PrintTo(TPrinterVar& Printer, TViewData& View) override;
    using TNativeGlyphes::PrintTo;

    ComPtr<IPrintBitmap_It> Element;
    QImage WorkBitmap;
};

class TNativeBarCode2D : public TNativeGlyphes {
public:
    TNativeBarCode2D(TGlyph_Ge* Glyph, IInfoP_It* Info);
    double GetHeight() const override;
    double GetWidth() const override;
    void PrepareFromData() override;
    void PrintTo(TPrinterVar& Printer, TViewData& View) override;
    using TNativeGlyphes::PrintTo;

    ComPtr<IPrintBitmap_It> Element;
    QImage Picture;
};

class TNativeObjectFactory {
public:
    // The native object of the glyph under any decorators, created over Glyph as received.
    TNativeGlyphes* CreateNativeObject(TGlyph_Ge* Glyph, IInfoP_It* Info);
};

// The separator between a value and its printer-counter values.
QString CounterSeparator();

} // namespace vantu::objects

#pragma once

#include "platform/numeric/Rounding.h"
#include "printengine/CanvasTools.h"

// The font, pen and brush settings of a printer object that draws on a canvas: each goes
// into the object's canvas tools. Base is the component class, Derived gives tools().
namespace vantu::printengine {

template <class Base, class Derived> class TCanvasToolSetters : public Base {
public:
    void SetFontName(const QString& Name) override { canvasTools().FontName = Name; }
    void SetFontStyle(uint8_t Style) override { canvasTools().FontStyle = Style; }
    void SetFontColor(uint32_t Color) override { canvasTools().FontColor = Color; }
    void SetFontSize(int32_t Size) override { canvasTools().FontSize = Size; }
    void SetFontAngle(int32_t Angle) override { canvasTools().FontAngle = Angle; }
    void SetFontCharset(uint8_t Charset) override { canvasTools().FontCharset = Charset; }
    void SetFontWidthScale(double Scale) override { canvasTools().FontWidthScale = Scale; }
    void SetBrushStyle(uint8_t Style) override { canvasTools().BrushStyle = Style; }
    void SetPenStyle(uint8_t Style) override { canvasTools().PenStyle = Style; }
    void SetPenColor(uint32_t Color) override { canvasTools().PenColor = Color; }
    void SetPenMode(uint8_t Mode) override { canvasTools().PenMode = Mode; }
    void SetPenWidth(int32_t Width) override { canvasTools().PenWidth = Width; }
    void SetPenPattern(uint32_t Style, uint32_t Width, const TLogBrush& Brush, uint32_t Count,
                       const uint32_t* Styles) override {
        canvasTools().SetPenPattern(Style, Width, Brush, Count, Styles);
    }
    void SetCopyMode(int32_t Mode) override { canvasTools().CopyMode = Mode; }
    // Scalable fonts only: the standard sizes and the four styles.
    void GetFontSizes(const QString&, QStringList& Strings, bool) override {
        Strings = standardFontSizes();
    }
    void GetFontStyles(const QString&, QStringList& Strings) override {
        Strings = scalableFontStyles();
    }
    // The current font size / 6 + 4, rounded.
    int32_t GetTextOffset(const QString&) override {
        return static_cast<int32_t>(RoundHalfEven(canvasTools().FontSize / 6.0 + 4));
    }

private:
    TCanvasTools& canvasTools() { return static_cast<Derived*>(this)->tools(); }
};

} // namespace vantu::printengine

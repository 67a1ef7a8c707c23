#pragma once

#include "platform/numeric/Rounding.h"
#include "printengine/CanvasTools.h"

// The font, pen and brush settings of a printer object that draws on a canvas: each goes
// into the object's canvas tools. Base is the component class, Derived gives Tools().
namespace vantu::printengine {

template <class Base, class Derived> class TCanvasToolSetters : public Base {
public:
    void SetFontName(const QString& Name) override { tools().FontName = Name; }
    void SetFontStyle(uint8_t Style) override { tools().FontStyle = Style; }
    void SetFontColor(uint32_t Color) override { tools().FontColor = Color; }
    void SetFontSize(int32_t Size) override { tools().FontSize = Size; }
    void SetFontAngle(int32_t Angle) override { tools().FontAngle = Angle; }
    void SetFontCharset(uint8_t Charset) override { tools().FontCharset = Charset; }
    void SetFontWidthScale(double Scale) override { tools().FontWidthScale = Scale; }
    void SetBrushStyle(uint8_t Style) override { tools().BrushStyle = Style; }
    void SetPenStyle(uint8_t Style) override { tools().PenStyle = Style; }
    void SetPenColor(uint32_t Color) override { tools().PenColor = Color; }
    void SetPenMode(uint8_t Mode) override { tools().PenMode = Mode; }
    void SetPenWidth(int32_t Width) override { tools().PenWidth = Width; }
    void SetPenPattern(uint32_t Style, uint32_t Width, const TLogBrush& Brush, uint32_t Count,
                       const uint32_t* Styles) override {
        tools().SetPenPattern(Style, Width, Brush, Count, Styles);
    }
    void SetCopyMode(int32_t Mode) override { tools().CopyMode = Mode; }
    // Scalable fonts only: the standard sizes and the four styles.
    void GetFontSizes(const QString&, QStringList& Strings, bool) override {
        Strings = StandardFontSizes();
    }
    void GetFontStyles(const QString&, QStringList& Strings) override {
        Strings = ScalableFontStyles();
    }
    // The current font size / 6 + 4, rounded.
    int32_t GetTextOffset(const QString&) override {
        return static_cast<int32_t>(RoundHalfEven(tools().FontSize / 6.0 + 4));
    }

private:
    TCanvasTools& tools() { return static_cast<Derived*>(this)->Tools(); }
};

} // namespace vantu::printengine

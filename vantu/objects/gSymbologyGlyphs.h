#pragma once

#include "vantu/objects/gBarCodeGlyph.h"

// The symbologies the plain barcode glyph cannot draw alone: Postnet's bars of two heights,
// RSS-14 stacked's rows, GS1-128's bracketed print values and ITF-14's bearer frame.
namespace vantu::objects {

// Three rows stretched together over the bar height; no guard row.
class TPostNetGlyph : public TBarCodeGlyph {
public:
    using TBarCodeGlyph::TBarCodeGlyph;
    void BuildPattern() override;
    void CopyPatternRow(QImage& Dest, const QImage& Source, int32_t ViewAngle, int32_t N,
                        int32_t Row) override;
    // The stored width at the glyph's own resolution, not computed again.
    double GetSymbolWidth() override;
};

// The stacked rows with the data's separator height, stretched together over the bar height.
class TRSS14StackedGlyph : public TBarCodeGlyph {
public:
    using TBarCodeGlyph::TBarCodeGlyph;
    void BuildPattern() override;
    void CopyPatternRow(QImage& Dest, const QImage& Source, int32_t ViewAngle, int32_t N,
                        int32_t Row) override;
};

// Print values in bracketed form are encoded with the function character.
class TEAN128Glyph : public TBarCodeGlyph {
public:
    using TBarCodeGlyph::TBarCodeGlyph;
    void SetVariableValue(const QString& Value) override;
};

// A bearer frame 1.9 mm thick around the bars, leaving out a docked text.
class TITF14Glyph : public TBarCodeGlyph {
public:
    using TBarCodeGlyph::TBarCodeGlyph;
    void Draw(QPainter& Canvas, TViewData& View) override;
    void PrintTo(IPrinter_It& Printer, TViewData& View) override;
};

// The bearer thickness in dots or pixels at a resolution (1.9 mm).
int32_t BearerThickness(double DotsPerInch);

} // namespace vantu::objects

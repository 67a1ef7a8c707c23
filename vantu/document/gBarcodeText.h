#pragma once

#include "vantu/document/gBarCodeData.h"
#include "vantu/document/gText_Ge.h"

// The readable text of a linear barcode drawn under or beside its bars: a text glyph over the
// barcode's readable text data that keeps only its own part of the text (the whole, the main
// symbol's or the add-on's) and can turn about the centre of the symbol.
namespace vantu::document {

class TBarcodeText : public TText_Ge {
public:
    // Which text the glyph shows: 0 the whole text, 1 and 2 the main symbol's, 3 and 4 the
    // add-on's.
    TBarcodeText(TTextFactory* Factory, uint8_t APart, TBarCodeData& BarCodeData);

    void SetRotationCentre(const TDoublePoint& Centre);
    // A docked text is laid out in the symbol's frame, turned about its centre.
    void SetFrame(const TDoublePoint& Centre) { SetRotationCentre(Centre); }
    // The cap of the font size on the context, and whether it applies.
    void SetMaxFontSize(int32_t Value) { Context->MaxFontSize = Value; }
    void SetLimitFontSize(bool Value) { Context->LimitFontSize = Value; }
    // The character widths of a readable-text layout.
    void SetCharWidths(const ReadableTextLayout& Widths, double Factor);
    void DrawText(QPainter& Canvas, TViewData& View);

    void AdjustShape() override;
    void ApplyDataFont(TTextData& AData) override;
    void UpdateFieldMarker(TTextData&) override {}
    QString FilterText(const QString& Row) const override;
    void MeasureText() override;

    uint8_t Part = 0;
    TBarcodeClass TextSymbology = nullptr;
    uint8_t TextCheckDigit = ckdNone;
    bool CentreMode = false;
    TDoublePoint RotationCentre{0, 0};

private:
    double pendingWidth();
};

// Puts a text glyph's layout state back to what a barcode's readable text starts from.
void ResetBarcodeTextLayout(TText_Ge& Text);

} // namespace vantu::document

#include "vantu/document/gBarcodeText.h"

#include "vantu/document/gMonoGlyph.h"

#include <cmath>

namespace vantu::document {

namespace {
TBarcodeClass classOfPart(uint8_t part, const TBarCodeData& data) {
    return (part == 3 || part == 4) ? data.AddOnSymbology : data.Symbology;
}
} // namespace

TBarcodeText::TBarcodeText(TTextFactory* Factory, uint8_t APart, TBarCodeData& BarCodeData)
    : TText_Ge(Factory, &BarCodeData.GetReadableTextData()), Part(APart),
      TextSymbology(classOfPart(APart, BarCodeData)),
      TextCheckDigit((APart == 3 || APart == 4) ? uint8_t(ckdNone)
                                                : uint8_t(BarCodeData.CheckDigit)) {}

void TBarcodeText::SetRotationCentre(const TDoublePoint& Centre) {
    RotationCentre = Centre;
    CentreMode = true;
}

// The row's start character takes the first advance (the offset of the first character), so
// every character of the text, the last one included, has its own advance.
void TBarcodeText::SetCharWidths(const ReadableTextLayout& Widths, double Factor) {
    if (!Context)
        return;
    Context->CharWidths.clear();
    for (int32_t i = 0; i < Context->CharCount(); ++i)
        Context->CharWidths.push_back(
            i < static_cast<int32_t>(Widths.size())
                ? static_cast<int32_t>(std::trunc(Widths[static_cast<size_t>(i)] * Factor))
                : 0);
}

void TBarcodeText::DrawText(QPainter& Canvas, TViewData& View) {
    if (Context)
        Context->NeedsLayout = true;
    Draw(Canvas, View);
}

// Turned with the bars, about the symbol's centre, rather than about its own.
void TBarcodeText::AdjustShape() {
    if (!CentreMode) {
        TText_Ge::AdjustShape();
        return;
    }
    if (ViewPoints.size() < 4)
        return;
    const TAffineMatrix M = RotationAboutPoint(RotationCentre, Angle);
    vantu::document::TransformPoints(ViewPoints, ViewPoints, M);
}

// The readable text has one font, from its first character to its last.
void TBarcodeText::ApplyDataFont(TTextData&) {
    if (Building || !Context || Context->CharCount() == 0)
        return;
    const int32_t saved = Context->CurrentChar;
    Context->CurrentChar = 0;
    Context->SetFontRange(RootFont, Context->CharCount());
    Context->CurrentChar = saved;
}

QString TBarcodeText::FilterText(const QString& Row) const {
    if (TextSymbology == nullptr)
        return Row;
    if (Part == 1 || Part == 2)
        return Row.left(TextSymbology->GetMaxLength() +
                        TBarcode::GetCheckDigitLength(TextCheckDigit) + 1);
    if (Part == 3 || Part == 4) {
        QString body = Row;
        if (body.startsWith(QChar(StartCharCode)))
            body.remove(0, 1);
        return QChar(StartCharCode) + body.right(TextSymbology->GetMaxLength());
    }
    return Row;
}

void TBarcodeText::MeasureText() {
    TText_Ge::MeasureText();
    if (!CentreMode && Autosize && Context && !Context->PendingText.isEmpty())
        Width += pendingWidth();
    if (Decorator) {
        Decorator->SetWidth(Width);
        Decorator->SetHeight(Height);
    }
    if (TTextData* d = TextData()) {
        d->Width = Width;
        d->Height = Height;
    }
}

// The pending characters in the font of the last character, or, when no font measures them, in
// the average width of the characters laid out.
double TBarcodeText::pendingWidth() {
    const QString& Pending = Context->PendingText;
    const int32_t Count = Context->CharCount();
    const TFont* Last = Count > 0 ? Context->FontAt(Count - 1) : RootFont;
    QSize Size;
    if (Last && TextFactory && TextFactory->Metrics().GetTextExtent(*Last, Pending, Size))
        return Size.width();
    return Count > 0 ? Width * Pending.size() / Count : 0.0;
}

void ResetBarcodeTextLayout(TText_Ge& Text) {
    Text.SetDecorator(nullptr);
    Text.SetZoom(1.0);
    Text.HAlign = 5;
    Text.Visible = true;
    Text.Disabled = false;
    Text.HasFieldMarker = false;
    Text.Autosize = false;
    Text.Width = 0;
    Text.Height = 0;
    Text.BuildLayout();
    Text.TextMatrix = IdentityMatrix;
    if (Text.TextData() != nullptr)
        Text.UpdateFromData(*Text.TextData());
    Text.GetContext().NeedsLayout = true;
}

} // namespace vantu::document

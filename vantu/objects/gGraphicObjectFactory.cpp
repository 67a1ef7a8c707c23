/*
 * Makes the live glyph for a piece of glyph data by its kind and lends it the pattern brushes. The
 * rescaling function uses a short-lived factory: it builds barcode glyphs under the old printer
 * resolution, puts the new one back and then notifies them. That resolution is program-wide state,
 * so the order of these steps decides what the glyphs see. The stripe function searches the sides
 * before it adds anything.
 */
#include "vantu/objects/gGraphicObjectFactory.h"

#include "common/ProgramState.h"
#include "vantu/document/gStripeData.h"
#include "vantu/objects/gStripe.h"

#include <QBitmap>
#include <QImage>
#include <QScopeGuard>

namespace vantu::objects {

using namespace document;

// The first row sets the width, so no row may be shorter than it; no rows give an empty image.
// Colour 1 is black because a bitmap paints its black pixels.
QBrush PatternBrush(const std::vector<const char*>& Rows) {
    const int H = static_cast<int>(Rows.size());
    const int W = H ? static_cast<int>(qstrlen(Rows[0])) : 0;
    QImage I(W, H, QImage::Format_Mono);
    I.setColor(0, qRgb(255, 255, 255));
    I.setColor(1, qRgb(0, 0, 0));
    I.fill(0);
    for (int y = 0; y < H; ++y)
        for (int x = 0; x < W; ++x)
            if (Rows[static_cast<size_t>(y)][x] == '1')
                I.setPixel(x, y, 1);
    return QBrush(QBitmap::fromImage(I));
}

TGraphicObjectFactory::TGraphicObjectFactory(TTextFactory* AFactory)
    : TextFactory(AFactory),
      // Diagonal lines rising to the right, every 4 pixels.
      EditBrush(PatternBrush({"00010001", "00100010", "01000100", "10001000", "00010001",
                              "00100010", "01000100", "10001000"})),
      // A sparse grid of dots.
      SelectionBrush(PatternBrush({"10001000", "00100010", "10001000", "00100010", "10001000",
                                   "00100010", "10001000", "00100010"})),
      // One dot every 3 pixels.
      MaskBrush(PatternBrush({"000", "010", "000"})) {}

TGeometricGlyph* TGraphicObjectFactory::CreateGlyph(TGlyphData_Ge* Data) {
    if (!Data)
        return nullptr;
    const TGlyphResources Resources{TextFactory, &EditBrush, &SelectionBrush};
    std::unique_ptr<TGeometricGlyph> G = Kinds.Create(*Data, Resources);
    if (!G)
        return nullptr;
    G->SetMaskBrush(&MaskBrush);
    return G.release();
}

void TakePrinterDots(const std::vector<TGlyphData_Ge*>& Data, const QPoint& From,
                     TTextFactory* TextFactory) {
    QPoint& Dots = programState().PrinterResolution;
    // Copied, since Dots refers to the program's own value, which is overwritten below.
    const QPoint To = Dots;
    if (Data.empty() || From == To)
        return;
    TZGlyphList Glyphs;
    const auto Free = qScopeGuard([&Glyphs] {
        for (TGlyph_Ge* G : Glyphs)
            delete G; // its decorators go with it
    });
    {
        // A glyph takes the program's printer's dots when it is made.
        const auto Restore = qScopeGuard([&Dots, To] { Dots = To; });
        Dots = From;
        TGraphicObjectFactory Factory(TextFactory);
        for (TGlyphData_Ge* D : Data) {
            // A change of printer rescales the barcodes alone.
            const auto Kind = static_cast<uint8_t>(D->GetKind() & 0x7F);
            if (Kind != gkBarcode && Kind != gkBarcode2D)
                continue;
            if (TGlyph_Ge* G = Factory.CreateGlyph(D))
                Glyphs.Add(G);
        }
    }
    // Sent after the inner block has put the new resolution back and before Free deletes the
    // glyphs.
    NotifyGlyphs(Glyphs, 28);
}

void TStripeFactory::AddStripe(const std::vector<TZGlyphList*>& Sides, TStripeData* Data) {
    for (const TZGlyphList* Side : Sides)
        if (Side)
            for (TGlyph_Ge* G : *Side)
                if (G->GetKind() == gkStripe)
                    return;
    // Index 1 is the back; with fewer than two sides nothing is added.
    if (Sides.size() > 1 && Sides[1] && Data)
        Sides[1]->Add(new TStripe(Data));
}

} // namespace vantu::objects

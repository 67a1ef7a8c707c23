#pragma once

#include "vantu/document/gGlyph_Ge.h"
#include "vantu/document/gStripeData.h"

#include <QString>

// The magnetic stripe on the back of a card: a dark band across the card in the designer and,
// on a Windows printer, the track contents written between the tags that a card printer's
// driver turns into encoding commands.
namespace vantu::objects {

using document::TDoubleRect;
using document::TGeometricGlyph;
using document::TGlyph_Ge;
using document::TViewData;

// The tags around each track and the font it is written in ("Macro Printer" settings).
struct TTrackTags {
    bool UseSame = false;
    QString Begin[3] = {QStringLiteral("~1%"), QStringLiteral("~2;"), QStringLiteral("~3;")};
    QString End[3] = {QStringLiteral("?"), QStringLiteral("?"), QStringLiteral("?")};
    QString Font[3] = {QStringLiteral("Arial"), QStringLiteral("Arial"), QStringLiteral("Arial")};

    static TTrackTags FromSettings();
};

// The character that ends each track's value in a print value.
inline constexpr char16_t TrackSeparator = 0x00FE;

class TStripe : public TGeometricGlyph {
public:
    explicit TStripe(document::TStripeData* AData);
    ~TStripe() override;

    void Draw(QPainter& Canvas, TViewData& View) override;
    void PrintTo(IPrinter_It& Printer, TViewData& View) override;
    TGlyph_Ge* CreateGrip() override;
    bool HitTest(double, double) override { return false; }
    bool IntersectsRect(const TDoubleRect&) override { return false; }
    void UpdateFromData(document::TGlyphData_Ge& AData) override;
    void MergeVariableValue(const QString& Value) override;
    QString GetVariableName() const override;
    void SetVariableValue(const QString& Value) override;
    void TransformShape() override;
    void BuildShape() override;
    void AdjustShape() override;

    // Writes the encoded tracks with Tags at (0, 30 x track).
    void PrintTracks(IPrinter_It& Printer, const TTrackTags& Tags);

    bool Encode[3] = {false, false, false};
    QString TrackData[3];
    QString Variable[3];
    QString MergedValue[3];
};

} // namespace vantu::objects

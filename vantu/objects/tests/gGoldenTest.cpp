// The drawn shapes as they look on a view: one sheet per kind with the same object at zoom 1
// and 2, turned by 90 degrees, on a view turned by 90 degrees, disabled and without fill,
// compared with golden pictures (aliased drawing, no text).
#include "ShapeFixtures.h"

#include "common/ProgramState.h"
#include "common/zConvert.h"
#include "vantu/document/gCercleData.h"
#include "vantu/document/gLineData.h"
#include "vantu/document/gRectData.h"
#include "vantu/document/gStripeData.h"
#include "vantu/objects/gCercle.h"
#include "vantu/objects/gLine.h"
#include "vantu/objects/gRectangle.h"
#include "vantu/objects/gStripe.h"

#include <gtest/gtest.h>

#include <QPainter>

#include <functional>
#include <memory>

using namespace vantu;
using namespace vantu::document;
using namespace vantu::objects;
using namespace vantu::objects::testing;

namespace {

constexpr int Cell = 180;

struct Variant {
    double Zoom;
    int32_t Angle;
    int16_t ViewAngle;
    bool Disabled;
    bool Transparent;
};
const Variant Variants[] = {
    {1, 0, 0, false, false},  {2, 0, 0, false, false}, {1, 90, 0, false, false},
    {1, 0, 90, false, false}, {1, 0, 0, true, false},  {1, 0, 0, false, true},
};

// Draws the object of Make, set up as each variant, into its own cell of one row.
QImage sheet(const std::function<std::unique_ptr<TGlyphData_Ge>()>& Make,
             const std::function<std::unique_ptr<TGeometricGlyph>(TGlyphData_Ge&)>& Glyph) {
    EnsureGuiApp();
    QImage I = Canvas(Cell * int(std::size(Variants)), Cell);
    QPainter P(&I);
    for (size_t k = 0; k < std::size(Variants); ++k) {
        const Variant& V = Variants[k];
        auto D = Make();
        D->Angle = V.Angle;
        D->Disabled = V.Disabled;
        D->Transparent = V.Transparent;
        auto G = Glyph(*D);
        // A view turned by 90 degrees sends the document's top edge to the cell's left.
        TViewData View = MakeView(V.Zoom, V.ViewAngle, double(Cell) * k + 10,
                                  V.ViewAngle == 90 ? Cell - 10 : 10);
        P.save();
        P.setClipRect(int(Cell * k), 0, Cell, Cell);
        G->Draw(P, View);
        P.restore();
    }
    return I;
}

template <class D> std::unique_ptr<TGlyphData_Ge> filled(double W, double H, int32_t Pen) {
    auto Data = D::CreateAt(10, 20);
    Data->Width = W;
    Data->Height = H;
    Data->PenWidth = Pen;
    Data->PenColor = 0x800000;
    Data->BrushColor = 0x40A0F0;
    return Data;
}

} // namespace

TEST(GoldenPictures, Rectangles) {
    const QImage I = sheet(
        [] { return filled<TRectData>(60, 30, 4); },
        [](TGlyphData_Ge& D) { return std::make_unique<TRectangle>(static_cast<TRectData*>(&D)); });
    EXPECT_TRUE(MatchesGolden(I, QStringLiteral("rectangles")));
}

TEST(GoldenPictures, Ellipses) {
    const QImage I = sheet(
        [] { return filled<TCercleData>(60, 30, 3); },
        [](TGlyphData_Ge& D) { return std::make_unique<TCercle>(static_cast<TCercleData*>(&D)); });
    EXPECT_TRUE(MatchesGolden(I, QStringLiteral("ellipses")));
}

TEST(GoldenPictures, Lines) {
    TScopedProgramState Scoped;
    programState().PrinterResolution = QPoint(96, 96);
    const QImage I = sheet(
        [] {
            auto D = TLineData::CreateAt(10, 50);
            D->XEnd = 70;
            D->YEnd = 20;
            D->Width = 60;
            D->Height = 30;
            D->PenWidth = 3;
            D->PenColor = 0x008000;
            return std::unique_ptr<TGlyphData_Ge>(std::move(D));
        },
        [](TGlyphData_Ge& D) { return std::make_unique<TLine>(static_cast<TLineData*>(&D)); });
    EXPECT_TRUE(MatchesGolden(I, QStringLiteral("lines")));
}

TEST(GoldenPictures, Stripes) {
    const QImage I = sheet(
        [] {
            auto D = TStripeData::CreateAt(0, 0);
            D->Width = 120;
            D->PenWidth = 1;
            D->PenColor = 0;
            return std::unique_ptr<TGlyphData_Ge>(std::move(D));
        },
        [](TGlyphData_Ge& D) { return std::make_unique<TStripe>(static_cast<TStripeData*>(&D)); });
    EXPECT_TRUE(MatchesGolden(I, QStringLiteral("stripes")));
}

// The table that makes the drawn glyph of a glyph data by its kind.
#include "ShapeFixtures.h"

#include "vantu/document/gBitmapData.h"
#include "vantu/document/gCercleData.h"
#include "vantu/document/gLineData.h"
#include "vantu/document/gRectData.h"
#include "vantu/document/gStripeData.h"
#include "vantu/document/gTextData.h"
#include "vantu/document/tests/FixedFontMetrics.h"
#include "vantu/objects/gBitmapFacade.h"
#include "vantu/objects/gCercle.h"
#include "vantu/objects/gGlyphKinds.h"
#include "vantu/objects/gLine.h"
#include "vantu/objects/gRectangle.h"
#include "vantu/objects/gStripe.h"
#include "vantu/objects/gText.h"

#include <gtest/gtest.h>

#include <functional>
#include <typeinfo>

using namespace vantu;
using namespace vantu::document;
using namespace vantu::objects;
using namespace vantu::objects::testing;

namespace {

// Data objects of each kind go through TGlyphKinds::Create, and the glyph that comes back is
// checked for its exact class, its data pointer and, for text, the shared resources. One
// rectangle's kind byte is then rewritten to try the lookup with odd kinds. Never is a maker whose
// address alone matters here: it is registered and compared by pointer, not run.
std::unique_ptr<TGeometricGlyph> Never(TGlyphData_Ge&, const TGlyphResources&) {
    return nullptr;
}

} // namespace

TEST(GlyphKinds, EachKindMakesItsGlyph) {
    EnsureGuiApp();
    vantu::document::testing::TFixedMetrics Metrics;
    TTextFactory Factory(&Metrics);
    const QBrush Edit(Qt::black, Qt::Dense4Pattern), Selection(Qt::black, Qt::Dense6Pattern);
    // Holds addresses of the locals above, so they must outlive the glyphs; a text glyph is
    // expected to carry these same addresses.
    const TGlyphResources Resources{&Factory, &Edit, &Selection};
    TGlyphKinds Kinds;

    auto Line = TLineData::CreateAt(1, 1);
    auto Rect = TRectData::CreateAt(1, 1);
    auto Ellipse = TCercleData::CreateAt(1, 1);
    auto Stripe = TStripeData::CreateAt(1, 1);
    auto Picture = TBitmapData::CreateAt(1, 1);
    auto Text = TTextData::CreateAt(1, 1);
    auto Bound = TTextData::CreateAt(1, 1);
    // A field name alone turns the kind into gkVariableText, so this case reaches TText through a
    // second table entry.
    Bound->DynamicsFieldName = "Field";
    ASSERT_EQ(Bound->GetKind(), gkVariableText);
    struct {
        TGlyphData_Ge* Data;
        const std::type_info& Class;
    } Cases[] = {
        {Line.get(), typeid(TLine)},
        {Rect.get(), typeid(TRectangle)},
        {Ellipse.get(), typeid(TCercle)},
        {Stripe.get(), typeid(TStripe)},
        {Picture.get(), typeid(TBitmapFacade)},
        {Text.get(), typeid(TText)},
        {Bound.get(), typeid(TText)},
    };
    for (const auto& C : Cases) {
        std::unique_ptr<TGeometricGlyph> G = Kinds.Create(*C.Data, Resources);
        ASSERT_NE(G, nullptr) << C.Class.name();
        // typeid gives the dynamic class, so a subclass would fail too. It needs an object, hence
        // the null check first.
        EXPECT_EQ(typeid(*G), C.Class);
        EXPECT_EQ(G->GetData(), C.Data);
        if (auto* T = dynamic_cast<TText*>(G.get())) {
            EXPECT_EQ(T->EditBrush, &Edit);
            EXPECT_EQ(T->SelectionBrush, &Selection);
            EXPECT_EQ(T->TextFactory, &Factory);
        }
    }

    // The eighth bit of the kind byte is not read.
    Rect->Kind = 0x84;
    // 0x84 without its top bit is 4, which still finds the rectangle's maker.
    EXPECT_NE(dynamic_cast<TRectangle*>(Kinds.Create(*Rect, Resources).get()), nullptr);
    // Kinds nobody registered make nothing, and nor does a kind over data of another class.
    for (uint8_t K : {0, 1, 2, 7, 11, 13, 14, 15, 17, 127}) {
        Rect->Kind = K;
        EXPECT_EQ(Kinds.Create(*Rect, Resources), nullptr) << int(K);
    }
    Rect->Kind = gkLine;
    // The maker has to check the data's class and refuse, since a rectangle's data read as a
    // line's would be a bad cast.
    EXPECT_EQ(Kinds.Create(*Rect, Resources), nullptr);

    // Another part of the program adds its own kinds, or replaces one.
    Kinds.Register(11, &Never);
    EXPECT_EQ(Kinds.Find(11), &Never);
    // 11 | 0x80 is 139, and Find reduces it to 11 again.
    EXPECT_EQ(Kinds.Find(11 | 0x80), &Never);
}

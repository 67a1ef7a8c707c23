// The typed glyph lists: bounding rectangle and the checked insertions of the selection.
#include "vantu/objects/gZGlyphList.h"
#include "vantu/document/gRectData.h"
#include "vantu/objects/gRGrip.h"
#include "vantu/objects/gRectangle.h"

#include <gtest/gtest.h>

#include <memory>

using namespace vantu;
using namespace vantu::document;
using namespace vantu::objects;

namespace {

// The glyphs are handed only the raw pointer, so the returned data must outlive them. With a pen
// width of 0 the outline adds nothing: rect(10, 20, 30, 40) spans 10,20 to 40,60.
std::unique_ptr<TRectData> rect(double X, double Y, double W, double H) {
    auto D = TRectData::CreateAt(X, Y);
    D->Width = W;
    D->Height = H;
    D->PenWidth = 0;
    return D;
}

} // namespace

TEST(GlyphLists, BoundingRectangleIsTheUnionWhateverTheOrder) {
    auto A = rect(10, 20, 30, 40), B = rect(0, 50, 5, 5), C = rect(15, 25, 5, 5);
    TRectangle GA(A.get()), GB(B.get()), GC(C.get());
    TZGlyphList Empty;
    // Starts at ones so that the zeros expected below prove the call writes its result for an
    // empty list too.
    TDoubleRect R{1, 1, 1, 1};
    Empty.GetBoundingRect(R);
    EXPECT_EQ(R, (TDoubleRect{0, 0, 0, 0}));
    TZSelGlyphList EmptySelection;
    EmptySelection.GetBoundingRect(R);
    EXPECT_EQ(R, (TDoubleRect{0, 0, 0, 0}));

    TZGlyphList One;
    One.Add(&GA);
    One.GetBoundingRect(R);
    EXPECT_EQ(R, (TDoubleRect{10, 20, 40, 60}));

    // The union takes left 0 from B and top 20, right 40 and bottom 60 from A.
    for (auto Order : {std::vector<TGlyph_Ge*>{&GA, &GB, &GC}, {&GC, &GB, &GA}, {&GB, &GC, &GA}}) {
        TZGlyphList L;
        for (TGlyph_Ge* G : Order)
            L.Add(G);
        L.GetBoundingRect(R);
        EXPECT_EQ(R, (TDoubleRect{0, 20, 40, 60})); // C nests inside A
    }
}

TEST(GlyphLists, SelectionHoldsGripsAndRefusesMissingGlyphs) {
    auto A = rect(10, 20, 30, 40);
    TRectangle G(A.get());
    TZSelGlyphList Sel;
    const int32_t I = Sel.AddGrip(&G);
    // The test deletes the grip itself; G stays on the stack.
    std::unique_ptr<TGlyph_Ge> Grip(Sel.GetItem(I));
    EXPECT_NE(Grip.get(), static_cast<TGlyph_Ge*>(&G));
    EXPECT_NE(dynamic_cast<TRGrip*>(Grip.get()), nullptr);
    EXPECT_EQ(Grip->GetRealGlyph(), &G);

    try {
        Sel.Add(nullptr);
        FAIL() << "no exception";
    } catch (const EVantuError& E) {
        EXPECT_STREQ(E.what(),
                     "Ce TObject n'est pas un TGlyph (TZSelGlyphList.Add : argument incorrect.");
    }
    EXPECT_THROW(Sel.AddGrip(nullptr), EVantuError);
    EXPECT_EQ(Sel.Count(), 1);
    // Both refused insertions left the count at 1, so index 1 is just past the end.
    EXPECT_THROW(Sel.GetItem(1), EListError);
    Grip.reset();
}

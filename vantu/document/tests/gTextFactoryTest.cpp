/*
 * Exercises the three things a text factory hands out: shared fonts, pooled characters, and the
 * rows built from those characters; it also covers the tree of font runs that refers to the fonts.
 * The factory tests build their own factory over fixed metrics, so widths don't depend on
 * installed fonts, and one adds a fake printer whose answers override the requested font. Fonts
 * are compared by address throughout, because sharing one object per description is the property
 * under test. The run tests need no factory: they build a tree, change fonts over character ranges
 * and compare the flattened runs.
 */
#include "vantu/document/gTextFactory.h"
#include "vantu/document/gFontNode.h"
#include "vantu/document/gTextEngine.h"

#include "FixedFontMetrics.h"

#include <gtest/gtest.h>

using namespace vantu::document;
using vantu::document::testing::TFixedMetrics;

namespace {

// Sets just the four fields the tests vary; the others keep what TFont's constructor gives them.
TFont Font(const QString& Name, int32_t Size, uint8_t Style = 0, int32_t Color = 0) {
    TFont F;
    F.Name = Name;
    F.Size = Size;
    F.Style = Style;
    F.Color = Color;
    return F;
}

TEST(FontCache, EqualDescriptionsShareOneFontWithAStableIndex) {
    TFixedMetrics Metrics;
    TTextFactory Factory(&Metrics);
    EXPECT_EQ(Factory.GetDefaultFont()->Name, "Arial");
    EXPECT_EQ(Factory.GetDefaultFont()->Size, 10);
    // The default font already holds index 0, so the first new description gets index 1 and the
    // count becomes 2.
    const TFont* A = Factory.GetFont(Font("Liberation Sans", 12, fsBold));
    EXPECT_EQ(Factory.GetFont(Font("Liberation Sans", 12, fsBold)), A);
    EXPECT_EQ(Factory.FontCount(), 2);
    // Letter case, colour and style each make another entry.
    EXPECT_NE(Factory.GetFont(Font("liberation sans", 12, fsBold)), A);
    EXPECT_NE(Factory.GetFont(Font("Liberation Sans", 12, fsBold, 0xFF)), A);
    EXPECT_NE(Factory.GetFont(Font("Liberation Sans", 12)), A);
    // The default, the first bold entry and the three variants above make 5, so the valid indexes
    // are 0 to 4.
    EXPECT_EQ(Factory.FontCount(), 5);
    EXPECT_EQ(Factory.IndexOfFont(*A), 1);
    EXPECT_EQ(Factory.GetFontByIndex(1), A);
    // An unknown description answers 0, which is also the default font's index, so 0 alone doesn't
    // tell a caller that the font was found.
    EXPECT_EQ(Factory.IndexOfFont(Font("Nothing", 3)), 0);
    EXPECT_EQ(Factory.GetFontByIndex(0), Factory.GetDefaultFont());
    // Index 5 is one past the last entry. The factory throws here, while the cache list below
    // answers the same index with the default font.
    try {
        Factory.GetFontByIndex(5);
        FAIL();
    } catch (const ETextFactoryError& E) {
        EXPECT_STREQ(E.what(), "Impossible de retrouver la fonte. Erreur d'index : 5 ?!");
    }
    EXPECT_THROW(Factory.GetFontByIndex(-1), ETextFactoryError);
    const TFontList& List = Factory.GetFontCacheList();
    EXPECT_EQ(List.Count(), 5);
    EXPECT_EQ(List.GetItems(5), Factory.GetDefaultFont());
    EXPECT_EQ(List.GetItems(-1), Factory.GetDefaultFont());
}

class FakePrinterFonts : public IPrinterFonts {
public:
    bool IsPrinterFont(const QString& Face) override { return Face == "Resident"; }
    // 0.0625 is a power of two, so 96 x 0.0625 gives exactly 6 with no rounding. The weight of 700
    // is what turns the font bold in the test below.
    bool GetFontMetrics(const QString&, int32_t, double& Width, int32_t& Weight) override {
        Width = 0.0625;
        Weight = 700;
        return true;
    }
    bool FontHasItalic(const QString&) override { return false; }
    // Names that don't start with Z share one family, so "Office" and "Office2" need no ratios
    // while "Office" and "Zebra" do.
    QString NativeFamily(const QString& Printer) override {
        return Printer.startsWith("Z") ? "ZPL" : "";
    }
    int32_t ResolutionY() override { return 203; }
    double FindFontWidth(const QString&, int32_t) override { return 5; }
};

TEST(FontCache, PrinterFontsTakeTheWidthAndWeightThePrinterReports) {
    TFixedMetrics Metrics;
    FakePrinterFonts Printer;
    TTextFactory Factory(&Metrics, &Printer);
    EXPECT_TRUE(Factory.IsPrinterFontName("Resident"));
    EXPECT_FALSE(Factory.IsPrinterFontName("Arial"));
    // Only italic is requested: bold comes from the reported weight, and italic is dropped because
    // the printer says the face has none.
    const TFont* F = Factory.GetFont(Font("Resident", 12, fsItalic));
    EXPECT_EQ(F->Width, 6); // 96 x 0.0625
    EXPECT_TRUE(F->HasStyle(fsBold));
    EXPECT_FALSE(F->HasStyle(fsItalic));

    TPrinterFontRatios Ratios;
    Factory.BuildPrinterFontRatios("Office", "Office2", Ratios);
    EXPECT_TRUE(Ratios.isEmpty()); // same family: nothing to adapt
    Factory.BuildPrinterFontRatios("Office", "Zebra", Ratios);
    ASSERT_TRUE(Ratios.contains("Resident"));
    // The 6 is the width the cached font got above, the 5 is what FindFontWidth answers for the
    // target printer.
    EXPECT_DOUBLE_EQ(Ratios["Resident"].WidthRatio, 6.0 / 5.0);
    // Both arguments are passed in and out. A face without an entry must leave them untouched, so
    // 0.5 and "Other" serve as marks.
    double Ratio = 0.5;
    QString Face = "Other";
    TTextFactory::LookUpPrinterFontRatio(Ratios, Ratio, Face);
    EXPECT_EQ(Ratio, 0.5);
    EXPECT_EQ(Face, "Other");
    Face = "Resident";
    TTextFactory::LookUpPrinterFontRatio(Ratios, Ratio, Face);
    EXPECT_DOUBLE_EQ(Ratio, 1.2);
}

TEST(CharacterPool, CharactersAreSharedAndCounted) {
    TFixedMetrics Metrics;
    TTextFactory Factory(&Metrics);
    TCharacter* A = Factory.GetCharacter(u'a');
    EXPECT_EQ(Factory.GetCharacter(u'a'), A);
    // Each GetCharacter adds a reference, so two calls need two releases; the character leaves the
    // pool only with the second.
    EXPECT_EQ(A->RefCount, 2);
    EXPECT_EQ(Factory.PoolSize(), 1);
    Factory.ReleaseCharacter(A);
    EXPECT_EQ(Factory.PoolSize(), 1);
    Factory.ReleaseCharacter(A);
    EXPECT_EQ(Factory.PoolSize(), 0);
    // A character of another pool is left alone.
    TTextFactory Other(&Metrics);
    TCharacter* B = Other.GetCharacter(u'b');
    Factory.ReleaseCharacter(B);
    EXPECT_EQ(B->RefCount, 1);
    // Rows take their start character from the pool and give everything back.
    {
        std::unique_ptr<TRow> Row = Factory.CreateRow();
        // The row takes over the reference obtained here. The start character stays in front of
        // position 0, hence a count of 2 after one insertion.
        Row->Insert(0, Factory.GetCharacter(u'x'));
        EXPECT_EQ(Row->CharCount(), 2);
        EXPECT_EQ(Row->Char(0)->Code, StartCharCode);
        EXPECT_EQ(Factory.PoolSize(), 2);
    }
    EXPECT_EQ(Factory.PoolSize(), 0);
}

// Flattens the tree into (font, length) pairs in text order, so a whole layout can be compared at
// once.
std::vector<std::pair<const TFont*, int32_t>> RunsOf(const TNode& Root) {
    std::vector<std::pair<const TFont*, int32_t>> Out;
    for (const auto& R : Root.Runs())
        Out.emplace_back(R.Font, R.Count);
    return Out;
}

TEST(FontRuns, SetFontCutsAndMergesRuns) {
    // The runs keep the addresses of these fonts, so the fonts are declared before the tree and
    // outlive it.
    const TFont P = Font("P", 10), Q = Font("Q", 10), R = Font("R", 10), S = Font("S", 10);
    using Runs = std::vector<std::pair<const TFont*, int32_t>>;

    auto Root = TNode::CreateRoot(&P);
    Root->AddToAll(10);
    // Arguments are start, length and font: characters 3 and 4 change, which cuts the run of 10
    // into 3, 2 and 5.
    Root->SetFont(3, 2, &Q);
    EXPECT_EQ(RunsOf(*Root), (Runs{{&P, 3}, {&Q, 2}, {&P, 5}}));
    EXPECT_EQ(Root->FontAt(4), &Q);
    EXPECT_EQ(Root->FontAt(5), &P);
    EXPECT_EQ(Root->FontAt(99), &P); // past the end: the root's font
    Root->SetFont(3, 2, &P);
    // With one font left everywhere the children disappear and the root itself carries the font.
    EXPECT_EQ(Root->ChildCount(), 0);
    EXPECT_EQ(Root->Font, &P);

    Root->SetFont(5, 5, &Q); // P 5, Q 5
    // The new range ends where the Q run starts, so the two join: 2 + 5 = 7.
    Root->SetFont(3, 2, &Q);
    EXPECT_EQ(RunsOf(*Root), (Runs{{&P, 3}, {&Q, 7}}));
    Root->SetFont(2, 8, &Q);
    EXPECT_EQ(RunsOf(*Root), (Runs{{&P, 2}, {&Q, 8}}));

    Root->SetFont(0, 3, &P);
    Root->SetFont(3, 2, &Q);
    Root->SetFont(5, 3, &R);
    Root->SetFont(8, 2, &P); // P 3, Q 2, R 3, P 2
    // Characters 3 to 7 cover the Q and R runs exactly, so both are replaced by one run of 5.
    Root->SetFont(3, 5, &S);
    EXPECT_EQ(RunsOf(*Root), (Runs{{&P, 3}, {&S, 5}, {&P, 2}}));
    EXPECT_EQ(Root->Child(1)->FirstIndex(), 3);
    // LastIndex is inclusive: 3 + 5 - 1 = 7.
    EXPECT_EQ(Root->Child(1)->LastIndex(), 7);
}

TEST(FontRuns, NormalizeFoldsEmptyAndEqualNeighbours) {
    const TFont P = Font("P", 10), Q = Font("Q", 10);
    auto Root = TNode::CreateRoot(&P);
    auto* A = TNode::Create(*Root); // appended, with the parent's font
    auto* B = TNode::Create(*Root);
    auto* C = TNode::Create(*Root);
    B->Font = C->Font = &Q;
    // An index past the last child inserts before the last child.
    auto* D = TNode::CreateAt(9, &Q, *Root);
    EXPECT_EQ(Root->Child(2), D);
    EXPECT_EQ(Root->Child(3), C);
    EXPECT_EQ(A->Font, &P);
    // AddToAll raises the count of the node and of its ancestors, so the root ends at 2 + 3 + 4 =
    // 9. D stays empty on purpose.
    A->AddToAll(2);
    B->AddToAll(3);
    C->AddToAll(4);
    EXPECT_EQ(Root->Count, 9);
    Root->Normalize();
    // The empty D goes away and B and C share font Q, which leaves P with 2 and Q with 3 + 4 = 7.
    EXPECT_EQ(Root->ChildCount(), 2);
    EXPECT_EQ(Root->Child(1)->Count, 7);
    // Deleting the first run's characters folds the tree back to one font.
    TNode* First = Root->FindLeaf(0);
    // Subtract while the leaf is still in the tree, so that the root's count drops from 9 to 7
    // along with it.
    First->SubtractFromAll(2);
    Root->RemoveChild(First);
    Root->Normalize();
    EXPECT_EQ(Root->ChildCount(), 0);
    EXPECT_EQ(Root->Font, &Q);
    EXPECT_EQ(Root->Count, 7);
}

} // namespace

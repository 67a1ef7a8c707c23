// The GS1-128 wizard's guided pages, walked page by page: routes, field checks, the elements
// each page appends, Back, and the barcode data that results, read by zint's GS1 parser.
#include "vantu/dialogs/gWizEAN128Pages.h"
#include "vantu/dialogs/gWizEAN128Model.h"

#include "ZintAccepts.h"
#include "platform/testing/Peer.h"

#include <gtest/gtest.h>

#include <set>

using namespace vantu;
using namespace vantu::dialogs;
using vantu::dialogs::testing::zintAccepts;

namespace {

// Walks the choice pages by their captions.
void choose(TGuidedWizard& W, std::initializer_list<const char*> Captions) {
    // Each caption is looked up on the page the wizard has reached by then, so captions must come
    // in route order. The empty caption that starts the routes here picks the welcome page's
    // unlabelled choice.
    for (const char* caption : Captions) {
        const auto choices = W.VisibleChoices(W.Page());
        const auto it = std::find_if(choices.begin(), choices.end(), [&](const TGuidedChoice& c) {
            return c.Caption == QString::fromUtf8(caption);
        });
        // A fatal assertion in a helper leaves only the helper: the calling test runs on from the
        // page where the walk stopped.
        ASSERT_NE(it, choices.end()) << caption;
        // Choice holds the position among the visible choices, so hidden ones must not be counted.
        W.Choice[W.Page()] = static_cast<int32_t>(it - choices.begin());
        W.Next();
    }
}

// Guided pages carry their own text and data, so the composition argument stays empty and
// MakeEAN128Result works from the strings alone.
TEAN128Result result(const TGuidedWizard& W) {
    return MakeEAN128Result(TEAN128Composition(), W.Symbology(), W.Composition().Text(),
                            W.Composition().Data());
}

TEST(GuidedPagesTest, FieldChecks) {
    struct Case {
        TFieldCheck Check;
        const char* Text;
        bool Passes;
    };
    using K = TFieldCheck;
    // An empty text passes even a fixed length; whether a required field is filled is decided when
    // the page is left. FixNFlou and FixANFlou want their first three characters as digits, and
    // only the latter takes letters after them. N7CP wants seven digits and refuses a leading 7,
    // because the first digit ends up in the AI. Dates are YYMMDD: day 00 passes but month 00 does
    // not, and 240229 passes because 2024 is a leap year.
    const Case cases[] = {
        {{K::NumFix, 14}, "0000000012345", false}, // 13 digits
        {{K::NumFix, 14}, "", true},
        {{K::NumFix, 14}, "00000000123457", true},
        {{K::NumFix, 14}, "0000000012345X", false},
        {{K::NumFlou, 0, 8}, "12345678", true},
        {{K::NumFlou, 0, 8}, "123456789", false},
        {{K::ANFlou, 0, 20}, "ABC-def 1", true},
        {{K::FixNFlou, 3, 9}, "250276", true},
        {{K::FixNFlou, 3, 9}, "25", false},
        {{K::FixNFlou, 3, 9}, "250A", false},
        {{K::FixANFlou, 3, 27}, "250ABC", true},
        {{K::FixANFlou, 3, 27}, "2X0ABC", false},
        {{K::N7CP, 0}, "3001250", true},
        {{K::N7CP, 0}, "7001250", false},
        {{K::N7CP, 0}, "300125", false},
        {{K::Indicator}, "8", true},
        {{K::Indicator}, "9", false},
        {{K::Date}, "240229", true},
        {{K::Date}, "240200", true},
        {{K::Date}, "241231", true},
        {{K::Date}, "240230", false},
        {{K::Date}, "240431", false},
        {{K::Date}, "241301", false},
        {{K::Date}, "240001", false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(FieldPasses(c.Check, c.Text), c.Passes) << c.Text;
}

TEST(GuidedPagesTest, TradeUnitComposesTwoPagesAndZintReadsIt) {
    TGuidedWizard w;
    choose(w, {"", "By Industry", "Agro and Food", "Fresh Produce", "Trade Unit (Box, Carton..)"});
    ASSERT_EQ(w.Page(), "TPTradeUnit");
    EXPECT_EQ(w.Next(), "TPTradeUnit"); // required fields empty: stays, appends nothing
    EXPECT_TRUE(w.Composition().Data().isEmpty());
    w.Field["edGTINTradeUnits"] = "0000000012345";
    w.Field["edBatchNbTradeUnits"] = "ABC";
    // The batch is valid by now; the GTIN still has 13 digits where 14 are needed.
    EXPECT_EQ(w.FailingField(), "edGTINTradeUnits");
    EXPECT_EQ(w.Next(), "TPTradeUnit");
    // The final 7 is the check digit of 0000000012345: weights 3 and 1 from the right give
    // 15+4+9+2+3 = 33, and 7 more reach 40.
    w.Field["edGTINTradeUnits"] = "00000000123457";
    EXPECT_EQ(w.Next(), "TPTradeUnitAdd");
    w.Field["edProdDateTradeUnits"] = "240229";
    // The first digit is the number of decimals and completes the AI, the other six are the value:
    // 3001250 becomes (3103)001250, which is 1.250 kg.
    w.Field["edWeightTradeUnits"] = "3001250";
    EXPECT_EQ(w.Next(), "TPFieldFinish");
    EXPECT_EQ(w.Composition().Text(), "(01)00000000123457(10)ABC(11)240229(3103)001250");
    // Only the batch has a variable length, so only it is closed by ^F1. The date and the weight
    // have fixed lengths and need no separator.
    EXPECT_EQ(w.Composition().Data(), "0100000000123457"
                                      "10ABC^F111240229"
                                      "3103001250");
    const TEAN128Result r = result(w);
    EXPECT_EQ(r.Symbology, 27);
    // The leading ^F1 is not part of the wizard's data; MakeEAN128Result puts it in front for
    // symbology 27.
    EXPECT_TRUE(r.BCText.startsWith("^F10100000000123457"));

    // Back takes away only what the last page appended; Next puts it back once.
    EXPECT_EQ(w.Back(), "TPTradeUnitAdd");
    EXPECT_EQ(w.Composition().Text(), "(01)00000000123457(10)ABC");
    // No field is filled again here: the date and the weight entered before Back are still held,
    // so the page passes at once.
    w.Next();
    EXPECT_EQ(w.Composition().Text(), "(01)00000000123457(10)ABC(11)240229(3103)001250");
    REQUIRE_PEER("zint");
    EXPECT_TRUE(zintAccepts("-b 16 --gs1 --gs1parens", w.Composition().Text()));
}

TEST(GuidedPagesTest, KeyPagesComposeTheirNumbers) {
    struct Case {
        std::vector<const char*> Route;
        std::vector<std::pair<const char*, const char*>> Fields;
        // Stored under the data page the route ends on. On the trade item page, 1 builds the key
        // from its parts and 0 takes it whole.
        int32_t Option;
        const char* Text;
        // Symbology numbers as SymbologyName knows them: 27 is EAN 128, 17 Interleaved 2 of 5 and
        // 0 EAN13.
        int32_t Symbology;
    };
    // Parts shorter than their place are filled with zeros on the left before the check digit is
    // computed. For the SSCC, extension 3, company 123456 (as 0123456) and serial 000000001 give
    // 30123456000000001; its weighted sum is 51, so the check digit is 9. The GRAI puts a 0 before
    // the 12-digit prefix, then check digit 8, and the serial A7 follows the check digit.
    const Case cases[] = {
        // assisted trade item: indicator, prefix and product, then their check digit
        {{"", "By System Identification Number", "Trade Items (Global Trade Item Number/GTIN)"},
         {{"edTradeItPackIndic", "1"},
          {"edTradeItCompPrefix", "1234567"},
          {"edTradeItProdNb", "89012"},
          {"cbTradeItSymb", "UCC/EAN 14 (Code 128)"}},
         1,
         "(01)11234567890125",
         27},
        {{"", "By System Identification Number", "Trade Items (Global Trade Item Number/GTIN)"},
         {{"edGTINTradeIt", "11234567890125"}, {"cbTradeItSymb", "ITF-14"}},
         0,
         "11234567890125",
         17},
        {{"", "By System Identification Number",
          "Logistic Units (Serial Shipping Container Code/SSCC)"},
         {{"edExtLogUnit", "3"},
          {"edCompanyLogUnit", "123456"},
          {"edSerialNbLogUnit", "000000001"},
          {"cbLogUnit", "UCC/EAN 128 (Code 128)"}},
         1,
         "(00)301234560000000019",
         27},
        {{"", "By System Identification Number",
          "Returnable Assets (Global Returnable Asset Identifier/GRAI)"},
         {{"edCompPrefGRAI", "123456789012"}, {"edSerialNbGRAI", "A7"}},
         1,
         "(8003)01234567890128A7",
         27},
        {{"", "By System Identification Number", "Locations (Global Location Number/GLN)"},
         {{"cbLocations", "414 - LOC N°"}, {"edGLNLocations", "1234567890128"}},
         0,
         "(414)1234567890128",
         27},
        {{"", "By Industry", "Healthcare", "Patients Identity (Hospital)"},
         {{"edEANorgPI", "12"},
          {"edHCodePI", "345678"},
          {"edServCodePI", "90123456"},
          {"edResHospiPI", "7"}},
         1,
         "(8018)123456789012345675",
         27},
        // consumer labels and books give EAN-13 data of 12 digits
        {{"", "By Industry", "Agro and Food", "Beef", "Consumer Label"},
         {{"edConsumerLbl", "629104150021"}},
         0,
         "629104150021",
         0},
        {{"", "By Industry", "Books and Periodicals"},
         {{"edISSN", "977123456700"}},
         1,
         "977123456700",
         0},
    };
    for (const Case& c : cases) {
        TGuidedWizard w;
        // The route is a vector while choose takes an initializer list, so the captions are passed
        // one by one.
        for (const char* step : c.Route)
            choose(w, {step});
        // Kept before Next changes the page: the option is keyed by it, and a failure must name
        // the page that refused.
        const QString page = w.Page();
        for (const auto& [name, text] : c.Fields)
            w.Field[name] = QString::fromUtf8(text);
        w.Option[page] = c.Option;
        ASSERT_EQ(w.Next(), "TPFieldFinish") << page.toStdString();
        EXPECT_EQ(w.Composition().Text().toStdString(), c.Text);
        EXPECT_EQ(w.Symbology(), c.Symbology);
        const TEAN128Result r = result(w);
        REQUIRE_PEER("zint");
        // The symbology decides how zint reads the result: as GS1 element strings for 27,
        // otherwise as plain digits for EAN-13 or Interleaved 2 of 5.
        if (c.Symbology == 27) {
            EXPECT_TRUE(r.BCText.startsWith("^F1"));
            EXPECT_TRUE(zintAccepts("-b 16 --gs1 --gs1parens", w.Composition().Text())) << c.Text;
        } else {
            EXPECT_FALSE(r.BCText.contains("^F1")); // no FNC1 outside GS1-128
            // EAN-13 gets 12 digits and zint adds the thirteenth itself.
            EXPECT_TRUE(zintAccepts(c.Symbology == 0 ? "-b 13" : "-b 3", r.BCText)) << c.Text;
        }
    }
}

TEST(GuidedPagesTest, VariableLastElementKeepsItsFNC1AndEmptyPagesInsertNothing) {
    TGuidedWizard w;
    choose(w, {"", "By System Identification Number",
               "Assets Fixed (Global Individual Asset Identifier/GIAI)"});
    w.Field["edGIAIAssFix"] = "ASSET-1";
    w.Next();
    // The two FNC1 have different origins: the first comes from MakeEAN128Result, the last closes
    // the variable-length GIAI and stays although nothing follows it.
    EXPECT_EQ(result(w).BCText, "^F18004ASSET-1^F1");

    TGuidedWizard empty;
    choose(empty, {"", "By Industry", "Chemical", "Supplier", "Supplier Segment Label"});
    EXPECT_EQ(empty.Page(), "TPChemicalSupplierSegmentLabel");
    // This page asks for nothing, so Next ends the wizard without appending an element, and the
    // result must be empty rather than a lone ^F1.
    empty.Next();
    EXPECT_TRUE(empty.Finished());
    EXPECT_TRUE(result(empty).IsEmpty());
}

TEST(GuidedPagesTest, ChoicesHideWhatCannotBeBuiltAndEveryRouteLeadsSomewhere) {
    TGuidedWizard w;
    std::set<QString> captions;
    // Choices can be asked for by page name, without walking there. The set drops repeated
    // captions, so the counts below are of distinct ones.
    for (const auto& c : w.VisibleChoices("TPSystemIdentificationNumber"))
        captions.insert(c.Caption);
    EXPECT_FALSE(captions.count("Global Instance Identifier/GII"));
    EXPECT_EQ(captions.size(), 7u);
    captions.clear();
    for (const auto& c : w.VisibleChoices("TPDomainSelection"))
        captions.insert(c.Caption);
    EXPECT_FALSE(captions.count("Packaging and Supply Chain"));
    EXPECT_FALSE(captions.count("Textile and Apparel Industry"));
    EXPECT_EQ(captions.size(), 12u);

    // Every visible choice reaches a choice page, a data page or the AI list.
    std::vector<QString> pending{"TPWelcomePage"};
    std::set<QString> seen;
    while (!pending.empty()) {
        const QString page = pending.back();
        pending.pop_back();
        // Routes may meet on the same page; expanding a page once keeps the walk finite.
        if (!seen.insert(page).second)
            continue;
        for (const auto& c : w.VisibleChoices(page)) {
            // A target counts as known if it offers choices or has fields. The AI list and the
            // chemical pages named here are accepted by name, since a page such as the supplier
            // segment label has neither.
            const bool known = c.Target == "TPAllAI" || !w.VisibleChoices(c.Target).empty() ||
                               !w.Fields(c.Target).empty() ||
                               c.Target.startsWith("TPChemicalReturnable") ||
                               c.Target == "TPChemicalSupplierSegmentLabel";
            EXPECT_TRUE(known) << c.Target.toStdString();
            pending.push_back(c.Target);
        }
    }
    // Guards against a walk that ends early and so passes with hardly anything checked.
    EXPECT_GT(seen.size(), 50u);
}

TEST(GuidedPagesTest, OptionsAndChainedPages) {
    TGuidedWizard w;
    choose(w, {"", "By Industry", "Chemical", "Package",
               "Container Label (Bag, drum, carton, tote, super sack)"});
    // Options are keyed by page, and this one makes the GTIN required and leads on to the GTINAdd
    // page.
    w.Option["TPChemicalPackageContainer"] = 1;
    EXPECT_EQ(w.Next(), "TPChemicalPackageContainer"); // the GTIN option needs its GTIN
    w.Field["edGTINChemPackCont"] = "00000000123457";
    EXPECT_EQ(w.Next(), "TPChemicalPackageContainerGTINAdd");
    w.Field["edSerialChemPackCont"] = "S1";
    w.Field["edBatLotChemPackCont"] = "L2";
    w.Field["edVarCountChemPackCont"] = "5";
    w.Field["edMeasChemPackCont"] = "2000150";
    EXPECT_EQ(w.Next(), "TPChemicalPackageContainerGTINAdd"); // the measure's combo is empty
    // The three digits that open the combo's text are the AI's stem, and the measure's first digit
    // completes it: 311 and 2000150 give (3112)000150, or 1.50 m. Without the combo there is no AI
    // to build, so the page refuses to go on.
    w.Field["cbMeasChemPackCont"] = "311 - LENGTH (m)";
    EXPECT_EQ(w.Next(), "TPFieldFinish");
    EXPECT_EQ(w.Composition().Text(), "(01)00000000123457(21)S1(10)L2(30)5(3112)000150");
    // Serial, batch and count vary in length and are each closed by ^F1; the measure has a fixed
    // length and ends the data without one.
    EXPECT_EQ(w.Composition().Data(), "0100000000123457"
                                      "21S1^F110L2^F1305^F13112000150");
    REQUIRE_PEER("zint");
    EXPECT_TRUE(zintAccepts("-b 16 --gs1 --gs1parens", w.Composition().Text()));
}

TEST(GuidedPagesTest, IdentificationKeyExamplesFillWithZeros) {
    struct Case {
        const char* Page;
        int32_t Option;
        std::vector<std::pair<const char*, const char*>> Fields;
        const char* Expected;
    };
    // Whole keys are only filled with zeros on the left: 123457 becomes 00000000123457. Assisted
    // ones fill each part first: no indicator, prefix 12345 and no item give 0, 0012345 and 00000,
    // then check digit 3. An empty GRAI serial shows as 0.
    const Case cases[] = {
        {"TPTradeItems", 0, {{"edGTINTradeIt", "123457"}}, "(01)00000000123457\n14"},
        // indicator, prefix and item filled, then their check digit
        {"TPTradeItems", 1, {{"edTradeItCompPrefix", "12345"}}, "(01)00012345000003\n14"},
        {"TPLogisticUnits",
         1,
         {{"edExtLogUnit", "3"}, {"edCompanyLogUnit", "12345"}, {"edSerialNbLogUnit", "7"}},
         "(00)300123450000000073\n18"},
        {"TPAssetsFixed", 0, {{"edGIAIAssFix", "AB-1"}}, "(8004)AB-1\n30"},
        {"TPReturnableAssets", 0, {{"edGRAIReturnAsset", "1234"}}, "(8003)000000000001234\n44"},
        {"TPReturnableAssets",
         1,
         {{"edCompPrefGRAI", "123456789012"}},
         "(8003)012345678901280\n44"},
        {"TPLocations",
         0,
         {{"cbLocations", "413 - SHIP FOR LOC"}, {"edGLNLocations", "42"}},
         "(413)0000000000042\n13"},
        {"TPServiceRelations", 0, {{"edGSRNServiceRel", "5"}}, "(8018)000000000000000005\n18"},
    };
    for (const Case& c : cases) {
        TGuidedWizard w;
        // Example works from the page's name, option and fields, so no route has to be walked
        // first.
        w.Option[c.Page] = c.Option;
        for (const auto& [name, value] : c.Fields)
            w.Field[name] = value;
        EXPECT_EQ(w.Example(c.Page), QString::fromLatin1(c.Expected)) << c.Page;
        // A whole key filled with zeros need not end in a valid check digit: the GLN example ends
        // in 42 where 48 would be right. Such rows are therefore compared as text only.
        if (c.Option == 1 || QString(c.Page) == "TPTradeItems" ||
            QString(c.Page) == "TPLogisticUnits") {
            REQUIRE_PEER("zint");
            // Only the first line is an element string; the number after the line break must not
            // reach zint.
            EXPECT_TRUE(
                zintAccepts("-b 16 --gs1 --gs1parens", w.Example(c.Page).section('\n', 0, 0)))
                << c.Page;
        }
    }
    EXPECT_TRUE(TGuidedWizard().Example("TPTradeUnit").isEmpty());
}

} // namespace

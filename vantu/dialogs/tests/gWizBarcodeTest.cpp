// The barcode wizard's page flow, driven page by page, and the barcode object it builds.
#include "vantu/dialogs/gWizBarcodeModel.h"

#include "common/zUtils.h"
#include "vantu/document/gBarCodeData.h"

#include <gtest/gtest.h>

using namespace vantu;
using namespace vantu::dialogs;

namespace {

// For steps that must succeed: a message from the flow fails the test. Steps that should be
// refused call Flow.Next themselves to read the message.
int32_t next(TBarcodeWizardFlow& Flow) {
    QString message;
    const int32_t page = Flow.Next(message);
    EXPECT_TRUE(message.isEmpty()) << message.toStdString();
    return page;
}

// Construction is left at its default, which leads to the symbology list.
TEST(BarcodeWizardTest, SymbologyListPathWithValueCheck) {
    TBarcodeWizardFlow f;
    EXPECT_EQ(next(f), bwName);
    f.Name.clear(); // a blank name is applied as it is
    EXPECT_EQ(next(f), bwSpecific);
    EXPECT_EQ(next(f), bwSymbology);
    f.ListSymbology = "Code 39";
    EXPECT_EQ(next(f), bwValue);
    EXPECT_FALSE(f.Value.isEmpty()); // the symbology's sample
    f.Value = "abc~";
    QString message;
    // A refusal returns the current page and fills the message, so the caller stays where it is.
    EXPECT_EQ(f.Next(message), bwValue);
    EXPECT_EQ(message, "Incorrect value for barcode type");
    f.Value = "ABC-123";
    EXPECT_EQ(next(f), bwNarrowWide);
    // Code 39 is made of narrow and wide bars, so it gets the page with ratio and narrow width
    // instead of the module page.
    EXPECT_FALSE(f.IsModuleKind());
    EXPECT_EQ(f.Designation(), "Code 39");
    ASSERT_FALSE(f.CheckDigitList().isEmpty());
    f.CheckDigitText = "Modulo 43";
    f.Ratio = 2.5;
    f.Narrow = 4;
    f.Height = 31.6;
    EXPECT_EQ(next(f), bwFinish);
    EXPECT_TRUE(f.Finished());
    // The separator is handed in, which makes the decimals independent of the system's locale. The
    // blank name still gets its line, ending in a space after the colon.
    const QStringList summary = f.Summary(QLatin1Char(','));
    const QStringList expected = {"You have chosen the following properties for your barcode:",
                                  " Barcode name  : ",
                                  " Symbology     : Code 39",
                                  " Height        : 31,6",
                                  " Narrow        : 4",
                                  " Ratio         : 2,5",
                                  " Digit         : Modulo 43",
                                  " Value         : ABC-123"};
    EXPECT_EQ(summary, expected);
    EXPECT_EQ(f.Summary(QLatin1Char(',')), expected); // rebuilt, not accumulated

    const auto barcode = f.TakeResult();
    EXPECT_EQ(barcode->BarcodeType, bc_CODE39);
    EXPECT_TRUE(barcode->DataName.isEmpty());
    EXPECT_EQ(barcode->BCText, "ABC-123");
    EXPECT_EQ(barcode->CheckDigit, ckdModulo43);
    // The summary shows the height as entered, 31,6, but the barcode holds it rounded to a whole
    // number, 32.
    EXPECT_EQ(barcode->BarHeight, 32);
    EXPECT_DOUBLE_EQ(barcode->Ratio.WideRatio, 2.5);
}

// A value no bar code can hold is refused on its page, with a message that names what is
// wrong: the first character Windows-1252 lacks, or a length past 255 characters.
TEST(BarcodeWizardTest, AValueNoBarCodeCanHoldIsRefusedSayingWhy) {
    // The first text has several letters outside Windows-1252, and the message names the first of
    // them only. The second is one character made of two UTF-16 units, which must be quoted as a
    // pair, not as a broken half. The third is one character over the limit and gets the message
    // without a reason.
    const struct {
        QString Value;
        QString Message;
    } cases[] = {
        {"Sprzeda\u017c \u0141\u00f3d\u017a",
         "Incorrect value for barcode type: a bar code cannot encode \"\u017c\"."},
        {"\U0001F600",
         "Incorrect value for barcode type: a bar code cannot encode \"\U0001F600\"."},
        {QString(256, 'A'), "Incorrect value for barcode type"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Value.toStdString());
        TBarcodeWizardFlow f;
        next(f);
        next(f);
        EXPECT_EQ(next(f), bwSymbology);
        f.ListSymbology = "Code 39";
        EXPECT_EQ(next(f), bwValue);
        f.Value = c.Value;
        QString message;
        EXPECT_EQ(f.Next(message), bwValue);
        EXPECT_EQ(message, c.Message);
        // The refusal must leave the flow usable: the same object goes on as soon as the value is
        // right.
        f.Value = "ABC-123";
        EXPECT_EQ(next(f), bwNarrowWide);
    }
}

// The value page can be reached from three choice pages, so Back has to follow the chosen
// construction. From there it is the same way for all three, and at the welcome page Back stays
// where it is.
TEST(BarcodeWizardTest, BackReturnsToThePageThatLedThere) {
    struct Case {
        TBarcodeConstruction Construction;
        int32_t ChoicePage;
    };
    for (const Case c : {Case{TBarcodeConstruction::Symbology, bwSymbology},
                         Case{TBarcodeConstruction::Domain, bwActivity},
                         Case{TBarcodeConstruction::DataType, bwDataType}}) {
        TBarcodeWizardFlow f;
        next(f);
        next(f);
        // Two steps have led to the page where the construction is chosen; it decides where the
        // next step goes.
        f.Construction = c.Construction;
        EXPECT_EQ(next(f), c.ChoicePage);
        EXPECT_EQ(next(f), bwValue);
        EXPECT_EQ(f.Back(), c.ChoicePage);
        EXPECT_EQ(f.Back(), bwSpecific);
        EXPECT_EQ(f.Back(), bwName);
        EXPECT_EQ(f.Back(), bwWelcome);
        EXPECT_EQ(f.Back(), bwWelcome);
    }
}

TEST(BarcodeWizardTest, DomainSuggestsAndCanLeadToTheList) {
    TBarcodeWizardFlow f;
    next(f);
    next(f);
    f.Construction = TBarcodeConstruction::Domain;
    f.Domain = "Retail industry";
    EXPECT_EQ(next(f), bwActivity);
    EXPECT_EQ(f.DomainList(), (QStringList{"UPCA", "EAN8", "EAN13"}));
    f.DomainSymbology = "EAN13";
    // This sends the flow to the full list although a symbology is already picked for the domain.
    f.ChooseAfterDomain = true;
    EXPECT_EQ(next(f), bwSymbology); // "Choose your symbology": the list, first entry
    QStringList all;
    FillBarcodeNames(all);
    // The list starts at its own first entry and does not take over "EAN13".
    EXPECT_EQ(f.ListSymbology, all.first());
    // Here the list was entered from the domain page, so Back returns to that page and not to the
    // choice of construction.
    EXPECT_EQ(f.Back(), bwActivity);
    f.ChooseAfterDomain = false;
    EXPECT_EQ(next(f), bwValue);
    // The domain's pick outlived the detour through the list and is the one that counts again.
    EXPECT_EQ(f.Symbology(), bc_EAN13);
    EXPECT_EQ(next(f), bwModule); // EAN-13 is drawn by modules

    EXPECT_EQ(DomainSuggestions("Blood banks"), QStringList{"Codabar"});
    EXPECT_EQ(DomainSuggestions("Blood product identification"),
              (QStringList{"Code 128", "Code 128 auto"}));
    // A domain that is not known gives an empty list, not a default symbology.
    EXPECT_TRUE(DomainSuggestions("Elsewhere").isEmpty());
    EXPECT_EQ(ApplicationDomains().size(), 19);
}

TEST(BarcodeWizardTest, DataTypeSuggestions) {
    struct Case {
        bool Numeric, Compressed, Compact;
        QStringList List;
        const char* Selected;
        bool CompactVisible;
    };
    // Compact shows its effect in the last two rows, where the data is neither numeric nor
    // compressed; only there is its box visible. The selected entry is not always the first: with
    // Compact set, "Code 93" is chosen from the second place.
    const Case cases[] = {
        {true, true, false, {"Interleaved 2 of 5"}, "Interleaved 2 of 5", false},
        {true, false, false, {"EAN8", "UPCA"}, "EAN8", false},
        {false, true, false, {"Code 128"}, "Code 128", false},
        {false, false, false, {"Code 39"}, "Code 39", true},
        {false, false, true, {"Code 39", "Code 93"}, "Code 93", true},
    };
    for (const Case& c : cases) {
        TBarcodeWizardFlow f;
        f.Numeric = c.Numeric;
        f.Compressed = c.Compressed;
        f.Compact = c.Compact;
        // The list and the selection are worked out from the three flags by this call, so it has
        // to follow any change to them.
        f.DataTypeChanged();
        EXPECT_EQ(f.DataTypeList(), c.List);
        EXPECT_EQ(f.DataSymbology, c.Selected);
        EXPECT_EQ(f.CompactVisible(), c.CompactVisible);
    }
}

TEST(BarcodeWizardTest, ModuleSymbologyGoesThroughTheModulePage) {
    TBarcodeWizardFlow f;
    next(f);
    next(f);
    f.Construction = TBarcodeConstruction::DataType;
    f.Numeric = false;
    f.Compressed = false;
    f.Compact = true;
    f.DataTypeChanged();
    // This step goes to the data type page; the next one takes its selection, "Code 93", to the
    // value page.
    next(f);
    EXPECT_EQ(next(f), bwValue);
    EXPECT_EQ(f.Symbology(), bc_CODE93);
    EXPECT_EQ(next(f), bwModule);
    f.Module = 3;
    EXPECT_EQ(next(f), bwFinish);
    const QStringList summary = f.Summary(QLatin1Char('.'));
    EXPECT_TRUE(summary.contains(" Module        : 3"));
    // A symbology drawn by modules has a module line in the summary and no ratio.
    EXPECT_FALSE(summary.join('\n').contains("Ratio"));
    const auto barcode = f.TakeResult();
    EXPECT_EQ(barcode->DispModule, 3);
    // The name was never touched, so the barcode carries the one the wizard proposes.
    EXPECT_EQ(barcode->DataName, "Barcode 01");
}

TEST(BarcodeWizardTest, CheckDigitNamesAndDecimals) {
    // Case does not matter in these texts, and one that is not known, such as "Modulo 79", counts
    // as no check digit.
    const std::pair<const char*, TBarCodeCheckDigit> methods[] = {{"No", ckdNone},
                                                                  {"modulo 10", ckdModulo10},
                                                                  {"MODULO 11", ckdModulo11},
                                                                  {"Modulo 43", ckdModulo43},
                                                                  {"Modulo 47(c-k)", ckdModulo47},
                                                                  {"Modulo 103", ckdPseudo103},
                                                                  {"Modulo 79", ckdNone}};
    for (const auto& [text, method] : methods)
        EXPECT_EQ(CheckDigitFromText(text), method) << text;
    EXPECT_EQ(WizardDecimal(2.5, QLatin1Char(',')), "2,5");
    EXPECT_EQ(WizardDecimal(20, QLatin1Char('.')), "20");
    // Four decimals are kept at most, with rounding: 1.234567 gives 1.2346. A whole number such as
    // 20 gets no separator at all.
    EXPECT_EQ(WizardDecimal(1.234567, QLatin1Char('.')), "1.2346");
    EXPECT_EQ(SymbologyDesignation(bc_ITF14), "ITF-14");
    EXPECT_EQ(SymbologyDesignation(bc_NW7), "NW7, Monarch");
}

} // namespace

/*
 * Checks how TBarcodeText picks out the characters of one part of a barcode, turns its outline and
 * caps its font size. The second constructor argument selects the part: 0 is the whole row, 1 the
 * main symbol and 3 the add-on. The fixture installs a text factory with fixed metrics, so results
 * do not depend on the fonts of the machine.
 */
#include "vantu/document/gBarcodeText.h"

#include "FixedFontMetrics.h"
#include "GuiApp.h"
#include "platform/testing/QtPrinters.h"
#include "platform/testing/TempHome.h"

#include <gtest/gtest.h>

using namespace vantu;
using namespace vantu::document;

namespace {

const QChar CR(StartCharCode);

class BarcodeText : public ::testing::Test {
protected:
    void SetUp() override {
        vantu::document::testing::EnsureGuiApp();
        // The previous factory is kept and put back in TearDown, because the global pointer would
        // otherwise outlive the fixture's Factory.
        Saved = GetTextFactory();
        SetTextFactory(&Factory);
    }
    void TearDown() override { SetTextFactory(Saved); }

    vantu::testing::TempHome home;
    vantu::document::testing::TFixedMetrics Metrics;
    // Holds the address of Metrics, so it must be declared after it and is destroyed before it.
    TTextFactory Factory{&Metrics};
    TTextFactory* Saved = nullptr;
};

// Each part of a barcode with an add-on shows its own characters.
TEST_F(BarcodeText, PartsKeepTheirOwnCharacters) {
    auto d = TBarCodeData::CreateAt(0, 0);
    d->SetBarcodeType(bc_EAN13_5d);
    d->GetReadableTextData().TextFactory = &Factory;
    const QString row = d->GetReadableTextData().Lines.value(0);
    ASSERT_TRUE(row.startsWith(CR));

    TBarcodeText whole(&Factory, 0, *d);
    EXPECT_EQ(whole.FilterText(row), row);
    EXPECT_EQ(whole.TextSymbology, TEAN13::Class());

    TBarcodeText main(&Factory, 1, *d);
    EXPECT_EQ(main.TextCheckDigit, ckdModulo10);
    // The start character, twelve digits and the check digit.
    EXPECT_EQ(main.FilterText(row), row.left(14));

    TBarcodeText addOn(&Factory, 3, *d);
    EXPECT_EQ(addOn.TextSymbology, TEAN13_5d::Class());
    EXPECT_EQ(addOn.TextCheckDigit, ckdNone);
    EXPECT_EQ(addOn.FilterText(row), QString(CR) + "51234");

    // Without an add-on there is no symbology for part 3, and the filter passes text through
    // unchanged.
    d->SetBarcodeType(bc_CODE128_Auto);
    TBarcodeText noAddOn(&Factory, 3, *d);
    EXPECT_EQ(noAddOn.TextSymbology, nullptr);
    EXPECT_EQ(noAddOn.FilterText("abc"), "abc");
}

TEST_F(BarcodeText, TurnsAboutTheSymbolCentre) {
    auto d = TBarCodeData::CreateAt(0, 0);
    d->GetReadableTextData().TextFactory = &Factory;
    TBarcodeText text(&Factory, 0, *d);
    text.ViewPoints = {{0, 0}, {10, 0}, {10, 5}, {0, 5}};
    text.Angle = 180;
    // A half turn about (20, 20) maps (x, y) to (40 - x, 40 - y), so (0, 0) goes to (40, 40) and
    // (10, 5) to (30, 35).
    text.SetRotationCentre({20, 20});
    EXPECT_TRUE(text.CentreMode);
    text.AdjustShape();
    EXPECT_NEAR(text.ViewPoints[0].X, 40, 1e-9);
    EXPECT_NEAR(text.ViewPoints[0].Y, 40, 1e-9);
    EXPECT_NEAR(text.ViewPoints[2].X, 30, 1e-9);
    EXPECT_NEAR(text.ViewPoints[2].Y, 35, 1e-9);
}

} // namespace

namespace {

// The readable text's font is capped on its context as its barcode asks.
TEST_F(BarcodeText, FontSizeCap) {
    auto d = TBarCodeData::CreateAt(0, 0);
    d->SetBarcodeType(bc_CODE128_Auto);
    d->GetReadableTextData().TextFactory = &Factory;
    d->SetFontSize(12);
    TBarcodeText text(&Factory, 0, *d);
    // Kept by reference, so each later change of the cap is seen on the same context.
    TGlyphContext& context = text.GetContext();
    context.ResetCursor();
    EXPECT_EQ(context.GetWorkFont().Size, 12);
    text.SetMaxFontSize(8);
    EXPECT_EQ(context.GetWorkFont().Size, 12) << "the cap is off";
    text.SetLimitFontSize(true);
    EXPECT_EQ(context.GetWorkFont().Size, 8);
    text.SetMaxFontSize(0);
    EXPECT_EQ(context.GetWorkFont().Size, 12) << "0 caps nothing";
}

} // namespace

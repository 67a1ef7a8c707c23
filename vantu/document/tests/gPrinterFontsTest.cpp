#include "vantu/document/gPrinterFonts.h"
#include "vantu/document/gTextData.h"
#include "vantu/document/gText_Ge.h"

#include "FixedFontMetrics.h"
#include "common/ProgramState.h"
#include "common/VantuInterface.h"
#include "common/zPrinterFonts.h"
#include "platform/com/ComPtr.h"

#include <gtest/gtest.h>

using namespace vantu::document;
using vantu::document::testing::TFixedMetrics;
using vantu::document::testing::TRecordingPrinter;

namespace {

class TScreen : public vantu::IFontEnumerator {
public:
    vantu::TFontTypeList Families() override { return {{"DejaVu Sans", 4}}; }
    QList<vantu::TFontFaceEntry> Faces(const QString&) override { return {}; }
    int32_t PixelsPerInchX() override { return 96; }
};

class PrinterFontTexts : public ::testing::Test {
protected:
    void SetUp() override {
        vantu::SetScreenFonts(&Screen);
        Printer->OwnFonts = {"Resident"};
        Printer->OwnSizes = {"12", "8", "10"};
        Printer->OwnStyles = {"0Regular", "1Bold"};
        Var.PrinterIntf = vantu::ComPtr<vantu::IPrinter_ItGe>(Printer.get());
    }
    void TearDown() override { vantu::SetScreenFonts(nullptr); }

    vantu::TScopedProgramState FreshState; // fonts stale
    TScreen Screen;
    vantu::ComPtr<TRecordingPrinter> Printer{new TRecordingPrinter};
    vantu::TPrinterVar Var;
    TFixedMetrics Metrics;
};

TEST_F(PrinterFontTexts, TheHoldersPrinterSaysWhichFacesAreItsOwn) {
    TPrinterVarFonts Fonts(Var);
    EXPECT_TRUE(Fonts.IsPrinterFont("Resident"));
    EXPECT_FALSE(Fonts.IsPrinterFont("DejaVu Sans"));
    EXPECT_FALSE(Fonts.IsPrinterFont("Unknown"));
    EXPECT_EQ(Fonts.FontSizes("Resident"), (QList<int32_t>{8, 10, 12}));
    EXPECT_EQ(Fonts.FontStyles("Resident"), (QList<int32_t>{0, 1}));
    EXPECT_EQ(Fonts.ResolutionY(), 300);
    EXPECT_EQ(Fonts.NativeFamily("Any"), QString());

    // A text in that face keeps to what the printer offers.
    TTextFactory Factory(&Metrics, &Fonts);
    auto D = TTextData::CreateAt(0, 0);
    D->TextFactory = &Factory;
    D->FontStyle = fsBold | fsItalic;
    D->SetFontName("Resident");
    EXPECT_TRUE(D->IsPrinterFont());
    EXPECT_EQ(D->FontStyle, fsBold);
    D->SetFontSize(11);
    EXPECT_EQ(D->FontSize, 10);
}

TEST_F(PrinterFontTexts, PrinterFontTextPrintsRowsAlignedByThePrinter) {
    TPrinterVarFonts Fonts(Var);
    TTextFactory Factory(&Metrics, &Fonts);
    auto D = TTextData::CreateAt(10, 20);
    D->TextFactory = &Factory;
    D->SetFontName("Resident");
    D->SetFontSize(10);
    D->SetAutosize(false);
    D->Width = 100;
    D->Height = 40;
    D->HAlign = 2;
    D->Lines = QStringList{QChar(0x0D) + QString("ab"), QString(QChar(0x0D)),
                           QChar(0x0D) + QString("abcd")};
    TText_Ge G(&Factory, D.get());
    ASSERT_TRUE(G.IsPrinterFont());
    TViewData View;
    View.SetTransform({0, 0}, {1, 1}, 0);
    G.Print(*Printer, View);
    ASSERT_EQ(Printer->Texts.size(), 3u);
    // The recorder: rows 10 x 300 / 72 = 41 high, "ab" 2 x 10 x 300 / 144 = 41 wide and
    // "abcd" 83; the cell margin is 10 / 6 + 4 = 5.
    EXPECT_EQ(Printer->Texts[0].Text, "ab");
    EXPECT_EQ(Printer->Texts[0].X, 10 + (100 - 41) + 5);
    EXPECT_EQ(Printer->Texts[0].Y, 20);
    EXPECT_EQ(Printer->Texts[1].Y, 20 + 41);
    // An empty row also advances by the size at the printer's resolution.
    EXPECT_EQ(Printer->Texts[2].Y, 20 + 41 + 41 + 42);
    EXPECT_EQ(Printer->Texts[2].X, 10 + (100 - 83) + 5);
    EXPECT_EQ(Printer->FontName, "Resident");
}

} // namespace

// The picture commands of a designer window (brightness, contrast, colour reduction, reload,
// copy, cropping mode), the format and printer commands, the window's answers and the view
// commands: the undo entries each makes, and undo and redo giving the picture back exactly.
#include "DesignerFixtures.h"

#include "common/ProgramState.h"
#include "common/zFormatData.h"
#include "platform/testing/TempHome.h"
#include "vantu/designer/gChildMediator.h"
#include "vantu/designer/gChildwin.h"
#include "vantu/designer/gColorReduction.h"
#include "vantu/designer/gDirectCmd.h"
#include "vantu/designer/gDocument.h"
#include "vantu/designer/gScreenView.h"
#include "vantu/document/DesignerValues.h"
#include "vantu/document/gBitmapData.h"
#include "vantu/document/gCalque.h"
#include "vantu/document/gCommandMg.h"
#include "vantu/document/gDocumentNtt.h"
#include "vantu/document/gKClipBoard.h"
#include "vantu/document/gRectData.h"
#include "vantu/document/gTextFactory.h"

#include <QClipboard>
#include <QFile>
#include <QGuiApplication>
#include <QMdiArea>
#include <QMdiSubWindow>

#include <gtest/gtest.h>

#include <memory>
#include <tuple>
#include <vector>

using namespace vantu;
using namespace vantu::designer;
using namespace vantu::document;
using vantu::designer::testing::EnsureApp;

namespace {

// What a picture command may change.
using TPictureShot = std::tuple<QImage, int32_t, int32_t, int32_t, int32_t, double, double>;

class Pictures : public vantu::designer::testing::TWindowTest {
protected:
    void SetUp() override {
        TWindowTest::SetUp();
        // A small grey ramp in a file, the picture's source.
        QImage Ramp(12, 6, QImage::Format_RGB32);
        for (int y = 0; y < 6; ++y)
            for (int x = 0; x < 12; ++x)
                Ramp.setPixel(x, y, qRgb(x * 20, x * 20, 100 + y * 20));
        File = home.filePath("ramp.png");
        ASSERT_TRUE(Ramp.save(File));
        Source = Ramp;
        auto Picture = TBitmapData::CreateAt(20, 20);
        Picture->SetPathFileName(File);
        ASSERT_FALSE(Picture->Bitmap.IsEmpty());
        Picture->Width = 48;
        Picture->Height = 24;
        Child->Document->InsertCopy(0, *Picture);
        const auto Box = TRectData::CreateAt(100, 100);
        Child->Document->InsertCopy(1, *Box);
        select(0);
    }
    TCalque& layer() const { return *Child->Document->GetLayer(0); }
    TBitmapData& picture() const { return dynamic_cast<TBitmapData&>(*layer().GetGlyphData(0)); }
    void select(int32_t Index) {
        Child->Document->ClearSelection();
        Child->Document->SelectIndex(Index);
        Child->ReloadView();
    }
    TPictureShot shot() const {
        const TBitmapData& P = picture();
        return {P.Bitmap.Image().convertToFormat(QImage::Format_RGB32),
                P.BrightnessValue,
                P.ContrastPercent,
                P.NbPixel,
                P.DitherMethod,
                P.Width,
                P.Height};
    }

    QString File;
    QImage Source;
};

} // namespace

// Each press is one entry until the limit; undo walks back to 0 and redo forward again.
TEST_F(Pictures, BrightnessAndContrastStepToTheirLimits) {
    struct TCase {
        uint8_t Kind;
        bool Contrast;
        int32_t Limit;
    };
    const std::vector<TCase> Cases{{icIncreaseBrightness, false, 255},
                                   {icDecreaseBrightness, false, -255},
                                   {icIncreaseContrast, true, 100},
                                   {icDecreaseContrast, true, -100}};
    for (const TCase& C : Cases) {
        SCOPED_TRACE(int(C.Kind));
        picture().BrightnessValue = picture().ContrastPercent = 0;
        const auto value = [&] {
            return C.Contrast ? picture().ContrastPercent : picture().BrightnessValue;
        };
        const int32_t Step = C.Limit > 0 ? 5 : -5;
        const int32_t Steps = C.Limit / Step;
        for (int32_t i = 0; i < Steps; ++i)
            ASSERT_TRUE(Child->Mediator->ImageCommand(C.Kind)) << i;
        EXPECT_EQ(value(), C.Limit);
        // One more step would pass the limit: refused, nothing recorded.
        EXPECT_FALSE(Child->Mediator->ImageCommand(C.Kind));
        EXPECT_EQ(value(), C.Limit);
        // The undo list keeps the latest entries it has room for.
        const int32_t Kept = std::min(Steps, TCommandManager::MaxCommands);
        EXPECT_EQ(undoEntries(), Kept);
        EXPECT_TRUE(Child->Document->GetState() & dsModified);
        for (int32_t i = 0; i < Kept; ++i)
            Child->Mediator->Undo();
        EXPECT_EQ(undoEntries(), 0);
        EXPECT_EQ(value(), (Steps - Kept) * Step);
        Child->Mediator->Redo();
        EXPECT_EQ(value(), (Steps - Kept + 1) * Step);
        Child->Mediator->Undo();
        select(0);
    }
}

// The colours dialog gets the picture's last count and method; OK reduces the bitmap (one
// entry, undone and redone exactly), Cancel leaves it and keeps -1 as the count.
TEST_F(Pictures, ColourReductionThroughTheDialog) {
    std::vector<std::pair<int32_t, int32_t>> Asked;
    std::pair<int32_t, int32_t> Answer{16, dmFloyd};
    Child->Mediator->OnColorsDialog = [&](int32_t& Colors, int32_t& Dither) {
        Asked.emplace_back(Colors, Dither);
        Colors = Answer.first;
        Dither = Answer.second;
    };
    const TPictureShot Before = shot();
    ASSERT_TRUE(Child->Mediator->ImageCommand(icConvertColor));
    EXPECT_EQ(undoEntries(), 1);
    EXPECT_EQ(Asked.back(), std::make_pair(-1, 0));
    EXPECT_EQ(picture().NbPixel, 16);
    EXPECT_EQ(picture().DitherMethod, dmFloyd);
    EXPECT_EQ(picture().Bitmap.Image(), ReduceColors(Source, 16, dmFloyd));
    const TPictureShot After = shot();
    Child->Mediator->Undo();
    EXPECT_EQ(shot(), Before);
    Child->Mediator->Redo();
    EXPECT_EQ(shot(), After);

    // Again: the dialog starts from 16 and Floyd; Cancel.
    Answer = {-1, dmBayer};
    EXPECT_FALSE(Child->Mediator->ImageCommand(icConvertColor));
    EXPECT_EQ(Asked.back(), std::make_pair(16, int32_t(dmFloyd)));
    EXPECT_EQ(undoEntries(), 1);
    EXPECT_EQ(picture().NbPixel, -1);
    EXPECT_EQ(std::get<0>(shot()), std::get<0>(After));

    // Without a dialog nothing is reduced.
    Child->Mediator->OnColorsDialog = nullptr;
    EXPECT_FALSE(Child->Mediator->ImageCommand(icConvertColor));
    EXPECT_EQ(undoEntries(), 1);
}

// Reloading from the file drops the adjustments and the reduction: one entry, undone exactly.
// A picture whose file is gone has nothing to reload.
TEST_F(Pictures, RestoreReloadsThePictureFile) {
    Child->Mediator->OnColorsDialog = [](int32_t& Colors, int32_t& Dither) {
        Colors = 2;
        Dither = dmBayer;
    };
    ASSERT_TRUE(Child->Mediator->ImageCommand(icConvertColor));
    ASSERT_TRUE(Child->Mediator->ImageCommand(icIncreaseBrightness));
    picture().Width = 30;
    const TPictureShot Changed = shot();
    ASSERT_TRUE(Child->Mediator->ImageCommand(icRestore));
    EXPECT_EQ(undoEntries(), 3);
    EXPECT_EQ(std::get<0>(shot()), Source);
    EXPECT_EQ(picture().BrightnessValue, 0);
    EXPECT_EQ(picture().NbPixel, -1);
    EXPECT_DOUBLE_EQ(picture().Width, picture().PictureSize().X);
    EXPECT_NE(picture().Width, 30);
    const TPictureShot Restored = shot();
    Child->Mediator->Undo();
    EXPECT_EQ(shot(), Changed);
    Child->Mediator->Redo();
    EXPECT_EQ(shot(), Restored);

    ASSERT_TRUE(QFile::remove(File));
    EXPECT_FALSE(Child->Mediator->ImageCommand(icRestore));
    EXPECT_EQ(undoEntries(), 3);
}

// A locked picture, or an object that is no picture, refuses every command; the commands
// that change nothing never record.
TEST_F(Pictures, CommandsThatRecordNothing) {
    Child->Mediator->OnColorsDialog = [](int32_t& Colors, int32_t&) { Colors = 2; };
    const TPictureShot Before = shot();
    picture().Locked = true;
    for (const uint8_t Kind : {icConvertColor, icIncreaseContrast, icDecreaseContrast,
                               icIncreaseBrightness, icDecreaseBrightness, icRestore}) {
        SCOPED_TRACE(int(Kind));
        EXPECT_FALSE(Child->Mediator->ImageCommand(Kind));
    }
    EXPECT_EQ(shot(), Before);
    picture().Locked = false;
    select(1);
    for (const uint8_t Kind : {icConvertColor, icIncreaseBrightness, icRestore})
        EXPECT_FALSE(Child->Mediator->ImageCommand(Kind));
    select(0);
    for (const uint8_t Kind : {icLineThickness, icLineColor, icFillColor, icCopyTo, icTruncate})
        EXPECT_FALSE(Child->Mediator->ImageCommand(Kind));
    EXPECT_EQ(undoEntries(), 0);
    EXPECT_EQ(shot(), Before);
    EXPECT_FALSE(Child->Document->GetState() & dsModified);
}

// "Copy to" puts the picture as the view shows it on the system clipboard, 24-bit; the
// cropping mode toggles.
TEST_F(Pictures, CopyToAndCroppingMode) {
    QGuiApplication::clipboard()->clear();
    Child->Mediator->ImageCommand(icCopyTo);
    const QImage Copied = QGuiApplication::clipboard()->image();
    const TBuffer* Shown = Child->View->GetSelectedPicture();
    ASSERT_NE(Shown, nullptr);
    EXPECT_EQ(Copied.convertToFormat(QImage::Format_RGB32),
              Shown->Image().convertToFormat(QImage::Format_RGB32));
    EXPECT_FALSE(Copied.isNull());

    const bool Was = designerValues().PictureTruncateMode;
    Child->Mediator->ImageCommand(icTruncate);
    EXPECT_EQ(designerValues().PictureTruncateMode, !Was);
    Child->Mediator->ImageCommand(icTruncate);
    EXPECT_EQ(designerValues().PictureTruncateMode, Was);
}

// A new format or printer is never recorded; a document that had one counts as modified;
// the same format in the same shape changes nothing.
TEST_F(Pictures, FormatAndPrinterChanges) {
    TDocument& Doc = *Child->Document;
    TFormatData Format;
    Format.FormatName = QStringLiteral("Box");
    Format.LabWidth = 1000;
    Format.LabHeight = 500;
    Doc.SetState(0);
    // No format before: taken, not modified.
    Child->Mediator->ChangeFormat(Format);
    EXPECT_EQ(Child->Mediator->FormatName(), "Box");
    EXPECT_FALSE(Doc.GetState() & dsModified);
    // The same again: nothing.
    const TFormat* Drawn = Child->View->Format.get();
    Child->Mediator->ChangeFormat(Format);
    EXPECT_EQ(Child->View->Format.get(), Drawn);
    EXPECT_FALSE(Doc.GetState() & dsModified);
    // A wider label under the same name: taken and modified.
    const double DrawnWidth = Child->View->Format->Width;
    Format.LabWidth = 1500;
    Child->Mediator->ChangeFormat(Format);
    EXPECT_TRUE(Doc.GetState() & dsModified);
    EXPECT_EQ(Doc.FormatData().LabWidth, 1500);
    EXPECT_GT(Child->View->Format->Width, DrawnWidth);

    Doc.SetState(0);
    Doc.SetPrinterName(QString());
    Child->Mediator->ChangePrinter(QStringLiteral("Thermal"));
    EXPECT_EQ(Child->Mediator->PrinterName(), "Thermal");
    EXPECT_FALSE(Doc.GetState() & dsModified);
    Child->Mediator->ChangePrinter(QStringLiteral("Thermal"));
    EXPECT_FALSE(Doc.GetState() & dsModified);
    Child->Mediator->ChangePrinter(QStringLiteral("Office"));
    EXPECT_EQ(Child->Mediator->PrinterName(), "Office");
    EXPECT_TRUE(Doc.GetState() & dsModified);
    EXPECT_EQ(undoEntries(), 0);
}

// The window's answers, and the view copied as a picture.
TEST_F(Pictures, QueriesAndViewCopy) {
    Child->Document->SetFileName(home.filePath("Label.dct"));
    EXPECT_EQ(Child->Mediator->DocumentName(), home.filePath("Label.dct"));
    TInitDocCmd(Child).Run();
    EXPECT_EQ(Child->Mediator->ZoomText(), "Full Page");
    Child->Mediator->Zoom(3, 150);
    EXPECT_EQ(Child->Mediator->ZoomText(), "150%");
    Child->Mediator->RotateView(90);
    EXPECT_EQ(Child->Mediator->ViewAngle(), 90);
    EXPECT_EQ(Child->Mediator->ViewMode(), 1);
    Child->Mediator->ChangeMode(2);
    EXPECT_EQ(Child->Mediator->ViewMode(), 2);

    TKCLipboard Clipboard;
    SetDesignerClipboard(&Clipboard);
    QGuiApplication::clipboard()->clear();
    Child->Mediator->CopyView();
    EXPECT_EQ(Clipboard.SourceDocument, home.filePath("Label.dct"));
    EXPECT_FALSE(QGuiApplication::clipboard()->image().isNull());
    SetDesignerClipboard(nullptr);
    EXPECT_EQ(undoEntries(), 0);
}

// A change made elsewhere after the attributes were recorded: one entry, undone and redone.
TEST_F(Pictures, AttributeEntryBeforeAChangeMadeElsewhere) {
    select(1);
    TGlyphData_Ge& Box = *layer().GetGlyphData(1);
    const double Width = Box.Width;
    ASSERT_TRUE(Child->Mediator->ChangeAttribute());
    Box.Width = Width + 40;
    EXPECT_EQ(undoEntries(), 1);
    Child->Mediator->Undo();
    EXPECT_EQ(layer().GetGlyphData(1)->Width, Width);
    Child->Mediator->Redo();
    EXPECT_EQ(layer().GetGlyphData(1)->Width, Width + 40);
    Child->Document->ClearSelection();
    EXPECT_FALSE(Child->Mediator->ChangeAttribute());
    EXPECT_EQ(undoEntries(), 1);
}

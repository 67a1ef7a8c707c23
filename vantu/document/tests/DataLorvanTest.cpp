#include "vantu/document/DataLorvan.h"

#include "common/zConvert.h"
#include "common/zUtils.h"
#include "platform/filer/Filer.h"
#include "platform/path/Path.h"
#include "platform/testing/QtPrinters.h"
#include "platform/testing/TempHome.h"
#include "platform/ui/RecordingMessageService.h"
#include "vantu/document/gBarCodeData.h"
#include "vantu/document/gBarcode2DData.h"
#include "vantu/document/gBitmapData.h"
#include "vantu/document/gCalque.h"
#include "vantu/document/gLineData.h"
#include "vantu/document/gRectData.h"
#include "vantu/document/gTextData.h"
#include "vantu/document/gTextEngine.h"
#include "vantu/document/tests/LblBuilder.h"

#include <QFile>

#include <gtest/gtest.h>

#include <functional>

using namespace vantu;
using namespace vantu::document;
using filer::TWriter;
using vantu::document::testing::fullLabel;
using vantu::document::testing::LblBuilder;
using vantu::document::testing::standardHeader;

namespace {

class LegacyLabel : public ::testing::Test {
protected:
    QString write(const QString& name, const QByteArray& bytes) {
        const QString path = home.filePath(name);
        QFile f(path);
        f.open(QIODevice::WriteOnly);
        f.write(bytes);
        return path;
    }
    bool import(const QString& path) {
        return LoadLvLabelFile(path, "labels.fmt", layers, format, printer, paper, workSpace);
    }
    vantu::testing::TempHome home;
    RecordingMessageService recorder;
    ScopedMessageService scope{recorder};
    TZCalqueList layers;
    QString format = "Proposed";
    QString printer;
    TDoublePoint paper{-1, -1};
    TDoublePoint workSpace{-1, -1};
    const double s = ScreenPixelsPerInch() / 25.399;
};

TEST_F(LegacyLabel, EveryObjectKindIsConverted) {
    const QString lbl = write("old.lbl", fullLabel("C:\\Pictures\\gone.bmp"));
    ASSERT_TRUE(import(lbl)) << recorder.texts().join("\n").toStdString();
    EXPECT_TRUE(recorder.texts().isEmpty());
    EXPECT_EQ(format, "Etiq 100x50");
    EXPECT_EQ(printer, "Zebra S4M");
    EXPECT_EQ(paper.X, 2100);
    EXPECT_EQ(paper.Y, 2970);
    EXPECT_EQ(workSpace.X, 120.5);
    ASSERT_EQ(layers.Count(), 1);
    TCalque* layer = layers.GetItem(0);
    ASSERT_EQ(layer->Count(), 6);

    auto* line = dynamic_cast<TLineData*>(layer->GetGlyphData(0));
    ASSERT_NE(line, nullptr);
    EXPECT_NEAR(line->XOrigin, 10 * s, 1e-6);
    EXPECT_NEAR(line->YOrigin, 20 * s, 1e-6);
    EXPECT_NEAR(line->XEnd, 40 * s, 1e-5);
    EXPECT_NEAR(line->YEnd, 20 * s, 1e-6);
    EXPECT_EQ(line->PenColor, 255);
    EXPECT_EQ(line->PenWidth, 2);

    auto* rect = dynamic_cast<TRectData*>(layer->GetGlyphData(1));
    ASSERT_NE(rect, nullptr);
    EXPECT_NEAR(rect->Width, 10 * s, 1e-5);
    EXPECT_NEAR(rect->Height, 30 * s, 1e-5);
    EXPECT_EQ(rect->Angle, 90);
    EXPECT_NEAR(rect->VisualXOrigin, 10 * s, 1e-6);
    EXPECT_NEAR(rect->VisualYOrigin, 20 * s, 1e-6);
    EXPECT_EQ(rect->BrushColor, 0x00FF00);
    EXPECT_EQ(rect->BrushStyle, bsSolid);

    auto* text = dynamic_cast<TTextData*>(layer->GetGlyphData(2));
    ASSERT_NE(text, nullptr);
    const QChar cr(StartCharCode);
    EXPECT_EQ(text->Lines, (QStringList{QString(cr) + "Hello", QString(cr) + "World"}));
    EXPECT_EQ(text->RootVarField, 12);
    EXPECT_EQ(text->HAlign, 3);
    EXPECT_EQ(text->VAlign, 2);
    EXPECT_EQ(text->BrushColor, 0xFFFFFF);
    EXPECT_EQ(text->FontSize, 12);
    EXPECT_EQ(text->DynamicsFieldName, "Customer");

    auto* ean = dynamic_cast<TBarCodeData*>(layer->GetGlyphData(3));
    ASSERT_NE(ean, nullptr);
    EXPECT_EQ(ean->BarcodeType, bc_EAN13);
    EXPECT_EQ(ean->CheckDigit, ckdModulo10);
    EXPECT_EQ(ean->BCText, "300254030013");
    EXPECT_NEAR(ean->BarHeight, 10 * s, 1e-5);
    EXPECT_EQ(ean->Ratio.NarrowBar, 2);
    EXPECT_EQ(ean->Ratio.WideBar, 6);
    EXPECT_TRUE(ean->Ratio.SpaceEqualsBar);
    EXPECT_FALSE(ean->SpaceEqualsBar);
    EXPECT_EQ(ean->Width, 113 * 2);
    EXPECT_GT(ean->Height, ean->BarHeight + ean->GuardHeight);
    EXPECT_EQ(ean->DynamicsFieldName, "Ean");
    EXPECT_TRUE(ean->FromStream);

    auto* pic = dynamic_cast<TBitmapData*>(layer->GetGlyphData(4));
    ASSERT_NE(pic, nullptr);
    EXPECT_NEAR(pic->Width, 20 * s, 1e-5);
    EXPECT_NEAR(pic->Height, 10 * s, 1e-5);
    EXPECT_TRUE(pic->Mirror);
    EXPECT_FALSE(pic->Proportional);
    EXPECT_EQ(pic->Bitmap.Image().width(), RoundToInt(20 * s)); // the placeholder
    EXPECT_NEAR(pic->StretchCoeffX, 20 * s / pic->Bitmap.Image().width(), 1e-9);

    auto* code = dynamic_cast<TBarcode2DData*>(layer->GetGlyphData(5));
    ASSERT_NE(code, nullptr);
    EXPECT_EQ(code->BarcodeType, bc2d_PDF417);
    EXPECT_EQ(code->Data, "Line1\r\nLine2");
    EXPECT_EQ(code->Ratio, 0.5);
    EXPECT_EQ(code->SecurityLevel, 2);
    EXPECT_EQ(code->XModule, 3);
    EXPECT_EQ(code->YModule, 9);
    EXPECT_FALSE(code->SkipResize);
    EXPECT_GT(code->Width, 0);
}

TEST_F(LegacyLabel, ObjectsJoinTheFirstLayerOfTheDocument) {
    TCalque* existing = layers.GetItem(layers.Add(std::make_unique<TCalque>()));
    ASSERT_TRUE(import(write("old.lbl", fullLabel("none.bmp"))));
    ASSERT_EQ(layers.Count(), 2);
    EXPECT_EQ(existing->Count(), 6);
    EXPECT_EQ(layers.GetItem(1)->Count(), 0);
}

struct Damage {
    const char* what;
    std::function<QByteArray(const QByteArray&)> make;
};

TEST_F(LegacyLabel, DamagedFilesFailWholeWithAMessage) {
    const QByteArray good = fullLabel("none.bmp");
    const auto withObject = [](const char* cls, const LblBuilder::Props& props) {
        LblBuilder b;
        standardHeader(b);
        b.beginObjects();
        b.object(cls, props);
        b.endObjects();
        return b.bytes();
    };
    const std::vector<std::pair<const char*, QByteArray>> cases{
        {"truncated", good.left(good.size() / 2)},
        {"cut before the end of the list", good.left(good.size() - 1)},
        {"signature only", QByteArray("LVL02")},
        {"empty", QByteArray()},
        {"unknown class", withObject("TSoundManager", [](TWriter&) {})},
        {"figure of no type",
         withObject("TFigureManager",
                    [](TWriter& w) { LblBuilder::ident(w, "FigureType", "ftNotDefine"); })},
        {"text without rows", withObject("TTextManager", [](TWriter&) {})},
        {"bad proportion",
         withObject("TBarCode2DManager",
                    [](TWriter& w) { LblBuilder::string(w, "Parameters.Proportion", "1:0"); })},
        {"second header", withObject("TLabelManager", [](TWriter&) {})},
        {"unknown property",
         withObject("TLineManager", [](TWriter& w) { LblBuilder::integer(w, "Thickness", 3); })},
    };
    TCalque* existing = layers.GetItem(layers.Add(std::make_unique<TCalque>()));
    for (const auto& [what, bytes] : cases) {
        recorder.clear();
        format = "Proposed";
        const QString path = write("bad.lbl", bytes);
        EXPECT_FALSE(import(path)) << what;
        EXPECT_EQ(layers.Count(), 1) << what;
        EXPECT_EQ(existing->Count(), 0) << what;
        ASSERT_EQ(recorder.texts().size(), 1) << what;
        EXPECT_EQ(recorder.texts()[0], "The label file \"" + path +
                                           "\" is damaged or incomplete and cannot be imported.")
            << what;
        EXPECT_EQ(format, "Proposed") << what;
    }
    recorder.clear();
    EXPECT_FALSE(import(home.filePath("missing.lbl")));
    EXPECT_EQ(layers.Count(), 1);
}

// A vertical label needs its format's size; without the format library the import says
// that, and does not call a sound file damaged. The program folder of the document tests
// holds the format plug-in, so this case runs from a folder of its own that lacks it.
TEST_F(LegacyLabel, VerticalLabelWithoutFormatLibraryFailsWithItsOwnMessage) {
    if (QFile::exists(vantu::programDir() + "/Format.so"))
        GTEST_SKIP() << "runs beside no format plug-in (vantu_document_noformat_tests)";
    LblBuilder b;
    standardHeader(b, "VerticalOutput");
    b.beginObjects();
    b.object("TLineManager", [](TWriter& w) { LblBuilder::integer(w, "Color", 255); });
    b.endObjects();
    const QString path = write("vertical.lbl", b.bytes());
    EXPECT_FALSE(import(path));
    EXPECT_EQ(layers.Count(), 0);
    ASSERT_EQ(recorder.texts().size(), 1);
    EXPECT_EQ(recorder.texts()[0],
              "The label file \"" + path +
                  "\" is printed vertically and needs the label formats, which are not available.");
    EXPECT_EQ(format, "Proposed");
}

// A picture whose file holds no readable picture has no size: nothing is divided by it.
TEST_F(LegacyLabel, PictureWithoutSizeKeepsItsStretch) {
    const QString bad = write("bad.bmp", "not a picture");
    LblBuilder b;
    standardHeader(b);
    b.beginObjects();
    b.object("TBitmapManager", [&](TWriter& w) {
        LblBuilder::place(w, 1, 2, 20, 10);
        LblBuilder::string(w, "Bitmap", bad);
    });
    b.endObjects();
    ASSERT_TRUE(import(write("pic.lbl", b.bytes())));
    auto* pic = dynamic_cast<TBitmapData*>(layers.GetItem(0)->GetGlyphData(0));
    ASSERT_NE(pic, nullptr);
    EXPECT_EQ(pic->StretchCoeffX, 1.0);
    EXPECT_EQ(pic->StretchCoeffY, 1.0);
    EXPECT_NEAR(pic->Width, 20 * s, 1e-5);
}

} // namespace

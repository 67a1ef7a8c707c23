#include "vantu/document/gBarCodeData.h"

#include "platform/filer/Filer.h"
#include "platform/testing/QtPrinters.h"
#include "platform/testing/TempHome.h"
#include "vantu/document/DesignerValues.h"
#include "vantu/document/gBarcode2DData.h"
#include "vantu/document/gBitmapData.h"
#include "vantu/document/gCercleData.h"
#include "vantu/document/gDocumentNtt.h"
#include "vantu/document/gLineData.h"
#include "vantu/document/gList_Mg.h"
#include "vantu/document/gMemento.h"
#include "vantu/document/gObjectClasses.h"
#include "vantu/document/gRectData.h"
#include "vantu/document/gStripeData.h"
#include "vantu/document/gTextEngine.h"
#include "vantu/document/tests/ComponentStream.h"

#include <QImage>

#include <gtest/gtest.h>

using namespace vantu;
using namespace vantu::document;
using vantu::document::testing::written;

namespace {

const QChar Start(StartCharCode);

class BarCodeData : public ::testing::Test {
protected:
    void SetUp() override {
        RegisterDocumentClasses();
        RegisterTextClasses();
        RegisterObjectClasses();
    }
    vantu::testing::TempHome home;
};

TEST_F(BarCodeData, NewBarcode) {
    auto d = TBarCodeData::CreateAt(1, 2);
    EXPECT_EQ(d->Kind, gkBarcode);
    EXPECT_EQ(d->BarcodeType, bc_EAN13);
    EXPECT_EQ(d->BCText, "300254030013");
    EXPECT_EQ(d->CheckDigit, ckdNone);
    EXPECT_EQ(d->BarHeight, 50);
    EXPECT_EQ(d->BrushColor, 0xFFFFFF);
    EXPECT_FALSE(d->FromStream);
    EXPECT_EQ(d->Ratio.NarrowBar, 2);
    EXPECT_EQ(d->Ratio.WideBar, 6);
    EXPECT_TRUE(d->Ratio.UseWideRatio);
    EXPECT_EQ(d->GetFontName(), "Arial");
    EXPECT_EQ(d->GetFontSize(), 10);
    // The readable text: the start character, then the EAN-13 text with its check digit.
    ASSERT_EQ(d->GetReadableTextData().Lines.size(), 1);
    EXPECT_EQ(d->GetReadableTextData().Lines[0],
              Start + TEAN13::Class()->GetText("300254030013", ckdNone));
    const QByteArray bytes = written(*d);
    for (const char* name : {"BarcodeType", "BCText", "BarHeight", "GuardHeight", "TextHeight",
                             "DispModule", "BCTextHAlign", "BCTextVAlign", "Ratio.NarrowBar"})
        EXPECT_TRUE(bytes.contains(name)) << name;
}

TEST_F(BarCodeData, TypeChangeKeepsValidDataOrTakesTheSample) {
    auto d = TBarCodeData::CreateAt(0, 0);
    d->UseVisualText = true;
    d->SetBarcodeType(bc_EAN13_5d);
    EXPECT_FALSE(d->UseVisualText);
    EXPECT_EQ(d->AddOnSymbology, TEAN13_5d::Class());
    EXPECT_EQ(d->CheckDigit, ckdModulo10);
    EXPECT_EQ(d->BCText, "300254030013" + QString("51234"));
    d->SetBCText("30025403001399999");
    EXPECT_EQ(d->BCText, "30025403001399999");
    d->SetBCText("garbage");
    EXPECT_EQ(d->BCText, "30025403001399999");

    d->SetBarcodeType(bc_CODE39);
    EXPECT_EQ(d->CheckDigit, ckdNone);
    EXPECT_EQ(d->BCText, "30025403001399999"); // still valid Code 39 data
    d->SetBarcodeType(bc_RSS14_Single);
    EXPECT_EQ(d->CheckDigit, ckdModulo79);
    EXPECT_EQ(d->BCText, TRSS14_Single::Class()->GetSampleData());
    d->SetBarcodeType(bc_CODE128_Man);
    EXPECT_EQ(d->CheckDigit, ckdPseudo103);
    EXPECT_EQ(d->BCText, "^BCode 128");
}

TEST_F(BarCodeData, ReadableTextAndItsAlignment) {
    auto d = TBarCodeData::CreateAt(0, 0);
    d->SetBarcodeType(bc_CODE39);
    d->CheckDigit = ckdModulo43;
    d->SetBCText("ABC");
    EXPECT_EQ(d->GetReadableTextData().Lines,
              QStringList{QString(Start) + "*ABC" +
                          TCode39::Class()->GetCheckDigit(ckdModulo43, "ABC") + "*"});
    d->LayedText = true;
    d->TextHAlign = 2;
    d->RefreshReadableText();
    EXPECT_EQ(d->GetReadableTextData().HAlign, 2);
    EXPECT_TRUE(d->GetReadableTextData().Transparent);
    d->SetBarcodeType(bc_EAN13);
    d->RefreshReadableText();
    EXPECT_EQ(d->GetReadableTextData().HAlign, 5);
    // A free text lies where the barcode puts it, with the barcode's brush.
    d->DockedText = false;
    d->SetTextXOrigin(12);
    d->RefreshReadableText();
    EXPECT_EQ(d->GetReadableTextData().HAlign, 1);
    EXPECT_EQ(d->GetReadableTextData().XOrigin, 12);
    EXPECT_EQ(d->GetReadableTextData().BrushColor, 0xFFFFFF);
    d->UseVisualText = true;
    d->VisualText = "typed";
    d->RefreshReadableText();
    EXPECT_EQ(d->GetReadableTextData().Lines, QStringList{Start + QString("typed")});
}

TEST_F(BarCodeData, UndoOfAResizeKeepsTheDistanceToTheBars) {
    auto d = TBarCodeData::CreateAt(0, 0);
    d->Height = 60;
    auto memento = d->CreateMemento(2);
    ASSERT_TRUE(memento);
    d->Height = 70;
    d->BarHeight = 50;
    d->RestoreMemento(*memento);
    EXPECT_EQ(d->Height, 60);
    EXPECT_EQ(d->BarHeight, 40);
    EXPECT_EQ(d->ChangeCode, 17);
    EXPECT_TRUE(d->TextChanged);

    // A move takes the free readable text along.
    d->DockedText = false;
    d->SetTextXOrigin(5);
    auto move = d->CreateMemento(1);
    d->SetXOrigin(40);
    d->SetTextXOrigin(45);
    d->RestoreMemento(*move);
    EXPECT_EQ(d->XOrigin, 0);
    EXPECT_EQ(d->TextXOrigin, 5);
    EXPECT_EQ(d->GetReadableTextData().XOrigin, 5);
}

TEST_F(BarCodeData, EanSizeRuleResizesTheNarrowBar) {
    auto d = TBarCodeData::CreateAt(0, 0);
    d->SetWidth(250);
    EXPECT_EQ(d->Width, 250);
    EXPECT_EQ(d->Ratio.NarrowBar, 2); // no rule installed: nothing else changes
    TScopedProgramState scoped;
    designerValues().NormaliseEanSizeFromWidth = [](TBarCodeData& b, double) { b.Width = 339; };
    designerValues().NormaliseEanSizeFromHeight = [](TBarCodeData& b, double) { b.BarHeight = 60; };
    d->SetWidth(250);
    EXPECT_EQ(d->Ratio.NarrowBar, 3); // 339 / 113 modules
    d->SetBarHeight(10);
    EXPECT_EQ(d->BarHeight, 60);
    d->SetBarcodeType(bc_CODE39);
    d->Ratio.NarrowBar = 2;
    d->SetWidth(250);
    EXPECT_EQ(d->Ratio.NarrowBar, 2);
}

TEST_F(BarCodeData, CopyEncodesTheStandardText) {
    auto d = TBarCodeData::CreateAt(10, 3);
    d->SetBarcodeType(bc_CODE128_Auto);
    d->SetBCText("Visible");
    d->StandardText = "Normalised";
    d->Ratio.SetNarrowBar(3);
    d->SetFontSize(14);
    auto copy = TBarCodeData::CreateCopy(*d);
    EXPECT_EQ(copy->BCText, "Normalised");
    EXPECT_EQ(copy->Ratio.NarrowBar, 3);
    EXPECT_EQ(copy->Ratio.WideBar, 9);
    EXPECT_EQ(copy->GetFontSize(), 14);
    EXPECT_EQ(copy->Symbology, TCode128_Auto::Class());
}

QImage picture() {
    QImage image(12, 8, QImage::Format_RGB32);
    image.fill(Qt::white);
    image.setPixel(3, 3, qRgb(255, 0, 0));
    return image;
}

// A label holding every kind of object saves and reads back with every stored value equal.
TEST_F(BarCodeData, EveryObjectKindRoundTripsThroughTheDocument) {
    TList_Mg label;
    TCalque* layer = label.CurrentCalque();

    auto line = TLineData::CreateAt(1, 2);
    line->XEnd = 30;
    line->YEnd = 4;
    layer->AddGlyphData(std::move(line));
    auto rect = TRectData::CreateAt(3, 4);
    rect->Width = 50;
    rect->RadiusX = 3;
    layer->AddGlyphData(std::move(rect));
    auto ellipse = TCercleData::CreateAt(5, 6);
    ellipse->Width = 20;
    layer->AddGlyphData(std::move(ellipse));
    auto stripe = TStripeData::CreateAt(0, 0);
    layer->AddGlyphData(std::move(stripe));
    auto text = TTextData::CreateAt(7, 8);
    text->Lines = QStringList{Start + QString("Hello")};
    text->SetFontName("Arial");
    text->SetFontSize(12);
    layer->AddGlyphData(std::move(text));

    auto ean = TBarCodeData::CreateAt(9, 10);
    ean->SetBarcodeType(bc_UPCA_2d);
    ean->SetBCText("0231000021012");
    ean->DynamicsFieldName = "Item";
    layer->AddGlyphData(std::move(ean));
    auto gs1 = TBarCodeData::CreateAt(11, 12);
    gs1->SetBarcodeType(bc_EAN128);
    gs1->SetBCText("^F10112345678901231"
                   "10LOT7");
    gs1->LayedText = true;
    gs1->TextHAlign = 2;
    gs1->Ratio.SetNarrowBar(3);
    gs1->SetFontStyle(1);
    layer->AddGlyphData(std::move(gs1));
    auto msi = TBarCodeData::CreateAt(13, 14);
    msi->SetBarcodeType(bc_MSI);
    msi->CheckDigit = ckdDoubleModulo10;
    msi->SetBCText("80523");
    msi->DockedText = false;
    msi->SetTextXOrigin(20);
    msi->SetTextYOrigin(30);
    layer->AddGlyphData(std::move(msi));

    auto maxi = TBarcode2DData::CreateAt(15, 16);
    maxi->SetBarcodeType(bc2d_MAXICODE);
    maxi->SetZipCode("75001");
    layer->AddGlyphData(std::move(maxi));

    auto pic = TBitmapData::CreateAt(17, 18);
    const QString path = home.filePath("pic.png");
    picture().save(path, "PNG");
    pic->AssignPathFileName(path);
    pic->ResetFromFile();
    layer->AddGlyphData(std::move(pic));

    std::vector<QByteArray> expected;
    for (int i = 0; i < layer->Count(); ++i)
        expected.push_back(written(*layer->GetGlyphData(i)));

    const QString file = home.filePath("all.dct");
    TDocDataProperties props;
    TDocumentNtt(file).Save(label.GetCalqueList(), props, "Printer", TFormatData());
    TList_Mg loaded;
    loaded.Clear();
    std::unique_ptr<TDocDataProperties> readProps;
    QString printer;
    TFormatData format;
    ASSERT_TRUE(TDocumentNtt(file).Load(loaded.GetCalqueList(), readProps, printer, format));
    ASSERT_EQ(loaded.GetCalqueList().Count(), 1);
    TCalque* read = loaded.GetCalque(0);
    ASSERT_EQ(read->Count(), int(expected.size()));
    for (int i = 0; i < read->Count(); ++i) {
        EXPECT_EQ(read->GetGlyphData(i)->ClassName(), layer->GetGlyphData(i)->ClassName());
        EXPECT_EQ(written(*read->GetGlyphData(i)), expected[size_t(i)])
            << layer->GetGlyphData(i)->ClassName().toStdString();
    }
    auto* readEan = dynamic_cast<TBarCodeData*>(read->GetGlyphData(5));
    ASSERT_NE(readEan, nullptr);
    EXPECT_TRUE(readEan->FromStream);
    EXPECT_EQ(readEan->AddOnSymbology, TUPCA_2d::Class());
    auto* readGs1 = dynamic_cast<TBarCodeData*>(read->GetGlyphData(6));
    EXPECT_EQ(readGs1->GetReadableTextData().Lines,
              QStringList{Start + QString("(01)12345678901231(10)LOT7")});
    EXPECT_EQ(readGs1->GetReadableTextData().HAlign, 2);
    auto* readMsi = dynamic_cast<TBarCodeData*>(read->GetGlyphData(7));
    EXPECT_EQ(readMsi->CheckDigit, ckdDoubleModulo10);
    EXPECT_EQ(readMsi->GetReadableTextData().XOrigin, 20);
    auto* readPic = dynamic_cast<TBitmapData*>(read->GetGlyphData(9));
    EXPECT_EQ(readPic->Bitmap.Image().convertToFormat(QImage::Format_RGB32), picture());
}

} // namespace

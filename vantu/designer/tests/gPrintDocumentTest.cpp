// A label holding every object kind (a fixed and a varying text among them), printed for three
// labels to a PDF file through the page view and to a printer-language printer through the driver
// view: every label carries its own values, read back from the paper by independent readers and
// from the elements the driver gets.
#include "PrintViewFixtures.h"

#include "common/zConvert.h"
#include "common/zVntIniFile.h"
#include "platform/path/Path.h"
#include "platform/testing/BarcodeReaders.h"
#include "platform/testing/Command.h"
#include "platform/testing/Peer.h"
#include "platform/testing/SaneScanner.h"
#include "platform/testing/ZintDump.h"
#include "platform/ui/RecordingMessageService.h"
#include "testing/PrintElementFakes.h"
#include "testing/RecordingNativePrinter.h"
#include "vantu/designer/gTPrintView.h"
#include "vantu/document/gBarcode2DData.h"
#include "vantu/document/gBitmapData.h"
#include "vantu/document/gCercleData.h"
#include "vantu/document/gLineData.h"
#include "vantu/document/gNativeBarcode.h"
#include "vantu/document/gRectData.h"
#include "vantu/document/gTextData.h"
#include "vantu/document/gTextEngine.h"

#include <QDir>
#include <QPainter>

using namespace vantu;
using namespace vantu::designer;
using namespace vantu::designer::testing;
using namespace vantu::document;

namespace {

class EveryObjectKind : public PrintViewTest {
protected:
    void SetUp() override {
        PrintViewTest::SetUp();
        Line = TLineData::CreateAt(10, 200);
        Line->XEnd = 350;
        Line->YEnd = 200;
        Line->Width = 340;
        Line->PenWidth = 4;
        Box = TRectData::CreateAt(5, 5);
        Box->Width = 360;
        Box->Height = 210;
        Box->PenWidth = 2;
        Box->SetBrushColor(TransparentColor);
        Box->Transparent = true;
        Oval = TCercleData::CreateAt(300, 20);
        Oval->Width = 40;
        Oval->Height = 20;
        QImage Red(20, 20, QImage::Format_RGB32);
        Red.fill(Qt::red);
        const QString Bmp = Home.filePath(QStringLiteral("red.bmp"));
        Red.save(Bmp);
        Picture = TBitmapData::CreateAt(300, 60);
        Picture->AssignPathFileName(Bmp);
        Picture->LoadPictureFile(Bmp, false);
        Picture->Width = 30;
        Picture->Height = 30;
        Text = TTextData::CreateAt(10, 170);
        Text->SetFontName(QStringLiteral("Arial"));
        Text->SetFontSize(10);
        Text->Lines = {QChar(StartCharCode) + QStringLiteral("Vantu")};
        Name = TTextData::CreateAt(10, 140);
        Name->SetFontName(QStringLiteral("Arial"));
        Name->SetFontSize(10);
        Name->Lines = {QChar(StartCharCode) + QStringLiteral("Design")};
        Name->DynamicsFieldName = QStringLiteral("Name");
        Serial = boundBarcode(QStringLiteral("Serial"), 10, 10);
        Isbn = TBarCodeData::CreateAt(10, 80);
        Isbn->SetBarcodeType(bc_EAN13_5d);
        Isbn->SetBCText(QStringLiteral("30025403001351234"));
        Isbn->Ratio.SetNarrowBar(3);
        Isbn->BarHeight = 40;
        Isbn->DynamicsFieldName = QStringLiteral("Isbn");
        Matrix = TBarcode2DData::CreateAt(230, 110);
        Matrix->SetBarcodeType(bc2d_DATAMATRIX);
        Matrix->SetECCLevel(200);
        Matrix->SetXModule(9);
        Matrix->SetYModule(9);
        Matrix->SetData(QStringLiteral("S-0000"));
        Matrix->LoadFromParams();
        Matrix->DynamicsFieldName = QStringLiteral("Code");
        Faces = {{Box.get(), Line.get(), Oval.get(), Picture.get(), Text.get(), Name.get(),
                  Serial.get(), Isbn.get(), Matrix.get()}};
    }

    // Three labels of one page; the Isbn value is fixed, Serial, Code and Name change.
    void fill(TPrintValues& Values) {
        Values.Header({QStringLiteral("Isbn")}, {QStringLiteral("97800000000112345")},
                      {QStringLiteral("Serial"), QStringLiteral("Code"), QStringLiteral("Name")});
    }
    void page(TPrintValues& Values, const std::vector<QPoint>& Offsets) {
        QMap<int, QStringList> Labels;
        for (int k = 1; k <= 3; ++k)
            Labels[k] = {QStringLiteral("000%1").arg(k), QStringLiteral("S-000%1").arg(k),
                         QStringLiteral("Item %1").arg(k)};
        Values.Page(Offsets, Labels);
    }

    std::unique_ptr<TLineData> Line;
    std::unique_ptr<TRectData> Box;
    std::unique_ptr<TCercleData> Oval;
    std::unique_ptr<TBitmapData> Picture;
    std::unique_ptr<TTextData> Text, Name;
    std::unique_ptr<TBarCodeData> Serial, Isbn;
    std::unique_ptr<TBarcode2DData> Matrix;
    TGlyphDataGroups Faces;
};

TEST_F(EveryObjectKind, PrintsToAPdfFile) {
    REQUIRE_PEER("pdftoppm");
    REQUIRE_PEER("zbarimg");
    REQUIRE_PEER("dmtxread");
    REQUIRE_PEER("pdftotext");
    const QString Pdf = Home.filePath(QStringLiteral("labels.pdf"));
    TPrintValues Values(Home.filePath(QStringLiteral("Doc.~gdi")));
    fill(Values);
    printToPdf(Pdf, Values, Faces, 1000, 600, [&] {
        page(Values, {{60, 60}, {60, 860}, {60, 1660}});
    });
    // The texts are text in the file: the fixed one on every label, the varying one with the
    // label's own value, top to bottom.
    const QString Words =
        QString::fromStdString(
            vantu::testing::runCommand("pdftotext -layout " +
                                       vantu::testing::shellQuoted(Pdf.toStdString()) + " -"))
            .simplified();
    EXPECT_EQ(Words.count(QStringLiteral("Vantu")), 3) << Words.toStdString();
    EXPECT_FALSE(Words.contains(QStringLiteral("Design"))) << Words.toStdString();
    qsizetype At = 0;
    for (int L = 1; L <= 3; ++L) {
        At = Words.indexOf(QStringLiteral("Item %1").arg(L), At);
        EXPECT_GE(At, 0) << "label " << L << ": " << Words.toStdString();
    }
    const QString Png = Home.filePath(QStringLiteral("labels"));
    vantu::testing::runCommand("pdftoppm -r 300 -png -singlefile " +
                               vantu::testing::shellQuoted(Pdf.toStdString()) + " " +
                               vantu::testing::shellQuoted(Png.toStdString()));
    const QImage Sheet(Png + QStringLiteral(".png"));
    ASSERT_FALSE(Sheet.isNull());
    for (int L = 0; L < 3; ++L) {
        const QImage Label = Sheet.copy(0, 800 * L, 1300, 800);
        // zbar reads the linear symbols (the add-on apart), libdmtx the Data Matrix from the
        // part of the label that holds it, with no time limit.
        EXPECT_EQ(readBars(Label, QStringLiteral("l%1").arg(L)),
                  QStringList({QStringLiteral("000%1").arg(L + 1), QStringLiteral("12345"),
                               QStringLiteral("9780000000019")}))
            << "label " << L + 1;
        const QString Part = Home.filePath(QStringLiteral("dm%1.png").arg(L));
        Label.copy(650, 350, 500, 350).save(Part);
        EXPECT_EQ(vantu::testing::runCommand("dmtxread -N1 " +
                                             vantu::testing::shellQuoted(Part.toStdString())),
                  QStringLiteral("S-000%1").arg(L + 1).toStdString())
            << "label " << L + 1;
        // The picture's red and the frame's ink are there.
        bool Red = false;
        for (int y = 0; y < Label.height() && !Red; y += 2)
            for (int x = 0; x < Label.width() && !Red; x += 2)
                Red = Label.pixelColor(x, y).red() > 200 && Label.pixelColor(x, y).green() < 60;
        EXPECT_TRUE(Red) << "label " << L + 1;
    }
}

TEST_F(EveryObjectKind, PrintsToAPrinterLanguageDriver) {
    REQUIRE_PEER("ZXingReader");
    // The varying text is in one of the printer's own fonts: the printer draws it.
    Name->SetFontName(QStringLiteral("Font A"));
    vantu::testing::TFakePrintElementClasses Elements;
    TPrintValues Values(Home.filePath(QStringLiteral("Doc.~gdi")));
    fill(Values);
    TPrinterVar Holder;
    auto* Printer = new vantu::testing::TRecordingNativePrinter;
    Printer->Resolution = 203;
    Printer->Strategy = 2;
    Printer->FontNames = {QStringLiteral("Font A")};
    Printer->Supported = {static_cast<uint16_t>(BarcodeEnumToSymbologyCode(bc_CODE128_Auto))};
    Holder.PrinterIntf = Printer;
    Info->PrinterVar = &Holder;
    {
        TTPrintView V(Info.get());
        V.SetFormat(1000, 600, 40, 40, QString());
        V.SetGraphicObjectList(Faces);
        V.Prepare(Values.Storage());
        V.SetResolution(QPoint(203, 203));
        page(Values, {{0, 0}, {0, 600}, {0, 1200}});
        V.ReadOffsets(Values.Storage());
        V.PrintPage(Values.Storage(), Holder);
        V.ReleasePrintData();
    }
    // Per label: box 4, line 3, picture 6, text 6 (a screen font), text 1 (a printer font),
    // Serial 2, the EAN-13 with its add-on as a picture 6, Data Matrix 6; the ellipse sends
    // nothing.
    constexpr int PerLabel = 8;
    ASSERT_EQ(Printer->Records.size(), size_t(3 * PerLabel));
    for (int L = 0; L < 3; ++L) {
        const auto At = [&](int k) -> const auto& {
            return Printer->Records[size_t(PerLabel * L + k)];
        };
        QStringList Kinds;
        for (int k = 0; k < PerLabel; ++k)
            Kinds << QStringLiteral("%1:%2").arg(At(k).Kind).arg(At(k).Code);
        EXPECT_EQ(Kinds,
                  QStringList({"PrintBox:4", "PrintLine:3", "PrintBitmap:6", "PrintBitmap:6",
                               "PrintText:1", "PrintBarCode:2", "PrintBitmap:6", "PrintBitmap:6"}))
            << "label " << L + 1 << ": " << Kinds.join(QChar(0x20)).toStdString();
        EXPECT_EQ(At(4).Data, QStringLiteral("Item %1").arg(L + 1));
        EXPECT_EQ(At(5).Data, QStringLiteral("000%1").arg(L + 1));
        EXPECT_EQ(At(5).Origin.y() - 600 * L, Printer->Records[5].Origin.y());
        const QImage& DM = At(7).Picture;
        QImage Framed(DM.width() + 60, DM.height() + 60, QImage::Format_RGB32);
        Framed.fill(Qt::white);
        QPainter(&Framed).drawImage(30, 30, DM.convertToFormat(QImage::Format_RGB32));
        const QString File = Home.filePath(QStringLiteral("ndm%1.png").arg(L));
        Framed.save(File);
        const auto Code = vantu::testing::readWithZXing(File.toStdString(), "DataMatrix");
        ASSERT_TRUE(Code) << "label " << L + 1;
        EXPECT_EQ(*Code, QStringLiteral("S-000%1").arg(L + 1).toStdString());
    }
}

} // namespace

namespace {

// The extent of the ink in a picture: what is darker than Threshold or coloured.
QRect inked(const QImage& Picture, int Threshold = 200) {
    QRect R;
    for (int y = 0; y < Picture.height(); ++y)
        for (int x = 0; x < Picture.width(); ++x) {
            const QRgb P = Picture.pixel(x, y);
            if (qGray(P) < Threshold || std::abs(qRed(P) - qBlue(P)) > 60 ||
                std::abs(qGreen(P) - qBlue(P)) > 60)
                R |= QRect(x, y, 1, 1);
        }
    return R;
}

// Labels of the given objects printed through the page view to a PDF file, three on an A4
// page (1500 x 900 format units, 1100 pixels apart at 300 dpi), drawn back by pdftoppm.
class PageLabels : public PrintViewTest {
protected:
    static constexpr int LabelPitch = 1100;
    static constexpr double DotsPerUnit = 300.0 / 96.0;

    QImage printSheet(const QString& Name, TGlyphDataGroups& Faces, const QStringList& Names,
                      const QMap<int, QStringList>& Labels) {
        return printPage(Name, Faces, Names,
                         {{60, 60}, {60, 60 + LabelPitch}, {60, 60 + 2 * LabelPitch}}, Labels);
    }
    // The part of label L (from 0) around W x H pixels of the sheet at a place of the label in
    // document units, with room on every side.
    static QImage around(const QImage& Sheet, int L, double X, double Y, double W, double H) {
        const int Room = 80, Origin = 60;
        return Sheet.copy(Origin + int(X * DotsPerUnit) - Room,
                          Origin + L * LabelPitch + int(Y * DotsPerUnit) - Room, int(W) + 2 * Room,
                          int(H) + 2 * Room);
    }
};

// The module rows of a Code 16K symbol read from its print: the print's ink spans the
// pattern's dark extent, each pattern pixel is sampled at its centre, and the data rows (below
// each separator) are read over the 70 modules after the first ten.
std::vector<std::string> code16kRows(const QImage& Print, const QImage& Pattern, int Separator,
                                     int Row, size_t Count) {
    QRect Dark;
    for (int y = 0; y < Pattern.height(); ++y)
        for (int x = 0; x < Pattern.width(); ++x)
            if (qGray(Pattern.pixel(x, y)) < 128)
                Dark |= QRect(x, y, 1, 1);
    const QRect Ink = inked(Print, 128);
    std::vector<std::string> Rows;
    if (Dark.isEmpty() || Ink.isEmpty())
        return Rows;
    const double SX = double(Ink.width()) / Dark.width(), SY = double(Ink.height()) / Dark.height();
    for (size_t K = 0; K < Count; ++K) {
        const double PY = K * (Separator + Row) + Separator + Row / 2.0;
        const int Y = Ink.top() + int((PY - Dark.top()) * SY);
        std::string Bits;
        for (int PX = 10; PX < 80; ++PX) {
            const int X = Ink.left() + int((PX + 0.5 - Dark.left()) * SX);
            Bits += qGray(Print.pixel(X, Y)) < 128 ? '1' : '0';
        }
        Rows.push_back(Bits);
    }
    return Rows;
}

// PDF417, MaxiCode and Code 16K objects bound to variables, printed through the page view:
// ZXingReader reads every label's PDF417 and MaxiCode with that label's value, and each Code
// 16K carries the module rows zint makes for its value.
TEST_F(PageLabels, TwoDimensionalSymbolsCarryEachLabelsValue) {
    REQUIRE_PEER("pdftoppm");
    REQUIRE_PEER("ZXingReader");
    REQUIRE_PEER("zint");
    auto Pdf = TBarcode2DData::CreateAt(20, 20);
    Pdf->SetBarcodeType(bc2d_PDF417);
    Pdf->SetXModule(4);
    Pdf->SetYModule(12);
    Pdf->SetData(QStringLiteral("P-0000"));
    Pdf->LoadFromParams();
    Pdf->DynamicsFieldName = QStringLiteral("Pdf");
    auto Maxi = TBarcode2DData::CreateAt(20, 180);
    Maxi->SetBarcodeType(bc2d_MAXICODE);
    Maxi->SetSecurityLevel(4);
    Maxi->SetData(QStringLiteral("M-0000"));
    Maxi->LoadFromParams();
    Maxi->DynamicsFieldName = QStringLiteral("Maxi");
    auto Stacked = TBarcode2DData::CreateAt(300, 180);
    Stacked->SetBarcodeType(bc2d_CODE16K);
    Stacked->SetXModule(3);
    Stacked->SetYModule(20);
    Stacked->SetData(QStringLiteral("C-0000"));
    Stacked->LoadFromParams();
    Stacked->DynamicsFieldName = QStringLiteral("Code");
    TGlyphDataGroups Faces = {{Pdf.get(), Maxi.get(), Stacked.get()}};
    QMap<int, QStringList> Labels;
    for (int K = 1; K <= 3; ++K)
        Labels[K] = {QStringLiteral("P-000%1").arg(K), QStringLiteral("M-000%1").arg(K),
                     QStringLiteral("C-000%1").arg(K)};
    const QImage Sheet =
        printSheet(QStringLiteral("page-2d-symbols"), Faces,
                   {QStringLiteral("Pdf"), QStringLiteral("Maxi"), QStringLiteral("Code")}, Labels);
    ASSERT_FALSE(Sheet.isNull());
    for (int L = 0; L < 3; ++L) {
        SCOPED_TRACE(L + 1);
        const QStringList& Values = Labels[L + 1];
        const auto read = [&](const TBarcode2DData& D, const char* Name, const char* Format,
                              bool Pure) {
            const QString File = Home.filePath(QStringLiteral("%1%2.png").arg(Name).arg(L));
            around(Sheet, L, D.XOrigin, D.YOrigin, D.Width, D.Height).save(File);
            return vantu::testing::readWithZXing(File.toStdString(), Format, Pure)
                .value_or("(nothing read)");
        };
        EXPECT_EQ(read(*Pdf, "pdf", "PDF417", false), Values[0].toStdString());
        EXPECT_EQ(read(*Maxi, "maxi", "MaxiCode", true), Values[1].toStdString());

        const std::vector<std::string> Reference = [&] {
            std::vector<std::string> Rows = vantu::testing::zintDumpRows(
                "-b 23 --binary -d " + vantu::testing::shellQuoted(Values[2].toStdString()));
            for (std::string& R : Rows)
                R.resize(std::min<size_t>(R.size(), 70));
            return Rows;
        }();
        ASSERT_FALSE(Reference.empty());
        auto Printed = Stacked->Clone();
        auto* Value = dynamic_cast<TBarcode2DData*>(Printed.get());
        ASSERT_NE(Value, nullptr);
        Value->SetData(Values[2]);
        const QImage Print =
            around(Sheet, L, Stacked->XOrigin, Stacked->YOrigin, Stacked->Width, Stacked->Height);
        Print.save(Home.filePath(QStringLiteral("c16k%1.png").arg(L)));
        EXPECT_EQ(code16kRows(Print, Value->GetPattern(), 3, 20, Reference.size()), Reference);
    }
}

// Pictures acquired at print time: each object scans once, whatever the number of labels,
// into "$image0.bmp" and "$image1.bmp" of the images folder, the scan scanimage gets from
// the same scanner; the one at its real size prints at the scan's size, the other fills its
// frame.
TEST_F(PageLabels, AcquiredPicturesScanOncePerObject) {
    REQUIRE_PEER("pdftoppm");
    REQUIRE_PEER("scanimage");
    vantu::testing::configureSaneTestScanner(
        QStringLiteral("mode Color;test-picture \"Solid black\""));
    const QString Scanned = Home.filePath(QStringLiteral("peer.pnm"));
    vantu::testing::scanimageScan(Scanned);
    const QImage Peer = QImage(Scanned).convertToFormat(QImage::Format_RGB32);
    ASSERT_FALSE(Peer.isNull());
    const auto acquired = [](double X, double Y, bool RealSize) {
        auto D = TBitmapData::CreateAt(X, Y);
        D->Bitmap.Image() = QImage(8, 8, QImage::Format_RGB32);
        D->Bitmap.Image().fill(Qt::blue);
        D->Width = 60;
        D->Height = 40;
        D->SetTruncRect(QRect(0, 0, 8, 8));
        D->Acquire = true;
        D->RealSize = RealSize;
        return D;
    };
    auto Real = acquired(20, 20, true);
    const double FrameX = 100 + Peer.width();
    auto Framed = acquired(FrameX, 20, false);
    TGlyphDataGroups Faces = {{Real.get(), Framed.get()}};
    RecordingMessageService Messages;
    ScopedMessageService Scope(Messages);
    const QImage Sheet = printSheet(QStringLiteral("page-acquired-pictures"), Faces, {},
                                    {{1, {}}, {2, {}}, {3, {}}});
    ASSERT_FALSE(Sheet.isNull());
    EXPECT_TRUE(Messages.texts().isEmpty()) << Messages.texts().join(u' ').toStdString();

    const QDir Images(GetImagesDirectoryOnDisk());
    EXPECT_EQ(Images.entryList({QStringLiteral("*.bmp")}, QDir::Files, QDir::Name),
              QStringList({QStringLiteral("$image0.bmp"), QStringLiteral("$image1.bmp")}));
    for (const char* Scan : {"$image0.bmp", "$image1.bmp"})
        EXPECT_EQ(
            QImage(Images.filePath(QLatin1String(Scan))).convertToFormat(QImage::Format_RGB32),
            Peer)
            << Scan;
    for (int L = 0; L < 3; ++L) {
        SCOPED_TRACE(L + 1);
        const QRect AtRealSize = inked(
            around(Sheet, L, 20, 20, Peer.width() * DotsPerUnit, Peer.height() * DotsPerUnit));
        EXPECT_NEAR(AtRealSize.width(), Peer.width() * DotsPerUnit, 3);
        EXPECT_NEAR(AtRealSize.height(), Peer.height() * DotsPerUnit, 3);
        const QRect InFrame =
            inked(around(Sheet, L, FrameX, 20, 60 * DotsPerUnit, 40 * DotsPerUnit));
        EXPECT_NEAR(InFrame.width(), 60 * DotsPerUnit, 3);
        EXPECT_NEAR(InFrame.height(), 40 * DotsPerUnit, 3);
    }
}

} // namespace

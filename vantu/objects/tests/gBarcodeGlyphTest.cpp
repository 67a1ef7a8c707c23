// Linear barcodes on screen and on paper: the bars read back by an independent reader for each
// symbology family, with add-ons and at each angle, and the printed rows kept small.
#include "BarcodeFixtures.h"
#include "common/ProgramState.h"

#include "common/zConvert.h"
#include "platform/testing/Command.h"
#include "testing/PainterPrinter.h"
#include "vantu/objects/gBarcodeFacade.h"
#include "vantu/objects/gXBarcode.h"

#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>

using namespace vantu;
using namespace vantu::document;
using namespace vantu::objects;
using namespace vantu::objects::testing;
using vantu::testing::runCommand;
using vantu::testing::shellQuoted;

namespace {

struct TSymbol {
    TBarcodeEnum Type;
    const char* Data;
    const char* Read; // what zbar reads, each symbol on its own line (add-on first)
};

// The readers give EAN-13's form of UPC symbols and no function characters.
const TSymbol Symbols[] = {
    {bc_EAN13, "300254030013", "3002540300135"},
    {bc_EAN8, "2254706", "22547064"},
    {bc_UPCA, "02310000210", "0023100002101"},
    {bc_UPCE, "712003", "0071200000008"},
    {bc_CODE128_Auto, "Code 128", "Code 128"},
    {bc_CODE39, "CODE 39", "CODE 39"},
    {bc_CODE93, "CODE 93", "CODE 93"},
    {bc_ITF, "22511200", "0225112007"},
    {bc_ITF14, "1540014128876", "15400141288763"},
    {bc_Codabar, "a$12345b", "A$12345B"},
    {bc_EAN128, "^F100123456789123456789", "00123456789123456789"},
    {bc_RSS14_Single, "200123456789", "0102001234567893"},
    {bc_RSS14_Stacked, "200123456789", "0102001234567893"},
    {bc_EAN13_2d, "30025403001334", "34\n3002540300135"},
    {bc_EAN13_5d, "30025403001351234", "51234\n3002540300135"},
    {bc_EAN8_2d, "225470612", "12\n22547064"},
    {bc_UPCA_5d, "0231000021051234", "51234\n0023100002101"},
};

// The symbols zbar reads, in the order of the first one met; an add-on after its main symbol.
QStringList sortedLines(const std::string& Text) {
    QStringList L = QString::fromStdString(Text).split(u'\n');
    L.sort();
    return L;
}

class LinearGlyph : public BarcodeTest {
protected:
    QImage draw(TBarCodeData& D, int16_t ViewAngle = 0, double Zoom = 2) {
        TBarcodeFacade G(&D);
        QImage Page = Canvas(1300, 1300);
        QPainter P(&Page);
        TViewData V = MakeView(Zoom, ViewAngle, ViewAngle ? 650 : 0, ViewAngle ? 650 : 0);
        G.Draw(P, V);
        return Page;
    }

    // The barcode printed on a PDF page at 300 dots per inch, then rasterised by poppler.
    QString printed(TBarCodeData& D, const QString& Name) {
        const QString Pdf = Home.filePath(Name + QStringLiteral(".pdf"));
        {
            QPdfWriter W(Pdf);
            W.setResolution(300);
            W.setPageSize(QPageSize(QPageSize::A4));
            vantu::testing::TPainterPrinter Printer(W);
            programState().PrinterResolution = QPoint(300, 300);
            TBarcodeFacade G(&D);
            TViewData V;
            V.SetTransform({0, 0}, {300.0 / 96, 300.0 / 96}, 0);
            V.Resolution = QPoint(300, 300);
            G.Print(Printer, V);
            Printer.Finish();
        }
        return Pdf;
    }
};

TEST_F(LinearGlyph, ReadBackAtEveryAngle) {
    REQUIRE_PEER("zbarimg");
    for (const TSymbol& S : Symbols) {
        for (int32_t A : {0, 90, 180, 270}) {
            auto D = barcode(S.Type, QString::fromLatin1(S.Data), 2, 60, 120, 270);
            D->SetAngle(A);
            const QString F = saved(draw(*D), QStringLiteral("s%1_%2").arg(int(S.Type)).arg(A));
            const auto Read = readAllWithZBar(F.toStdString());
            ASSERT_TRUE(Read) << S.Data << " at " << A;
            EXPECT_EQ(sortedLines(*Read), sortedLines(S.Read)) << S.Data << " at " << A;
        }
    }
}

TEST_F(LinearGlyph, ReadBackOnTurnedViews) {
    REQUIRE_PEER("zbarimg");
    for (const TSymbol& S : {Symbols[0], Symbols[4], Symbols[14]}) {
        for (int16_t V : {90, 180, 270}) {
            auto D = barcode(S.Type, QString::fromLatin1(S.Data), 2, 60, -180, -60);
            D->SetAngle(90);
            const QString F = saved(draw(*D, V), QStringLiteral("v%1_%2").arg(int(S.Type)).arg(V));
            const auto Read = readAllWithZBar(F.toStdString());
            ASSERT_TRUE(Read) << S.Data << " on a view at " << V;
            EXPECT_EQ(sortedLines(*Read), sortedLines(S.Read)) << S.Data << " on a view at " << V;
        }
    }
}

TEST_F(LinearGlyph, ReadBackFromAPrintedPage) {
    REQUIRE_PEER("pdftoppm");
    REQUIRE_PEER("zbarimg");
    const int Picks[] = {0, 4, 5, 8, 10, 12, 14};
    for (int K : Picks) {
        const TSymbol& S = Symbols[K];
        for (int32_t A : {0, 90}) {
            auto D = barcode(S.Type, QString::fromLatin1(S.Data), 3, 60, 100, 200);
            D->SetAngle(A);
            const QString Name = QStringLiteral("p%1_%2").arg(int(S.Type)).arg(A);
            const QString Pdf = printed(*D, Name);
            const QString Png = Home.filePath(Name);
            runCommand("pdftoppm -r 300 -png -singlefile " + shellQuoted(Pdf.toStdString()) + " " +
                       shellQuoted(Png.toStdString()));
            const auto Read = readAllWithZBar((Png + QStringLiteral(".png")).toStdString());
            ASSERT_TRUE(Read) << S.Data << " printed at " << A;
            EXPECT_EQ(sortedLines(*Read), sortedLines(S.Read)) << S.Data << " printed at " << A;
        }
    }
}

// Each printed row is a bitmap reduced along the bars: bars 40 dots high go as 2 pixel rows.
TEST_F(LinearGlyph, PrintedRowsAreCompressedAlongTheBars) {
    REQUIRE_PEER("pdfimages");
    // 40 dots at 300 dpi in document units.
    const double BarHeight = 40 * 96.0 / 300;
    auto D = barcode(bc_CODE128_Auto, QStringLiteral("Code 128"), 3, BarHeight, 100, 200);
    D->ShowReadableText = false;
    const QString Pdf = printed(*D, QStringLiteral("rows"));
    const std::string List = runCommand("pdfimages -list " + shellQuoted(Pdf.toStdString()));
    // page num type width height ...: one picture, as wide as the symbol and 2 rows high.
    const QStringList Lines = QString::fromStdString(List).split(u'\n', Qt::SkipEmptyParts);
    ASSERT_GE(Lines.size(), 3) << List;
    const QStringList Row = Lines[2].simplified().split(u' ');
    TBarcodeFacade G(D.get());
    EXPECT_EQ(Row[3].toInt(), int(D->Width)) << List;
    EXPECT_EQ(Row[4].toInt(), 2) << List;
}

} // namespace

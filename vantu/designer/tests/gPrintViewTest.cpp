// Print views driven in the order the document service drives them, over print-values storages
// written as the print engine writes them: the values of every label, the history records, the
// card faces and stripes, and the driver view's strategies and elements.
#include "PrintViewFixtures.h"

#include "common/zConvert.h"
#include "platform/testing/PainterPrinter.h"
#include "platform/testing/Peer.h"
#include "platform/testing/PrintElementFakes.h"
#include "platform/testing/RecordingNativePrinter.h"
#include "platform/testing/RecordingPrinter.h"
#include "vantu/designer/gTPrintView.h"
#include "vantu/designer/gWPrintView.h"
#include "vantu/document/gNativeBarcode.h"
#include "vantu/document/gRectData.h"
#include "vantu/document/gStripeData.h"
#include "vantu/objects/gNativeGlyphes.h"

#include <QPainter>

using namespace vantu;
using namespace vantu::designer;
using namespace vantu::designer::testing;
using namespace vantu::document;

namespace {

constexpr int Dpi = 300;

// A page at the printer's resolution that the view draws on.
QImage page(int Width, int Height) {
    QImage I(Width, Height, QImage::Format_RGB32);
    I.fill(Qt::white);
    I.setDotsPerMeterX(qRound(Dpi / 0.0254));
    I.setDotsPerMeterY(qRound(Dpi / 0.0254));
    return I;
}

// The calls of one job, pages given by the storage's writer between them.
template <class View>
void runJob(View& V, TGlyphDataGroups& Faces, TPrintValues& Values, TPrinterVar& Printer,
            const std::vector<std::function<void()>>& Pages) {
    V.SetFormat(1050, 372, 0, 0, QString());
    V.SetGraphicObjectList(Faces);
    V.Prepare(Values.Storage());
    V.SetResolution(QPoint(Dpi, Dpi));
    for (const auto& P : Pages) {
        P();
        V.ReadOffsets(Values.Storage());
        V.PrintPage(Values.Storage(), Printer);
    }
    V.ReleasePrintData();
}

class WindowsView : public PrintViewTest {};

// Label 1 and 3 have values, label 2 none: it never takes label 1's.
TEST_F(WindowsView, EachLabelReadsItsOwnValues) {
    REQUIRE_PEER("zbarimg");
    auto Serial = boundBarcode(QStringLiteral("Serial"), 10, 10);
    auto Lot = boundBarcode(QStringLiteral("Lot"), 10, 80);
    auto Box = TRectData::CreateAt(5, 5);
    Box->Width = 300;
    Box->Height = 150;
    TGlyphDataGroups Faces{{Serial.get(), Lot.get(), Box.get()}};
    TPrintValues Values(Home.filePath(QStringLiteral("Doc.~gdi")));
    Values.Header({QStringLiteral("Lot")}, {QStringLiteral("L42")}, {QStringLiteral("Serial")});

    QImage Sheet = page(1100, 1900);
    TPrinterVar Holder;
    auto* Printer = new vantu::testing::TPainterPrinter(Sheet);
    Holder.PrinterIntf = Printer;
    Info->PrinterVar = &Holder;
    {
        TWPrintView V(Info.get());
        runJob(V, Faces, Values, Holder, {[&] {
                   Values.Page({{0, 0}, {0, 600}, {0, 1200}},
                               {{1, {QStringLiteral("0001")}}, {3, {QStringLiteral("0003")}}});
               }});
    }
    Printer->Finish();
    Holder.PrinterIntf = nullptr;
    const QStringList Expected[3] = {{QStringLiteral("0001"), QStringLiteral("L42")},
                                     {QStringLiteral("L42")},
                                     {QStringLiteral("0003"), QStringLiteral("L42")}};
    for (int L = 0; L < 3; ++L)
        EXPECT_EQ(readBars(Sheet.copy(0, 600 * L, 1100, 600), QStringLiteral("label%1").arg(L)),
                  Expected[L])
            << "label " << L + 1;
    EXPECT_TRUE(errorLog().contains(QStringLiteral("The label 2 has no values")));
}

// One history record per label, each with the label's pairs and then the fixed ones.
TEST_F(WindowsView, EveryLabelWritesAHistoryRecord) {
    qputenv("FAKE_CHRONICLE", "A");
    auto Serial = boundBarcode(QStringLiteral("Serial"), 10, 10);
    TGlyphDataGroups Faces{{Serial.get()}};
    TPrintValues Values(Home.filePath(QStringLiteral("Doc.~gdi")));
    Values.Header({QStringLiteral("Lot")}, {QStringLiteral("L42")}, {QStringLiteral("Serial")});
    TPrinterVar Holder;
    auto* Printer = new vantu::testing::TRecordingPrinter;
    Holder.PrinterIntf = Printer;
    Info->PrinterVar = &Holder;
    Info->Quantity = 3;
    {
        TWPrintView V(Info.get());
        runJob(V, Faces, Values, Holder, {[&] {
                   Values.Page({{0, 0}, {0, 600}, {0, 1200}}, {{1, {QStringLiteral("0001")}},
                                                               {2, {QStringLiteral("0002")}},
                                                               {3, {QStringLiteral("0003")}}});
               }});
    }
    EXPECT_EQ(
        historyCalls(),
        QStringList({QStringLiteral("OpenSession Doc"), QStringLiteral("SetAutoCommit -1"),
                     QStringLiteral("SetOperator "),
                     QStringLiteral("SetLabelName ") + Home.filePath(QStringLiteral("Doc.dct")),
                     QStringLiteral("SetPort "), QStringLiteral("SetPrintername Recorder"),
                     QStringLiteral("SetQuantity 3"), QStringLiteral("SetFormatName A4"),
                     QStringLiteral("SetFormatSize 1050*372"),
                     QStringLiteral("SetValues Serial=0001|Lot=L42"), QStringLiteral("WriteRecord"),
                     QStringLiteral("SetValues Serial=0002|Lot=L42"), QStringLiteral("WriteRecord"),
                     QStringLiteral("SetValues Serial=0003|Lot=L42"), QStringLiteral("WriteRecord"),
                     QStringLiteral("CloseSession")}));
}

// A local history without a definition of the document's own records nothing; an empty page
// writes no record.
TEST_F(WindowsView, HistoryOffOrEmptyPageRecordsNothing) {
    qputenv("FAKE_CHRONICLE", "AL");
    TGlyphDataGroups Faces{{}};
    TPrintValues Values(Home.filePath(QStringLiteral("Doc.~gdi")));
    Values.Header({}, {}, {});
    TPrinterVar Holder;
    Holder.PrinterIntf = new vantu::testing::TRecordingPrinter;
    Info->PrinterVar = &Holder;
    {
        TWPrintView V(Info.get());
        runJob(V, Faces, Values, Holder, {[&] { Values.Page({{0, 0}}, {{1, {}}}); }});
    }
    EXPECT_EQ(historyCalls(),
              QStringList({QStringLiteral("HasOwnDefinition ") + Info->DocumentFile}));
    qputenv("FAKE_CHRONICLE", "A");
    {
        TWPrintView V(Info.get());
        runJob(V, Faces, Values, Holder, {[&] { Values.Page({}, {}); }});
    }
    EXPECT_FALSE(historyCalls().contains(QStringLiteral("WriteRecord")));
}

} // namespace

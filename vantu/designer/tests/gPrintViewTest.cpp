// Print views driven in the order the document service drives them, over print-values storages
// written as the print engine writes them: the values of every label, the history records, the
// card faces and stripes, and the driver view's strategies and elements.
#include "PrintViewFixtures.h"

#include "common/zConvert.h"
#include "common/zErrorMg.h"
#include "platform/testing/BarcodeReaders.h"
#include "platform/testing/Peer.h"
#include "platform/ui/RecordingMessageService.h"
#include "testing/PainterPrinter.h"
#include "testing/PrintElementFakes.h"
#include "testing/RecordingNativePrinter.h"
#include "testing/RecordingPrinter.h"
#include "vantu/designer/gGdiFactory.h"
#include "vantu/designer/gTPrintView.h"
#include "vantu/designer/gWPrintView.h"
#include "vantu/document/gBitmapData.h"
#include "vantu/document/gNativeBarcode.h"
#include "vantu/document/gRectData.h"
#include "vantu/document/gStripeData.h"
#include "vantu/document/gTextData.h"
#include "vantu/document/gTextEngine.h"
#include "vantu/objects/gNativeGlyphes.h"

#include <QFile>
#include <QPainter>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <functional>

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

// The factory's view for each printing mode and side mode; none outside them.
TEST_F(PrintViewTest, TheFactoryGivesTheViewOfThePrintingModeAndSides) {
    enum TKind { None, Driver, Page, OneFace, BothFaces };
    struct TCase {
        int32_t Mode;
        uint8_t Sides;
        TKind Kind;
    };
    const TCase cases[] = {{0, 0, Driver},  {0, 3, Driver},  {1, 0, Page},
                           {1, 1, OneFace}, {1, 2, OneFace}, {1, 3, BothFaces},
                           {1, 4, None},    {2, 0, None},    {-1, 0, None}};
    for (const TCase& c : cases) {
        Info->SideMode = c.Sides;
        const std::unique_ptr<TPrintView_Ge> view =
            TGdiFactory().CreatePrintView(Info.get(), c.Mode);
        TKind kind = None;
        if (dynamic_cast<TTPrintView*>(view.get()))
            kind = Driver;
        else if (dynamic_cast<TWToSidesStripePrintView*>(view.get()))
            kind = BothFaces;
        else if (dynamic_cast<TWOneSideStripePrintView*>(view.get()))
            kind = OneFace;
        else if (view)
            kind = Page;
        EXPECT_EQ(c.Kind, kind) << "mode " << c.Mode << ", sides " << int(c.Sides);
    }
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

// One history record per label, with the label's values and the print's own.
TEST_F(WindowsView, EveryLabelWritesAHistoryRecord) {
    useHistory(QStringLiteral("Global"),
               {QStringLiteral("DOCUMENT"), QStringLiteral("PRINTER NAME"), QStringLiteral("PORT"),
                QStringLiteral("OPERATOR"), QStringLiteral("QUANTITY"),
                QStringLiteral("FORMAT NAME"), QStringLiteral("FORMAT SIZE"),
                QStringLiteral("Serial"), QStringLiteral("Lot")});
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
    const QString Fixed =
        Home.filePath(QStringLiteral("Doc.dct")) + QStringLiteral(";Recorder;;;3;A4;1050*372;");
    EXPECT_EQ(historyLines(),
              QStringList({Fixed + QStringLiteral("0001;L42"), Fixed + QStringLiteral("0002;L42"),
                           Fixed + QStringLiteral("0003;L42")}));
}

// A local history without a definition of the document's own records nothing; an empty page
// writes no record.
TEST_F(WindowsView, HistoryOffOrEmptyPageRecordsNothing) {
    useHistory(QStringLiteral("Local"), {QStringLiteral("DOCUMENT")});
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
    EXPECT_FALSE(QFile::exists(Home.filePath(QStringLiteral("History.txt"))));
    useHistory(QStringLiteral("Global"), {QStringLiteral("DOCUMENT")});
    {
        TWPrintView V(Info.get());
        runJob(V, Faces, Values, Holder, {[&] { Values.Page({}, {}); }});
    }
    EXPECT_TRUE(historyLines().isEmpty());
}

// A view kept for the next job, as the automation's document keeps it while the printer stays,
// logs and tells a refused value in each job, once: the second job used to say nothing, the
// first one's fields taken for already told.
TEST_F(WindowsView, EachJobOfAKeptViewTellsItsRefusedValueOnce) {
    RecordingMessageService Messages;
    ScopedMessageService Scope(Messages);
    auto Serial = boundBarcode(QStringLiteral("Serial"), 10, 10);
    Serial->SetBarcodeType(bc_EAN13);
    Serial->SetBCText(QStringLiteral("300254030013"));
    Serial->UseDefault = true;
    TGlyphDataGroups Faces{{Serial.get()}};
    TPrinterVar Holder;
    Holder.PrinterIntf = new vantu::testing::TRecordingPrinter;
    Info->PrinterVar = &Holder;
    TWPrintView V(Info.get());
    V.SetFormat(1050, 372, 0, 0, QString());
    V.SetGraphicObjectList(Faces);
    V.SetResolution(QPoint(Dpi, Dpi));
    const QString Refused = QStringLiteral("The value \"ABC\" of the field Serial is not valid for "
                                           "its barcode; the barcode prints its design data");
    for (int Job = 1; Job <= 2; ++Job) {
        SCOPED_TRACE(Job);
        TPrintValues Values(Home.filePath(QStringLiteral("Doc%1.~gdi").arg(Job)));
        Values.Header({}, {}, {QStringLiteral("Serial")});
        V.Prepare(Values.Storage());
        Values.Page({{0, 0}, {0, 600}},
                    {{1, {QStringLiteral("ABC")}}, {2, {QStringLiteral("ABC")}}});
        V.ReadOffsets(Values.Storage());
        V.PrintPage(Values.Storage(), Holder);
        V.ReleasePrintData();
        EXPECT_EQ(errorLog().count(Refused), Job);
        EXPECT_EQ(Messages.texts().size(), Job);
        EXPECT_EQ(Messages.texts().value(Job - 1),
                  QStringLiteral("The barcode of the field Serial printed its design data: the "
                                 "value \"ABC\" is not valid for it."));
    }
}

// A variable both fixed and per label is given once and does not vary; one listed nowhere keeps
// its design content on a page printer; without fixed streams every listed one varies.
TEST_F(WindowsView, FixedAndVaryingNames) {
    auto Both = boundBarcode(QStringLiteral("Lot"), 10, 10);
    auto Varying = boundBarcode(QStringLiteral("Serial"), 10, 80);
    auto Unknown = boundBarcode(QStringLiteral("Ghost"), 10, 150);
    TGlyphDataGroups Faces{{Both.get(), Varying.get(), Unknown.get()}};
    TPrinterVar Holder;
    Holder.PrinterIntf = new vantu::testing::TRecordingPrinter;
    Info->PrinterVar = &Holder;
    for (bool Fixed : {true, false}) {
        TPrintValues Values(Home.filePath(QStringLiteral("Doc%1.~gdi").arg(Fixed)));
        Values.Header(Fixed ? QStringList{QStringLiteral("Lot")} : QStringList{},
                      Fixed ? QStringList{QStringLiteral("L42")} : QStringList{},
                      {QStringLiteral("Lot"), QStringLiteral("Serial")});
        TWPrintView V(Info.get());
        V.SetFormat(1050, 372, 0, 0, QString());
        V.SetGraphicObjectList(Faces);
        V.Prepare(Values.Storage());
        QStringList Varying;
        for (TGlyph_Ge* G : *V.FVaryingGlyphs)
            Varying << G->GetVariableName();
        EXPECT_EQ(Varying, Fixed ? QStringList{QStringLiteral("Serial")}
                                 : QStringList({QStringLiteral("Lot"), QStringLiteral("Serial")}));
        if (Fixed) {
            EXPECT_EQ(Both->BCText, QStringLiteral("L42"));
        }
        EXPECT_EQ(Unknown->BCText, QStringLiteral("Design"));
        V.ReleasePrintData();
    }
}

// ---- Cards ----

std::unique_ptr<TStripeData> stripe(const QString& Track2Field = {}) {
    auto D = TStripeData::CreateAt(0, 100);
    D->Width = 300;
    D->Height = 30;
    D->EncodeT2 = true;
    D->DataTrackT2 = QStringLiteral("1234");
    D->DynamicFieldT2 = Track2Field;
    return D;
}

class CardView : public PrintViewTest {
protected:
    // The track texts the card printer receives on each printed page.
    QStringList printCard(uint8_t Sides, bool Encode, TGlyphDataGroups Faces,
                          const std::vector<uint8_t>& FacesPrinted = {0}) {
        Info->SideMode = Sides;
        Info->EncodeTracks = Encode;
        TPrintValues Values(Home.filePath(QStringLiteral("Card.~gdi")));
        Values.Header({}, {}, {});
        TPrinterVar Holder;
        auto* Printer = new vantu::testing::TRecordingPrinter;
        Holder.PrinterIntf = Printer;
        Info->PrinterVar = &Holder;
        std::vector<std::function<void()>> Pages;
        for (uint8_t F : FacesPrinted)
            Pages.push_back([&, F] {
                Info->CurrentSide = F;
                Values.Page({{0, 0}}, {{1, {}}});
                Printer->Texts.clear();
            });
        QStringList Tracks;
        auto Collect = [&] {
            for (const auto& T : Printer->Texts)
                Tracks << QStringLiteral("%1:%2").arg(Info->CurrentSide).arg(T.Text);
        };
        std::vector<std::function<void()>> Run;
        std::unique_ptr<TPrintView_Ge> V;
        if (Sides == 3)
            V = std::make_unique<TWToSidesStripePrintView>(Info.get());
        else
            V = std::make_unique<TWOneSideStripePrintView>(Info.get());
        V->SetFormat(856, 540, 30, 30, QString());
        V->SetGraphicObjectList(Faces);
        V->Prepare(Values.Storage());
        V->SetResolution(QPoint(Dpi, Dpi));
        for (const auto& P : Pages) {
            P();
            V->ReadOffsets(Values.Storage());
            V->PrintPage(Values.Storage(), Holder);
            Collect();
        }
        V->ReleasePrintData();
        return Tracks;
    }
};

TEST_F(CardView, TheStripeFollowsThePrintedFace) {
    auto OnBack = stripe();
    auto OnFront = stripe();
    auto Second = stripe();
    Second->DataTrackT2 = QStringLiteral("5678");
    const QString Printed = QStringLiteral("0:~2;1234?");
    // Front only, encoding on, the stripe designed on the back: it prints with the front.
    EXPECT_EQ(printCard(1, true, {{}, {OnBack.get()}}), QStringList{Printed});
    // Front only, encoding off: the front's first stripe is left out, a second one prints.
    EXPECT_EQ(printCard(1, false, {{OnFront.get(), Second.get()}, {}}),
              QStringList{QStringLiteral("0:~2;5678?")});
    // Back only, encoding on, the stripe already on the back: as designed.
    EXPECT_EQ(printCard(2, true, {{}, {OnBack.get()}}, {1}),
              QStringList{QStringLiteral("1:~2;1234?")});
    // Both faces: where it was designed, whatever the flag; face 2 prints the front.
    EXPECT_EQ(printCard(3, false, {{}, {OnBack.get()}}, {0, 1, 2}),
              QStringList{QStringLiteral("1:~2;1234?")});
}

// A face the document lacks prints nothing and is logged, for one face and for both.
TEST_F(CardView, AMissingFacePrintsNothing) {
    auto OnFront = stripe();
    EXPECT_TRUE(printCard(2, true, {{OnFront.get()}}, {1}).isEmpty());
    EXPECT_TRUE(errorLog().contains(QStringLiteral("The document has no face 2 to print")));
    QFile::remove(ErrorLogFileName());
    EXPECT_EQ(printCard(3, true, {{OnFront.get()}}, {0, 1}),
              QStringList{QStringLiteral("0:~2;1234?")});
    EXPECT_TRUE(errorLog().contains(QStringLiteral("The document has no face 2 to print")));
}

// Tracks 1 and 3 fixed, track 2 per label: only track 2 changes; the history gets the three
// tracks' pairs of the label, then the fixed pairs.
TEST_F(CardView, StripeTracksTakeFixedAndLabelValues) {
    useHistory(QStringLiteral("Global"), {QStringLiteral("Name"), QStringLiteral("Until")});
    auto S = stripe(QStringLiteral("Name"));
    S->EncodeT1 = S->EncodeT3 = true;
    S->DynamicFieldT1 = QStringLiteral("Bank");
    S->DynamicFieldT3 = QStringLiteral("Until");
    Info->SideMode = 1;
    Info->EncodeTracks = true;
    TGlyphDataGroups Faces{{S.get()}, {}};
    TPrintValues Values(Home.filePath(QStringLiteral("Card.~gdi")));
    Values.Header({QStringLiteral("Bank"), QStringLiteral("Until")},
                  {QStringLiteral("CITY"), QStringLiteral("2030")}, {QStringLiteral("Name")});
    TPrinterVar Holder;
    auto* Printer = new vantu::testing::TRecordingPrinter;
    Holder.PrinterIntf = Printer;
    Info->PrinterVar = &Holder;
    {
        TWOneSideStripePrintView V(Info.get());
        runJob(V, Faces, Values, Holder, {[&] {
                   Values.Page({{0, 0}, {0, 600}},
                               {{1, {QStringLiteral("ANNA")}}, {2, {QStringLiteral("BERT")}}});
               }});
    }
    QStringList Texts;
    for (const auto& T : Printer->Texts)
        Texts << T.Text;
    EXPECT_EQ(Texts, QStringList(
                         {"~1%CITY?", "~2;ANNA?", "~3;2030?", "~1%CITY?", "~2;BERT?", "~3;2030?"}));
    // The label's own pairs come first and name the fixed tracks with empty values: the
    // history takes the first pair of a name.
    EXPECT_EQ(historyLines(), QStringList({QStringLiteral("ANNA;"), QStringLiteral("BERT;")}));
}

// ---- Files beside the document ----

// A document kept in a folder of its own, outside the data root, with a text file and a
// picture beside it; the text bound to "Note", the picture to "Logo".
struct TDocumentFolder {
    QTemporaryDir Folder;
    std::unique_ptr<TTextData> Text;
    std::unique_ptr<TBitmapData> Picture;
    TGlyphDataGroups Faces;

    TDocumentFolder() {
        QFile Note(Folder.filePath(QStringLiteral("note.txt")));
        EXPECT_TRUE(Note.open(QIODevice::WriteOnly));
        Note.write("From the file");
        Note.close();
        QImage Logo(40, 40, QImage::Format_RGB32);
        Logo.fill(Qt::red);
        EXPECT_TRUE(Logo.save(Folder.filePath(QStringLiteral("logo.bmp"))));
        Text = TTextData::CreateAt(10, 10);
        Text->SetFontName(QStringLiteral("Arial"));
        Text->SetFontSize(10);
        Text->Lines = {QChar(StartCharCode) + QStringLiteral("Design")};
        Text->DynamicsFieldName = QStringLiteral("Note");
        Picture = TBitmapData::CreateAt(10, 60);
        Picture->Width = 40;
        Picture->Height = 40;
        Picture->DynamicsFieldName = QStringLiteral("Logo");
        Faces = {{Text.get(), Picture.get()}};
    }
    QString Document() const { return Folder.filePath(QStringLiteral("Label.~dct")); }
    // A job's values: the relative names of the files.
    static void Header(TPrintValues& Values) {
        Values.Header({}, {}, {QStringLiteral("Note"), QStringLiteral("Logo")});
    }
    static void Page(TPrintValues& Values) {
        Values.Page({{0, 0}}, {{1, {QStringLiteral("@note.txt"), QStringLiteral("@logo.bmp")}}});
    }
};

// "@note.txt" and "@logo.bmp" are the files beside the job's document: the page printer gets
// the file's text and the red picture, not the names.
TEST_F(WindowsView, ValuesNameFilesBesideTheDocument) {
    TDocumentFolder Doc;
    Info->DocumentFile = Doc.Document();
    TPrintValues Values(Home.filePath(QStringLiteral("Files.~gdi")));
    TPrinterVar Holder;
    auto* Printer = new vantu::testing::TRecordingPrinter;
    Holder.PrinterIntf = Printer;
    Info->PrinterVar = &Holder;
    TDocumentFolder::Header(Values);
    {
        TWPrintView V(Info.get());
        runJob(V, Doc.Faces, Values, Holder, {[&] { TDocumentFolder::Page(Values); }});
    }
    QStringList Texts;
    for (const auto& T : Printer->Texts)
        Texts << T.Text;
    EXPECT_TRUE(Texts.join(QString()).contains(QStringLiteral("From the file")))
        << Texts.join(u'|').toStdString();
    ASSERT_EQ(Printer->Pictures.size(), 1u);
    const QImage& Drawn = Printer->Pictures[0].Picture;
    EXPECT_EQ(QColor(Drawn.pixel(Drawn.width() / 2, Drawn.height() / 2)), QColor(Qt::red));
    Holder.PrinterIntf = nullptr;
}

// ---- Driver view ----

class DriverView : public PrintViewTest {
protected:
    void SetUp() override {
        PrintViewTest::SetUp();
        Printer = new vantu::testing::TRecordingNativePrinter;
        Holder.PrinterIntf = Printer;
        Info->PrinterVar = &Holder;
        Info->ResolutionX = Info->ResolutionY = 203;
        Code128 = static_cast<uint16_t>(BarcodeEnumToSymbologyCode(bc_CODE128_Auto));
        Printer->Supported = {Code128};
    }
    void TearDown() override {
        Holder.PrinterIntf = nullptr;
        PrintViewTest::TearDown();
    }

    // The barcode data sent for each label of each page.
    std::vector<QStringList> sentPerPage(TGlyphDataGroups& Faces, int32_t Strategy,
                                         const std::vector<int>& LabelsPerPage) {
        Printer->Strategy = Strategy;
        TPrintValues Values(Home.filePath(QStringLiteral("Native.~gdi")));
        Values.Header({QStringLiteral("Lot")}, {QStringLiteral("L42")}, {QStringLiteral("Serial")});
        std::vector<QStringList> Sent;
        int Next = 1;
        std::vector<std::function<void()>> Pages;
        TTPrintView V(Info.get());
        EXPECT_EQ(Printer->JobInfo, Info.get());
        V.SetFormat(1050, 372, 0, 0, QString());
        V.SetGraphicObjectList(Faces);
        V.Prepare(Values.Storage());
        V.SetResolution(QPoint(203, 203));
        for (int N : LabelsPerPage) {
            std::vector<QPoint> Offsets;
            QMap<int, QStringList> Labels;
            for (int k = 1; k <= N; ++k, ++Next) {
                Offsets.push_back({0, 400 * (k - 1)});
                Labels[k] = {QStringLiteral("%1").arg(Next, 4, 10, QChar(u'0'))};
            }
            Values.Page(Offsets, Labels);
            Printer->Records.clear();
            V.ReadOffsets(Values.Storage());
            V.PrintPage(Values.Storage(), Holder);
            QStringList Page;
            for (const auto& R : Printer->Records)
                Page << QStringLiteral("%1/%2").arg(R.Data).arg(R.Marker);
            Sent.push_back(Page);
        }
        V.ReleasePrintData();
        return Sent;
    }

    vantu::testing::TFakePrintElementClasses Elements;
    vantu::testing::TRecordingNativePrinter* Printer = nullptr;
    TPrinterVar Holder;
    uint16_t Code128 = 0;
};

// Strategy 1: the first page sends every object, later pages only the varying ones, which
// carry the field index 2; any other answer sends every object on every label.
TEST_F(DriverView, StrategiesSendAllOrOnlyVaryingObjects) {
    auto Serial = boundBarcode(QStringLiteral("Serial"), 10, 10);
    auto Lot = boundBarcode(QStringLiteral("Lot"), 10, 80);
    TGlyphDataGroups Faces{{Serial.get(), Lot.get()}};
    EXPECT_EQ(sentPerPage(Faces, 1, {1, 1, 1}),
              (std::vector<QStringList>{{"0001/2", "L42/0"}, {"0002/2"}, {"0003/2"}}));
    EXPECT_EQ(sentPerPage(Faces, 1, {3, 1}),
              (std::vector<QStringList>{{"0001/2", "L42/0", "0002/2", "L42/0", "0003/2", "L42/0"},
                                        {"0004/2"}}));
    for (int32_t Answer : {2, 0, 7})
        EXPECT_EQ(sentPerPage(Faces, Answer, {1, 1}),
                  (std::vector<QStringList>{{"0001/2", "L42/0"}, {"0002/2", "L42/0"}}))
            << Answer;
}

// Boxes go filled (7) or not (4); a per-label value carries its printer-counter values.
TEST_F(DriverView, BoxKindsAndCounterValues) {
    auto Filled = TRectData::CreateAt(5, 5);
    Filled->Width = 50;
    Filled->Height = 20;
    Filled->SetBrushColor(0x00FF00);
    auto Empty = TRectData::CreateAt(5, 40);
    Empty->Width = 50;
    Empty->Height = 20;
    Empty->SetBrushColor(TransparentColor);
    Empty->Transparent = true;
    auto Serial = boundBarcode(QStringLiteral("Serial"), 10, 80);
    TGlyphDataGroups Faces{{Filled.get(), Empty.get(), Serial.get()}};
    TPrintValues Values(Home.filePath(QStringLiteral("Native.~gdi")));
    Values.Header({}, {}, {QStringLiteral("Serial")});
    const QString Sep = objects::CounterSeparator();
    TTPrintView V(Info.get());
    V.SetFormat(1050, 372, 0, 0, QString());
    V.SetGraphicObjectList(Faces);
    V.Prepare(Values.Storage());
    V.SetResolution(QPoint(203, 203));
    Values.Page({{0, 0}}, {{1, {"0001" + Sep + "5" + Sep + "1" + Sep + "9999"}}});
    V.ReadOffsets(Values.Storage());
    V.PrintPage(Values.Storage(), Holder);
    V.ReleasePrintData();
    ASSERT_EQ(Printer->Records.size(), 3u);
    EXPECT_EQ(Printer->Records[0].Code, 7);
    EXPECT_EQ(Printer->Records[1].Code, 4);
    const auto& B = Printer->Records[2];
    EXPECT_EQ(B.Data, QStringLiteral("0001"));
    EXPECT_EQ(B.Counter1, 9999);
    EXPECT_EQ(B.Counter2, 1);
    EXPECT_EQ(B.Counter3, 5);
}

// The same files reach a printer-language printer: the text element carries the file's text,
// the picture element the red picture.
TEST_F(DriverView, ValuesNameFilesBesideTheDocument) {
    TDocumentFolder Doc;
    Info->DocumentFile = Doc.Document();
    // A font of the printer's own, so that the text goes as text.
    Doc.Text->SetFontName(QStringLiteral("Font A"));
    Printer->FontNames = {QStringLiteral("Font A")};
    TPrintValues Values(Home.filePath(QStringLiteral("Files.~gdi")));
    TDocumentFolder::Header(Values);
    TTPrintView V(Info.get());
    runJob(V, Doc.Faces, Values, Holder, {[&] { TDocumentFolder::Page(Values); }});
    const auto Texts = Printer->of(QStringLiteral("PrintText"));
    ASSERT_EQ(Texts.size(), 1u) << Printer->Calls.join(u'\n').toStdString();
    EXPECT_TRUE(Texts[0].Data.contains(QStringLiteral("From the file")))
        << Texts[0].Line.toStdString();
    const auto Pictures = Printer->of(QStringLiteral("PrintBitmap"));
    ASSERT_EQ(Pictures.size(), 1u) << Printer->Calls.join(u'\n').toStdString();
    const QImage Sent = Pictures[0].Picture.convertToFormat(QImage::Format_RGB32);
    ASSERT_FALSE(Sent.isNull());
    // Red is dark on a printer's one colour.
    EXPECT_LT(qGray(Sent.pixel(Sent.width() / 2, Sent.height() / 2)), 128);
}

// Every bound object whose variable has no fixed value varies, even when the storage does not
// list it; it is sent empty.
TEST_F(DriverView, ObjectsOfUnknownVariablesVaryEmpty) {
    auto Ghost = boundBarcode(QStringLiteral("Ghost"), 10, 10);
    TGlyphDataGroups Faces{{Ghost.get()}};
    Ghost->UseDefault = true;
    EXPECT_EQ(sentPerPage(Faces, 1, {1, 1}),
              (std::vector<QStringList>{{"Design/2"}, {"Design/2"}}));
}

// ---- The printer's dots ----

// An EAN-13 of the modules NarrowBar, in the dots its label counts in.
std::unique_ptr<TBarCodeData> ean(int32_t NarrowBar) {
    auto D = TBarCodeData::CreateAt(10, 10);
    D->SetBarcodeType(bc_EAN13);
    D->SetBCText(QStringLiteral("590123412345"));
    D->Ratio.SetNarrowBar(NarrowBar);
    D->BarHeight = 50;
    D->UseDefault = false;
    return D;
}

template <class TView> std::unique_ptr<TPrintView_Ge> makeView(IInfoP_It* Job) {
    return std::make_unique<TView>(Job);
}

// A label saved without any printer counts its modules in the screen's dots, one saved with a
// printer in that printer's: every print view draws them as the job printer's whole dots
// nearest to them, those of a label saved with the job printer as they stand; the program's
// printer dots are left as they were. The driver view is read by the modules it sends, the page
// views by the symbol their page shows, read by ZXingReader. The views used to draw the
// screen's dots, and another printer's, as the printer's.
TEST_F(PrintViewTest, EveryViewDrawsTheModulesOfALabelInThePrintersDotsWhateverItWasSavedWith) {
    REQUIRE_PEER("ZXingReader");
    vantu::testing::TFakePrintElementClasses Elements;
    const struct {
        const char* Name;
        std::unique_ptr<TPrintView_Ge> (*Make)(IInfoP_It*);
        bool Driver;
        uint8_t Sides;
        int32_t Dpi;
    } views[] = {
        {"driver view", makeView<TTPrintView>, true, 0, 203},
        {"driver view at 300 dpi", makeView<TTPrintView>, true, 0, 300},
        {"page view", makeView<TWPrintView>, false, 0, 300},
        {"one face", makeView<TWOneSidePrintView>, false, 1, 300},
        {"both faces", makeView<TWTwoSidesPrintView>, false, 3, 300},
        {"one face and its stripe", makeView<TWOneSideStripePrintView>, false, 1, 203},
        {"both faces and their stripe", makeView<TWToSidesStripePrintView>, false, 3, 300},
    };
    constexpr int EanBarModules = 95;
    const uint16_t Ean13 = static_cast<uint16_t>(BarcodeEnumToSymbologyCode(bc_EAN13));
    for (const auto& View : views) {
        const int32_t Other = View.Dpi == 300 ? 203 : 300;
        const struct {
            const char* Name;
            std::optional<QPoint> LabelDots;
            int32_t NarrowBar;
            int32_t From; // the dots NarrowBar spans the frame in
        } savings[] = {
            {", saved without a printer", QPoint(), 2, ScreenPixelsPerInch()},
            {", saved with it", QPoint(View.Dpi, View.Dpi), 4, View.Dpi},
            {", saved with another printer", QPoint(Other, Other), Other == 300 ? 6 : 4, Other},
        };
        for (const auto& Saved : savings) {
            SCOPED_TRACE(std::string(View.Name) + Saved.Name);
            auto Symbol = ean(Saved.NarrowBar);
            const double FrameDots = double(Saved.NarrowBar) * View.Dpi / Saved.From;
            TGlyphDataGroups Faces{{Symbol.get()}, {}};
            Info->SideMode = View.Sides;
            Info->CurrentSide = 0;
            TPrintValues Values(Home.filePath(QStringLiteral("Dots.~gdi")));
            Values.Header({}, {}, {});
            QImage Sheet = page(1300, 600);
            Sheet.setDotsPerMeterX(qRound(View.Dpi / 0.0254));
            Sheet.setDotsPerMeterY(qRound(View.Dpi / 0.0254));
            vantu::testing::TRecordingNativePrinter* Native = nullptr;
            TPrinterVar Holder;
            if (View.Driver) {
                Native = new vantu::testing::TRecordingNativePrinter;
                Native->Resolution = View.Dpi;
                Native->Supported = {Ean13};
                Holder.PrinterIntf = Native;
            } else {
                Holder.PrinterIntf = new vantu::testing::TPainterPrinter(Sheet);
            }
            Info->PrinterVar = &Holder;
            programState().PrinterResolution = QPoint(150, 150);
            {
                const std::unique_ptr<TPrintView_Ge> V = View.Make(Info.get());
                V->FLabelDots = Saved.LabelDots;
                V->SetFormat(1050, 500, 0, 0, QString());
                V->SetGraphicObjectList(Faces);
                EXPECT_EQ(programState().PrinterResolution, QPoint(150, 150));
                V->Prepare(Values.Storage());
                V->SetResolution(QPoint(View.Dpi, View.Dpi));
                Values.Page({{0, 0}}, {{1, {}}});
                V->ReadOffsets(Values.Storage());
                V->PrintPage(Values.Storage(), Holder);
                V->ReleasePrintData();
            }
            double Module = 0;
            if (View.Driver) {
                const auto Sent = Native->of(QStringLiteral("PrintBarCode"));
                ASSERT_EQ(Sent.size(), 1u);
                const QRegularExpressionMatch Narrow =
                    QRegularExpression(QStringLiteral(" narrow=(\\d+) ")).match(Sent[0].Line);
                ASSERT_TRUE(Narrow.hasMatch()) << Sent[0].Line.toStdString();
                Module = Narrow.captured(1).toInt();
            } else {
                Holder.PrinterIntf = nullptr; // the painter ends on the sheet
                const QString File = Home.filePath(QStringLiteral("dots.png"));
                ASSERT_TRUE(Sheet.save(File));
                const auto Read = vantu::testing::findWithZXing(File.toStdString(), "EAN-13");
                ASSERT_TRUE(Read.has_value());
                EXPECT_EQ(Read->Text, "5901234123457");
                Module = double(Read->Width) / EanBarModules;
            }
            // Whole dots, each within half a dot of the frame's; the outline's first and last
            // pixels may each be a pixel off the bars' edges.
            EXPECT_NEAR(Module, FrameDots, 0.5 + 2.0 / EanBarModules);
            Holder.PrinterIntf = nullptr;
        }
    }
}

} // namespace

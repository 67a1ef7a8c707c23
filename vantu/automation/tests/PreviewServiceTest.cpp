// The preview pages of the four kinds of label format, and the preview service: the print
// engine's preview printer writes each sheet as a BMP (read back with QImage), puts it on the
// clipboard or shows it in its window; the job's format comes from a format library through
// the format plug-in, its objects from a document saved by the document model, and the Code 128
// symbols drawn with each label's values are read back by ZXingReader.
#include "printengine/testing/PrintJobFixture.h"

#include "vantu/automation/RChooseLabel.h"
#include "vantu/automation/RPreviewFormat.h"
#include "vantu/automation/RPreview_In.h"

#include "common/controls/SpinPub.h"
#include "common/testing/SettingsTestLog.h"
#include "platform/testing/BarcodeReaders.h"
#include "vantu/designer/gRectoVersoDocument.h"
#include "vantu/document/gBarCodeData.h"
#include "vantu/document/gBitmapData.h"
#include "vantu/document/gDocumentNtt.h"
#include "vantu/document/gStripeData.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QImage>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTimer>

using namespace vantu;
using namespace vantu::testing;

namespace {

// Runs while static objects are initialised, so the environment is registered before the tests
// start. GoogleTest takes ownership of the object, so nothing here deletes it.
const auto* const environment = ::testing::AddGlobalTestEnvironment(new PrintJobEnvironment);

// Only the kind, the label counts, the starting corner and the direction vary between cases. Label
// size and gaps are fixed: 430 + 40 gives a step of 470 across and 260 + 20 a step of 280 down.
// cell() and the expected roll positions repeat these steps as plain numbers, so they must change
// together with the values here.
TPrevFormatValues values(int32_t Kind, int32_t Across, int32_t Down, int32_t Corner,
                         int32_t Direction) {
    TPrevFormatValues v;
    v.Kind = Kind;
    v.SupWidth = 1000;
    v.SupHeight = 1500;
    v.XOffset = 30;
    v.LeftMargin = 50;
    v.TopMargin = 60;
    v.HGap = 40;
    v.VGap = 20;
    v.LabAccross = Across;
    v.LabDown = Down;
    v.LabWidth = 430;
    v.LabHeight = 260;
    v.StartCorner = Corner;
    v.SensImp = Direction;
    return v;
}

// A format of one label per sheet: a simple roll (Kind 1) or a card (4).
TFormatData singleLabel(uint8_t Kind, const char* Name, int32_t SupportWidth, int32_t Width,
                        int32_t Height) {
    TFormatData f;
    f.FormatType = Kind;
    f.FormatName = QString::fromLatin1(Name);
    f.SupWidth = SupportWidth;
    // The sheet is exactly as high as its label. Only the width can leave backing visible beside
    // it, as a roll of 450 does with a label of 430.
    f.SupHeight = Height;
    f.LabAccross = 1;
    f.LabDown = 1;
    f.LabWidth = Width;
    f.LabHeight = Height;
    return f;
}

// Page positions by column and row, in tenths of a millimetre, with the margins of a mode.
QPoint cell(int Column, int Row, int Margin) {
    // The 50 and 60 are LeftMargin and TopMargin from values(). For example, cell(1, 2, 0) is 50 +
    // 470 = 520 across and 60 + 2 * 280 = 620 down.
    return QPoint(50 + Margin + Column * 470, 60 + Margin + Row * 280);
}

// Checks the layout alone, without drawing. Each format is created by kind, given its mode and
// then loaded, and its sheet size and label offsets are compared with positions worked out by
// hand.
TEST(PreviewFormat, EachKindPlacesItsLabelsInPrintOrder) {
    struct Case {
        const char* Name;
        TPrevFormatValues Format;
        int32_t Mode;
        QSize Sheet;
        // The order counts as well as the places: the first entry is where the first label is
        // printed, so a right set of positions in a wrong sequence fails.
        QList<QPoint> Positions;
    };
    const int w = 100; // the white border of the window
    // Mode 0 adds the border on all four sides, so 1000 x 1500 becomes 1200 x 1700 and each
    // position moves by 100 both ways. A roll takes its first position from XOffset (30), not
    // LeftMargin, and its sheet is 260 + 2 * 50 = 360 high. A card ignores sheet size and margins:
    // its sheet is the label itself, 430 x 260, or 630 x 460 with the border.
    const std::vector<Case> cases{
        {"page 2 x 3 by rows",
         values(3, 2, 3, 0, 0),
         1,
         QSize(1000, 1500),
         {cell(0, 0, 0), cell(1, 0, 0), cell(0, 1, 0), cell(1, 1, 0), cell(0, 2, 0),
          cell(1, 2, 0)}},
        {"page 2 x 3 by columns",
         values(3, 2, 3, 0, 1),
         1,
         QSize(1000, 1500),
         {cell(0, 0, 0), cell(0, 1, 0), cell(0, 2, 0), cell(1, 0, 0), cell(1, 1, 0),
          cell(1, 2, 0)}},
        {"page from the bottom right by columns",
         values(3, 2, 3, 3, 1),
         1,
         QSize(1000, 1500),
         {cell(1, 2, 0), cell(1, 1, 0), cell(1, 0, 0), cell(0, 2, 0), cell(0, 1, 0),
          cell(0, 0, 0)}},
        {"page in the window",
         values(3, 2, 1, 1, 0),
         0,
         QSize(1200, 1700),
         {cell(1, 0, w), cell(0, 0, w)}},
        {"roll of 3 across from the right",
         values(2, 3, 1, 1, 0),
         1,
         QSize(1000, 360),
         {QPoint(30 + 2 * 470, 50), QPoint(30 + 470, 50), QPoint(30, 50)}},
        {"roll of 3 across from the left",
         values(2, 3, 1, 2, 0),
         1,
         QSize(1000, 360),
         {QPoint(30, 50), QPoint(30 + 470, 50), QPoint(30 + 2 * 470, 50)}},
        {"simple roll in the window",
         values(1, 1, 1, 0, 0),
         0,
         QSize(1200, 560),
         {QPoint(30 + w, w + 50)}},
        {"card", values(4, 1, 1, 0, 0), 2, QSize(430, 260), {QPoint(0, 0)}},
        {"card in the window", values(4, 1, 1, 0, 0), 0, QSize(630, 460), {QPoint(w, w)}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        // The last argument is the scale in pixels per tenth of a millimetre: 300 dots per inch
        // over the 254 tenths in an inch.
        const auto format = TPreviewFormat::Create(c.Format.Kind, nullptr, 300 / 254.0);
        ASSERT_TRUE(format);
        format->SetMode(c.Mode);
        format->Load(c.Format);
        // Sheet size and offsets stay in tenths of a millimetre, so the scale given to Create has
        // no part in the expected numbers.
        EXPECT_EQ(c.Sheet, QSize(format->SheetWidth, format->SheetHeight));
        EXPECT_EQ(c.Positions, format->Offsets);
    }
    // A kind beyond the four known ones gives a null result that callers can test for.
    EXPECT_FALSE(TPreviewFormat::Create(5, nullptr, 1));
}

// A preview of a job on a page format of the library, in bitmap mode.
class PreviewService : public CupsTest {
protected:
    void SetUp() override {
        CupsTest::SetUp();
        document::RegisterDocumentClasses();
        m_library = m_home.filePath("Labels.fmt");
        writeJobSettings(m_home.path(), m_library);
        m_info = InterfaceCast<IInfoP_It>(CreateComObject(CLASS_InfoP));
        ASSERT_TRUE(m_info);
        m_info->Reset();
        m_info->SetFormatLibrary(m_library);
        // saveDocument, writeData and the tests read these paths back from the job object, so they
        // have to be set before the first document is saved below.
        m_info->SetDocumentFile(m_home.filePath("Label.dct"));
        m_info->SetDataFile(m_home.filePath("Label.~dat"));
        // The test of the chosen starting position switches this off again, because it needs the
        // dialog that asks for the position.
        m_info->SetUnattended(true);
        // The default document has no objects, so its labels are blank inside their frames.
        // framed() relies on that when it samples the middle of a label.
        saveDocument(pageOfTen(), [](designer::TDocument&) {});
        m_preview = std::make_unique<TPreview_In>(nullptr);
        // Mode 1 writes each sheet to the output file, 2 puts it on the clipboard and 0 shows it
        // in the window. Tests that need another mode change it before Prepare.
        m_preview->SetPreviewMode(1);
        m_bitmap = m_home.filePath("Sheet.bmp");
        m_preview->SetOutputFileName(m_bitmap);
    }
    void TearDown() override {
        // The preview goes first because Prepare was handed the job object as a raw pointer.
        m_preview.reset();
        m_info = nullptr;
    }
    // The job's document: a card with a magnetic stripe on the format F, Fill adding its
    // objects (layer 0 the front, 1 the back).
    void saveDocument(const TFormatData& F, const std::function<void(designer::TDocument&)>& Fill) {
        // The document goes to whatever path the job object names at that moment, replacing an
        // earlier one. A test that wants another folder must call SetDocumentFile before this.
        designer::TStripeDocument doc;
        doc.SetFormatData(F);
        doc.SetPrinterName(QStringLiteral("Page"));
        Fill(doc);
        doc.SaveToFile(m_info->GetDocumentFile());
    }
    // A Code 128 at Y (screen pixels of the designer) bound to Field, of bars 5 printer dots
    // wide.
    static std::unique_ptr<document::TBarCodeData> barcode(const QString& Field, double Y = 10) {
        auto d = document::TBarCodeData::CreateAt(10, Y);
        d->SetBarcodeType(bc_CODE128_Auto);
        // This text stands in the saved document only. A label that reads "Design" instead of its
        // record's value would show that the field was not applied.
        d->SetBCText(QStringLiteral("Design"));
        d->Ratio.SetNarrowBar(5);
        d->BarHeight = 40;
        d->UseDefault = false;
        d->DynamicsFieldName = Field;
        return d;
    }
    // The Code 128 each label position of the page last written shows, in the format's print
    // order; an empty text where there is none.
    QStringList readLabels(const QImage& Sheet) {
        // A non-fatal check, because GoogleTest's ASSERT macros cannot be used in a function that
        // returns a value.
        EXPECT_FALSE(Sheet.isNull());
        const TPreviewFormat& f = *m_preview->Format();
        // Pixels per tenth of a millimetre, measured from the picture itself, so the same code
        // works at any zoom. The picture counts as one pixel wider than the scaled sheet: 2001
        // pixels for a sheet of 1000 give k = 2, and a label at 520 starts at pixel 1040.
        const double k = double(Sheet.width() - 1) / f.SheetWidth;
        std::vector<std::string> cells;
        // Each label is cut out into a file of its own, so a symbol can be tied to its position.
        // The file names repeat from sheet to sheet and the earlier cut-outs are overwritten.
        for (qsizetype i = 0; i < f.Offsets.size(); ++i) {
            const QPoint at = f.Offsets[i];
            const QRect label(int(at.x() * k), int(at.y() * k), int(m_labelWidth * k),
                              int(m_labelHeight * k));
            const QString file = m_home.filePath(QStringLiteral("label-%1.png").arg(i));
            Sheet.copy(label).save(file);
            cells.push_back(file.toStdString());
        }
        QStringList texts;
        // The results come back in the order of the files. A position without a symbol adds an
        // empty text instead of being skipped, which keeps the list aligned with the offsets.
        for (const auto& text : readEachWithZXing(cells, "Code128"))
            texts << (text ? QString::fromStdString(*text) : QString());
        return texts;
    }
    // Must run before readLabels, which cuts the labels out with the size kept here. The library
    // is written with this one format, and the job then selects it by the same name.
    void useFormat(const TFormatData& F) {
        m_labelWidth = F.LabWidth;
        m_labelHeight = F.LabHeight;
        writeFormatLibrary(m_library, F);
        m_info->SetFormatName(F.FormatName);
    }
    // The print-values file: per label the values of Names.
    void writeData(const QStringList& FixedNames, const QStringList& FixedValues,
                   const QStringList& Names, const QList<QStringList>& Labels) {
        writePrintValues(m_info->GetDataFile(), FixedNames, FixedValues, Names, Labels);
        // Tests that never call writeData leave this unset and print labels without records.
        m_info->SetHasVariables(true);
    }
    // Whether each label position of the bitmap shows a label (white inside its frame).
    QList<bool> framed(const TFormatData& F) {
        const QImage sheet(m_bitmap);
        EXPECT_FALSE(sheet.isNull());
        // The same scale as in readLabels, so the offsets can be turned into pixels whatever the
        // zoom.
        const double k = double(sheet.width() - 1) / m_preview->Format()->SheetWidth;
        QList<bool> shown;
        for (const QPoint& at : m_preview->Format()->Offsets) {
            const QPoint centre(int((at.x() + F.LabWidth / 2.0) * k),
                                int((at.y() + F.LabHeight / 2.0) * k));
            // Despite its name this is the middle of the label's left edge, where the frame line
            // runs.
            const QPoint corner(int(at.x() * k), int((at.y() + F.LabHeight / 2.0) * k));
            // The centre pixel decides: white means a label, and anything else must be the page's
            // grey. This holds only while the document draws nothing in the middle of the label.
            const bool white = sheet.pixelColor(centre) == QColor(Qt::white);
            // The frame is black; outside a label the page is grey.
            if (white)
                EXPECT_EQ(QColor(Qt::black), sheet.pixelColor(corner));
            else
                EXPECT_EQ(QColor(0xC0, 0xC0, 0xC0), sheet.pixelColor(centre));
            shown << white;
        }
        return shown;
    }

    QString m_library;
    QString m_bitmap;
    // Label size in tenths of a millimetre, set by useFormat and zero until then.
    int32_t m_labelWidth = 0;
    int32_t m_labelHeight = 0;
    ComPtr<IInfoP_It> m_info;
    std::unique_ptr<TPreview_In> m_preview;
};

TEST_F(PreviewService, TwentyFiveLabelsOnTenGiveThreeSheets) {
    useFormat(pageOfTen());
    m_info->SetQuantity(25);
    // Ten positions per sheet divide 25 labels into 1 to 10, 11 to 20 and 21 to 25, so the last
    // sheet is half empty.
    ASSERT_EQ(3, m_preview->Prepare(m_info.get()));
    TPreviewHandlers handlers;
    m_preview->GetHandlers(handlers);
    // Prepare only works out the sheets. The first one is written by this call, and the page
    // handlers write the later ones.
    handlers.Redraw();
    EXPECT_EQ(QList<bool>(10, true), framed(pageOfTen()));
    // The page handlers fill these in: whether the sheet now shown is the last one in the
    // direction of travel, and the numbers of its first and last label.
    bool end = false;
    int32_t first = 0;
    int32_t last = 0;
    handlers.NextPage(end, first, last);
    EXPECT_FALSE(end);
    EXPECT_EQ(11, first);
    handlers.NextPage(end, first, last);
    EXPECT_TRUE(end);
    EXPECT_EQ(21, first);
    EXPECT_EQ(25, last);
    QList<bool> third(10, false);
    for (int i = 0; i < 5; ++i)
        third[i] = true;
    EXPECT_EQ(third, framed(pageOfTen()));
    // With the file gone, its absence after one more step forward proves that nothing was drawn.
    QFile::remove(m_bitmap);
    handlers.NextPage(end, first, last);
    EXPECT_TRUE(end);
    EXPECT_FALSE(QFile::exists(m_bitmap)) << "the last sheet stays and is not drawn again";
    // From sheet 3 this goes to sheet 2, where more sheets lie before it, and the next call
    // reaches sheet 1 and reports the end.
    handlers.PreviousPage(end, first, last);
    EXPECT_FALSE(end);
    handlers.PreviousPage(end, first, last);
    EXPECT_TRUE(end);
    EXPECT_EQ(1, first);
    EXPECT_EQ(10, last);
}

TEST_F(PreviewService, TheFirstSheetStartsAtTheChosenPosition) {
    TFormatData format = pageOfTen();
    // Three across and four down make 12 positions. Three labels of 300 with two gaps of 20 take
    // 940 of the width.
    format.LabAccross = 3;
    format.LabDown = 4;
    format.LabWidth = 300;
    format.HGap = 20;
    format.QStart = true;
    useFormat(format);
    // Together with QStart this lets Prepare open the dialog that asks for the first position.
    m_info->SetUnattended(false);
    m_info->SetQuantity(20);
    // Prepare blocks in the modal dialog, so the answer has to be queued beforehand. The timer
    // fires once the dialog's own event loop runs, when it is the active modal widget.
    QTimer::singleShot(0, [] {
        auto* dialog = qobject_cast<TChooseLabelDlg*>(QApplication::activeModalWidget());
        ASSERT_NE(nullptr, dialog);
        dialog->spStartLab->setIntValue(5);
        dialog->btPrint->click();
    });
    // Starting at position 5 leaves 8 places on the first sheet, and the other 12 of the 20 labels
    // fill the second one exactly.
    ASSERT_EQ(2, m_preview->Prepare(m_info.get()));
    TPreviewHandlers handlers;
    m_preview->GetHandlers(handlers);
    handlers.Redraw();
    QList<bool> first(12, true);
    for (int i = 0; i < 4; ++i)
        first[i] = false;
    EXPECT_EQ(first, framed(format));
    // -1 marks a position without a label, and 0 a label without a record, as this job has no
    // values file. Record numbers start at 1.
    EXPECT_EQ((QList<int32_t>{-1, -1, -1, -1, 0, 0, 0, 0, 0, 0, 0, 0}), m_preview->ShownRecords());
    // First() counts from the sheet's first position even when that is empty. It is -3 here, so
    // that position 5 holds label 1.
    EXPECT_EQ(1, m_preview->First() + 4);
    bool end = false;
    int32_t from = 0;
    int32_t to = 0;
    handlers.NextPage(end, from, to);
    EXPECT_TRUE(end);
    EXPECT_EQ(9, from);
    EXPECT_EQ(20, to);
    EXPECT_EQ(QList<bool>(12, true), framed(format));
}

TEST_F(PreviewService, QuantitiesPerRecordMapLabelsToRecords) {
    struct Case {
        const char* Name;
        QStringList FixedNames, FixedValues, Names;
        QList<QStringList> Labels;
        int32_t Total;
        QList<int32_t> Shown; // the first six positions
    };
    // With "@QTY" fixed at 3 and a total of 4, A takes three labels and B only the one left. With
    // A at 1 and a total of 3, labels 2 and 3 have no record and show -1. A quantity of "x" gives
    // its record no labels, so B's two come first and the third label stays without a record.
    const std::vector<Case> cases{
        {"three of each record", {"@QTY"}, {"3"}, {"Code"}, {{"A"}, {"B"}}, 6, {1, 1, 1, 2, 2, 2}},
        {"quantities per record",
         {},
         {},
         {"Code", "@QTY"},
         {{"A", "2"}, {"B", "1"}},
         3,
         {1, 1, 2, -1, -1, -1}},
        {"never past the job's labels",
         {"@QTY"},
         {"3"},
         {"Code"},
         {{"A"}, {"B"}},
         4,
         {1, 1, 1, 2, -1, -1}},
        {"labels beyond the quantities",
         {},
         {},
         {"Code", "@QTY"},
         {{"A", "1"}},
         3,
         {1, -1, -1, -1, -1, -1}},
        {"a quantity that is no number",
         {},
         {},
         {"Code", "@QTY"},
         {{"A", "x"}, {"B", "2"}},
         3,
         {2, 2, -1, -1, -1, -1}},
    };
    useFormat(pageOfTen());
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        // Each case starts without the values file of the case before.
        QFile::remove(m_info->GetDataFile());
        writeData(c.FixedNames, c.FixedValues, c.Names, c.Labels);
        m_info->SetQuantity(c.Total);
        m_info->SetQuantityIsDataField(true);
        m_info->SetHasQuantityField(true);
        // No case has more than six labels, so one sheet of ten is enough for each.
        ASSERT_EQ(1, m_preview->Prepare(m_info.get()));
        TPreviewHandlers handlers;
        m_preview->GetHandlers(handlers);
        handlers.Redraw();
        EXPECT_EQ(c.Shown, m_preview->ShownRecords().mid(0, 6));
    }
    // The log is read once, after all cases. The message about record 1 comes from the quantity
    // "x", and the one about label 2 from the case where A has a quantity of 1 and the job has
    // three labels.
    QStringList logged;
    for (const auto& entry : errorLogEntries())
        logged << QStringList(entry.values()).join(" | ");
    EXPECT_TRUE(logged.join('\n').contains("The quantity \"x\" of record 1 is not an integer."))
        << logged.join('\n').toStdString();
    EXPECT_TRUE(logged.join('\n').contains("Label 2 and the labels after it have no record."))
        << logged.join('\n').toStdString();
}

// Every label draws the document's objects with the values of its own record, sheet by sheet:
// a record per label, quantities per record ("@QTY" fixed or per record) and a fixed value.
TEST_F(PreviewService, LabelsDrawTheValuesOfTheirRecords) {
    REQUIRE_PEER("ZXingReader");
    struct Case {
        const char* Name;
        QStringList FixedNames, FixedValues, Names;
        QList<QStringList> Labels;
        bool QuantityPerRecord;
        int32_t Total;
        QStringList Shown; // every position of every sheet
    };
    // Twelve labels need two sheets of ten, which leaves 20 - 12 = 8 positions empty at the end.
    const QStringList none(8, QString());
    // In the last case the two records carry only "Other", and "Code" comes from the fixed values,
    // so both labels show F9. The records still count: a label is drawn for each.
    const std::vector<Case> cases{
        {"a record per label",
         {},
         {},
         {"Code"},
         {{"A1"},
          {"B2"},
          {"C3"},
          {"D4"},
          {"E5"},
          {"F6"},
          {"G7"},
          {"H8"},
          {"I9"},
          {"J10"},
          {"K11"},
          {"L12"}},
         false,
         12,
         QStringList{"A1", "B2", "C3", "D4", "E5", "F6", "G7", "H8", "I9", "J10", "K11", "L12"} +
             none},
        {"three of each record",
         {"@QTY"},
         {"3"},
         {"Code"},
         {{"A1"}, {"B2"}},
         true,
         6,
         QStringList{"A1", "A1", "A1", "B2", "B2", "B2", "", "", "", ""}},
        {"quantities per record",
         {},
         {},
         {"Code", "@QTY"},
         {{"A1", "2"}, {"B2", "3"}, {"C3", "1"}},
         true,
         6,
         QStringList{"A1", "A1", "B2", "B2", "B2", "C3", "", "", "", ""}},
        {"a fixed value",
         {"Code"},
         {"F9"},
         {"Other"},
         {{"x"}, {"y"}},
         false,
         2,
         QStringList{"F9", "F9", "", "", "", "", "", "", "", ""}},
    };
    // One document serves all cases. Only the values file and the quantities change between them,
    // so differing symbols can come only from the data.
    saveDocument(pageOfTen(),
                 [](designer::TDocument& D) { D.GetLayer(0)->AddGlyphData(barcode("Code")); });
    useFormat(pageOfTen());
    m_preview->SetZoom(300);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        QFile::remove(m_info->GetDataFile());
        writeData(c.FixedNames, c.FixedValues, c.Names, c.Labels);
        m_info->SetQuantity(c.Total);
        m_info->SetQuantityIsDataField(c.QuantityPerRecord);
        m_info->SetHasQuantityField(c.QuantityPerRecord);
        const int32_t sheets = m_preview->Prepare(m_info.get());
        TPreviewHandlers handlers;
        m_preview->GetHandlers(handlers);
        handlers.Redraw();
        QStringList shown = readLabels(QImage(m_bitmap));
        // Redraw has already produced sheet 1, so the loop starts at 2. Every sheet overwrites the
        // same bitmap and has to be read before moving on.
        for (int32_t sheet = 2; sheet <= sheets; ++sheet) {
            bool end = false;
            int32_t first = 0;
            int32_t last = 0;
            handlers.NextPage(end, first, last);
            shown += readLabels(QImage(m_bitmap));
        }
        EXPECT_EQ(c.Shown, shown);
    }
}

// A document kept in a folder of its own, outside the data root: a picture whose value names
// a file beside the document ("@logo.bmp") shows that file.
TEST_F(PreviewService, APictureValueNamesAFileBesideTheDocument) {
    QTemporaryDir documents;
    // A plain red picture is easy to find again, since paper, frame and page are white, black and
    // grey.
    QImage logo(60, 60, QImage::Format_RGB32);
    logo.fill(Qt::red);
    ASSERT_TRUE(logo.save(documents.filePath("logo.bmp")));
    // Comes before saveDocument so that the document lands beside the picture. The values file
    // stays where SetUp put it, so the picture can be found only by way of the document's folder.
    m_info->SetDocumentFile(documents.filePath("Label.dct"));
    saveDocument(pageOfTen(), [](designer::TDocument& D) {
        auto picture = document::TBitmapData::CreateAt(10, 10);
        picture->Width = 60;
        picture->Height = 60;
        picture->DynamicsFieldName = QStringLiteral("Logo");
        D.GetLayer(0)->AddGlyphData(std::move(picture));
    });
    useFormat(pageOfTen());
    // The "@" marks the value as the name of a file. The name has no folder, which leaves the
    // lookup to the service.
    writeData({}, {}, {"Logo"}, {{"@logo.bmp"}});
    m_info->SetQuantity(1);
    ASSERT_EQ(1, m_preview->Prepare(m_info.get()));
    TPreviewHandlers handlers;
    m_preview->GetHandlers(handlers);
    handlers.Redraw();
    const QImage sheet(m_bitmap);
    ASSERT_FALSE(sheet.isNull());
    int red = 0;
    for (int y = 0; y < sheet.height(); ++y)
        for (int x = 0; x < sheet.width(); ++x)
            if (sheet.pixelColor(x, y) == QColor(Qt::red))
                ++red;
    // Only a lower bound, because the number of pixels depends on the zoom.
    EXPECT_GT(red, 100) << "the picture beside the document is drawn";
}

// In clipboard mode each drawing of a sheet replaces the clipboard's picture.
TEST_F(PreviewService, TheClipboardTakesEachSheet) {
    REQUIRE_PEER("ZXingReader");
    saveDocument(pageOfTen(),
                 [](designer::TDocument& D) { D.GetLayer(0)->AddGlyphData(barcode("Code")); });
    useFormat(pageOfTen());
    // Quantities of 1 and 11 make the two sheets differ: A1 with nine B2, then two B2. A picture
    // left over from the first sheet would therefore be noticed.
    writeData({}, {}, {"Code", "@QTY"}, {{"A1", "1"}, {"B2", "11"}});
    m_info->SetQuantity(12);
    m_info->SetQuantityIsDataField(true);
    m_info->SetHasQuantityField(true);
    m_preview->SetPreviewMode(2);
    m_preview->SetZoom(300);
    // Emptied first, so the check after Prepare cannot be met or spoiled by an earlier picture.
    QGuiApplication::clipboard()->clear();
    ASSERT_EQ(2, m_preview->Prepare(m_info.get()));
    EXPECT_TRUE(QGuiApplication::clipboard()->image().isNull()) << "Prepare draws nothing";
    TPreviewHandlers handlers;
    m_preview->GetHandlers(handlers);
    handlers.Redraw();
    EXPECT_EQ(QStringList({"A1", "B2", "B2", "B2", "B2", "B2", "B2", "B2", "B2", "B2"}),
              readLabels(QGuiApplication::clipboard()->image()));
    bool end = false;
    int32_t first = 0;
    int32_t last = 0;
    handlers.NextPage(end, first, last);
    EXPECT_TRUE(end);
    EXPECT_EQ(QStringList({"B2", "B2", "", "", "", "", "", "", "", ""}),
              readLabels(QGuiApplication::clipboard()->image()));
    // SetUp did name an output file, but clipboard mode leaves it unused.
    EXPECT_FALSE(QFile::exists(m_bitmap)) << "no file is written";
}

// The window shows the sheet the service draws and moves between sheets with its buttons;
// closing it ends ShowPreview.
TEST_F(PreviewService, TheWindowShowsEachSheetWithItsValues) {
    REQUIRE_PEER("ZXingReader");
    // The backing is 450 wide and the label 430, which leaves the grey strip that the window is
    // checked for. With one label per sheet, three labels give three sheets.
    const TFormatData roll = singleLabel(1, "Roll", 450, 430, 260);
    saveDocument(roll,
                 [](designer::TDocument& D) { D.GetLayer(0)->AddGlyphData(barcode("Code")); });
    useFormat(roll);
    writeData({}, {}, {"Code"}, {{"A1"}, {"B2"}, {"C3"}});
    m_info->SetQuantity(3);
    m_preview->SetPreviewMode(0);
    m_preview->SetZoom(300);
    ASSERT_EQ(3, m_preview->Prepare(m_info.get()));
    QStringList shown;
    // Becomes true once the dialog and its three buttons have been found. An ASSERT inside the
    // lambda leaves only the lambda, so the test body needs this sign that the steps were carried
    // out.
    bool ran = false;
    // The window comes from the print engine's library: its parts are found by name.
    const auto read = [&](QWidget& Dialog) {
        // The number of texts read so far names the next file, so every view keeps its own
        // picture.
        const QString file = m_home.filePath(QStringLiteral("window-%1.png").arg(shown.size()));
        const QImage view = Dialog.findChild<QWidget*>("imLabView")->grab().toImage();
        view.save(file);
        // The roll's grey band shows beside the label on every sheet.
        int grey = 0;
        for (int y = 0; y < view.height(); ++y)
            for (int x = 0; x < view.width(); ++x)
                grey += view.pixelColor(x, y) == QColor(0xC0, 0xC0, 0xC0);
        EXPECT_GT(grey, 100) << "sheet " << shown.size() + 1;
        const auto text = readWithZXing(file.toStdString(), "Code128");
        shown << (text ? QString::fromStdString(*text) : QString());
    };
    // ShowPreview does not return until the window closes, so the clicks are queued first and run
    // inside the window's event loop.
    QTimer::singleShot(0, [&] {
        QWidget* dialog = QApplication::activeModalWidget();
        ASSERT_NE(nullptr, dialog);
        ASSERT_EQ("PreviewDg", dialog->objectName());
        auto* next = dialog->findChild<QPushButton*>("btNext");
        auto* previous = dialog->findChild<QPushButton*>("btPrev");
        auto* close = dialog->findChild<QPushButton*>("btClose");
        ASSERT_TRUE(next && previous && close);
        ran = true;
        TPreviewHandlers handlers;
        m_preview->GetHandlers(handlers);
        handlers.Redraw();
        read(*dialog);
        next->click();
        read(*dialog);
        next->click();
        read(*dialog);
        // The third sheet is the last, and the window shows this by disabling its button.
        EXPECT_FALSE(next->isEnabled());
        previous->click();
        read(*dialog);
        dialog->grab().save(m_home.filePath("window.png"));
        close->click();
    });
    m_preview->ShowPreview();
    EXPECT_TRUE(ran);
    // The second B2 is the step back from sheet 3.
    EXPECT_EQ(QStringList({"A1", "B2", "C3", "B2"}), shown);
}

// A card shows the side the window asks for; the back's magnetic stripe paints its band on
// every label and writes its tracks only when the job encodes them.
TEST_F(PreviewService, CardSidesAndTheStripeTracksOnlyWhenEncoding) {
    REQUIRE_PEER("ZXingReader");
    // The support is as wide as the card, so no backing shows and each card is a sheet of its own.
    const TFormatData card = singleLabel(4, "Card", 856, 856, 540);
    saveDocument(card, [](designer::TDocument& D) {
        D.GetLayer(0)->AddGlyphData(barcode("Code"));
        auto stripe = document::TStripeData::CreateAt(0, 0);
        // Track 1 is enabled in the document and bound to a field, but whether its text is drawn
        // still depends on the job's SetEncodeTracks.
        stripe->EncodeT1 = true;
        stripe->DynamicFieldT1 = QStringLiteral("Track");
        D.GetLayer(1)->AddGlyphData(std::move(stripe));
    });
    useFormat(card);
    writeData({}, {}, {"Code", "Track"}, {{"A1", "12345"}, {"B2", "67890"}});
    m_info->SetQuantity(2);
    m_preview->SetZoom(200);
    // The stripe's colour and the white of the track texts inside the band (4 mm to 16 mm
    // from the card's top edge).
    const auto band = [&](int& Stripe, int& Text) {
        const QImage sheet(m_bitmap);
        const double k = double(sheet.width() - 1) / card.LabWidth;
        Stripe = Text = 0;
        for (int y = int(50 * k); y < int(150 * k); ++y)
            for (int x = int(20 * k); x < int(836 * k); ++x) {
                const QColor c = sheet.pixelColor(x, y);
                Stripe += c == QColor(32, 18, 2);
                // The stripe colour has a lightness of (32 + 2) / 2 = 17 out of 255, far below the
                // limit. White card passes it as well, so this count means something only on the
                // back, where the stripe covers the sampled area.
                Text += c.lightness() > 160;
            }
    };
    // The same document and values run twice and only the job's flag changes, so it alone accounts
    // for the track text. Each pass ends on the front, which is also where the next one starts.
    for (const bool encode : {false, true}) {
        SCOPED_TRACE(encode ? "encoding" : "not encoding");
        m_info->SetEncodeTracks(encode);
        ASSERT_EQ(2, m_preview->Prepare(m_info.get()));
        TPreviewHandlers handlers;
        m_preview->GetHandlers(handlers);
        // The handler is a callable that may be empty, so it is checked before use.
        ASSERT_TRUE(handlers.Side);
        handlers.Redraw();
        int stripe = 0;
        int text = 0;
        band(stripe, text);
        EXPECT_EQ(0, stripe) << "the front has no stripe";
        EXPECT_EQ(QStringList{"A1"}, readLabels(QImage(m_bitmap)));
        // Changing the side also redraws the sheet: the bitmap read next already shows the back,
        // without a call to Redraw.
        handlers.Side(1);
        EXPECT_EQ(1, m_info->GetCurrentSide());
        QImage(m_bitmap).save(m_home.filePath(encode ? "back-encoded.png" : "back.png"));
        band(stripe, text);
        EXPECT_GT(stripe, 1000);
        EXPECT_EQ(QStringList{""}, readLabels(QImage(m_bitmap))) << "the back has no barcode";
        if (encode)
            EXPECT_GT(text, 50) << "the track is written";
        else
            EXPECT_EQ(0, text);
        bool end = false;
        int32_t first = 0;
        int32_t last = 0;
        // The side is kept when moving on, so the second card appears with its back and the stripe
        // is found again.
        handlers.NextPage(end, first, last);
        band(stripe, text);
        EXPECT_GT(stripe, 1000) << "every label";
        // Only the side changes and the sheet stays, so the front now shown belongs to the second
        // record.
        handlers.Side(0);
        EXPECT_EQ(QStringList{"B2"}, readLabels(QImage(m_bitmap)));
    }
}

} // namespace

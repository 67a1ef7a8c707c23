// The document drawing service and the automation documents service on documents saved by the
// document model: the queries read the files, the label format comes from the library (a
// format it lacks is stored there once), the counters the printer can run are marked, and a
// print job through the print engine's page loop draws its labels with the real service onto a
// CUPS queue, read back with pdftoppm and ZXingReader.
#include "SavedDocuments.h"
#include "printengine/testing/PrintJobFixture.h"

#include "common/DynamicIntFactory.h"
#include "common/zConvert.h"
#include "common/zFolioInfo.h"
#include "format/IFormat_It.h"
#include "platform/com/ComObj.h"
#include "testing/InfoPValues.h"
#include "testing/PainterPrinter.h"
#include "testing/RecordingNativePrinter.h"
#include "vantu/automation/PrintElements.h"
#include "vantu/automation/ProgramClasses.h"
#include "vantu/automation/RDocumentServices.h"
#include "vantu/automation/RGDI_In.h"
#include "vantu/automation/RGdiOle_In.h"
#include "vantu/designer/gDocument.h"
#include "vantu/designer/gTPrintView.h"
#include "vantu/designer/gWPrintView.h"
#include "vantu/document/ZStructuredFile.h"
#include "vantu/document/gBarCodeData.h"
#include "vantu/document/gDocumentNtt.h"
#include "vantu/document/gNativeBarcode.h"

#include <QApplication>
#include <QPushButton>
#include <QScrollBar>
#include <QTimer>
#include <QToolButton>

#include <set>

using namespace vantu;
using namespace vantu::testing;
using vantu::designer::TDocument;
using vantu::document::TBarCodeData;

namespace {

const auto* const environment = ::testing::AddGlobalTestEnvironment(new PrintJobEnvironment);

// A job record whose counter list the test fills.
class TCounterInfo : public TInfoPValues {
public:
    TFolioInfoList Counters;
    TFolioInfoList* GetCounterList() override { return &Counters; }
};

// A printer-language printer that allows the symbologies the test names.
class TAllowingPrinter : public TRecordingNativePrinter {
public:
    std::set<uint16_t> Allowed;
    bool IsBarCodeTypeAllowed(uint16_t Kind) override { return Allowed.count(Kind) != 0; }
};

// The job's work storage as the print engine hands it on.
class TWorkStorage : public TInterfacedObject<IStorage> {
public:
    explicit TWorkStorage(std::shared_ptr<storage::Storage> S) : m_storage(std::move(S)) {}
    std::shared_ptr<storage::Storage> GetStorage() override { return m_storage; }

private:
    std::shared_ptr<storage::Storage> m_storage;
};

uint16_t symbology(TBarcodeEnum Type) {
    return uint16_t(document::BarcodeEnumToSymbologyCode(Type));
}

class DocumentServices : public PrintJob {
protected:
    void SetUp() override {
        PrintJob::SetUp();
        document::RegisterDocumentClasses();
        // The program serves the print elements its printer-language views hand on.
        automation::RegisterPrintElementClasses();
        m_printer = new TAllowingPrinter;
        m_printerHolder.PrinterIntf = m_printer;
        m_info = new TCounterInfo;
        m_info->PrinterVar = &m_printerHolder;
        m_info->ResolutionX = m_info->ResolutionY = 203;
        m_info->FormatLibrary = m_library;
    }
    void TearDown() override {
        m_info = nullptr;
        m_printerHolder.PrinterIntf = nullptr;
        PrintJob::TearDown();
    }

    // A Code 128 (or another type) bound to Field.
    static std::unique_ptr<TBarCodeData> barcode(const QString& Field, double Y,
                                                 TBarcodeEnum Type = bc_CODE128_Auto) {
        return boundBarcode(Field, Y, Type);
    }

    // A label document saved by the document model under Name in the data root, its format
    // record F, its printer "Page"; Fill adds the objects.
    QString saveDocument(const QString& Name, const TFormatData& F,
                         const std::function<void(TDocument&)>& Fill) {
        return saveLabelDocument(m_home.filePath(Name), F, Fill);
    }

    // The job's document holds a Code 128 of the counter, three counter labels; the test
    // program serves the real services from its own table, as the program does (revoked by
    // the test once the job ran).
    void counterJob() {
        const QString doc = saveDocument("Counter.dct", pageOfTen(), [](TDocument& D) {
            D.GetLayer(0)->AddGlyphData(barcode("Counter", 20));
        });
        ASSERT_TRUE(QFile::copy(doc, m_document));
        automation::RegisterProgramClasses();
        countedLabels(3);
    }

    // The names of the library's formats as the format plug-in reads them.
    QStringList libraryFormats() {
        ComPtr<IFormat_It> format;
        GetFormatIntf(format);
        EXPECT_TRUE(format);
        QStringList names;
        if (format) {
            names = *format->GetFormatNames(m_library);
            ReleaseFormatIntf(format);
        }
        return names;
    }

    TAllowingPrinter* m_printer = nullptr;
    TPrinterVar m_printerHolder;
    ComPtr<TCounterInfo> m_info;
};

// The queries read the saved file: its format and printer names, each variable once, the linked
// pictures; the lists are one view that shows the latest query.
TEST_F(DocumentServices, TheQueriesReadTheSavedDocument) {
    const QString doc = saveDocument("Queries.dct", pageOfTen(), [](TDocument& D) {
        D.GetLayer(0)->AddGlyphData(barcode("Serial", 10));
        D.GetLayer(0)->AddGlyphData(barcode("Lot", 80));
        D.GetLayer(0)->AddGlyphData(barcode("Serial", 150));
    });
    automation::RegisterDocumentServiceClasses();
    const ComPtr<IGDI_It> gdi = InterfaceCast<IGDI_It>(CreateComObject(CLASS_GDI));
    automation::RevokeDocumentServiceClasses();
    ASSERT_TRUE(gdi);
    EXPECT_EQ(gdi->GetFormatNameOf(doc), "Ten");
    EXPECT_EQ(gdi->GetPrinterNameOf(doc), "Page");
    const QStringList* names = gdi->GetVariableNamesOf(doc);
    ASSERT_TRUE(names);
    EXPECT_EQ(*names, (QStringList{"Serial", "Lot"}));
    m_info->DocumentFile = doc;
    EXPECT_EQ(gdi->GetFormatName(m_info.get()), "Ten");
    EXPECT_EQ(gdi->GetVariableNames(m_info.get()), names);
    EXPECT_TRUE(gdi->GetLinkedFilesOf(doc)->isEmpty());
    EXPECT_TRUE(names->isEmpty()) << "the same view shows the latest query";
    EXPECT_FALSE(gdi->HasAcquireImageOf(doc));
    EXPECT_FALSE(gdi->HasStripeDataOf(doc));
    TFormatData record;
    gdi->LoadFormatData(m_info.get(), &record);
    EXPECT_EQ(record.FormatName, "Ten");
    EXPECT_EQ(record.LabWidth, 430);

    // Another file replaces the cached document; a file that is no document raises.
    const QString other = saveDocument("Other.dct", TFormatData(), [](TDocument& D) {
        D.GetLayer(0)->AddGlyphData(barcode("Weight", 10));
    });
    EXPECT_EQ(*gdi->GetVariableNamesOf(other), QStringList{"Weight"});
    EXPECT_EQ(*gdi->GetVariableNamesOf(doc), (QStringList{"Serial", "Lot"}));
    writeFile(m_home.filePath("Plain.dct"), "no label document");
    m_info->DocumentFile = m_home.filePath("Plain.dct");
    EXPECT_ANY_THROW(gdi->BeginPrint(m_info.get()));
}

// A document whose format the library lacks: the first print stores it, the next finds it; the
// format name of the job comes from the document.
TEST_F(DocumentServices, AMissingFormatIsAddedToTheLibraryOnce) {
    TFormatData own = pageOfTen();
    own.FormatName = QStringLiteral("Own");
    own.LabWidth = 500;
    const QString doc = saveDocument(
        "Own.dct", own, [](TDocument& D) { D.GetLayer(0)->AddGlyphData(barcode("Serial", 10)); });
    ASSERT_EQ(libraryFormats().count("Own"), 0);
    m_info->DocumentFile = doc;
    m_info->WorkStorage =
        ComPtr<IInterface>(new TWorkStorage(storage::Storage::create(m_home.filePath("Own.~gdi"))));
    automation::TGDI_In gdi;
    for (int print = 0; print < 2; ++print) {
        gdi.BeginPrint(m_info.get());
        gdi.EndPrint();
        EXPECT_EQ(libraryFormats().count("Own"), 1) << "print " << print + 1;
    }
    automation::TGdiOle_In ole;
    m_info->FormatName.clear();
    ASSERT_TRUE(ole.OpenDocument(m_info.get()));
    ole.SelectDocument(doc);
    EXPECT_EQ(m_info->FormatName, "Own") << "the job takes the document's format name";
    EXPECT_EQ(libraryFormats().count("Own"), 1);
    TFormatData record;
    ole.Current().LoadFormatData(&record);
    EXPECT_EQ(record.LabWidth, 500);
}

// Counter C1 is printed by a Code 128 and an EAN-13, C2 by an EAN-13 alone, C3 by nothing: a
// type refused makes a counter unusable for good, a type taken makes it usable; the drawing
// service asks whether the printer allows the types, the documents service whether it
// supports them.
TEST_F(DocumentServices, CheckNativeObjectsMarksTheCountersThePrinterCanRun) {
    const QString doc = saveDocument("Counters.dct", pageOfTen(), [](TDocument& D) {
        D.GetLayer(0)->AddGlyphData(barcode("C1", 10));
        D.GetLayer(0)->AddGlyphData(barcode("C1", 80, bc_EAN13));
        D.GetLayer(0)->AddGlyphData(barcode("C2", 150, bc_EAN13));
    });
    m_info->DocumentFile = doc;
    struct Case {
        const char* Name;
        std::set<uint16_t> Takes;
        bool Result;
        std::vector<uint8_t> Statuses;
    };
    const uint16_t ean = symbology(bc_EAN13), code128 = symbology(bc_CODE128_Auto);
    const Case cases[] = {{"the second type only", {ean}, true, {2, 1, 0}},
                          {"both types", {ean, code128}, true, {1, 1, 0}},
                          {"none", {}, false, {2, 2, 0}}};
    for (const bool documents : {false, true})
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(documents ? "documents service, " : "drawing service, ") +
                         c.Name);
            m_info->Counters.Clear();
            for (const char* name : {"C1", "C2", "C3"})
                m_info->Counters.Add(std::make_unique<TFolioInfo>(name));
            m_printer->Allowed = documents ? std::set<uint16_t>{} : c.Takes;
            m_printer->Supported = documents ? c.Takes : std::set<uint16_t>{};
            bool result = false;
            if (documents) {
                automation::TGdiOle_In ole;
                EXPECT_FALSE(ole.Current().CheckNativeObjects(m_info.get()))
                    << "no document current";
                ASSERT_TRUE(ole.OpenDocument(m_info.get()));
                ole.SelectDocument(doc);
                result = ole.Current().CheckNativeObjects(m_info.get());
            } else {
                automation::TGDI_In gdi;
                EXPECT_FALSE(gdi.CheckNativeObjects(m_info.get())) << "no document cached";
                gdi.GetVariableNamesOf(doc);
                result = gdi.CheckNativeObjects(m_info.get());
            }
            EXPECT_EQ(result, c.Result);
            std::vector<uint8_t> statuses;
            for (int i = 0; i < m_info->Counters.Count(); ++i)
                statuses.push_back(m_info->Counters.GetItem(i)->GetStatus());
            EXPECT_EQ(statuses, c.Statuses);
        }
}

// The documents a session keeps open: each once, a file that is no document refused, the
// current one kept when one before it closes, none current after closing it.
TEST_F(DocumentServices, TheSessionsDocumentsOpenCloseAndSelect) {
    QStringList docs;
    for (const QString& field : {"A", "B", "C"})
        docs << saveDocument(field + ".dct", pageOfTen(), [&](TDocument& D) {
            D.GetLayer(0)->AddGlyphData(barcode(field, 10));
        });
    writeFile(m_home.filePath("Plain.dct"), "no label document");
    automation::RegisterDocumentServiceClasses();
    const ComPtr<IGDIOle_It> ole = InterfaceCast<IGDIOle_It>(CreateComObject(CLASS_GDIOle));
    automation::RevokeDocumentServiceClasses();
    ASSERT_TRUE(ole);
    for (const QString& doc : docs) {
        m_info->DocumentFile = doc;
        EXPECT_TRUE(ole->OpenDocument(m_info.get()));
    }
    m_info->DocumentFile = docs[0].toUpper();
    EXPECT_FALSE(ole->OpenDocument(m_info.get())) << "open already, whatever the case";
    m_info->DocumentFile = m_home.filePath("Plain.dct");
    EXPECT_FALSE(ole->OpenDocument(m_info.get()));
    EXPECT_EQ(ole->GetDocumentName(), "") << "a new document is not current";
    EXPECT_EQ(ole->SelectDocument(m_home.filePath("Plain.dct")), -1);

    EXPECT_EQ(ole->SelectDocument(docs[2]), 2);
    EXPECT_EQ(*ole->GetVariableNames(), QStringList{"C"});
    EXPECT_EQ(ole->GetFormatName(), "Ten");
    EXPECT_EQ(ole->GetPrinterName(), "Page");
    EXPECT_TRUE(ole->CloseDocument(docs[0]));
    EXPECT_EQ(ole->GetDocumentName(), docs[2]) << "the same document stays current";
    EXPECT_EQ(ole->SelectDocument(docs[2]), 1);
    EXPECT_FALSE(ole->CloseDocument(docs[0]));
    EXPECT_TRUE(ole->CloseDocument(docs[2]));
    EXPECT_EQ(ole->GetDocumentName(), "");
    EXPECT_EQ(ole->GetVariableNames(), nullptr);
    ole->BeginPrint(m_info.get());
    ole->PrintPage(&m_printerHolder);
    ole->EndPrint();
    EXPECT_TRUE(m_printer->Calls.isEmpty()) << "without a current document nothing is drawn";
    EXPECT_EQ(ole->SelectDocument(docs[1]), 0);
    ole->CloseAllDocuments();
    EXPECT_EQ(ole->GetDocumentName(), "");
    EXPECT_EQ(ole->SelectDocument(docs[1]), -1);
}

// An element's view lives from one print to the next: a printer-language view is kept and
// sends its fixed objects again on its next sheet; a drawn-pages printer replaces it.
TEST_F(DocumentServices, TheViewIsKeptBetweenPrintsUntilThePrinterKindChanges) {
    const QString doc = saveDocument("Kept.dct", pageOfTen(), [](TDocument& D) {
        D.GetLayer(0)->AddGlyphData(barcode("Serial", 10));
    });
    m_info->DocumentFile = doc;
    automation::TGdiOle_In ole;
    ASSERT_TRUE(ole.OpenDocument(m_info.get()));
    ole.SelectDocument(doc);
    auto* element = dynamic_cast<automation::TGdiDocElement*>(&ole.Current());
    ASSERT_TRUE(element);
    auto* driverView = dynamic_cast<designer::TTPrintView*>(element->View());
    ASSERT_TRUE(driverView);
    driverView->FFirstPass = false; // as after a print
    element->StartPrint();
    element->EndPrint();
    EXPECT_EQ(element->View(), driverView);
    EXPECT_TRUE(driverView->FFirstPass);

    QImage page(100, 100, QImage::Format_RGB32);
    TPrinterVar pages;
    pages.PrinterIntf = new TPainterPrinter(page);
    m_info->PrinterVar = &pages;
    element->StartPrint();
    element->EndPrint();
    EXPECT_TRUE(dynamic_cast<designer::TWPrintView*>(element->View()));
    m_info->PrinterVar = &m_printerHolder;
    element->StartPrint();
    EXPECT_TRUE(dynamic_cast<designer::TTPrintView*>(element->View()));
}

// ---- The printer's dots ----

// The offsets stream of a job's work storage: one label, at the page's origin.
ComPtr<IInterface> oneLabelWork(const QString& Path) {
    const std::shared_ptr<storage::Storage> S = storage::Storage::create(Path);
    document::TStructuredFile File(S);
    const QString Name = QStringLiteral("Offsets");
    File.OpenWrite(Name);
    File.WriteValue(Name, document::vkListBegin);
    File.IntegerValue = 0;
    File.WriteValue(Name, document::vkInteger);
    File.WriteValue(Name, document::vkInteger);
    File.WriteValue(Name, document::vkListEnd);
    File.CloseStreams();
    return ComPtr<IInterface>(new TWorkStorage(S));
}

// A job through the job entry and the page loop, drawn by the real drawing service on the
// CUPS page queue (300 dpi): the EAN-13 of a label saved without any printer spans its frame
// of the screen's dots, as whole dots of the printer; one saved on the queue prints its dots.
// The document file stays as it was.
TEST_F(DocumentServices, TheDrawingServicePrintsALabelSavedWithoutAPrinterAtItsFrame) {
    REQUIRE_PEER("pdftoppm");
    REQUIRE_PEER("ZXingReader");
    const TFormatData sheet = eanSheet();
    setFormat(sheet);
    const struct {
        const char* Name;
        QString SavedOn;
        int32_t NarrowBar;
    } cases[] = {{"saved without a printer", "", 2}, {"saved on the page queue", "Page", 6}};
    int jobs = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        const QString doc = saveDocument("Ean.dct", sheet, [&](TDocument& D) {
            D.SetPrinterName(c.SavedOn);
            D.GetLayer(0)->AddGlyphData(ean13(c.NarrowBar));
        });
        QFile::remove(m_document);
        ASSERT_TRUE(QFile::copy(doc, m_document));
        const QByteArray saved = fileBytes(m_document);
        automation::RegisterProgramClasses();
        printJob(1, false);
        automation::RevokeProgramClasses();
        ASSERT_TRUE(m_printed);
        ASSERT_TRUE(m_cups.waitForCompletedJobs("Page", ++jobs)) << m_cups.log().toStdString();
        const QString raster = m_home.filePath("ean");
        runCommand("pdftoppm -r 300 -png -singlefile " + quoted(m_output) + " " + quoted(raster));
        const auto symbol = findWithZXing((raster + ".png").toStdString(), "EAN-13");
        ASSERT_TRUE(symbol.has_value());
        EXPECT_EQ("5901234123457", symbol->Text);
        const double frameDots = EanBarModules * c.NarrowBar * 300.0 /
                                 (c.SavedOn.isEmpty() ? ScreenPixelsPerInch() : 300);
        // Each module within half a dot; the outline's ends each a pixel off the bars.
        EXPECT_NEAR(frameDots, symbol->Width, EanBarModules / 2.0 + 2);
        EXPECT_EQ(saved, fileBytes(m_document)) << "the document file is left as it was";
    }
    EXPECT_TRUE(m_state->GdiCalls.isEmpty()) << "the fake drawing object stayed unused";
}

// An element keeps its view from print to print, but a label saved without any printer has its
// objects made anew for a printer of other dots, from its file: each print sends the modules of
// the screen's two dots as that printer's whole dots, never rescaled twice. A page printer in
// between makes a view of another kind.
TEST_F(DocumentServices, AnElementsLabelSavedWithoutAPrinterTakesEachPrintersDots) {
    const QString doc = saveDocument("Ean.dct", eanSheet(), [](TDocument& D) {
        D.SetPrinterName(QString());
        D.GetLayer(0)->AddGlyphData(ean13(2));
    });
    const QByteArray saved = fileBytes(doc);
    m_info->DocumentFile = doc;
    m_info->WorkStorage = oneLabelWork(m_home.filePath("Ean.~gdi"));
    m_printer->Supported = {symbology(bc_EAN13)};
    QImage page(1200, 600, QImage::Format_RGB32);
    TPrinterVar pages;
    pages.PrinterIntf = new TPainterPrinter(page);
    automation::TGdiOle_In ole;
    ASSERT_TRUE(ole.OpenDocument(m_info.get()));
    ole.SelectDocument(doc);
    const struct {
        TPrinterVar* Printer;
        int32_t Dpi;
        int32_t Narrow; // what a printer-language printer is sent
    } prints[] = {{&m_printerHolder, 300, 6},
                  {&m_printerHolder, 203, 4},
                  {&pages, 0, 0},
                  {&m_printerHolder, 300, 6},
                  {&m_printerHolder, 300, 6}};
    for (const auto& p : prints) {
        SCOPED_TRACE(p.Dpi);
        m_printer->Resolution = p.Dpi;
        m_printer->Records.clear();
        m_info->PrinterVar = p.Printer;
        m_info->ResolutionX = m_info->ResolutionY = p.Printer->PrinterIntf->GetLogPixelsX();
        ole.Current().StartPrint();
        ole.Current().PrintPage(p.Printer);
        ole.Current().EndPrint();
        if (p.Printer != &m_printerHolder)
            continue;
        const auto sent = m_printer->of("PrintBarCode");
        ASSERT_EQ(1u, sent.size());
        EXPECT_TRUE(sent[0].Line.contains(QStringLiteral(" narrow=%1 ").arg(p.Narrow)))
            << sent[0].Line.toStdString();
    }
    m_info->PrinterVar = &m_printerHolder;
    EXPECT_EQ(saved, fileBytes(doc)) << "the document file is left as it was";
}

// A job of three counter labels through the job entry and the page loop, drawn by the real
// drawing service on the document's Code 128 onto the CUPS page queue.
TEST_F(DocumentServices, AJobDrawsItsLabelsThroughTheRealDrawingService) {
    REQUIRE_PEER("pdftoppm");
    REQUIRE_PEER("ZXingReader");
    ASSERT_NO_FATAL_FAILURE(counterJob());
    printJob(3, true);
    automation::RevokeProgramClasses();
    ASSERT_TRUE(m_printed);
    ASSERT_TRUE(m_cups.waitForCompletedJobs("Page", 1)) << m_cups.log().toStdString();
    ASSERT_EQ(1, pdfPages());
    QStringList expected(10, QString());
    for (int i = 0; i < 3; ++i)
        expected[i] = counter(i + 1);
    EXPECT_EQ(expected, readPage(1, pageOfTen()));
    EXPECT_TRUE(m_state->GdiCalls.isEmpty()) << "the fake drawing object stayed unused";
}

// The preview of a job through the print engine, drawn by the real preview service from the
// job's document and its print-values file: the window shows the labels' values, read back by
// ZXingReader.
TEST_F(DocumentServices, AJobPreviewsItsLabelsThroughTheRealPreviewService) {
    REQUIRE_PEER("ZXingReader");
    ASSERT_NO_FATAL_FAILURE(counterJob());
    QStringList shown;
    // The window comes from the print engine's library: its parts are found by name.
    QTimer::singleShot(0, [&] {
        QWidget* window = QApplication::activeModalWidget();
        ASSERT_TRUE(window);
        ASSERT_EQ("PreviewDg", window->objectName());
        // Up to 300 % by the zoom's up arrow, 10 % a click, then scrolled to the first label's
        // symbol.
        const auto arrows = window->findChild<QWidget*>("SpinPub1")->findChildren<QToolButton*>();
        ASSERT_FALSE(arrows.isEmpty());
        for (int i = 0; i < 20; ++i)
            arrows.first()->click();
        window->findChild<QScrollBar*>("scHorizontal")->setValue(0);
        window->findChild<QScrollBar*>("scVertical")->setValue(100);
        const QString file = m_home.filePath("window.png");
        window->findChild<QWidget*>("imLabView")->grab().save(file);
        const auto text = readWithZXing(file.toStdString(), "Code128");
        shown << (text ? QString::fromStdString(*text) : QString());
        window->findChild<QPushButton*>("btClose")->click();
    });
    m_state->Script = [&](TFormCall& Form) {
        Form.Info->SetQuantity(3);
        Form.Info->SetHasVariables(true);
        EXPECT_TRUE(Form.Dispatch->Preview());
        Form.Dispatch->EndJob();
    };
    EXPECT_EQ(0, m_job->PrintDocument(m_document, &m_holder, m_home.filePath("Public.dat"), 0));
    automation::RevokeProgramClasses();
    EXPECT_EQ(QStringList{counter(1)}, shown);
    EXPECT_TRUE(m_state->PreviewCalls.isEmpty()) << "the fake preview stayed unused";
}

} // namespace

VANTU_PROGRAM_CLASS_TABLE_EXPORT()

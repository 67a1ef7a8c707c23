// Dispatchers and the page loop on test printers: what reaches the printer for quantities,
// copies, per-record quantities, start labels, card sides, failures and cancelling, with the
// label format of the document (this program's folder holds no format library).
#include "printengine/testing/PrintJobTestSupport.h"

#include "common/VantuInterface.h"
#include "common/controls/SpinPub.h"
#include "common/testing/DataLibraryEnvironment.h"
#include "common/testing/SettingsTestEnv.h"
#include "common/testing/SettingsTestLog.h"
#include "data/IData_IT.h"
#include "platform/path/Path.h"
#include "platform/testing/FormFit.h"
#include "printengine/RDispatchStd.h"
#include "printengine/RInfoP_Imp.h"
#include "printengine/RPaoDlg.h"
#include "printengine/RServerFactory.h"
#include "printengine/RSpool.h"
#include "printengine/RWorkFolder.h"
#include "printengine/RWorkZone.h"
#include "testing/PrinterStubs.h"
#include "vantu/automation/IGDI_It.h"
#include "vantu/automation/RChooseLabel.h"

#include <QApplication>
#include <QDir>
#include <QLabel>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <cmath>

using namespace vantu;
using namespace vantu::printengine;
using namespace vantu::testing;

namespace {

// Runs real dispatchers against recording printers and fake drawing and data objects, then
// compares what was recorded with the expected sheets. A test sets the document format and labels
// in the shared fake state, calls `print`, and reads back the printer's steps, the drawn sheets
// and the stage reached. `print` picks the dispatcher from the job record, so quantity, side mode
// and printer must be set before it runs. The recorded lists grow from one print to the next, so
// tests that print repeatedly clear the ones they compare. The attended tests also answer the
// chooser and the progress window through timers, because `print` blocks meanwhile.
const auto* const environment = ::testing::AddGlobalTestEnvironment(
    new vantu::testing::DataLibraryEnvironment("printjobs_unit_tests"));

// A printer that writes down the document steps and answers the metrics of its paper at
// 300 dots per inch; a page printer or a printer-language one.
template <class Base> class TJobPrinter : public Base {
public:
    // The document calls in the order they came, refused ones included; `SetCopies` and
    // `SetPaperSize` leave no entry here.
    QStringList Steps;
    // Stays -1 until `SetCopies` is called, so a job that never sets it cannot pass for one that
    // asked for 1.
    int32_t Copies = -1;
    // Makes `NewPage` answer false, which a job meets only when it needs a second page.
    bool RefuseNewPage = false;
    int32_t PaperWidth = 0; // tenths of a millimetre
    int32_t PaperLength = 0;

    bool BeginDoc(const QString&) override { return step("BeginDoc", true); }
    bool NewPage() override { return step("NewPage", !RefuseNewPage); }
    bool EndDoc() override { return step("EndDoc", true); }
    bool Abort() override { return step("Abort", true); }
    void SetCopies(int32_t Count) override { Copies = Count; }
    // The size given here comes back through `GetHorzSize` and `GetHorzRes`, so the job's
    // positions are scaled to the paper it asked for itself.
    void SetPaperSize(int32_t Width, int32_t Length) override {
        PaperWidth = Width;
        PaperLength = Length;
    }
    QString GetPrinterName() override { return QStringLiteral("Test"); }
    int32_t GetLogPixelsX() override { return 300; }
    int32_t GetLogPixelsY() override { return 300; }
    int32_t GetHorzSize() override { return PaperWidth; }
    int32_t GetVertSize() override { return PaperLength; }
    int32_t GetHorzRes() override { return dots(PaperWidth); }
    int32_t GetVertRes() override { return dots(PaperLength); }
    // An inch is 254 tenths of a millimetre: a width of 1000 gives 1181.1, rounded to 1181 dots,
    // and a length of 1500 gives 1771.7, rounded to 1772.
    static int32_t dots(int32_t Tenths) { return int32_t(std::lround(Tenths * 300 / 254.0)); }

private:
    // Records the call before answering, so a refused step is still seen in `Steps`.
    bool step(const char* Name, bool Answer) {
        Steps << QString::fromLatin1(Name);
        return Answer;
    }
};
using TPagePrinter = TJobPrinter<TPrinterStub<IPrinter_It>>;
using TLanguagePrinter = TJobPrinter<TPrinterNativeStub<>>;

// Holds one job: its record, both kinds of printer and the fakes' state. A test changes what it
// needs and calls `print`, more than once if it likes, on the same record.
class PageLoop : public ::testing::Test {
protected:
    // The fakes are registered before the drawing and data objects are created by class
    // identifier, and the document file is set before the work folder is made from its name. The
    // format starts as ten labels to a page, unattended and with the page printer.
    void SetUp() override {
        m_state = registerPrintJobFakes();
        ASSERT_TRUE(m_state);
        usePrinter(m_page.get());
        m_info->SetUnattended(true);
        m_info->SetDocumentFile(m_user.filePath("Label.~dct"));
        m_folder = CreateJobWorkFolder(m_info->GetDocumentFile());
        m_info->SetWorkFolder(m_folder);
        m_info->SetDataFile(m_folder + "/Label.~dat");
        m_info->SetWorkFile(m_folder + "/Label.~gdi");
        m_gdi = InterfaceCast<IGDI_It>(CreateComObject(CLASS_GDI));
        m_data = InterfaceCast<IData_IT>(CreateComObject(CLASS_Data));
        m_data->InitPrint(nullptr, m_info.get());
        m_state->DocumentFormat = pageOfTen();
    }
    // Lets go of the drawing and data objects before the folder that holds their files is removed.
    void TearDown() override {
        m_gdi = nullptr;
        m_data = nullptr;
        RemoveJobWorkFolder(m_folder);
    }
    // Only the holder's printer changes; the job record keeps a pointer to the holder, so a later
    // call switches the printer of the same job.
    void usePrinter(IPrinter_ItGe* Printer) {
        m_holder.PrinterIntf = Printer;
        m_info->SetPrinterVar(&m_holder);
    }
    // Labels of a counter as per-label data.
    void countedLabels(int Count) {
        m_info->SetHasVariables(true);
        m_state->VariableNames = QStringList{"Counter"};
        for (int n = 1; n <= Count; ++n)
            m_state->Labels.append(QStringList{counter(n)});
    }
    // Labels with their own quantity.
    void labelsWithQuantities(const QList<QStringList>& Labels) {
        m_info->SetHasVariables(true);
        m_info->SetQuantityIsDataField(true);
        m_info->SetHasQuantityField(true);
        m_state->VariableNames = QStringList{"Name", "@QTY"};
        m_state->Labels = Labels;
    }
    // Returns the stage the dispatcher ended in. When `Run` throws there is no return value and
    // the dispatcher is destroyed on the way out, so its stage is first saved in `m_stage` and the
    // exception passed on. `m_stage` is written in that case only; after a print that returns, use
    // the result.
    int32_t print(int32_t Quantity) {
        m_info->SetQuantity(Quantity);
        const std::unique_ptr<TDispatchStd> dispatcher =
            TServerFactory::ChooseDispatcher(m_info.get());
        dispatcher->ResetStage();
        try {
            dispatcher->Run(m_info.get(), m_gdi.get(), m_data.get());
        } catch (...) {
            m_stage = dispatcher->GetStage();
            throw;
        }
        return dispatcher->GetStage();
    }
    QList<int> sheetSizes() const {
        QList<int> sizes;
        for (const auto& sheet : m_state->Sheets)
            sizes << int(sheet.size());
        return sizes;
    }
    // Flattens the sheets in drawing order, so a comparison covers the order of the labels but not
    // where a sheet ends; `sheetSizes` tells that.
    QStringList drawnTexts() const {
        QStringList texts;
        for (const auto& sheet : m_state->Sheets)
            for (const TDrawnLabel& label : sheet)
                texts << label.Text;
        return texts;
    }

    TIsolatedUser m_user;
    TPrintJobFakeState* m_state = nullptr;
    ComPtr<TPagePrinter> m_page{new TPagePrinter};
    ComPtr<TLanguagePrinter> m_language{new TLanguagePrinter};
    // Declared before `m_info`, which keeps its address: members are destroyed in reverse order,
    // so the holder outlives the job record.
    TPrinterVar m_holder;
    ComPtr<IInfoP_It> m_info{new TInfoP_Imp};
    ComPtr<IGDI_It> m_gdi;
    ComPtr<IData_IT> m_data;
    QString m_folder;
    int32_t m_stage = -1;
};

TEST_F(PageLoop, TwentyFiveAlikeOnTenPositionsPrintTwentyFiveOnThreePages) {
    EXPECT_EQ(3, print(25));
    EXPECT_EQ(1, m_page->Copies) << "a page printer gets each copy as a page";
    EXPECT_EQ((QList<int>{10, 10, 5}), sheetSizes());
    // The two full sheets carry a count of 2 and the remainder 1, although a page printer has each
    // of the three drawn: 10 + 10 + 5 = 25.
    EXPECT_EQ((QList<int>{2, 2, 1}), m_state->CopyCounts);
    // Three pages need two `NewPage` calls, as `BeginDoc` opens the first.
    EXPECT_EQ(QStringList({"BeginDoc", "NewPage", "NewPage", "EndDoc"}), m_page->Steps);
    EXPECT_EQ(QStringList(QList<QString>(25, "FIX")), drawnTexts());
    EXPECT_EQ(1000, m_page->PaperWidth);
    EXPECT_EQ(1500, m_page->PaperLength);
}

TEST_F(PageLoop, APrinterLanguagePrinterRepeatsTheSheetItself) {
    usePrinter(m_language.get());
    EXPECT_EQ(3, print(25));
    // The full sheet is drawn once with a count of 2 and the rest of five once with 1, so two
    // drawn sheets stand for 2 + 1 = 3 printed ones.
    EXPECT_EQ(3, m_language->Copies) << "the sheets of the job";
    EXPECT_EQ((QList<int>{10, 5}), sheetSizes());
    EXPECT_EQ((QList<int>{2, 1}), m_state->CopyCounts);
    EXPECT_EQ(QStringList({"BeginDoc", "NewPage", "EndDoc"}), m_language->Steps);
    EXPECT_TRUE(QFile::exists(m_folder + "/FDFILE.xxx")) << "the driver's command file";
}

TEST_F(PageLoop, PerLabelDataFillsTheSheetsInPrintOrderAtTheFormatsPositions) {
    m_state->DocumentFormat = pageOfTen(3, 1); // from the bottom right, column by column
    countedLabels(25);
    EXPECT_EQ(3, print(25));
    ASSERT_EQ((QList<int>{10, 10, 5}), sheetSizes());
    EXPECT_EQ(1, m_page->Copies);
    // Dots per tenth of a millimetre, taken from the rounded page size: 1181 / 1000 = 1.181 across
    // and 1772 / 1500, about 1.1813, down. Using 300 / 254 here could differ from the job by a
    // dot.
    const double across = TPagePrinter::dots(1000) / 1000.0;
    const double down = TPagePrinter::dots(1500) / 1500.0;
    for (int sheet = 0; sheet < 3; ++sheet)
        for (int i = 0; i < m_state->Sheets[sheet].size(); ++i) {
            const TDrawnLabel& label = m_state->Sheets[sheet][i];
            // The format has two columns 470 apart and five rows 280 apart, both starting at 50. A
            // label in the second column is at 520 tenths, which is 614 dots.
            const QPoint cell = cellOf(i, 5, 2, 3, 1);
            // Counters run on across sheets: the fifth label of the third sheet is 2 * 10 + 4 + 1
            // = 25.
            EXPECT_EQ(counter(sheet * 10 + i + 1), label.Text);
            EXPECT_EQ(int(std::lround(across * (50 + 470 * cell.x()))), label.Offset.x());
            EXPECT_EQ(int(std::lround(down * (50 + 280 * cell.y()))), label.Offset.y());
        }
    // One inquiry supplies the values of all three sheets.
    EXPECT_EQ(1, m_state->InquireCalls);
}

TEST_F(PageLoop, PerRecordQuantitiesPrintEachRecordThatOftenAndNothingForZero) {
    labelsWithQuantities({{"R1", "2"}, {"R2", "0"}, {"R3", "1"}, {"R4", "-3"}});
    // The records ask for 2 + 0 + 1 labels, the negative quantity counting as none, so the job's
    // 100 is a ceiling that is not reached.
    EXPECT_EQ(3, print(100));
    EXPECT_EQ(QStringList({"R1 2", "R1 2", "R3 1"}), drawnTexts());
    EXPECT_EQ(QStringList({"BeginDoc", "EndDoc"}), m_page->Steps);
}

TEST_F(PageLoop, AFixedQuantityRepeatsEveryRecord) {
    m_info->SetHasVariables(true);
    m_info->SetQuantityIsDataField(true);
    m_info->SetHasQuantityField(true);
    // Here "@QTY" is a fixed value shared by the records, not one of their own: four records three
    // times each make 12 labels, a sheet of ten and one of two.
    m_state->FixedNames = QStringList{"Shop", "@QTY"};
    m_state->FixedValues = QStringList{"Main street", "3"};
    m_state->VariableNames = QStringList{"Name"};
    m_state->Labels = {{"A"}, {"B"}, {"C"}, {"D"}};
    EXPECT_EQ(3, print(100));
    EXPECT_EQ(QStringList({"A", "A", "A", "B", "B", "B", "C", "C", "C", "D", "D", "D"}),
              drawnTexts());
    EXPECT_EQ((QList<int>{10, 2}), sheetSizes());
}

TEST_F(PageLoop, TheJobsQuantityCutsARecordsQuantity) {
    labelsWithQuantities({{"R1", "3"}, {"R2", "3"}});
    // R1 takes three of the job's four labels, which leaves one for R2 although it asks for three.
    EXPECT_EQ(3, print(4));
    EXPECT_EQ(QStringList({"R1 3", "R1 3", "R1 3", "R2 3"}), drawnTexts());
}

TEST_F(PageLoop, AQuantityThatIsNoNumberFailsTheJobNamingIt) {
    labelsWithQuantities({{"R1", "2"}, {"R2", "x"}});
    try {
        print(100);
        FAIL() << "the job printed";
    } catch (const std::exception& e) {
        EXPECT_STREQ("'x' is not a valid integer value", e.what());
    }
    EXPECT_EQ(stFailed, m_stage);
    EXPECT_FALSE(m_page->Steps.contains("EndDoc"));
    EXPECT_FALSE(m_info->GetWorkStorage()) << "the work file is let go";
}

TEST_F(PageLoop, AFailedPrinterStepFailsThePrintAndAbandonsTheDocument) {
    m_page->RefuseNewPage = true;
    // Fifteen labels need a second sheet, so the refused `NewPage` is reached after the first one
    // is drawn.
    countedLabels(15);
    EXPECT_THROW(print(15), EPrintStep);
    EXPECT_EQ(stFailed, m_stage);
    EXPECT_EQ(QStringList({"BeginDoc", "NewPage", "Abort"}), m_page->Steps);
    // `EndPrint` still follows the failure, so the drawing object is closed even though the
    // printer's document is aborted.
    EXPECT_EQ(QStringList({"BeginPrint", "PrintPage", "EndPrint"}), m_state->GdiCalls);
}

TEST_F(PageLoop, DataOnlyComputesTheValuesAndPrintsNothing) {
    countedLabels(5);
    m_info->SetDataOnly(true);
    EXPECT_EQ(3, print(5));
    EXPECT_TRUE(m_page->Steps.isEmpty());
    EXPECT_TRUE(m_state->GdiCalls.isEmpty());
    // The values are written to the data file; no drawing file or driver command file appears
    // beside it.
    EXPECT_EQ(QStringList{"Label.~dat"}, QDir(m_folder).entryList(QDir::Files));
}

TEST_F(PageLoop, BothSidesOfThreeCardsTakeSixPagesFrontFirst) {
    TFormatData card;
    card.FormatType = 4;
    // A card of 85.6 by 54 mm, in tenths of a millimetre.
    card.LabWidth = 856;
    card.LabHeight = 540;
    m_state->DocumentFormat = card;
    m_info->SetSideMode(3);
    EXPECT_EQ(3, print(3));
    // Each card's two sides follow one another, rather than all fronts and then all backs, so the
    // pages of one card stay together.
    EXPECT_EQ((QList<int>{0, 1, 0, 1, 0, 1}), m_state->Sides);
    EXPECT_EQ(
        QStringList({"BeginDoc", "NewPage", "NewPage", "NewPage", "NewPage", "NewPage", "EndDoc"}),
        m_page->Steps);

    for (uint8_t side : {1, 2}) {
        // The fake state and the printer go on recording, so the six pages of the two-sided job
        // would otherwise be counted in.
        m_state->Sides.clear();
        m_page->Steps.clear();
        m_info->SetSideMode(side);
        EXPECT_EQ(3, print(3));
        EXPECT_EQ(3, m_state->Sides.size()) << "one page per card";
    }
}

TEST_F(PageLoop, AnUnknownSideModePrintsOneSidedAndIsLogged) {
    m_info->SetSideMode(7);
    EXPECT_EQ(3, print(2));
    EXPECT_EQ(QStringList({"BeginDoc", "EndDoc"}), m_page->Steps);
    QStringList logged;
    for (const auto& entry : errorLogEntries())
        logged << entry.value("MethodName") + ": " + entry.value("Info");
    EXPECT_TRUE(logged.contains("ChooseDispatcher: Side mode 7 unknown: the job prints one-sided"))
        << logged.join("\n").toStdString();
}

TEST_F(PageLoop, ValuesAreComputedAgainAfterAPreviewButNotAfterAPrint) {
    countedLabels(3);
    print(3);
    print(3);
    EXPECT_EQ(1, m_state->InquireCalls) << "the data of the first print are still valid";
    TWorkZone(m_data.get(), m_info.get()).ComputeForPreview();
    EXPECT_EQ(2, m_state->InquireCalls);
    print(3);
    EXPECT_EQ(3, m_state->InquireCalls) << "a preview's computation does not count for a print";
    EXPECT_FALSE(m_info->GetWorkZonePending());
}

// A preview is computed as one whoever asks for it, so that it takes no counter value: the
// automation object sets no run state, and its previews were computed as prints. The run
// state it had is given back (an idle one when it had none).
TEST_F(PageLoop, APreviewIsComputedAsOneAndTheRunStateGivenBack) {
    // Each case leaves its run state in the shared job record; the next one sets its own, and the
    // assertion on `mode` confirms it before the preview is computed.
    struct {
        const char* Before;
        const char* After;
    } const cases[] = {
        {"none", "idle"}, {"print", "print"}, {"preview", "preview"}, {"idle", "idle"}};
    const auto mode = [this] {
        return QString(m_info->IsPreviewMode() ? "preview"
                       : m_info->IsPrintMode() ? "print"
                       : m_info->IsIdleMode()  ? "idle"
                                               : "none");
    };
    countedLabels(1);
    for (const auto& c : cases) { // a new job's record has none, so that case comes first
        SCOPED_TRACE(c.Before);
        if (QString(c.Before) == "print")
            m_info->SetPrintMode();
        else if (QString(c.Before) == "preview")
            m_info->SetPreviewMode();
        else if (QString(c.Before) == "idle")
            m_info->SetIdleMode();
        ASSERT_EQ(mode(), c.Before);
        m_state->InquireModes.clear();
        TWorkZone(m_data.get(), m_info.get()).ComputeForPreview();
        // The state noted by the fake while it was asked for values, which shows that preview mode
        // was on during the computation and not just around it.
        EXPECT_EQ(m_state->InquireModes, QStringList{"preview"});
        EXPECT_EQ(mode(), c.After);
    }
}

// A grid whose product overflows (65536 × 65536 makes no position at all) never ended with
// per-label data; a grid outside 1..1000 or positions beyond what a coordinate holds are refused
// before anything reaches the printer.
TEST_F(PageLoop, AFormatWhoseGridOrPositionsDoNotFitIsRefusedBeforeTheJobStarts) {
    // Changes a fresh format of ten labels for each case, so one case's bad value cannot cause the
    // refusal of another.
    const auto huge = [](auto&& Change) {
        TFormatData f = pageOfTen();
        Change(f);
        return f;
    };
    // 65536 * 65536 is 2 to the 32nd, whose low 32 bits are zero. In the last case width and gap
    // add up to 4,000,000,000, beyond the 2,147,483,647 a signed 32-bit number holds, though each
    // fits alone.
    const std::pair<const char*, TFormatData> cases[] = {
        {"65536 x 65536", huge([](TFormatData& f) { f.LabAccross = f.LabDown = 65536; })},
        {"1001 across", huge([](TFormatData& f) { f.LabAccross = 1001; })},
        {"none down", huge([](TFormatData& f) { f.LabDown = -2; })},
        {"a roll of 70000", huge([](TFormatData& f) {
             f.FormatType = 2;
             f.LabAccross = 70000;
         })},
        {"labels past the coordinates",
         huge([](TFormatData& f) { f.LabWidth = f.HGap = 2000000000; })},
    };
    for (const auto& [name, format] : cases) {
        SCOPED_TRACE(name);
        m_state->DocumentFormat = format;
        m_state->Labels.clear();
        m_page->Steps.clear();
        m_state->GdiCalls.clear();
        countedLabels(3);
        try {
            print(3);
            // `ADD_FAILURE` notes the failure and goes on, where `FAIL` would leave the test and
            // skip the remaining formats.
            ADD_FAILURE() << "the job printed";
        } catch (const EVantuError& e) {
            EXPECT_EQ("EPrintJob", e.className()) << e.what();
        }
        EXPECT_EQ(stFailed, m_stage);
        EXPECT_TRUE(m_page->Steps.isEmpty()) << m_page->Steps.join(",").toStdString();
        EXPECT_TRUE(m_state->GdiCalls.isEmpty());
        EXPECT_FALSE(m_info->GetWorkStorage());
    }
    // The message names the format and the bounds.
    m_state->DocumentFormat = huge([](TFormatData& f) { f.LabAccross = f.LabDown = 65536; });
    m_info->SetFormatName("Ten");
    try {
        print(3);
    } catch (const std::exception& e) {
        EXPECT_STREQ("The format \"Ten\" places 65536 labels across and 65536 down: each must "
                     "be 1 to 1000",
                     e.what());
    }
    // A roll of 1000 across still prints.
    m_state->DocumentFormat = huge([](TFormatData& f) {
        f.FormatType = 2;
        f.LabAccross = 1000;
        f.LabWidth = 1;
        f.HGap = 0;
    });
    m_state->Labels.clear();
    countedLabels(3);
    EXPECT_EQ(3, print(3));
    EXPECT_EQ((QList<int>{3}), sheetSizes());
}

// The driver's command file lives in the job's own folder only; a job without one fails
// instead of writing "FDFILE.xxx" into the program folder.
TEST_F(PageLoop, AJobWithoutAWorkFolderFailsAndWritesNothingIntoTheProgramFolder) {
    usePrinter(m_language.get());
    m_info->SetWorkFolder(QString());
    // A file left by an earlier run would make the check below fail without this job having
    // written anything.
    QFile::remove(programDir() + "/FDFILE.xxx");
    try {
        print(3);
        FAIL() << "the job printed";
    } catch (const std::exception& e) {
        EXPECT_STREQ("The print job has no work folder of its own: it prints nothing", e.what());
    }
    EXPECT_EQ(stFailed, m_stage);
    EXPECT_FALSE(QFile::exists(programDir() + "/FDFILE.xxx"));
    EXPECT_FALSE(m_language->Steps.contains("EndDoc"));
}

// The attended job: the operator chooses the start label, the progress window shows.
class AttendedPageLoop : public PageLoop {
protected:
    // The base set-up assigns the whole format, so `QStart` has to be switched on after it.
    void SetUp() override {
        PageLoop::SetUp();
        m_info->SetUnattended(false);
        m_state->DocumentFormat.QStart = true;
    }
    // Chooses Start in the chooser when it opens.
    void chooseStart(int Start) {
        QTimer::singleShot(0, [Start] {
            auto* chooser = qobject_cast<TChooseLabelDlg*>(QApplication::activeModalWidget());
            ASSERT_NE(nullptr, chooser);
            if (Start == 0) {
                chooser->btCancel->click();
                return;
            }
            chooser->spStartLab->setIntValue(Start);
            chooser->btPrint->click();
        });
    }
};

TEST_F(AttendedPageLoop, TheFirstSheetStartsAtTheChosenLabel) {
    countedLabels(7);
    chooseStart(3);
    EXPECT_EQ(3, print(7));
    ASSERT_EQ((QList<int>{7}), sheetSizes());
    // Positions 3 to 9 of the sheet, row by row.
    const QPoint third = m_state->Sheets[0][0].Offset;
    EXPECT_EQ(int(std::lround(TPagePrinter::dots(1000) / 1000.0 * 50)), third.x());
    EXPECT_EQ(int(std::lround(TPagePrinter::dots(1500) / 1500.0 * 330)), third.y());
    EXPECT_EQ(counter(1), m_state->Sheets[0][0].Text);
}

TEST_F(AttendedPageLoop, AlikeLabelsAfterTheStartLabelAreAllPrinted) {
    chooseStart(3);
    EXPECT_EQ(3, print(25));
    // Positions 3 to 10 leave room for eight on the first sheet; ten and seven more make up the
    // 25.
    EXPECT_EQ((QList<int>{8, 10, 7}), sheetSizes());
}

// Positions left blank before the start label count for nothing: a job of "@QTY" labels
// prints every label the records ask for, from the chosen position on.
TEST_F(AttendedPageLoop, BlankStartPositionsDoNotShortenPerRecordQuantities) {
    labelsWithQuantities({{"R1", "4"}, {"R2", "3"}});
    chooseStart(4);
    // The job's 7 equals 4 + 3. Were the three blank positions counted against it, only four
    // labels would come out.
    EXPECT_EQ(3, print(7));
    EXPECT_EQ(QStringList({"R1 4", "R1 4", "R1 4", "R1 4", "R2 3", "R2 3", "R2 3"}), drawnTexts());
    EXPECT_EQ((QList<int>{7}), sheetSizes()) << "positions 4 to 10 of the first sheet";
}

TEST_F(AttendedPageLoop, BlankStartPositionsDoNotShortenAFixedQuantity) {
    m_info->SetHasVariables(true);
    m_info->SetQuantityIsDataField(true);
    m_info->SetHasQuantityField(true);
    m_state->FixedNames = QStringList{"@QTY"};
    m_state->FixedValues = QStringList{"2"};
    m_state->VariableNames = QStringList{"Name"};
    m_state->Labels = {{"A"}, {"B"}, {"C"}};
    chooseStart(9);
    EXPECT_EQ(3, print(6));
    EXPECT_EQ(QStringList({"A", "A", "B", "B", "C", "C"}), drawnTexts());
    // Positions 9 and 10 take both labels of A; the four of B and C go on a second sheet.
    EXPECT_EQ((QList<int>{2, 4}), sheetSizes());
}

TEST_F(AttendedPageLoop, CancellingTheChooserPrintsNothing) {
    countedLabels(7);
    chooseStart(0);
    EXPECT_EQ(3, print(7));
    EXPECT_TRUE(m_page->Steps.isEmpty());
    EXPECT_TRUE(m_state->GdiCalls.isEmpty());
}

TEST_F(AttendedPageLoop, CancelInTheProgressWindowAbandonsThePrintersDocument) {
    // With the start label asked for, the chooser would open and wait, as nothing here answers it.
    m_state->DocumentFormat.QStart = false;
    countedLabels(25);
    // Pressed once the second sheet is counted: the first has reached the printer.
    QTimer* press = new QTimer;
    QObject::connect(press, &QTimer::timeout, [press] {
        for (QWidget* window : QApplication::topLevelWidgets())
            if (auto* progress = qobject_cast<TPaoDlg*>(window);
                progress && progress->Counter >= 20) {
                progress->btAnnuler->click();
                press->deleteLater();
            }
    });
    // An interval of 0 fires each time the job lets events through, so the counter is looked at
    // again until it reaches 20. The timer has no parent and deletes itself after the click.
    press->start(0);
    EXPECT_EQ(3, print(25));
    EXPECT_EQ((QList<int>{10}), sheetSizes());
    // The second sheet was counted but never begun: there is no `NewPage`, and the document ends
    // in `Abort` instead of `EndDoc`.
    EXPECT_EQ(QStringList({"BeginDoc", "Abort"}), m_page->Steps);
}

// `Advance` adds to the count shown and answers whether the operator has cancelled: false at 10 of
// 25, true once Escape was pressed. The window does not close itself on Escape; the job has to act
// on the answer.
TEST(ProgressWindow, ShowsTheDocumentAndTheLabelsCountedAndStaysWholeWithALargerFont) {
    // Set before the window is built and in force until the test ends, so the layout is made and
    // measured with the larger font.
    vantu::testing::ScopedFontScale larger(1.25);
    TPaoDg progress(25, QStringLiteral("/home/labels/Shipping label.~dct"));
    TPaoDlg& window = progress.Window();
    EXPECT_TRUE(window.isVisible());
    EXPECT_FALSE(window.isModal());
    EXPECT_EQ(QStringLiteral("0/25"), window.lbNbPage->text());
    EXPECT_FALSE(progress.Advance(10));
    EXPECT_EQ(QStringLiteral("10/25"), window.lbNbPage->text());
    EXPECT_TRUE(vantu::testing::cutTexts(window).isEmpty())
        << vantu::testing::cutTexts(window).join(", ").toStdString();
    // Leaves a picture in the temporary folder to look at; whether it could be saved does not
    // affect the test.
    window.grab().save(QDir::temp().filePath(QStringLiteral("PaoDlg.png")));
    QTest::keyClick(&window, Qt::Key_Escape);
    EXPECT_TRUE(progress.Advance(10)) << "Escape cancels";
    EXPECT_TRUE(window.isVisible()) << "the window stays until the job ends";
}

} // namespace

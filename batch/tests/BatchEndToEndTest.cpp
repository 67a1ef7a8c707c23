// A document batch printed through the plug-in and the print engine's own document printing
// session onto a CUPS page queue, read back with pdftoppm and ZXingReader; the same rows made
// into a print job by the wizard and sent again. The data engine, the document drawing object
// and the database layer the session creates are the stand-ins of the print job tests until
// their parts are built (#51, #52).
#include "printengine/testing/PrintJobFixture.h"

#include "BatchTestSupport.h"

#include "batch/BBatchDt.h"
#include "batch/BBatchTable.h"
#include "batch/BJobDg.h"
#include "batch/BWizBatchCtrl.h"
#include "batch/BWizBatchDg.h"
#include "batch/IBatch_It.h"
#include "batch/WizardNav.h"
#include "batch/zBatchFileAccess.h"
#include "common/DynamicIntFactory.h"
#include "vantu/document/gDocDataProperties.h"
#include "vantu/document/gDocumentNtt.h"

#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTest>

using namespace vantu;
using namespace vantu::batch;
using namespace vantu::testing;

namespace {

class BatchEndToEnd : public PrintJob {
protected:
    void SetUp() override {
        PrintJob::SetUp();
        RegisterBatchClasses();
        m_state->DataFields = QStringList{"Code"};
        m_state->FieldValues = QStringList{"START"};
        m_state->FieldLabels = true;
    }
    // A label document as the session's check sees it.
    QString labelDocument(const QString& Name) {
        const QString path = m_home.filePath(Name);
        document::TDocDataProperties properties;
        document::TDocDataPropertiesNtt file(path);
        file.WriteDocProperties(properties);
        file.Commit();
        return path;
    }

    // A document batch printing three rows (R1 twice, R2, R3 three times) on "Page".
    QString rowsBatch() {
        TBatchDt batch;
        batch.SetName("Batch0");
        batch.SetBatchType(btyDoc, m_home.path());
        static_cast<TBatchDocDt&>(*batch.TypeObject).DocName = labelDocument("A.dct");
        batch.EnsurePrinterSetup();
        batch.PrinterSetup->PrinterName = "Page";
        batch.TypeObject->CreateTable();
        batch.TypeObject->SeriesTable->TableName = "Batch0TS.db";
        TBatchTable table;
        table.Fields = DocumentSeriesFields({"Code"});
        table.Rows = {{1, "True", 2, "R1"}, {2, "True", 1, "R2"}, {3, "True", 3, "R3"}};
        WriteBatchTable(m_home.filePath("Batch0TS.db"), table);
        const QString path = m_home.filePath("Batch0.bth");
        WriteBatchFile(path, batch);
        return path;
    }
    // What the rows print on the first page of the format of ten.
    static QStringList rowsPrinted() {
        QStringList expected(10, QString());
        const QStringList printed{"R1", "R1", "R2", "R3", "R3", "R3"};
        for (qsizetype i = 0; i < printed.size(); ++i)
            expected[i] = printed[i];
        return expected;
    }
};

TEST_F(BatchEndToEnd, ADocumentBatchPrintsItsRowsOnThePageQueue) {
    REQUIRE_PEER("pdftoppm");
    REQUIRE_PEER("ZXingReader");
    const QString path = rowsBatch();

    ComPtr<IBatch_It> plugin;
    GetBatchIntf(plugin);
    ASSERT_TRUE(plugin);
    plugin->PrintBatch(path, &m_holder);
    ReleaseBatchIntf(plugin);

    ASSERT_TRUE(m_cups.waitForCompletedJobs("Page", 1)) << m_cups.log().toStdString();
    ASSERT_EQ(1, pdfPages()) << "one data session, one job";
    EXPECT_EQ(rowsPrinted(), readPage(1, pageOfTen()));
    const auto written = ReadBatchFile(path);
    ASSERT_TRUE(written);
    EXPECT_GT(written->LastPrint, 0.0);
}

// A job made on a page printer keeps its pages as PDF: Print Job sends them to the queue as a
// PDF job, through its filters, as a print does; the scheduler names the format it was given.
TEST_F(BatchEndToEnd, APrintJobOfAPagePrinterReachesItsQueueAsPdf) {
    REQUIRE_PEER("pdftoppm");
    REQUIRE_PEER("ZXingReader");
    const QString path = rowsBatch();
    QDir().mkpath(batchFolder()); // where job files lie
    RecordingMessageService messages;
    ScopedMessageService scope(messages);
    TWizBatchDlg wizard;
    ASSERT_TRUE(wizard.Init(2, path, &m_holder));
    wizard.show();
    batch::testing::onModal("frmAddJob", [](QWidget& Window) {
        Window.findChild<QLineEdit*>("edName")->setText("Run");
        Window.findChild<QPushButton*>("btOk")->click();
    });
    wizard.btCreateJob->click();
    const TBatchJobDtList& jobs = wizard.Controller->Batch->Jobs;
    ASSERT_EQ(1, jobs.Count()) << messages.texts().join('\n').toStdString();
    EXPECT_EQ(QStringList{"Page"}, jobs.Items(0)->Printers);
    ASSERT_EQ(QStringList{"Run0"}, jobs.Items(0)->Files);
    EXPECT_TRUE(fileBytes(QDir(batchFolder()).filePath("Run0")).startsWith("%PDF-"));
    EXPECT_EQ(0, m_cups.completedJobs("Page")) << "the job is printed into its file";

    batch::testing::onModal("SelectFileDlg", [](QWidget& Window) {
        auto& select = static_cast<TSelectFileDlg&>(Window);
        QTest::mouseClick(select.lbJobList->viewport(), Qt::LeftButton, {},
                          select.lbJobList->visualItemRect(select.lbJobList->item(0)).center());
        select.btPrint->click();
        select.btQuit->click();
    });
    wizard.btPrintJob->click();
    ASSERT_TRUE(m_cups.waitForCompletedJobs("Page", 1)) << m_cups.log().toStdString();
    EXPECT_EQ(QStringList{"application/pdf"},
              m_cups.completedJobAttribute("Page", "document-format"));
    EXPECT_EQ(rowsPrinted(), readPage(1, pageOfTen()));
    wizard.BatchNavig->btAbort->click();
}

} // namespace

// A document batch printed through the plug-in and the print engine's own document printing
// session onto a CUPS page queue, read back with pdftoppm and ZXingReader. The data engine,
// the document drawing object and the database layer the session creates are the stand-ins of
// the print job tests until their parts are built (#51, #52).
#include "printengine/testing/PrintJobFixture.h"

#include "batch/BBatchDt.h"
#include "batch/BBatchTable.h"
#include "batch/IBatch_It.h"
#include "batch/zBatchFileAccess.h"
#include "common/DynamicIntFactory.h"
#include "vantu/document/gDocDataProperties.h"
#include "vantu/document/gDocumentNtt.h"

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
};

TEST_F(BatchEndToEnd, ADocumentBatchPrintsItsRowsOnThePageQueue) {
    REQUIRE_PEER("pdftoppm");
    REQUIRE_PEER("ZXingReader");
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

    ComPtr<IBatch_It> plugin;
    GetBatchIntf(plugin);
    ASSERT_TRUE(plugin);
    plugin->PrintBatch(path, &m_holder);
    ReleaseBatchIntf(plugin);

    ASSERT_TRUE(m_cups.waitForCompletedJobs("Page", 1)) << m_cups.log().toStdString();
    ASSERT_EQ(1, pdfPages()) << "one data session, one job";
    QStringList expected(10, QString());
    const QStringList printed{"R1", "R1", "R2", "R3", "R3", "R3"};
    for (qsizetype i = 0; i < printed.size(); ++i)
        expected[i] = printed[i];
    EXPECT_EQ(expected, readPage(1, pageOfTen()));
    const auto written = ReadBatchFile(path);
    ASSERT_TRUE(written);
    EXPECT_GT(written->LastPrint, 0.0);
}

} // namespace

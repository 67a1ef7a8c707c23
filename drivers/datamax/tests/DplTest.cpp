/*
 * Runs whole label jobs through a driver object, or builds a single model for field-level cases,
 * and parses the DPL that comes out, so that tests compare a structured stream and not raw bytes.
 * Call jobModel before sequence and readRecords: they read the files of the model it remembered.
 */
#include "DplTest.h"

#include "drivers/datamax/MarkSequence.h"
#include "drivers/engine/SpoolFiles.h"
#include "platform/path/Path.h"
#include "platform/testing/Files.h"

#include <QImage>

namespace vantu::datamax::testing {

ComPtr<TDatamaxDriver> DplTest::newDriver() {
    return ComPtr<TDatamaxDriver>(new TDatamaxDriver(std::make_unique<TDatamaxObjDriver>()));
}

TDplJob DplTest::runJob(const QString& Model, const std::vector<TTestLabel>& Labels,
                        int32_t Printer, char Soh, char Stx, bool Checked) {
    auto driver = newDriver();
    drvengine::testing::TTestJob job;
    TDplJob result;
    result.Answers = drvengine::testing::runDriverJob(*driver, job, Model, Printer, Labels);
    result.Commands = result.Answers.Commands;
    result.Stream = readDpl(result.Commands, Soh, Stx);
    // Tests that expect complaints switch this off and look at Stream.Errors themselves.
    if (Checked) {
        EXPECT_EQ("", errorsOf(result.Stream)) << result.Commands.toStdString();
    }
    return result;
}

std::unique_ptr<TDplModel> DplTest::jobModel(const QString& Model, double Width, double Height) {
    const TDplModelRow* row = findDplModel(Model);
    EXPECT_NE(nullptr, row);
    if (row == nullptr)
        return nullptr;
    // A folder of its own: a model that goes deletes its sequence files.
    m_work = std::make_unique<QTemporaryDir>();
    auto model = std::make_unique<TDplModel>(drvengine::TDriverPlace{m_work->path(), dataRoot()},
                                             *row, Model);
    m_jobRecord = {};
    m_jobRecord.ModelName = Model;
    m_jobRecord.PrinterNumber = 1;
    m_jobRecord.Quantity = 1;
    m_jobRecord.JobFlags = 1;
    m_formatRecord = {};
    m_formatRecord.LabelWidth = Width;
    m_formatRecord.LabelHeight = Height;
    m_formatRecord.LabelsAcross = 1;
    m_formatRecord.FormatName = QStringLiteral("Test format");
    model->SetJob(&m_jobRecord);
    model->SetFormat(&m_formatRecord);
    model->SetPrinterNumber(1);
    model->LoadSettings();
    // A plain pointer beside the returned owner: the caller must keep the model alive for as long
    // as it calls sequence or readRecords.
    m_lastModel = model.get();
    return model;
}

QByteArray DplTest::sequence(char Letter) const {
    return m_lastModel != nullptr ? m_lastModel->Files().Content(Letter) : QByteArray();
}

TDplLabel DplTest::readRecords(char Letter, char Soh, char Stx) {
    // A sequence file holds bare records, while the reader expects a stream, so the label start
    // (STX, L) and the closing E are put around them.
    const QByteArray framed = QByteArray(1, Stx) + "L\r\n" + sequence(Letter) + "E\r\n";
    const TDplStream stream = readDpl(framed, Soh, Stx);
    EXPECT_EQ("", errorsOf(stream)) << framed.toStdString();
    // A stream without labels gives an empty label, since front() needs at least one element.
    return stream.Labels.empty() ? TDplLabel{} : stream.Labels.front();
}

} // namespace vantu::datamax::testing

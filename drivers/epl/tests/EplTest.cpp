/*
 * Builds the drivers and models the EPL2 tests work on. runJob sends whole labels through a fresh
 * driver and parses the command file it gets back, while jobModel sets up a bare model for tests
 * that call it directly. The records and the work folder belong to the fixture, and the model is
 * given pointers to the records.
 */
#include "EplTest.h"

#include "platform/path/Path.h"

#include <QImage>

namespace vantu::epl::testing {

ComPtr<TEplDriver> EplTest::newDriver() {
    return ComPtr<TEplDriver>(new TEplDriver(std::make_unique<TEplObjDriver>()));
}

TEplJob EplTest::runJob(const QString& Model, const std::vector<TTestLabel>& Labels,
                        int32_t Printer, bool Checked) {
    auto driver = newDriver();
    drvengine::testing::TTestJob job;
    TEplJob result;
    result.Answers = drvengine::testing::runDriverJob(*driver, job, Model, Printer, Labels);
    result.Commands = result.Answers.Commands;
    result.Stream = readEpl(result.Commands);
    if (Checked) {
        EXPECT_EQ("", errorsOf(result.Stream)) << result.Commands.toStdString();
    }
    return result;
}

std::unique_ptr<TEplModel> EplTest::jobModel(const QString& Model, double Width, double Height) {
    const TEplModelRow* row = findEplModel(Model);
    EXPECT_NE(nullptr, row);
    if (row == nullptr)
        return nullptr;
    // Replacing the folder deletes the previous one, so a model from an earlier call loses its
    // files.
    m_work = std::make_unique<QTemporaryDir>();
    auto model = std::make_unique<TEplModel>(drvengine::TDriverPlace{m_work->path(), dataRoot()},
                                             *row, Model);
    m_jobRecord = {};
    m_jobRecord.JobName = QStringLiteral("/labels/Shipping.dct");
    m_jobRecord.ModelName = Model;
    m_jobRecord.PrinterNumber = 1;
    m_jobRecord.Quantity = 1;
    m_jobRecord.JobFlags = 1;
    m_jobRecord.CutFlag = 0;
    m_formatRecord = {};
    m_formatRecord.LabelWidth = Width;
    m_formatRecord.LabelHeight = Height;
    m_formatRecord.LabelsAcross = 1;
    m_formatRecord.FormatName = QStringLiteral("Test format");
    model->SetJob(&m_jobRecord);
    model->SetFormat(&m_formatRecord);
    model->SetPrinterNumber(1);
    model->LoadSettings();
    // Not owned: sequence may be called only while the caller still holds the returned model.
    m_lastModel = model.get();
    return model;
}

QByteArray EplTest::sequence(char Letter) const {
    return m_lastModel != nullptr ? m_lastModel->Files().Content(Letter) : QByteArray();
}

} // namespace vantu::epl::testing

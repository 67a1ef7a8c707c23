#include "EplTest.h"

#include "common/IniFileInterface.h"
#include "platform/path/Path.h"

#include <QImage>

namespace vantu::epl::testing {

ComPtr<TEplDriver> EplTest::newDriver() {
    return ComPtr<TEplDriver>(new TEplDriver(std::make_unique<TEplObjDriver>()));
}

QString EplTest::settingsFile(const QString& File) const {
    return dataRoot() + QLatin1Char('/') + File;
}

void EplTest::setSetting(const QString& File, const QString& Key, const QString& Value,
                         int32_t Printer) {
    const ComPtr<IIniFile_It> ini = GetIniFile(settingsFile(File));
    ASSERT_TRUE(ini);
    ini->WriteString(QStringLiteral("PRINTER #%1").arg(Printer), Key, Value);
}

QString EplTest::setting(const QString& File, const QString& Key, int32_t Printer) {
    const ComPtr<IIniFile_It> ini = GetIniFile(settingsFile(File));
    return ini ? ini->ReadString(QStringLiteral("PRINTER #%1").arg(Printer), Key,
                                 QStringLiteral("<none>"))
               : QStringLiteral("<no server>");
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
    m_lastModel = model.get();
    return model;
}

QByteArray EplTest::sequence(char Letter) const {
    return m_lastModel != nullptr ? m_lastModel->Files().Content(Letter) : QByteArray();
}

drvengine::TDriverFieldRecord fieldRecord(uint16_t Kind, int32_t X, int32_t Y,
                                          const QByteArray& Data) {
    drvengine::TDriverFieldRecord r;
    r.Header.ObjectCode = Kind;
    r.Header.X = X;
    r.Header.Y = Y;
    r.Header.Left = X;
    r.Header.Top = Y;
    r.Header.Right = X + 200;
    r.Header.Bottom = Y + 40;
    r.Header.Data = Data.constData();
    r.Header.DataLength = static_cast<int32_t>(Data.size());
    r.Header.FieldNumber = -1;
    r.Barcode.RatioIndex = -1;
    return r;
}

QImage testPicture(int32_t Width, int32_t Height) {
    QImage image(Width, Height, QImage::Format_Mono);
    image.setColor(0, qRgb(255, 255, 255));
    image.setColor(1, qRgb(0, 0, 0));
    image.fill(0);
    for (int32_t y = 0; y < Height; ++y)
        for (int32_t x = 0; x < Width; ++x) {
            const bool frame = x == 0 || y == 0 || x == Width - 1 || y == Height - 1;
            const bool black =
                frame || x == y || (x < Width / 3 && y < Height / 4) || ((x * 7 + y * 3) % 11 == 0);
            image.setPixel(x, y, black ? 1 : 0);
        }
    return image;
}

} // namespace vantu::epl::testing

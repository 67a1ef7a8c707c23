/*
 * Gives the ZPL driver's tests a known start and short ways to run a job. Stored settings live in
 * one section, "PRINTER #1", of each model's ini file, and jobs run as printer number 1. runJob
 * sends labels through a new driver and returns its command file, which labelFiles cuts into three
 * parts at fixed marker commands. jobModel instead sets up a bare model from the same m_job, so
 * changes to the job's info must come before either call.
 */
#include "ZebraTest.h"

#include "common/IniFileInterface.h"
#include "drivers/engine/Drv_InGe.h"

namespace vantu::zebra::testing {

// A derived fixture that overrides this has to call it first, or values stored by an earlier test
// stay in the section.
void ZebraTest::SetUp() {
    for (const TZplModel& model : zplModels())
        if (ComPtr<IIniFile_It> ini =
                GetIniFile(settingsFile(QString::fromLatin1(model.DisplayName))))
            ini->EraseSection(QStringLiteral("PRINTER #1"));
}

ComPtr<TZebraDriver> ZebraTest::newDriver() {
    return ComPtr<TZebraDriver>(new TZebraDriver(std::make_unique<TZebraObjDriver>()));
}

QString ZebraTest::settingsFile(const QString& Model) {
    const TZplModel* model = findZplModel(Model);
    // An unknown model is a non-fatal failure, so the null case still needs handling below; the
    // path is then the folder alone.
    EXPECT_NE(nullptr, model) << Model.toStdString();
    return drvengine::TObjDriver::settingsFolder() + "/" +
           (model ? QString::fromLatin1(model->IniFile) : QString());
}

void ZebraTest::setSetting(const QString& Model, const QString& Key, const QVariant& Value) {
    ComPtr<IIniFile_It> ini = GetIniFile(settingsFile(Model));
    // A fatal assertion leaves only this helper; the calling test runs on.
    ASSERT_TRUE(ini);
    ini->WriteString(QStringLiteral("PRINTER #1"), Key, Value.toString());
}

QString ZebraTest::storedSetting(const QString& Model, const QString& Key) {
    ComPtr<IIniFile_It> ini = GetIniFile(settingsFile(Model));
    return ini ? ini->ReadString(QStringLiteral("PRINTER #1"), Key, QStringLiteral("<none>"))
               : QString();
}

QByteArray ZebraTest::runJob(const QString& Model, const std::vector<TTestLabel>& Labels) {
    ComPtr<TZebraDriver> driver = newDriver();
    const drvengine::testing::TDriverJobResult result =
        drvengine::testing::runDriverJob(*driver, m_job, Model, 1, Labels);
    // A label answered with anything but 0 fails the test without stopping it, so the commands can
    // still be compared.
    for (int32_t answer : result.EndLabelAnswers)
        EXPECT_EQ(0, answer);
    return result.Commands;
}

std::unique_ptr<TFL_2> ZebraTest::jobModel(const QString& Model) {
    const TZplModel* row = findZplModel(Model);
    if (row == nullptr)
        return nullptr;
    auto model = std::make_unique<TFL_2>(
        drvengine::TDriverPlace{m_job.WorkFolder(), drvengine::TObjDriver::settingsFolder()}, *row);
    drvengine::TDriverJobRecord job;
    job.JobName = m_job.Info().DocumentFile;
    job.ModelName = Model;
    job.PrinterNumber = 1;
    job.Quantity = m_job.Info().CopyCount;
    const drvengine::TDriverFormatRecord format =
        drvengine::TDrv_InGe::ReadFormat(m_job.InfoIntf());
    // Job, format and printer number are handed over before LoadSettings, so the model has them
    // when it reads its settings.
    model->SetJob(&job);
    model->SetFormat(&format);
    model->SetPrinterNumber(1);
    model->LoadSettings();
    return model;
}

ZebraTest::TLabelFiles ZebraTest::labelFiles(const QString& Model, const TTestLabel& Label) {
    const QByteArray commands = runJob(Model, {Label});
    TLabelFiles files;
    // The markers are searched in stream order, each later one from the place of the one before:
    // the end of the downloads, the start of the stored format, its end with the recall, and the
    // quantity.
    const qsizetype recall = commands.indexOf("^XA^MCY^XZ\r\n");
    const qsizetype format = commands.indexOf("^FO0,0^FD^FS\r\n");
    const QByteArray recallEnd = "^XZ\r\n^XA\r\n^XFLabel.ZPL^FS\r\n";
    const qsizetype formatEnd = commands.indexOf(recallEnd, format);
    const qsizetype quantity = commands.indexOf("^PQ", formatEnd);
    EXPECT_TRUE(recall >= 0 && format >= 0 && formatEnd >= 0 && quantity >= 0) << commands.data();
    if (recall < 0 || format < 0 || formatEnd < 0 || quantity < 0)
        return files;
    files.S = commands.left(recall);
    // 14 is the length of the marker "^FO0,0^FD^FS" with its line end, so the part starts right
    // behind it.
    files.O = commands.mid(format + 14, formatEnd - format - 14);
    files.P = commands.mid(formatEnd + recallEnd.size(), quantity - formatEnd - recallEnd.size());
    return files;
}

TTestObject textObject(const QString& Name, QPoint Origin, const QStringList& Lines,
                       const QString& Font, int Size) {
    TTestObject object = TTestObject::text(Name, Origin, Lines);
    object.FontName = Font;
    object.FontSize = Size;
    object.Marker = Name.isEmpty() ? 0 : 2;
    return object;
}

TTestObject barcodeObject(const QString& Name, QPoint Origin, const QString& Data, int Type) {
    TTestObject object = TTestObject::barcode(Name, Origin, Data);
    object.BarcodeType = Type;
    object.Marker = Name.isEmpty() ? 0 : 2;
    return object;
}

} // namespace vantu::zebra::testing

/*
 * Supports the driver tests with settings access, a job runner and readable output. runJob() sends
 * labels through a new driver, has readTec() take the resulting commands apart and, when asked,
 * fails the test on any reader error, showing the stream with its control bytes named.
 */
#include "TecTest.h"

#include "common/IniFileInterface.h"
#include "platform/path/Path.h"

namespace vantu::toshiba::testing {

ComPtr<TToshibaDriver> TecTest::newDriver() {
    return ComPtr<TToshibaDriver>(new TToshibaDriver(std::make_unique<TToshibaObjDriver>()));
}

// ASSERT_TRUE leaves only this function, so the calling test runs on after the failure is
// recorded.
void TecTest::setSetting(const QString& File, const QString& Key, const QString& Value) {
    const ComPtr<IIniFile_It> ini = GetIniFile(dataRoot() + QLatin1Char('/') + File);
    ASSERT_TRUE(ini);
    ini->WriteString(QStringLiteral("PRINTER #1"), Key, Value);
}

QString TecTest::setting(const QString& File, const QString& Key) {
    const ComPtr<IIniFile_It> ini = GetIniFile(dataRoot() + QLatin1Char('/') + File);
    // The two markers keep a missing key and a missing file interface apart from a stored value,
    // even an empty one.
    return ini ? ini->ReadString(QStringLiteral("PRINTER #1"), Key, QStringLiteral("<none>"))
               : QStringLiteral("<no server>");
}

TTecJob TecTest::runJob(const QString& Model, const std::vector<TTestLabel>& Labels, int32_t Copies,
                        bool Checked, int32_t Width, int32_t Height) {
    auto driver = newDriver();
    drvengine::testing::TTestJob job;
    job.Info().CopyCount = Copies;
    // Width alone decides: with 0 or less, Height is ignored and the job keeps its own format.
    if (Width > 0) {
        EXPECT_TRUE(job.AddFormat(QStringLiteral("Small"), Width, Height));
        job.Info().FormatName = QStringLiteral("Small");
    }
    TTecJob result;
    result.Answers = drvengine::testing::runDriverJob(*driver, job, Model, 1, Labels);
    result.Commands = result.Answers.Commands;
    result.Stream = readTec(result.Commands);
    if (Checked) {
        EXPECT_EQ("", errorsOf(result.Stream)) << shown(result.Commands);
    }
    return result;
}

std::string shown(const QByteArray& Bytes) {
    std::string text;
    for (char c : Bytes) {
        switch (c) {
        case 0x1B:
            text += "<ESC>";
            break;
        case 0x0A:
            text += "<LF>";
            break;
        case 0x00:
            text += "<NUL>";
            break;
        case 0x0D:
            text += "<CR>";
            break;
        default:
            text += c;
        }
    }
    return text;
}

QList<QByteArray> namesOf(const QList<TTecCommand>& Commands) {
    QList<QByteArray> names;
    for (const TTecCommand& c : Commands)
        names << c.Name;
    return names;
}

} // namespace vantu::toshiba::testing

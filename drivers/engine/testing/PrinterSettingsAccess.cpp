/*
 * Gives driver tests keyed access to the printer settings files and captures what a job logs while
 * the data root refuses new files. Each settings call fetches the ini interface for its file anew,
 * and the printer number selects the section.
 */
#include "drivers/engine/testing/PrinterSettingsAccess.h"

#include "common/IniFileInterface.h"
#include "common/zErrorMg.h"
#include "platform/path/Path.h"
#include "platform/testing/Files.h"
#include "platform/testing/WriteFailure.h"

#include <QFile>
#include <QFileInfo>

#include <gtest/gtest.h>

namespace vantu::drvengine::testing {

QString TPrinterSettingsAccess::settingsFile(const QString& File) const {
    return dataRoot() + QLatin1Char('/') + File;
}

void TPrinterSettingsAccess::setSetting(const QString& File, const QString& Key,
                                        const QString& Value, int32_t Printer) {
    const ComPtr<IIniFile_It> ini = GetIniFile(settingsFile(File));
    ASSERT_TRUE(ini);
    ini->WriteString(QStringLiteral("PRINTER #%1").arg(Printer), Key, Value);
}

QString TPrinterSettingsAccess::setting(const QString& File, const QString& Key, int32_t Printer) {
    const ComPtr<IIniFile_It> ini = GetIniFile(settingsFile(File));
    return ini ? ini->ReadString(QStringLiteral("PRINTER #%1").arg(Printer), Key,
                                 QStringLiteral("<none>"))
               : QStringLiteral("<no server>");
}

QStringList loggedWithReadOnlyRoot(const std::function<void()>& Job) {
    const QString log = ErrorLogFileName();
    // The log must exist before the root becomes read-only, because it could not be created
    // afterwards.
    if (!QFile::exists(log))
        vantu::testing::writeFile(log, QByteArray());
    const qint64 before = QFileInfo(log).size();
    {
        const vantu::testing::TScopedWriteFailure readOnly(
            vantu::testing::TWriteFailure::ReadOnlyRoot, dataRoot());
        EXPECT_TRUE(readOnly.ok());
        Job();
    }
    // The write failure has ended with its scope here. The log is cut at the byte size taken
    // before the job and only then decoded, so with 120 bytes logged earlier, reading starts at
    // byte 120 whatever characters precede it.
    QStringList infos;
    for (const QString& line : QString::fromUtf8(vantu::testing::fileBytes(log).mid(before))
                                   .split(QStringLiteral("\r\n")))
        if (line.startsWith(QStringLiteral("Info=")))
            infos << line;
    return infos;
}

} // namespace vantu::drvengine::testing

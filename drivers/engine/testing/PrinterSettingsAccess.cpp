#include "drivers/engine/testing/PrinterSettingsAccess.h"

#include "common/IniFileInterface.h"
#include "platform/path/Path.h"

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

} // namespace vantu::drvengine::testing

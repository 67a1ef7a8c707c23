#pragma once

#include <QString>
#include <cstdint>

// The drivers' settings files in the test's data root, read and written key by key in the
// printer's section "PRINTER #<Printer>", as the settings dialogs store them. A test fixture of
// a driver derives from it.
namespace vantu::drvengine::testing {

class TPrinterSettingsAccess {
protected:
    // The settings file of a model in the test's data root.
    QString settingsFile(const QString& File) const;
    void setSetting(const QString& File, const QString& Key, const QString& Value,
                    int32_t Printer = 1);
    // "<none>" when the key is missing, "<no server>" when the file cannot be reached.
    QString setting(const QString& File, const QString& Key, int32_t Printer = 1);
};

} // namespace vantu::drvengine::testing

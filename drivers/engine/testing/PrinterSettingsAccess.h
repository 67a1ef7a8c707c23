#pragma once

#include <QString>
#include <QStringList>
#include <cstdint>
#include <functional>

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

// Runs Job with the data root read-only (its files stay writable, "Error.Log" among them) and
// answers the "Info=" lines that went into the error log meanwhile.
QStringList loggedWithReadOnlyRoot(const std::function<void()>& Job);

} // namespace vantu::drvengine::testing

#pragma once

#include <QList>
#include <QPair>
#include <QString>
#include <QStringList>

namespace vantu {

// What the controls need of a settings file: named values in sections. The controls keep
// their recent entries and window placements through this, so the file layer underneath can
// be swapped (the shared settings-file server in the program, memory in tests).
class IControlSettings {
public:
    virtual ~IControlSettings() = default;

    // `file` is the name as the control holds it; a bare name lives in the data root.
    virtual QString readString(const QString& file, const QString& section, const QString& key,
                               const QString& defaultValue) = 0;
    // False when the value could not be written to the file; the file keeps what it held.
    virtual bool writeString(const QString& file, const QString& section, const QString& key,
                             const QString& value) = 0;
    // The key names of a section, in file order; empty when the section is missing.
    virtual QStringList readSection(const QString& file, const QString& section) = 0;
    // The name=value lines of a section, in file order.
    virtual QList<QPair<QString, QString>> readSectionValues(const QString& file,
                                                             const QString& section) = 0;
    // False when the file could not be written.
    virtual bool eraseSection(const QString& file, const QString& section) = 0;
};

// Custom colours of the colour picker live in the per-user registry, not in a settings file.
class IControlRegistry {
public:
    virtual ~IControlRegistry() = default;
    // False when the key does not exist (it is not created).
    virtual bool keyExists(const QString& keyPath) = 0;
    virtual bool readInteger(const QString& keyPath, const QString& name, qint32& value) = 0;
    // Creates the key when missing.
    virtual void writeInteger(const QString& keyPath, const QString& name, qint32 value) = 0;
};

// A bare settings-file name ("ipprintpos.ini") is taken from the data root, never from the
// current directory; names with a folder are used as given (backslashes become slashes).
QString resolveSettingsFile(const QString& name, const QString& dataRoot);

// The data root of the system (platform/path).
QString controlsDataRoot();

// The settings access the controls use unless one is handed to them: the shared
// settings-file server when the Data library is loaded, else the files themselves.
IControlSettings& defaultControlSettings();
// The files themselves, in the layout the settings-file server reads and writes: read at
// each use, written whole through a temporary file.
IControlSettings& fileControlSettings();
IControlRegistry& defaultControlRegistry();

} // namespace vantu

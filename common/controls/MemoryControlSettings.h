#pragma once

#include "common/controls/ControlSettings.h"

#include <QMap>

namespace vantu {

// Settings kept in memory, sections and keys compared without regard to case and kept in
// the order they were first written.
class MemoryControlSettings : public IControlSettings {
public:
    struct Section {
        QString name;
        QList<QPair<QString, QString>> lines;
    };
    using File = QList<Section>;

    QString readString(const QString& file, const QString& section, const QString& key,
                       const QString& defaultValue) override;
    bool writeString(const QString& file, const QString& section, const QString& key,
                     const QString& value) override;
    QStringList readSection(const QString& file, const QString& section) override;
    QList<QPair<QString, QString>> readSectionValues(const QString& file,
                                                     const QString& section) override;
    bool eraseSection(const QString& file, const QString& section) override;

    // File names exactly as the controls handed them, for checking where values went.
    QStringList fileNames() const { return m_files.keys(); }
    bool hasFile(const QString& file) const { return m_files.contains(file); }

private:
    static Section* findSection(File& f, const QString& section);

    QMap<QString, File> m_files;
};

// A registry in memory, for tests.
class MemoryControlRegistry : public IControlRegistry {
public:
    bool keyExists(const QString& keyPath) override;
    bool readInteger(const QString& keyPath, const QString& name, qint32& value) override;
    void writeInteger(const QString& keyPath, const QString& name, qint32 value) override;
    void createKey(const QString& keyPath) { m_keys[keyPath.toLower()]; }

private:
    QMap<QString, QMap<QString, qint32>> m_keys;
};

} // namespace vantu

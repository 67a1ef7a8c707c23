#include "common/controls/ControlSettings.h"
#include "common/IniFileInterface.h"
#include "common/controls/MemoryControlSettings.h"
#include "common/zRegistry.h"
#include "platform/error/EVantuError.h"
#include "platform/inifile/IniFile.h"
#include "platform/path/Path.h"

#include <QDir>
#include <QFileInfo>

namespace vantu {

QString resolveSettingsFile(const QString& name, const QString& dataRoot) {
    const QString n = fromStoredPath(name);
    if (n.isEmpty() || n.contains(QLatin1Char('/')))
        return n;
    return QDir(dataRoot).filePath(n);
}

QString controlsDataRoot() {
    return dataRoot();
}

// ---- memory -----------------------------------------------------------------------------

MemoryControlSettings::Section* MemoryControlSettings::findSection(File& f,
                                                                   const QString& section) {
    for (auto& s : f)
        if (s.name.compare(section, Qt::CaseInsensitive) == 0)
            return &s;
    return nullptr;
}

QString MemoryControlSettings::readString(const QString& file, const QString& section,
                                          const QString& key, const QString& defaultValue) {
    if (Section* s = findSection(m_files[file], section))
        for (const auto& l : s->lines)
            if (l.first.compare(key, Qt::CaseInsensitive) == 0)
                return l.second;
    return defaultValue;
}

bool MemoryControlSettings::writeString(const QString& file, const QString& section,
                                        const QString& key, const QString& value) {
    File& f = m_files[file];
    Section* s = findSection(f, section);
    if (!s) {
        f.append(Section{section, {}});
        s = &f.last();
    }
    bool found = false;
    for (auto& l : s->lines)
        if (l.first.compare(key, Qt::CaseInsensitive) == 0) {
            l.second = value;
            found = true;
            break;
        }
    if (!found)
        s->lines.append({key, value});
    return true;
}

QStringList MemoryControlSettings::readSection(const QString& file, const QString& section) {
    QStringList keys;
    for (const auto& l : readSectionValues(file, section))
        keys << l.first;
    return keys;
}

QList<QPair<QString, QString>> MemoryControlSettings::readSectionValues(const QString& file,
                                                                        const QString& section) {
    if (Section* s = findSection(m_files[file], section))
        return s->lines;
    return {};
}

bool MemoryControlSettings::eraseSection(const QString& file, const QString& section) {
    File& f = m_files[file];
    for (qsizetype i = 0; i < f.size(); ++i)
        if (f[i].name.compare(section, Qt::CaseInsensitive) == 0) {
            f.removeAt(i);
            break;
        }
    return true;
}

bool MemoryControlRegistry::keyExists(const QString& keyPath) {
    return m_keys.contains(keyPath.toLower());
}

bool MemoryControlRegistry::readInteger(const QString& keyPath, const QString& name,
                                        qint32& value) {
    auto k = m_keys.constFind(keyPath.toLower());
    if (k == m_keys.constEnd())
        return false;
    auto v = k->constFind(name.toLower());
    if (v == k->constEnd())
        return false;
    value = *v;
    return true;
}

void MemoryControlRegistry::writeInteger(const QString& keyPath, const QString& name,
                                         qint32 value) {
    m_keys[keyPath.toLower()][name.toLower()] = value;
}

// ---- files ------------------------------------------------------------------------------

namespace {

// The name=value lines of a section as pairs; a line without '=' is all key.
QList<QPair<QString, QString>> splitLines(const QStringList& lines) {
    QList<QPair<QString, QString>> out;
    for (const QString& l : lines) {
        const qsizetype eq = l.indexOf(QLatin1Char('='));
        out.append(eq < 0 ? qMakePair(l, QString()) : qMakePair(l.left(eq), l.mid(eq + 1)));
    }
    return out;
}

// The files themselves, kept exactly as the settings-file server keeps them (lines as they
// stand), so either side reads what the other wrote. Nothing is held between calls: every
// use reads the file and every change writes it whole. A file that exists but cannot be
// read reads as empty and is never written over; a failed write leaves the old file.
class FileControlSettings : public IControlSettings {
public:
    QString readString(const QString& file, const QString& section, const QString& key,
                       const QString& defaultValue) override {
        QString value = defaultValue;
        use(file, [&](IniFile& ini) { value = ini.ReadString(section, key, defaultValue); });
        return value;
    }
    bool writeString(const QString& file, const QString& section, const QString& key,
                     const QString& value) override {
        const QString path = resolveSettingsFile(file, controlsDataRoot());
        QDir().mkpath(QFileInfo(path).absolutePath());
        return use(file, [&](IniFile& ini) { ini.WriteString(section, key, value); });
    }
    QStringList readSection(const QString& file, const QString& section) override {
        QStringList keys;
        use(file, [&](IniFile& ini) { keys = ini.ReadSection(section); });
        return keys;
    }
    QList<QPair<QString, QString>> readSectionValues(const QString& file,
                                                     const QString& section) override {
        QStringList lines;
        use(file, [&](IniFile& ini) { lines = ini.ReadSectionValues(section); });
        return splitLines(lines);
    }
    bool eraseSection(const QString& file, const QString& section) override {
        return use(file, [&](IniFile& ini) { ini.EraseSection(section); });
    }

private:
    template <class Step> static bool use(const QString& file, Step step) {
        try {
            IniFile ini(resolveSettingsFile(file, controlsDataRoot()), IniFlush::EveryWrite,
                        IniSyntax::Verbatim);
            step(ini);
            return true;
        } catch (const EVantuError&) {
            // The controls go on with their defaults; the file on disk stays as it was.
            return false;
        }
    }
};

// The shared settings-file server of the Data library. While the library is not loaded in
// the process (or cannot read a file), the files are read and written directly.
class ServerControlSettings : public IControlSettings {
public:
    QString readString(const QString& file, const QString& section, const QString& key,
                       const QString& defaultValue) override {
        if (auto ini = open(file))
            return ini->ReadString(section, key, defaultValue);
        return fileControlSettings().readString(file, section, key, defaultValue);
    }
    bool writeString(const QString& file, const QString& section, const QString& key,
                     const QString& value) override {
        if (auto ini = open(file)) {
            ini->WriteString(section, key, value);
            return ini->UpdateFile();
        }
        return fileControlSettings().writeString(file, section, key, value);
    }
    QStringList readSection(const QString& file, const QString& section) override {
        if (auto ini = open(file)) {
            QStringList keys;
            ini->ReadSection(section, keys);
            return keys;
        }
        return fileControlSettings().readSection(file, section);
    }
    QList<QPair<QString, QString>> readSectionValues(const QString& file,
                                                     const QString& section) override {
        if (auto ini = open(file)) {
            QStringList lines;
            ini->ReadSectionValues(section, lines);
            return splitLines(lines);
        }
        return fileControlSettings().readSectionValues(file, section);
    }
    bool eraseSection(const QString& file, const QString& section) override {
        if (auto ini = open(file)) {
            ini->EraseSection(section);
            return ini->UpdateFile();
        }
        return fileControlSettings().eraseSection(file, section);
    }

private:
    static ComPtr<IIniFile_It> open(const QString& file) {
        try {
            return GetIniFile(resolveSettingsFile(file, controlsDataRoot()));
        } catch (const EVantuError&) {
            return nullptr;
        }
    }
};

// The per-user registry of the system; key paths are taken from its root.
class SettingsRegistry : public IControlRegistry {
public:
    bool keyExists(const QString& keyPath) override {
        TZRegistry r;
        return r.KeyExists(rooted(keyPath));
    }
    bool readInteger(const QString& keyPath, const QString& name, qint32& value) override {
        TZRegistry r;
        if (!r.OpenKeyReadOnly(rooted(keyPath)) || !r.ValueExists(name))
            return false;
        try {
            value = r.ReadInteger(name);
            return true;
        } catch (const ERegistryException&) {
            return false;
        }
    }
    void writeInteger(const QString& keyPath, const QString& name, qint32 value) override {
        TZRegistry r;
        if (r.OpenKey(rooted(keyPath), true))
            r.WriteInteger(name, value);
    }

private:
    static QString rooted(const QString& keyPath) {
        return keyPath.startsWith(QLatin1Char('\\')) ? keyPath : QLatin1Char('\\') + keyPath;
    }
};

} // namespace

IControlSettings& fileControlSettings() {
    static FileControlSettings settings;
    return settings;
}

IControlSettings& defaultControlSettings() {
    static ServerControlSettings settings;
    return settings;
}

IControlRegistry& defaultControlRegistry() {
    static SettingsRegistry registry;
    return registry;
}

} // namespace vantu

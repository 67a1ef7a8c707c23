#include "common/controls/ControlSettings.h"
#include "common/IniFileInterface.h"
#include "common/controls/MemoryControlSettings.h"
#include "common/zRegistry.h"
#include "platform/path/Path.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QSettings>
#include <QStringDecoder>
#include <QStringEncoder>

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
    if (Section* s = findSection(image(file), section))
        for (const auto& l : s->lines)
            if (l.first.compare(key, Qt::CaseInsensitive) == 0)
                return l.second;
    return defaultValue;
}

void MemoryControlSettings::writeString(const QString& file, const QString& section,
                                        const QString& key, const QString& value) {
    File& f = image(file);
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
    changed(file);
}

QStringList MemoryControlSettings::readSection(const QString& file, const QString& section) {
    QStringList keys;
    for (const auto& l : readSectionValues(file, section))
        keys << l.first;
    return keys;
}

QList<QPair<QString, QString>> MemoryControlSettings::readSectionValues(const QString& file,
                                                                        const QString& section) {
    if (Section* s = findSection(image(file), section))
        return s->lines;
    return {};
}

void MemoryControlSettings::eraseSection(const QString& file, const QString& section) {
    File& f = image(file);
    for (qsizetype i = 0; i < f.size(); ++i)
        if (f[i].name.compare(section, Qt::CaseInsensitive) == 0) {
            f.removeAt(i);
            changed(file);
            return;
        }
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

// Settings files read at each use and written back whole after a change, in Windows-1252
// with CR LF, through a temporary file renamed over the old one.
class FileControlSettings : public MemoryControlSettings {
protected:
    File& image(const QString& file) override {
        m_current = load(resolveSettingsFile(file, controlsDataRoot()));
        return m_current;
    }
    void changed(const QString& file) override {
        save(resolveSettingsFile(file, controlsDataRoot()), m_current);
    }

private:
    static File load(const QString& path) {
        File f;
        QFile in(path);
        if (!in.open(QIODevice::ReadOnly))
            return f;
        QStringDecoder dec("windows-1252");
        const QString text =
            dec.isValid() ? dec.decode(in.readAll()) : QString::fromLatin1(in.readAll());
        for (QString line : text.split(QLatin1Char('\n'))) {
            line = line.trimmed();
            if (line.isEmpty() || line.startsWith(QLatin1Char(';')))
                continue;
            if (line.startsWith(QLatin1Char('[')) && line.endsWith(QLatin1Char(']'))) {
                f.append(Section{line.mid(1, line.size() - 2), {}});
                continue;
            }
            if (f.isEmpty())
                continue;
            const qsizetype eq = line.indexOf(QLatin1Char('='));
            if (eq < 0)
                continue;
            f.last().lines.append({line.left(eq).trimmed(), line.mid(eq + 1)});
        }
        return f;
    }
    static void save(const QString& path, const File& f) {
        QString text;
        for (const auto& s : f) {
            text += QLatin1Char('[') + s.name + QStringLiteral("]\r\n");
            for (const auto& l : s.lines)
                text += l.first + QLatin1Char('=') + l.second + QStringLiteral("\r\n");
            text += QStringLiteral("\r\n");
        }
        QDir().mkpath(QFileInfo(path).absolutePath());
        QSaveFile out(path);
        if (!out.open(QIODevice::WriteOnly))
            return;
        QStringEncoder enc("windows-1252");
        out.write(enc.isValid() ? QByteArray(enc.encode(text)) : text.toLatin1());
        out.commit();
    }

    File m_current;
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
    void writeString(const QString& file, const QString& section, const QString& key,
                     const QString& value) override {
        if (auto ini = open(file)) {
            ini->WriteString(section, key, value);
            ini->UpdateFile();
            return;
        }
        fileControlSettings().writeString(file, section, key, value);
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
            QList<QPair<QString, QString>> out;
            for (const QString& l : lines) {
                const qsizetype eq = l.indexOf(QLatin1Char('='));
                out.append(eq < 0 ? qMakePair(l, QString()) : qMakePair(l.left(eq), l.mid(eq + 1)));
            }
            return out;
        }
        return fileControlSettings().readSectionValues(file, section);
    }
    void eraseSection(const QString& file, const QString& section) override {
        if (auto ini = open(file)) {
            ini->EraseSection(section);
            ini->UpdateFile();
            return;
        }
        fileControlSettings().eraseSection(file, section);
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

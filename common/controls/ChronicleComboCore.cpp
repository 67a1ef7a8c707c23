#include "common/controls/ChronicleComboCore.h"

#include <QDir>
#include <QFileInfo>

namespace vantu {

ChronicleComboCore::ChronicleComboCore(IControlSettings* settings)
    : FilePath(controlsDataRoot()), m_settings(settings ? settings : &defaultControlSettings()) {}

QString ChronicleComboCore::ResolveSection() const {
    if (Section != QLatin1String("Default"))
        return Section;
    return parentName + QLatin1Char('.') + name;
}

QString ChronicleComboCore::GetIniPath() {
    // An empty folder means the data root, never the current directory.
    if (FilePath.isEmpty())
        FilePath = controlsDataRoot();
    QString path = FilePath;
    if (!path.endsWith(QLatin1Char('/')) && !path.endsWith(QLatin1Char('\\')))
        path += QLatin1Char('/');
    return path + FileName;
}

void ChronicleComboCore::SaveEntries() {
    const QString section = ResolveSection();
    int position = -1;
    for (int i = 0; i < entries.size(); ++i)
        if (entries[i].compare(text, Qt::CaseInsensitive) == 0) {
            position = i;
            break;
        }
    const QString file = GetIniPath();
    m_settings->eraseSection(file, section);
    for (int i = 0; i < entries.size(); ++i)
        m_settings->writeString(file, section, QStringLiteral("Item%1").arg(i), entries[i]);
    if (!entries.isEmpty()) {
        text = entries.last();
        if (changed)
            changed();
    }
    m_settings->writeString(file, section, QStringLiteral("Position"),
                            QString::number(EmptyText ? position : -1));
}

void ChronicleComboCore::LoadEntriesFrom(const QString& iniPath) {
    const QString section = ResolveSection();
    const auto lines = m_settings->readSectionValues(iniPath, section);
    entries.clear();
    // The section holds the entries and "Position".
    for (int i = 0; i + 1 < lines.size(); ++i)
        entries << m_settings->readString(iniPath, section, QStringLiteral("Item%1").arg(i),
                                          QString());
    TrimToMax();
    if (EmptyText) {
        const QString pos =
            m_settings->readString(iniPath, section, QStringLiteral("Position"), QString());
        bool ok = false;
        const int index = pos.trimmed().toInt(&ok);
        if (!pos.isNull() && ok)
            text = index >= 0 && index < entries.size() ? entries[index] : QString();
    }
    if (changed)
        changed();
}

void ChronicleComboCore::AddEntry(const QString& t) {
    if (t.isEmpty())
        return;
    if (buttonBound) {
        const QFileInfo fi(t);
        if (buttonKind == ddOpenDir && !fi.isDir())
            return;
        if (buttonKind == dOpenFile && !fi.isFile())
            return;
    }
    entries.removeAll(t);
    entries.prepend(t);
    text = t;
    hint = t;
    TrimToMax();
    if (changed)
        changed();
}

void ChronicleComboCore::TrimToMax() {
    while (entries.size() > MaxItems && !entries.isEmpty())
        entries.removeLast();
}

void ChronicleComboCore::TextChanged(const QString& t) {
    text = t;
    if (OnChange)
        OnChange();
    TrimToMax();
    hint = t;
}

} // namespace vantu

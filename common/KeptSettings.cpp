/*
 * Takes a copy of settings sections as strings and later puts them back into the same settings
 * object. The constructor fills the copy through keep, and restore removes what was added since
 * before writing the old values. Only the object is changed here; restore does not call for the
 * file to be written.
 */
#include "common/KeptSettings.h"

#include "common/IniFileInterface.h"

#include <algorithm>

namespace vantu {

TKeptSettings::TKeptSettings(const QString& FileName, const QString& Section)
    : m_whole(Section.isEmpty()) {
    try {
        m_ini = GetIniFile(FileName);
    } catch (const EIniFileError&) {
        // Nothing to keep: the settings could not be written into it.
    }
    if (!m_ini)
        return;
    if (!m_whole) {
        keep(Section);
        return;
    }
    QStringList sections;
    m_ini->ReadSections(sections);
    for (const QString& section : sections)
        keep(section);
}

void TKeptSettings::keep(const QString& Section) {
    // Keys and Values run in parallel: restore pairs them by index.
    TSection kept{Section, {}, {}};
    m_ini->ReadSection(Section, kept.Keys);
    for (const QString& key : kept.Keys)
        kept.Values << m_ini->ReadString(Section, key, QString());
    m_sections << kept;
}

void TKeptSettings::restore() {
    if (!m_ini)
        return;
    if (m_whole) {
        QStringList now;
        m_ini->ReadSections(now);
        for (const QString& section : now)
            if (std::none_of(m_sections.cbegin(), m_sections.cend(), [&](const TSection& s) {
                    return s.Name.compare(section, Qt::CaseInsensitive) == 0;
                }))
                m_ini->EraseSection(section);
    }
    // With A=1 and B=2 kept and A=5 and C=3 there now, C is deleted, then A=1 and B=2 are written.
    for (const TSection& section : m_sections) {
        QStringList now;
        m_ini->ReadSection(section.Name, now);
        for (const QString& key : now)
            if (!section.Keys.contains(key, Qt::CaseInsensitive))
                m_ini->DeleteKey(section.Name, key);
        for (qsizetype i = 0; i < section.Keys.size(); ++i)
            m_ini->WriteString(section.Name, section.Keys[i], section.Values[i]);
    }
}

} // namespace vantu

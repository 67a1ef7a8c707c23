#pragma once

#include "data/IIniFile_It.h"
#include "platform/com/ComPtr.h"

#include <QList>
#include <QString>
#include <QStringList>

namespace vantu {

// Sections of a shared settings object as they stood, to be put back in their place: an OK
// whose file could not be written takes back what it wrote, so that a Cancel after it changes
// nothing and no later write stores it.
class TKeptSettings {
public:
    // Keeps one section of the file, or every section when Section is empty. A file the server
    // cannot reach or read keeps nothing: it received no settings either.
    explicit TKeptSettings(const QString& FileName, const QString& Section = QString());
    // The kept sections get their keys and values back; keys and sections added since go.
    void restore();

private:
    struct TSection {
        QString Name;
        QStringList Keys;
        QStringList Values;
    };
    void keep(const QString& Section);

    ComPtr<IIniFile_It> m_ini;
    bool m_whole = false;
    QList<TSection> m_sections;
};

} // namespace vantu

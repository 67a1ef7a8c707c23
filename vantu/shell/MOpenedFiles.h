#pragma once

#include <QString>
#include <QStringList>

#include <cstdint>

// A most-recent-first list of file paths, mirrored into the entries of a list item of the
// bars and kept in a section of a settings file: the recent documents and the open documents
// of the main window.
namespace vantu::shell {

class TBarItem;

// Path shortened to at most MaxLength characters for a menu: folders are replaced by "..."
// from the file name leftwards (neighbouring "..." merge); when no folder is left to elide,
// the tail loses six characters at a time and ends with "...". "/" and "\" both separate.
QString shortenPath(const QString& Path, int32_t MaxLength = 40);

enum TDisplayMode : uint8_t {
    dmShortenedPath, // each path shortened to 40 characters
    dmFileName       // the file name alone
};

class TOpenedFiles {
public:
    // DisplayItems (may be null) shows the entries. When Section and IniFileName are both
    // set, the list is read from that section now and written back at destruction.
    TOpenedFiles(TBarItem* DisplayItems, TDisplayMode DisplayMode, QString Section,
                 QString IniFileName, int32_t VisibleCount, int32_t MaxCount);
    ~TOpenedFiles();
    TOpenedFiles(const TOpenedFiles&) = delete;
    TOpenedFiles& operator=(const TOpenedFiles&) = delete;

    // Puts Path at the top (once), dropping the oldest entries beyond MaxCount.
    void AddFile(const QString& Path);
    const QString& GetFile(int32_t Index) const { return m_files.at(Index); }
    // Removes Path and its shown entry; the others are not shown again.
    void RemoveFile(const QString& Path);
    void SetFiles(const QStringList& List);
    // The index of Path (compared with case); -1 when absent.
    int32_t IndexOfFile(const QString& Path) const { return m_files.indexOf(Path); }
    void SetVisibleCount(int32_t Count);
    int32_t VisibleCount() const { return m_visibleCount; }
    int32_t MaxCount() const { return m_maxCount; }
    const QStringList& Files() const { return m_files; }
    // Shows the first VisibleCount entries again.
    void UpdateDisplay();

private:
    bool stored() const { return !m_section.isEmpty() && !m_iniFileName.isEmpty(); }
    void load();
    void store();

    QStringList m_files;
    TBarItem* m_displayItems;
    int32_t m_visibleCount;
    int32_t m_maxCount;
    TDisplayMode m_displayMode;
    QString m_iniFileName;
    QString m_section;
};

} // namespace vantu::shell

/*
 * Keeps a list of file paths, the last added first, and mirrors its first entries into a bar item
 * as captions. When stored() holds, the list is read from an ini section on construction and
 * written back on destruction; changes in between live only in memory. Captions and list share
 * their order, so a caption's index is also the index of its path, which RemoveFile relies on.
 */
#include "vantu/shell/MOpenedFiles.h"

#include "common/IniFileInterface.h"
#include "common/zErrorMg.h"
#include "vantu/shell/MBarItems.h"

#include <QRegularExpression>

namespace vantu::shell {

namespace {

const QString Ellipsis = QStringLiteral("...");
const QString VisibleLastOpened = QStringLiteral("VisibleLastOpened");
const QString LastDocName = QStringLiteral("LastDocName");

bool isSeparator(QChar c) {
    return c == u'/' || c == u'\\';
}

// Replaces one more folder by "..." working leftwards from the file name; a "..." met on the
// way swallows the folder before it. False, with Path as it was, when none is left.
bool elideFolder(QString& Path) {
    qsizetype last = Path.size() - 1;
    while (last >= 0 && !isSeparator(Path[last]))
        --last;
    if (last < 0)
        return false;
    qsizetype next = last; // the separator right of the folder looked at
    qsizetype leftmost = -1;
    QChar leftmostSeparator;
    bool merged = false;
    for (qsizetype i = last - 1; i >= 0; --i) {
        if (!isSeparator(Path[i]))
            continue;
        if (i + 1 == next) { // two separators in a row close no folder
            next = i;
            continue;
        }
        const QString folder = Path.mid(i + 1, next - i - 1);
        if (folder != Ellipsis) {
            Path.replace(i + 1, next - i - 1, Ellipsis);
            return true;
        }
        // A "..." is cut out for now together with the separator before it, and the search goes on
        // to the left. C:\a\...\f becomes C:\a\f here, then the folder a is replaced and C:\...\f
        // results.
        leftmost = i;
        leftmostSeparator = Path[i];
        Path.remove(i, 1 + Ellipsis.size());
        merged = true;
        next = i;
        // The separator that closed the removed "..." now sits at i.
    }
    // Nothing was left to replace, so one "..." goes back in at the leftmost place: C:\...\f was
    // cut to C:\f and is restored.
    if (merged)
        Path.insert(leftmost, leftmostSeparator + Ellipsis);
    return false;
}

QString fileNameOf(const QString& Path) {
    qsizetype i = Path.size() - 1;
    while (i >= 0 && !isSeparator(Path[i]))
        --i;
    return Path.mid(i + 1);
}

} // namespace

QString shortenPath(const QString& Path, int32_t MaxLength) {
    QString result = Path;
    // Each successful round uses up one folder. With a limit of 20, C:\data\forms\label.lab (23
    // characters) passes through C:\data\...\label.lab (21) to C:\...\label.lab (16).
    while (result.size() > MaxLength) {
        if (!elideFolder(result)) {
            // With no folder left the end of the name is cut, a net loss of 3 characters a round:
            // with a limit of 13, C:\...\label.lab (16) becomes C:\...\lab... (13).
            result.chop(6);
            result += Ellipsis;
        }
    }
    return result;
}

TOpenedFiles::TOpenedFiles(TBarItem* DisplayItems, TDisplayMode DisplayMode, QString Section,
                           QString IniFileName, int32_t VisibleCount, int32_t MaxCount)
    : m_displayItems(DisplayItems), m_visibleCount(VisibleCount), m_maxCount(MaxCount),
      m_displayMode(DisplayMode), m_iniFileName(std::move(IniFileName)),
      m_section(std::move(Section)) {
    if (stored())
        load();
    UpdateDisplay();
}

TOpenedFiles::~TOpenedFiles() {
    if (stored())
        store();
}

void TOpenedFiles::load() {
    try {
        const ComPtr<IIniFile_It> ini = GetIniFile(m_iniFileName);
        if (!ini)
            return;
        m_visibleCount = ini->ReadInteger(m_section, VisibleLastOpened, 4);
        for (int32_t n = 0; n < m_maxCount; ++n) {
            // Empty slots are skipped, so a gap in the stored numbering closes up in the list.
            const QString path = ini->ReadString(m_section, LastDocName + QString::number(n), {});
            if (!path.isEmpty())
                m_files.append(path);
        }
    } catch (const std::exception& e) {
        LogError(QStringLiteral("MOpenedFiles"), QStringLiteral("TOpenedFiles"),
                 QStringLiteral("Load"), QStringLiteral("Read Error"), &e, Continuable);
    }
}

// Called from the destructor, so a std::exception is caught and logged here; one that left the
// destructor would end the program.
void TOpenedFiles::store() {
    try {
        const ComPtr<IIniFile_It> ini = GetIniFile(m_iniFileName);
        if (!ini)
            return;
        ini->WriteInteger(m_section, VisibleLastOpened, m_visibleCount);
        for (qsizetype n = 0; n < m_files.size(); ++n)
            ini->WriteString(m_section, LastDocName + QString::number(n), m_files[n]);
        // Keys of a longer list stored before would come back at the next start.
        static const QRegularExpression numbered(QStringLiteral("^LastDocName(\\d+)$"),
                                                 QRegularExpression::CaseInsensitiveOption);
        QStringList keys;
        ini->ReadSection(m_section, keys);
        for (const QString& key : keys) {
            const QRegularExpressionMatch match = numbered.match(key);
            // With 3 files, LastDocName0 to LastDocName2 stay and LastDocName3 onwards are
            // deleted.
            if (match.hasMatch() && match.captured(1).toLongLong() >= m_files.size())
                ini->DeleteKey(m_section, key);
        }
        ini->UpdateFile();
    } catch (const std::exception& e) {
        LogError(QStringLiteral("MOpenedFiles"), QStringLiteral("TOpenedFiles"),
                 QStringLiteral("Store"), QStringLiteral("Write Error"), &e, Continuable);
    }
}

void TOpenedFiles::AddFile(const QString& Path) {
    // Removing first makes a known path move to the front instead of standing twice. The
    // comparison is exact, so a path in different case counts as another file.
    m_files.removeAll(Path);
    m_files.prepend(Path);
    while (m_files.size() > m_maxCount)
        m_files.removeLast();
    UpdateDisplay();
}

void TOpenedFiles::RemoveFile(const QString& Path) {
    const qsizetype index = m_files.indexOf(Path);
    if (index < 0)
        return;
    m_files.removeAt(index);
    // A file beyond the visible count has no caption, and then only the list changes. With 4 of 6
    // files shown, removing index 1 leaves 3 captions until the next UpdateDisplay.
    if (m_displayItems != nullptr && index < m_displayItems->Items().size()) {
        QStringList shown = m_displayItems->Items();
        shown.removeAt(index);
        m_displayItems->SetItems(shown);
    }
}

void TOpenedFiles::SetFiles(const QStringList& List) {
    m_files = List;
    if (m_displayItems != nullptr)
        m_displayItems->SetItems({});
    UpdateDisplay();
}

void TOpenedFiles::SetVisibleCount(int32_t Count) {
    if (Count == m_visibleCount)
        return;
    m_visibleCount = Count;
    UpdateDisplay();
}

void TOpenedFiles::UpdateDisplay() {
    if (m_displayItems == nullptr)
        return;
    QStringList shown;
    for (qsizetype i = 0; i < m_files.size() && i < m_visibleCount; ++i)
        shown.append(m_displayMode == dmShortenedPath ? shortenPath(m_files[i])
                                                      : fileNameOf(m_files[i]));
    m_displayItems->SetItems(shown);
}

} // namespace vantu::shell

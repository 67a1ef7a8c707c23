/*
 * Walks a folder for files of one extension and collects either matching documents as results or
 * report files as paths. Both public methods put their settings into shared members and then call
 * ScanFolder, whose callback chooses by ScanMode, so one object serves one search at a time.
 * SetNameFilter has to run before a document walk, since NameMatches reads the names and masks it
 * prepares.
 */
#include "audit/USearchFiles.h"

#include "audit/UDocReport.h"
#include "common/zFolderWalk.h"
#include "common/zUtils.h"
#include "platform/datetime/DateTime.h"
#include "platform/datetime/DateTimeFormat.h"
#include "platform/path/Path.h"

#include <QRegularExpression>

#include <algorithm>
#include <climits>
#include <cmath>

namespace vantu::audit {

void TSearchFiles::SearchDocuments(const QString& NameList, const QString& Folder,
                                   std::vector<TSearchResult>& Results, bool IsRecursive) {
    Results.clear();
    Recursive = IsRecursive;
    Extension = QStringLiteral(".dct");
    ScanMode = 0;
    m_results = &Results;
    SetNameFilter(NameList);
    ScanFolder(fromStoredPath(Folder));
    // The vector belongs to the caller, so the pointer is dropped once the walk is over.
    m_results = nullptr;
}

void TSearchFiles::ListReportFiles(QStringList& Target) {
    Target.clear();
    Recursive = false;
    Extension = QStringLiteral(".adt");
    Paths.clear();
    ScanMode = 1;
    ScanFolder(auditReportFolder());
    Target = Paths;
}

void TSearchFiles::ScanFolder(const QString& Folder) {
    // Links to folders are never entered: a link back up the tree would never end.
    findFiles(Folder, Extension, Recursive, [this](const TWalkEntry& Entry) {
        if (ScanMode == 1) {
            Paths.append(Entry.Path());
            return;
        }
        if (m_results == nullptr || !NameMatches(Entry.Name))
            return;
        const QString modified =
            Entry.LastWrite.isValid()
                ? DateToStr(std::floor(fromQDateTime(Entry.LastWrite.toLocalTime())))
                : QString();
        // The size is capped before the cast: 3000000000 bytes are recorded as 2147483647 instead
        // of wrapping to a negative number.
        m_results->emplace_back(Entry.Name, Entry.Folder,
                                int32_t(std::min<int64_t>(Entry.Size, INT32_MAX)), modified);
    });
}

namespace {

bool isMask(const QString& Name) {
    return Name.contains(u'*') || Name.contains(u'?');
}

// "*" any run of characters, "?" one; every other character stands for itself.
QRegularExpression maskExpression(const QString& Mask) {
    // "LABEL?.DCT" becomes "LABEL.\.DCT"; the anchoring then makes the mask fit the whole name and
    // not just a part of it.
    QString pattern;
    for (const QChar c : Mask)
        pattern += c == u'*'   ? QStringLiteral(".*")
                   : c == u'?' ? QStringLiteral(".")
                               : QRegularExpression::escape(QString(c));
    return QRegularExpression(QRegularExpression::anchoredPattern(pattern),
                              QRegularExpression::CaseInsensitiveOption);
}

} // namespace

bool TSearchFiles::NameMatches(const QString& FileName) const {
    if (Names.isEmpty())
        return true;
    // "Label1.v2.dct" gives the key "LABEL1". The names are kept in capitals too, so an exact
    // comparison is enough.
    const QString key = CopyBeforeFirstDot(FileName).toUpper();
    if (Names.contains(key))
        return true;
    // Both forms are tried because "LABEL?" fits only the key of "label1.dct", while "*.DCT" fits
    // only its whole name.
    for (const QRegularExpression& mask : m_masks)
        if (mask.match(FileName).hasMatch() || mask.match(key).hasMatch())
            return true;
    return false;
}

void TSearchFiles::SetNameFilter(const QString& Text) {
    Names.clear();
    // split returns at least one piece, so last() is valid. An empty text leaves Names empty and
    // every document matches; ";" leaves one empty name, which only a file name starting with a
    // dot fits.
    const QStringList pieces = Text.split(u';');
    // Every piece before a ";" counts, an empty one too; the text after the last only when
    // it is not empty.
    for (qsizetype i = 0; i + 1 < pieces.size(); ++i)
        Names.append(pieces[i].toUpper());
    if (!pieces.last().isEmpty())
        Names.append(pieces.last().toUpper());
    m_masks.clear();
    for (const QString& name : Names)
        if (isMask(name))
            m_masks.push_back(maskExpression(name));
}

} // namespace vantu::audit

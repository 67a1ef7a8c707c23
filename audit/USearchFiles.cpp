#include "audit/USearchFiles.h"

#include "audit/UDocReport.h"
#include "common/zFolderWalk.h"
#include "common/zUtils.h"
#include "platform/datetime/DateTime.h"
#include "platform/datetime/DateTimeFormat.h"
#include "platform/path/Path.h"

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
        m_results->emplace_back(Entry.Name, Entry.Folder,
                                int32_t(std::min<int64_t>(Entry.Size, INT32_MAX)), modified);
    });
}

bool TSearchFiles::NameMatches(const QString& FileName) const {
    return Names.isEmpty() || Names.contains(CopyBeforeFirstDot(FileName).toUpper());
}

void TSearchFiles::SetNameFilter(const QString& Text) {
    Names.clear();
    const QStringList pieces = Text.split(u';');
    // Every piece before a ";" counts, an empty one too; the text after the last only when
    // it is not empty.
    for (qsizetype i = 0; i + 1 < pieces.size(); ++i)
        Names.append(pieces[i].toUpper());
    if (!pieces.last().isEmpty())
        Names.append(pieces.last().toUpper());
}

} // namespace vantu::audit

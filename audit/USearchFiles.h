#pragma once

#include <QRegularExpression>
#include <QString>
#include <QStringList>

#include <cstdint>
#include <vector>

// The search for label documents by name in a folder and, when asked, its sub-folders, and
// the listing of the saved reports of the audit report folder.
namespace vantu::audit {

// One document found.
struct TSearchResult {
    TSearchResult(const QString& FileName, const QString& PathName, int32_t Size,
                  const QString& Modified)
        : Size(Size), FileName(FileName), Modified(Modified), PathName(PathName) {}

    int32_t Size;
    QString FileName;
    // The date of the last write, local time, in the short date format.
    QString Modified;
    // The folder it was found in, as walked, without a trailing separator.
    QString PathName;
};

class TSearchFiles {
public:
    // The documents (".dct", ".DCT", ".dctx" ...) of Folder whose name before its first dot is
    // one of Names ("label1;LABEL2", letter case aside; every document when empty), or whose
    // whole name or name before its first dot fits one of the masks among Names ("*.dct",
    // "label?"), into Results, emptied first. A Folder that does not exist finds nothing.
    void SearchDocuments(const QString& Names, const QString& Folder,
                         std::vector<TSearchResult>& Results, bool Recursive);
    // The full paths of the report files (".adt") of the audit report folder, not of its
    // sub-folders.
    void ListReportFiles(QStringList& Target);

    bool Recursive = false;
    QString Extension;
    QStringList Paths;
    // 0 results, 1 paths.
    int ScanMode = 1;
    QStringList Names;

private:
    void ScanFolder(const QString& Folder);
    bool NameMatches(const QString& FileName) const;
    void SetNameFilter(const QString& Text);

    std::vector<TSearchResult>* m_results = nullptr;
    // The names with "*" or "?", as masks.
    std::vector<QRegularExpression> m_masks;
};

} // namespace vantu::audit

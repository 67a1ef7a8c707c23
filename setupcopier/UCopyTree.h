#pragma once

#include <QString>
#include <QStringList>

#include <functional>

// The installation copy: every folder tree found directly in a source folder is copied into a
// destination folder, files replacing those of the same name, links copied as links and never
// followed, folders and files keeping their permissions and times. Below the destination no
// link is followed either: a link planted there is replaced or refused, never written through.
namespace vantu::setupcopier {

class TDestination;

class TTreeCopier {
public:
    // Each failure, in words, as it happens; the copy goes on with the next entry.
    std::function<void(const QString& Failure)> OnFailure;

    // Copies the folder trees of Source into Destination, which must exist. Files lying
    // directly in Source are not copied. A Destination inside Source (or Source itself) is
    // refused: the copy would never end. False when anything failed.
    bool CopyTrees(const QString& Source, const QString& Destination);

private:
    struct TItem;
    void fail(const QString& Failure);
    bool copyFile(const TDestination& Into, const TItem& To);
    bool copyLink(const TDestination& Into, const TItem& To);
    bool makeFolder(const TDestination& Into, const TItem& To);

    bool m_failed = false;
};

} // namespace vantu::setupcopier

#pragma once

#include <QString>
#include <QStringList>

#include <functional>

// The installation copy: every folder tree found directly in a source folder is copied into a
// destination folder, files replacing those of the same name, links copied as links and never
// followed, folders and files keeping their permissions and times.
namespace vantu::setupcopier {

class TTreeCopier {
public:
    // Each failure, in words, as it happens; the copy goes on with the next entry.
    std::function<void(const QString& Failure)> OnFailure;

    // Copies the folder trees of Source into Destination, which must exist. Files lying
    // directly in Source are not copied. A Destination inside Source (or Source itself) is
    // refused: the copy would never end. False when anything failed.
    bool CopyTrees(const QString& Source, const QString& Destination);

private:
    void fail(const QString& Failure);
    bool copyFile(const QString& From, const QString& To);
    bool copyLink(const QString& From, const QString& To);
    bool makeFolder(const QString& From, const QString& To);

    bool m_failed = false;
};

} // namespace vantu::setupcopier

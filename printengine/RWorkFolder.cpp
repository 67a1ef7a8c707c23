/*
 * Gives each print job its own temporary folder and derives the job's file names from the
 * document. SetJobWorkFiles makes the folder on demand and records it in the job, and
 * RemoveJobWorkFolder deletes it afterwards.
 */
#include "printengine/RWorkFolder.h"

#include "platform/error/EVantuError.h"
#include "printengine/IInfoP_It.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <cerrno>
#include <cstdlib>
#include <cstring>

namespace vantu::printengine {

namespace {

// The document's name as a folder name: letters, digits, '.', '_' and '-' only, and short.
QString folderWord(const QString& DocumentFile) {
    // "price list.v2.lbl" becomes "price_list.v2"; a name such as ".lbl" has an empty base and
    // becomes "job".
    QString word = QFileInfo(DocumentFile).completeBaseName().left(40);
    for (QChar& c : word)
        if (!(c.isLetterOrNumber() && c.unicode() < 128) && c != u'.' && c != u'_' && c != u'-')
            c = u'_';
    return word.isEmpty() ? QStringLiteral("job") : word;
}

} // namespace

QString CreateJobWorkFolder(const QString& DocumentFile) {
    QByteArray name = QFile::encodeName(QDir::tempPath() + QStringLiteral("/vantu-") +
                                        folderWord(DocumentFile) + QStringLiteral("-XXXXXX"));
    // mkdtemp writes the unique ending over the X's in this buffer, so the name is read back from
    // it.
    if (mkdtemp(name.data()) == nullptr)
        throw EVantuError("EWorkFolder", std::string("Cannot create the work folder of the job: ") +
                                             std::strerror(errno));
    return QFile::decodeName(name);
}

void SetJobWorkFiles(IInfoP_It& Info) {
    const QString document = Info.GetDocumentFile();
    QString folder = Info.GetWorkFolder();
    // A job that already has a folder keeps it, so repeated calls give the same paths.
    if (folder.isEmpty()) {
        folder = CreateJobWorkFolder(document);
        Info.SetWorkFolder(folder);
    }
    const QString base = QDir(folder).filePath(QFileInfo(document).completeBaseName());
    Info.SetDataFile(base + QStringLiteral(".~dat"));
    Info.SetWorkFile(base + QStringLiteral(".~gdi"));
}

void RemoveJobWorkFolder(const QString& Folder) {
    // An empty path would mean the current directory to QDir, and its contents would be deleted.
    if (!Folder.isEmpty())
        QDir(Folder).removeRecursively();
}

} // namespace vantu::printengine

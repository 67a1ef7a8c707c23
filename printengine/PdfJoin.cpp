/*
 * Joins PDF files with the external pdfunite program, writing to a side file that takes the
 * target's place only on success; appending builds on that join and consumes its source.
 */
#include "printengine/PdfJoin.h"

#include "platform/path/Path.h"

#include <QFile>
#include <QProcess>

namespace vantu::printengine {

bool joinPdf(const QString& First, const QString& Second, const QString& Target) {
    if (!QFile::exists(First) || !QFile::exists(Second))
        return false;
    const QString joined = Target + QStringLiteral(".join");
    QProcess unite;
    unite.start(QStringLiteral("pdfunite"), {First, Second, joined});
    // A program that cannot start, crashes, runs past 60 seconds or exits non-zero counts as a
    // failed join, and so does a missing output file.
    const bool ok = unite.waitForFinished(60000) && unite.exitStatus() == QProcess::NormalExit &&
                    unite.exitCode() == 0 && QFile::exists(joined);
    // The joined file replaces Target in one rename: Target is never missing on the way.
    if (!ok || !renameOver(joined, Target)) {
        QFile::remove(joined);
        return false;
    }
    return true;
}

bool appendPdf(const QString& Source, const QString& Target) {
    const bool ok =
        QFile::exists(Target) ? joinPdf(Target, Source, Target) : QFile::copy(Source, Target);
    // A failed append keeps Source, so its pages are not lost.
    if (ok)
        QFile::remove(Source);
    return ok;
}

} // namespace vantu::printengine

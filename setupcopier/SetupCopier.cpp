// SetupCopier Source Destination: copies the folder trees found directly in Source into
// Destination during an installation. It shows nothing; each failure is written to standard
// error and makes the exit status 1. Fewer than two arguments, or an empty one, do nothing.
#include "setupcopier/UCopyTree.h"

#include <QCoreApplication>
#include <QStringList>

#include <cstdio>

int main(int argc, char* argv[]) {
    QCoreApplication app(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("SetupCopier"));
    const QStringList args = QCoreApplication::arguments().mid(1);
    if (args.size() < 2 || args[0].isEmpty() || args[1].isEmpty())
        return 0;
    vantu::setupcopier::TTreeCopier copier;
    copier.OnFailure = [](const QString& Failure) {
        std::fprintf(stderr, "SetupCopier: %s\n", Failure.toLocal8Bit().constData());
    };
    return copier.CopyTrees(args[0], args[1]) ? 0 : 1;
}

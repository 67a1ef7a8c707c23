#include "platform/testing/Dictionaries.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLibraryInfo>
#include <QProcess>

namespace vantu::testing {

namespace {

QString compiler() {
    return QLibraryInfo::path(QLibraryInfo::BinariesPath) + QStringLiteral("/lrelease");
}

QString escaped(const QString& Text) {
    return Text.toHtmlEscaped();
}

} // namespace

bool dictionaryCompilerPresent() {
    return QFileInfo(compiler()).isExecutable();
}

QString compileDictionary(const QString& Folder, const QString& Language,
                          const QList<TDictionaryTexts>& Dictionaries) {
    if (!dictionaryCompilerPresent())
        return QString();
    QString Source = QStringLiteral("<?xml version=\"1.0\" encoding=\"utf-8\"?>\n"
                                    "<!DOCTYPE TS><TS version=\"2.1\" language=\"%1\">\n")
                         .arg(Language);
    for (const TDictionaryTexts& Dictionary : Dictionaries) {
        Source += QStringLiteral("<context><name>%1</name>\n").arg(escaped(Dictionary.Name));
        for (const auto& [From, To] : Dictionary.Texts)
            Source += QStringLiteral("<message><source>%1</source><translation>%2</translation>"
                                     "</message>\n")
                          .arg(escaped(From), escaped(To));
        Source += QStringLiteral("</context>\n");
    }
    Source += QStringLiteral("</TS>\n");
    const QString Base = QDir(Folder).filePath(QStringLiteral("AllVantu_") + Language);
    QFile File(Base + QStringLiteral(".ts"));
    if (!File.open(QIODevice::WriteOnly | QIODevice::Truncate))
        return QString();
    File.write(Source.toUtf8());
    File.close();
    const QString Compiled = Base + QStringLiteral(".qm");
    QProcess Process;
    Process.start(compiler(), {File.fileName(), QStringLiteral("-qm"), Compiled});
    if (!Process.waitForFinished(60000) || Process.exitStatus() != QProcess::NormalExit ||
        Process.exitCode() != 0)
        return QString();
    return Compiled;
}

} // namespace vantu::testing

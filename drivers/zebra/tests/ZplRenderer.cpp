/*
 * Draws a ZPL stream as PNG images by running a node script in a child process, and counts dark
 * pixels in such images. The stream goes to the script through a file in the output folder, the
 * label count comes back on standard output, and the pictures are then loaded by their numbered
 * names. A failure to write or to run ends in the result's error text.
 */
#include "ZplRenderer.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QProcessEnvironment>
#include <QStandardPaths>

namespace vantu::zebra::testing {

namespace {

QString rendererFolder() {
    const QByteArray set = qgetenv("VANTU_ZPL_RENDERER_DIR");
    // The environment variable wins over the folder compiled in; unset and empty count the same.
    return set.isEmpty() ? QStringLiteral(VANTU_ZPL_RENDERER_DIR) : QString::fromLocal8Bit(set);
}

QString node() {
    return QStandardPaths::findExecutable(QStringLiteral("node"));
}

} // namespace

bool zplRendererInstalled() {
    return !node().isEmpty() &&
           QFileInfo::exists(rendererFolder() + "/node_modules/zpl-renderer-js/package.json");
}

TRenderedLabels renderZpl(const QByteArray& Zpl, const QString& Folder, double WidthMm,
                          double HeightMm, int DotsPerMillimetre) {
    TRenderedLabels result;
    QDir().mkpath(Folder);
    const QString input = Folder + "/labels.zpl";
    QFile file(input);
    // A short write counts as a failure, so the script is not run on a truncated stream.
    if (!file.open(QIODevice::WriteOnly) || file.write(Zpl) != Zpl.size()) {
        result.Error = QStringLiteral("cannot write ") + input;
        return result;
    }
    // Closing flushes the data, which the child process must find on disk.
    file.close();
    QProcess process;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert("NODE_PATH", rendererFolder() + "/node_modules");
    process.setProcessEnvironment(environment);
    const QString prefix = Folder + "/label";
    process.start(node(),
                  {QStringLiteral(VANTU_ZPL_RENDER_SCRIPT), input, prefix, QString::number(WidthMm),
                   QString::number(HeightMm), QString::number(DotsPerMillimetre)});
    // Waits at most 120 seconds; a process that cannot start also gives false here.
    if (!process.waitForFinished(120000) || process.exitCode() != 0) {
        result.Error = QString::fromLocal8Bit(process.readAllStandardError());
        if (result.Error.isEmpty())
            result.Error = QStringLiteral("the renderer did not finish");
        return result;
    }
    const int count = QString::fromLatin1(process.readAllStandardOutput()).trimmed().toInt();
    for (int i = 0; i < count; ++i) {
        const QString name = QStringLiteral("%1-%2.png").arg(prefix).arg(i);
        result.Files << name;
        // Files and Images grow together, so one index serves both.
        result.Images << QImage(name);
    }
    return result;
}

int darkPixels(const QImage& Image, const QRect& Area) {
    int dark = 0;
    // Clipping keeps pixel() within the image; an area wholly outside gives 0.
    const QRect inside = Area.intersected(Image.rect());
    for (int y = inside.top(); y <= inside.bottom(); ++y)
        for (int x = inside.left(); x <= inside.right(); ++x)
            if (qGray(Image.pixel(x, y)) < 128)
                ++dark;
    return dark;
}

} // namespace vantu::zebra::testing

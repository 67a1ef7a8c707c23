/*
 * Saves pictures from tests as PNG files in a folder taken from the environment; the form overload
 * lets pending events run, grabs the widget and passes the image on.
 */
#include "TestPictures.h"

#include <QApplication>
#include <QDir>
#include <QWidget>

namespace vantu::format::testing {

void KeepPicture(const QImage& Image, const QString& Name) {
    const QString folder = qEnvironmentVariable("VANTU_FORM_SHOTS");
    if (folder.isEmpty())
        return;
    QDir().mkpath(folder);
    Image.save(QDir(folder).filePath(Name + QStringLiteral(".png")));
}

void KeepPicture(QWidget& Form, const QString& Name) {
    QApplication::processEvents();
    KeepPicture(Form.grab().toImage(), Name);
}

} // namespace vantu::format::testing

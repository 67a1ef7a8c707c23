#pragma once

// Checks of the forms the tests build: a form stays whole with a desktop font 25% larger, and
// each page can be kept as a picture to look at.
#include <QImage>
#include <QString>
#include <QStringList>
#include <QWidget>

#include <functional>
#include <memory>

namespace vantu::format::testing {

// Builds the form with the application's font 25% larger, shows every page of its tab and
// page books in turn, and names each label, check box or button whose text does not fit
// (its size hint larger than its geometry). The font is put back afterwards.
QStringList CutTextsWithLargerFont(const std::function<std::unique_ptr<QWidget>()>& MakeForm);

// Grabs the form, or keeps the image, as "<name>.png" in the folder named by
// $VANTU_KEEP_PICTURES, for a person to look at; nothing when that is not set.
void KeepPicture(QWidget& Form, const QString& Name);
void KeepPicture(const QImage& Image, const QString& Name);

} // namespace vantu::format::testing

#pragma once

#include <QImage>
#include <QString>

class QWidget;

namespace vantu::format::testing {

// Keeps a picture drawn by a test, or a form as it stands, as "<name>.png" in the folder
// named by $VANTU_FORM_SHOTS, for a person to look at; nothing when that is not set.
void KeepPicture(const QImage& Image, const QString& Name);
void KeepPicture(QWidget& Form, const QString& Name);

} // namespace vantu::format::testing

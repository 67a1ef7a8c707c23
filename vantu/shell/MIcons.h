#pragma once

#include <QIcon>
#include <QPixmap>
#include <QString>

// The pictures of the main window: the bar items' images, the side bar's module images, the
// printer and font kinds of the toolbar lists, and the status line's images. They are drawn
// here, so that they look the same on every desktop.
namespace vantu::shell {

// The image of a bar item; a null icon for an item shown by its caption alone.
QIcon barItemIcon(const QString& Name);
// The large side-bar image of a module.
QPixmap modulePixmap(int Module, int Size = 32);
// "PRINTERFONT", "TRUETYPEFONT", "PRINTERNATIVE" or "PRINTERWIN"; null for another name.
QPixmap namedImage(const QString& Name);
// An image of the bar image list that the status line shows (TStatusImage); null for -1.
QPixmap statusImage(int Index);
// The program's own icon and the splash picture, where the branding gives none.
QIcon programIcon();
// The branding's "Icon.ico" when it has one, else the program's own icon.
QIcon brandedIcon();
QPixmap splashPicture(const QSize& Size);

} // namespace vantu::shell

#pragma once

#include <QString>

class QMainWindow;
class QSettings;

// A module's toolbar layout (which bars are shown, where and in which order) kept under its
// key of the user's settings. Only layouts this program wrote are read back.
namespace vantu::designer {

void SaveBarLayout(const QMainWindow& Window, QSettings& Settings, const QString& Key);
// False (and the window unchanged) when nothing usable is stored under Key.
bool RestoreBarLayout(QMainWindow& Window, QSettings& Settings, const QString& Key);

} // namespace vantu::designer

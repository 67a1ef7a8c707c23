#include "vantu/designer/gBarLayout.h"

#include <QMainWindow>
#include <QSettings>

namespace vantu::designer {

namespace {
// Raised when the bars of the main window change in a way old layouts must not restore.
constexpr int kLayoutVersion = 1;
} // namespace

void SaveBarLayout(const QMainWindow& Window, QSettings& Settings, const QString& Key) {
    Settings.setValue(Key + QStringLiteral("/State"), Window.saveState(kLayoutVersion));
}

bool RestoreBarLayout(QMainWindow& Window, QSettings& Settings, const QString& Key) {
    const QVariant state = Settings.value(Key + QStringLiteral("/State"));
    if (state.typeId() != QMetaType::QByteArray)
        return false;
    return Window.restoreState(state.toByteArray(), kLayoutVersion);
}

} // namespace vantu::designer

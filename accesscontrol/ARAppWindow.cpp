/*
 * Keeps one window handle for the process, which scoped guards set and put back, and looks up its
 * widget anew each time a dialog needs an owner.
 */
#include "accesscontrol/ARAppWindow.h"

#include <QApplication>
#include <QWidget>

namespace vantu::accesscontrol {

namespace {

WId appHandle = 0;

} // namespace

QWidget* DialogOwner() {
    if (appHandle != 0)
        if (QWidget* window = QWidget::find(appHandle))
            return window->window();
    return QApplication::activeWindow();
}

TScopedAppWindow::TScopedAppWindow(WId Handle) : m_previous(appHandle) {
    appHandle = Handle;
}

TScopedAppWindow::~TScopedAppWindow() {
    appHandle = m_previous;
}

} // namespace vantu::accesscontrol

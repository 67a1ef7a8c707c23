#pragma once

#include <QtGui/qwindowdefs.h>

class QWidget;

// The window the library's dialogs and message boxes belong to: the caller's window while an
// operation runs, else the active window of the application.
namespace vantu::accesscontrol {

QWidget* DialogOwner();

// Makes the window of Handle the owner for the guard's lifetime; the one before comes back
// after it, also after a failure. A handle of no window of the process leaves the active one.
class TScopedAppWindow {
public:
    explicit TScopedAppWindow(WId Handle);
    ~TScopedAppWindow();
    TScopedAppWindow(const TScopedAppWindow&) = delete;
    TScopedAppWindow& operator=(const TScopedAppWindow&) = delete;

private:
    WId m_previous;
};

} // namespace vantu::accesscontrol

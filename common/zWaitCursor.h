#pragma once

#include <QCoreApplication>
#include <QCursor>
#include <QGuiApplication>

namespace vantu {

// The wait cursor while the user waits for the work of a scope (a connection, a lock another
// program holds, a long list filled), when there is a screen to show it on; the cursor before
// it comes back however the work ends.
class TWaitCursor {
public:
    TWaitCursor() : m_shown(qobject_cast<QGuiApplication*>(QCoreApplication::instance())) {
        if (m_shown)
            QGuiApplication::setOverrideCursor(QCursor(Qt::WaitCursor));
    }
    ~TWaitCursor() {
        if (m_shown)
            QGuiApplication::restoreOverrideCursor();
    }
    TWaitCursor(const TWaitCursor&) = delete;
    TWaitCursor& operator=(const TWaitCursor&) = delete;

private:
    bool m_shown;
};

} // namespace vantu

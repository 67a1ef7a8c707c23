#pragma once

// Driving the forms' modal dialogs from a test.
#include <QApplication>
#include <QDialog>
#include <QPointer>
#include <QTimer>
#include <gtest/gtest.h>

#include <functional>

namespace vantu::formulary::testing {

// Runs Operate on the modal dialog once it shows; the dialog is closed afterwards whatever
// Operate did, so that a failed check never leaves the test waiting.
inline void whenShown(std::function<void(QDialog&)> Operate) {
    QTimer::singleShot(0, [Operate] {
        auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget());
        if (!dialog) {
            ADD_FAILURE() << "no dialog showed";
            return;
        }
        QPointer<QDialog> guard(dialog);
        Operate(*dialog);
        if (guard && guard->isVisible())
            guard->done(QDialog::Rejected);
    });
}

// The child of that name, a failure when there is none.
template <class T> T* child(QWidget& Parent, const char* Name) {
    T* found = Parent.findChild<T*>(QLatin1String(Name));
    EXPECT_TRUE(found) << Name;
    return found;
}

} // namespace vantu::formulary::testing

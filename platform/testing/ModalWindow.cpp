#include "platform/testing/ModalWindow.h"

#include <QApplication>
#include <QTimer>
#include <gtest/gtest.h>

namespace vantu::testing {

void onModal(const char* ObjectName, std::function<void(QWidget&)> Step, int Tries) {
    QTimer::singleShot(0, [=] {
        QWidget* modal = QApplication::activeModalWidget();
        if (!modal || !modal->isVisible() || modal->objectName() != QLatin1String(ObjectName)) {
            if (Tries > 0)
                onModal(ObjectName, Step, Tries - 1);
            else
                ADD_FAILURE() << "the window " << ObjectName << " did not open";
            return;
        }
        Step(*modal);
    });
}

} // namespace vantu::testing

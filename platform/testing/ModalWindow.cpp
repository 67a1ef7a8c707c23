#include "platform/testing/ModalWindow.h"

#include <QAbstractButton>
#include <QApplication>
#include <QFileDialog>
#include <QLineEdit>
#include <QMessageBox>
#include <QTest>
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

TFileDialogTypist::TFileDialogTypist(QStringList Names) : m_names(std::move(Names)) {
    m_timer.setInterval(1);
    QObject::connect(&m_timer, &QTimer::timeout, [this] { look(); });
    m_timer.start();
}

void TFileDialogTypist::look() {
    QWidget* modal = QApplication::activeModalWidget();
    if (auto* box = qobject_cast<QMessageBox*>(modal)) {
        Boxes << box->text();
        if (QAbstractButton* ok = box->button(QMessageBox::Ok))
            ok->click();
        else
            box->accept();
        m_typed = false;
        return;
    }
    auto* dialog = qobject_cast<QFileDialog*>(modal);
    if (dialog == nullptr || !dialog->isVisible()) {
        m_typed = false; // the dialog took the name
        return;
    }
    if (m_typed)
        return;
    auto* name = dialog->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
    if (m_names.isEmpty() || name == nullptr) {
        dialog->reject();
        return;
    }
    // Set rather than typed key by key: the completer's list would take the Enter. Enter from a
    // call of its own: a box it brings up runs a loop in which this timer, still in its call,
    // would not come again.
    name->setText(m_names.takeFirst());
    m_typed = true;
    QTimer::singleShot(0, name, [name] { QTest::keyClick(name, Qt::Key_Return); });
}

} // namespace vantu::testing

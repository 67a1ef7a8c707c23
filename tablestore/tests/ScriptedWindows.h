#pragma once

#include "tablestore/connection/STConnectForms.h"

#include <QApplication>
#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include <functional>
#include <stdexcept>
#include <vector>

// The connection windows driven by a script, offscreen: the login and parameters windows get
// their forms, and each window shown gets the next act; one still open after its act is
// cancelled.
namespace vantu::tablestore::testing {

using TAct = std::function<void(QDialog&)>;

class ScriptedWindows {
public:
    explicit ScriptedWindows(std::vector<TAct> Acts) : m_acts(std::move(Acts)) {
        InstallConnectionForms();
        m_previous = SetConnectionDialogRunner([this](QDialog& Dialog) {
            Dialog.show();
            QApplication::processEvents();
            ++Count;
            if (m_next < m_acts.size())
                m_acts[m_next++](Dialog);
            QApplication::processEvents();
            if (Dialog.isVisible())
                Dialog.reject();
            return Dialog.result();
        });
    }
    ~ScriptedWindows() {
        SetConnectionDialogRunner(m_previous);
        SetConnectDlgFormSource(nullptr);
        SetParamsDlgFormSource(nullptr);
    }
    ScriptedWindows(const ScriptedWindows&) = delete;
    ScriptedWindows& operator=(const ScriptedWindows&) = delete;

    int Count = 0;

private:
    std::vector<TAct> m_acts;
    std::size_t m_next = 0;
    TConnectionDialogRunner m_previous;
};

template <class T> T& child(QDialog& Dialog, const QString& Name) {
    T* control = Dialog.findChild<T*>(Name);
    if (!control)
        throw std::runtime_error("no control " + Name.toStdString());
    return *control;
}

inline void typeInto(QLineEdit& Edit, const QString& Text) {
    Edit.selectAll();
    Edit.del();
    QTest::keyClicks(&Edit, Text);
}

// Every text a window holds: its title, its labels and its edits, whatever they echo.
inline QStringList textsOf(const QWidget& Window) {
    QStringList texts{Window.windowTitle()};
    for (const QLabel* label : Window.findChildren<QLabel*>())
        texts << label->text();
    for (const QLineEdit* edit : Window.findChildren<QLineEdit*>())
        texts << edit->text();
    return texts;
}

inline void click(QDialog& Dialog, const QString& Button) {
    QTest::mouseClick(&child<QPushButton>(Dialog, Button), Qt::LeftButton);
    QApplication::processEvents();
}

} // namespace vantu::tablestore::testing

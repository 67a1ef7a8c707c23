#pragma once

#include "TestControls.h"
#include "design/FDMain.h"

#include <QApplication>
#include <QMouseEvent>
#include <QTest>

#include <gtest/gtest.h>

#include <memory>

// A form shown offscreen with a designer on it, switched on:
//
//   Form1 (400 x 300)
//     Panel1 (16,16 185x81): Button3 (8,8), Label1 (8,52)
//     Button1 (16,120), Button2 (120,120), Edit1 (16,180)
//     Timer1 (a component with no window, its icon at 300,200)
namespace fdtest {

class DesignFixture : public ::testing::Test {
protected:
    void SetUp() override {
        form = std::make_unique<TForm>();
        form->setObjectName(QStringLiteral("Form1"));
        form->setWindowTitle(QStringLiteral("Form1"));
        form->resize(400, 300);
        panel1 = make<TPanel>("Panel1", form.get(), 16, 16, 185, 81);
        button3 = make<TButton>("Button3", panel1, 8, 8, 75, 25);
        label1 = make<TLabel>("Label1", panel1, 8, 52, 65, 13);
        button1 = make<TButton>("Button1", form.get(), 16, 120, 75, 25);
        button2 = make<TButton>("Button2", form.get(), 120, 120, 75, 25);
        edit1 = make<TEdit>("Edit1", form.get(), 16, 180, 121, 21);
        timer1 = new TTimer(form.get());
        timer1->setObjectName(QStringLiteral("Timer1"));
        timer1->setProperty(vantu::filer::kDesignInfo, (200u << 16) | 300u);
        designer = new vantu::design::TFormDesigner(form.get());
        form->show();
        QApplication::setActiveWindow(form.get());
        ASSERT_TRUE(QTest::qWaitForWindowActive(form.get()));
        designer->SetActive(true);
        form->setFocus();
        QApplication::processEvents();
    }
    void TearDown() override {
        if (designer)
            designer->SetActive(false);
        form.reset();
    }

    template <class C> C* make(const char* name, QWidget* parent, int x, int y, int w, int h) {
        auto* c = new C(parent);
        c->setObjectName(QLatin1String(name));
        c->setGeometry(x, y, w, h);
        return c;
    }

    // Mouse steps on a widget's own coordinates.
    void press(QWidget* w, QPoint at, Qt::KeyboardModifiers mods = {}) {
        QTest::mousePress(w, Qt::LeftButton, mods, at);
    }
    void release(QWidget* w, QPoint at, Qt::KeyboardModifiers mods = {}) {
        QTest::mouseRelease(w, Qt::LeftButton, mods, at);
    }
    void click(QWidget* w, QPoint at = QPoint(5, 5), Qt::KeyboardModifiers mods = {}) {
        press(w, at, mods);
        release(w, at, mods);
    }
    // A move with the left button held, delivered as the window would deliver it.
    void moveHeld(QWidget* w, QPoint at, Qt::KeyboardModifiers mods = {}) {
        const QPoint global = w->mapToGlobal(at);
        QWidget* target = QWidget::mouseGrabber() ? QWidget::mouseGrabber() : w;
        QMouseEvent e(QEvent::MouseMove, target->mapFromGlobal(global), global, Qt::NoButton,
                      Qt::LeftButton, mods);
        QApplication::sendEvent(target, &e);
    }
    // Press at `from`, move by `delta` in two steps, release.
    void drag(QWidget* w, QPoint from, QPoint delta, Qt::KeyboardModifiers mods = {}) {
        press(w, from);
        moveHeld(w, from + delta / 2, mods);
        moveHeld(w, from + delta, mods);
        QWidget* target = QWidget::mouseGrabber() ? QWidget::mouseGrabber() : w;
        release(target, target->mapFromGlobal(w->mapToGlobal(from + delta)), mods);
    }
    void key(int k, Qt::KeyboardModifiers mods = {}) {
        QWidget* target = QApplication::focusWidget() ? QApplication::focusWidget() : form.get();
        QTest::keyClick(target, Qt::Key(k), mods);
    }
    QStringList selection() const {
        QStringList names;
        for (int i = 0; i < designer->ControlCount(); ++i)
            names << designer->Controls(i)->objectName();
        return names;
    }

    TRegistration registration;
    std::unique_ptr<TForm> form;
    TPanel* panel1 = nullptr;
    TButton* button3 = nullptr;
    TLabel* label1 = nullptr;
    TButton* button1 = nullptr;
    TButton* button2 = nullptr;
    TEdit* edit1 = nullptr;
    TTimer* timer1 = nullptr;
    vantu::design::TFormDesigner* designer = nullptr;
};

} // namespace fdtest

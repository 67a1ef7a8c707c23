#include "TestControls.h"

#include "platform/filer/ObjectFiler.h"

#include <QApplication>

#include <gtest/gtest.h>

#include <memory>

namespace fdtest {

using namespace vantu::filer;

void TControl::paintEvent(QPaintEvent*) {
    QPainter p(this);
    const QColor face = Face();
    if (face.alpha()) {
        p.fillRect(rect(), face);
        p.setPen(QColor(0x80, 0x80, 0x80));
        p.drawRect(rect().adjusted(0, 0, -1, -1));
    }
    p.setPen(Qt::black);
    p.drawText(rect().adjusted(3, 0, -3, 0), Qt::AlignVCenter | Qt::AlignLeft,
               m_caption.isEmpty() ? objectName() : m_caption);
}

TRegistration::TRegistration() {
    RegisterObjectClass<TPanel, QWidget>();
    RegisterObjectClass<TButton, QWidget>();
    RegisterObjectClass<TLabel, QWidget>();
    RegisterObjectClass<TEdit, QWidget>();
    RegisterObjectClass<TForm, QWidget>();
    RegisterObjectClass<TTimer>();
}

TRegistration::~TRegistration() {
    for (const QMetaObject* m :
         {&TPanel::staticMetaObject, &TButton::staticMetaObject, &TLabel::staticMetaObject,
          &TEdit::staticMetaObject, &TForm::staticMetaObject, &TTimer::staticMetaObject})
        UnRegisterObjectClass(*m);
}

} // namespace fdtest

namespace {

// The designer works on widgets: one application, offscreen, for every test of the program.
class ApplicationEnvironment : public ::testing::Environment {
public:
    void SetUp() override {
        qputenv("QT_QPA_PLATFORM", "offscreen");
        static int argc = 1;
        static char name[] = "design_engine_tests";
        static char* argv[] = {name, nullptr};
        m_app = std::make_unique<QApplication>(argc, argv);
    }
    void TearDown() override { m_app.reset(); }

private:
    std::unique_ptr<QApplication> m_app;
};
const auto* const environment = ::testing::AddGlobalTestEnvironment(new ApplicationEnvironment);

} // namespace

// The Design library created by class identifier, as the host creates it, behind a recording
// host: the designer reached only through its interface and its windows.
#include "common/testing/DataLibraryEnvironment.h"
#include "common/testing/SettingsTestEnv.h"
#include "design/IFormularyDesign.h"
#include "platform/com/ComObj.h"

#include <QAction>
#include <QCheckBox>
#include <QClipboard>
#include <QLabel>
#include <QMainWindow>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QTimer>
#include <QToolBar>

#include <gtest/gtest.h>

#include <map>
#include <memory>

using namespace vantu;

namespace {

const auto* const environment = ::testing::AddGlobalTestEnvironment(
    new vantu::testing::DataLibraryEnvironment("design_library_tests"));

class DesignLibrary : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_EQ(S_OK, RegisterComServer(vantu::programDir() + "/Design.so"));
        void* object = nullptr;
        ASSERT_EQ(S_OK,
                  CoCreateInstance(CLASS_FormularyDesign, nullptr, IFormularyDesign::IID, &object));
        designer = ComPtr<IFormularyDesign>::attach(static_cast<IFormularyDesign*>(object));
        events.SetItemEnabled = [this](uint16_t Id, bool On) {
            enabled[Id] = On;
            calls << QStringLiteral("%1 %2").arg(Id).arg(On ? "on" : "off");
        };
        events.IsItemEnabled = [this](uint16_t Id) { return !enabled.count(Id) || enabled[Id]; };
        events.SetItemDown = [this](uint16_t Id, bool Down) { down[Id] = Down; };
        events.IsItemDown = [this](uint16_t Id) { return down.count(Id) && down[Id]; };
        events.ExecuteCommand = [this](uint32_t Id) { calls << QStringLiteral("run %1").arg(Id); };
    }
    void TearDown() override {
        designer = nullptr;
        host.reset();
    }
    // The host's order: interfaces, Init in its panel, call-backs.
    void start() {
        host = std::make_unique<QWidget>();
        host->resize(1000, 760);
        host->show();
        QApplication::setActiveWindow(host.get());
        ASSERT_TRUE(QTest::qWaitForWindowActive(host.get()));
        designer->SetInterfaces(nullptr, nullptr, nullptr);
        designer->Init(0, host->winId(), 0, 0, 1000, 752);
        designer->SetEvents(events);
        QApplication::processEvents();
    }
    QWidget* form() const { return host->findChild<QWidget*>("Form1"); }
    QWidget* place(const char* Button, QPoint At) {
        host->findChild<QAction*>(QLatin1String(Button))->trigger();
        QTest::mouseClick(form(), Qt::LeftButton, {}, At);
        QApplication::processEvents();
        return form()->findChild<QWidget*>("Label1");
    }

    vantu::testing::TIsolatedUser user;
    ComPtr<IFormularyDesign> designer;
    TFormularyDesignEvents events;
    std::unique_ptr<QWidget> host;
    std::map<int, bool> enabled;
    std::map<int, bool> down;
    QStringList calls;
};

// Before Init there is no window: the host may still ask to close, and commands do nothing.
TEST_F(DesignLibrary, BeforeInitNothingHappensAndClosingIsAllowed) {
    EXPECT_TRUE(designer->CloseQuery());
    EXPECT_EQ(nullptr, designer->GetContainer());
    designer->SetEvents(events);
    designer->Copy();
    designer->Delete();
    designer->ResizeContainer(100, 100);
    designer->ShowDesigner(true);
    EXPECT_TRUE(calls.isEmpty());
}

// Init builds the container in the host's panel; the host's items follow the selection and
// its Delete command reaches the form.
TEST_F(DesignLibrary, TheDesignerWorksInTheHostsPanel) {
    start();
    QWidget* container = designer->GetContainer();
    ASSERT_NE(nullptr, container);
    EXPECT_EQ(host.get(), container->parentWidget());
    EXPECT_EQ(QRect(0, 0, 1000, 752), container->geometry());
    designer->ResizeContainer(900, 700);
    EXPECT_EQ(QRect(0, 0, 900, 700), container->geometry());
    ASSERT_NE(nullptr, form());

    ASSERT_NE(nullptr, place("btnLabel", {40, 40}));
    EXPECT_EQ(
        (QStringList{"116 on", "82 on", "83 on", "85 on", "82 on", "40 on", "36 on", "35 on"}),
        calls.mid(calls.size() - 8));
    designer->Delete();
    QApplication::processEvents();
    EXPECT_EQ(nullptr, form()->findChild<QWidget*>("Label1"));
    // The freed name is the next label's.
    EXPECT_NE(nullptr, place("btnLabel", {80, 80}));

    // The host's Delete button up: nothing is deleted.
    enabled[40] = false;
    designer->Delete();
    EXPECT_NE(nullptr, form()->findChild<QWidget*>("Label1"));
}

// The interface's Paste hands a refused block to the host; the blocks before it stay.
TEST_F(DesignLibrary, ARefusedPasteReachesTheHost) {
    start();
    ASSERT_NE(nullptr, place("btnLabel", {40, 40}));
    QApplication::clipboard()->setText(
        "object Label7: TLabel\n  Left = 200\n  Top = 200\nend\nnot a form at all");
    EXPECT_THROW(designer->Paste(), std::exception);
    QApplication::processEvents();
    EXPECT_EQ(2, form()->findChildren<QLabel*>(Qt::FindDirectChildrenOnly).size());
}

// New opens the library's New Formulary dialog: Cancel keeps the form, OK without documents
// starts an empty one.
TEST_F(DesignLibrary, NewAsksForTheKindOfForm) {
    start();
    QPointer<QWidget> before = form();
    ASSERT_NE(nullptr, before);
    for (const char* button : {"Cancel", "OK"}) {
        QString opened;
        QTimer::singleShot(0, [&] {
            QWidget* dialog = QApplication::activeModalWidget();
            if (dialog == nullptr)
                return;
            opened = dialog->windowTitle();
            EXPECT_TRUE(dialog->findChildren<QRadioButton*>().first()->isChecked());
            for (QPushButton* b : dialog->findChildren<QPushButton*>())
                if (b->text() == QLatin1String(button))
                    b->click();
        });
        designer->New();
        QApplication::processEvents();
        EXPECT_EQ("New Formulary", opened) << button;
        if (QLatin1String(button) == QLatin1String("Cancel")) {
            EXPECT_EQ(before.data(), form());
        }
    }
    EXPECT_TRUE(before.isNull());
    ASSERT_NE(nullptr, form());
    EXPECT_EQ(nullptr, form()->findChild<QWidget*>("Label1"));
}

// Hidden, the designer's bars go; shown again, they come back where they were.
TEST_F(DesignLibrary, BarsGoAndComeBackWithTheModule) {
    start();
    auto* palette = host->findChild<QToolBar*>("Palette");
    ASSERT_NE(nullptr, palette);
    EXPECT_TRUE(palette->isVisible());
    designer->ShowDesigner(false);
    EXPECT_FALSE(palette->isVisible());
    designer->ShowDesigner(true);
    EXPECT_TRUE(palette->isVisible());
}

} // namespace

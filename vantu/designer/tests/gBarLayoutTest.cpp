// A module's toolbar layout saved from one main window and restored into a new one, offscreen.
#include "vantu/designer/gBarLayout.h"

#include "vantu/designer/MGDIStates.h"

#include <QApplication>
#include <QLabel>
#include <QMainWindow>
#include <QSettings>
#include <QTemporaryDir>
#include <QToolBar>

#include <gtest/gtest.h>

using namespace vantu::designer;

namespace {

// Each name is also the toolbar's object name, by which bar() finds it.
const char* const kBars[] = {"Standard",  "Formatting", "Tools",
                             "Alignment", "Formulary",  "Graphic"};

// Every window starts with the same bars in the top area, all shown, so a difference in a later
// window can only come from the restore.
std::unique_ptr<QMainWindow> mainWindow() {
    auto w = std::make_unique<QMainWindow>();
    w->setCentralWidget(new QLabel("label"));
    for (const char* name : kBars) {
        QToolBar* bar = w->addToolBar(name);
        bar->setObjectName(name);
        bar->addAction(QString(name) + " item");
    }
    w->resize(640, 360);
    return w;
}

QToolBar* bar(QMainWindow& W, const char* Name) {
    return W.findChild<QToolBar*>(Name);
}

TEST(BarLayoutTest, SavedLayoutComesBackInANewWindow) {
    int argc = 1;
    char name[] = "vantu_barlayout_tests";
    char* argv[] = {name, nullptr};
    // Declared before the windows, so it is destroyed after them; widgets need a living
    // application.
    QApplication app(argc, argv);
    QTemporaryDir dir;
    QSettings settings(dir.filePath("Vantu.ini"), QSettings::IniFormat);

    auto first = mainWindow();
    first->show();
    // Adding a bar the window already has moves it, here from the top to the left.
    first->addToolBar(Qt::LeftToolBarArea, bar(*first, "Alignment"));
    bar(*first, "Graphic")->hide();
    SaveBarLayout(*first, settings, TGDIStates::RegistryKey());

    auto second = mainWindow();
    second->show();
    ASSERT_TRUE(RestoreBarLayout(*second, settings, TGDIStates::RegistryKey()));
    EXPECT_EQ(second->toolBarArea(bar(*second, "Alignment")), Qt::LeftToolBarArea);
    EXPECT_TRUE(bar(*second, "Graphic")->isHidden());
    // "Formatting" was left alone in the first window and shows that the restore changes nothing
    // else about it.
    EXPECT_FALSE(bar(*second, "Formatting")->isHidden());
    EXPECT_EQ(second->toolBarArea(bar(*second, "Formatting")), Qt::TopToolBarArea);
    // The picture is saved only when the variable names a folder; the result does not depend on
    // it.
    if (const char* out = std::getenv("VANTU_GRAB_DIR"))
        second->grab().save(QString(out) + "/barlayout.png");

    // Nothing stored, or a foreign value: the window keeps its bars.
    auto third = mainWindow();
    EXPECT_FALSE(RestoreBarLayout(*third, settings, "Bars/Print"));
    settings.setValue("Bars/Other/State", "not a layout");
    EXPECT_FALSE(RestoreBarLayout(*third, settings, "Bars/Other"));
    // Still at the top where mainWindow() put it, not at the left as in the saved layout, so
    // neither refused restore moved it.
    EXPECT_EQ(third->toolBarArea(bar(*third, "Alignment")), Qt::TopToolBarArea);
}

} // namespace

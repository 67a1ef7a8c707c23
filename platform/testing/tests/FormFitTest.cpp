#include "platform/testing/FormFit.h"
#include "platform/testing/QtPrinters.h"

#include <QApplication>
#include <QCheckBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QTabWidget>
#include <QVBoxLayout>

#include <gtest/gtest.h>

using vantu::testing::cutTexts;
using vantu::testing::ScopedFontScale;

namespace {

QApplication& application() {
    static int argc = 1;
    static char name[] = "platform_testing_widgets_tests";
    static char* argv[] = {name, nullptr};
    static QApplication* app = new QApplication(argc, argv);
    return *app;
}

// Texts placed at fixed places, as a form drawn for one font places them.
void placeFixed(QWidget& page) {
    auto* label = new QLabel("Document name:", &page);
    label->setObjectName("NameLabel");
    label->setGeometry(8, 8, 90, 17);
    auto* check = new QCheckBox("Read Only", &page);
    check->setGeometry(8, 30, 70, 19);
    auto* button = new QPushButton("Cancel", &page);
    button->setGeometry(8, 54, 55, 23);
}

TEST(FormFit, FixedPlacesCutWithALargerFontLayoutsDoNot) {
    application();
    ScopedFontScale larger(1.25);
    QWidget fixed;
    placeFixed(fixed);
    fixed.resize(200, 100);
    const QStringList cut = cutTexts(fixed);
    ASSERT_EQ(cut.size(), 3) << cut.join('\n').toStdString();
    EXPECT_TRUE(cut[0].startsWith("NameLabel \"Document name:\": needs ")) << cut[0].toStdString();
    EXPECT_TRUE(cut[1].startsWith("QCheckBox \"Read Only\"")) << cut[1].toStdString();
    EXPECT_TRUE(cut[2].startsWith("QPushButton \"Cancel\"")) << cut[2].toStdString();

    QWidget laidOut;
    auto* box = new QVBoxLayout(&laidOut);
    box->addWidget(new QLabel("Document name:"));
    box->addWidget(new QCheckBox("Read Only"));
    auto* row = new QHBoxLayout;
    row->addStretch();
    row->addWidget(new QPushButton("Cancel"));
    box->addLayout(row);
    laidOut.resize(60, 40); // the layout makes the room it needs
    EXPECT_EQ(cutTexts(laidOut), QStringList());
}

TEST(FormFit, EveryPageOfATabWidgetIsLookedAt) {
    application();
    QWidget form;
    auto* box = new QVBoxLayout(&form);
    auto* tabs = new QTabWidget;
    box->addWidget(tabs);
    auto* first = new QWidget;
    (new QVBoxLayout(first))->addWidget(new QLabel("Fine"));
    tabs->addTab(first, "General");
    auto* second = new QWidget;
    auto* narrow = new QLabel("A long text on a narrow place", second);
    narrow->setGeometry(4, 4, 20, 17);
    tabs->addTab(second, "Security");
    const QStringList cut = cutTexts(form);
    ASSERT_EQ(cut.size(), 1) << cut.join('\n').toStdString();
    EXPECT_TRUE(cut[0].startsWith("QLabel \"A long text on a narrow place\""));
    EXPECT_EQ(tabs->currentIndex(), 0); // the page shown before
}

} // namespace

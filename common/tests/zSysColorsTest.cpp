#include "common/zSysColors.h"

#include <QGuiApplication>
#include <QPalette>

#include <gtest/gtest.h>

using namespace vantu;

namespace {

// A palette in which every group and role has a colour of its own, so a wrong entry shows.
QPalette distinctPalette() {
    QPalette p;
    for (int g = 0; g < QPalette::NColorGroups; ++g)
        for (int r = 0; r < QPalette::NColorRoles; ++r)
            p.setColor(QPalette::ColorGroup(g), QPalette::ColorRole(r), QColor(40 + g, 5 * r, 7));
    return p;
}

} // namespace

TEST(ColorToQColorTest, SystemColoursComeFromTheApplicationPalette) {
    static int argc = 1;
    static char name[] = "common_tests";
    static char* argv[] = {name, nullptr};
    if (QCoreApplication::instance() == nullptr)
        static QGuiApplication app(argc, argv);
    const QPalette saved = QGuiApplication::palette();
    const QPalette pal = distinctPalette();
    QGuiApplication::setPalette(pal);

    struct Row {
        const char* name;
        std::uint32_t color;
        QPalette::ColorGroup group;
        QPalette::ColorRole role;
    };
    const Row rows[] = {
        {"clBtnFace", 0x8000000F, QPalette::Active, QPalette::Button},
        {"clWindow", 0x80000005, QPalette::Active, QPalette::Base},
        {"clWindowText", 0x80000008, QPalette::Active, QPalette::Text},
        {"clHighlight", 0x8000000D, QPalette::Active, QPalette::Highlight},
        {"clHighlightText", 0x8000000E, QPalette::Active, QPalette::HighlightedText},
        {"clBtnShadow", 0x80000010, QPalette::Active, QPalette::Dark},
        {"clBtnHighlight", 0x80000014, QPalette::Active, QPalette::Light},
        {"clGrayText", 0x80000011, QPalette::Disabled, QPalette::Text},
        {"clInfoBk", 0x80000018, QPalette::Active, QPalette::ToolTipBase},
        {"clMenuBar", 0x8000001E, QPalette::Active, QPalette::Window},
        {"index 25, not defined", 0x80000019, QPalette::Active, QPalette::Button},
        {"index past the table", 0x800000FF, QPalette::Active, QPalette::Button},
    };
    for (const Row& r : rows)
        EXPECT_EQ(ColorToQColor(r.color), pal.color(r.group, r.role)) << r.name;

    QGuiApplication::setPalette(saved);
}

TEST(ColorToQColorTest, PlainColoursStandForThemselves) {
    EXPECT_EQ(ColorToQColor(0x00332211), QColor(0x11, 0x22, 0x33));
    EXPECT_EQ(ColorToQColor(0x00808080), QColor(128, 128, 128));
    EXPECT_EQ(ColorToQColor(0x1FFFFFFF), QColor(255, 255, 255)); // clNone: the top byte is not read
}

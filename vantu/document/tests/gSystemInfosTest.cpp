#include "vantu/document/gSystemInfos.h"

#include <gtest/gtest.h>

using namespace vantu::document;

namespace {

class TFixedFonts : public TSystemInfos {
public:
    explicit TFixedFonts(QStringList fonts) : m_fonts(std::move(fonts)) {}

protected:
    QStringList InstalledFonts(uint8_t) const override { return m_fonts; }

private:
    QStringList m_fonts;
};

} // namespace

TEST(SystemInfos, FontForTextFollowsTheFirstVisibleCharacter) {
    TFont base;
    base.Name = "Courier New";
    base.Size = 11;
    struct Case {
        QStringList installed;
        QString text;
        const char* face;
    };
    const Case cases[] = {
        {{"Batang", "Arial Unicode MS"}, "   ", "Courier New"},          // blank
        {{"Batang", "Arial Unicode MS"}, "", "Courier New"},             // empty
        {{"Batang", "Arial Unicode MS"}, " \r\nA\u30A2", "Courier New"}, // below 256
        {{"Batang", "Arial Unicode MS"}, "\n\u30A2", "Batang"},          // Katakana
        {{"Arial Unicode MS"}, "\u30FF", "Arial Unicode MS"},
        {{}, "\u30A0", "Courier New"},
        {{"Batang", "Arial Unicode MS"}, "\u4E2D", "Arial Unicode MS"}, // any other script
        {{"Batang"}, "\u0416", "Batang"},
        {{"Arial"}, "\u0416", "Courier New"},
    };
    for (const Case& c : cases) {
        TFixedFonts infos(c.installed);
        auto font = infos.FontForText(c.text, 0, base);
        EXPECT_EQ(font->Name, c.face) << c.text.toStdString();
        EXPECT_EQ(font->Size, 11);
        EXPECT_EQ(infos.FontNames, c.installed);
    }
}

TEST(SystemInfos, PlatformFacts) {
    TSystemInfos infos;
    EXPECT_TRUE(infos.IsWinNT());
    infos.Platform = 1;
    EXPECT_FALSE(infos.IsWinNT());
    EXPECT_EQ(TSystemInfos::GetSelectionColor(), 0xC0C0C0);
}

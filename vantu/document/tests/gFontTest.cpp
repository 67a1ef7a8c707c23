// The figures of installed fonts as the text engine reads them through Qt.
#include "GuiApp.h"

#include "vantu/document/gFont.h"

#include <QFile>
#include <QFontDatabase>
#include <QFontMetrics>

#include <gtest/gtest.h>

using namespace vantu::document;

namespace {

struct TMeasured {
    TTextMetric Text;
    TABCWidths Chars[3];
};

TMeasured measure(const TFont& Font) {
    TMeasured m;
    EXPECT_TRUE(QtFontMetrics().GetTextMetrics(Font, m.Text));
    const char16_t codes[] = {u'i', u'W', u'\u00e9'};
    for (int i = 0; i < 3; ++i)
        EXPECT_TRUE(QtFontMetrics().GetCharABCWidths(Font, codes[i], m.Chars[i]));
    return m;
}

// The figures read straight from a Qt font, as the text engine had them before keeping any.
TMeasured measureDirectly(const TFont& Font) {
    const QFontMetrics M(TQtFontMetrics::QtFont(Font));
    TMeasured m;
    m.Text.Ascent = M.ascent();
    m.Text.Descent = M.descent();
    m.Text.Height = M.height();
    m.Text.AveCharWidth = M.averageCharWidth();
    m.Text.Italic = Font.HasStyle(fsItalic);
    const char16_t codes[] = {u'i', u'W', u'\u00e9'};
    for (int i = 0; i < 3; ++i) {
        const QChar c(codes[i]);
        m.Chars[i].A = M.leftBearing(c);
        m.Chars[i].C = M.rightBearing(c);
        m.Chars[i].B = M.horizontalAdvance(c) - m.Chars[i].A - m.Chars[i].C;
    }
    return m;
}

void expectSame(const TMeasured& Got, const TMeasured& Want, const std::string& What) {
    EXPECT_EQ(Got.Text.Ascent, Want.Text.Ascent) << What;
    EXPECT_EQ(Got.Text.Descent, Want.Text.Descent) << What;
    EXPECT_EQ(Got.Text.Height, Want.Text.Height) << What;
    EXPECT_EQ(Got.Text.AveCharWidth, Want.Text.AveCharWidth) << What;
    EXPECT_EQ(Got.Text.Italic, Want.Text.Italic) << What;
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(Got.Chars[i].A, Want.Chars[i].A) << What << " char " << i;
        EXPECT_EQ(Got.Chars[i].B, Want.Chars[i].B) << What << " char " << i;
        EXPECT_EQ(Got.Chars[i].C, Want.Chars[i].C) << What << " char " << i;
    }
}

TFont font(const QString& Name, int32_t Size, uint8_t Style = 0, int32_t Width = 0) {
    TFont f;
    f.Name = Name;
    f.Size = Size;
    f.Style = Style;
    f.Width = Width;
    return f;
}

} // namespace

// Fonts asked for in turn, differing in one thing each, get their own figures every time:
// those Qt gives for the font.
TEST(QtFontMetrics, EveryFontGetsItsOwnFigures) {
    vantu::document::testing::EnsureGuiApp();
    const TFont fonts[] = {
        font("DejaVu Sans", 12),           font("DejaVu Sans", 13),
        font("DejaVu Sans", -12),          font("DejaVu Sans", 12, fsBold),
        font("DejaVu Sans", 12, fsItalic), font("DejaVu Sans", 12, 0, 30),
        font("DejaVu Sans", 12, 0, 60),    font("DejaVu Sans Mono", 12),
        font("Liberation Serif", 12),
    };
    for (int pass = 0; pass < 2; ++pass)
        for (const TFont& f : fonts)
            expectSame(measure(f), measureDirectly(f),
                       f.Name.toStdString() + " " + std::to_string(f.Size) + " style " +
                           std::to_string(f.Style) + " width " + std::to_string(f.Width) +
                           " pass " + std::to_string(pass));
}

// A face added to the application after its name was measured (it fell back to another face
// then) is measured anew: the figures follow the fonts the application has.
TEST(QtFontMetrics, AFaceAddedLaterIsMeasuredAnew) {
    vantu::document::testing::EnsureGuiApp();
    QFile file("/usr/share/fonts/truetype/dejavu/DejaVuSansMono.ttf");
    if (!file.open(QIODevice::ReadOnly))
        GTEST_SKIP() << "no DejaVu Sans Mono";
    // The same face under a name of our own: its names are stored in ASCII and in UTF-16.
    QByteArray face = file.readAll();
    const auto rename = [&face](const QString& From, const QString& To) {
        face.replace(From.toLatin1(), To.toLatin1());
        QByteArray from, to;
        for (const QChar c : From)
            from.append('\0').append(char(c.unicode()));
        for (const QChar c : To)
            to.append('\0').append(char(c.unicode()));
        face.replace(from, to);
    };
    rename("DejaVu Sans Mono", "Vantu Test Mono");
    const TFont probe = font("Vantu Test Mono", 20);
    ASSERT_FALSE(QFontDatabase::families().contains("Vantu Test Mono"));

    // A proportional face stands in: 'i' is narrower than 'W'.
    const TMeasured before = measure(probe);
    ASSERT_LT(before.Chars[0].A + before.Chars[0].B + before.Chars[0].C,
              before.Chars[1].A + before.Chars[1].B + before.Chars[1].C);

    const int id = QFontDatabase::addApplicationFontFromData(face);
    ASSERT_NE(-1, id);
    ASSERT_TRUE(QFontDatabase::applicationFontFamilies(id).contains("Vantu Test Mono"));
    const TMeasured after = measure(probe);
    EXPECT_EQ(after.Chars[0].A + after.Chars[0].B + after.Chars[0].C,
              after.Chars[1].A + after.Chars[1].B + after.Chars[1].C);
    expectSame(after, measureDirectly(probe), "added face");

    // And the face's figures go with it.
    QFontDatabase::removeApplicationFont(id);
    expectSame(measure(probe), before, "removed face");
}

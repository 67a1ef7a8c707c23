// Edit masks: the option fields the mask dialog rewrites, and the edit typed key by key.
#include "common/controls/MaskEdit.h"

#include <QTest>
#include <gtest/gtest.h>

using namespace vantu;

TEST(MaskOptions, CharacterKindsAndTheSeparator) {
    const QString mask = QStringLiteral("\\(0\\);1;_"); // \ ( 0 \ ) ; 1 ; _
    const int kinds[] = {3, 1, 4, 3, 1, 6, 7, 6, 7, 0};
    for (int pos = 1; pos <= 10; ++pos)
        EXPECT_EQ(MaskCharKind(mask, pos), kinds[pos - 1]) << pos;
    // Out of the last four characters a ";" is a literal; so are escaped ones.
    EXPECT_EQ(MaskCharKind(QStringLiteral("0;00000"), 2), 1);
    EXPECT_EQ(MaskCharKind(QStringLiteral("9#a/L"), 1), 5);
    EXPECT_EQ(MaskCharKind(QStringLiteral("9#a/L"), 4), 2);
    EXPECT_EQ(MaskCharKind(QStringLiteral("9#a/L"), 0), 0);

    struct {
        const char* Mask;
        int Pos;
    } const separators[] = {
        {"00;1;_", 3}, {"0;1;_", 2},   {"000;", 4},      {"00;1", 3}, {"000", -1},
        {"0000", -1},  {"00\\;1", -1}, {"0;000000", -1}, {"", -1},
    };
    for (const auto& c : separators)
        EXPECT_EQ(MaskFieldSeparatorPos(QString::fromLatin1(c.Mask)), c.Pos) << c.Mask;
}

TEST(MaskOptions, BlankAndLiteralFlagRewriteTheOptionFields) {
    struct {
        const char *Mask, *Blank, *Set;
    } const blanks[] = {
        {"0000", "/", "0000;1;/"},  {"0000;1;_", "/", "0000;1;/"}, {"0000;0;_", "*", "0000;0;*"},
        {"0000;", "#", "0000;1;#"}, {"00;0;_", "", "00;0;"},
    };
    for (const auto& c : blanks)
        EXPECT_EQ(MaskSetBlank(QString::fromLatin1(c.Mask), QString::fromLatin1(c.Blank)),
                  QString::fromLatin1(c.Set))
            << c.Mask;
    const QString kg = QStringLiteral("\\(\\3\\1\\0\\)0000 0000;1;_");
    EXPECT_EQ(MaskSetLiteralFlag(kg, QStringLiteral("/"), true),
              QStringLiteral("\\(\\3\\1\\0\\)0000 0000;1;/"));
    EXPECT_EQ(MaskSetLiteralFlag(kg, QStringLiteral("/"), false),
              QStringLiteral("\\(\\3\\1\\0\\)0000 0000;0;/"));
    EXPECT_EQ(MaskSetLiteralFlag(QStringLiteral("LL"), QStringLiteral("_"), false),
              QStringLiteral("LL;0;_"));
    EXPECT_EQ(PadTo40(QStringLiteral("Net weight")).size(), 40);
    EXPECT_EQ(PadTo40(QString(45, u'x')).size(), 45);
    EXPECT_EQ(MaskBlank(QStringLiteral("00;1;*")), u'*');
    EXPECT_EQ(MaskBlank(QStringLiteral("00")), u'_');
    EXPECT_FALSE(MaskSavesLiterals(QStringLiteral("00/00;0;_")));
    EXPECT_TRUE(MaskSavesLiterals(QStringLiteral("00/00")));
}

TEST(MaskEditEngine, TypingFillsThePositionsThatTakeTheCharacter) {
    TMaskEditCore edit;
    edit.SetEditMask(QStringLiteral("!>LL-00/9;1;*"));
    EXPECT_EQ(edit.EditText(), "**-**/*");
    int cursor = 0;
    for (const QChar ch : QStringLiteral("ab12")) {
        cursor = edit.Type(cursor, ch);
        ASSERT_GE(cursor, 0);
    }
    EXPECT_EQ(edit.EditText(), "AB-12/*");
    EXPECT_EQ(cursor, 6);                   // past the "/"
    EXPECT_EQ(edit.Type(cursor, u'x'), -1); // a digit goes there
    EXPECT_TRUE(edit.IsComplete());         // the last digit is optional
    EXPECT_EQ(edit.Value(), "AB-12/ ");
    EXPECT_EQ(edit.Backspace(6), 4);
    EXPECT_FALSE(edit.IsComplete());
    EXPECT_EQ(edit.EditText(), "AB-1*/*");

    // Without the literals in the value, and read back the same way.
    edit.SetEditMask(QStringLiteral("00/00;0;_"));
    edit.SetValue(QStringLiteral("1231"));
    EXPECT_EQ(edit.EditText(), "12/31");
    EXPECT_EQ(edit.Value(), "1231");
    edit.SetEditMask(QStringLiteral("00/00;1;_"));
    edit.SetValue(QStringLiteral("12/31"));
    EXPECT_EQ(edit.Value(), "12/31");
    edit.SetValue(QStringLiteral("1231"));
    EXPECT_EQ(edit.Value(), "12/31");
    // "\" makes a mask character a literal; "<>" ends a case switch.
    edit.SetEditMask(QStringLiteral("\\0<l<>l"));
    edit.SetValue(QStringLiteral("0AB"));
    EXPECT_EQ(edit.Value(), "0aB");
}

TEST(MaskEditWidget, KeysGoThroughTheMask) {
    TMaskEdit edit;
    edit.SetEditMask(QStringLiteral("\\(\\0\\1\\)00 0000;1;_"));
    edit.show();
    EXPECT_EQ(edit.text(), "(01)__ ____");
    edit.setFocus();
    QTest::keyClicks(&edit, QStringLiteral("12x3456"));
    EXPECT_EQ(edit.text(), "(01)12 3456");
    EXPECT_EQ(edit.Value(), "(01)12 3456");
    QTest::keyClick(&edit, Qt::Key_Backspace);
    EXPECT_EQ(edit.Value(), "(01)12 345 ");
    // Typing over a selection empties it and fills from its start (select all and type: a new
    // value); a character refused there keeps the selection.
    edit.selectAll();
    QTest::keyClicks(&edit, QStringLiteral("x"));
    EXPECT_EQ(edit.Value(), "(01)12 345 ");
    EXPECT_TRUE(edit.hasSelectedText());
    QTest::keyClicks(&edit, QStringLiteral("98"));
    EXPECT_EQ(edit.text(), "(01)98 ____");
    EXPECT_EQ(edit.Value(), "(01)98     ");
    // Without a mask it is a plain edit.
    TMaskEdit plain;
    QTest::keyClicks(&plain, QStringLiteral("free"));
    EXPECT_EQ(plain.Value(), "free");
}

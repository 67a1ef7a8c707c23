/*
 * These tests drive the font dialog over one text object and check both the controls and what
 * reaches the object. Each builds a mediator of kind dkText, acts in a lambda that runs inside the
 * modal loop, and ends that loop with OK, Cancel or Escape. The object is then read again: run
 * gives true when OK had a change to write, and false after a cancel or an OK with nothing
 * changed.
 */
#include "vantu/dialogs/GText_Dg.h"
#include "vantu/dialogs/tests/DialogFixture.h"
#include "vantu/document/gFont.h"

#include <QListWidget>
#include <QTest>

using namespace vantu;
using namespace vantu::dialogs;
using namespace vantu::dialogs::testing;
using namespace vantu::document;

namespace {

class FontDialog : public DialogTest {
protected:
    // Arial and 10 are both offered by the fake fonts, so a test starts from values that the lists
    // can select.
    std::unique_ptr<TTextData> text() {
        auto t = TTextData::CreateAt(0, 0);
        t->FontName = QStringLiteral("Arial");
        t->FontSize = 10;
        return t;
    }
};

} // namespace

TEST_F(FontDialog, OpeningOnAMixedFaceSelectsArialAtTen) {
    auto t = text();
    t->MixedName = true;
    t->MixedSize = true;
    auto m = mediator(dkText, {t.get()});
    auto* f = form<TTextDlg>(*m);
    // OK still answers false here, since nothing was changed. An empty face box therefore means
    // "leave as is", although Arial and 10 are in force inside the dialog.
    EXPECT_FALSE(run(*m, [&] {
        EXPECT_EQ(f->edFontName->text(), "");
        EXPECT_EQ(f->FaceInForce, "Arial");
        ASSERT_NE(f->lbFontName->currentItem(), nullptr);
        EXPECT_EQ(f->lbFontName->currentItem()->text(), "Arial");
        EXPECT_EQ(f->SizeInForce, 10);
        EXPECT_EQ(f->windowTitle(), "Font properties");
        f->btnOkClick();
    }));
    // Nothing typed: the mixed face and size stay as they were.
    EXPECT_TRUE(t->MixedName);
    EXPECT_TRUE(t->MixedSize);
    EXPECT_EQ(t->FontSize, 10);
}

TEST_F(FontDialog, OkWritesFaceStyleSizeAndColour) {
    auto t = text();
    auto m = mediator(dkText, {t.get()});
    auto* f = form<TTextDlg>(*m);
    EXPECT_TRUE(run(*m, [&] {
        QTest::keyClicks(f->edFontName, QStringLiteral("cou"));
        EXPECT_EQ(f->lbFontName->currentItem()->text(), "Arial");
        f->edFontName->setText(QStringLiteral("Courier New"));
        QTest::keyClick(f->edFontName, Qt::Key_W);
        f->edFontName->setText(QStringLiteral("Courier New"));
        // Typing "cou" left the list on Arial. Releasing Shift adds no text, so it gives the box a
        // key release while the full name stays intact, and the list then follows to Courier New.
        QTest::keyRelease(f->edFontName, Qt::Key_Shift);
        EXPECT_EQ(f->lbFontName->currentItem()->text(), "Courier New");
        f->EdFontStyle->setText(QStringLiteral("Bold"));
        f->edFontHeight->setText(QStringLiteral("12"));
        f->acFontColor->core().SetSelectionColorQuiet(0x0000FF);
        f->acFontColor->core().ChoiceState = ccColor;
        f->acFontColor->core().OnChange();
        f->btnOkClick();
    }));
    EXPECT_EQ(t->FontName, "Courier New");
    EXPECT_EQ(t->FontSize, 12);
    EXPECT_EQ(t->FontStyle, fsBold);
    EXPECT_EQ(t->FontColor, 0x0000FF);
}

TEST_F(FontDialog, SizesNotOfferedAreCorrected) {
    // Pairs of typed text and resulting size: 2 and -7 both end at 4, and text that is no number
    // ends at 8. 13 is kept, although the fake fonts offer just 8, 10 and 12.
    const std::pair<const char*, const char*> cases[] = {
        {"2", "4"}, {"-7", "4"}, {"abc", "8"}, {"13", "13"}};
    for (auto [typed, corrected] : cases) {
        auto t = text();
        auto m = mediator(dkText, {t.get()});
        auto* f = form<TTextDlg>(*m);
        EXPECT_TRUE(run(*m, [&] {
            f->edFontHeight->setText(QString::fromLatin1(typed));
            f->btnOkClick();
        })) << typed;
        EXPECT_EQ(t->FontSize, QString::fromLatin1(corrected).toInt()) << typed;
    }
}

TEST_F(FontDialog, DownArrowTakesTheTopVisibleSize) {
    auto t = text();
    auto m = mediator(dkText, {t.get()});
    auto* f = form<TTextDlg>(*m);
    EXPECT_FALSE(run(*m, [&] {
        f->edFontHeight->setFocus();
        // The object has size 10, yet Down picks 8, the first of 8, 10, 12, and not the size after
        // the current one.
        QTest::keyClick(f->edFontHeight, Qt::Key_Down);
        EXPECT_EQ(f->edFontHeight->text(), "8");
        EXPECT_EQ(f->lbFontHeight->currentItem()->text(), "8");
        QTest::keyClick(f, Qt::Key_Escape);
    }));
    EXPECT_EQ(t->FontSize, 10);
}

TEST_F(FontDialog, PreviewThenCancelRestoresTheFont) {
    auto t = text();
    auto m = mediator(dkText, {t.get()});
    auto* f = form<TTextDlg>(*m);
    EXPECT_FALSE(run(*m, [&] {
        f->edFontHeight->setText(QStringLiteral("12"));
        // This button writes to the object while the dialog is still open, so Cancel has to put
        // back the old size, not merely skip writing.
        f->DefaultBtnClick();
        EXPECT_EQ(t->FontSize, 12);
        f->bttnCancel->click();
    }));
    EXPECT_EQ(t->FontSize, 10);
}

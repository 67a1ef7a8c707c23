/*
 * The line size and line style pickers are tested on their own, outside any property dialog. A
 * test shows the combo, opens its popup, then reads the items or sends keys and clicks to it, and
 * checks the value that comes back to the combo. The popup checks share one geometry: rows of
 * ItemHeight pixels, stacked below a margin of 6. The fixture header is included for the
 * application object it sets up.
 */
#include "vantu/dialogs/MrvLineCombos.h"
#include "vantu/dialogs/tests/DialogFixture.h"

#include <QSignalSpy>
#include <QTest>

using namespace vantu::dialogs;

namespace {

// The cast is unchecked, so pass only the popup of a size picker, whose items are of that type.
std::vector<int> sizes(const TMrvBtnItemsContainer& Popup) {
    std::vector<int> v;
    for (const auto& item : Popup.Items)
        v.push_back(static_cast<const TMrvLineSizeItems&>(*item).Size);
    return v;
}

int selectedCount(const TMrvBtnItemsContainer& Popup) {
    int n = 0;
    for (const auto& item : Popup.Items)
        n += item->Selected ? 1 : 0;
    return n;
}

} // namespace

TEST(LinePickers, SizePickerOffersItsSeries) {
    TMrvLineSizeCombo combo;
    combo.show();
    combo.OpenPopup();
    ASSERT_TRUE(combo.IsOpen());
    EXPECT_EQ(sizes(*combo.Popup()), (std::vector<int>{1, 2, 3, 4, 5, 6}));
    EXPECT_EQ(combo.Popup()->ItemHeight, 16);
    // Six rows of 16 plus a margin of 6 above and below make 108 pixels; the second row therefore
    // starts at 22.
    EXPECT_EQ(combo.Popup()->height(), 6 * 16 + 12);
    EXPECT_EQ(combo.Popup()->Items[1]->Top, 16 + 6);
    combo.ClosePopup();
    // Number is how many sizes are listed and Pas the step between them: six sizes from 1 in steps
    // of 2 end at 11. They are changed while the popup is closed and show at the next opening,
    // with taller rows.
    combo.Number = 6;
    combo.Pas = 2;
    combo.OpenPopup();
    EXPECT_EQ(sizes(*combo.Popup()), (std::vector<int>{1, 3, 5, 7, 9, 11}));
    EXPECT_EQ(combo.Popup()->ItemHeight, 18);
    combo.ClosePopup();
}

TEST(LinePickers, SizesOfZeroOrLessAreIgnored) {
    TMrvLineSizeCombo combo;
    combo.SetLineSize(4);
    combo.SetLineSize(0);
    combo.SetLineSize(-2);
    EXPECT_EQ(combo.LineSize(), 4);
    combo.SetHeight(12);
    // A height of 12 is not taken; the box stays at 21.
    EXPECT_EQ(combo.height(), 21);
}

TEST(LinePickers, UndeterminedPickerOpensWithoutSelectionAndAChoiceShowsAgain) {
    TMrvLineStyleCombo combo;
    combo.show();
    combo.SetPStyle(2);
    // The style is still 2 underneath, but with NoDisplay set the popup marks no item as selected.
    combo.SetNoDisplay(true);
    QSignalSpy changed(&combo, &TMrvLineStyleCombo::OnChange);
    combo.OpenPopup();
    EXPECT_EQ(combo.Popup()->Items.size(), 5u);
    EXPECT_EQ(selectedCount(*combo.Popup()), 0);
    // Up from nothing highlighted wraps to the last; Enter chooses it.
    QTest::keyClick(combo.Popup(), Qt::Key_Up);
    EXPECT_EQ(combo.Popup()->HighlightIndex, 4);
    // Five items have indexes 0 to 4, so Down from 4 wraps to 0, and Up from there returns to 4.
    QTest::keyClick(combo.Popup(), Qt::Key_Down);
    EXPECT_EQ(combo.Popup()->HighlightIndex, 0);
    QTest::keyClick(combo.Popup(), Qt::Key_Up);
    QTest::keyClick(combo.Popup(), Qt::Key_Enter);
    EXPECT_EQ(combo.PStyle(), 4);
    EXPECT_FALSE(combo.NoDisplay());
    ASSERT_EQ(changed.count(), 1);
    EXPECT_EQ(changed.front().at(1).toInt(), 4);
    // The closing is waited for, up to a second, because it need not have happened when the key
    // click returns.
    QTRY_VERIFY_WITH_TIMEOUT(!combo.IsOpen(), 1000);
    // A value the program sets is no choice.
    combo.SetPStyle(1);
    EXPECT_EQ(changed.count(), 1);
}

TEST(LinePickers, ItemBandsExcludeTheirBounds) {
    TMrvLineSizeCombo combo;
    combo.show();
    combo.SetLineSize(3);
    combo.OpenPopup();
    TMrvBtnItemsContainer& popup = *combo.Popup();
    EXPECT_EQ(selectedCount(popup), 1);
    EXPECT_TRUE(popup.Items[2]->Selected);
    // Row 2 starts at 2 * 16 + 6 = 38. A y of 39 hits it, while 38 lies on the bound and gives -1,
    // as do the x values on the left and right bounds.
    EXPECT_EQ(popup.ItemAt(QPoint(20, 2 * 16 + 7)), 2);
    EXPECT_EQ(popup.ItemAt(QPoint(20, 2 * 16 + 6)), -1);
    EXPECT_EQ(popup.ItemAt(QPoint(6, 2 * 16 + 10)), -1);
    EXPECT_EQ(popup.ItemAt(QPoint(popup.width() - 6, 2 * 16 + 10)), -1);
    // For a person to look at, as the form checks do.
    if (const QByteArray shots = qgetenv("VANTU_FORM_SHOTS"); !shots.isEmpty())
        popup.grab().save(QString::fromLocal8Bit(shots) + QStringLiteral("/LineSizePopup.png"));
    // y is 74 and row 4 starts at 70, so the click picks the fifth size, 5.
    QTest::mouseClick(&popup, Qt::LeftButton, {}, QPoint(20, 4 * 16 + 10));
    EXPECT_EQ(combo.LineSize(), 5);
}

TEST(LinePickers, StylePopupDrawsEachStyle) {
    TMrvLineStyleCombo combo;
    combo.show();
    combo.SetPStyle(1);
    combo.OpenPopup();
    const QImage image = combo.Popup()->grab().toImage();
    if (const QByteArray shots = qgetenv("VANTU_FORM_SHOTS"); !shots.isEmpty())
        image.save(QString::fromLocal8Bit(shots) + QStringLiteral("/LineStylePopup.png"));
    // The solid sample is dark all along its middle row; the dotted one is not.
    auto darkRun = [&](int item) {
        // This is the middle pixel row of the item. The scan leaves out 12 pixels at each side, so
        // an unbroken line counts width - 24.
        const int y = item * combo.ItemHeight + 6 + combo.ItemHeight / 2;
        int dark = 0;
        for (int x = 12; x < image.width() - 12; ++x)
            dark += qGray(image.pixel(x, y)) < 64 ? 1 : 0;
        return dark;
    };
    EXPECT_EQ(darkRun(0), image.width() - 24);
    EXPECT_LT(darkRun(2), (image.width() - 24) * 3 / 4);
    // Without this lower bound, a row with nothing drawn would pass as dotted.
    EXPECT_GT(darkRun(2), 0);
}

TEST(LinePickers, ClosedBoxDrawsAWideLineAtMostHeightLessSix) {
    TMrvLineSizeCombo combo;
    combo.resize(145, 21);
    combo.SetLineSize(30);
    const QImage image = combo.grab().toImage();
    int black = 0;
    // Counting dark pixels down one column gives the line's thickness: 30 was asked for, and the
    // box of 21 draws 15.
    for (int y = 0; y < image.height(); ++y)
        black += qGray(image.pixel(40, y)) < 64 ? 1 : 0;
    EXPECT_EQ(black, 21 - 6);
    combo.SetEnabled(false);
    EXPECT_EQ(combo.palette().color(QPalette::Window), combo.palette().color(QPalette::Button));
}

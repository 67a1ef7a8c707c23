// The start-label chooser, offscreen: positions numbered in print order on the drawn sheet, a
// click or a typed number choosing the start, the positions before it crossed out.
#include "vantu/automation/RChooseLabel.h"
#include "common/controls/SpinPub.h"
#include "common/testing/DataLibraryEnvironment.h"
#include "platform/testing/FormFit.h"

#include <QApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

using namespace vantu;

namespace {

const auto* const environment = ::testing::AddGlobalTestEnvironment(
    new vantu::testing::DataLibraryEnvironment("automation_chooser_tests"));

// A page of Across × Down labels of 60 × 30 mm on A4, 5 mm apart.
TPaoFormatInfo page(int32_t Across, int32_t Down, uint8_t SensImp = 0, uint8_t Corner = 0) {
    TPaoFormatInfo f;
    f.Kind = 3;
    f.SupWidth = 2100;
    f.SupHeight = 2970;
    f.LeftMargin = 100;
    f.TopMargin = 150;
    f.LabAccross = Across;
    f.LabDown = Down;
    f.LabWidth = 600;
    f.LabHeight = 300;
    f.HGap = 50;
    f.VGap = 50;
    f.XRadius = 30;
    f.YRadius = 30;
    f.QStart = true;
    f.SensImp = SensImp;
    f.StartCorner = Corner;
    return f;
}

QPoint centre(const TLabelView& View) {
    return QPoint(View.X + View.Width / 2, View.Y + View.Height / 2);
}

std::vector<bool> skipped(const TChooseLabelDlg& Dialog) {
    std::vector<bool> marks;
    for (const TLabelView& view : Dialog.model().Views)
        marks.push_back(view.Skipped);
    return marks;
}

TEST(ChooseLabel, ClickingTheFourthPositionChoosesItAndCrossesOutTheThreeBefore) {
    TChooseLabelDlg dialog(page(2, 3));
    dialog.show();
    const TChooseLabelModel& model = dialog.model();
    ASSERT_EQ(6u, model.Views.size());
    // Row by row from the top left: the fourth is the second of the second row.
    EXPECT_EQ(model.Views[2].X, model.Views[0].X);
    EXPECT_EQ(model.Views[3].Y, model.Views[2].Y);
    EXPECT_GT(model.Views[3].X, model.Views[2].X);
    QTest::mouseClick(dialog.pbView, Qt::LeftButton, {}, centre(model.Views[3]));
    EXPECT_EQ(4, dialog.spStartLab->IntValue());
    EXPECT_EQ((std::vector<bool>{true, true, true, false, false, false}), skipped(dialog));
    // Between two labels nothing changes.
    const QPoint gap(model.Views[0].X + model.Views[0].Width + 2, centre(model.Views[0]).y());
    QTest::mouseClick(dialog.pbView, Qt::LeftButton, {}, gap);
    EXPECT_EQ(4, dialog.spStartLab->IntValue());
}

TEST(ChooseLabel, PositionsFollowTheCornerAndDirectionOfTheFormat) {
    // Column by column: position 2 lies under position 1.
    TChooseLabelDlg down(page(2, 3, 1));
    const auto& v = down.model().Views;
    EXPECT_EQ(v[0].X, v[1].X);
    EXPECT_GT(v[1].Y, v[0].Y);
    // From the bottom right, row by row: position 1 is the lowest on the right, 2 to its left.
    TChooseLabelDlg bottomRight(page(2, 3, 0, 3));
    const auto& w = bottomRight.model().Views;
    EXPECT_GT(w[0].X, w[1].X);
    EXPECT_EQ(w[0].Y, w[1].Y);
    EXPECT_GT(w[0].Y, w[2].Y);
    // The sheet is centred in the paint box and keeps the support's proportions.
    const QRect sheet = bottomRight.model().SheetRect;
    EXPECT_NEAR(2970.0 / 2100.0, double(sheet.height()) / sheet.width(), 0.01);
    EXPECT_NEAR(352 - sheet.right() - 1, sheet.left(), 1);
}

TEST(ChooseLabel, StartLastOpensAfterTheLastPositionUsed) {
    TPaoFormatInfo format = page(2, 5);
    format.StartLast = true;
    format.LastEnd = 5;
    TChooseLabelDlg dialog(format);
    EXPECT_EQ(6, dialog.spStartLab->IntValue());
    EXPECT_EQ((std::vector<bool>{true, true, true, true, true, false, false, false, false, false}),
              skipped(dialog));
}

TEST(ChooseLabel, ATypedNumberBeyondTheSheetIsHeldAtItsLastPosition) {
    TChooseLabelDlg dialog(page(2, 3));
    dialog.show();
    QLineEdit* edit = dialog.spStartLab->editBox();
    edit->selectAll();
    QTest::keyClicks(edit, "9");
    QTest::keyClick(edit, Qt::Key_Return);
    EXPECT_EQ(6, dialog.spStartLab->IntValue());
    EXPECT_EQ((std::vector<bool>{true, true, true, true, true, false}), skipped(dialog));
}

TEST(ChooseLabel, SmallLabelsAreDrawnWithoutTheirNumber) {
    TPaoFormatInfo tiny = page(2, 3);
    tiny.LabWidth = 20;
    tiny.LabHeight = 20;
    TChooseLabelDlg dialog(tiny);
    dialog.show();
    const QImage shot = dialog.pbView->grab().toImage();
    const TLabelView& view = dialog.model().Views[0];
    // Only the frame's colours: white inside, no dark caption pixels.
    int dark = 0;
    for (int y = view.Y + 1; y < view.Y + view.Height - 1; ++y)
        for (int x = view.X + 1; x < view.X + view.Width - 1; ++x)
            dark += qGray(shot.pixel(x, y)) < 100;
    EXPECT_EQ(0, dark);
}

TEST(ChooseLabel, PrintAnswersTheChosenPositionAndCancelNothing) {
    int32_t start = 0;
    QTimer::singleShot(0, [] {
        auto* dialog = qobject_cast<TChooseLabelDlg*>(QApplication::activeModalWidget());
        ASSERT_NE(nullptr, dialog);
        dialog->spStartLab->setIntValue(3);
        dialog->btPrint->click();
    });
    EXPECT_TRUE(ChooseStartLabel(page(2, 3), start));
    EXPECT_EQ(3, start);
    QTimer::singleShot(0, [] {
        auto* dialog = qobject_cast<TChooseLabelDlg*>(QApplication::activeModalWidget());
        ASSERT_NE(nullptr, dialog);
        dialog->btCancel->click();
    });
    EXPECT_FALSE(ChooseStartLabel(page(2, 3), start));
}

TEST(ChooseLabel, StaysWholeWithALargerFont) {
    vantu::testing::ScopedFontScale larger(1.25);
    TChooseLabelDlg dialog(page(3, 8));
    dialog.spStartLab->setIntValue(5);
    EXPECT_TRUE(vantu::testing::cutTexts(dialog).isEmpty())
        << vantu::testing::cutTexts(dialog).join(", ").toStdString();
    dialog.grab().save(QDir::temp().filePath(QStringLiteral("ChooseLabelDlg.png")));
}

} // namespace

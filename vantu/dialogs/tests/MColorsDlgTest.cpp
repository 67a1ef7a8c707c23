/*
 * The colour reduction dialog is tested at three levels: the functions that map button positions
 * to counts and codes, the model that reads and writes a result record, and the dialog itself run
 * modally. The shared fixture header is needed for its application object, though the tests use no
 * fixture class. The record belongs to the test and takes the choice on OK; Cancel and Escape
 * leave it alone.
 */
#include "vantu/dialogs/MColorsDlg.h"
#include "vantu/dialogs/tests/DialogFixture.h"

#include <QAbstractButton>
#include <QButtonGroup>
#include <QTest>

using namespace vantu::dialogs;

namespace {

// Opens the dialog over Record, does During inside its modal loop; answers the dialog result.
int runColours(TColorsDlgResult& Record, std::function<void(TColorsDlg&)> During) {
    // During must close the dialog, or exec does not return.
    TColorsDlg dialog(nullptr, Record);
    QTimer::singleShot(0, [&] { During(dialog); });
    return dialog.exec();
}

} // namespace

TEST(ColorsDlg, ItemsCarryTheirCountsAndCodes) {
    const int32_t counts[] = {256, 16, 2};
    for (int32_t i = 0; i < kColorDepthCount; ++i)
        EXPECT_EQ(ColorDepthIndexOf(counts[i]), i);
    // The codes are not in button order: position 0 has code 2 and position 6 has code 0. A button
    // id must therefore go through DitherCode or DitherIndexOf.
    const int32_t codes[] = {2, 1, 4, 8, 16, 32, 0};
    for (int32_t i = 0; i < kDitherCount; ++i)
        EXPECT_EQ(DitherCode(i), codes[i]);
    EXPECT_EQ(DitherCaption(1), QStringLiteral("Bayer "));
    EXPECT_EQ(ColorDepthIndexOf(-1), -1);
    EXPECT_EQ(DitherIndexOf(64), -1);
}

TEST(ColorsDlg, CreationStartsWithNoReductionAndOkTakesTheChoice) {
    TColorsDlgResult record{16, 8};
    const int result = runColours(record, [](TColorsDlg& D) {
        // Created with no reduction: no depth, the dither "None".
        EXPECT_EQ(D.rgDepth->checkedId(), -1);
        EXPECT_EQ(D.rgDither->checkedId(), DitherIndexOf(0));
        D.rgDepth->button(ColorDepthIndexOf(2))->click();
        D.rgDither->button(DitherIndexOf(4))->click();
        D.btnApply->click();
    });
    EXPECT_EQ(result, QDialog::Accepted);
    EXPECT_EQ(record.ColorCount, 2);
    EXPECT_EQ(record.Dither, 4);
}

TEST(ColorsDlg, OpeningShowsTheRecordAndOkWithoutDepthKeepsTheCount) {
    TColorsDlgResult record;
    TColorsDlgModel model(record);
    struct Case {
        int32_t count, dither;
        int shownDepth, shownDither;
    };
    // An unknown count selects no depth; an unknown code leaves the group as it was.
    const Case cases[] = {{256, 2, 0, 0}, {16, 32, 1, 5}, {2, 0, 2, 6}, {7, 64, -1, -1}};
    for (const Case& c : cases) {
        // The model was built once, before the loop, and still shows the new values, so it works
        // on the caller's record and not on a copy.
        record = {c.count, c.dither};
        EXPECT_EQ(model.ShownDepth(), c.shownDepth) << c.count;
        EXPECT_EQ(model.ShownDither(), c.shownDither) << c.dither;
    }
    record = {7, 64};
    // Depth -1 stands for no button checked and leaves the count at 7, while the dither goes from
    // 64 to 8.
    model.Apply(-1, DitherIndexOf(8));
    EXPECT_EQ(record.ColorCount, 7);
    EXPECT_EQ(record.Dither, 8);
}

TEST(ColorsDlg, EscapeAndCancelLeaveThePictureAsItIs) {
    for (const bool escape : {true, false}) {
        TColorsDlgResult record;
        const int result = runColours(record, [escape](TColorsDlg& D) {
            // A depth is clicked first so that there is a choice to throw away; the count must
            // still be its initial -1.
            D.rgDepth->button(0)->click();
            if (escape)
                QTest::keyClick(&D, Qt::Key_Escape);
            else
                D.btnCancel->click();
        });
        EXPECT_EQ(result, QDialog::Rejected);
        EXPECT_EQ(record.ColorCount, -1) << escape;
    }
}

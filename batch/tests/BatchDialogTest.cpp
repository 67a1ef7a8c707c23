// The "Printing Status" window: its texts at each step, whole with a larger font.
#include "BatchTestSupport.h"

#include "batch/BBatchPrint_Dg.h"
#include "platform/testing/FormFit.h"

#include <QImage>
#include <QLabel>

using namespace vantu;
using namespace vantu::batch;
using namespace vantu::batch::testing;

namespace {

// Adds nothing to BatchTest; it gives these tests a suite name of their own.
class BatchDialog : public BatchTest {};

TEST_F(BatchDialog, TheWindowShowsEachStepAndRow) {
    TBatchPrint_Dg dialog;
    dialog.show();
    EXPECT_EQ("Printing Status", dialog.windowTitle());
    EXPECT_TRUE(dialog.windowFlags().testFlag(Qt::Tool));
    EXPECT_FALSE(dialog.windowFlags().testFlag(Qt::WindowCloseButtonHint));
    EXPECT_EQ("", dialog.lbInfo->text());
    dialog.ShowInit();
    EXPECT_EQ("Init batch", dialog.lbInfo->text());
    dialog.ShowOpening();
    EXPECT_EQ("Open documents", dialog.lbInfo->text());
    // The total has to be known before ShowProgress, whose text joins both numbers.
    dialog.SetTotal(7);
    dialog.ShowProgress(3);
    EXPECT_EQ("Printing: 3/7", dialog.lbInfo->text());
    const QImage shot = dialog.grab().toImage();
    // Lower bounds only, so a platform with wider fonts still passes.
    EXPECT_GE(shot.width(), 160);
    EXPECT_GE(shot.height(), 44);
    EXPECT_TRUE(shot.save(home("BatchPrint_Dg.png")));
}

TEST_F(BatchDialog, TheWindowStaysWholeWithALargerFont) {
    // Declared before the dialog, so that the window is built while the larger font is in force.
    const vantu::testing::ScopedFontScale larger(1.25);
    TBatchPrint_Dg dialog;
    // Large numbers make the progress text long, "99999/100000" against "3/7" above, which tries
    // the label's width; an empty list from cutTexts means that no text is cut.
    dialog.SetTotal(100000);
    dialog.ShowProgress(99999);
    EXPECT_EQ(QStringList(), vantu::testing::cutTexts(dialog));
    dialog.ShowOpening();
    EXPECT_EQ(QStringList(), vantu::testing::cutTexts(dialog));
}

} // namespace

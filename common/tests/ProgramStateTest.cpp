// The program state and its guard: each state keeps its own values, the printer routines
// follow the state in use, and guards put back what they replaced.
#include "common/ProgramState.h"

#include "common/zConvert.h"

#include <gtest/gtest.h>

#include <thread>

using namespace vantu;

namespace {

// A value a higher layer keeps in the state.
struct TLayerValues {
    // A default other than zero lets the test tell a part built by its initializers from one that
    // is merely zeroed.
    int Step = 7;
    QString Name;
};

TEST(ProgramState, NestedGuardsPutBackWhatTheyReplaced) {
    // The address tells later whether the very same state is back in use, not just one with equal
    // values.
    TProgramState* const process = &programState();
    const QPoint processResolution = process->PrinterResolution;
    {
        TScopedProgramState outer;
        EXPECT_EQ(&outer.state(), &programState());
        EXPECT_EQ(QPoint(0, 0), programState().PrinterResolution) << "a fresh state";
        EXPECT_TRUE(programState().PrinterFontsStale);
        EXPECT_EQ("Vantu", programState().ProductTitle);
        programState().PrinterResolution = QPoint(300, 300);
        programState().CurrentIniFileName = "Outer.ini";
        {
            TScopedProgramState inner;
            EXPECT_EQ(QPoint(0, 0), programState().PrinterResolution);
            EXPECT_TRUE(programState().CurrentIniFileName.isEmpty());
            programState().PrinterResolution = QPoint(600, 600);
            // 96 pixels make one inch, so the result equals the resolution in use: 600 here, and
            // 300 again once the inner guard is gone.
            EXPECT_EQ((TDoublePoint{600, 600}), PixelToPrinterDots(96));
        }
        EXPECT_EQ(&outer.state(), &programState());
        EXPECT_EQ(QPoint(300, 300), programState().PrinterResolution);
        EXPECT_EQ("Outer.ini", programState().CurrentIniFileName);
        EXPECT_EQ((TDoublePoint{300, 300}), PixelToPrinterDots(96));
    }
    EXPECT_EQ(process, &programState());
    EXPECT_EQ(processResolution, programState().PrinterResolution) << "untouched meanwhile";
}

TEST(ProgramState, TwoStatesSideBySideKeepTheirOwnPrinterResolution) {
    // A preview at 203 dpi and a print job at 600 dpi, taking turns.
    TProgramState preview, job;
    preview.PrinterResolution = QPoint(203, 203);
    // The two axes differ, so a routine that mixed them up would show.
    job.PrinterResolution = QPoint(600, 300);
    // The second turn takes each state up again after the other was in use.
    for (int turn = 0; turn < 2; ++turn) {
        {
            TScopedProgramState use(preview);
            // 254 tenths of a millimetre are 25.4 mm, one inch, so the dots equal the dpi.
            EXPECT_EQ((TDoublePoint{203, 203}), TenthMMToPrinterDots(254));
            TDoublePoint px;
            // The way back: 203 dots at 203 dpi are one inch, which is 96 pixels.
            PrinterDotsToPixel(203, px);
            EXPECT_EQ((TDoublePoint{96, 96}), px);
        }
        {
            TScopedProgramState use(job);
            EXPECT_EQ((TDoublePoint{600, 300}), TenthMMToPrinterDots(254));
            programState().PrinterFontsStale = false; // stays with the job's state
        }
    }
    EXPECT_TRUE(preview.PrinterFontsStale);
    EXPECT_FALSE(job.PrinterFontsStale);
    EXPECT_EQ(QPoint(203, 203), preview.PrinterResolution);
}

TEST(ProgramState, EachThreadWorksOnTheStateItPutInUse) {
    TProgramState a, b;
    a.PrinterResolution = QPoint(203, 203);
    b.PrinterResolution = QPoint(600, 600);
    TDoublePoint seenA, seenB;
    auto work = [](TProgramState& state, TDoublePoint& seen) {
        // The guard is made inside the thread, because each thread has to put its own state in
        // use.
        TScopedProgramState use(state);
        // The repeats give the threads a chance to overlap; only the last result is kept.
        for (int i = 0; i < 1000; ++i)
            seen = PixelToPrinterDots(96);
    };
    // std::thread copies its arguments, so std::ref is needed for the work to reach the real state
    // and result.
    std::thread first(work, std::ref(a), std::ref(seenA));
    std::thread second(work, std::ref(b), std::ref(seenB));
    // Both joins have to come before the results are read, since the threads write them without a
    // lock.
    first.join();
    second.join();
    EXPECT_EQ((TDoublePoint{203, 203}), seenA);
    EXPECT_EQ((TDoublePoint{600, 600}), seenB);
}

TEST(ProgramState, PartsOfHigherLayersBelongToTheirState) {
    TScopedProgramState outer;
    EXPECT_EQ(7, programState().part<TLayerValues>().Step) << "made with its defaults";
    programState().part<TLayerValues>().Step = 8;
    programState().part<TLayerValues>().Name = "outer";
    {
        TScopedProgramState inner;
        // The inner state makes a part of its own, so the 8 of the outer one does not show here.
        EXPECT_EQ(7, programState().part<TLayerValues>().Step);
    }
    EXPECT_EQ(8, programState().part<TLayerValues>().Step);

    // A copy takes the parts along and then goes its own way.
    TProgramState copy = outer.state();
    copy.part<TLayerValues>().Step = 9;
    copy.PrinterResolution = QPoint(1, 2);
    EXPECT_EQ("outer", copy.part<TLayerValues>().Name);
    // The 9 written to the copy has not reached the part it was copied from.
    EXPECT_EQ(8, outer.state().part<TLayerValues>().Step);
    // Assignment replaces both parts and plain fields: Step goes from 9 back to 8 and the
    // resolution from (1, 2) to (0, 0).
    copy = outer.state();
    EXPECT_EQ(8, copy.part<TLayerValues>().Step);
    EXPECT_EQ(QPoint(0, 0), copy.PrinterResolution);
}

} // namespace

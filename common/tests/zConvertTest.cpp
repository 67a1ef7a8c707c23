#include "common/zConvert.h"

#include "common/ProgramState.h"

#include <gtest/gtest.h>

using namespace vantu;

namespace {

// Expected results are the exact doubles of the extended-precision computation; several
// differ from what plain double arithmetic gives (25.4 mm is 96 pixels, not 95.99999999999999).
TEST(zConvertTest, SingleValueConversionsAtNinetySixPixelsPerInch) {
    ASSERT_EQ(ScreenPixelsPerInch(), 96);
    struct Row {
        const char* name;
        double (*fn)(double);
        double value;
        double expected;
    };
    const Row rows[] = {
        {"MMToPixel", MMToPixel, 25.4, 96},
        {"MMToPixel", MMToPixel, 12.7, 48},
        {"MMToPixel", MMToPixel, 2.54, 9.6},
        {"MMToCM", MMToCM, 3, 0.3},
        {"MMToCM", MMToCM, 254, 25.4},
        {"MMToInch", MMToInch, 127, 5},
        // The double 25.4 lies below the extended constant 25.4.
        {"MMToInch", MMToInch, 25.4, 0.99999999999999989},
        {"CMToPixel", CMToPixel, 2.54, 96},
        {"CMToMM", CMToMM, 0.7, 7},
        {"CMToInch", CMToInch, 1, 0.39370078740157483},
        {"InchToPixel", InchToPixel, 0.5, 48},
        {"InchToMM", InchToMM, 2, 50.8},
        {"InchToCM", InchToCM, 1.1, 2.794},
        {"PixelToMM", PixelToMM, 48, 12.7},
        {"PixelToMM", PixelToMM, 3, 0.79374999999999996},
        {"PixelToCM", PixelToCM, 96, 2.54},
        {"PixelToInch", PixelToInch, 48, 0.5},
        {"TenthMMToPixel", TenthMMToPixel, 254, 96},
        {"TenthMMToPixel", TenthMMToPixel, 127, 48},
    };
    for (const Row& row : rows)
        EXPECT_EQ(row.fn(row.value), row.expected) << row.name << "(" << row.value << ")";
}

TEST(zConvertTest, ConvertMetricsBetweenEveryPairOfUnits) {
    struct Row {
        int from;
        int to;
        double value;
        double expected;
    };
    const Row rows[] = {
        {3, 3, 12.5, 12.5},
        {0, 0, 0.1, 0.1},
        {0, 2, 1, 2.54},
        {0, 3, 1, 25.4},
        {0, 4, 1, 96},
        {2, 0, 2.54, 1},
        {2, 3, 1.5, 15},
        {2, 4, 2.54, 96},
        {3, 0, 127, 5},
        {3, 2, 3, 0.3},
        {3, 4, 25.4, 96},
        {4, 0, 96, 1},
        {4, 2, 96, 2.54},
        {4, 3, 48, 12.7},
        // Code 1 and codes outside the list leave the value as it is.
        {1, 3, 7.25, 7.25},
        {3, 1, 7.25, 7.25},
        {5, 0, 7.25, 7.25},
        {0, -1, 7.25, 7.25},
    };
    for (const Row& row : rows)
        EXPECT_EQ(ConvertMetrics(static_cast<TMetricsUnit>(row.from),
                                 static_cast<TMetricsUnit>(row.to), row.value),
                  row.expected)
            << row.from << " -> " << row.to;
}

TEST(zConvertTest, SuffixesAndSpinUnits) {
    const std::tuple<int, const char*, TSpinUnit> rows[] = {
        {0, " in", suInch}, {1, " cm", suMM}, {2, " cm", suCM},  {3, " mm", suMM},
        {4, " dt", suDot},  {9, " cm", suMM}, {-1, " cm", suMM},
    };
    for (const auto& [code, suffix, spin] : rows) {
        EXPECT_EQ(GetMetricsSuffix(static_cast<TMetricsUnit>(code)), QString(suffix)) << code;
        EXPECT_EQ(MetricsToSpinUnit(static_cast<TMetricsUnit>(code)), spin) << code;
    }
}

TEST(zConvertTest, PrinterDotsBeforeAnyPrinterIsSelected) {
    TScopedProgramState scoped;
    programState().PrinterResolution = QPoint(0, 0);
    EXPECT_EQ(TenthMMToPrinterDots(254), (TDoublePoint{0, 0}));
    EXPECT_EQ(PixelToPrinterDots(96), (TDoublePoint{0, 0}));
    TDoublePoint p{3.5, -2};
    PrinterDotsToPixel(300, p);
    EXPECT_EQ(p, (TDoublePoint{3.5, -2})) << "the caller's point must stay";
}

TEST(zConvertTest, PrinterDotsWithAResolution) {
    TScopedProgramState scoped;
    programState().PrinterResolution = QPoint(203, 300);
    EXPECT_EQ(TenthMMToPrinterDots(254), (TDoublePoint{203, 300}));
    EXPECT_EQ(PixelToPrinterDots(96), (TDoublePoint{203, 300}));
    EXPECT_EQ(PixelToPrinterDots(48), (TDoublePoint{101.5, 150}));
    TDoublePoint p;
    PrinterDotsToPixel(300, p);
    EXPECT_EQ(p.Y, 96);
    EXPECT_EQ(p.X, static_cast<double>(96.0L * 300 / 203));

    // A zero component keeps what the caller's point held.
    TDoublePoint q{-1, -1};
    DotsToPixel(QPoint(203, 0), 203, q);
    EXPECT_EQ(q, (TDoublePoint{96, -1}));
    DotsToPixel(QPoint(0, 600), 300, q);
    EXPECT_EQ(q, (TDoublePoint{96, 48}));
}

} // namespace

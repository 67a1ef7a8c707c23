// Damaged component streams fail with a filer error, never with a crash or another exception.

#include "SampleClasses.h"

#include <gtest/gtest.h>

#include <random>

using namespace sample;

namespace {

QByteArray fullRecord() {
    TSampleData d;
    d.Count = 1234;
    d.Angle = 1.25;
    d.Caption = "caption";
    d.WideText = "wide";
    d.Style = fsBold;
    d.PenColor = 0xFF;
    d.Charset = 2;
    d.Big = 1;
    d.Stamp = 2.5;
    d.Ratio.NarrowBar = 4;
    d.Lines = QStringList{"x", "y"};
    d.Extra = {5, 6};
    d.Blob = "blob";
    return writeRoot(d);
}

// True when read, false on a filer error; anything else escapes and fails the test.
bool tryRead(const QByteArray& data) {
    try {
        readRoot(data);
        return true;
    } catch (const EFilerError&) {
        return false;
    }
}

TEST(FilerDamageTest, TruncatedRecordsFail) {
    Registration registration;
    const QByteArray good = fullRecord();
    ASSERT_TRUE(tryRead(good));
    for (qsizetype n = 0; n < good.size(); ++n)
        EXPECT_FALSE(tryRead(good.left(n))) << "cut at " << n;
}

TEST(FilerDamageTest, CorruptedRecordsNeverCrash) {
    Registration registration;
    const QByteArray good = fullRecord();
    std::mt19937 rng(4242);
    for (int round = 0; round < 5000; ++round) {
        QByteArray bad = good;
        const int changes = 1 + int(rng() % 4);
        for (int i = 0; i < changes; ++i) {
            const qsizetype at = qsizetype(rng() % bad.size());
            switch (rng() % 3) {
            case 0:
                bad[at] = char(rng());
                break;
            case 1:
                bad[at] = char(rng() % 20); // a tag value
                break;
            default:
                bad[at] = char(0xFF); // huge lengths
                break;
            }
        }
        tryRead(bad);
    }
}

} // namespace

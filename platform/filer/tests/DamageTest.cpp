// Damaged component streams fail with a filer error, never with a crash or another exception.

#include "SampleClasses.h"

#include "platform/filer/Filer.h"

#include <gtest/gtest.h>

#include <random>

using namespace sample;
using namespace vantu::filer;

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

// Holders nested N deep, each in the one before: written by our writer, or (Cut) only their
// openings, as a damaged or hostile stream has them.
QByteArray nestedHolders(int N, bool Cut) {
    if (Cut) {
        const auto bare = [](const QByteArray& Name) { return char(Name.size()) + Name; };
        const QByteArray level = bare("TSampleHolder") + '\0' + bare("Inner") + char(tagList);
        QByteArray data = "TPF0";
        for (int i = 0; i < N; ++i)
            data += level;
        return data;
    }
    auto root = std::make_unique<TSampleHolder>();
    TSampleHolder* last = root.get();
    for (int i = 1; i < N; ++i) {
        auto next = std::make_unique<TSampleHolder>();
        TSampleHolder* inner = next.get();
        last->Inner = std::move(next);
        last = inner;
    }
    return writeRoot(*root);
}

// Records nested in records: as deep as a tree the system writes reads back; deeper fails with
// a filer error before the reader runs out of stack.
TEST(FilerDamageTest, NestingReadsUpToItsLimit) {
    Registration registration;
    const struct {
        int depth;
        bool cut;
        bool reads;
    } cases[] = {
        {200, false, true}, {256, false, true}, {257, false, false}, {100000, true, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.depth);
        EXPECT_EQ(c.reads, tryRead(nestedHolders(c.depth, c.cut)));
    }
}

// Where one class belongs, another is refused before its record is read.
TEST(FilerDamageTest, AnotherClassIsRefusedBeforeItsRecord) {
    Registration registration;
    TByteArraySource source(nestedHolders(100000, true), 4);
    TReader reader(source);
    try {
        reader.ReadComponent(TSmall::StaticClassInfo());
        FAIL() << "read";
    } catch (const EReadError& e) {
        EXPECT_STREQ("A TSampleHolder stands where a TSmall belongs", e.what());
    }
}

} // namespace

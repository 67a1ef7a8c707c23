// Damaged compound files: every open either works or fails with EStorageError, never crashes,
// and the damaged file stays exactly as it was.

#include "platform/storage/Storage.h"

#include "CfbTestUtil.h"
#include "platform/testing/Files.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <random>

using namespace vantu::storage;
using cfbtest::pattern;

namespace {

// The 9000-byte stream gets sectors of its own and the smaller ones share the mini stream, so both
// kinds of chain are there to damage. The inner block drops the handles, and the writer's lock
// with them, before the file is read back.
QByteArray goodFile(const QString& path) {
    {
        auto root = Storage::create(path);
        root->createStream("Document")->write(pattern(300, 1).constData(), 300);
        root->createStream("GraphicObjects")->write(pattern(9000, 2).constData(), 9000);
        auto sub = root->createStorage("Sub");
        sub->createStream("Inner")->write(pattern(70, 3).constData(), 70);
        // These bring the directory to 11 entries, at four to a 512-byte sector, so its chain
        // spans three sectors.
        for (int i = 0; i < 6; ++i)
            root->createStream(QStringLiteral("Extra%1").arg(i))->write("x", 1);
        root->commit();
    }
    return vantu::testing::fileBytes(path);
}

// Opens and reads everything; true when it worked, false on a clean storage error.
bool openAndReadAll(const QString& path) {
    try {
        // Opened for writing but never committed, so the file must keep its bytes. The lock goes
        // when this returns; a handle left open would make the next open fail with InUse, which
        // the catch would count as a rejection.
        auto root = Storage::open(path, Access::ReadWrite);
        std::vector<std::shared_ptr<Storage>> pending{root};
        while (!pending.empty()) {
            auto s = pending.back();
            pending.pop_back();
            for (const auto& e : s->elements()) {
                if (e.isStorage) {
                    pending.push_back(s->openStorage(e.name));
                    continue;
                }
                auto stream = s->openStream(e.name, Access::ReadOnly);
                // The size comes from the file, so this relies on open having refused wild ones: a
                // failed allocation is no EStorageError and would escape the catch.
                std::vector<char> buf(size_t(stream->size()));
                stream->read(buf.data(), buf.size());
            }
        }
        return true;
    } catch (const EStorageError&) {
        return false;
    }
}

void put32(QByteArray& b, qsizetype at, uint32_t v) {
    if (at + 4 <= b.size())
        std::memcpy(b.data() + at, &v, 4);
}

class DamageTest : public ::testing::Test {
protected:
    // The result of opening is ignored, since random damage may hit bytes that do not matter. A
    // failed ASSERT leaves only this function, so the caller's loop goes on.
    void check(const QByteArray& damaged, const std::string& what) {
        vantu::testing::writeFile(m_file, damaged);
        openAndReadAll(m_file);
        ASSERT_EQ(vantu::testing::fileBytes(m_file), damaged) << what << ": the file was changed";
    }
    QTemporaryDir m_dir;
    // Initialised from m_dir, which must stay declared before it.
    QString m_file = m_dir.filePath("damaged.cfb");
};

TEST_F(DamageTest, TruncatedFilesFailCleanly) {
    const QByteArray good = goodFile(m_dir.filePath("good.cfb"));
    // Starts with an empty file and cuts closely through the header, then more widely: 0, 37 and
    // so on to 999, 1036, 1287. The full length is not tried, so every open must fail.
    for (qsizetype n = 0; n < good.size(); n += (n < 1024 ? 37 : 251)) {
        vantu::testing::writeFile(m_file, good.left(n));
        EXPECT_FALSE(openAndReadAll(m_file)) << "truncated at " << n;
        ASSERT_EQ(vantu::testing::fileBytes(m_file), good.left(n));
    }
}

TEST_F(DamageTest, CorruptedFilesNeverCrash) {
    const QByteArray good = goodFile(m_dir.filePath("good.cfb"));
    std::mt19937 rng(12345);
    for (int round = 0; round < 1500; ++round) {
        QByteArray bad = good;
        const int flips = 1 + int(rng() % 8);
        for (int i = 0; i < flips; ++i) {
            // Most damage goes to the header, FAT and directory, where it does harm.
            const qsizetype at = rng() % 2 ? rng() % 2048 : rng() % bad.size();
            bad[at] = char(rng());
        }
        check(bad, "round " + std::to_string(round));
    }
}

TEST_F(DamageTest, LoopsAndWildIndexesAreRejected) {
    const QByteArray good = goodFile(m_dir.filePath("good.cfb"));
    uint32_t fatSector, dirSector;
    std::memcpy(&fatSector, good.constData() + 76, 4);
    std::memcpy(&dirSector, good.constData() + 48, 4);
    const qsizetype fat = qsizetype(fatSector + 1) * 512, dir = qsizetype(dirSector + 1) * 512;
    struct Case {
        const char* what;
        std::function<void(QByteArray&)> damage;
    };
    // The DIFAT case claims 200 FAT sectors, more than the 109 slots in the header, so the reader
    // has to follow the chain start at 68. The name length case also overwrites the two bytes
    // after the length, giving length 11, type 1 and colour 2.
    const std::vector<Case> cases = {
        {"directory chain loops", [&](QByteArray& b) { put32(b, fat + 4 * dirSector, dirSector); }},
        {"FAT count huge", [&](QByteArray& b) { put32(b, 44, 0x7FFFFFFF); }},
        {"DIFAT chain wild",
         [&](QByteArray& b) { put32(b, 68, 0x00FFFFFF), put32(b, 72, 5), put32(b, 44, 200); }},
        {"directory start wild", [&](QByteArray& b) { put32(b, 48, 0x0FFFFFFF); }},
        {"root child points to root", [&](QByteArray& b) { put32(b, dir + 76, 0); }},
        {"sibling points to itself",
         [&](QByteArray& b) {
             put32(b, dir + 128 + 68, 1);
             put32(b, dir + 128 + 72, 1);
         }},
        {"stream size beyond the file",
         [&](QByteArray& b) {
             for (qsizetype e = dir + 128; e < dir + 512; e += 128)
                 if (b[e + 66] == 2)
                     put32(b, e + 120, 0x7FFFFFF0);
         }},
        {"mini FAT loops",
         [&](QByteArray& b) {
             uint32_t mf;
             std::memcpy(&mf, b.constData() + 60, 4);
             // Each entry names itself, so a chain never reaches an end. The small streams need 13
             // mini sectors (5, 2 and six of 1), fewer than the 32 set here.
             for (uint32_t i = 0; i < 32; ++i)
                 put32(b, qsizetype(mf + 1) * 512 + 4 * i, i);
         }},
        {"name length odd", [&](QByteArray& b) { put32(b, dir + 128 + 64, 0x0201000B); }},
    };
    for (const auto& c : cases) {
        // A fresh copy keeps one case's damage out of the next.
        QByteArray bad = good;
        c.damage(bad);
        vantu::testing::writeFile(m_file, bad);
        EXPECT_FALSE(openAndReadAll(m_file)) << c.what;
        EXPECT_EQ(vantu::testing::fileBytes(m_file), bad) << c.what;
    }
}

} // namespace

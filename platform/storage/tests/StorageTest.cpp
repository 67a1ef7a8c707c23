#include "platform/storage/Storage.h"
#include "platform/storage/CompoundFormat.h"

#include "CfbTestUtil.h"
#include "platform/testing/Files.h"
#include "platform/testing/Peer.h"
#include "platform/testing/PermissionOverride.h"
#include "platform/testing/Program.h"
#include "platform/testing/SyncedModes.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <csignal>
#include <ctime>
#include <fcntl.h>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <random>
#include <sys/resource.h>
#include <sys/stat.h>

using namespace vantu::storage;
using cfbtest::pattern;
using vantu::testing::fileBytes;
using Kind = EStorageError::Kind;

namespace {

class StorageTest : public ::testing::Test {
protected:
    QString path(const QString& name) const { return m_dir.filePath(name); }

    static QByteArray readStream(Storage& s, const QString& name) {
        auto stream = s.openStream(name, Access::ReadOnly);
        QByteArray out(qsizetype(stream->size()), '\0');
        EXPECT_EQ(stream->read(out.data(), size_t(out.size())), size_t(out.size()));
        return out;
    }
    static void writeStream(Storage& s, const QString& name, const QByteArray& data) {
        auto stream = s.createStream(name);
        stream->write(data.constData(), size_t(data.size()));
    }

    QTemporaryDir m_dir;
};

template <class F> Kind failureKind(F&& f) {
    try {
        f();
    } catch (const EStorageError& e) {
        return e.kind();
    }
    ADD_FAILURE() << "no EStorageError raised";
    return Kind::Io;
}

// Sizes on both sides of the mini-stream cutoff and of sector boundaries.
const std::vector<qsizetype> kSizes = {0, 1, 63, 64, 65, 511, 512, 4095, 4096, 4097, 70000};

TEST_F(StorageTest, RoundTripKeepsEveryStreamAndStorage) {
    {
        auto root = Storage::create(path("a.cfb"));
        for (size_t i = 0; i < kSizes.size(); ++i)
            writeStream(*root, QStringLiteral("S%1").arg(kSizes[i]),
                        pattern(kSizes[i], uint32_t(i)));
        auto sub = root->createStorage("Sub");
        writeStream(*sub, "Inner", pattern(300, 99));
        auto deeper = sub->createStorage("Deeper");
        writeStream(*deeper, "Big", pattern(9000, 98));
        root->commit();
    }
    auto root = Storage::open(path("a.cfb"), Access::ReadOnly);
    EXPECT_EQ(root->elements().size(), kSizes.size() + 1);
    for (size_t i = 0; i < kSizes.size(); ++i)
        EXPECT_EQ(readStream(*root, QStringLiteral("S%1").arg(kSizes[i])),
                  pattern(kSizes[i], uint32_t(i)))
            << kSizes[i];
    auto sub = root->openStorage("Sub");
    EXPECT_EQ(readStream(*sub, "Inner"), pattern(300, 99));
    EXPECT_EQ(readStream(*sub->openStorage("Deeper"), "Big"), pattern(9000, 98));
    EXPECT_EQ(root->elements().size(), kSizes.size() + 1);
}

// Every storage's children must form a binary search tree in the format's order (length
// first, then upper case) that also keeps the red-black rules, or other readers miss elements.
TEST_F(StorageTest, SiblingTreeFollowsTheFormatRules) {
    for (int n : {0, 1, 2, 3, 4, 5, 7, 8, 9, 15, 16, 17, 31, 33, 64, 100}) {
        const QString file = path(QStringLiteral("t%1.cfb").arg(n));
        {
            auto root = Storage::create(file);
            for (int i = 0; i < n; ++i) {
                // Mixed lengths and letter case, so that length-first and case-blind order
                // differ from plain string order.
                QString name = QString(1 + (i * 7) % 9, QChar(u'a' + i % 26));
                name += QString::number(i);
                if (i % 3 == 0)
                    name = name.toUpper();
                writeStream(*root, name, QByteArray(1, char(i)));
            }
            root->commit();
        }
        const auto dir = cfbtest::rawDirectory(fileBytes(file));
        ASSERT_FALSE(dir.empty());
        std::vector<QString> inOrder;
        int blackHeight = -1;
        bool ok = true;
        std::function<void(uint32_t, int, bool)> walk = [&](uint32_t id, int blacks,
                                                            bool parentRed) {
            if (id == 0xFFFFFFFF) {
                if (blackHeight < 0)
                    blackHeight = blacks;
                ok &= blackHeight == blacks;
                return;
            }
            ASSERT_LT(id, dir.size());
            const bool red = dir[id].color == 0;
            ok &= !(red && parentRed);
            walk(dir[id].left, blacks + (red ? 0 : 1), red);
            inOrder.push_back(dir[id].name);
            walk(dir[id].right, blacks + (red ? 0 : 1), red);
        };
        const uint32_t top = dir[0].child;
        if (top != 0xFFFFFFFF) {
            EXPECT_EQ(dir[top].color, 1) << "tree root must be black, n=" << n;
        }
        walk(top, 0, false);
        EXPECT_TRUE(ok) << "red-black rules broken, n=" << n;
        ASSERT_EQ(int(inOrder.size()), n);
        for (size_t i = 1; i < inOrder.size(); ++i)
            EXPECT_LT(compareElementNames(inOrder[i - 1], inOrder[i]), 0)
                << inOrder[i - 1].toStdString() << " / " << inOrder[i].toStdString();
    }
}

TEST_F(StorageTest, ElementNamesMatchWithoutCaseAndFollowTheFormatLimits) {
    auto root = Storage::create(path("n.cfb"));
    writeStream(*root, "Document", "one");
    EXPECT_EQ(readStream(*root, "DOCUMENT"), "one");
    writeStream(*root, "document", "two"); // replaces, does not add
    ASSERT_EQ(root->elements().size(), 1u);
    EXPECT_EQ(readStream(*root, "Document"), "two");
    for (const QString& bad : {QString(), QString(32, u'x'), QStringLiteral("a/b"),
                               QStringLiteral("a\\b"), QStringLiteral("a:b"), QStringLiteral("a!")})
        EXPECT_EQ(failureKind([&] { root->createStream(bad); }), Kind::InvalidName)
            << bad.toStdString();
    writeStream(*root, QString(31, u'x'), "max");
    EXPECT_EQ(failureKind([&] { root->openStream("Missing", Access::ReadOnly); }), Kind::NotFound);

    root->renameElement("Document", "Renamed");
    EXPECT_FALSE(root->contains("Document"));
    EXPECT_EQ(readStream(*root, "renamed"), "two");
    root->destroyElement("Renamed");
    EXPECT_FALSE(root->contains("Renamed"));
}

TEST_F(StorageTest, StreamsOpenOnlyOnceAtATime) {
    auto root = Storage::create(path("x.cfb"));
    auto first = root->createStream("S");
    EXPECT_EQ(failureKind([&] { root->openStream("S", Access::ReadOnly); }), Kind::InUse);
    EXPECT_EQ(failureKind([&] { root->createStream("S"); }), Kind::InUse);
    EXPECT_EQ(failureKind([&] { root->destroyElement("S"); }), Kind::InUse);
    first.reset();
    EXPECT_NO_THROW(root->openStream("S", Access::ReadWrite));
}

TEST_F(StorageTest, ShortenedStreamKeepsNoOldBytes) {
    {
        auto root = Storage::create(path("s.cfb"));
        writeStream(*root, "S", pattern(5000, 1));
        root->commit();
    }
    {
        auto root = Storage::open(path("s.cfb"), Access::ReadWrite);
        auto s = root->openStream("S", Access::ReadWrite);
        s->write("new", 3);
        s->setSize(s->position());
        s.reset();
        root->commit();
    }
    auto root = Storage::open(path("s.cfb"), Access::ReadOnly);
    EXPECT_EQ(readStream(*root, "S"), "new");
    // The old content must not survive anywhere in the file either.
    EXPECT_FALSE(fileBytes(path("s.cfb")).contains(pattern(5000, 1).mid(100, 64)));
}

TEST_F(StorageTest, ReadOnlyAccessRefusesEveryChange) {
    {
        auto root = Storage::create(path("r.cfb"));
        writeStream(*root, "S", "data");
        root->commit();
    }
    const QByteArray before = fileBytes(path("r.cfb"));
    auto root = Storage::open(path("r.cfb"), Access::ReadOnly);
    EXPECT_EQ(failureKind([&] { root->createStream("T"); }), Kind::AccessDenied);
    EXPECT_EQ(failureKind([&] { root->openStream("S", Access::ReadWrite); }), Kind::AccessDenied);
    EXPECT_EQ(failureKind([&] { root->destroyElement("S"); }), Kind::AccessDenied);
    {
        auto s = root->openStream("S", Access::ReadOnly);
        EXPECT_EQ(failureKind([&] { s->write("x", 1); }), Kind::AccessDenied);
        EXPECT_EQ(failureKind([&] { s->setSize(0); }), Kind::AccessDenied);
    }
    EXPECT_EQ(failureKind([&] { root->commit(); }), Kind::AccessDenied);
    root.reset();
    EXPECT_EQ(fileBytes(path("r.cfb")), before);
}

TEST_F(StorageTest, OpeningNeverCreatesOrChangesAFile) {
    EXPECT_EQ(failureKind([&] { Storage::open(path("missing.cfb"), Access::ReadWrite); }),
              Kind::NotFound);
    EXPECT_FALSE(QFile::exists(path("missing.cfb")));

    const QByteArray text = "just some text, not a compound file\n";
    vantu::testing::writeFile(path("text.cfb"), text);
    EXPECT_EQ(failureKind([&] { Storage::open(path("text.cfb"), Access::ReadWrite); }),
              Kind::Invalid);
    EXPECT_EQ(fileBytes(path("text.cfb")), text);

    // A new storage over an existing file leaves it alone until it is committed.
    {
        auto root = Storage::create(path("text.cfb"));
        writeStream(*root, "S", "x");
        EXPECT_EQ(fileBytes(path("text.cfb")), text);
    }
    EXPECT_EQ(fileBytes(path("text.cfb")), text);

    // Nor does a new file appear before its first commit.
    auto fresh = Storage::create(path("new.cfb"));
    EXPECT_FALSE(QFile::exists(path("new.cfb")));
    fresh->commit();
    EXPECT_TRUE(QFile::exists(path("new.cfb")));

    EXPECT_EQ(failureKind([&] { Storage::create(path("no/such/folder/f.cfb")); }), Kind::NotFound);
}

TEST_F(StorageTest, CommitReplacesTheWholeFileAndKeepsItsMode) {
    {
        auto root = Storage::create(path("c.cfb"));
        writeStream(*root, "S", "old");
        root->commit();
    }
    ::chmod(QFile::encodeName(path("c.cfb")).constData(), 0640);
    const QByteArray before = fileBytes(path("c.cfb"));
    auto root = Storage::open(path("c.cfb"), Access::ReadWrite);
    writeStream(*root, "S", "new content");
    EXPECT_TRUE(root->modified());
    EXPECT_EQ(fileBytes(path("c.cfb")), before) << "changes reach the disk only at commit";
    root->commit();
    EXPECT_FALSE(root->modified());
    root.reset();

    struct stat st {};
    ASSERT_EQ(::stat(QFile::encodeName(path("c.cfb")).constData(), &st), 0);
    EXPECT_EQ(st.st_mode & 07777, 0640u);
    EXPECT_EQ(QDir(m_dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList{"c.cfb"})
        << "no work file stays behind";
    auto again = Storage::open(path("c.cfb"), Access::ReadOnly);
    EXPECT_EQ(readStream(*again, "S"), "new content");
}

// Each way a commit replaces a file, or writes one to stand in for it: the new file has that
// file's mode before it takes its name, and at no moment before a wider one (a reader opening
// it then would keep it), whatever mode the mask gives new files. Without such a file it is
// made as new files are.
TEST_F(StorageTest, ANewFileNeverHasAWiderModeThanTheFileItReplaces) {
    const mode_t mask = ::umask(0); // new files would be open to anyone
    enum Way { Opened, CreatedOver, CreatedBeside, Alone };
    struct Case {
        Way way;
        mode_t mode; // of the file replaced; for Alone the mode expected
    };
    const Case cases[] = {
        {Opened, 0600},        {Opened, 0640},      {Opened, 0664},        {CreatedOver, 0600},
        {CreatedOver, 0640},   {CreatedOver, 0664}, {CreatedBeside, 0600}, {CreatedBeside, 0640},
        {CreatedBeside, 0664}, {Alone, 0666},
    };
    int n = 0;
    for (const Case& c : cases) {
        const QString file = path(QStringLiteral("m%1.cfb").arg(++n));
        SCOPED_TRACE(file.toStdString());
        if (c.way != Alone) {
            auto root = Storage::create(file);
            writeStream(*root, "S", "old");
            root->commit();
            ASSERT_EQ(::chmod(QFile::encodeName(file).constData(), c.mode), 0);
        }
        const QString written = c.way == CreatedBeside ? file + ".~new" : file;
        std::vector<vantu::testing::TSyncedModes::TSync> syncs;
        {
            vantu::testing::TSyncedModes watch(m_dir.path());
            std::shared_ptr<Storage> root =
                c.way == Opened          ? Storage::open(file, Access::ReadWrite)
                : c.way == CreatedBeside ? Storage::create(written, file)
                : c.way == Alone         ? Storage::create(written, path("missing.cfb"))
                                         : Storage::create(file);
            writeStream(*root, "S", "private content");
            root->commit();
            syncs = watch.syncs();
        }
        struct stat st {};
        ASSERT_EQ(::stat(QFile::encodeName(written).constData(), &st), 0);
        EXPECT_EQ(st.st_mode & 07777, c.mode);
        ASSERT_FALSE(syncs.empty()) << "the new file is synced before it takes its name";
        for (const auto& sync : syncs)
            EXPECT_EQ(sync.mode & ~c.mode, 0u)
                << sync.name.toStdString() << " was synced with mode " << std::oct << sync.mode;
    }
    ::umask(mask);
}

// A file whose group its writer is no member of: the new file has the writer's group, and
// that group may do no more than anyone else could with the old file.
TEST_F(StorageTest, AGroupThatCannotBeKeptGetsNoMoreThanOthersHad) {
    const gid_t foreign = 4321; // no group of this process
    ASSERT_NE(::getegid(), foreign);
    struct Case {
        mode_t mode, expected;
    };
    const Case cases[] = {{0640, 0600}, {0664, 0644}, {02660, 0600}, {0666, 0666}};
    int n = 0;
    for (const Case& c : cases) {
        const QString file = path(QStringLiteral("g%1.cfb").arg(++n));
        SCOPED_TRACE(file.toStdString() + " at " + QString::number(c.mode, 8).toStdString());
        {
            auto root = Storage::create(file);
            writeStream(*root, "S", "old");
            root->commit();
        }
        const QByteArray native = QFile::encodeName(file);
        ASSERT_EQ(::chown(native.constData(), uid_t(-1), foreign), 0);
        ASSERT_EQ(::chmod(native.constData(), c.mode), 0);
        {
            // Without the right to give any group, as a user who is no member of it.
            vantu::testing::TNoPermissionOverride noChown(1u << CAP_CHOWN);
            auto root = Storage::open(file, Access::ReadWrite);
            writeStream(*root, "S", "new");
            root->commit();
        }
        struct stat st {};
        ASSERT_EQ(::stat(native.constData(), &st), 0);
        EXPECT_EQ(st.st_gid, ::getegid());
        EXPECT_EQ(st.st_mode & 07777, c.expected) << std::oct << (st.st_mode & 07777);
    }
}

TEST_F(StorageTest, FailedCommitLeavesTheOldFileWhole) {
    ASSERT_TRUE(QDir().mkpath(path("folder")));
    {
        auto root = Storage::create(path("folder/f.cfb"));
        writeStream(*root, "S", "old");
        root->commit();
    }
    const QByteArray before = fileBytes(path("folder/f.cfb"));
    auto root = Storage::open(path("folder/f.cfb"), Access::ReadWrite);
    writeStream(*root, "S", "new");
    // The folder goes away under the open file: the new file cannot be written beside it.
    ASSERT_TRUE(QDir().rename(path("folder"), path("moved")));
    EXPECT_EQ(failureKind([&] { root->commit(); }), Kind::NotFound);
    EXPECT_TRUE(root->modified()) << "the changes are still pending";
    EXPECT_EQ(fileBytes(path("moved/f.cfb")), before);
    EXPECT_EQ(QDir(path("moved")).entryList(QDir::Files | QDir::Hidden), QStringList{"f.cfb"});
}

TEST_F(StorageTest, OpeningIsExclusiveAcrossHandlesAndProcesses) {
    REQUIRE_PEER("flock"); // another process's view of the lock
    {
        auto root = Storage::create(path("l.cfb"));
        root->commit();
    }
    const QString lockTool = QStringLiteral("flock");
    const auto othersCanLock = [&] {
        const auto r =
            vantu::testing::runProgram(lockTool, {"-n", "-E", "7", path("l.cfb"), "true"});
        return r.started ? std::optional<bool>(r.exitCode == 0) : std::nullopt;
    };
    auto held = Storage::open(path("l.cfb"), Access::ReadWrite);
    EXPECT_EQ(failureKind([&] { Storage::open(path("l.cfb"), Access::ReadOnly); }), Kind::InUse);
    EXPECT_EQ(failureKind([&] { Storage::create(path("l.cfb")); }), Kind::InUse);
    if (auto can = othersCanLock()) {
        EXPECT_FALSE(*can);
    }

    // The lock moves with the file a commit puts in place.
    writeStream(*held, "S", "x");
    held->commit();
    EXPECT_EQ(failureKind([&] { Storage::open(path("l.cfb"), Access::ReadOnly); }), Kind::InUse);
    if (auto can = othersCanLock()) {
        EXPECT_FALSE(*can);
    }

    // A stream handle keeps the file held after the storage handle is gone.
    auto stream = held->openStream("S", Access::ReadOnly);
    held.reset();
    EXPECT_EQ(failureKind([&] { Storage::open(path("l.cfb"), Access::ReadOnly); }), Kind::InUse);
    stream.reset();
    EXPECT_NO_THROW(Storage::open(path("l.cfb"), Access::ReadWrite));
    if (auto can = othersCanLock()) {
        EXPECT_TRUE(*can);
    }
}

// Readers share a file, in this process and beside another; a writer is kept out while any of
// them reads, and has the file alone while it writes.
TEST_F(StorageTest, ReadersShareAFileAndAWriterHasItAlone) {
    REQUIRE_PEER("flock"); // another process's view of the lock
    {
        auto root = Storage::create(path("r.cfb"));
        writeStream(*root, "S", "shared");
        root->commit();
    }
    const auto othersCan = [&](const char* Lock) {
        const auto r =
            vantu::testing::runProgram("flock", {Lock, "-n", "-E", "7", path("r.cfb"), "true"});
        return r.started ? std::optional<bool>(r.exitCode == 0) : std::nullopt;
    };
    auto first = Storage::open(path("r.cfb"), Access::ReadOnly);
    auto second = Storage::open(path("r.cfb"), Access::ReadOnly);
    EXPECT_EQ(readStream(*second, "S"), "shared");
    EXPECT_EQ(failureKind([&] { Storage::open(path("r.cfb"), Access::ReadWrite); }), Kind::InUse);
    EXPECT_EQ(failureKind([&] { Storage::create(path("r.cfb")); }), Kind::InUse);
    if (auto can = othersCan("-s")) {
        EXPECT_TRUE(*can) << "another process reads beside them";
    }
    if (auto can = othersCan("-x")) {
        EXPECT_FALSE(*can) << "another process cannot write while they read";
    }
    first.reset();
    EXPECT_EQ(failureKind([&] { Storage::open(path("r.cfb"), Access::ReadWrite); }), Kind::InUse)
        << "one reader is enough to keep a writer out";
    second.reset();

    auto writer = Storage::open(path("r.cfb"), Access::ReadWrite);
    EXPECT_EQ(failureKind([&] { Storage::open(path("r.cfb"), Access::ReadOnly); }), Kind::InUse);
    if (auto can = othersCan("-s")) {
        EXPECT_FALSE(*can) << "nobody reads while it writes";
    }
}

} // namespace

// A copy into another file takes the whole element, replaces one of the same name there and
// stays apart from its source; a missing element and an open stream of the target refuse.
TEST_F(StorageTest, CopiedElementsLandWholeInAnotherFile) {
    auto source = Storage::create(path("from.cfb"));
    writeStream(*source, "Plain", pattern(5000, 1));
    auto sub = source->createStorage("Sub");
    writeStream(*sub, "Inner", pattern(70, 2));
    writeStream(*sub->createStorage("Deeper"), "Big", pattern(9000, 3));
    {
        auto target = Storage::create(path("to.cfb"));
        writeStream(*target, "plain", pattern(10, 4));
        source->copyElementTo("Plain", *target);
        source->copyElementTo("Sub", *target);
        sub->openStream("Inner", Access::ReadWrite)->write("changed", 7);
        EXPECT_EQ(failureKind([&] { source->copyElementTo("None", *target); }), Kind::NotFound);
        auto open = target->openStream("Plain", Access::ReadOnly);
        EXPECT_EQ(failureKind([&] { source->copyElementTo("Plain", *target); }), Kind::InUse);
        open.reset();
        target->commit();
    }
    auto copy = Storage::open(path("to.cfb"), Access::ReadOnly);
    EXPECT_EQ(copy->elements().size(), 2u) << "the copy replaced the element of that name";
    EXPECT_EQ(readStream(*copy, "Plain"), pattern(5000, 1));
    auto copiedSub = copy->openStorage("Sub");
    EXPECT_EQ(readStream(*copiedSub, "Inner"), pattern(70, 2)) << "a later change stays apart";
    EXPECT_EQ(readStream(*copiedSub->openStorage("Deeper"), "Big"), pattern(9000, 3));
}

// A storage of thousands of streams (a print job's values, one per label) finds each by its
// name in any case through renames, removals, replacements and a reload.
TEST_F(StorageTest, ThousandsOfSiblingsStayFindableByName) {
    constexpr int Count = 3000;
    const auto name = [](int i) { return QStringLiteral("Label%1").arg(i); };
    {
        auto root = Storage::create(path("many.cfb"));
        auto values = root->createStorage("Values");
        for (int i = 0; i < Count; ++i)
            writeStream(*values, name(i), QByteArray::number(i));
        for (int i = 0; i < Count; i += 3)
            values->renameElement(name(i), name(i).toUpper() + "R");
        values->renameElement("Label1", "LABEL1"); // the same name in other letters
        for (int i = 1; i < Count; i += 3)
            values->destroyElement(name(i).toLower());
        writeStream(*values, "label2", "replaced");
        root->commit();
    }
    auto values = Storage::open(path("many.cfb"), Access::ReadOnly)->openStorage("VALUES");
    EXPECT_EQ(values->elements().size(), size_t(Count * 2 / 3));
    for (int i = 0; i < Count; ++i) {
        const QString n = name(i);
        switch (i % 3) {
        case 0:
            EXPECT_FALSE(values->contains(n)) << i;
            EXPECT_EQ(readStream(*values, n.toLower() + "r"), QByteArray::number(i));
            break;
        case 1:
            EXPECT_FALSE(values->contains(n)) << i;
            break;
        default:
            EXPECT_EQ(readStream(*values, n.toUpper()),
                      i == 2 ? QByteArray("replaced") : QByteArray::number(i));
        }
    }
}

// The file a commit writes, byte for byte, for layouts of every part of the format: mini
// streams and their padding, large streams, a storage, a directory and a mini FAT of many
// sectors, and FAT sectors beyond the header's 109 (a DIFAT). The digests are those of the
// files written before commits wrote a file in pieces, so any change of a byte shows.
TEST_F(StorageTest, CommittedFilesKeepTheirBytes) {
    struct Case {
        const char* what;
        std::function<void(Storage&)> fill;
        const char* sha256;
    };
    const std::vector<Case> cases = {
        {"empty", [](Storage&) {},
         "3e8b1d997a42a7eff98bbc1e3e0ff5bc309afe57278e6c9ec5322d11f9a8db14"},
        {"streams about the cutoff and a storage",
         [](Storage& root) {
             for (size_t i = 0; i < kSizes.size(); ++i)
                 writeStream(root, QStringLiteral("S%1").arg(i),
                             pattern(kSizes[i], uint32_t(i + 1)));
             auto sub = root.createStorage("Sub");
             writeStream(*sub, "Inner", pattern(100, 99));
         },
         "be8c2bde5d6daf284874d8b4f92a569904e214b87450aafac4b43d2467882c61"},
        {"a stream a label",
         [](Storage& root) {
             for (int i = 1; i <= 5000; ++i)
                 writeStream(root, QStringLiteral("Lbl%1").arg(i), pattern(20 + i % 50, i));
         },
         "2997fb84e0aad0a48f5d71f8cf8162569ab16570aab37e48bd42334ea875b7d7"},
        {"more FAT sectors than the header lists",
         [](Storage& root) {
             writeStream(root, "Big", pattern(9 * 1024 * 1024, 7));
             writeStream(root, "Small", pattern(10, 8));
         },
         "b544c38fe131f4e5171b21cdfe32ae28bc0c54e53bcd752aa4b2b69a3176b719"},
    };
    for (const Case& c : cases) {
        const QString file = path(QString::fromUtf8(c.what).replace(' ', '_') + ".cfb");
        {
            auto root = Storage::create(file);
            c.fill(*root);
            root->commit();
        }
        const QByteArray digest =
            QCryptographicHash::hash(fileBytes(file), QCryptographicHash::Sha256).toHex();
        EXPECT_EQ(digest.toStdString(), std::string(c.sha256)) << c.what;
    }
}

// A commit that runs out of room after some of its pieces are on disk (a file-size limit stands
// in for a full disk) leaves the old file whole, no part of the new one beside it, and its
// changes pending: the same commit succeeds once there is room.
TEST_F(StorageTest, ACommitThatRunsOutOfRoomMidwayLeavesTheOldFileWhole) {
    const QString file = path("f.cfb");
    {
        auto root = Storage::create(file);
        writeStream(*root, "S", "old");
        root->commit();
    }
    const QByteArray before = fileBytes(file);
    const QByteArray big = pattern(1024 * 1024, 5);
    auto root = Storage::open(file, Access::ReadWrite);
    writeStream(*root, "Big", big);

    rlimit saved{};
    ASSERT_EQ(::getrlimit(RLIMIT_FSIZE, &saved), 0);
    const auto oldHandler = std::signal(SIGXFSZ, SIG_IGN);
    rlimit limited = saved;
    limited.rlim_cur = 200 * 1024; // past the first pieces, short of the whole file
    ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &limited), 0);
    const Kind kind = failureKind([&] { root->commit(); });
    ::setrlimit(RLIMIT_FSIZE, &saved);
    std::signal(SIGXFSZ, oldHandler);

    EXPECT_EQ(kind, Kind::Io);
    EXPECT_TRUE(root->modified()) << "the changes are still pending";
    EXPECT_EQ(fileBytes(file), before);
    EXPECT_EQ(QDir(m_dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList{"f.cfb"});

    root->commit();
    root.reset();
    auto reopened = Storage::open(file, Access::ReadOnly);
    EXPECT_EQ(readStream(*reopened, "Big"), big);
    EXPECT_EQ(readStream(*reopened, "S"), QByteArray("old"));
}

// A file of more changed streams than are held in memory (some set aside before the commit,
// some read back from the file it wrote after it) keeps every byte through changes, a stream
// open across a commit and a second commit, and leaves no file but its own in the folder.
TEST_F(StorageTest, ManyChangedStreamsKeepTheirBytesThroughCommits) {
    const QString file = path("many.cfb");
    const auto name = [](int i) { return QStringLiteral("Lbl%1").arg(i); };
    const auto content = [](int i, int round) {
        return pattern(i % 7 == 0 ? 5000 + i : 3000 + i % 50, uint32_t(i * 10 + round));
    };
    constexpr int Count = 2500; // about 8 MB
    const auto onlyTheFile = [&] {
        EXPECT_EQ(QDir(m_dir.path()).entryList(QDir::Files | QDir::Hidden),
                  QStringList{"many.cfb"});
    };
    auto root = Storage::create(file);
    auto values = root->createStorage("Values");
    for (int i = 0; i < Count; ++i)
        writeStream(*values, name(i), content(i, 0));
    for (int i : {0, 1, Count - 1})
        EXPECT_EQ(readStream(*values, name(i)), content(i, 0)) << i;
    writeStream(*values, name(Count - 1), content(Count - 1, 1));
    auto open = values->openStream(name(5), Access::ReadWrite);
    open->write("early", 5);
    root->commit();
    onlyTheFile();
    open->write("late", 4);
    open.reset();
    for (int i = 0; i < Count; i += 3)
        writeStream(*values, name(i), content(i, 2));
    for (int i = 1; i < Count; i += 3)
        EXPECT_EQ(readStream(*values, name(i)), content(i, 0)) << i;
    root->commit();
    onlyTheFile();
    root.reset();
    values.reset();

    values = Storage::open(file, Access::ReadOnly)->openStorage("Values");
    for (int i = 0; i < Count; ++i) {
        QByteArray expected = i % 3 == 0 ? content(i, 2) : content(i, i == Count - 1 ? 1 : 0);
        if (i == 5)
            expected.replace(0, 9, "earlylate");
        EXPECT_EQ(readStream(*values, name(i)), expected) << i;
    }
}

// Streams copied from a file read their bytes from it later, yet the copy lets go of nothing
// the source's owner needs: once the source is closed it opens to be written again, and after
// it is changed and removed the copy still commits the bytes it was given.
TEST_F(StorageTest, CopiedStreamsOutliveTheirSourceAndItsLock) {
    const QString from = path("from.cfb");
    {
        auto source = Storage::create(from);
        writeStream(*source, "Small", pattern(100, 1));
        writeStream(*source->createStorage("Sub"), "Big", pattern(20000, 2));
        source->commit();
    }
    auto target = Storage::create(path("to.cfb"));
    {
        auto source = Storage::open(from, Access::ReadWrite);
        source->copyElementTo("Small", *target);
        source->copyElementTo("Sub", *target);
    }
    {
        auto again = Storage::open(from, Access::ReadWrite);
        writeStream(*again, "Small", "changed");
        writeStream(*again->openStorage("Sub"), "Big", "changed");
        again->commit();
    }
    ASSERT_TRUE(QFile::remove(from));
    target->commit();
    target.reset();
    auto copy = Storage::open(path("to.cfb"), Access::ReadOnly);
    EXPECT_EQ(readStream(*copy, "Small"), pattern(100, 1));
    EXPECT_EQ(readStream(*copy->openStorage("Sub"), "Big"), pattern(20000, 2));
}

// A file cut short or written over in place by another program while it is open (the lock only
// binds those who ask for it) fails to read and to commit, rather than giving or writing bytes
// the file no longer holds; the changes stay pending.
TEST_F(StorageTest, AFileChangedByAnotherProgramWhileOpenFailsToRead) {
    const auto make = [&](const QString& name, uint32_t seed) {
        auto root = Storage::create(path(name));
        writeStream(*root, "Small", pattern(100, seed));
        writeStream(*root, "Big", pattern(20000, seed + 1));
        root->commit();
        return fileBytes(path(name));
    };
    // Another file of the same layout: its streams lie where the first file's do.
    const QByteArray other = make("other.cfb", 3);
    const struct {
        const char* what;
        std::function<void(const QString&)> change;
    } cases[] = {
        {"cut short", [](const QString& file) { ASSERT_TRUE(QFile::resize(file, 1024)); }},
        {"written over in place",
         [&](const QString& file) {
             QFile f(file);
             ASSERT_TRUE(f.open(QIODevice::ReadWrite));
             ASSERT_EQ(f.write(other), other.size());
         }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const QString file = path("f.cfb");
        ASSERT_EQ(make("f.cfb", 1).size(), other.size());
        // Written some time ago, as a document opened is.
        const struct timespec times[2] = {{0, UTIME_OMIT}, {::time(nullptr) - 3600, 0}};
        ASSERT_EQ(::utimensat(AT_FDCWD, QFile::encodeName(file).constData(), times, 0), 0);
        auto root = Storage::open(file, Access::ReadWrite);
        c.change(file);
        for (const char* name : {"Small", "Big"}) {
            auto stream = root->openStream(name, Access::ReadOnly);
            char buffer[16];
            EXPECT_EQ(failureKind([&] { stream->read(buffer, sizeof buffer); }), Kind::Invalid)
                << name;
        }
        writeStream(*root, "New", "new");
        EXPECT_EQ(failureKind([&] { root->commit(); }), Kind::Invalid);
        EXPECT_TRUE(root->modified());
    }
}

// Streams added, removed, renamed and replaced in a random order, many of their names falling
// on the same places of the index, stay findable by name in any case and no others are found,
// before and after a commit; a model of names kept beside says which are there.
TEST_F(StorageTest, ChurnOfNamesKeepsEveryLookupRight) {
    std::mt19937 random(120);
    std::map<QString, QByteArray> model; // by upper-case name
    auto root = Storage::create(path("churn.cfb"));
    const auto pick = [&](int range) { return QStringLiteral("n%1").arg(int(random() % range)); };
    for (int step = 0; step < 6000; ++step) {
        const QString name = pick(400);
        const QString upper = name.toUpper();
        switch (random() % 4) {
        case 0:
        case 1: {
            const QByteArray value = QByteArray::number(step);
            writeStream(*root, random() % 2 ? name : upper, value);
            model[upper] = value;
            break;
        }
        case 2:
            if (model.erase(upper))
                root->destroyElement(name);
            break;
        default: {
            const QString to = pick(400);
            if (model.count(upper) && !model.count(to.toUpper())) {
                root->renameElement(upper, to);
                model[to.toUpper()] = model[upper];
                model.erase(upper);
            }
        }
        }
    }
    const auto check = [&](Storage& s) {
        EXPECT_EQ(s.elements().size(), model.size());
        for (int i = 0; i < 400; ++i) {
            const QString name = QStringLiteral("N%1").arg(i);
            const auto found = model.find(name);
            EXPECT_EQ(s.contains(name.toLower()), found != model.end()) << i;
            if (found != model.end()) {
                EXPECT_EQ(readStream(s, name), found->second) << i;
            }
        }
    };
    check(*root);
    root->commit();
    root.reset();
    check(*Storage::open(path("churn.cfb"), Access::ReadOnly));
}

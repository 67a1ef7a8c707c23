// The backup archive: its bytes, what Python's and Free Pascal's own readers make of it, and
// damaged archives refused instead of followed.

#include "backup/UAbCompoundFile.h"
#include "backup/tests/BackupTestSupport.h"

#include "platform/testing/Peer.h"

#include <QBuffer>
#include <QFile>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <QtEndian>

#include <gtest/gtest.h>
#include <zlib.h>

#include <cstring>

using namespace vantu;
using namespace vantu::backup;
using namespace vantu::backup::testing;

namespace {

// Reads four little-endian bytes at any offset, aligned or not. Nothing checks the range, so At +
// 4 must lie within Bytes.
int32_t intAt(const QByteArray& Bytes, qsizetype At) {
    return qFromLittleEndian<int32_t>(Bytes.constData() + At);
}

void setIntAt(QByteArray& Bytes, qsizetype At, int32_t Value) {
    qToLittleEndian<int32_t>(Value, Bytes.data() + At);
}

QByteArray rawDeflate(const QByteArray& Data) {
    z_stream z{};
    // Negative window bits give a raw stream without zlib header or checksum. The one-block test
    // searches with this function, so its settings have to give the same lengths as the archive's
    // own compression.
    deflateInit2(&z, Z_DEFAULT_COMPRESSION, Z_DEFLATED, -15, 8, Z_DEFAULT_STRATEGY);
    QByteArray out(qsizetype(deflateBound(&z, uLong(Data.size()))), '\0');
    z.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(Data.constData()));
    z.avail_in = uInt(Data.size());
    z.next_out = reinterpret_cast<Bytef*>(out.data());
    z.avail_out = uInt(out.size());
    // One call is enough: deflateBound sized the output for the worst case, so Z_FINISH does not
    // run out of room.
    deflate(&z, Z_FINISH);
    out.resize(qsizetype(z.total_out));
    deflateEnd(&z);
    return out;
}

void addBytes(TAbCompoundFile& Archive, const QString& Name, const QByteArray& Data) {
    // QBuffer wants a pointer to a non-const array, hence the copy; it shares the bytes until one
    // side is written.
    QByteArray copy = Data;
    QBuffer source(&copy);
    source.open(QIODevice::ReadOnly);
    Archive.AddFile(Name, source, int32_t(Data.size()));
}

QByteArray extract(TAbArchiveReader& Reader, const QString& Name) {
    QByteArray out;
    QBuffer target(&out);
    target.open(QIODevice::WriteOnly);
    Reader.ExtractToStream(Name, target);
    return out;
}

// Opens the archive and extracts every file in it, giving the error's text, or "read" when nothing
// was refused. Opening is inside the try, so damage found by the constructor and damage found
// during extraction are reported alike. Other exceptions pass through and fail the test.
std::string refusal(const QString& Path) {
    try {
        TAbArchiveReader reader(Path);
        reader.ForEach([&](const TMultiNode& N, int) {
            if (!N.Entry.IsFile)
                return;
            // Walk to the folder of the file and extract it.
            QStringList names;
            // Stops before the root, which has no parent and is not part of a path. Names are
            // gathered innermost first, the order SetCurrentPath takes: a file in Documents/Sub
            // gives {"Sub", "Documents"}.
            for (const TMultiNode* p = N.Parent; p && p->Parent; p = p->Parent)
                names << p->Entry.Name;
            reader.SetCurrentPath(names);
            QByteArray sink;
            QBuffer target(&sink);
            target.open(QIODevice::WriteOnly);
            reader.ExtractToStream(N.Entry.Name, target);
        });
    } catch (const ECompoundFileError& E) {
        return E.what();
    }
    return "read";
}

class ArchiveTest : public ::testing::Test {
protected:
    // The framework makes a new fixture for each test, so no test sees another's files.
    QTemporaryDir dir;
    QString path(const QString& Name) const { return dir.filePath(Name); }
};

TEST_F(ArchiveTest, NewArchiveHasTheFixedLayout) {
    const QString file = path("new.bkp");
    { TAbCompoundFile archive(file, ArchiveBlockSize, ArchiveLabel); }
    const QByteArray bytes = readAll(file);
    // Three blocks of 65536: the header, the directory and the block table.
    ASSERT_EQ(bytes.size(), 196608);
    EXPECT_EQ(bytes.left(15), QByteArray("AbCompoundFile\0", 15));
    // The signature's 14 characters are padded with zeros up to offset 40, where the label starts.
    EXPECT_EQ(bytes.mid(14, 26), QByteArray(26, '\0'));
    EXPECT_EQ(bytes.mid(40, 4), QByteArray("Job\0", 4));
    // The block size, 65536, as a little-endian integer. The damage cases below overwrite this
    // same field.
    EXPECT_EQ(bytes.mid(80, 4), QByteArray("\x00\x00\x01\x00", 4));
    EXPECT_EQ(bytes.mid(84, 4), QByteArray("3.1\0", 4));
    EXPECT_EQ(bytes.at(88), 0);
    EXPECT_EQ(bytes.mid(89, 65536 - 89), QByteArray(65536 - 89, '\0'));
    // The root record, then nothing.
    const qsizetype dir1 = 65536;
    EXPECT_EQ(bytes.mid(dir1, 4), QByteArray("Job\0", 4));
    // A record takes 64 bytes: the name in the first 28, then the entry's number and its parent's.
    // The root is number 1 and has parent -1.
    EXPECT_EQ(intAt(bytes, dir1 + 28), 1);
    EXPECT_EQ(intAt(bytes, dir1 + 32), -1);
    EXPECT_EQ(intAt(bytes, dir1 + 36), 0);
    EXPECT_EQ(intAt(bytes, dir1 + 40), 16);
    // The first block of the entry's data; the root has none and holds -2. The sizes at 56 and 60,
    // original and stored, are 0 for the same reason.
    EXPECT_EQ(intAt(bytes, dir1 + 44), -2);
    EXPECT_EQ(intAt(bytes, dir1 + 56), 0);
    EXPECT_EQ(intAt(bytes, dir1 + 60), 0);
    EXPECT_EQ(bytes.mid(dir1 + 64, 65536 - 64), QByteArray(65536 - 64, '\0'));
    // The table: 16384 entries, the three first blocks ending their chains.
    const qsizetype tab = 2 * 65536;
    // One 4-byte entry per block, so 65536 / 4 = 16384 in a table block. ASSERT stops at the first
    // wrong entry instead of reporting thousands.
    for (int i = 0; i < 16384; ++i)
        ASSERT_EQ(intAt(bytes, tab + i * 4), i < 3 ? -1 : -2) << i;

    TAbArchiveReader reader(file);
    EXPECT_EQ(reader.VolumeLabel(), "Job");
    EXPECT_EQ(reader.Root->Entry.Name, "Job");
    EXPECT_TRUE(reader.Root->Children.empty());
}

TEST_F(ArchiveTest, NamesAreCutAndDuplicatesStoreNothing) {
    const QString file = path("names.bkp");
    const QString longName = "A_name_of_exactly_28_chars.dct"; // 30 characters
    {
        TMrvCompoundFile archive(file, ArchiveBlockSize, ArchiveLabel);
        archive.AddFolder("Documents");
        archive.SetCurrentPath({"Documents"});
        addBytes(archive, longName, "one");
        // Both separators are understood whatever the platform: only the part after the last one
        // becomes the entry's name.
        addBytes(archive, "C:\\Labels\\Sub\\Path.dct", "two");
        addBytes(archive, "/home/u/Unix.dct", "three");
        const QByteArray before = readAll(file);
        addBytes(archive, "path.DCT", "other bytes"); // the same name in another case
        archive.AddFolder("Documents");               // at the current folder: a new one
        archive.GoToRoot();
        archive.AddFolder("DOCUMENTS"); // held already
        // Still one: the second "Documents" went below the first, and "DOCUMENTS" matched the one
        // at the root without regard to case.
        EXPECT_EQ(archive.Root->Children.size(), 1u);
        archive.SetCurrentPath({"Documents"});
        EXPECT_EQ(archive.ListFiles(), QStringList({longName.left(28), "Path.dct", "Unix.dct"}));
        EXPECT_EQ(archive.ListFolders(), QStringList({"Documents"}));
        EXPECT_GE(readAll(file).size(), before.size());
    }
    TAbArchiveReader reader(file);
    reader.SetCurrentPath({"Documents"});
    EXPECT_EQ(extract(reader, longName.left(28)), "one");
    // The content is still "two", so adding "path.DCT" did not replace the entry that was there.
    EXPECT_EQ(extract(reader, "PATH.dct"), "two"); // looked up without regard to case
    EXPECT_EQ(extract(reader, "Unix.dct"), "three");
    // A 28-character name fills its field without terminator.
    const QByteArray bytes = readAll(file);
    const qsizetype at = bytes.indexOf(longName.left(28).toLatin1());
    ASSERT_GT(at, 0);
    // Numbers follow the order of adding: the root is 1, Documents 2 and this first file 3. A
    // terminator after the name would have shifted the field.
    EXPECT_EQ(intAt(bytes, at + 28), 3); // the entry number follows at once
    // The text matters as well as the type, so the error is caught by hand; ADD_FAILURE covers the
    // case where nothing is thrown.
    try {
        extract(reader, "Missing.dct");
        ADD_FAILURE();
    } catch (const ECompoundFileError& E) {
        EXPECT_STREQ(E.what(), "File/Directory not found");
    }
    // A missing innermost name leaves its parent current.
    reader.SetCurrentPath({"Nowhere", "Documents"});
    EXPECT_EQ(reader.Current->Entry.Name, "Documents");
}

TEST_F(ArchiveTest, AStreamOfExactlyOneBlockExtractsWhole) {
    // Random bytes do not compress: find the length whose deflate stream is one block.
    QRandomGenerator random(67);
    QByteArray data(70000, '\0');
    random.fillRange(reinterpret_cast<quint32*>(data.data()), data.size() / 4);
    qsizetype length = -1;
    // Noise grows by a few bytes when deflated, so the length sought lies just below 65536. The
    // search goes down from there and stops at the first hit.
    for (qsizetype n = 65536; n > 65000 && length < 0; --n)
        if (rawDeflate(data.left(n)).size() == 65536)
            length = n;
    ASSERT_GT(length, 0);
    const QString file = path("block.bkp");
    {
        TAbCompoundFile archive(file, ArchiveBlockSize, ArchiveLabel);
        addBytes(archive, "Block.bin", data.left(length));
        // Confirms that the archive's own stream has the length found above; otherwise the test
        // would not be at the block border at all.
        EXPECT_EQ(archive.Root->Children.begin()->second->Entry.StoredSize, 65536);
        // Header, directory and table take blocks 0 to 2, so the first file's data starts at block
        // 3.
        EXPECT_EQ(archive.Table()[3], -1); // one block, its chain ends there
    }
    TAbArchiveReader reader(file);
    EXPECT_EQ(extract(reader, "Block.bin"), data.left(length));
    // A writer that began another block as soon as one was full would leave five blocks here, not
    // four.
    EXPECT_EQ(readAll(file).size(), 4 * 65536);
}

TEST_F(ArchiveTest, TheErrorTexts) {
    const QString file = path("other.bkp");
    // As long as a new archive, so that only the signature can be the reason for the refusal. The
    // second one differs from the real signature in case alone.
    QByteArray bytes(196608, '\0');
    for (const QByteArray& signature : {QByteArray("Not a backup"), QByteArray("abcompoundfile")}) {
        bytes.replace(0, signature.size(), signature);
        writeAll(file, bytes);
        EXPECT_EQ(refusal(file), "Invalid compound file") << signature.constData();
    }
    // Shorter than the signature itself: the reader must refuse it without comparing beyond the
    // end.
    writeAll(file, "Ab");
    EXPECT_EQ(refusal(file), "Invalid compound file");
}

// Python's reader of the layout lists what we wrote and finds every chain sound; Free Pascal
// inflates the stored data.
TEST_F(ArchiveTest, PeersReadOurArchives) {
    REQUIRE_PEER("/usr/bin/python3");
    const QString file = path("peer.bkp");
    QRandomGenerator random(5);
    // Noise hardly compresses, so 300000 bytes need a chain of five 65536-byte blocks, while the
    // text of the same length shrinks into one.
    QByteArray big(300000, '\0');
    random.fillRange(reinterpret_cast<quint32*>(big.data()), big.size() / 4);
    const QByteArray text = QByteArray("label ").repeated(50000);
    {
        TMrvCompoundFile archive(file, ArchiveBlockSize, ArchiveLabel);
        archive.AddFolder("Documents");
        archive.SetCurrentPath({"Documents"});
        archive.AddFolder("home");
        // The path is given innermost first: this is Documents/home, as the peer's listing spells
        // it below.
        archive.SetCurrentPath({"home", "Documents"});
        addBytes(archive, "Big.bin", big);
        addBytes(archive, "Text.dct", text);
        addBytes(archive, "Empty.dct", {});
        archive.GoToRoot();
        archive.AddFolder("Images");
        archive.SetCurrentPath({"Images"});
        for (int i = 0; i < 20; ++i)
            addBytes(archive, QString("F%1.bmp").arg(i), QByteArray(70000, char('a' + i)));
    }
    // Small blocks: a table and a directory that outgrow their first block.
    const QString small = path("small.bkp");
    {
        // A 512-byte block holds 128 table entries or 8 directory records. Forty files of 7000
        // noise bytes take at least 14 blocks each, 560 in all, so the table needs five blocks;
        // the 41 records with the root need six.
        TAbCompoundFile archive(small, 512, ArchiveLabel);
        for (int i = 0; i < 40; ++i)
            addBytes(archive, QString("Noise%1.bin").arg(i), big.mid(i * 7000, 7000));
        EXPECT_GT(archive.Table().size(), 512u);
    }
    const ProgramRunText smallCheck = runPeer({"check", small});
    EXPECT_TRUE(smallCheck.ok) << smallCheck.err.toStdString();
    const ProgramRunText smallList = runPeer({"list", small});
    EXPECT_TRUE(smallList.out.contains("F Noise39.bin 7000 " + sha1(big.mid(39 * 7000, 7000))));
    const ProgramRunText check = runPeer({"check", file});
    EXPECT_TRUE(check.ok) << check.err.toStdString();
    const ProgramRunText list = runPeer({"list", file});
    ASSERT_TRUE(list.ok) << list.err.toStdString();
    EXPECT_TRUE(list.out.contains("L Job 65536\n"));
    EXPECT_TRUE(list.out.contains("F Documents/home/Big.bin 300000 " + sha1(big) + "\n"));
    EXPECT_TRUE(list.out.contains("F Documents/home/Text.dct 300000 " + sha1(text) + "\n"));
    EXPECT_TRUE(list.out.contains("F Documents/home/Empty.dct 0 " + sha1({}) + "\n"));
    EXPECT_TRUE(list.out.contains("D Images\n"));
    // The leading line break ties each match to the start of a line, so only file records directly
    // in Images are counted.
    EXPECT_EQ(list.out.count("\nF Images/F"), 20);

    // Free Pascal's TDecompressionStream, header skipped, inflates the stored bytes.
    if (fpcPeer().isEmpty()) {
        REQUIRE_PEER(false, "fpc");
    }
    const QByteArray bytes = readAll(file);
    TAbArchiveReader reader(file);
    reader.SetCurrentPath({"home", "Documents"});
    const TAbDirectoryEntry& e = reader.Current->child("Text.dct")->Entry;
    // The next step cuts one contiguous range from the file, while a chain's blocks may lie apart;
    // the stored data must therefore fit in a single block.
    ASSERT_LE(e.StoredSize, 65536);
    writeAll(path("stored.raw"), bytes.mid(qsizetype(e.FirstBlock) * 65536, e.StoredSize));
    ASSERT_TRUE(runFpcPeer({"inflate", path("stored.raw"), path("inflated")}));
    EXPECT_EQ(readAll(path("inflated")), text);
}

// An archive laid out by Python, of data Free Pascal deflated, opens and extracts here.
TEST_F(ArchiveTest, ArchivesMadeByPeersOpenHere) {
    REQUIRE_PEER("/usr/bin/python3");
    if (fpcPeer().isEmpty()) {
        REQUIRE_PEER(false, "fpc");
    }
    const QByteArray a = QByteArray("first file ").repeated(2000);
    QByteArray b(20000, '\0');
    QRandomGenerator(9).fillRange(reinterpret_cast<quint32*>(b.data()), b.size() / 4);
    writeAll(path("a"), a);
    writeAll(path("b"), b);
    ASSERT_TRUE(runFpcPeer({"deflate", path("a"), path("a.raw")}));
    ASSERT_TRUE(runFpcPeer({"deflate", path("b"), path("b.raw")}));
    // Each F line gives a name, its original size and the file with the deflated bytes. The
    // folders come first, parents before children.
    writeAll(path("layout"), QString("D Documents\nD Documents/Sub\n"
                                     "F Documents/Sub/a.dct %1 %2\nF Documents/b.bmp %3 %4\n")
                                 .arg(a.size())
                                 .arg(path("a.raw"))
                                 .arg(b.size())
                                 .arg(path("b.raw"))
                                 .toUtf8());
    const QString file = path("python.bkp");
    ASSERT_TRUE(runPeer({"build", file, path("layout")}).ok);
    const QByteArray before = readAll(file);
    TAbArchiveReader reader(file);
    // Not the 65536 our own archives use, so this shows that the reader takes the block size from
    // the header.
    EXPECT_EQ(reader.BlockSize(), 4096);
    reader.SetCurrentPath({"Sub", "Documents"});
    EXPECT_EQ(extract(reader, "a.dct"), a);
    reader.SetCurrentPath({"Documents"});
    EXPECT_EQ(reader.ListFolders(), QStringList({"Sub"}));
    EXPECT_EQ(extract(reader, "b.bmp"), b);
    // Opening for a restore never writes.
    EXPECT_EQ(readAll(file), before);
}

// Each damage is refused at once, with the same clear message, and never loops.
TEST_F(ArchiveTest, DamagedArchivesAreRefused) {
    const QString good = path("good.bkp");
    {
        TAbCompoundFile archive(good, 4096, ArchiveLabel);
        addBytes(archive, "File.dct", QByteArray("content ").repeated(3000));
    }
    const QByteArray bytes = readAll(good);
    // The undamaged archive has to read through first; only then does a refusal below come from
    // the damage and not from the archive itself.
    ASSERT_EQ(refusal(good), "read");
    // With 4096-byte blocks the directory is block 1 and the table block 2. The file's record is
    // the second one, 64 bytes after the root's.
    const qsizetype dir = 4096, tab = 2 * 4096, rec = dir + 64;
    // Where the file's data starts; the chain and deflate cases aim at this block.
    const int32_t first = intAt(bytes, rec + 44);
    struct Case {
        const char* what;
        std::function<void(QByteArray&)> damage;
    };
    // Entry n of the table names the block after n, so entry 2 set to 2 makes the table's own
    // chain circle. For the short chain, 9000 stored bytes would need three blocks of 4096, more
    // than this well-compressed file has. The truncated case cuts 100 bytes into the table block.
    const std::vector<Case> cases = {
        {"block size 0", [](QByteArray& b) { setIntAt(b, 80, 0); }},
        {"block size 7", [](QByteArray& b) { setIntAt(b, 80, 7); }},
        {"block size 1 GB", [](QByteArray& b) { setIntAt(b, 80, 1 << 30); }},
        {"table chain loops", [&](QByteArray& b) { setIntAt(b, tab + 2 * 4, 2); }},
        {"table chain leaves the file", [&](QByteArray& b) { setIntAt(b, tab + 2 * 4, 999999); }},
        {"directory chain loops", [&](QByteArray& b) { setIntAt(b, tab + 1 * 4, 1); }},
        {"file chain loops", [&](QByteArray& b) { setIntAt(b, tab + first * 4, first); }},
        {"huge stored size", [&](QByteArray& b) { setIntAt(b, rec + 60, 0x7fffffff); }},
        {"negative size", [&](QByteArray& b) { setIntAt(b, rec + 56, -5); }},
        {"size smaller than the data", [&](QByteArray& b) { setIntAt(b, rec + 56, 10); }},
        {"size larger than the data", [&](QByteArray& b) { setIntAt(b, rec + 56, 1 << 30); }},
        {"file chain shorter than stored", [&](QByteArray& b) { setIntAt(b, rec + 60, 9000); }},
        {"corrupt deflate data",
         [&](QByteArray& b) { b.replace(qsizetype(first) * 4096, 16, QByteArray(16, '\xff')); }},
        {"truncated", [](QByteArray& b) { b.truncate(2 * 4096 + 100); }},
        {"no root", [&](QByteArray& b) { b[dir] = 0; }},
    };
    for (const Case& c : cases) {
        // Every case starts from the good bytes, so one damage does not carry over into the next.
        QByteArray damaged = bytes;
        c.damage(damaged);
        writeAll(path("bad.bkp"), damaged);
        EXPECT_EQ(refusal(path("bad.bkp")), DamagedCompoundFile) << c.what;
        // Opening for reading must leave even a damaged archive as it was, byte for byte.
        EXPECT_EQ(readAll(path("bad.bkp")), damaged) << c.what << ": reading changed the file";
    }
}

// A source whose size, as asked when it was opened, is not what it yields: a file another
// program shortens or lengthens while the backup reads it.
class TChangingSource : public QIODevice {
public:
    TChangingSource(const QByteArray& Yields, qint64 Claims) : m_yields(Yields), m_claims(Claims) {
        // Unbuffered, so that QIODevice does not read ahead and each read reaches readData at the
        // position m_at keeps.
        open(QIODevice::ReadOnly | QIODevice::Unbuffered);
    }
    qint64 size() const override { return m_claims; }
    bool seek(qint64 Pos) override {
        // The own position moves together with the base class's; without this a source rewound
        // after a first read would go on from the old place.
        m_at = Pos;
        return QIODevice::seek(Pos);
    }

protected:
    qint64 readData(char* Data, qint64 Max) override {
        // Once the data is used up this gives 0 bytes, not an error, even while size() still
        // promises more. The lower bound of 0 covers a seek beyond the data, where the difference
        // is negative.
        const qint64 n = std::max<qint64>(0, std::min<qint64>(Max, m_yields.size() - m_at));
        std::memcpy(Data, m_yields.constData() + m_at, size_t(n));
        m_at += n;
        return n;
    }
    qint64 writeData(const char*, qint64) override { return -1; }

private:
    QByteArray m_yields;
    qint64 m_claims;
    qint64 m_at = 0;
};

// The record holds what was read, as far as the size the source had when it was opened: the
// entry extracts here and the peers read it at its recorded length.
TEST_F(ArchiveTest, AFileRecordsTheBytesRead) {
    REQUIRE_PEER("/usr/bin/python3");
    if (fpcPeer().isEmpty()) {
        REQUIRE_PEER(false, "fpc");
    }
    QByteArray bytes(150000, '\0');
    QRandomGenerator(81).fillRange(reinterpret_cast<quint32*>(bytes.data()), bytes.size() / 4);
    struct Case {
        const char* what;
        qsizetype yields;
        qint64 claims;
        qsizetype recorded;
    };
    for (const Case& c :
         {Case{"shrank while read", 50000, 100000, 50000},
          Case{"grew while read", 150000, 100000, 100000}, Case{"emptied", 0, 100000, 0}}) {
        const QString file = path("changing.bkp");
        // The smaller of yields and claims: a source that shrank ends early, and one that grew is
        // cut at the size claimed.
        const QByteArray expected = bytes.left(c.recorded);
        {
            TAbCompoundFile archive(file, ArchiveBlockSize, ArchiveLabel);
            TChangingSource source(bytes.left(c.yields), c.claims);
            // The size is asked once and handed over as the limit, as for a real file that changes
            // after it was opened.
            ASSERT_TRUE(archive.AddFile("Data.db", source, int32_t(source.size())));
        }
        TAbArchiveReader reader(file);
        const TAbDirectoryEntry& e = reader.Root->Children.begin()->second->Entry;
        EXPECT_EQ(e.Size, c.recorded) << c.what;
        EXPECT_EQ(extract(reader, "Data.db"), expected) << c.what;
        const ProgramRunText list = runPeer({"list", file});
        EXPECT_TRUE(
            list.out.contains(QString("F Data.db %1 %2\n").arg(c.recorded).arg(sha1(expected))))
            << c.what << list.err.toStdString();
        // 100000 bytes of noise fill more than one block. The range can still be cut out in one
        // piece because the archive's only file has its blocks in a row.
        writeAll(path("stored.raw"),
                 readAll(file).mid(qsizetype(e.FirstBlock) * 65536, e.StoredSize));
        ASSERT_TRUE(runFpcPeer({"inflate", path("stored.raw"), path("inflated")})) << c.what;
        EXPECT_EQ(readAll(path("inflated")), expected) << c.what;
    }
}

// The path a restore makes of a folder, "/" and its names below the category, is counted in
// the bytes of the file system's names; beyond 4096 no restore could make it.
TEST_F(ArchiveTest, AFolderPathBeyondWhatARestoreCanMakeIsRefused) {
    // Only names below the category count, so "Documents" adds nothing to the 256 * 16 = 4096
    // bytes.
    const QString level = QString(15, 'n'); // "/" and 15 bytes: 256 levels make 4096
    struct Case {
        const char* what;
        QString last;
        bool opens;
    };
    // The last case has 15 characters like the first, but U+00E9 takes two bytes in UTF-8, which
    // makes 4097. A check that counted characters would let it through.
    for (const Case& c :
         {Case{"4096 bytes", level, true}, Case{"4097 bytes", level + 'n', false},
          Case{"15 characters, one of two bytes", QString(14, 'n') + QChar(0xe9), false}}) {
        const QString file = path("deep.bkp");
        {
            TMrvCompoundFile archive(file, 4096, ArchiveLabel);
            archive.AddFolder("Documents");
            // Steps down one level through the node itself; SetCurrentPath would need the whole
            // list of names again at every level.
            archive.Current = archive.Current->child("Documents");
            for (int i = 0; i < 256; ++i) {
                // Only the innermost folder differs between the cases. No name is longer than 16
                // characters, so the cut at 28 does not shorten the path.
                const QString name = i == 255 ? c.last : level;
                archive.AddFolder(name);
                archive.Current = archive.Current->child(name);
            }
        }
        // The archive holds folders but no files, so there is nothing to extract and a refusal can
        // only come from opening it or walking its tree.
        EXPECT_EQ(refusal(file), c.opens ? "read" : DamagedCompoundFile) << c.what;
    }
}

} // namespace

// Compound files exchanged with independent implementations: olefile (Python) and libgsf.

#include "platform/storage/Storage.h"

#include "CfbTestUtil.h"
#include "platform/testing/CompoundFilePeers.h"
#include "platform/testing/Files.h"
#include "platform/testing/Peer.h"

#include <QCryptographicHash>
#include <QDir>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <cstring>
#include <map>

using namespace vantu::storage;
using cfbtest::pattern;
using namespace vantu::testing;

namespace {

// "path<TAB>size<TAB>sha1" for every stream, "path/" for every storage, sorted.
const char* kOlefileListing = R"(
import hashlib, sys, olefile
ole = olefile.OleFileIO(sys.argv[1])
out = []
for parts in ole.listdir(streams=True, storages=True):
    name = '/'.join(parts)
    if ole.get_type(parts) == olefile.STGTY_STORAGE:
        out.append(name + '/')
    else:
        data = ole.openstream(parts).read()
        out.append('%s\t%d\t%s' % (name, len(data), hashlib.sha1(data).hexdigest()))
print('\n'.join(sorted(out)))
)";

using Tree = std::map<QString, QByteArray>; // "a/b" -> content; storages end with "/"

// Gives a tree the same text the olefile script prints, so both sides compare as plain strings.
// Contents enter as size and SHA-1, which keeps a failure message short even for a stream of
// megabytes.
QString listing(const Tree& tree) {
    QStringList lines;
    for (const auto& [name, data] : tree) {
        if (name.endsWith('/'))
            lines << name;
        else
            lines << QStringLiteral("%1\t%2\t%3")
                         .arg(name)
                         .arg(data.size())
                         .arg(QString::fromLatin1(
                             QCryptographicHash::hash(data, QCryptographicHash::Sha1).toHex()));
    }
    // The script also sorts finished lines rather than names, so the order agrees for the ASCII
    // names used here.
    lines.sort();
    return lines.join('\n');
}

// Walks depth first; prefix is empty at the root and otherwise ends with "/". A storage gets its
// own entry before its children, so an empty one still shows in the result.
void collect(Storage& s, const QString& prefix, Tree& out) {
    for (const auto& e : s.elements()) {
        if (e.isStorage) {
            out[prefix + e.name + "/"] = {};
            collect(*s.openStorage(e.name), prefix + e.name + "/", out);
        } else {
            auto stream = s.openStream(e.name, Access::ReadOnly);
            QByteArray data(qsizetype(stream->size()), '\0');
            stream->read(data.data(), size_t(data.size()));
            out[prefix + e.name] = data;
        }
    }
}

Tree readWithOurs(const QString& file) {
    Tree t;
    // The opened root is a temporary that lives until the end of this statement, so the file is
    // released before the tree is returned and a caller can open it for writing.
    collect(*Storage::open(file, Access::ReadOnly), {}, t);
    return t;
}

// Each entry is walked down from the root, making parents as needed: "Pictures/Nested/Deep" passes
// through Pictures and Nested, then writes Deep. Names need at least one part that is not empty.
void writeWithOurs(const QString& file, const Tree& tree) {
    auto root = Storage::create(file);
    for (const auto& [name, data] : tree) {
        // Skipping empty parts drops the one after a trailing slash, so "Pictures/Nested/" has the
        // leaf Nested, not an empty name.
        QStringList parts = name.split('/', Qt::SkipEmptyParts);
        std::shared_ptr<Storage> s = root;
        const QString leaf = parts.takeLast();
        for (const QString& p : parts)
            s = s->contains(p) ? s->openStorage(p) : s->createStorage(p);
        if (name.endsWith('/'))
            s->contains(leaf) ? s->openStorage(leaf) : s->createStorage(leaf);
        else
            s->createStream(leaf)->write(data.constData(), size_t(data.size()));
    }
    // Nothing is on disk under this name until the commit, so a peer program can run only after
    // it.
    root->commit();
}

// Copies four bytes in host order, which matches the little-endian header on a little-endian
// machine. A file too short for the field gives 0, which fails the checks made on it.
uint32_t headerField(const QString& file, int offset) {
    const QByteArray b = vantu::testing::fileBytes(file);
    uint32_t v = 0;
    if (b.size() >= offset + 4)
        std::memcpy(&v, b.constData() + offset, 4);
    return v;
}

// More than 109 FAT sectors (128 sectors of 512 bytes each) need DIFAT sectors.
constexpr qsizetype kDifatSize = 7'400'000;

// 4095 and 4096 bytes lie on either side of the mini-stream cutoff: the first goes into 64-byte
// mini sectors, the second into ordinary ones. Separate seeds make swapped contents visible.
Tree sampleTree(bool withDifat) {
    Tree t{{"Document", pattern(100, 1)},
           {"FormatData", pattern(4095, 2)},
           {"GraphicObjects", pattern(4096, 3)},
           {"Empty", {}},
           {"Pictures/", {}},
           {"Pictures/One", pattern(20000, 4)},
           {"Pictures/Two", pattern(64, 5)},
           {"Pictures/Nested/", {}},
           {"Pictures/Nested/Deep", pattern(700, 6)}};
    // 109 FAT sectors map 109 * 128 * 512 = 7,143,424 bytes, so this stream alone goes past what
    // the header can list.
    if (withDifat)
        t["Large"] = pattern(kDifatSize, 7);
    return t;
}

class PeerTest : public ::testing::Test {
protected:
    QString path(const QString& name) const { return m_dir.filePath(name); }
    QTemporaryDir m_dir;
};

TEST_F(PeerTest, OurFilesReadByOlefile) {
    REQUIRE_PEER(olefileAvailable(), "python3-olefile");
    // The second round writes over the first round's file, so it also covers creating a storage
    // where one exists.
    for (bool difat : {false, true}) {
        const Tree tree = sampleTree(difat);
        writeWithOurs(path("ours.cfb"), tree);
        if (difat) {
            // Offset 72 holds the number of DIFAT sectors. Without this check the large case could
            // pass without testing them.
            ASSERT_GT(headerField(path("ours.cfb"), 72), 0u) << "the file needs DIFAT sectors";
        }
        const auto r = runOlefile(kOlefileListing, {path("ours.cfb")});
        ASSERT_EQ(r.exitCode, 0);
        EXPECT_EQ(QString::fromUtf8(r.out).trimmed(), listing(tree));
    }
}

TEST_F(PeerTest, OurFilesListedAndReadByGsf) {
    REQUIRE_PEER("gsf");
    const Tree tree = sampleTree(false);
    writeWithOurs(path("ours.cfb"), tree);
    const auto list = runProgram(gsfProgram(), {"list", path("ours.cfb")});
    ASSERT_EQ(list.exitCode, 0);
    // Lines look like "f  <date>  <size> <path>" or "d  <size> <path>".
    std::map<QString, qint64> sizes;
    for (const QByteArray& line : list.out.split('\n')) {
        // Size and path are taken from the end of the line, so the number of fields in the date
        // does not matter. This relies on sample names without spaces.
        const QStringList f = QString::fromUtf8(line).split(' ', Qt::SkipEmptyParts);
        if (f.size() >= 3 && f[0] == "f")
            sizes[f.last()] = f[f.size() - 2].toLongLong();
    }
    for (const auto& [name, data] : tree) {
        if (name.endsWith('/'))
            continue;
        EXPECT_EQ(sizes[name], data.size()) << name.toStdString();
        const auto cat = runProgram(gsfProgram(), {"cat", path("ours.cfb"), name});
        EXPECT_EQ(cat.out, data) << name.toStdString();
    }
}

TEST_F(PeerTest, GsfFilesReadByOurs) {
    REQUIRE_PEER("gsf");
    // gsf builds a compound file from a folder tree; its folder becomes the top storage.
    Tree tree = sampleTree(true);
    tree.erase("Empty"); // an empty file is not added as a stream by every gsf version
    const QString src = path("src");
    for (const auto& [name, data] : tree) {
        if (name.endsWith('/'))
            QDir().mkpath(src + "/" + name);
        else {
            // "Document" comes first in the map and lies directly in src, which does not exist
            // until this call makes it.
            QDir().mkpath(QFileInfo(src + "/" + name).absolutePath());
            vantu::testing::writeFile(src + "/" + name, data);
        }
    }
    const auto made = runProgram(gsfProgram(), {"createole", path("peer.cfb"), src});
    ASSERT_EQ(made.exitCode, 0);
    // Offset 44 holds the number of FAT sectors, of which the header itself can list 109.
    ASSERT_GT(headerField(path("peer.cfb"), 44), 109u) << "the file needs DIFAT sectors";

    Tree expected{{"src/", {}}};
    for (const auto& [name, data] : tree)
        expected["src/" + name] = data;
    EXPECT_EQ(listing(readWithOurs(path("peer.cfb"))), listing(expected));
}

TEST_F(PeerTest, Version4FilesReadByOurs) {
    const QByteArray small = pattern(1000, 11), large = pattern(10000, 12);
    vantu::testing::writeFile(path("v4.cfb"), cfbtest::version4File(small, large));
    const Tree expected{{"Small", small}, {"LargeOne", large}};
    // The hand-made file is checked by the independent reader first.
    if (peerReady(olefileAvailable(), "python3-olefile")) {
        // Only this cross-check depends on olefile; the rest of the test runs without it.
        const auto r = runOlefile(kOlefileListing, {path("v4.cfb")});
        ASSERT_EQ(r.exitCode, 0);
        EXPECT_EQ(QString::fromUtf8(r.out).trimmed(), listing(expected));
    }
    EXPECT_EQ(listing(readWithOurs(path("v4.cfb"))), listing(expected));

    // Written back, it becomes a version-3 file with the same content.
    {
        // The inner scope closes the writer, which holds the file alone, before the file is read
        // again below.
        auto root = Storage::open(path("v4.cfb"), Access::ReadWrite);
        root->createStream("Added")->write("abc", 3);
        root->commit();
    }
    // The major version is the 16-bit field at offset 26. The four bytes read also take in the
    // byte-order mark, giving 0xFFFE0003 for version 3, so the mask keeps the low half.
    EXPECT_EQ(headerField(path("v4.cfb"), 26) & 0xFFFF, 3u);
    Tree after = expected;
    after["Added"] = "abc";
    EXPECT_EQ(listing(readWithOurs(path("v4.cfb"))), listing(after));
}

} // namespace

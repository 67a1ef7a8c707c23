#include "platform/storage/CompoundFormat.h"

#include "platform/storage/EStorageError.h"

#include <algorithm>
#include <cstring>

namespace vantu::storage {

namespace {

constexpr uint8_t kSignature[8] = {0xD0, 0xCF, 0x11, 0xE0, 0xA1, 0xB1, 0x1A, 0xE1};
constexpr uint32_t kDifSect = 0xFFFFFFFC;
constexpr uint32_t kFatSect = 0xFFFFFFFD;
constexpr uint32_t kEndOfChain = 0xFFFFFFFE;
constexpr uint32_t kFreeSect = 0xFFFFFFFF;
constexpr uint32_t kNoStream = 0xFFFFFFFF;
constexpr uint32_t kMiniCutoff = 4096;
constexpr uint32_t kMiniSectorSize = 64;
constexpr uint32_t kHeaderDifatEntries = 109;
constexpr uint32_t kDirEntrySize = 128;

enum : uint8_t { kTypeUnused = 0, kTypeStorage = 1, kTypeStream = 2, kTypeRoot = 5 };
enum : uint8_t { kRed = 0, kBlack = 1 };

[[noreturn]] void invalid(const char* what) {
    throw EStorageError(EStorageError::Kind::Invalid,
                        std::string("Not a valid compound file: ") + what);
}

uint16_t get16(const uint8_t* p) {
    return uint16_t(p[0] | (p[1] << 8));
}
uint32_t get32(const uint8_t* p) {
    return uint32_t(p[0]) | (uint32_t(p[1]) << 8) | (uint32_t(p[2]) << 16) | (uint32_t(p[3]) << 24);
}
uint64_t get64(const uint8_t* p) {
    return uint64_t(get32(p)) | (uint64_t(get32(p + 4)) << 32);
}
void put16(uint8_t* p, uint16_t v) {
    p[0] = uint8_t(v);
    p[1] = uint8_t(v >> 8);
}
void put32(uint8_t* p, uint32_t v) {
    for (int i = 0; i < 4; ++i)
        p[i] = uint8_t(v >> (8 * i));
}
void put64(uint8_t* p, uint64_t v) {
    put32(p, uint32_t(v));
    put32(p + 4, uint32_t(v >> 32));
}

// Names are compared on every lookup of a stream; most are ASCII, folded here without a call.
char16_t upperUnit(char16_t c) {
    if (c < 0x80)
        return c >= u'a' && c <= u'z' ? char16_t(c - (u'a' - u'A')) : c;
    return QChar(c).toUpper().unicode();
}

// Reads sectors and chains of one file image, checking every index against the image.
class Reader {
public:
    explicit Reader(const QByteArray& image)
        : m_data(reinterpret_cast<const uint8_t*>(image.constData())), m_size(image.size()) {}

    void readHeader() {
        if (m_size < 512)
            invalid("file shorter than its header");
        if (std::memcmp(m_data, kSignature, 8) != 0)
            invalid("signature missing");
        const uint16_t major = get16(m_data + 26);
        if (get16(m_data + 28) != 0xFFFE)
            invalid("byte order mark");
        const uint16_t shift = get16(m_data + 30);
        if (!((major == 3 && shift == 9) || (major == 4 && shift == 12)))
            invalid("version or sector size");
        if (get16(m_data + 32) != 6)
            invalid("mini sector size");
        if (get32(m_data + 56) != kMiniCutoff)
            invalid("mini stream cutoff");
        m_sectorSize = 1u << shift;
        m_major = major;
        if (m_size < m_sectorSize)
            invalid("file shorter than its header sector");
        m_sectorCount = (m_size - m_sectorSize) / m_sectorSize;
        m_fatSectorCount = get32(m_data + 44);
        m_firstDirSector = get32(m_data + 48);
        m_firstMiniFatSector = get32(m_data + 60);
        m_firstDifatSector = get32(m_data + 68);
        m_difatSectorCount = get32(m_data + 72);
    }

    void readFat() {
        if (m_fatSectorCount > m_sectorCount)
            invalid("FAT sector count");
        std::vector<uint32_t> fatSectors;
        fatSectors.reserve(m_fatSectorCount);
        for (uint32_t i = 0; i < kHeaderDifatEntries && fatSectors.size() < m_fatSectorCount; ++i)
            fatSectors.push_back(get32(m_data + 76 + 4 * i));
        const uint32_t perDifat = m_sectorSize / 4 - 1;
        uint32_t difat = m_firstDifatSector;
        std::vector<bool> seen(m_sectorCount, false);
        for (uint32_t n = 0; fatSectors.size() < m_fatSectorCount; ++n) {
            if (n >= m_difatSectorCount || difat >= m_sectorCount || seen[difat])
                invalid("DIFAT chain");
            seen[difat] = true;
            const uint8_t* p = sector(difat);
            for (uint32_t i = 0; i < perDifat && fatSectors.size() < m_fatSectorCount; ++i)
                fatSectors.push_back(get32(p + 4 * i));
            difat = get32(p + 4 * perDifat);
        }
        const uint32_t perSector = m_sectorSize / 4;
        m_fat.reserve(size_t(m_fatSectorCount) * perSector);
        for (uint32_t s : fatSectors) {
            if (s >= m_sectorCount)
                invalid("FAT sector outside the file");
            const uint8_t* p = sector(s);
            for (uint32_t i = 0; i < perSector; ++i)
                m_fat.push_back(get32(p + 4 * i));
        }
    }

    // The sectors of a chain; a chain that loops, leaves the file or breaks is an error.
    std::vector<uint32_t> chain(uint32_t start) const {
        std::vector<uint32_t> out;
        uint32_t s = start;
        while (s != kEndOfChain) {
            if (s >= m_sectorCount || s >= m_fat.size() || out.size() >= m_sectorCount)
                invalid("sector chain");
            out.push_back(s);
            s = m_fat[s];
        }
        return out;
    }

    QByteArray chainBytes(uint32_t start, uint64_t size) const {
        const auto sectors = chain(start);
        if (uint64_t(sectors.size()) * m_sectorSize < size)
            invalid("stream longer than its chain");
        QByteArray out;
        out.resize(qsizetype(size));
        uint64_t done = 0;
        for (uint32_t s : sectors) {
            if (done >= size)
                break;
            const uint64_t n = std::min<uint64_t>(m_sectorSize, size - done);
            std::memcpy(out.data() + done, sector(s), n);
            done += n;
        }
        return out;
    }

    const uint8_t* sector(uint32_t s) const { return m_data + uint64_t(s + 1) * m_sectorSize; }

    uint32_t m_sectorSize = 512;
    uint16_t m_major = 3;
    uint64_t m_sectorCount = 0;
    uint32_t m_fatSectorCount = 0;
    uint32_t m_firstDirSector = 0;
    uint32_t m_firstMiniFatSector = 0;
    uint32_t m_firstDifatSector = 0;
    uint32_t m_difatSectorCount = 0;
    std::vector<uint32_t> m_fat;

private:
    const uint8_t* m_data;
    uint64_t m_size;
};

struct DirEntry {
    QString name;
    uint8_t type = kTypeUnused;
    uint32_t left = kNoStream, right = kNoStream, child = kNoStream;
    std::array<uint8_t, 16> clsid{};
    uint32_t stateBits = 0;
    uint64_t created = 0, modified = 0;
    uint32_t start = kEndOfChain;
    uint64_t size = 0;
};

DirEntry decodeEntry(const uint8_t* p, uint16_t major) {
    DirEntry e;
    e.type = p[66];
    if (e.type == kTypeUnused)
        return e;
    const uint16_t nameBytes = get16(p + 64);
    if (nameBytes < 2 || nameBytes > 64 || nameBytes % 2 != 0)
        invalid("element name length");
    for (int i = 0; i < nameBytes / 2 - 1; ++i)
        e.name.append(QChar(char16_t(get16(p + 2 * i))));
    e.left = get32(p + 68);
    e.right = get32(p + 72);
    e.child = get32(p + 76);
    std::memcpy(e.clsid.data(), p + 80, 16);
    e.stateBits = get32(p + 96);
    e.created = get64(p + 100);
    e.modified = get64(p + 108);
    e.start = get32(p + 116);
    e.size = major == 3 ? get32(p + 120) : get64(p + 120);
    return e;
}

} // namespace

int compareElementNames(const QString& a, const QString& b) {
    if (a.size() != b.size())
        return a.size() < b.size() ? -1 : 1;
    for (qsizetype i = 0; i < a.size(); ++i) {
        const char16_t x = upperUnit(a[i].unicode()), y = upperUnit(b[i].unicode());
        if (x != y)
            return x < y ? -1 : 1;
    }
    return 0;
}

bool sameElementName(const QString& a, const QString& b) {
    return compareElementNames(a, b) == 0;
}

namespace {

// The name as the format compares it: every unit upper-cased.
QString foldedName(const QString& name) {
    QString folded(name.size(), Qt::Uninitialized);
    char16_t* out = reinterpret_cast<char16_t*>(folded.data());
    for (qsizetype i = 0; i < name.size(); ++i)
        out[i] = upperUnit(name[i].unicode());
    return folded;
}

} // namespace

std::shared_ptr<Element> Element::findChild(const QString& childName) const {
    return m_byName.value(foldedName(childName));
}

void Element::addChild(std::shared_ptr<Element> child) {
    m_byName.insert(foldedName(child->name), child);
    children.push_back(std::move(child));
}

void Element::removeChild(const std::shared_ptr<Element>& child) {
    const auto at = std::find(children.begin(), children.end(), child);
    if (at == children.end())
        return;
    const auto found = m_byName.constFind(foldedName(child->name));
    if (found != m_byName.cend() && *found == child)
        m_byName.erase(found);
    children.erase(at);
}

void Element::clearChildren() {
    m_byName.clear();
    children.clear();
}

void Element::renameChild(const std::shared_ptr<Element>& child, const QString& newName) {
    const auto found = m_byName.constFind(foldedName(child->name));
    if (found != m_byName.cend() && *found == child)
        m_byName.erase(found);
    child->name = newName;
    m_byName.insert(foldedName(newName), child);
}

std::shared_ptr<Element> parseCompoundFile(const QByteArray& image) {
    Reader r(image);
    r.readHeader();
    r.readFat();

    const auto dirSectors = r.chain(r.m_firstDirSector);
    std::vector<DirEntry> entries;
    const uint32_t perSector = r.m_sectorSize / kDirEntrySize;
    entries.reserve(dirSectors.size() * perSector);
    for (uint32_t s : dirSectors)
        for (uint32_t i = 0; i < perSector; ++i)
            entries.push_back(decodeEntry(r.sector(s) + i * kDirEntrySize, r.m_major));
    if (entries.empty() || entries[0].type != kTypeRoot)
        invalid("root entry");

    const DirEntry& rootEntry = entries[0];
    QByteArray miniStream;
    if (rootEntry.size > 0)
        miniStream = r.chainBytes(rootEntry.start, rootEntry.size);
    std::vector<uint32_t> miniFat;
    if (r.m_firstMiniFatSector != kEndOfChain) {
        for (uint32_t s : r.chain(r.m_firstMiniFatSector))
            for (uint32_t i = 0; i < r.m_sectorSize / 4; ++i)
                miniFat.push_back(get32(r.sector(s) + 4 * i));
    }
    const auto miniBytes = [&](uint32_t start, uint64_t size) {
        QByteArray out;
        out.reserve(qsizetype(size));
        uint32_t s = start;
        const uint64_t miniCount = uint64_t(miniStream.size()) / kMiniSectorSize;
        std::vector<bool> seen(miniCount, false);
        while (uint64_t(out.size()) < size) {
            if (s >= miniCount || s >= miniFat.size() || seen[s])
                invalid("mini sector chain");
            seen[s] = true;
            const uint64_t n = std::min<uint64_t>(kMiniSectorSize, size - out.size());
            out.append(miniStream.constData() + uint64_t(s) * kMiniSectorSize, qsizetype(n));
            s = miniFat[s];
        }
        return out;
    };

    auto root = std::make_shared<Element>();
    root->name = rootEntry.name;
    root->isStorage = true;
    root->clsid = rootEntry.clsid;
    root->stateBits = rootEntry.stateBits;
    root->created = rootEntry.created;
    root->modified = rootEntry.modified;

    // Walk the sibling trees without recursion: damaged files may hold very deep or cyclic
    // trees, and every entry may be reached at most once.
    std::vector<bool> visited(entries.size(), false);
    visited[0] = true;
    struct Pending {
        uint32_t id;
        Element* parent;
    };
    std::vector<Pending> stack;
    if (rootEntry.child != kNoStream)
        stack.push_back({rootEntry.child, root.get()});
    while (!stack.empty()) {
        const Pending p = stack.back();
        stack.pop_back();
        if (p.id >= entries.size() || visited[p.id])
            invalid("directory tree");
        visited[p.id] = true;
        const DirEntry& e = entries[p.id];
        if (e.type != kTypeStorage && e.type != kTypeStream)
            invalid("directory entry type");
        if (p.parent->findChild(e.name))
            invalid("duplicate element name");
        auto el = std::make_shared<Element>();
        el->name = e.name;
        el->isStorage = e.type == kTypeStorage;
        el->clsid = e.clsid;
        el->stateBits = e.stateBits;
        el->created = e.created;
        el->modified = e.modified;
        if (!el->isStorage && e.size > 0) {
            if (e.size > uint64_t(image.size()))
                invalid("stream size");
            el->data =
                e.size < kMiniCutoff ? miniBytes(e.start, e.size) : r.chainBytes(e.start, e.size);
        }
        p.parent->addChild(el);
        if (e.left != kNoStream)
            stack.push_back({e.left, p.parent});
        if (e.right != kNoStream)
            stack.push_back({e.right, p.parent});
        if (el->isStorage && e.child != kNoStream)
            stack.push_back({e.child, el.get()});
    }
    return root;
}

namespace {

// Layout of the file being written: each element gets a directory index; siblings form a
// balanced binary tree whose lowest level is red when it is incomplete, which satisfies the
// red-black rules of the format.
struct Writer {
    struct Out {
        const Element* el;
        uint32_t left = kNoStream, right = kNoStream, child = kNoStream;
        uint8_t color = kBlack;
        uint32_t start = kEndOfChain;
        uint64_t size = 0;
    };
    std::vector<Out> out;

    uint32_t add(const Element* el) {
        out.push_back({el});
        return uint32_t(out.size() - 1);
    }

    static int height(size_t n) {
        int h = 0;
        while (n) {
            ++h;
            n >>= 1;
        }
        return h;
    }

    uint32_t buildTree(const std::vector<uint32_t>& sorted, size_t lo, size_t hi, int depth,
                       int maxDepth) {
        if (lo >= hi)
            return kNoStream;
        const size_t mid = lo + (hi - lo) / 2;
        const uint32_t id = sorted[mid];
        out[id].color = (depth == maxDepth && depth > 0) ? kRed : kBlack;
        out[id].left = buildTree(sorted, lo, mid, depth + 1, maxDepth);
        out[id].right = buildTree(sorted, mid + 1, hi, depth + 1, maxDepth);
        return id;
    }

    void addChildren(uint32_t parentId) {
        std::vector<const Element*> kids;
        for (const auto& c : out[parentId].el->children)
            kids.push_back(c.get());
        std::sort(kids.begin(), kids.end(), [](const Element* a, const Element* b) {
            return compareElementNames(a->name, b->name) < 0;
        });
        std::vector<uint32_t> ids;
        for (const Element* k : kids)
            ids.push_back(add(k));
        out[parentId].child = buildTree(ids, 0, ids.size(), 0, height(ids.size()) - 1);
        for (uint32_t id : ids)
            if (out[id].el->isStorage)
                addChildren(id);
    }
};

constexpr uint32_t kSector = 512;

uint32_t sectorsFor(uint64_t bytes) {
    return uint32_t((bytes + kSector - 1) / kSector);
}

} // namespace

QByteArray serializeCompoundFile(const Element& root) {
    Writer w;
    w.add(&root);
    w.addChildren(0);

    // Mini stream and mini FAT for the small streams.
    QByteArray miniStream;
    std::vector<uint32_t> miniFat;
    for (auto& o : w.out) {
        if (o.el->isStorage)
            continue;
        o.size = uint64_t(o.el->data.size());
        if (o.size == 0 || o.size >= kMiniCutoff)
            continue;
        const uint32_t first = uint32_t(miniFat.size());
        const uint32_t count = uint32_t((o.size + kMiniSectorSize - 1) / kMiniSectorSize);
        for (uint32_t i = 0; i < count; ++i)
            miniFat.push_back(i + 1 < count ? first + i + 1 : kEndOfChain);
        o.start = first;
        miniStream.append(o.el->data);
        miniStream.append(QByteArray(qsizetype(count) * kMiniSectorSize - o.size, '\0'));
    }

    // Regular sectors: directory, mini FAT, mini stream, large streams, then FAT and DIFAT.
    std::vector<uint32_t> fat;
    const auto allocate = [&](uint64_t bytes) -> uint32_t {
        const uint32_t n = sectorsFor(bytes);
        if (n == 0)
            return kEndOfChain;
        const uint32_t first = uint32_t(fat.size());
        for (uint32_t i = 0; i < n; ++i)
            fat.push_back(i + 1 < n ? first + i + 1 : kEndOfChain);
        return first;
    };
    const uint32_t dirStart = allocate(uint64_t(w.out.size()) * kDirEntrySize);
    const uint32_t miniFatStart = allocate(uint64_t(miniFat.size()) * 4);
    const uint32_t miniFatSectors = sectorsFor(uint64_t(miniFat.size()) * 4);
    const uint32_t miniStreamStart = allocate(uint64_t(miniStream.size()));
    for (auto& o : w.out)
        if (!o.el->isStorage && o.size >= kMiniCutoff)
            o.start = allocate(o.size);
    w.out[0].start = miniStreamStart;
    w.out[0].size = uint64_t(miniStream.size());

    const uint32_t dataSectors = uint32_t(fat.size());
    uint32_t fatCount = 0, difatCount = 0;
    for (;;) {
        const uint32_t total = dataSectors + fatCount + difatCount;
        const uint32_t needFat = (total + 127) / 128;
        const uint32_t needDifat =
            needFat > kHeaderDifatEntries ? (needFat - kHeaderDifatEntries + 126) / 127 : 0;
        if (needFat == fatCount && needDifat == difatCount)
            break;
        fatCount = needFat;
        difatCount = needDifat;
    }
    const uint32_t fatStart = dataSectors;
    const uint32_t difatStart = dataSectors + fatCount;
    for (uint32_t i = 0; i < fatCount; ++i)
        fat.push_back(kFatSect);
    for (uint32_t i = 0; i < difatCount; ++i)
        fat.push_back(kDifSect);
    const uint32_t totalSectors = uint32_t(fat.size());
    fat.resize(size_t(fatCount) * 128, kFreeSect);

    QByteArray image(qsizetype(totalSectors + 1) * kSector, '\0');
    auto* base = reinterpret_cast<uint8_t*>(image.data());
    const auto sectorPtr = [&](uint32_t s) { return base + uint64_t(s + 1) * kSector; };

    // Header.
    std::memcpy(base, kSignature, 8);
    put16(base + 24, 0x003E);
    put16(base + 26, 3);
    put16(base + 28, 0xFFFE);
    put16(base + 30, 9);
    put16(base + 32, 6);
    put32(base + 44, fatCount);
    put32(base + 48, dirStart);
    put32(base + 56, kMiniCutoff);
    put32(base + 60, miniFatSectors ? miniFatStart : kEndOfChain);
    put32(base + 64, miniFatSectors);
    put32(base + 68, difatCount ? difatStart : kEndOfChain);
    put32(base + 72, difatCount);
    for (uint32_t i = 0; i < kHeaderDifatEntries; ++i)
        put32(base + 76 + 4 * i, i < fatCount ? fatStart + i : kFreeSect);
    for (uint32_t d = 0; d < difatCount; ++d) {
        uint8_t* p = sectorPtr(difatStart + d);
        for (uint32_t i = 0; i < 127; ++i) {
            const uint32_t f = kHeaderDifatEntries + d * 127 + i;
            put32(p + 4 * i, f < fatCount ? fatStart + f : kFreeSect);
        }
        put32(p + 4 * 127, d + 1 < difatCount ? difatStart + d + 1 : kEndOfChain);
    }
    for (uint32_t i = 0; i < fat.size(); ++i)
        put32(sectorPtr(fatStart + i / 128) + 4 * (i % 128), fat[i]);

    // Directory.
    const uint32_t dirBytes = sectorsFor(uint64_t(w.out.size()) * kDirEntrySize) * kSector;
    for (uint32_t i = 0; i < dirBytes / kDirEntrySize; ++i) {
        uint8_t* p =
            sectorPtr(dirStart + i * kDirEntrySize / kSector) + (i * kDirEntrySize) % kSector;
        put32(p + 68, kNoStream);
        put32(p + 72, kNoStream);
        put32(p + 76, kNoStream);
        if (i >= w.out.size())
            continue;
        const auto& o = w.out[i];
        const QString name = i == 0 ? QStringLiteral("Root Entry") : o.el->name;
        for (qsizetype c = 0; c < name.size() && c < 31; ++c)
            put16(p + 2 * c, name[c].unicode());
        put16(p + 64, uint16_t((std::min<qsizetype>(name.size(), 31) + 1) * 2));
        p[66] = i == 0 ? kTypeRoot : (o.el->isStorage ? kTypeStorage : kTypeStream);
        p[67] = i == 0 ? uint8_t(kBlack) : o.color;
        put32(p + 68, o.left);
        put32(p + 72, o.right);
        put32(p + 76, o.el->isStorage ? o.child : kNoStream);
        std::memcpy(p + 80, o.el->clsid.data(), 16);
        put32(p + 96, o.el->stateBits);
        if (o.el->isStorage) {
            put64(p + 100, o.el->created);
            put64(p + 108, o.el->modified);
        }
        const bool hasData = i == 0 || !o.el->isStorage;
        put32(p + 116, hasData ? o.start : 0);
        put64(p + 120, hasData ? o.size : 0);
    }

    // Contents.
    const auto writeChain = [&](uint32_t start, const char* src, uint64_t size) {
        for (uint64_t done = 0, s = start; done < size; done += kSector, ++s)
            std::memcpy(sectorPtr(uint32_t(s)), src + done,
                        std::min<uint64_t>(kSector, size - done));
    };
    for (uint32_t i = 0; i < miniFat.size(); ++i)
        put32(sectorPtr(miniFatStart + i / 128) + 4 * (i % 128), miniFat[i]);
    if (!miniStream.isEmpty())
        writeChain(miniStreamStart, miniStream.constData(), uint64_t(miniStream.size()));
    for (const auto& o : w.out)
        if (!o.el->isStorage && o.size >= kMiniCutoff)
            writeChain(o.start, o.el->data.constData(), o.size);
    // Unused mini FAT entries must read as free.
    for (uint32_t i = uint32_t(miniFat.size()); i < miniFatSectors * 128; ++i)
        put32(sectorPtr(miniFatStart + i / 128) + 4 * (i % 128), kFreeSect);
    return image;
}

} // namespace vantu::storage

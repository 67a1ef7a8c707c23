/*
 * Reads and writes compound files, which keep a tree of storages and streams in sectors linked by
 * allocation tables. parseCompoundFile checks the header, tables, directory and chains, then
 * builds Elements that fetch their bytes from the file when needed, through a shared
 * CompoundImage. writeCompoundFile settles the place of every stream first and then passes the
 * file to a sink from front to back. The WrittenFile it returns keeps the chains, and settle uses
 * them to point the elements at the new file. Damage is thrown as EStorageError of kind Invalid,
 * failed system calls on reading as kind Io.
 */
#include "platform/storage/CompoundFormat.h"

#include "platform/storage/EStorageError.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <functional>
#include <sys/stat.h>
#include <unistd.h>

namespace vantu::storage {

namespace {

constexpr uint8_t kSignature[8] = {0xD0, 0xCF, 0x11, 0xE0, 0xA1, 0xB1, 0x1A, 0xE1};
// These four values stand in allocation tables where a sector number would. chain() takes only
// kEndOfChain as an end; the others fail its range check like any number outside the file.
constexpr uint32_t kDifSect = 0xFFFFFFFC;
constexpr uint32_t kFatSect = 0xFFFFFFFD;
constexpr uint32_t kEndOfChain = 0xFFFFFFFE;
constexpr uint32_t kFreeSect = 0xFFFFFFFF;
// The same value as kFreeSect, but for directory indexes: it means no sibling or no child.
constexpr uint32_t kNoStream = 0xFFFFFFFF;
// A stream shorter than this lies in the mini stream, while one of exactly 4096 bytes has regular
// sectors. Parsing, reading and writing each decide this from the size alone, so their comparisons
// must agree.
constexpr uint32_t kMiniCutoff = 4096;
constexpr uint32_t kMiniSectorSize = 64;
// The list starts at byte 76 of the header, and 76 + 109 * 4 = 512 fills it to the end.
constexpr uint32_t kHeaderDifatEntries = 109;
constexpr uint32_t kDirEntrySize = 128;

enum : uint8_t { kTypeUnused = 0, kTypeStorage = 1, kTypeStream = 2, kTypeRoot = 5 };
enum : uint8_t { kRed = 0, kBlack = 1 };

[[noreturn]] void invalid(const char* what) {
    throw EStorageError(EStorageError::Kind::Invalid,
                        std::string("Not a valid compound file: ") + what);
}

// Takes the error number as an argument, so the caller passes errno before another call can change
// it.
[[noreturn]] void readFailed(int err) {
    throw EStorageError(EStorageError::Kind::Io,
                        std::string("Cannot read a compound file: ") + std::strerror(err));
}

// The numbers are put together byte by byte, low byte first, so neither the host's byte order nor
// the alignment of p matters: FE FF gives 0xFFFE.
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
    // Turns one unit into one unit, so folding does not change a name's length, and
    // compareElementNames may compare the lengths before the letters.
    return QChar(c).toUpper().unicode();
}

// Reads sectors and chains of one file from the file itself, a sector at a time (so that opening a
// file of many streams does not hold its image beside the elements made of it), checking every
// index against the file's size.
class Reader {
public:
    // Borrows the descriptor and does not close it. readHeader has to run before readFat, and
    // readFat before chain, as each relies on fields the one before has filled.
    Reader(int fd, uint64_t size) : m_fd(fd), m_size(size) {}

    void readHeader() {
        if (m_size < 512)
            invalid("file shorter than its header");
        // Copied out, because the buffer behind bytes() is overwritten by the next sector and
        // readFat still needs the header.
        std::memcpy(m_header.data(), bytes(0, 512), 512);
        const uint8_t* h = m_header.data();
        if (std::memcmp(h, kSignature, 8) != 0)
            invalid("signature missing");
        const uint16_t major = get16(h + 26);
        if (get16(h + 28) != 0xFFFE)
            invalid("byte order mark");
        const uint16_t shift = get16(h + 30);
        // The shift gives the sector size as a power of two: 9 is 512 bytes for version 3, 12 is
        // 4096 for version 4. Other pairs are refused, so later code may rely on one of these two
        // sizes.
        if (!((major == 3 && shift == 9) || (major == 4 && shift == 12)))
            invalid("version or sector size");
        if (get16(h + 32) != 6)
            invalid("mini sector size");
        if (get32(h + 56) != kMiniCutoff)
            invalid("mini stream cutoff");
        m_sectorSize = 1u << shift;
        m_major = major;
        if (m_size < m_sectorSize)
            invalid("file shorter than its header sector");
        // The header takes up one whole sector, also when sectors are 4096 bytes. A version 3 file
        // of 2048 bytes has (2048 - 512) / 512 = 3 sectors, numbered 0 to 2; a partial sector at
        // the end is not counted, so a chain into it is refused.
        m_sectorCount = (m_size - m_sectorSize) / m_sectorSize;
        m_fatSectorCount = get32(h + 44);
        m_firstDirSector = get32(h + 48);
        m_firstMiniFatSector = get32(h + 60);
        m_firstDifatSector = get32(h + 68);
        m_difatSectorCount = get32(h + 72);
    }

    void readFat() {
        // Checked before the reserves below, so a false count cannot ask for more memory than the
        // size of the file warrants.
        if (m_fatSectorCount > m_sectorCount)
            invalid("FAT sector count");
        std::vector<uint32_t> fatSectors;
        fatSectors.reserve(m_fatSectorCount);
        // The header lists the first 109 FAT sectors; the places of further ones stand in the
        // DIFAT sectors, read next.
        for (uint32_t i = 0; i < kHeaderDifatEntries && fatSectors.size() < m_fatSectorCount; ++i)
            fatSectors.push_back(get32(m_header.data() + 76 + 4 * i));
        // The last entry of a DIFAT sector is the number of the next one, which leaves 127 of the
        // 128 entries in a 512-byte sector for FAT sectors.
        const uint32_t perDifat = m_sectorSize / 4 - 1;
        uint32_t difat = m_firstDifatSector;
        std::vector<bool> seen(m_sectorCount, false);
        for (uint32_t n = 0; fatSectors.size() < m_fatSectorCount; ++n) {
            // Three guards on a chain read from the file: no longer than the header says, inside
            // the file, and no sector twice.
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
            // The numbers gathered above have not been checked yet, and sector() relies on its
            // callers for that.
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
            // The bound on the length catches loops: a chain longer than the number of sectors in
            // the file must have visited one twice. An end mark as the start gives an empty chain.
            if (s >= m_sectorCount || s >= m_fat.size() || out.size() >= m_sectorCount)
                invalid("sector chain");
            out.push_back(s);
            s = m_fat[s];
        }
        return out;
    }

    // The chain of a stream of `size` bytes, which must hold them.
    std::vector<uint32_t> streamChain(uint32_t start, uint64_t size) const {
        auto sectors = chain(start);
        // A chain with sectors to spare is accepted. For 5000 bytes in sectors of 512, ten are
        // needed, which hold 5120.
        if (uint64_t(sectors.size()) * m_sectorSize < size)
            invalid("stream longer than its chain");
        return sectors;
    }

    int fd() const { return m_fd; }

    // Valid until the next sector is read.
    const uint8_t* sector(uint32_t s) {
        // Sector 0 follows the header sector, hence the one added: with 512 bytes it starts at
        // offset 512. The callers have checked s against m_sectorCount.
        return bytes(uint64_t(s + 1) * m_sectorSize, m_sectorSize);
    }

    uint64_t size() const { return m_size; }

    // Filled by readHeader and readFat. parse reads these fields directly and moves m_fat out at
    // its end, after which chain() can no longer be used.
    uint32_t m_sectorSize = 512;
    uint16_t m_major = 3;
    uint64_t m_sectorCount = 0;
    uint32_t m_fatSectorCount = 0;
    uint32_t m_firstDirSector = 0;
    uint32_t m_firstMiniFatSector = 0;
    uint32_t m_firstDifatSector = 0;
    uint32_t m_difatSectorCount = 0;
    // Entry s holds the number of the sector that follows sector s in its chain.
    std::vector<uint32_t> m_fat;

private:
    // `count` bytes at `offset`, which the callers have checked to lie within the file.
    const uint8_t* bytes(uint64_t offset, uint32_t count) {
        // One buffer serves each read, so a pointer returned earlier must not be used after this.
        m_buffer.resize(count);
        readBytesAt(m_fd, reinterpret_cast<char*>(m_buffer.data()), count, offset);
        return m_buffer.data();
    }

    int m_fd;
    uint64_t m_size;
    std::array<uint8_t, 512> m_header{};
    std::vector<uint8_t> m_buffer;
};

// A descriptor of the file's own to read it by, so that the lock, which goes with the
// descriptor it was taken on, is let go when the file is closed even while streams copied
// elsewhere still read from it. -1 when there is none to be had.
int reopenForReading(int fd) {
    // Opening through /proc makes a new open file description, while dup would share the old one
    // along with its lock. It also reaches the same file after a rename, for which a stored name
    // would not do.
    const QByteArray self = QByteArray("/proc/self/fd/") + QByteArray::number(fd);
    return ::open(self.constData(), O_RDONLY | O_CLOEXEC);
}

// A compound file as it was read or written: its streams' chains, to read their bytes from it.
// The file is never written in place (a commit writes a new file beside it), so what it holds
// stays as it was for as long as this is kept; unless another program, which the lock does not
// bind, writes or cuts it: its size and time of change, kept from the start, tell that.
class CompoundImage final : public StreamSource {
public:
    // With ownsFd false the descriptor stays the caller's, and the image must not be read once the
    // caller has closed it. parse uses that form briefly, when the file cannot be reopened.
    CompoundImage(int fd, bool ownsFd, uint32_t sectorSize, std::vector<uint32_t> fat,
                  std::vector<uint32_t> miniFat, std::vector<uint32_t> miniChain)
        : m_fd(fd), m_ownsFd(ownsFd), m_sectorSize(sectorSize), m_fat(std::move(fat)),
          m_miniFat(std::move(miniFat)), m_miniChain(std::move(miniChain)) {
        // If this fstat fails, there is nothing to compare with later, and requireUnchanged lets
        // each read pass.
        m_known = ::fstat(m_fd, &m_stat) == 0;
    }
    ~CompoundImage() override {
        if (m_ownsFd)
            ::close(m_fd);
    }
    CompoundImage(const CompoundImage&) = delete;
    CompoundImage& operator=(const CompoundImage&) = delete;

    // The position is the number of the stream's first sector, not an offset in bytes, and size
    // must be the stream's full size, as it decides whether that number means a mini sector or a
    // regular one. The sink gets the bytes in order, in pieces.
    void read(uint64_t at, uint64_t size,
              const std::function<void(const char*, size_t)>& sink) const override {
        const bool mini = size < kMiniCutoff;
        const uint32_t unit = mini ? kMiniSectorSize : m_sectorSize;
        const std::vector<uint32_t>& fat = mini ? m_miniFat : m_fat;
        const uint32_t perSector = m_sectorSize / kMiniSectorSize;
        // Runs of sectors that follow each other in the file are read at once.
        std::vector<char> buffer;
        uint64_t runStart = 0, runLength = 0, left = size;
        // Reads the run gathered so far and hands it on. Without a run it does nothing, so the
        // call after the loop also suits a stream of size zero.
        const auto flush = [&] {
            if (runLength == 0)
                return;
            buffer.resize(size_t(runLength));
            readBytesAt(m_fd, buffer.data(), size_t(runLength), runStart);
            sink(buffer.data(), size_t(runLength));
            runLength = 0;
        };
        uint32_t s = uint32_t(at);
        for (uint64_t steps = 0; left > 0; ++steps) {
            // An end mark that comes before the bytes are complete is above any table index and is
            // caught here as well. Counting the steps stops a chain that loops.
            if (s >= fat.size() || steps > fat.size())
                invalid("sector chain");
            uint64_t offset;
            if (mini) {
                if (s / perSector >= m_miniChain.size())
                    invalid("mini sector chain");
                // A mini sector is found through the regular sector that holds it. With 512-byte
                // sectors there are eight in each, so mini sector 19 lies in entry 19 / 8 = 2 of
                // the mini stream's chain, 3 * 64 = 192 bytes in.
                offset = uint64_t(m_miniChain[s / perSector] + 1) * m_sectorSize +
                         uint64_t(s % perSector) * kMiniSectorSize;
            } else {
                offset = uint64_t(s + 1) * m_sectorSize;
            }
            const uint64_t n = std::min<uint64_t>(unit, left);
            // A run ends where the next sector is not its neighbour in the file or at 65536 bytes,
            // which is 128 sectors of 512. That also bounds the buffer for a large stream.
            if (runLength > 0 && (runStart + runLength != offset || runLength >= kRunBytes))
                flush();
            if (runLength == 0)
                runStart = offset;
            // The last piece may be shorter than a sector, so the padding after a stream's end
            // does not reach the sink.
            runLength += n;
            left -= n;
            s = fat[s];
        }
        flush();
        // Checked after the bytes are read, so that a change made while they were read counts.
        requireUnchanged();
    }

private:
    static constexpr uint64_t kRunBytes = 1 << 16;

    // By the time this throws, the sink already has the bytes, so a caller must not keep what it
    // collected from a read that threw. Element::bytes gathers them in a local array for this
    // reason.
    void requireUnchanged() const {
        if (!m_known)
            return;
        struct stat now {};
        if (::fstat(m_fd, &now) != 0)
            readFailed(errno);
        // Time is compared down to the nanosecond, since a program may rewrite a file within one
        // second and leave its size the same.
        if (now.st_size != m_stat.st_size || now.st_mtim.tv_sec != m_stat.st_mtim.tv_sec ||
            now.st_mtim.tv_nsec != m_stat.st_mtim.tv_nsec)
            throw EStorageError(EStorageError::Kind::Invalid,
                                "The compound file was changed by another program while open");
    }

    int m_fd;
    bool m_ownsFd;
    uint32_t m_sectorSize;
    std::vector<uint32_t> m_fat;
    std::vector<uint32_t> m_miniFat;
    std::vector<uint32_t> m_miniChain; // the regular sectors of the mini stream
    struct stat m_stat {};
    bool m_known = false;
};

// The links left, right and child are indexes into the directory, not sectors; left and right are
// siblings under one storage, and child is the top of the tree below it.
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
    // The other fields of an unused entry are not looked at, so whatever stands there cannot make
    // the file invalid.
    if (e.type == kTypeUnused)
        return e;
    const uint16_t nameBytes = get16(p + 64);
    // The length is in bytes and counts the ending zero: "AB" has 6, and the loop below takes 6 /
    // 2 - 1 = 2 units. The limit of 64 leaves 31 units for the name.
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
    // In version 3 only the low half of the size field counts; the high half is ignored, whatever
    // it holds.
    e.size = major == 3 ? get32(p + 120) : get64(p + 120);
    return e;
}

} // namespace

// pread leaves the file position alone, so streams that share a descriptor do not disturb each
// other. Short reads are continued and interrupted ones repeated; the end of the file before count
// bytes means a damaged or cut file, not an I/O error.
void readBytesAt(int fd, char* dest, size_t count, uint64_t offset) {
    size_t done = 0;
    while (done < count) {
        const ssize_t n = ::pread(fd, dest + done, count - done, off_t(offset + done));
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0)
            readFailed(errno);
        if (n == 0)
            invalid("file shorter than its sectors");
        done += size_t(n);
    }
}

// The order is that of the format's sibling trees: length first, then upper-cased units. "B" thus
// comes before "aa", and "a" equals "A". The writer sorts by it, so a change here would produce
// directories that other readers cannot search.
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

// Folds letters just as compareElementNames does. Names that compare equal must have equal hashes,
// or a lookup would start at the wrong slot and miss the child.
size_t hashElementName(const QString& name) noexcept {
    size_t h = size_t(name.size());
    for (QChar c : name)
        h = h * 1000003u ^ upperUnit(c.unicode());
    return h;
}

namespace {

// Returned by reference for elements without an Extra, so these two must outlast the calls; hence
// objects of the file rather than temporaries.
const std::array<uint8_t, 16> kNoClsid{};
const std::vector<std::shared_ptr<Element>> kNoChildren;

} // namespace

// The children are found through a table of open addressing, which holds each child's place in
// the list (plus one; zero is a free slot) and is at most half full.
struct Element::Extra {
    std::array<uint8_t, 16> clsid{};
    uint64_t created = 0;
    uint64_t modified = 0;
    // In the order of adding until one is removed, when the last child moves into the gap. Code
    // that needs the sorted order must sort, as the writer does.
    std::vector<std::shared_ptr<Element>> children;
    std::vector<uint32_t> table;

    // The table size is a power of two, so the mask works as a remainder. An empty table has no
    // slots, and callers must rule it out before they look anything up.
    size_t mask() const { return table.size() - 1; }
    size_t home(const QString& name) const { return hashElementName(name) & mask(); }

    // The slot of the child of that name, or of the free slot where it would go.
    size_t slotOf(const QString& name) const {
        // Searches from the name's home slot onwards and wraps at the end. It is sure to stop,
        // because at least half of the slots are free.
        size_t i = home(name);
        while (table[i] != 0 && !sameElementName(children[table[i] - 1]->name, name))
            i = (i + 1) & mask();
        return i;
    }
    // The slot that holds `child`, found by its name; kNoSlot when it is none of these children.
    static constexpr size_t kNoSlot = size_t(-1);
    size_t slotOfChild(const Element& child) const {
        if (children.empty())
            return kNoSlot;
        // Another child may bear an equal name, so the element itself is compared as well. An
        // element that merely shares the name is not taken for the child.
        const size_t i = slotOf(child.name);
        return table[i] != 0 && children[table[i] - 1].get() == &child ? i : kNoSlot;
    }
    // The slot that holds the child at `place`.
    size_t slotOfPlace(uint32_t place) const {
        // Looks for the number instead of the name, starting from the name's home. The place must
        // be in the table, and children[place] must still be there to give its name.
        size_t i = home(children[place]->name);
        while (table[i] != place + 1)
            i = (i + 1) & mask();
        return i;
    }
    // The child is already in the list when this is called. The first one finds an empty table and
    // gets 8 slots; the fifth needs 10, so the table grows to 16 and each child is put in again,
    // the new one included.
    void insert(uint32_t place) {
        if (children.size() * 2 <= table.size()) {
            put(place);
            return;
        }
        size_t n = 8;
        while (n < children.size() * 2)
            n *= 2;
        table.assign(n, 0);
        for (uint32_t p = 0; p < children.size(); ++p)
            put(p);
    }
    // Does not look for an equal name: a duplicate would get a slot of its own. parse rules that
    // out with findChild before adding.
    void put(uint32_t place) {
        size_t i = home(children[place]->name);
        while (table[i] != 0)
            i = (i + 1) & mask();
        table[i] = place + 1;
    }
    // Frees the slot, moving back the entries after it that would be cut from their home.
    void erase(size_t i) {
        // Simply emptying the slot would cut off entries that had moved past it. With homes 3, 3
        // and 4 in slots 3, 4 and 5, erasing slot 3 moves the second entry to 3 and the third to
        // 4, and frees slot 5.
        for (size_t j = (i + 1) & mask(); table[j] != 0; j = (j + 1) & mask()) {
            const size_t k = home(children[table[j] - 1]->name);
            // An entry may stay if its home lies after the gap, up to the entry itself. The second
            // form is for a search that wrapped: with the gap at 7 and the entry at 0, a home of 0
            // stays, while a home of 7 moves back.
            const bool between = i <= j ? (i < k && k <= j) : (i < k || k <= j);
            if (!between) {
                table[i] = table[j];
                i = j;
            }
        }
        table[i] = 0;
    }
};

Element::Element() = default;
Element::~Element() = default;

// Made on first need, so an element with neither identity nor children does not pay for it.
Element::Extra& Element::extra() {
    if (!m_extra)
        m_extra = std::make_unique<Extra>();
    return *m_extra;
}

const std::array<uint8_t, 16>& Element::clsid() const {
    return m_extra ? m_extra->clsid : kNoClsid;
}
uint64_t Element::created() const {
    return m_extra ? m_extra->created : 0;
}
uint64_t Element::modified() const {
    return m_extra ? m_extra->modified : 0;
}

void Element::setIdentity(const std::array<uint8_t, 16>& clsid, uint64_t created,
                          uint64_t modified) {
    // Zeros are what the getters answer without an Extra, so none is made for them. If there is
    // one already, the zeros must be stored to replace what it holds.
    if (!m_extra && clsid == kNoClsid && created == 0 && modified == 0)
        return;
    Extra& e = extra();
    e.clsid = clsid;
    e.created = created;
    e.modified = modified;
}

QByteArray& Element::bytes() {
    if (!m_loaded) {
        // Collected aside and moved in at the end: if the read throws, the element stays unloaded
        // and a later call can try again.
        QByteArray content;
        content.reserve(qsizetype(m_storedSize));
        m_source->read(m_at, m_storedSize, [&](const char* piece, size_t size) {
            content.append(piece, qsizetype(size));
        });
        if (uint64_t(content.size()) != m_storedSize)
            invalid("stream shorter than its size");
        m_data = std::move(content);
        m_loaded = true;
    }
    return m_data;
}

// Loads first, since the source is the one place the bytes can come from. Letting go of it may
// free the last hold on the image and close its descriptor.
void Element::detach() {
    bytes();
    m_source.reset();
}

// The reverse of detach: the bytes in memory are dropped and will be read from the source again.
// The source must already hold the element's content at that place.
void Element::leaveTo(std::shared_ptr<const StreamSource> source, uint64_t at, uint64_t size) {
    m_storedSize = size;
    m_source = std::move(source);
    m_at = at;
    m_data = QByteArray();
    m_loaded = false;
}

void Element::clearContent() {
    m_data = QByteArray();
    m_source.reset();
    // Empty data counts as loaded content; otherwise the next call to bytes() would go to a source
    // that is gone.
    m_loaded = true;
}

void Element::release() {
    // Without a source the memory holds the one copy of the bytes, so they stay.
    if (m_source && m_loaded) {
        m_storedSize = uint64_t(m_data.size());
        m_data = QByteArray();
        m_loaded = false;
    }
}

// Passes the stored bytes straight through without keeping them, so writing out a large file does
// not fill the elements with their contents.
void Element::readContent(const std::function<void(const char*, size_t)>& sink) const {
    if (!m_loaded)
        m_source->read(m_at, m_storedSize, sink);
    else if (!m_data.isEmpty())
        sink(m_data.constData(), size_t(m_data.size()));
}

// Nothing is read: content not yet loaded stays so, and both elements share the source, which
// keeps the image alive for whichever lasts longer. Name, state bits and children are not copied.
void Element::copyContent(const Element& other) {
    m_data = other.m_data;
    m_source = other.m_source;
    m_at = other.m_at;
    m_storedSize = other.m_storedSize;
    m_loaded = other.m_loaded;
}

const std::vector<std::shared_ptr<Element>>& Element::children() const {
    return m_extra ? m_extra->children : kNoChildren;
}

std::shared_ptr<Element> Element::findChild(const QString& childName) const {
    // Also covers an Extra that holds just an identity, whose table is still empty and has no slot
    // to look in.
    if (!m_extra || m_extra->children.empty())
        return nullptr;
    const uint32_t slot = m_extra->table[m_extra->slotOf(childName)];
    return slot ? m_extra->children[slot - 1] : nullptr;
}

void Element::addChild(std::shared_ptr<Element> child) {
    Extra& e = extra();
    // A name built up piece by piece keeps room it no longer needs: a storage may hold many.
    if (child->name.capacity() > child->name.size())
        child->name.squeeze();
    e.children.push_back(std::move(child));
    // Comes after push_back, because insert reads the name through the child's place in the list.
    e.insert(uint32_t(e.children.size() - 1));
}

void Element::removeChild(const std::shared_ptr<Element>& child) {
    if (!m_extra)
        return;
    Extra& e = *m_extra;
    const size_t slot = e.slotOfChild(*child);
    if (slot == Extra::kNoSlot)
        return;
    const uint32_t place = e.table[slot] - 1;
    const uint32_t last = uint32_t(e.children.size() - 1);
    // The slot goes first, while each place in the table still leads to its child: erase needs
    // their names to find their homes.
    e.erase(slot);
    // The last child takes the place left free.
    if (place != last) {
        // Done before the move below, as slotOfPlace needs the last child's name at its old place.
        // With five children and place 1 removed, the slot that held 5 now holds 2.
        e.table[e.slotOfPlace(last)] = place + 1;
        e.children[place] = std::move(e.children[last]);
    }
    e.children.pop_back();
}

void Element::clearChildren() {
    if (!m_extra)
        return;
    m_extra->children.clear();
    // The table has to go along with the list, or its numbers would point past the end. The next
    // addChild builds it anew, and the identity is kept.
    m_extra->table.clear();
}

void Element::renameChild(const std::shared_ptr<Element>& child, const QString& newName) {
    const size_t slot = m_extra ? m_extra->slotOfChild(*child) : Extra::kNoSlot;
    if (slot == Extra::kNoSlot) {
        child->name = newName;
        return;
    }
    Extra& e = *m_extra;
    const uint32_t place = e.table[slot] - 1;
    // The order matters: the slot is found by the old name, so it is freed before the name
    // changes, and put then uses the new one. The number of children stays, so the table need not
    // grow.
    e.erase(slot);
    child->name = newName;
    e.put(place);
}

namespace {

std::shared_ptr<Element> parse(Reader& r) {
    r.readHeader();
    r.readFat();

    // chain() has checked each number against the file, so the sectors can be read without another
    // check.
    const auto dirSectors = r.chain(r.m_firstDirSector);
    std::vector<DirEntry> entries;
    const uint32_t perSector = r.m_sectorSize / kDirEntrySize;
    entries.reserve(dirSectors.size() * perSector);
    for (uint32_t s : dirSectors) {
        const uint8_t* p = r.sector(s);
        for (uint32_t i = 0; i < perSector; ++i)
            entries.push_back(decodeEntry(p + i * kDirEntrySize, r.m_major));
    }
    if (entries.empty() || entries[0].type != kTypeRoot)
        invalid("root entry");

    const DirEntry& rootEntry = entries[0];
    // The regular sectors of the mini stream, whose start and size stand in the root entry. They
    // are needed to turn mini sector numbers into places in the file.
    std::vector<uint32_t> miniChain;
    if (rootEntry.size > 0)
        miniChain = r.streamChain(rootEntry.start, rootEntry.size);
    std::vector<uint32_t> miniFat;
    if (r.m_firstMiniFatSector != kEndOfChain) {
        for (uint32_t s : r.chain(r.m_firstMiniFatSector)) {
            const uint8_t* p = r.sector(s);
            for (uint32_t i = 0; i < r.m_sectorSize / 4; ++i)
                miniFat.push_back(get32(p + 4 * i));
        }
    }
    // A chain that comes back to a sector of its own loops. The sectors seen are marked with
    // the number of the chain, so that each chain costs its own length, not the mini stream's.
    const uint64_t miniCount = rootEntry.size / kMiniSectorSize;
    // Zero means not seen, which is why chainNumber is raised before its first use.
    std::vector<uint32_t> seenBy(miniCount, 0);
    uint32_t chainNumber = 0;
    const auto checkMiniChain = [&](uint32_t start, uint64_t size) {
        uint32_t s = start;
        ++chainNumber;
        // Follows just as many links as the size needs and does not ask for an end mark after
        // them: 130 bytes take three mini sectors.
        for (uint64_t done = 0; done < size; done += kMiniSectorSize) {
            if (s >= miniCount || s >= miniFat.size() || seenBy[s] == chainNumber)
                invalid("mini sector chain");
            seenBy[s] = chainNumber;
            s = miniFat[s];
        }
    };

    struct Content {
        Element* stream;
        uint32_t start;
        uint64_t size;
    };
    // Streams wait here until the tree is complete, because the image takes over the FAT that
    // streamChain still needs during the walk.
    std::vector<Content> contents;

    auto root = std::make_shared<Element>();
    root->name = rootEntry.name;
    root->isStorage = true;
    root->stateBits = rootEntry.stateBits;
    root->setIdentity(rootEntry.clsid, rootEntry.created, rootEntry.modified);

    // Walk the sibling trees without recursion: damaged files may hold very deep or cyclic
    // trees, and every entry may be reached at most once.
    std::vector<bool> visited(entries.size(), false);
    visited[0] = true;
    // The plain pointers stay valid: each element is owned by its parent's list, which moves the
    // shared pointers when it grows but not the elements.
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
        // Names are compared as lookups do, without regard to case, so two children that findChild
        // could not tell apart are refused here.
        if (p.parent->findChild(e.name))
            invalid("duplicate element name");
        auto el = std::make_shared<Element>();
        el->name = e.name;
        el->isStorage = e.type == kTypeStorage;
        el->stateBits = e.stateBits;
        el->setIdentity(e.clsid, e.created, e.modified);
        if (!el->isStorage && e.size > 0) {
            // Refused before the chain is walked, so the work is bounded by the size of the file.
            // A stream of size zero skips this block, and its start is not looked at.
            if (e.size > r.size())
                invalid("stream size");
            if (e.size < kMiniCutoff)
                checkMiniChain(e.start, e.size);
            else
                r.streamChain(e.start, e.size);
            contents.push_back({el.get(), e.start, e.size});
        }
        p.parent->addChild(el);
        // Siblings hang below the same parent, and only the child link leads one level down. The
        // order in which they are taken off does not matter, since children are found by name.
        if (e.left != kNoStream)
            stack.push_back({e.left, p.parent});
        if (e.right != kNoStream)
            stack.push_back({e.right, p.parent});
        if (el->isStorage && e.child != kNoStream)
            stack.push_back({e.child, el.get()});
    }

    // The streams' bytes are read from the file when they are used, through a descriptor of
    // their own; without one, they are read now, as the file's lock must not outlive it.
    const int own = reopenForReading(r.fd());
    const auto image = std::make_shared<CompoundImage>(own >= 0 ? own : r.fd(), own >= 0,
                                                       r.m_sectorSize, std::move(r.m_fat),
                                                       std::move(miniFat), std::move(miniChain));
    for (const Content& c : contents) {
        c.stream->leaveTo(image, c.start, c.size);
        // The image borrows the caller's descriptor here, so each stream is loaded and lets go of
        // the image before parse returns.
        if (own < 0)
            c.stream->detach();
    }
    return root;
}

} // namespace

std::shared_ptr<Element> parseCompoundFile(int fd, uint64_t size) {
    Reader r(fd, size);
    return parse(r);
}

namespace {

// Layout of the file being written: each element gets a directory index; siblings form a
// balanced binary tree whose lowest level is red when it is incomplete, which satisfies the
// red-black rules of the format.
struct Writer {
    // An element's index in the list is its number in the directory, and the links use these
    // numbers. The root is added first and so gets 0.
    struct Out {
        Element* el;
        uint32_t left = kNoStream, right = kNoStream, child = kNoStream;
        uint8_t color = kBlack;
        uint32_t start = kEndOfChain;
        uint64_t size = 0;
    };
    std::vector<Out> out;

    uint32_t add(Element* el) {
        out.push_back({el});
        return uint32_t(out.size() - 1);
    }

    // The number of levels in a balanced tree of n nodes, which is the number of bits in n: 6 and
    // 7 give 3, 8 gives 4.
    static int height(size_t n) {
        int h = 0;
        while (n) {
            ++h;
            n >>= 1;
        }
        return h;
    }

    // Takes the middle of [lo, hi) as the top and builds both halves the same way. Six entries put
    // index 3 on top, 1 and 5 below it, and 0, 2 and 4 at depth 2, which is the deepest level and
    // therefore red. A single entry is at depth 0 and stays black.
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
        std::vector<Element*> kids;
        for (const auto& c : out[parentId].el->children())
            kids.push_back(c.get());
        std::sort(kids.begin(), kids.end(), [](const Element* a, const Element* b) {
            return compareElementNames(a->name, b->name) < 0;
        });
        // The children of one storage get their numbers together, before any of their own children
        // are added, and in sorted order, which buildTree relies on.
        std::vector<uint32_t> ids;
        for (Element* k : kids)
            ids.push_back(add(k));
        out[parentId].child = buildTree(ids, 0, ids.size(), 0, height(ids.size()) - 1);
        for (uint32_t id : ids)
            if (out[id].el->isStorage)
                addChildren(id);
    }
};

constexpr uint32_t kSector = 512;

// Rounds up: 513 bytes take two sectors, and none take none.
uint32_t sectorsFor(uint64_t bytes) {
    return uint32_t((bytes + kSector - 1) / kSector);
}

} // namespace

// What is needed to read the streams back from the file just written. writeCompoundFile fills it
// and settle moves it into an image.
struct WrittenFile::Layout {
    std::vector<uint32_t> fat;
    std::vector<uint32_t> miniFat;
    std::vector<uint32_t> miniChain;
    struct Placed {
        // A plain pointer, so the elements must live until settle has run or the WrittenFile is
        // gone.
        Element* stream;
        uint32_t start;
    };
    std::vector<Placed> streams;
};

WrittenFile::WrittenFile() : m_layout(std::make_unique<Layout>()) {}
WrittenFile::~WrittenFile() = default;
WrittenFile::WrittenFile(WrittenFile&&) noexcept = default;
WrittenFile& WrittenFile::operator=(WrittenFile&&) noexcept = default;

// The descriptor must belong to the file the sink wrote, or the chains would lead to the wrong
// bytes. It is good for one call, as the tables are moved out. If the file cannot be reopened, the
// elements keep the content they have.
void WrittenFile::settle(int fd) {
    const int own = reopenForReading(fd);
    if (own < 0)
        return;
    const auto image = std::make_shared<CompoundImage>(own, true, kSector, std::move(m_layout->fat),
                                                       std::move(m_layout->miniFat),
                                                       std::move(m_layout->miniChain));
    for (const Layout::Placed& p : m_layout->streams)
        if (!p.stream->streamOpen)
            p.stream->leaveTo(image, p.start, p.stream->size());
    m_layout->streams = {};
}

// The header comes first and names places further on, so sizes, chains and the directory are
// worked out before a byte goes to the sink. The content must not change in between: sizes are
// taken at the start and the bytes are read much later.
WrittenFile writeCompoundFile(Element& root, const std::function<void(const char*, size_t)>& sink) {
    Writer w;
    w.add(&root);
    w.addChildren(0);

    // Mini FAT for the small streams; their bytes are copied when the mini stream is written.
    std::vector<uint32_t> miniFat;
    for (auto& o : w.out) {
        if (o.el->isStorage)
            continue;
        o.size = o.el->size();
        if (o.size == 0 || o.size >= kMiniCutoff)
            continue;
        const uint32_t first = uint32_t(miniFat.size());
        const uint32_t count = uint32_t((o.size + kMiniSectorSize - 1) / kMiniSectorSize);
        // Each entry names the next mini sector and the last one ends the chain. A stream of 130
        // bytes that starts at 5 takes three and gets the entries 6, 7 and the end mark.
        for (uint32_t i = 0; i < count; ++i)
            miniFat.push_back(i + 1 < count ? first + i + 1 : kEndOfChain);
        o.start = first;
    }
    const uint64_t miniStreamSize = uint64_t(miniFat.size()) * kMiniSectorSize;

    // Regular sectors: directory, mini FAT, mini stream, large streams, then FAT and DIFAT.
    std::vector<uint32_t> fat;
    // Takes the next free sectors in one run and adds their chain to the FAT. The order of the
    // calls thus fixes the order in the file, and the writing below must follow it exactly.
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
    const uint32_t miniStreamStart = allocate(miniStreamSize);
    for (auto& o : w.out)
        if (!o.el->isStorage && o.size >= kMiniCutoff)
            o.start = allocate(o.size);
    // The root entry's start and size describe the mini stream, which is where parse looks for it.
    w.out[0].start = miniStreamStart;
    w.out[0].size = miniStreamSize;

    const uint32_t dataSectors = uint32_t(fat.size());
    uint32_t fatCount = 0, difatCount = 0;
    // The FAT also has an entry for each of its own sectors and for the DIFAT's, so the counts
    // depend on themselves and are raised until they hold. With 128 data sectors the first round
    // asks for one FAT sector, which makes 129 entries; the second asks for two, and the third
    // confirms them.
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
    // Filled up to whole sectors of 128 entries, the spare ones marked free.
    fat.resize(size_t(fatCount) * 128, kFreeSect);

    // The file goes out in order, header first, then sector after sector, so that no image of
    // it is held: a print job's values file holds a stream a label.
    std::array<uint8_t, kSector> sectorBytes{};
    uint8_t* const p = sectorBytes.data();
    // Each part of the file is built in this one sector. Clearing it after each use means that
    // fields left unset are written as zero.
    const auto putSector = [&] {
        sink(reinterpret_cast<const char*>(p), kSector);
        sectorBytes.fill(0);
    };
    // Bytes that fill whole sectors, the last one padded with zeros.
    uint32_t filled = 0;
    // Joins pieces of any length into sectors, so readContent can pass its runs as they come. A
    // sector goes out as soon as it is full.
    const std::function<void(const char*, size_t)> fill = [&](const char* src, size_t size) {
        while (size > 0) {
            const uint32_t n = uint32_t(std::min<uint64_t>(kSector - filled, size));
            std::memcpy(p + filled, src, n);
            filled += n;
            src += n;
            size -= n;
            if (filled == kSector) {
                putSector();
                filled = 0;
            }
        }
    };
    // Closes a chain at a sector boundary. If the bytes ended exactly there, the sector has
    // already gone out and no empty one may follow, as the FAT has no place for it.
    const auto endChain = [&] {
        if (filled > 0) {
            putSector();
            filled = 0;
        }
    };

    // Header.
    std::memcpy(p, kSignature, 8);
    put16(p + 24, 0x003E);
    put16(p + 26, 3);
    put16(p + 28, 0xFFFE);
    // Both sizes are written as powers of two, 512 and 64, which is what readHeader asks of
    // version 3.
    put16(p + 30, 9);
    put16(p + 32, 6);
    put32(p + 44, fatCount);
    put32(p + 48, dirStart);
    put32(p + 56, kMiniCutoff);
    put32(p + 60, miniFatSectors ? miniFatStart : kEndOfChain);
    put32(p + 64, miniFatSectors);
    put32(p + 68, difatCount ? difatStart : kEndOfChain);
    put32(p + 72, difatCount);
    // The FAT sectors lie side by side, so their numbers simply count up from fatStart.
    for (uint32_t i = 0; i < kHeaderDifatEntries; ++i)
        put32(p + 76 + 4 * i, i < fatCount ? fatStart + i : kFreeSect);
    putSector();

    // Directory.
    const uint32_t dirEntries =
        sectorsFor(uint64_t(w.out.size()) * kDirEntrySize) * kSector / kDirEntrySize;
    // Runs to the end of the last directory sector: five elements take two sectors, which hold
    // eight entries, and the last three are written as unused with no links.
    for (uint32_t i = 0; i < dirEntries; ++i) {
        uint8_t* e = p + (i * kDirEntrySize) % kSector;
        put32(e + 68, kNoStream);
        put32(e + 72, kNoStream);
        put32(e + 76, kNoStream);
        if (i < w.out.size()) {
            const auto& o = w.out[i];
            const QString name = i == 0 ? QStringLiteral("Root Entry") : o.el->name;
            // At most 31 units fit beside the ending zero, which is already there from the cleared
            // sector. The length written next counts that zero: "AB" gives 6, as decodeEntry
            // expects.
            for (qsizetype c = 0; c < name.size() && c < 31; ++c)
                put16(e + 2 * c, name[c].unicode());
            put16(e + 64, uint16_t((std::min<qsizetype>(name.size(), 31) + 1) * 2));
            e[66] = i == 0 ? kTypeRoot : (o.el->isStorage ? kTypeStorage : kTypeStream);
            e[67] = i == 0 ? uint8_t(kBlack) : o.color;
            put32(e + 68, o.left);
            put32(e + 72, o.right);
            put32(e + 76, o.el->isStorage ? o.child : kNoStream);
            std::memcpy(e + 80, o.el->clsid().data(), 16);
            put32(e + 96, o.el->stateBits);
            // Times are written for storages alone; a stream's stay zero.
            if (o.el->isStorage) {
                put64(e + 100, o.el->created());
                put64(e + 108, o.el->modified());
            }
            // Apart from the root, which stands for the mini stream, a storage has no bytes of its
            // own, so its start and size are zero.
            const bool hasData = i == 0 || !o.el->isStorage;
            put32(e + 116, hasData ? o.start : 0);
            put64(e + 120, hasData ? o.size : 0);
        }
        if ((i + 1) % (kSector / kDirEntrySize) == 0)
            putSector();
    }

    // Mini FAT; its unused entries must read as free.
    for (uint32_t i = 0; i < miniFatSectors * 128; ++i) {
        put32(p + 4 * (i % 128), i < miniFat.size() ? miniFat[i] : kFreeSect);
        if (i % 128 == 127)
            putSector();
    }

    // Mini stream: each small stream padded to whole mini sectors.
    static constexpr char kZeros[kMiniSectorSize] = {};
    // The same order and the same condition as when the mini FAT was made. If one changes without
    // the other, streams would be read from their neighbours' places.
    for (const auto& o : w.out) {
        if (o.el->isStorage || o.size == 0 || o.size >= kMiniCutoff)
            continue;
        o.el->readContent(fill);
        // 130 bytes leave 2 in the last mini sector, so 62 zeros follow and the next stream starts
        // on a boundary of 64.
        if (const uint64_t rest = o.size % kMiniSectorSize)
            fill(kZeros, kMiniSectorSize - rest);
    }
    endChain();
    // Follows the order in which allocate gave these streams their sectors, each starting in a new
    // one.
    for (const auto& o : w.out) {
        if (!o.el->isStorage && o.size >= kMiniCutoff) {
            o.el->readContent(fill);
            endChain();
        }
    }

    // FAT, then DIFAT.
    for (uint32_t i = 0; i < fat.size(); ++i) {
        put32(p + 4 * (i % 128), fat[i]);
        if (i % 128 == 127)
            putSector();
    }
    for (uint32_t d = 0; d < difatCount; ++d) {
        for (uint32_t i = 0; i < 127; ++i) {
            // Goes on where the header's 109 entries end. With 110 FAT sectors, the first DIFAT
            // sector lists number 109 and has free marks in the other 126 places.
            const uint32_t f = kHeaderDifatEntries + d * 127 + i;
            put32(p + 4 * i, f < fatCount ? fatStart + f : kFreeSect);
        }
        put32(p + 4 * 127, d + 1 < difatCount ? difatStart + d + 1 : kEndOfChain);
        putSector();
    }

    WrittenFile written;
    WrittenFile::Layout& layout = *written.m_layout;
    // allocate gave the mini stream one unbroken run, so its chain can be counted up instead of
    // followed through the FAT.
    for (uint32_t i = 0; i < sectorsFor(miniStreamSize); ++i)
        layout.miniChain.push_back(miniStreamStart + i);
    // Empty streams have no sectors to be read from, so settle leaves them as they are.
    for (const auto& o : w.out)
        if (!o.el->isStorage && o.size > 0)
            layout.streams.push_back({o.el, o.start});
    layout.fat = std::move(fat);
    layout.miniFat = std::move(miniFat);
    return written;
}

} // namespace vantu::storage

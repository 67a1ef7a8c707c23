/*
 * Makes repeatable test bytes and handles compound file images as raw bytes at fixed offsets,
 * without calling the storage classes. rawDirectory goes from the header to the first directory
 * sector and follows the chain through the FAT, counting in 512-byte sectors. version4File works
 * the other way, laying out header, FAT, directory, mini FAT and data in 4096-byte sectors, so its
 * result does not suit rawDirectory. Offsets are not checked, so images passed in must be well
 * formed.
 */
#include "CfbTestUtil.h"

#include <cstring>
#include <stdexcept>

namespace cfbtest {

QByteArray pattern(qsizetype size, uint32_t seed) {
    QByteArray out(size, '\0');
    // The 1 added gives seed 0 a start of 1; from a state of 0 the shifts and xors below would
    // yield only zeros.
    uint32_t x = seed * 2654435761u + 1;
    for (qsizetype i = 0; i < size; ++i) {
        x ^= x << 13;
        x ^= x >> 17;
        x ^= x << 5;
        out[i] = char(x);
    }
    return out;
}

namespace {
uint32_t get32(const QByteArray& b, qsizetype at) {
    uint32_t v;
    std::memcpy(&v, b.constData() + at, 4);
    return v;
}
void put32(QByteArray& b, qsizetype at, uint32_t v) {
    std::memcpy(b.data() + at, &v, 4);
}
void put16(QByteArray& b, qsizetype at, uint16_t v) {
    std::memcpy(b.data() + at, &v, 2);
}
void put64(QByteArray& b, qsizetype at, uint64_t v) {
    std::memcpy(b.data() + at, &v, 8);
}
} // namespace

std::vector<RawEntry> rawDirectory(const QByteArray& image) {
    const auto sectorAt = [](uint32_t s) { return qsizetype(s + 1) * 512; };
    // The header's list at 76 names the FAT sectors, each with 128 entries: entry 130 is entry 2
    // of the sector in slot 1.
    const auto fatEntry = [&](uint32_t i) {
        const uint32_t fatSector = get32(image, 76 + 4 * (i / 128));
        return get32(image, sectorAt(fatSector) + 4 * (i % 128));
    };
    std::vector<RawEntry> out;
    for (uint32_t s = get32(image, 48); s != 0xFFFFFFFE; s = fatEntry(s)) {
        // Unused entries are kept too, so an entry's place in the result is the number that left,
        // right and child refer to.
        for (int i = 0; i < 4; ++i) {
            const qsizetype p = sectorAt(s) + 128 * i;
            RawEntry e;
            // The stored length is in bytes and counts the terminator: 8 gives 3 characters. A
            // length of 0 gives -1, and the name stays empty.
            const int chars = (uint8_t(image[p + 64]) | (uint8_t(image[p + 65]) << 8)) / 2 - 1;
            for (int c = 0; c < chars; ++c)
                e.name.append(QChar(
                    char16_t(uint8_t(image[p + 2 * c]) | (uint8_t(image[p + 2 * c + 1]) << 8))));
            e.type = uint8_t(image[p + 66]);
            e.color = uint8_t(image[p + 67]);
            e.left = get32(image, p + 68);
            e.right = get32(image, p + 72);
            e.child = get32(image, p + 76);
            out.push_back(e);
        }
    }
    return out;
}

// `small` must stay under 4096 bytes to fit the one mini stream sector, and `large` must reach
// 4096, the size below which streams belong in the mini stream. The single FAT sector has 1024
// entries, which leaves 1020 for `large`.
QByteArray version4File(const QByteArray& small, const QByteArray& large) {
    constexpr int S = 4096;
    const int largeSectors = int((large.size() + S - 1) / S);
    // Sectors: 0 FAT, 1 directory, 2 mini FAT, 3 mini stream, 4.. the large stream.
    const int total = 4 + largeSectors;
    QByteArray f(qsizetype(total + 1) * S, '\0');
    const unsigned char sig[8] = {0xD0, 0xCF, 0x11, 0xE0, 0xA1, 0xB1, 0x1A, 0xE1};
    std::memcpy(f.data(), sig, 8);
    put16(f, 24, 0x3E);
    put16(f, 26, 4);
    put16(f, 28, 0xFFFE);
    put16(f, 30, 12);
    put16(f, 32, 6);
    put32(f, 40, 1); // directory sectors
    put32(f, 44, 1); // FAT sectors
    put32(f, 48, 1);
    put32(f, 56, 4096);
    put32(f, 60, 2);
    put32(f, 64, 1);
    put32(f, 68, 0xFFFFFFFE);
    for (int i = 0; i < 109; ++i)
        put32(f, 76 + 4 * i, i == 0 ? 0 : 0xFFFFFFFF);
    const auto sec = [](int s) { return qsizetype(s + 1) * S; };
    for (int i = 0; i < S / 4; ++i)
        put32(f, sec(0) + 4 * i, 0xFFFFFFFF);
    put32(f, sec(0) + 0, 0xFFFFFFFD);
    put32(f, sec(0) + 4, 0xFFFFFFFE);
    put32(f, sec(0) + 8, 0xFFFFFFFE);
    put32(f, sec(0) + 12, 0xFFFFFFFE);
    // For 9000 bytes, three sectors: entry 4 holds 5, entry 5 holds 6 and entry 6 ends the chain.
    for (int i = 0; i < largeSectors; ++i)
        put32(f, sec(0) + 4 * (4 + i), i + 1 < largeSectors ? 5 + i : 0xFFFFFFFE);
    const int miniSectors = int((small.size() + 63) / 64);
    for (int i = 0; i < S / 4; ++i)
        put32(f, sec(2) + 4 * i,
              i < miniSectors ? (i + 1 < miniSectors ? i + 1 : 0xFFFFFFFE) : 0xFFFFFFFF);
    std::memcpy(f.data() + sec(3), small.constData(), size_t(small.size()));
    std::memcpy(f.data() + sec(4), large.constData(), size_t(large.size()));
    for (int i = 0; i < S / 128; ++i) {
        const qsizetype p = sec(1) + 128 * i;
        put32(f, p + 68, 0xFFFFFFFF);
        put32(f, p + 72, 0xFFFFFFFF);
        put32(f, p + 76, 0xFFFFFFFF);
    }
    const auto entry = [&](int i, const QString& name, uint8_t type, uint32_t left, uint32_t right,
                           uint32_t child, uint32_t start, uint64_t size) {
        const qsizetype p = sec(1) + 128 * i;
        for (int c = 0; c < name.size(); ++c)
            put16(f, p + 2 * c, name[c].unicode());
        put16(f, p + 64, uint16_t((name.size() + 1) * 2));
        f[p + 66] = char(type);
        f[p + 67] = i == 2 ? 0 : 1; // the right sibling red keeps the tree balanced
        put32(f, p + 68, left);
        put32(f, p + 72, right);
        put32(f, p + 76, child);
        put32(f, p + 116, start);
        put64(f, p + 120, size);
    };
    entry(0, "Root Entry", 5, 0xFFFFFFFF, 0xFFFFFFFF, 1, 3, uint64_t(miniSectors) * 64);
    // LargeOne hangs to the right because shorter names sort first. Start 0 here counts mini
    // sectors, while LargeOne's start 4 counts file sectors.
    entry(1, "Small", 2, 0xFFFFFFFF, 2, 0xFFFFFFFF, 0, uint64_t(small.size()));
    entry(2, "LargeOne", 2, 0xFFFFFFFF, 0xFFFFFFFF, 0xFFFFFFFF, 4, uint64_t(large.size()));
    return f;
}

} // namespace cfbtest

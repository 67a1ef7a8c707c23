#pragma once

#include <QByteArray>
#include <QString>

#include <cstdint>
#include <vector>

namespace cfbtest {

// Bytes that differ from one call to the next but repeat for the same seed.
QByteArray pattern(qsizetype size, uint32_t seed);

// One raw directory entry of a version-3 file with a single FAT sector range in the header.
struct RawEntry {
    QString name;
    uint8_t type = 0, color = 0;
    uint32_t left = 0, right = 0, child = 0;
};
std::vector<RawEntry> rawDirectory(const QByteArray& image);

// A hand-made version-4 file (4096-byte sectors) holding one small and one large stream.
QByteArray version4File(const QByteArray& small, const QByteArray& large);

} // namespace cfbtest

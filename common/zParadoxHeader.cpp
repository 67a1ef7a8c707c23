#include "common/zParadoxHeader.h"

#include <QByteArray>
#include <QFile>
#include <QtEndian>

#include <cstdint>

namespace vantu {

namespace {

// The file types of a data table, keyed or not (the table library's pxfFileTypIndexDB and
// pxfFileTypNonIndexDB).
constexpr uint8_t kIndexedTable = 0;
constexpr uint8_t kPlainTable = 2;

uint32_t u16(const QByteArray& b, qsizetype at) {
    return qFromLittleEndian<uint16_t>(b.constData() + at);
}

uint32_t u32(const QByteArray& b, qsizetype at) {
    return qFromLittleEndian<uint32_t>(b.constData() + at);
}

} // namespace

bool ParadoxHeaderIsSound(const QString& Path, QString& Error) {
    QFile file(Path);
    if (!file.open(QIODevice::ReadOnly)) {
        Error = QStringLiteral("Cannot open %1").arg(Path);
        return false;
    }
    const qint64 size = file.size();
    const QByteArray head = file.read(0x78);
    const auto bad = [&] {
        Error = QStringLiteral("%1 is not a Paradox table or is damaged").arg(Path);
        return false;
    };
    if (head.size() < 0x78)
        return bad();
    const uint32_t recordSize = u16(head, 0);
    const uint32_t headerSize = u16(head, 2);
    const uint8_t fileType = static_cast<uint8_t>(head[4]);
    const uint32_t blockSize = static_cast<uint8_t>(head[5]) * 1024U;
    const uint32_t records = u32(head, 6);
    const uint32_t fileBlocks = u16(head, 0x0C);
    const uint32_t lastBlock = u16(head, 0x10);
    const uint32_t fields = u16(head, 0x21);
    const uint32_t keyFields = u16(head, 0x23);
    if (fileType != kIndexedTable && fileType != kPlainTable)
        return bad();
    if (recordSize == 0 || headerSize < 0x78 || headerSize > size || blockSize == 0 ||
        blockSize > 32 * 1024 || fields == 0 || fields > 255 || keyFields > fields ||
        lastBlock > fileBlocks)
        return bad();
    if (headerSize + static_cast<uint64_t>(fileBlocks) * blockSize > static_cast<uint64_t>(size))
        return bad();
    if (blockSize < 6 + recordSize ||
        static_cast<uint64_t>(records) >
            static_cast<uint64_t>(fileBlocks) * ((blockSize - 6) / recordSize))
        return bad();
    // A table protected by a password is read only with it: the library would decipher its
    // blocks without one, and follow whatever chain that gives.
    const uint32_t encryption = u32(head, 0x25) == 0xFF00FF00U ? u32(head, 0x5C) : u32(head, 0x25);
    if (encryption != 0) {
        Error = QStringLiteral("%1 is protected by a password").arg(Path);
        return false;
    }
    // The data blocks are chained from the first: the library follows the chain as long as it
    // goes, so it must end within the file's blocks, each link naming one of them.
    uint32_t block = u16(head, 0x0E);
    for (uint32_t steps = 0; block != 0; ++steps) {
        if (block > fileBlocks || steps >= fileBlocks ||
            !file.seek(headerSize + static_cast<qint64>(block - 1) * blockSize))
            return bad();
        const QByteArray link = file.read(2);
        if (link.size() < 2)
            return bad();
        block = u16(link, 0);
    }
    return true;
}

} // namespace vantu

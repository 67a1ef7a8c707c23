#pragma once
// The answer the Access reader program ("AccessReader" of the program folder) gives the
// database layer. The program opens the file with libmdb in a process of its own, so that a
// damaged file can crash, loop or exhaust only that process; the layer reads its answer within
// the limits below, in the records of STReaderStream.h. No Qt here: the program links libmdb
// alone.
//
//   AccessReader tables <file>    O, a T per user table, L
//   AccessReader columns <file>   O, T..., L, then reads the table's number (four bytes,
//   AccessReader rows <file>      NoTable for none) and answers C..., I..., S, [R...,] E
//
// A file or table libmdb refuses gives X with a TRefusal instead of what was still to come.

#include "tablestore/STReaderStream.h"

#include <cstddef>
#include <cstdint>

namespace vantu::tablestore::access {

enum class TRecord : char {
    Opened = 'O',       // u8: 1 when the file is of Jet 3
    Table = 'T',        // a user table's name, UTF-8
    TablesEnd = 'L',    // the list is whole
    Column = 'C',       // i32 type, i32 size, i32 precision, i32 scale, u8 auto-increment, name
    Index = 'I',        // i32 type, i32 flags, u32 key count, i32 column number per key, name
    StructureEnd = 'S', // columns and indexes are whole; rows follow when asked for
    Row = 'R',          // u32 value count, then per value i32 length (0 or less: null), bytes
    End = 'E',          // the table is whole
    Refused = 'X',      // u8 TRefusal
};

enum class TRefusal : std::uint8_t {
    NotAccess = 1,      // not an Access database, or its catalogue is damaged
    TableUnreadable = 2 // the table's definition or columns cannot be read
};

// libmdb's kinds of column and its unique-index flag, as the program passes them on.
inline constexpr std::int32_t KindBool = 0x01;
inline constexpr std::int32_t KindByte = 0x02;
inline constexpr std::int32_t KindInt = 0x03;
inline constexpr std::int32_t KindLongInt = 0x04;
inline constexpr std::int32_t KindMoney = 0x05;
inline constexpr std::int32_t KindFloat = 0x06;
inline constexpr std::int32_t KindDouble = 0x07;
inline constexpr std::int32_t KindDateTime = 0x08;
inline constexpr std::int32_t KindBinary = 0x09;
inline constexpr std::int32_t KindText = 0x0a;
inline constexpr std::int32_t KindOle = 0x0b;
inline constexpr std::int32_t KindMemo = 0x0c;
inline constexpr std::int32_t KindRepId = 0x0f;
inline constexpr std::int32_t KindNumeric = 0x10;
inline constexpr std::int32_t IndexUnique = 0x01;

using reader::RecordHead;
using reader::TPayload;
using reader::TPayloadReader;
// The table number that asks for none.
inline constexpr std::uint32_t NoTable = reader::NoChoice;

// The limits of one run. The layer stops the program when it answers nothing for IdleSeconds
// (libmdb reads a catalogue, a definition or the next row of a sound file in far less), runs
// longer than RunSeconds or holds more than MemoryBytes; the program cannot use more CPU time
// than RunSeconds, nor grow its address space by more than MemoryBytes.
inline constexpr int IdleSeconds = 3;
inline constexpr std::uint64_t MemoryBytes = std::uint64_t(1) << 30;
inline constexpr int RunSeconds(std::int64_t FileSize) {
    return 10 + static_cast<int>(FileSize >> 20);
}
// A value is cut to the buffer libmdb fills (its bind size); no record is larger than a row
// of the most columns.
inline constexpr std::int32_t MaxValueBytes = 16384;
inline constexpr std::uint32_t MaxRecordBytes = 8u << 20;
// A sound file holds fewer rows than half its bytes (each row has its two-byte entry in the
// row table of its page); no answer is larger than this many bytes (rows of 255 yes-no
// columns, the densest a file can hold, answer at most 35 bytes for each byte they take).
inline constexpr std::int64_t MaxRows(std::int64_t FileSize) {
    return FileSize / 2;
}
inline constexpr std::int64_t MaxAnswerBytes(std::int64_t FileSize) {
    return (std::int64_t(16) << 20) + 64 * FileSize;
}
inline constexpr std::uint32_t MaxColumns = 256;
inline constexpr std::uint32_t MaxIndexes = 1024;
inline constexpr std::uint32_t MaxIndexKeys = 10;
// Names are cut to libmdb's buffers and hold no NUL.
inline constexpr std::size_t MaxNameBytes = 256;

} // namespace vantu::tablestore::access

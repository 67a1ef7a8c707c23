#pragma once
// The answer the Excel reader program ("ExcelReader" of the program folder) gives the database
// layer. The program opens the workbook with FreeXL in a process of its own, so that a damaged
// workbook can crash, loop or exhaust only that process; the layer reads its answer within the
// limits below, in the records of STReaderStream.h. No Qt here: the program links FreeXL alone.
//
//   ExcelReader sheets <file>    O, an N per sheet, L
//   ExcelReader columns <file>   O, N..., L, then reads the sheet's number (four bytes,
//   ExcelReader rows <file>      NoSheet for none) and answers D, R..., E: the rows from the
//                                first, every one for "rows", the first SampledRows + 1 for
//                                "columns"
//
// A workbook or sheet FreeXL refuses gives X with a TRefusal instead of what was still to come.

#include "tablestore/STReaderStream.h"

#include <cstddef>
#include <cstdint>

namespace vantu::tablestore::excel {

enum class TRecord : char {
    Opened = 'O',     // nothing
    Sheet = 'N',      // a sheet's name, UTF-8 (empty when FreeXL gives none)
    SheetsEnd = 'L',  // the list is whole
    Dimensions = 'D', // u32 rows, u32 columns of the chosen sheet
    Row = 'R',        // u32 cell count (the cells after them are empty), then per cell a
                      // TCell byte and its value
    End = 'E',        // the rows asked for are whole
    Refused = 'X',    // u8 TRefusal
};

enum class TRefusal : std::uint8_t {
    NotExcel = 1,       // not a workbook FreeXL opens
    SheetUnreadable = 2 // the sheet cannot be chosen, or its dimensions are beyond any sheet's
};

// A cell's value as FreeXL gives it: a number as i32 (Int) or the bits of a double (u64,
// Double); text, dates and times as u32 length and UTF-8 ("YYYY-MM-DD", "YYYY-MM-DD hh:mm:ss",
// "hh:mm:ss"); nothing for an empty cell.
enum class TCell : std::uint8_t {
    Null = 1,
    Int = 2,
    Double = 3,
    Text = 4,
    Date = 5,
    DateTime = 6,
    Time = 7,
};

using reader::RecordHead;
using reader::TPayload;
using reader::TPayloadReader;
// The sheet number that asks for none.
inline constexpr std::uint32_t NoSheet = reader::NoChoice;
// The rows after the names that decide a column's type, as the Jet engine samples them.
inline constexpr std::uint32_t SampledRows = 8;

// The limits of one run. FreeXL reads the whole workbook before it answers: the layer stops
// the program when it answers nothing for IdleSeconds (3, and one more for each MiB of the
// workbook), runs longer than RunSeconds or holds more than MemoryBytes; the program cannot
// use more CPU time than RunSeconds, nor grow its address space by more than MemoryBytes.
inline constexpr int IdleSeconds(std::int64_t FileSize) {
    return 3 + static_cast<int>(FileSize >> 20);
}
inline constexpr std::uint64_t MemoryBytes = std::uint64_t(1) << 30;
inline constexpr int RunSeconds(std::int64_t FileSize) {
    return 10 + 2 * static_cast<int>(FileSize >> 20);
}
// The most rows and columns a sheet of any version of the format holds.
inline constexpr std::uint32_t MaxSheetRows = 65536;
inline constexpr std::uint32_t MaxSheetColumns = 256;
// A string of the format counts at most 65535 characters, each at most 3 bytes of UTF-8; a
// sheet's name at most 255.
inline constexpr std::size_t MaxTextBytes = 3 * 65535;
inline constexpr std::size_t MaxNameBytes = 3 * 255;
// No record is larger than a row of the most columns, each a string of the most bytes.
inline constexpr std::uint32_t MaxRecordBytes = 4 + MaxSheetColumns * (1 + 4 + MaxTextBytes);
// A sheet takes at least 8 bytes of its workbook; the program lists at most 65536, the sheets
// FreeXL can be asked for.
inline constexpr std::int64_t MaxSheets(std::int64_t FileSize) {
    return FileSize / 8 < 65536 ? FileSize / 8 : 65536;
}
// A sound workbook answers in about as many bytes as it takes; shared strings repeated in many
// cells answer more, up to this many bytes.
inline constexpr std::int64_t MaxAnswerBytes(std::int64_t FileSize) {
    return (std::int64_t(64) << 20) + 64 * FileSize;
}

} // namespace vantu::tablestore::excel

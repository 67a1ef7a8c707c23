// The Access reader program: opens one ".mdb" file with libmdb and writes what the database
// layer asks for to its standard output (STAccessStream.h). The layer runs it in a process of
// its own under limits, so that whatever libmdb does with a damaged file ends here.

#include "tablestore/STAccessStream.h"
#include "tablestore/STReaderProgram.h"

#include <mdbtools.h>

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

namespace {

using namespace vantu::tablestore::access;
using namespace vantu::tablestore::reader;

// These limits and the kinds below are sent and checked on both sides of the stream, while
// STAccessReader.cpp uses its own constants without including libmdb. A mismatch stops the build
// here instead of misreading records at run time.
static_assert(MaxValueBytes == MDB_BIND_SIZE && MaxNameBytes == MDB_MAX_OBJ_NAME &&
              MaxIndexKeys == MDB_MAX_IDX_COLS);
// Column kinds go out as libmdb's own numbers and columnOf switches on the Kind constants, so a
// differing value would silently give a column the wrong type.
static_assert(KindBool == MDB_BOOL && KindByte == MDB_BYTE && KindInt == MDB_INT &&
              KindLongInt == MDB_LONGINT && KindMoney == MDB_MONEY && KindFloat == MDB_FLOAT &&
              KindDouble == MDB_DOUBLE && KindDateTime == MDB_DATETIME &&
              KindBinary == MDB_BINARY && KindText == MDB_TEXT && KindOle == MDB_OLE &&
              KindMemo == MDB_MEMO && KindRepId == MDB_REPID && KindNumeric == MDB_NUMERIC &&
              IndexUnique == MDB_IDX_UNIQUE);

// A name of libmdb's, which a damaged file may leave without its NUL.
std::string_view nameOf(const char* Name) {
    return {Name, strnlen(Name, MaxNameBytes)};
}

// The user tables in catalog order. That order is part of the protocol: main sends the names in
// it, and the choice that comes back is a position in this same list.
std::vector<MdbCatalogEntry*> userTables(MdbHandle* Mdb) {
    std::vector<MdbCatalogEntry*> tables;
    // A damaged file can leave the count and the array disagreeing. g_ptr_array_index checks no
    // bounds, so the smaller of the two is used.
    const unsigned count = Mdb->catalog ? std::min(Mdb->num_catalog, Mdb->catalog->len) : 0;
    for (unsigned i = 0; i < count; ++i) {
        auto* entry = static_cast<MdbCatalogEntry*>(g_ptr_array_index(Mdb->catalog, i));
        if (entry && entry->object_type == MDB_TABLE && !mdb_is_system_table(entry))
            tables.push_back(entry);
    }
    return tables;
}

// Sends columns first and indexes after them, because index keys are column numbers that addIndex
// looks up among the columns it already holds.
void sendStructure(TAnswer& Answer, MdbTableDef* Table) {
    for (unsigned i = 0; i < Table->num_cols; ++i) {
        const auto* column = static_cast<MdbColumn*>(g_ptr_array_index(Table->columns, i));
        Answer.put(TPayload()
                       .i32(column->col_type)
                       .i32(column->col_size)
                       .i32(column->col_prec)
                       .i32(column->col_scale)
                       .u8(column->is_long_auto ? 1 : 0)
                       .rest(nameOf(column->name)),
                   TRecord::Column);
    }
    // Indexes that cannot be read are left out without refusing the table; StructureEnd still
    // follows.
    if (mdb_read_indices(Table) && Table->indices) {
        const unsigned count = std::min(Table->num_idxs, Table->indices->len);
        for (unsigned i = 0; i < count && i < MaxIndexes; ++i) {
            const auto* index = static_cast<MdbIndex*>(g_ptr_array_index(Table->indices, i));
            if (!index)
                continue;
            // key_col_num has room for MDB_MAX_IDX_COLS entries, so a larger count from the file
            // would read past it. The clamped count is also the one sent, which keeps it equal to
            // the keys that follow.
            const unsigned keys = std::min<unsigned>(index->num_keys, MDB_MAX_IDX_COLS);
            TPayload payload;
            payload.i32(index->index_type).i32(index->flags).u32(keys);
            for (unsigned k = 0; k < keys; ++k)
                payload.i32(index->key_col_num[k]);
            Answer.put(payload.rest(nameOf(index->name)), TRecord::Index);
        }
    }
    Answer.put(TPayload(), TRecord::StructureEnd, true);
}

// Sends each row as a column count, then a length and that many bytes for each column. Lengths 5,
// 0 and 2 give 3, 5 and five bytes, 0 with none, then 2 and two bytes.
void sendRows(TAnswer& Answer, MdbTableDef* Table) {
    const unsigned count = Table->num_cols;
    // libmdb writes into these buffers and lengths through the pointers bound below, so neither
    // vector may be resized while rows are fetched.
    std::vector<std::vector<char>> buffers(count, std::vector<char>(MaxValueBytes));
    std::vector<int> lengths(count, 0);
    mdb_rewind_table(Table);
    for (unsigned i = 0; i < count; ++i)
        mdb_bind_column(Table, static_cast<int>(i + 1), buffers[i].data(), &lengths[i]);
    while (mdb_fetch_row(Table)) {
        TPayload row;
        row.u32(count);
        for (unsigned i = 0; i < count; ++i) {
            // A length above the buffer is cut to it. A negative one goes out as it is with no
            // bytes after it, and addRow takes it as empty.
            const int length = std::min(lengths[i], MaxValueBytes);
            row.i32(length);
            if (length > 0)
                row.rest(std::string_view(buffers[i].data(), static_cast<std::size_t>(length)));
        }
        Answer.put(row, TRecord::Row);
    }
}

} // namespace

int main(int argc, char** argv) {
    std::string mode;
    const std::int64_t size = ReaderArguments(argc, argv, {"tables", "columns", "rows"}, mode);
    TAnswer answer;
    // The code after a refusal, here and below, counts on refuse not returning.
    if (size < 0)
        answer.refuse(TRecord::Refused, TRefusal::NotAccess);
    // The limits are set before libmdb first touches the file.
    LimitProcess(RunSeconds(size), MemoryBytes);

    MdbHandle* mdb = mdb_open(argv[2], MDB_NOFLAGS);
    if (!mdb || !mdb_read_catalog(mdb, MDB_TABLE))
        answer.refuse(TRecord::Refused, TRefusal::NotAccess);
    // valueOf parses exactly this layout; a change on one side only would turn every date into a
    // null.
    mdb_set_date_fmt(mdb, "%Y-%m-%d %H:%M:%S");
    // Booleans come as numbers, which lets valueOf take "0" as false.
    mdb_set_boolean_fmt_numbers(mdb);
    answer.put(TPayload().u8(IS_JET3(mdb) ? 1 : 0), TRecord::Opened);
    const std::vector<MdbCatalogEntry*> tables = userTables(mdb);
    for (MdbCatalogEntry* entry : tables)
        answer.put(TPayload().rest(nameOf(entry->object_name)), TRecord::Table);
    answer.put(TPayload(), TRecord::TablesEnd, true);
    std::uint32_t choice = NoTable;
    // In "tables" mode the other side sends no choice, so the mode is tested before ReadChoice. A
    // choice outside the list, or none, ends the run normally after the names.
    if (mode == "tables" || !ReadChoice(choice) || choice >= tables.size())
        answer.finish();

    // The column count is checked against the array here because sendStructure indexes it
    // unchecked, and against MaxColumns because sendRows allocates a full value buffer for each
    // column.
    MdbTableDef* table = mdb_read_table(tables[choice]);
    if (!table || !mdb_read_columns(table) || !table->columns || table->num_cols > MaxColumns ||
        table->num_cols > table->columns->len)
        answer.refuse(TRecord::Refused, TRefusal::TableUnreadable);
    sendStructure(answer, table);
    if (mode == "rows")
        sendRows(answer, table);
    answer.put(TPayload(), TRecord::End);
    answer.finish();
}

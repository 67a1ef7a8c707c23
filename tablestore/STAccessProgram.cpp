// The Access reader program: opens one ".mdb" file with libmdb and writes what the database
// layer asks for to its standard output (STAccessStream.h). The layer runs it in a process of
// its own under limits, so that whatever libmdb does with a damaged file ends here.

#include "tablestore/STAccessStream.h"

#include <mdbtools.h>

#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <string>
#include <vector>

namespace {

using namespace vantu::tablestore::access;

static_assert(MaxValueBytes == MDB_BIND_SIZE && MaxNameBytes == MDB_MAX_OBJ_NAME &&
              MaxIndexKeys == MDB_MAX_IDX_COLS);
static_assert(KindBool == MDB_BOOL && KindByte == MDB_BYTE && KindInt == MDB_INT &&
              KindLongInt == MDB_LONGINT && KindMoney == MDB_MONEY && KindFloat == MDB_FLOAT &&
              KindDouble == MDB_DOUBLE && KindDateTime == MDB_DATETIME &&
              KindBinary == MDB_BINARY && KindText == MDB_TEXT && KindOle == MDB_OLE &&
              KindMemo == MDB_MEMO && KindRepId == MDB_REPID && KindNumeric == MDB_NUMERIC &&
              IndexUnique == MDB_IDX_UNIQUE);

// Bounds the process before libmdb touches the file: CPU time, growth of the address space
// beyond what it maps already (a sanitizer's shadow among it), no core and no file written.
void limitProcess(std::int64_t FileSize) {
    rlimit limit{};
    limit.rlim_cur = static_cast<rlim_t>(RunSeconds(FileSize));
    limit.rlim_max = limit.rlim_cur + 1;
    setrlimit(RLIMIT_CPU, &limit);
    limit.rlim_cur = limit.rlim_max = 0;
    setrlimit(RLIMIT_CORE, &limit);
    setrlimit(RLIMIT_FSIZE, &limit);
    unsigned long pages = 0;
    if (FILE* statm = std::fopen("/proc/self/statm", "r")) {
        if (std::fscanf(statm, "%lu", &pages) != 1)
            pages = 0;
        std::fclose(statm);
    }
    if (pages != 0) {
        limit.rlim_cur = limit.rlim_max =
            static_cast<rlim_t>(pages) * static_cast<rlim_t>(sysconf(_SC_PAGESIZE)) + MemoryBytes;
        setrlimit(RLIMIT_AS, &limit);
    }
}

// The answer, written in pieces: at least every tenth of a second while rows come, so that
// the layer sees a slow sound table progress. libmdb prints dumps of damaged pages to the
// standard output: the answer keeps the socket for itself and the standard output goes where
// the errors go.
class TAnswer {
public:
    TAnswer() : m_out(dup(STDOUT_FILENO)) {
        if (m_out < 0 || dup2(STDERR_FILENO, STDOUT_FILENO) < 0)
            _exit(3);
    }
    void put(const TPayload& Payload, TRecord Tag, bool Flush = false) {
        m_buffer += Payload.record(Tag);
        if (Flush || m_buffer.size() >= 65536 || elapsedSinceFlush() >= 0.1)
            flush();
    }
    void flush() {
        std::size_t at = 0;
        while (at < m_buffer.size()) {
            const ssize_t n = write(m_out, m_buffer.data() + at, m_buffer.size() - at);
            if (n < 0 && errno == EINTR)
                continue;
            if (n <= 0)
                _exit(3); // the layer has gone
            at += static_cast<std::size_t>(n);
        }
        m_buffer.clear();
        clock_gettime(CLOCK_MONOTONIC, &m_flushed);
    }
    // The answer ends: no destructor of libmdb's runs over a damaged file, and no leak check.
    [[noreturn]] void finish() {
        flush();
        _exit(0);
    }
    [[noreturn]] void refuse(TRefusal Why) {
        put(TPayload().u8(static_cast<std::uint8_t>(Why)), TRecord::Refused);
        finish();
    }

private:
    double elapsedSinceFlush() const {
        timespec now{};
        clock_gettime(CLOCK_MONOTONIC, &now);
        return double(now.tv_sec - m_flushed.tv_sec) +
               double(now.tv_nsec - m_flushed.tv_nsec) / 1e9;
    }

    int m_out;
    std::string m_buffer;
    timespec m_flushed{};
};

// A name of libmdb's, which a damaged file may leave without its NUL.
std::string_view nameOf(const char* Name) {
    return {Name, strnlen(Name, MaxNameBytes)};
}

std::vector<MdbCatalogEntry*> userTables(MdbHandle* Mdb) {
    std::vector<MdbCatalogEntry*> tables;
    const unsigned count = Mdb->catalog ? std::min(Mdb->num_catalog, Mdb->catalog->len) : 0;
    for (unsigned i = 0; i < count; ++i) {
        auto* entry = static_cast<MdbCatalogEntry*>(g_ptr_array_index(Mdb->catalog, i));
        if (entry && entry->object_type == MDB_TABLE && !mdb_is_system_table(entry))
            tables.push_back(entry);
    }
    return tables;
}

// The table's number from the layer; none when it asks for none or has gone.
bool readChoice(std::uint32_t& Choice) {
    unsigned char bytes[4];
    std::size_t at = 0;
    while (at < sizeof bytes) {
        const ssize_t n = read(STDIN_FILENO, bytes + at, sizeof bytes - at);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            return false;
        at += static_cast<std::size_t>(n);
    }
    Choice = std::uint32_t(bytes[0]) | std::uint32_t(bytes[1]) << 8 |
             std::uint32_t(bytes[2]) << 16 | std::uint32_t(bytes[3]) << 24;
    return Choice != NoTable;
}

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
    if (mdb_read_indices(Table) && Table->indices) {
        const unsigned count = std::min(Table->num_idxs, Table->indices->len);
        for (unsigned i = 0; i < count && i < MaxIndexes; ++i) {
            const auto* index = static_cast<MdbIndex*>(g_ptr_array_index(Table->indices, i));
            if (!index)
                continue;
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

void sendRows(TAnswer& Answer, MdbTableDef* Table) {
    const unsigned count = Table->num_cols;
    std::vector<std::vector<char>> buffers(count, std::vector<char>(MaxValueBytes));
    std::vector<int> lengths(count, 0);
    mdb_rewind_table(Table);
    for (unsigned i = 0; i < count; ++i)
        mdb_bind_column(Table, static_cast<int>(i + 1), buffers[i].data(), &lengths[i]);
    while (mdb_fetch_row(Table)) {
        TPayload row;
        row.u32(count);
        for (unsigned i = 0; i < count; ++i) {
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
    if (argc != 3)
        _exit(2);
    const std::string mode = argv[1];
    if (mode != "tables" && mode != "columns" && mode != "rows")
        _exit(2);
    TAnswer answer;
    struct stat file {};
    if (stat(argv[2], &file) != 0)
        answer.refuse(TRefusal::NotAccess);
    limitProcess(file.st_size);

    MdbHandle* mdb = mdb_open(argv[2], MDB_NOFLAGS);
    if (!mdb || !mdb_read_catalog(mdb, MDB_TABLE))
        answer.refuse(TRefusal::NotAccess);
    mdb_set_date_fmt(mdb, "%Y-%m-%d %H:%M:%S");
    mdb_set_boolean_fmt_numbers(mdb);
    answer.put(TPayload().u8(IS_JET3(mdb) ? 1 : 0), TRecord::Opened);
    const std::vector<MdbCatalogEntry*> tables = userTables(mdb);
    for (MdbCatalogEntry* entry : tables)
        answer.put(TPayload().rest(nameOf(entry->object_name)), TRecord::Table);
    answer.put(TPayload(), TRecord::TablesEnd, true);
    std::uint32_t choice = NoTable;
    if (mode == "tables" || !readChoice(choice) || choice >= tables.size())
        answer.finish();

    MdbTableDef* table = mdb_read_table(tables[choice]);
    if (!table || !mdb_read_columns(table) || !table->columns || table->num_cols > MaxColumns ||
        table->num_cols > table->columns->len)
        answer.refuse(TRefusal::TableUnreadable);
    sendStructure(answer, table);
    if (mode == "rows")
        sendRows(answer, table);
    answer.put(TPayload(), TRecord::End);
    answer.finish();
}

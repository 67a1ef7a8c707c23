// Access databases: any file lists its tables or is refused with a reason; a table it does not
// hold is refused with a reason, and one it lists (chosen by the input) is read, or refused with
// a reason, as one value of its column's kind per column and row, the same columns and indexes
// with its rows as without. libmdb runs in the reader's own program: what it does with a
// damaged file comes back as a refusal.

#include "fuzz/FuzzSupport.h"
#include "fuzz/TableFuzz.h"
#include "tablestore/STFileReaders.h"

#include <cstdlib>

using namespace vantu::tablestore;

namespace {

bool sameStructure(const TTableData& A, const TTableData& B) {
    if (A.Columns.size() != B.Columns.size() || A.Indexes.size() != B.Indexes.size())
        return false;
    for (size_t i = 0; i < A.Columns.size(); ++i)
        if (A.Columns[i].Name != B.Columns[i].Name || A.Columns[i].Type != B.Columns[i].Type ||
            A.Columns[i].Size != B.Columns[i].Size)
            return false;
    for (size_t i = 0; i < A.Indexes.size(); ++i)
        if (A.Indexes[i].Name != B.Indexes[i].Name || A.Indexes[i].Fields != B.Indexes[i].Fields ||
            A.Indexes[i].Options != B.Indexes[i].Options)
            return false;
    return true;
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    vantu::fuzz::setUpProcess(false);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const QString path = vantu::fuzz::writeScratch("base.mdb", vantu::fuzz::inputBytes(data, size));
    QString error;
    const QStringList tables = AccessTableNames(path, error);
    if (!error.isEmpty() && !tables.isEmpty())
        std::abort();
    // Each reading opens the file afresh: a file refused once is not asked again, so that an
    // input costs at most two of the reader's time limits.
    if (!error.isEmpty())
        return 0;
    const QString missing = QStringLiteral("No such table");
    if (!tables.contains(missing, Qt::CaseInsensitive)) {
        TTableData table;
        QString why;
        if (ReadAccessTable(path, missing, table, why, true) || why.isEmpty() ||
            !table.Columns.empty())
            std::abort();
    }
    if (tables.isEmpty())
        return 0;
    const QString name = tables[qsizetype(size % size_t(tables.size()))];
    TTableData whole;
    QString why;
    const bool read = ReadAccessTable(path, name, whole, why, true);
    vantu::fuzz::checkTable(read, whole, why, true);
    TTableData structure;
    why.clear();
    const bool described = ReadAccessTable(path, name, structure, why, false);
    vantu::fuzz::checkTable(described, structure, why, false);
    if (read && described && !sameStructure(whole, structure))
        std::abort();
    return 0;
}

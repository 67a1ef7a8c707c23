// The Paradox tables beside a batch file (series and link tables): copied by hand or damaged,
// any file is read or refused with EBatchTableError. Reading never changes the file; a table
// that reads is written again (or refused as too wide for a batch table) and reads back the
// same.

#include "batch/BBatchTable.h"
#include "fuzz/FuzzSupport.h"

#include <QFile>

#include <cstdlib>

using namespace vantu;
using namespace vantu::batch;

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzz::setUpProcess(false);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const QByteArray input = fuzz::inputBytes(data, size);
    const QString path = fuzz::writeScratch("inputTS.db", input);
    TBatchTable table;
    try {
        table = ReadBatchTable(path);
    } catch (const EBatchTableError&) {
        if (fuzz::readFile(path) != input)
            std::abort(); // a refused read changed the file
        return 0;
    }
    if (fuzz::readFile(path) != input)
        std::abort(); // reading changed the file
    for (const QVariantList& row : table.Rows)
        if (row.size() != table.Fields.size())
            std::abort();
    const QString copy = fuzz::scratchPath("writtenTS.db");
    QFile::remove(copy);
    try {
        WriteBatchTable(copy, table);
    } catch (const EBatchTableError&) {
        if (QFile::exists(copy))
            std::abort(); // a refused write left a file
        return 0;
    }
    const TBatchTable again = ReadBatchTable(copy);
    if (again.Rows != table.Rows || again.FieldNames() != table.FieldNames())
        std::abort(); // a table we wrote reads back otherwise
    return 0;
}

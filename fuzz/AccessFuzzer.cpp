// Access databases: any file lists its tables or is refused with a reason, and each table it
// lists is read, or refused with a reason, as one value of its column's kind per column and row.

#include "fuzz/FuzzSupport.h"
#include "fuzz/TableFuzz.h"
#include "tablestore/STFileReaders.h"

#include <cstdlib>

using namespace vantu::tablestore;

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
    for (const QString& name : tables + QStringList{QStringLiteral("No such table")})
        for (const bool rows : {false, true}) {
            TTableData table;
            QString why;
            const bool read = ReadAccessTable(path, name, table, why, rows);
            vantu::fuzz::checkTable(read, table, why, rows);
        }
    return 0;
}

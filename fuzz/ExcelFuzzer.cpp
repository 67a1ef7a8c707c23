// Excel workbooks: any file lists its sheets or is refused with a reason, and each sheet it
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
    const QString path = vantu::fuzz::writeScratch("book.xls", vantu::fuzz::inputBytes(data, size));
    QString error;
    const QStringList sheets = ExcelSheetNames(path, error);
    if (!error.isEmpty() && !sheets.isEmpty())
        std::abort();
    // a sheet the book does not have is refused like a damaged one
    for (const QString& sheet : sheets + QStringList{QStringLiteral("No such sheet$")})
        for (const bool rows : {false, true}) {
            TTableData table;
            QString why;
            const bool read = ReadExcelSheet(path, sheet, table, why, rows);
            vantu::fuzz::checkTable(read, table, why, rows);
        }
    return 0;
}

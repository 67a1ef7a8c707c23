// Excel workbooks: any file lists its sheets or is refused with a reason; a sheet it does not
// hold is refused with a reason, and one it lists (chosen by the input) is read, or refused with
// a reason, as one value of its column's kind per column and row, the same columns with its rows
// as without. FreeXL runs in the reader's own program: what it does with a damaged workbook
// comes back as a refusal.

#include "fuzz/FuzzSupport.h"
#include "fuzz/TableFuzz.h"
#include "tablestore/STFileReaders.h"

using namespace vantu::tablestore;

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    vantu::fuzz::setUpProcess(false);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const QString path = vantu::fuzz::writeScratch("book.xls", vantu::fuzz::inputBytes(data, size));
    vantu::fuzz::checkTables(
        path, size, QStringLiteral("No such sheet$"),
        [](const QString& Path, QString& Error) { return ExcelSheetNames(Path, Error); },
        ReadExcelSheet);
    return 0;
}

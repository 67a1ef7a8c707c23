// Paradox tables with their memo files: any file is read or refused with a reason, and a read
// table answers one value of its column's kind per column and row. The input is the table,
// then, after a "\0MEMO" mark, the ".mb" memo file written beside it.

#include "fuzz/FuzzSupport.h"
#include "fuzz/TableFuzz.h"
#include "tablestore/STFileReaders.h"

#include <QFile>

using namespace vantu::tablestore;

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    vantu::fuzz::setUpProcess(false);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const QByteArray input = vantu::fuzz::inputBytes(data, size);
    const qsizetype mark = input.indexOf(QByteArray("\0MEMO", 5));
    QFile::remove(vantu::fuzz::scratchPath("table.mb"));
    if (mark >= 0)
        vantu::fuzz::writeScratch("table.mb", input.mid(mark + 5));
    const QString path =
        vantu::fuzz::writeScratch("table.db", mark >= 0 ? input.left(mark) : input);
    for (const bool rows : {false, true}) {
        TTableData table;
        QString error;
        const bool read = ReadParadoxFile(path, table, error, rows);
        vantu::fuzz::checkTable(read, table, error, rows);
    }
    return 0;
}

// Text tables through their schemas: any schema and text either read or are refused with a
// reason; a read table has the schema's columns, and every row one value per column. The input
// is the schema (its section is "T"), then, after a line "---", the text.

#include "fuzz/FuzzSupport.h"
#include "tablestore/STFileReaders.h"

#include <cstdlib>

using namespace vantu::tablestore;

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    vantu::fuzz::setUpProcess(false);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const QByteArray input = vantu::fuzz::inputBytes(data, size);
    const qsizetype mark = input.indexOf("\n---\n");
    const QByteArray schema = mark < 0 ? input : input.left(mark);
    const QByteArray text = mark < 0 ? QByteArray() : input.mid(mark + 5);
    for (const bool rows : {false, true}) {
        TTableData table;
        QString error;
        if (!ReadTextTable(schema, QStringLiteral("T"), text, table, error, rows)) {
            if (error.isEmpty() || !table.Columns.empty() || !table.Rows.empty())
                std::abort();
            continue;
        }
        if (table.Columns.empty() || (!rows && !table.Rows.empty()))
            std::abort();
        for (const auto& row : table.Rows)
            if (row.size() != table.Columns.size())
                std::abort();
    }
    return 0;
}

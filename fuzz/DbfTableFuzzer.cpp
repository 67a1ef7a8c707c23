// dBase and FoxPro tables with their memo files: any file opens or is refused with a reason and
// nothing in it; an open table answers every value of every record in its own type, and the
// wizards' rows load from it. The input is the table, then, after a "\0MEMO" mark, a memo file
// written beside it as ".dbt" or ".fpt" (the byte after the mark chooses).

#include "common/zDbfTable.h"
#include "fuzz/FuzzSupport.h"
#include "vantu/dialogs/gDbfTable.h"

#include <QFile>

#include <cstdlib>

using namespace vantu;
using namespace vantu::dialogs;

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    vantu::fuzz::setUpProcess(false);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const QByteArray input = vantu::fuzz::inputBytes(data, size);
    const qsizetype mark = input.indexOf(QByteArray("\0MEMO", 5));
    QFile::remove(vantu::fuzz::scratchPath("table.dbt"));
    QFile::remove(vantu::fuzz::scratchPath("table.fpt"));
    QByteArray table = input;
    if (mark >= 0) {
        table = input.left(mark);
        const QByteArray memo = input.mid(mark + 5);
        const bool fox = !memo.isEmpty() && (static_cast<uint8_t>(memo[0]) & 1) != 0;
        vantu::fuzz::writeScratch(fox ? "table.fpt" : "table.dbt", memo.mid(1));
    }
    const QString path = vantu::fuzz::writeScratch("table.dbf", table);
    TDbfTable dbf;
    QString error;
    if (!dbf.Open(path, error)) {
        if (error.isEmpty() || dbf.RecordCount() != 0 || !dbf.FieldNames().isEmpty() ||
            !dbf.Fields().empty())
            std::abort(); // refused without a reason, or with something kept
    } else {
        if (dbf.FieldNames().size() != static_cast<qsizetype>(dbf.Fields().size()))
            std::abort();
        const auto fields = static_cast<int32_t>(dbf.Fields().size());
        for (int32_t r = -1; r <= dbf.RecordCount(); ++r) {
            for (const QString& field : dbf.FieldNames()) {
                dbf.Value(r, field);
                dbf.IntValue(r, field);
            }
            for (int32_t f = -1; f <= fields; ++f)
                dbf.Variant(r, f);
        }
    }
    std::vector<TAIRow> ai;
    LoadAIRows(path, ai, error);
    std::vector<TCountryRow> countries;
    LoadCountryRows(path, countries, error);
    return 0;
}

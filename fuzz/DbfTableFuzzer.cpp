// The wizards' dBase tables: any file opens or is refused with a reason and nothing in it; an
// open table answers every value of every record, and the wizards' rows load from it.

#include "fuzz/FuzzSupport.h"
#include "vantu/dialogs/gDbfTable.h"

#include <cstdlib>

using namespace vantu::dialogs;

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    vantu::fuzz::setUpProcess(false);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const QString path =
        vantu::fuzz::writeScratch("table.dbf", vantu::fuzz::inputBytes(data, size));
    TDbfTable table;
    QString error;
    if (!table.Open(path, error)) {
        if (error.isEmpty() || table.RecordCount() != 0 || !table.FieldNames().isEmpty())
            std::abort(); // refused without a reason, or with something kept
    } else {
        for (int32_t r = -1; r <= table.RecordCount(); ++r)
            for (const QString& field : table.FieldNames()) {
                table.Value(r, field);
                table.IntValue(r, field);
            }
    }
    std::vector<TAIRow> ai;
    LoadAIRows(path, ai, error);
    std::vector<TCountryRow> countries;
    LoadCountryRows(path, countries, error);
    return 0;
}

// "Public.dat" read back into variable fields: any file reads in bounded time and memory, each
// counter read computes its value and next value, and what was read writes and reads again.

#include "data/DListField.h"
#include "data/DStorageIni.h"
#include "fuzz/CounterSteps.h"
#include "fuzz/FuzzSupport.h"

#include <cstdlib>

using namespace vantu;
using namespace vantu::data;

namespace {

// Frees the chains a list holds.
struct TOwnedFields : TListField {
    ~TOwnedFields() override { FreeObjects(); }
};

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    vantu::fuzz::setUpProcess(false);
    // The settings-file server the storage reads through lives in the Data library.
    vantu::fuzz::loadProgramLibrary("Data.so");
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const QString path =
        vantu::fuzz::writeScratch("Public.dat", vantu::fuzz::inputBytes(data, size));
    TOwnedFields fields;
    TStorageIni().ReadPublicList(fields, path);
    vantu::fuzz::stepCounters(fields);
    const QString copy = vantu::fuzz::scratchPath("Written.dat");
    TStorageIni().WritePublicList(fields, copy);
    TOwnedFields again;
    TStorageIni().ReadPublicList(again, copy);
    if (again.Count() > fields.Count())
        std::abort(); // writing the fields made more of them
    return 0;
}

// A label document's "Variable Field" stream read into variable fields, then each counter's
// value and next value computed: any stream reads and counts in bounded time and memory.

#include "data/DListField.h"
#include "data/DRegisterFields.h"
#include "data/DStorageStructured.h"
#include "fuzz/CounterSteps.h"
#include "fuzz/FuzzSupport.h"
#include "platform/storage/Storage.h"

#include <QFile>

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
    // The settings-file server the fields read their settings through lives in the Data
    // library, as in every host.
    vantu::fuzz::loadProgramLibrary("Data.so");
    // Stored fields are read back by class name.
    registerFieldClasses();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const QString path = vantu::fuzz::scratchPath("Label.dct");
    QFile::remove(path);
    {
        auto root = storage::Storage::create(path);
        root->createStream(VariableFieldStream)->write(data, size);
        root->commit();
    }
    TOwnedFields fields;
    try {
        TStorageStructured(path).ReadFieldList(fields);
    } catch (const std::exception&) {
        // A damaged stream stops the reading; the fields read before it stay.
    }
    vantu::fuzz::stepCounters(fields);
    return 0;
}

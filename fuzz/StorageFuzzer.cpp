// The compound file reader: any file either opens as a tree whose every stream reads back, or
// fails to open with the storage error. A file that opens is then changed and committed, and the
// file written must open again.

#include "fuzz/FuzzSupport.h"
#include "platform/storage/EStorageError.h"
#include "platform/storage/Storage.h"

#include <cstdlib>

using namespace vantu::storage;

namespace {

// Reads every stream below the storage; the depth bound only keeps a deep but valid tree
// from taking the whole run.
void walk(Storage& storage, int depth) {
    for (const ElementInfo& e : storage.elements()) {
        if (e.isStorage) {
            if (depth < 16)
                walk(*storage.openStorage(e.name), depth + 1);
            continue;
        }
        auto stream = storage.openStream(e.name, Access::ReadOnly);
        char buffer[4096];
        uint64_t total = 0;
        while (size_t n = stream->read(buffer, sizeof buffer))
            total += n;
        if (total != stream->size())
            std::abort(); // a stream gives other than its size
    }
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    vantu::fuzz::setUpProcess(false);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const QString path =
        vantu::fuzz::writeScratch("input.cfb", vantu::fuzz::inputBytes(data, size));
    std::shared_ptr<Storage> opened;
    try {
        opened = Storage::open(path, Access::ReadOnly);
    } catch (const EStorageError&) {
        return 0;
    }
    // The bytes of streams are read when the streams are: what opened reads whole.
    walk(*opened, 0);
    opened.reset();
    // What the reader accepted, the writer must write back readably.
    {
        auto root = Storage::open(path, Access::ReadWrite);
        root->createStream("Added")->write("vantu", 5);
        root->commit();
    }
    walk(*Storage::open(path, Access::ReadOnly), 0);
    return 0;
}

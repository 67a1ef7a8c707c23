// The ".bth" batch file. The input is either a whole file (first byte even) or the content of its
// "DATAS" stream, packed into a compound file by our writer (first byte odd), so that the
// component reader is reached past the container. Reading never changes the file; a batch that
// reads writes and reads again.

#include "batch/BBatchDt.h"
#include "batch/zBatchFileAccess.h"
#include "fuzz/FuzzSupport.h"
#include "platform/storage/Storage.h"

#include <QFile>

#include <cstdlib>

using namespace vantu;
using namespace vantu::batch;

namespace {

QString packStream(const QByteArray& input) {
    const QString path = fuzz::scratchPath("stream.bth");
    QFile::remove(path);
    auto root = storage::Storage::create(path);
    root->createStream(BatchStreamName)->write(input.constData(), size_t(input.size()));
    root->commit();
    return path;
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzz::setUpProcess(false);
    RegisterBatchClasses();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size < 1)
        return 0;
    const QByteArray input = fuzz::inputBytes(data + 1, size - 1);
    const QString path = (data[0] & 1) ? packStream(input) : fuzz::writeScratch("input.bth", input);
    const QByteArray before = fuzz::readFile(path);
    std::unique_ptr<TBatchDt> batch = ReadBatchFile(path);
    if (fuzz::readFile(path) != before)
        std::abort(); // reading changed the file
    if (batch) {
        const QString copy = fuzz::scratchPath("written.bth");
        QFile::remove(copy);
        WriteBatchFile(copy, *batch);
        if (!ReadBatchFile(copy))
            std::abort(); // a batch we wrote does not read
    }
    return 0;
}

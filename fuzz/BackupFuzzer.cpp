// The backup archive reader. Every file the directory lists is extracted into a sink that only
// counts, so an inflated size is bounded by the record, never by memory. Reading never changes
// the archive; a damaged archive is refused with the archive's own error.

#include "backup/UAbCompoundFile.h"
#include "fuzz/FuzzSupport.h"

#include <QIODevice>

#include <cstdlib>

using namespace vantu;
using namespace vantu::backup;

namespace {

class TCountingSink : public QIODevice {
public:
    TCountingSink() { open(QIODevice::WriteOnly); }
    int64_t Written = 0;

protected:
    qint64 readData(char*, qint64) override { return -1; }
    qint64 writeData(const char*, qint64 Size) override {
        Written += Size;
        return Size;
    }
};

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzz::setUpProcess(false);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const QString path = fuzz::writeScratch("input.bkp", fuzz::inputBytes(data, size));
    const QByteArray before = fuzz::readFile(path);
    try {
        TAbArchiveReader reader(path);
        reader.ForEach([&](const TMultiNode& Node, int) {
            if (!Node.Entry.IsFile)
                return;
            QStringList names;
            for (const TMultiNode* p = Node.Parent; p && p->Parent; p = p->Parent)
                names << p->Entry.Name;
            reader.SetCurrentPath(names);
            TCountingSink sink;
            try {
                if (reader.ExtractToStream(Node.Entry.Name, sink) != Node.Entry.Size)
                    std::abort(); // a file of another length than its record
            } catch (const ECompoundFileError&) {
            }
        });
    } catch (const ECompoundFileError&) {
    }
    if (fuzz::readFile(path) != before)
        std::abort(); // reading changed the archive
    return 0;
}

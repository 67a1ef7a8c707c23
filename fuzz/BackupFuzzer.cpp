// The backup archive reader. Every file the directory lists is extracted into a sink that only
// counts, so an inflated size is bounded by the record, never by memory. Reading never changes
// the archive; a damaged archive is refused with the archive's own error. The restore page's
// tree is built of every archive that opens, with a node for each folder.

#include "backup/UAbCompoundFile.h"
#include "backup/UBckpRun.h"
#include "fuzz/FuzzSupport.h"

#include <QIODevice>

#include <cstdlib>
#include <vector>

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
        size_t folders = 0;
        reader.ForEach([&](const TMultiNode& Node, int) {
            folders += Node.Entry.IsFile ? 0 : 1;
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
        TCheckTree tree;
        TDataNodeList owned;
        LoadArchiveTree(tree, reader, owned);
        size_t nodes = 0;
        std::vector<const TCheckNode*> pending{tree.Nodes.front().get()};
        while (!pending.empty()) {
            const TCheckNode* node = pending.back();
            pending.pop_back();
            for (const auto& c : node->Children)
                pending.push_back(c.get());
            ++nodes;
        }
        if (nodes != folders + 1)
            std::abort(); // a folder of the archive missing from the tree, or one too many
    } catch (const ECompoundFileError&) {
    }
    if (fuzz::readFile(path) != before)
        std::abort(); // reading changed the archive
    return 0;
}

// The ".dct" load. The input is either a whole file (first byte even) or the four streams of
// one, split at the marker "\0VS\0" and packed by our writer (first byte odd), so that the
// stream readers are reached past the container. A load that fails leaves the file exactly as
// it was; a document that loads saves and loads again.

#include "common/zFormatData.h"
#include "fuzz/FuzzSupport.h"
#include "platform/storage/EStorageError.h"
#include "platform/storage/Storage.h"
#include "vantu/document/gDocDataProperties.h"
#include "vantu/document/gDocumentNtt.h"
#include "vantu/document/gList_Mg.h"

#include <QFile>

#include <cstdlib>

using namespace vantu;
using namespace vantu::document;

namespace {

const char* const kStreams[] = {"Document", "GraphicObjects", "FormatData", "PrinterName"};

QString packStreams(const QByteArray& input) {
    const QString path = fuzz::scratchPath("streams.dct");
    QFile::remove(path);
    auto root = storage::Storage::create(path);
    QList<QByteArray> parts;
    const QByteArray marker("\0VS\0", 4);
    for (qsizetype from = 0;;) {
        const qsizetype at = input.indexOf(marker, from);
        parts.append(input.mid(from, at < 0 ? -1 : at - from));
        if (at < 0)
            break;
        from = at + marker.size();
    }
    for (int i = 0; i < 4 && i < parts.size(); ++i)
        root->createStream(kStreams[i])->write(parts[i].constData(), size_t(parts[i].size()));
    root->commit();
    return path;
}

bool load(const QString& path, TStripeList_Mg& card) {
    std::unique_ptr<TDocDataProperties> properties;
    QString printer;
    TFormatData format;
    card.Clear();
    const bool loaded = TDocumentNtt(path).Load(card.GetCalqueList(), properties, printer, format);
    if (loaded) {
        const QString copy = fuzz::scratchPath("saved.dct");
        TDocumentNtt(copy).Save(card.GetCalqueList(), *properties, printer, format);
        TStripeList_Mg again;
        again.Clear();
        std::unique_ptr<TDocDataProperties> p;
        if (!TDocumentNtt(copy).Load(again.GetCalqueList(), p, printer, format))
            std::abort(); // a document we wrote does not load
        again.Clear();
    }
    card.Clear();
    return loaded;
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzz::setUpProcess(true);
    RegisterDocumentClasses();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size < 1)
        return 0;
    const QByteArray input = fuzz::inputBytes(data + 1, size - 1);
    QString path;
    if (data[0] & 1) {
        path = packStreams(input);
    } else {
        path = fuzz::writeScratch("input.dct", input);
    }
    const QByteArray before = fuzz::readFile(path);
    TStripeList_Mg card;
    if (!load(path, card) && fuzz::readFile(path) != before)
        std::abort(); // a failed load changed the file
    return 0;
}

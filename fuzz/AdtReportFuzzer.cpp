// The audit report file ".adt". The input is either a whole file (first byte even) or the two
// streams of one, "Report" and "Document", split at the marker "\0VS\0" and packed by our
// writer (first byte odd), so that the component readers are reached past the container. A
// report that loads saves and loads again with the same documents.

#include "audit/UDocReport.h"
#include "audit/UStorageStruct.h"
#include "fuzz/FuzzSupport.h"
#include "platform/storage/Storage.h"

#include <QFile>

#include <cstdlib>

using namespace vantu;
using namespace vantu::audit;

namespace {

QString packStreams(const QByteArray& input) {
    const QString path = fuzz::scratchPath("streams.adt");
    QFile::remove(path);
    auto root = storage::Storage::create(path);
    const QByteArray marker("\0VS\0", 4);
    const qsizetype at = input.indexOf(marker);
    const QByteArray report = input.left(at < 0 ? input.size() : at);
    root->createStream("Report")->write(report.constData(), size_t(report.size()));
    if (at >= 0) {
        const QByteArray docs = input.mid(at + marker.size());
        root->createStream("Document")->write(docs.constData(), size_t(docs.size()));
    }
    root->commit();
    return path;
}

void loadAndSave(const QString& path) {
    std::unique_ptr<TReport> report;
    {
        bool opened = false;
        TStorageStruct file(path, opened);
        if (!opened)
            return;
        report = file.LoadReport();
    }
    if (!report)
        return;
    const QString copy = fuzz::scratchPath("saved.adt");
    QFile::remove(copy);
    TStorageStruct(copy).SaveReport(*report);
    bool opened = false;
    TStorageStruct again(copy, opened);
    const auto read = opened ? again.LoadReport() : nullptr;
    if (!read || read->DocReports.Count() != report->DocReports.Count())
        std::abort(); // a report we wrote does not read back
    for (int32_t i = 0; i < read->DocReports.Count(); ++i)
        if (read->DocReports[i]->Printer != report->DocReports[i]->Printer)
            std::abort();
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzz::setUpProcess(false);
    RegisterReportClasses();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size < 1)
        return 0;
    const QByteArray input = fuzz::inputBytes(data + 1, size - 1);
    loadAndSave(data[0] & 1 ? packStreams(input) : fuzz::writeScratch("input.adt", input));
    return 0;
}

// The import job file "TxtJb.vsf". The input is either a whole file (first byte even) or the
// content of its "JOBS" stream, packed into a compound file by our writer (first byte odd). The
// service's loader and the editor's reader see the same jobs; reading never changes the file;
// jobs that read write and read again to the same jobs, names of any script included.

#include "fuzz/FuzzSupport.h"
#include "importservice/TFSJobsData.h"
#include "importsetup/TFJobsStorage.h"
#include "platform/filer/Persistent.h"
#include "platform/storage/Storage.h"

#include <QFile>

#include <cstdlib>

using namespace vantu;
using namespace vantu::importsetup;

namespace {

// The job stream of a job file.
QByteArray jobStream(const QString& Path) {
    auto root = storage::Storage::open(Path, storage::Access::ReadOnly);
    auto stream = root->openStream(JobStreamName, storage::Access::ReadOnly);
    QByteArray bytes(qsizetype(stream->size()), '\0');
    stream->read(bytes.data(), size_t(bytes.size()));
    return bytes;
}

// Writes the jobs into a new job file of that name.
void writeJobs(const QString& Path, const TTxtFileJobsList& Jobs) {
    QFile::remove(Path);
    TTxtFileJobStorage file(Path);
    file.WriteJobs(QString::fromLatin1(JobStreamName), Jobs);
}

// The job file leaves out a text that is empty, and reading gives such a property the value a
// new job has: where that is not empty (Separator ",", TriggerFile "*.*", LastWriteTime...), the
// job read back holds it instead. Written takes it from Read; false when Read holds an empty
// text there after all. Only the job's own texts have defaults that are not empty.
bool takeDefaultsOfEmptyTexts(TTextFileJobs& Written, const TTextFileJobs& Read) {
    const TTextFileJobs fresh;
    for (const filer::TPropInfo* prop : Written.ClassInfo().Properties()) {
        if (prop->Kind != filer::TPropKind::String || !prop->GetString(Written).isEmpty() ||
            prop->GetString(fresh).isEmpty())
            continue;
        const QString read = prop->GetString(Read);
        if (read.isEmpty())
            return false;
        prop->SetString(Written, read);
    }
    return true;
}

QString packStream(const QByteArray& input) {
    const QString path = fuzz::scratchPath("stream.vsf");
    QFile::remove(path);
    auto root = storage::Storage::create(path);
    root->createStream(JobStreamName)->write(input.constData(), size_t(input.size()));
    root->commit();
    return path;
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzz::setUpProcess(false);
    RegisterJobClasses();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size < 1)
        return 0;
    const QByteArray input = fuzz::inputBytes(data + 1, size - 1);
    const QString path = (data[0] & 1) ? packStream(input) : fuzz::writeScratch("input.vsf", input);
    const QByteArray before = fuzz::readFile(path);
    TTxtFileJobsList jobs;
    {
        bool opened = false;
        TTxtFileJobStorage file(path, opened);
        if (opened)
            file.ReadJobs(QString::fromLatin1(JobStreamName), jobs);
    }
    try {
        importservice::TJobsDataMg loaded(path);
        if (loaded.PollList.size() != jobs.size() || loaded.DecodeList.size() != jobs.size())
            std::abort(); // the service and the editor read different jobs
    } catch (const importservice::EServiceError&) {
    }
    if (fuzz::readFile(path) != before)
        std::abort(); // reading changed the file
    if (!jobs.empty()) {
        const QString copy = fuzz::scratchPath("written.vsf");
        writeJobs(copy, jobs);
        TTxtFileJobsList again;
        {
            TTxtFileJobStorage file(copy);
            if (!file.ReadJobs(QString::fromLatin1(JobStreamName), again) ||
                again.size() != jobs.size())
                std::abort(); // jobs we wrote do not read
        }
        // Read back, they are the jobs that were written, but for the empty texts the file
        // cannot hold: written again, every value and character of them is where it was.
        for (std::size_t i = 0; i < jobs.size(); ++i)
            if (!takeDefaultsOfEmptyTexts(*jobs[i], *again[i]))
                std::abort(); // an empty text left out of the file read back empty
        writeJobs(copy, jobs);
        const QString second = fuzz::scratchPath("again.vsf");
        writeJobs(second, again);
        if (jobStream(second) != jobStream(copy))
            std::abort(); // the jobs read back are not the jobs written
    }
    return 0;
}

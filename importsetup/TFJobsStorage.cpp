/*
 * Keeps the list of jobs in a stream of the job file and tells other programs, through the
 * registry, in which folder that file lies. Reading takes the values in the order WriteJobs puts
 * them, a count and then one component list, and separates a stream with nothing in it from one
 * that breaks off. A job passes from the reader to the caller's list one at a time, so those
 * before a damaged record are kept.
 */
#include "importsetup/TFJobsStorage.h"

#include "common/zRegistry.h"
#include "platform/path/Path.h"

namespace vantu::importsetup {

using namespace document;

QString JobFileFolder() {
    // A root of "/data" gives "/data/"; one that ends in a slash stays as it is.
    QString folder = dataRoot();
    if (!folder.endsWith(u'/'))
        folder += u'/';
    return folder;
}

bool PublishJobFileFolder(QString& Error) {
    try {
        TZRegistry registry;
        if (!registry.OpenKey(JobFolderKey, true)) {
            Error = QStringLiteral("The registry key \"%1\" cannot be opened.").arg(JobFolderKey);
            return false;
        }
        registry.WriteString(JobFolderValue, JobFileFolder());
    } catch (const std::exception& e) {
        Error = QString::fromLocal8Bit(e.what());
        return false;
    }
    return true;
}

bool TTxtFileJobStorage::ReadJobs(const QString& StreamName, TTxtFileJobsList& List) {
    OpenRead(StreamName);
    // The count is written for older readers; the list end is what counts.
    if (!ReadValue(StreamName, vkInteger))
        return true;
    if (!ReadValue(StreamName, vkReadListBegin))
        return true;
    // From here on the list has begun, so a failed read means damage and gives false, no longer an
    // empty stream.
    for (;;) {
        if (!ReadValue(StreamName, vkEndOfList))
            return false;
        if (EndOfListFlag)
            return ReadValue(StreamName, vkReadListEnd);
        if (!ReadValue(StreamName, vkComponent))
            return false;
        auto* job = dynamic_cast<TTextFileJobs*>(ReadComponent.get());
        if (job == nullptr)
            return false;
        // List takes the job over; without the release it would be deleted twice.
        ReadComponent.release();
        List.push_back(std::unique_ptr<TTextFileJobs>(job));
    }
}

void TTxtFileJobStorage::WriteJobs(const QString& StreamName, const TTxtFileJobsList& List) {
    OpenWrite(StreamName);
    IntegerValue = int32_t(List.size());
    WriteValue(StreamName, vkInteger);
    ComponentListValue.clear();
    for (const auto& job : List)
        ComponentListValue.append(job.get());
    WriteValue(StreamName, vkComponentList);
    // These are plain pointers to jobs that List owns, so they are dropped before the caller can
    // free the jobs.
    ComponentListValue.clear();
    Commit();
}

bool TTxtFileJobStorage::HasEntries(const QString& StreamName) {
    OpenRead(StreamName);
    return ReadValue(StreamName, vkInteger) && IntegerValue > 0;
}

} // namespace vantu::importsetup

#pragma once

#include "importsetup/TFJobs.h"
#include "vantu/document/ZStructuredFile.h"

// The job file "TxtJb.vsf": a compound file whose stream "JOBS" holds the number of jobs, then
// the jobs as root components in one list.
namespace vantu::importsetup {

inline constexpr char JobFileName[] = "TxtJb.vsf";
inline constexpr char JobStreamName[] = "JOBS";

class TTxtFileJobStorage : public document::TStructuredFile {
public:
    using TStructuredFile::TStructuredFile;

    // Appends the jobs of the stream to List, in file order, up to the first one that cannot
    // be read. True when the list was read to its end (an empty or missing stream included).
    bool ReadJobs(const QString& StreamName, TTxtFileJobsList& List);
    // Writes the list and commits the file; raises on failure.
    void WriteJobs(const QString& StreamName, const TTxtFileJobsList& List);
    // Whether the stream's leading job count is greater than 0.
    bool HasEntries(const QString& StreamName);
};

} // namespace vantu::importsetup

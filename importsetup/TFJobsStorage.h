#pragma once

#include "importsetup/TFJobs.h"
#include "vantu/document/ZStructuredFile.h"

// The job file "TxtJb.vsf": a compound file whose stream "JOBS" holds the number of jobs, then
// the jobs as root components in one list.
namespace vantu::importsetup {

inline constexpr char JobFileName[] = "TxtJb.vsf";
inline constexpr char JobStreamName[] = "JOBS";

// Where the import service finds the job file's folder: the registry value "ExePath" of
// "Params".
inline const QString JobFolderKey = QStringLiteral("\\Software\\Morvi Systems\\Vantu\\Params");
inline const QString JobFolderValue = QStringLiteral("ExePath");

// The folder of the job file, with a trailing slash: the data root, where the editor keeps the
// file and the service reads it.
QString JobFileFolder();
// Writes JobFileFolder() to "ExePath"; false, with the reason in Error, when the key cannot be
// opened.
bool PublishJobFileFolder(QString& Error);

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

#pragma once

#include <QString>

// The private folder of one print job's work files, so that two jobs never share a file and no
// one else can place or read a file there.
namespace vantu {
class IInfoP_It;
}

namespace vantu::printengine {

// A new folder of the temporary folder, mode 0700, named after the document; raises EVantuError
// when it cannot be made.
QString CreateJobWorkFolder(const QString& DocumentFile);
// The job's data file (".~dat") and sheet work file (".~gdi") in its work folder, named after
// its document; the folder is made first when the job has none.
void SetJobWorkFiles(IInfoP_It& Info);
// Removes the folder and what it holds (links are removed, never followed).
void RemoveJobWorkFolder(const QString& Folder);

} // namespace vantu::printengine

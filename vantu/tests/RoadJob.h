#pragma once

#include "importsetup/TFJobs.h"
#include "importsetup/TFJobsStorage.h"

#include <QDir>
#include <QString>

#include <memory>

namespace vantu::testing {

// The import job of the text-import roads, named Name, saved as the only job of the job file
// in Home: a delimited file on "Home/in" of document (looked up in Home), quantity and the
// value of the document's variable "Code", printed on "Page", the file deleted once printed.
inline void saveRoadJob(const QString& Name, const QDir& Home, const QString& JobFile) {
    using namespace vantu::importsetup;
    RegisterJobClasses();
    auto job = std::make_unique<TTextFileJobs>();
    job->Name = Name;
    job->Activate = true;
    job->JobType = jtDelimited;
    job->Separator = QStringLiteral(";");
    job->TriggerDirectory = Home.filePath(QStringLiteral("in"));
    job->TriggerFile = QStringLiteral("*.txt");
    job->DeleteFile = true;
    job->Document->ElType = false;
    job->Document->DataFieldInfo.Value = QStringLiteral("Doc");
    job->Document->DirectoryInfo = {Home.path(), true};
    job->Printer->NameInfo.Value = QStringLiteral("Page");
    job->Quantity->QtType = false;
    job->Quantity->DataFieldInfo.Value = QStringLiteral("Qty");
    for (const char* name : {"Doc", "Qty", "Code"}) {
        TTextFileDataField& field = job->VariableFields->Fields.AddField();
        field.Name = QString::fromLatin1(name);
        field.VarLink = field.Name;
        field.Use = qstrcmp(name, "Code") == 0;
    }
    TTxtFileJobsList jobs;
    jobs.push_back(std::move(job));
    TTxtFileJobStorage(Home.filePath(JobFile)).WriteJobs(QStringLiteral("JOBS"), jobs);
}

} // namespace vantu::testing

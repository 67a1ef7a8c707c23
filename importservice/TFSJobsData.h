#pragma once

#include "importsetup/TFJobs.h"
#include "platform/error/EVantuError.h"

#include <QString>

#include <memory>
#include <vector>

// What the service keeps of each job of the job file, read once at start: what polling needs
// and what decoding needs, index-parallel to the jobs of the file.
namespace vantu::importservice {

// A failure of the service under one of its log codes, with the arguments of its message.
class EServiceError : public EVantuError {
public:
    EServiceError(int Code, QStringList Arguments)
        : EVantuError("EServiceError", "import service error " + std::to_string(Code)), Code(Code),
          Arguments(std::move(Arguments)) {}
    int Code;
    QStringList Arguments;
};

struct TDirectParseDt {
    QString Name; // the job's, which the journal keeps its entries under
    bool Active = false;
    int32_t Period = 0; // seconds
    QString Folder;
    QString Mask;
    bool DeleteAfterRead = true;
    bool RenameAfterRead = false; // kept, not consulted
    QString NewName;
    QString LineEnding;
};

struct TDecFileDt {
    importsetup::TJobType JobType = importsetup::jtFixed;
    QString Delimiter;
    QString Separator;
    std::unique_ptr<importsetup::TDocumentDt> Document;
    std::unique_ptr<importsetup::TPrinterDt> Printer;
    std::unique_ptr<importsetup::TQuantityDt> Quantity;
    std::unique_ptr<importsetup::TVariableFieldDt> VariableFields;
};

// Copies of what the service uses of Job.
TDirectParseDt pollDataOf(const importsetup::TTextFileJobs& Job);
std::unique_ptr<TDecFileDt> decodeDataOf(const importsetup::TTextFileJobs& Job);

class TJobsDataMg {
public:
    TJobsDataMg() = default;
    // Loads the job file; raises EServiceError 3 when it cannot be opened, 4 when it holds no
    // job or a job that cannot be read.
    explicit TJobsDataMg(const QString& JobFile);

    void Add(const importsetup::TTextFileJobs& Job);

    std::vector<TDirectParseDt> PollList;
    std::vector<std::unique_ptr<TDecFileDt>> DecodeList;
};

} // namespace vantu::importservice

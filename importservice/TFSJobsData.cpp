/*
 * Turns the jobs of the job file into two parallel lists, one for polling and one for decoding.
 * The constructor reads the whole file into a temporary list and then passes each job to Add,
 * which appends one entry to both lists. The entries are copies, so the temporary jobs can go once
 * loading ends.
 */
#include "importservice/TFSJobsData.h"

#include "importsetup/TFJobsStorage.h"

namespace vantu::importservice {

using namespace importsetup;

TDirectParseDt pollDataOf(const TTextFileJobs& Job) {
    TDirectParseDt poll;
    poll.Name = Job.Name;
    poll.Active = Job.Activate;
    poll.Period = Job.Frequence;
    poll.Folder = Job.TriggerDirectory;
    poll.Mask = Job.TriggerFile;
    poll.DeleteAfterRead = Job.DeleteFile;
    poll.RenameAfterRead = Job.RenameFile;
    poll.NewName = Job.NewFileName;
    poll.LineEnding = Job.DataLineEnding;
    return poll;
}

// Job must have its Document, Printer, Quantity and VariableFields set, as they are dereferenced
// without a check. The result owns new objects for all four.
std::unique_ptr<TDecFileDt> decodeDataOf(const TTextFileJobs& Job) {
    auto decode = std::make_unique<TDecFileDt>();
    decode->JobType = Job.JobType;
    decode->Delimiter = Job.Delimiter;
    decode->Separator = Job.Separator;
    decode->Document = std::make_unique<TDocumentDt>();
    decode->Document->AssignFrom(*Job.Document);
    decode->Printer = std::make_unique<TPrinterDt>();
    decode->Printer->AssignFrom(*Job.Printer);
    decode->Quantity = std::make_unique<TQuantityDt>();
    decode->Quantity->QtType = Job.Quantity->QtType;
    decode->Quantity->ValueInfo = Job.Quantity->ValueInfo;
    decode->Quantity->DataFieldInfo = Job.Quantity->DataFieldInfo;
    decode->VariableFields = std::make_unique<TVariableFieldDt>();
    // The fields are copied in their list order, so field i of the copy is field i of the job.
    const TTxtFileDtFieldList& fields = Job.VariableFields->Fields;
    for (int i = 0; i < fields.Count(); ++i) {
        const TTextFileDataField& from = *fields.Items(i);
        TTextFileDataField& to = decode->VariableFields->Fields.AddField();
        to.Name = from.Name;
        to.VarLink = from.VarLink;
        to.DtType = from.DtType;
        to.Lenght = from.Lenght;
        to.Dec = from.Dec;
        to.Start = from.Start;
        to.Use = from.Use;
    }
    return decode;
}

TJobsDataMg::TJobsDataMg(const QString& JobFile) {
    RegisterJobClasses();
    const QString stream = QString::fromLatin1(JobStreamName);
    bool opened = false;
    TTxtFileJobStorage file(JobFile, opened);
    if (!opened)
        throw EServiceError(3, {JobFile});
    if (!file.HasEntries(stream))
        throw EServiceError(4, {stream, JobFile});
    file.CloseStreams();
    TTxtFileJobsList jobs;
    // Nothing is added before the complete list was read, so a bad job raises error 4 instead of
    // leaving a part of the jobs loaded.
    if (!file.ReadJobs(stream, jobs))
        throw EServiceError(4, {stream, JobFile});
    for (const auto& job : jobs)
        Add(*job);
}

// Append to both lists only together: index i must mean the same job in PollList and DecodeList.
void TJobsDataMg::Add(const TTextFileJobs& Job) {
    PollList.push_back(pollDataOf(Job));
    DecodeList.push_back(decodeDataOf(Job));
}

} // namespace vantu::importservice

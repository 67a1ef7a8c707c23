#pragma once

#include "audit/UDocReport.h"
#include "vantu/document/ZStructuredFile.h"

#include <memory>

// The report file ".adt": a compound file of two streams, "Report" with the report as one root
// component and "Document" with its documents as a list of root components. Saved reports and
// the current report "CurrentReport.adt" share it.
namespace vantu::audit {

class TStorageStruct : public document::TStructuredFile {
public:
    // Opens the file, or starts it when missing (it comes into being with the first save).
    explicit TStorageStruct(const QString& FileName);
    // Opens an existing file only; Opened tells whether it was.
    TStorageStruct(const QString& FileName, bool& Opened);

    // The report the file holds, named after the file (its name up to ".adt"; the name stored
    // inside is never used), with its documents; null when the file holds none. A file without
    // documents gives a report without documents.
    std::unique_ptr<TReport> LoadReport();
    void LoadDocReports(TDocReportList& List);
    // Writes the report and its documents and commits the file; failures raise.
    void SaveReport(TReport& Report);
    void SaveDocReports(const TDocReportList& List);
};

// The name of the report of a file: its name without folder, cut at the first ".adt" (case
// counts), or the whole name when it holds none.
QString ReportNameOfFile(const QString& FileName);

} // namespace vantu::audit

#pragma once

#include "audit/UDocReport.h"
#include "audit/USearchFiles.h"

#include <QSqlDatabase>
#include <QString>

#include <vector>

// The audit tables of the IAS work database, which the program shows in its grids: the
// search results ("SearchTbl"), the saved reports ("ReportTbl") and the documents of every
// report, saved or current ("AuditReportTbl"). The program creates them at its start; this
// only empties and fills them. Every method logs its own failures and returns.
namespace vantu::audit {

class TStorageIAS {
public:
    TStorageIAS();  // InitStorage
    ~TStorageIAS(); // CloseStorage
    TStorageIAS(const TStorageIAS&) = delete;
    TStorageIAS& operator=(const TStorageIAS&) = delete;

    void SaveSearchResult(const std::vector<TSearchResult>& Results);
    // One row per report and the rows of its documents, then the rows of the current report
    // under its own name (the current-report name), which gets no report row.
    void SaveReports(const std::vector<const TReport*>& Reports, const TReport& Current);
    // A row whose key is there already (a document listed twice) is logged and passed over;
    // the rows after it are written.
    void SaveDocReport(const QString& ReportName, const TDocReportList& DocReports);
    void ClearReportTables();
    void ClearSearchTable();

    // "12Kb" for 12345 bytes: thousands, cut, and the translated unit.
    static QString SizeText(int32_t Size);

private:
    void InitStorage();
    void CloseStorage();

    QString m_connection;
    QSqlDatabase m_db;
};

} // namespace vantu::audit

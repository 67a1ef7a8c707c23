#pragma once

#include "audit/UDocReport.h"

#include <QString>
#include <QStringList>

#include <memory>

class QWidget;

namespace vantu {
class IData_IT;
class TDictionary;
class TPrinterVar;
} // namespace vantu

namespace vantu::audit {

class TInterface_Mg;

// The audit's working object: one per load of the plug-in. The current report, the last
// analysis, is read from "CurrentReport.adt" of the data root when it is made and written
// back when it goes, so that it outlives the load.
class TAudit_IN {
public:
    TAudit_IN();
    ~TAudit_IN();
    TAudit_IN(const TAudit_IN&) = delete;
    TAudit_IN& operator=(const TAudit_IN&) = delete;

    bool DeleteReport(const QString& ReportName);
    // Raises when a failure ends the analysis; the documents checked so far stay in the
    // current report.
    void AnalyseFiles(TPrinterVar* PrinterVar, IData_IT* Data, const QStringList& Files,
                      QString& ReportName, QWidget* AppHandle);
    void SearchFiles(const QString& Names, const QString& Folder, bool Recursive);
    void ReportProperties(const QString& ReportName, const QString& FileName, QWidget* AppHandle);
    void UpdateReportIAS();
    void SetIdLanguage(int32_t Language);

    const TReport& Report() const { return *m_report; }

    // The current report's file.
    static QString CurrentReportFile();

private:
    void LoadCurrent();
    void SaveCurrent();
    // False, after logging it, for a name that is not plain.
    static bool accepted(const QString& ReportName, const char* Method);

    std::unique_ptr<TReport> m_report;
    std::unique_ptr<TInterface_Mg> m_interfaces;
    std::unique_ptr<TDictionary> m_dictionary;
};

} // namespace vantu::audit

#pragma once

#include "platform/com/Interface.h"

#include <QString>
#include <QStringList>

#include <cstdint>

class QWidget;

namespace vantu {

class IData_IT;
class TPrinterVar;

// The search and check of label documents, served by the Audit plug-in, which the program
// loads for one call at a time. Results reach the program through the audit tables of the IAS
// work database and the report files (".adt") of the audit report folder; the last analysis
// lives on under the name CurrentReportName. A report name from the caller is a plain file
// name without extension (IsValidName); any other is refused and logged. No failure leaves
// the plug-in: each is logged.
class IAudit_It : public IInterface {
public:
    VANTU_INTERFACE(IAudit_It, IInterface, "{3CAB2597-0238-4208-8140-0528C92D26EC}");

    // Deletes the saved report after the user confirmed. False only when its file was
    // deleted (the program then refreshes its tree of reports), true in every other case.
    virtual bool DeleteReport(const QString& ReportName) = 0; // 3
    // Checks each document of Files (full paths) into a new current report, offers to save it
    // in a dialog owned by AppHandle, and gives back the report's name: the saved name, or the
    // generated one when the user kept it unsaved. False when a failure ended the analysis.
    virtual bool AnalyseFiles(TPrinterVar* PrinterVar, IData_IT* Data, const QStringList& Files,
                              QString& ReportName, QWidget* AppHandle) = 0; // 4
    // Finds the label documents of Folder (and its sub-folders when Recursive) named in
    // Names ("label1;label2", every document when empty) into the search table.
    virtual void SearchFiles(const QString& Names, const QString& Folder,
                             bool Recursive) = 0; // 5
    // Shows a saved report, or the current one, opened on the document named FileName. An
    // unknown report shows nothing.
    virtual void ReportProperties(const QString& ReportName, const QString& FileName,
                                  QWidget* AppHandle) = 0; // 6
    // Rewrites the report tables from the saved reports and the current one.
    virtual void UpdateReportIAS() = 0; // 7
    // The language of the plug-in's texts (the registry's language codes).
    virtual void SetIdLanguage(int32_t Language) = 0; // 8
};

// The name that stands for the current report, the last analysis.
inline constexpr const char* CurrentReportName = "{66F0D552-35A7-4698-B4C5-42768146BECB}";

// The plug-in's factory export: stores an AddRef'd reference of a new object in *Intf.
using TGetIAuditProc = void (*)(IInterface** Intf);
inline constexpr const char* GetIAuditExportName = "GetIAudit";

} // namespace vantu

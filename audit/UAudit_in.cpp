/*
 * Carries out the audit's commands: analysing documents, searching for them, showing or deleting
 * reports and rebuilding the stored lists. The current report m_report is loaded in the
 * constructor, refilled by AnalyseFiles and saved in the destructor; it is never null after
 * LoadCurrent. Saved reports live as files in the report folder and are loaded for the length of
 * one call. AnalyseFiles and DeleteReport finish with UpdateReportIAS, so that the stored lists
 * follow the files. The interfaces of the last analysis stay in m_interfaces, where
 * ReportProperties uses them to read documents again.
 */
#include "audit/UAudit_in.h"

#include "audit/IAudit_It.h"
#include "audit/UAuditDialogs.h"
#include "audit/UAuditDoc.h"
#include "audit/USearchFiles.h"
#include "audit/UStorageIAS.h"
#include "audit/UStorageStruct.h"
#include "common/zDictionary.h"
#include "common/zErrorMg.h"
#include "common/zInit.h"
#include "common/zUtils.h"
#include "format/IFormat_It.h"
#include "platform/error/EVantuError.h"
#include "platform/path/Path.h"
#include "platform/ui/MessageService.h"

#include <QFile>
#include <QFileInfo>

namespace vantu::audit {

namespace {

const QString Unit = QStringLiteral("UAudit_in");
const QString ClassName = QStringLiteral("TAudit_IN");

} // namespace

TAudit_IN::TAudit_IN()
    : m_dictionary(InitLanguage(QStringLiteral("AllVantu.mld"), QStringLiteral("AuditDico"))) {
    LoadCurrent();
}

TAudit_IN::~TAudit_IN() {
    // The members are still alive in the destructor's body, so m_report can be written here.
    // SaveCurrent logs a standard exception instead of letting it out of the destructor.
    SaveCurrent();
}

QString TAudit_IN::CurrentReportFile() {
    return dataPath(QStringLiteral("CurrentReport.adt"));
}

void TAudit_IN::LoadCurrent() {
    const QString path = CurrentReportFile();
    // Taken before the storage object is made on the path, so the answer describes the disk as it
    // was found.
    const bool existed = QFileInfo::exists(path);
    try {
        m_report = TStorageStruct(path).LoadReport();
    } catch (const std::exception& E) {
        LogError(Unit, ClassName, QStringLiteral("LoadCurrent"),
                 QStringLiteral("TStorageStruct Error"), &E, Continuable);
    }
    // Reached after a logged failure or a load that gave nothing; an empty report keeps the
    // promise that m_report can be dereferenced.
    if (!m_report)
        m_report = std::make_unique<TReport>();
    m_report->ReportName = QLatin1String(CurrentReportName);
    // The first load on a machine leaves the file behind, empty.
    if (!existed)
        SaveCurrent();
}

void TAudit_IN::SaveCurrent() {
    try {
        TStorageStruct(CurrentReportFile()).SaveReport(*m_report);
    } catch (const std::exception& E) {
        LogError(Unit, ClassName, QStringLiteral("SaveCurrent"),
                 QStringLiteral("TStorageStruct Error"), &E, Continuable);
    }
}

bool TAudit_IN::accepted(const QString& ReportName, const char* Method) {
    if (isPlainReportName(ReportName))
        return true;
    // A name with a folder part would reach files outside the report folder.
    LogError(Unit, ClassName, QLatin1String(Method),
             QStringLiteral("Refused report name: ") + ReportName, nullptr, Continuable);
    return false;
}

// Answers true when the report is still there: refused name, no confirmation, no such file or a
// failed removal. False means the file is gone and the lists have been rebuilt.
bool TAudit_IN::DeleteReport(const QString& ReportName) {
    if (!accepted(ReportName, "DeleteReport"))
        return true;
    if (messages().messageBox(TranslateText(QStringLiteral("Confirm Audit Report deletion ?")),
                              QString(), mtConfirmation, mbYesNo) != mrYes)
        return true;
    const QString file = reportFileOf(ReportName);
    if (!QFileInfo(file).isFile() || !QFile::remove(file))
        return true;
    UpdateReportIAS();
    return false;
}

void TAudit_IN::AnalyseFiles(TPrinterVar* PrinterVar, IData_IT* Data, const QStringList& Files,
                             QString& ReportName, QWidget* AppHandle) {
    // Dropped before its successor is made. With the assignment alone, the new holder would ask
    // for the format plug-in while the old one still held it.
    m_interfaces.reset();
    m_interfaces = std::make_unique<TInterface_Mg>(PrinterVar, Data);
    TAuditDoc check(*m_interfaces);
    // Empties the current report and gives it a generated name, which the save dialog offers as
    // its first proposal.
    m_report->NewReport();
    try {
        // A document joins the report once its check is through, so a check that fails
        // leaves the documents before it only.
        for (const QString& file : Files) {
            std::unique_ptr<TDocReport> doc = TDocReport::CreateForFile(file);
            check.AuditDocument(*doc);
            m_report->AddDocReport(std::move(doc));
        }
    } catch (...) {
        // What was checked stays the current report.
        m_report->ReportName = QLatin1String(CurrentReportName);
        // On this path no dialog appears, ReportName keeps the caller's value and the stored lists
        // are not rebuilt.
        throw;
    }
    // The dialog belongs to the caller's window; on Yes it has written the report and named
    // it as typed.
    {
        TSaveReport_DG dialog(AppHandle, *m_report);
        // The answer is not examined: the steps below are the same after Yes and No.
        dialog.exec();
    }
    // Must come before the next line, which puts the fixed name back on the report kept in memory.
    ReportName = m_report->ReportName;
    m_report->ReportName = QLatin1String(CurrentReportName);
    UpdateReportIAS();
}

void TAudit_IN::SearchFiles(const QString& Names, const QString& Folder, bool Recursive) {
    std::vector<TSearchResult> results;
    TSearchFiles().SearchDocuments(Names, Folder, results, Recursive);
    TStorageIAS().SaveSearchResult(results);
}

void TAudit_IN::ReportProperties(const QString& ReportName, const QString& FileName,
                                 QWidget* AppHandle) {
    std::unique_ptr<TReport> saved;
    // A plain pointer to whichever report is shown: the current one owned by m_report, or the one
    // loaded into saved, which is declared outside the branch so that it outlives the dialog.
    const TReport* report = m_report.get();
    if (ReportName != QLatin1String(CurrentReportName)) {
        if (!accepted(ReportName, "ReportProperties"))
            return;
        // An unknown report shows nothing and leaves no file behind.
        bool opened = false;
        TStorageStruct file(reportFileOf(ReportName), opened);
        if (opened)
            saved = file.LoadReport();
        // Null when the file could not be opened or held no report; the test below then ends the
        // call without a dialog.
        report = saved.get();
    }
    if (report == nullptr)
        return;
    // The documents are read as they are shown, with the interfaces of the last analysis when
    // there was one; without the document service the problems are shown alone.
    TInterface_Mg none(nullptr, nullptr, nullptr);
    // Declared after the interfaces it refers to and before the dialog that reads through it, so
    // that destruction in reverse order never leaves a dangling reference.
    std::unique_ptr<TAuditDoc> reader;
    try {
        reader = std::make_unique<TAuditDoc>(m_interfaces ? *m_interfaces : none);
    } catch (const std::exception& E) {
        LogError(QStringLiteral("UAudit_in"), QStringLiteral("TAudit_IN"),
                 QStringLiteral("ReportProperties"), QStringLiteral("No document service"), &E,
                 Continuable);
    }
    // Stays empty when no reader could be made, which TReport_DG accepts as having no contents to
    // show.
    TContentsReader contents;
    if (reader)
        contents = [&reader](const TDocReport& Doc) { return reader->ReadContents(Doc); };
    TReport_DG dialog(AppHandle, FileName, *report, contents);
    dialog.exec();
}

// Rebuilds the lists from the report files on disk each time instead of patching them, so a file
// added or deleted is taken into account. Files that do not open or give no report are passed
// over.
void TAudit_IN::UpdateReportIAS() {
    QStringList files;
    TSearchFiles().ListReportFiles(files);
    std::vector<std::unique_ptr<TReport>> kept;
    for (const QString& path : files) {
        bool opened = false;
        TStorageStruct file(path, opened);
        if (!opened)
            continue;
        if (std::unique_ptr<TReport> report = file.LoadReport())
            kept.push_back(std::move(report));
    }
    // SaveReports takes plain pointers, so kept remains the owner until the call is through. The
    // current report is passed apart from the saved ones.
    std::vector<const TReport*> reports;
    for (const auto& report : kept)
        reports.push_back(report.get());
    TStorageIAS().SaveReports(reports, *m_report);
}

void TAudit_IN::SetIdLanguage(int32_t Language) {
    if (m_dictionary)
        m_dictionary->setLanguage(Language);
}

} // namespace vantu::audit

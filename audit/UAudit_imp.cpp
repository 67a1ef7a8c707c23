#include "audit/UAudit_imp.h"

#include "audit/UAudit_in.h"
#include "audit/UDocReport.h"
#include "common/zErrorMg.h"
#include "common/zInit.h"
#include "common/zLibraryMessages.h"
#include "platform/error/EVantuError.h"
#include "vantu/document/gDocumentNtt.h"

namespace vantu::audit {

namespace {

const QString Unit = QStringLiteral("UAudit_imp");

// Runs one method's work; a failure is logged under the method's name and ends it.
template <class Work> bool guarded(const char* Method, Work work) {
    try {
        work();
        return true;
    } catch (const std::exception& E) {
        LogError(Unit, QStringLiteral("TAudit_IMP"), QLatin1String(Method),
                 QStringLiteral("FAudit_IN Error"), &E, Continuable);
        return false;
    }
}

// The classes the report files and the documents' check read (a document's properties, its
// layers and their objects), known while the plug-in is loaded.
struct TClassRegistration {
    TClassRegistration() {
        RegisterReportClasses();
        document::RegisterDocumentClasses();
    }
    ~TClassRegistration() {
        document::UnRegisterDocumentClasses();
        UnRegisterReportClasses();
    }
} Registration;

} // namespace

TAudit_IMP::TAudit_IMP() {
    guarded("Initialize", [this] {
        GeneralInit();
        // The plug-in shows its own boxes: on a screen when someone sees them, into the error
        // log in an unattended run.
        useLibraryMessages();
        m_audit = std::make_unique<TAudit_IN>();
    });
}

TAudit_IMP::~TAudit_IMP() {
    guarded("Destroy", [this] { m_audit.reset(); });
}

namespace {

TAudit_IN& working(const std::unique_ptr<TAudit_IN>& Audit) {
    if (!Audit)
        throw EVantuError("EAuditError", "The audit did not start");
    return *Audit;
}

} // namespace

bool TAudit_IMP::DeleteReport(const QString& ReportName) {
    bool kept = true;
    guarded("DeleteReport", [&] { kept = working(m_audit).DeleteReport(ReportName); });
    return kept;
}

bool TAudit_IMP::AnalyseFiles(TPrinterVar* PrinterVar, IData_IT* Data, const QStringList& Files,
                              QString& ReportName, QWidget* AppHandle) {
    return guarded("AnalyseFiles", [&] {
        working(m_audit).AnalyseFiles(PrinterVar, Data, Files, ReportName, AppHandle);
    });
}

void TAudit_IMP::SearchFiles(const QString& Names, const QString& Folder, bool Recursive) {
    guarded("SearchFiles", [&] { working(m_audit).SearchFiles(Names, Folder, Recursive); });
}

void TAudit_IMP::ReportProperties(const QString& ReportName, const QString& FileName,
                                  QWidget* AppHandle) {
    guarded("ReportProperties",
            [&] { working(m_audit).ReportProperties(ReportName, FileName, AppHandle); });
}

void TAudit_IMP::UpdateReportIAS() {
    guarded("UpdateReportIAS", [&] { working(m_audit).UpdateReportIAS(); });
}

void TAudit_IMP::SetIdLanguage(int32_t Language) {
    guarded("SetIdLanguage", [&] { working(m_audit).SetIdLanguage(Language); });
}

} // namespace vantu::audit

extern "C" __attribute__((visibility("default"))) void GetIAudit(vantu::IInterface** Intf) {
    if (Intf == nullptr)
        return;
    auto* audit = new vantu::audit::TAudit_IMP;
    audit->AddRef();
    *Intf = static_cast<vantu::IAudit_It*>(audit);
}

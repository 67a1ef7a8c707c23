/*
 * Reads and writes a report as two streams of one structured file, first the report component and
 * then the list of its documents. The fields inherited from the base class carry the data:
 * ReadComponent and ReadComponents own what was read until a method takes it over, while
 * ComponentValue and ComponentListValue only borrow what is to be written. SaveReport commits
 * after both streams; SaveDocReports by itself does not commit.
 */
#include "audit/UStorageStruct.h"

#include <QFileInfo>

namespace vantu::audit {

namespace {

const QString ReportStream = QStringLiteral("Report");
const QString DocumentStream = QStringLiteral("Document");

} // namespace

TStorageStruct::TStorageStruct(const QString& FileName) : document::TStructuredFile(FileName) {}

TStorageStruct::TStorageStruct(const QString& FileName, bool& Opened)
    : document::TStructuredFile(FileName, Opened) {}

QString ReportNameOfFile(const QString& FileName) {
    const QString name = QFileInfo(FileName).fileName();
    const qsizetype at = name.indexOf(QLatin1String(".adt"));
    return at >= 0 ? name.left(at) : name;
}

std::unique_ptr<TReport> TStorageStruct::LoadReport() {
    std::unique_ptr<TReport> report;
    OpenRead(ReportStream);
    if (ReadValue(ReportStream, document::vkComponent))
        if (auto* read = dynamic_cast<TReport*>(ReadComponent.get())) {
            // The cast yields a plain pointer, so ownership moves by hand: without the release,
            // the reset below would destroy the report just taken.
            ReadComponent.release();
            report.reset(read);
        }
    ReadComponent.reset();
    if (!report)
        return nullptr;
    report->ReportName = ReportNameOfFile(FileName);
    LoadDocReports(report->DocReports);
    return report;
}

void TStorageStruct::LoadDocReports(TDocReportList& List) {
    List.Clear();
    OpenRead(DocumentStream);
    if (!ReadValue(DocumentStream, document::vkComponentList))
        return;
    // Components of another class stay in ReadComponents and are destroyed when it is cleared.
    for (std::unique_ptr<filer::TComponent>& component : ReadComponents)
        if (auto* doc = dynamic_cast<TDocReport*>(component.get())) {
            component.release();
            List.Add(std::unique_ptr<TDocReport>(doc));
        }
    ReadComponents.clear();
}

void TStorageStruct::SaveReport(TReport& Report) {
    OpenWrite(ReportStream);
    ComponentValue = &Report;
    try {
        WriteValue(ReportStream, document::vkComponent);
    } catch (...) {
        // The pointer is dropped on failure too, so the file object does not go on pointing at a
        // report it does not own.
        ComponentValue = nullptr;
        throw;
    }
    ComponentValue = nullptr;
    SaveDocReports(Report.DocReports);
    // This comes last, so an exception from either stream leaves the method before anything is
    // committed.
    Commit();
}

void TStorageStruct::SaveDocReports(const TDocReportList& List) {
    OpenWrite(DocumentStream);
    ComponentListValue.clear();
    for (TDocReport* doc : List)
        ComponentListValue.append(doc);
    try {
        WriteValue(DocumentStream, document::vkComponentList);
    } catch (...) {
        ComponentListValue.clear();
        throw;
    }
    ComponentListValue.clear();
}

} // namespace vantu::audit

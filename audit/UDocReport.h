#pragma once

#include "common/zClasses.h"
#include "platform/filer/Persistent.h"

#include <QString>
#include <QStringList>

#include <cstdint>
#include <memory>

// An audit report: for each checked label document, the file's identity and five lists of the
// problems found, one per category. Both classes stream through the component encoding, so a
// report file holds them as components (UStorageStruct.h).
namespace vantu::audit {

// The result for one document.
class TDocReport : public filer::TComponent {
    VANTU_PERSISTENT(TDocReport)
public:
    explicit TDocReport(filer::TComponent* Owner = nullptr);
    // The entry of the file FullPath: its name, its folder with a trailing separator, its size
    // and the date of its last write. A file that is not there has size 0 and no date.
    static std::unique_ptr<TDocReport> CreateForFile(const QString& FullPath);

    bool IsImageOk() const { return Image.count() <= 0; }
    bool IsVariableOk() const { return Variable.count() <= 0; }
    bool IsDataBaseOk() const { return DataBase.count() <= 0; }
    bool IsFormatOk() const { return Format.count() <= 0; }
    bool IsPrinterOk() const { return Printer.count() <= 0; }

    void DefineProperties(filer::TFiler& Filer) override;

    QString FileName;
    QString Path;
    int32_t Size = 0;
    QString Modified;
    QStringList Image;
    QStringList Variable;
    QStringList DataBase;
    QStringList Format;
    QStringList Printer;
};

using TDocReportList = TZOwnedList<TDocReport>;

// One report: its name, the comment typed when it was saved, and its documents in the order
// they were checked.
class TReport : public filer::TComponent {
    VANTU_PERSISTENT(TReport)
public:
    explicit TReport(filer::TComponent* Owner = nullptr);

    // Drops the documents and takes a new generated name.
    void NewReport();
    int32_t AddDocReport(std::unique_ptr<TDocReport> DocReport);
    // "Report" (translated), a two-digit counter from 01 when a report of that name exists in
    // the audit report folder, a blank and today's short date with "_" as its separator:
    // "Report 16_12_2026", then "Report01 16_12_2026" ... "Report10 16_12_2026".
    static QString NewReportName();
    // The first document whose file name is FileName (case counts); 0 when none is, -1 when
    // the report holds no document.
    int32_t IndexOfFileName(const QString& FileName) const;

    QString ReportName;
    QString Comment;
    TDocReportList DocReports;
};

// The date of the file's last write, local time, in the short date format; empty when the
// file is not there.
QString FileDateByName(const QString& FullPath);

// The audit report folder on disk.
QString auditReportFolder();
// The file of the report Name in the audit report folder: Name with ".adt" added unless its
// extension is ".adt" already (in any case), as the save dialog names it.
QString reportFileOf(const QString& Name);
// Name with ".adt" added unless its extension is ".adt" already, compared without regard to
// case.
QString CheckExtension(const QString& Name);
// A report name a caller may hand in: a plain name, no path.
bool isPlainReportName(const QString& Name);

// The report classes in the component class registry, so that the report files can be read.
void RegisterReportClasses();
void UnRegisterReportClasses();

} // namespace vantu::audit

/*
 * Holds the audit's data, a TReport with one TDocReport per document, and defines how it is
 * streamed and named on disk. Simple values go through the published properties of
 * StaticClassInfo, while the five problem lists go through DefineProperties with readList and
 * writeList as a matching pair. RegisterReportClasses has to run before report files are read. A
 * report's name becomes a path through reportFileOf, which NewReportName also uses to find a name
 * not yet taken.
 */
#include "audit/UDocReport.h"

#include "common/zErrorMg.h"
#include "common/zUtils.h"
#include "common/zVntIniFile.h"
#include "platform/datetime/DateTime.h"
#include "platform/datetime/DateTimeFormat.h"
#include "platform/filer/Filer.h"
#include "platform/path/Path.h"

#include <QFileInfo>

#include <algorithm>
#include <climits>
#include <cmath>

namespace vantu::audit {

namespace {

const QString Unit = QStringLiteral("UDocReport");

// The stream may tag a string in one of three ways; ReadString is used for all of them.
bool isText(filer::TValueTag Tag) {
    return Tag == filer::tagString || Tag == filer::tagLString || Tag == filer::tagWString;
}

// One list property: strings between list markers. A list that holds anything else is logged
// and left empty, and the reading goes on after it; a stream that ends inside the list cannot
// go on: that is logged and raised.
void readList(filer::TReader& Reader, QStringList& Target, const TDocReport& Owner) {
    Target.clear();
    // Strings gather here and reach Target only if the whole list was text: "a", 5, "b" leaves
    // Target empty, not holding a and b.
    QStringList read;
    bool wrong = false;
    try {
        if (Reader.NextValue() == filer::tagList) {
            Reader.ReadListBegin();
            while (!Reader.EndOfList()) {
                if (isText(Reader.NextValue())) {
                    read.append(Reader.ReadString());
                } else {
                    // Steps over the foreign value so that the loop can reach the end marker and
                    // the properties that follow stay readable.
                    Reader.SkipValue();
                    wrong = true;
                }
            }
            Reader.ReadListEnd();
        } else {
            Reader.SkipValue();
            wrong = true;
        }
    } catch (const filer::EFilerError& E) {
        LogError(Unit, Owner.ClassName(), QStringLiteral("ReadList"),
                 QStringLiteral("Reader Error"), &E, Continuable);
        throw;
    }
    if (!wrong) {
        Target = read;
        return;
    }
    // Built for the log entry only and not thrown, so the rest of the document report is still
    // read.
    const filer::EReadError E("The list holds a value that is no text");
    LogError(Unit, Owner.ClassName(), QStringLiteral("ReadList"), QStringLiteral("Reader Error"),
             &E, Continuable);
}

// An empty list is written as its two markers alone, which readList takes back as a valid empty
// list.
void writeList(filer::TWriter& Writer, const QStringList& List) {
    Writer.WriteListBegin();
    for (const QString& Line : List)
        Writer.WriteString(Line);
    Writer.WriteListEnd();
}

} // namespace

// ---- document report ------------------------------------------------------------------------

TDocReport::TDocReport(filer::TComponent* Owner) : filer::TComponent(Owner) {}

const filer::TClassInfo& TDocReport::StaticClassInfo() {
    using namespace filer::published;
    // Built once, on the first call. The quoted names identify the values in report files, so
    // renaming one cuts the link to files already written.
    static const filer::TClassInfo info = filer::TClassInfo::Of<TDocReport, filer::TComponent>(
        "TDocReport", {
                          String("FileName", &TDocReport::FileName),
                          String("Path", &TDocReport::Path),
                          Integer("Size", &TDocReport::Size),
                          String("Modified", &TDocReport::Modified),
                      });
    return info;
}

void TDocReport::DefineProperties(filer::TFiler& Filer) {
    filer::TComponent::DefineProperties(Filer);
    // Written also when empty: every report file holds the five lists.
    const auto define = [&](const char* Name, QStringList& List) {
        // List is bound to a member of this object, not to anything local to define, so the two
        // handlers remain valid after define returns, as long as the object lives.
        Filer.DefineProperty(
            QLatin1String(Name), [this, &List](filer::TReader& R) { readList(R, List, *this); },
            [&List](filer::TWriter& W) { writeList(W, List); }, true);
    };
    define("Image", Image);
    define("Variable", Variable);
    define("DataBase", DataBase);
    define("Format", Format);
    define("Printer", Printer);
}

// Works from the path alone and does not need the file: a missing one still gets its name and
// folder, with size 0 and an empty date.
std::unique_ptr<TDocReport> TDocReport::CreateForFile(const QString& FullPath) {
    auto report = std::make_unique<TDocReport>();
    const QFileInfo info(FullPath);
    report->FileName = info.fileName();
    report->Path = AddBackslash(info.path());
    // Sizes beyond the 32-bit range are kept as its top.
    report->Size = info.isFile() ? int32_t(std::min<qint64>(info.size(), INT32_MAX)) : 0;
    report->Modified = FileDateByName(FullPath);
    return report;
}

QString FileDateByName(const QString& FullPath) {
    const QFileInfo info(FullPath);
    if (!info.exists())
        return QString();
    // The whole part of the value is the day and the fraction the time, so 45000.75 becomes 45000.
    // Converting to local time first makes the day the one the user's clock showed.
    return DateToStr(std::floor(fromQDateTime(info.lastModified().toLocalTime())));
}

// ---- report ---------------------------------------------------------------------------------

TReport::TReport(filer::TComponent* Owner) : filer::TComponent(Owner) {}

const filer::TClassInfo& TReport::StaticClassInfo() {
    using namespace filer::published;
    static const filer::TClassInfo info = filer::TClassInfo::Of<TReport, filer::TComponent>(
        "TReport", {
                       String("ReportName", &TReport::ReportName),
                       String("Comment", &TReport::Comment),
                   });
    return info;
}

void TReport::NewReport() {
    // The document reports are owned by DocReports and go with this call, so no pointer to one may
    // be kept across it.
    DocReports.Clear();
    ReportName = NewReportName();
}

// Takes over the document report and returns the value of DocReports.Add.
int32_t TReport::AddDocReport(std::unique_ptr<TDocReport> DocReport) {
    return DocReports.Add(std::move(DocReport));
}

QString TReport::NewReportName() {
    const QString base = TranslateText(QStringLiteral("Report"));
    // The date's separator becomes "_", so that the date can be part of a file name.
    TFormatSettings settings = defaultFormatSettings();
    settings.DateSeparator = u'_';
    const QString date = u' ' + DateToStr(Date(), settings);
    QString suffix;
    // Counts up until no such file exists. With a date shown as 05/03/2024 the names tried are
    // "Report 05_03_2024", "Report01 05_03_2024" and so on, up to "Report10 05_03_2024" and
    // beyond. Nothing is reserved: until a file is written under the name, the next call can
    // return it again.
    for (int counter = 0;; ++counter) {
        if (counter > 0)
            suffix = counter < 10 ? u'0' + QString::number(counter) : QString::number(counter);
        const QString name = base + suffix + date;
        // The lookup disregards letter case, so a name differing from an existing file in case
        // alone counts as taken.
        if (!QFileInfo::exists(resolveCaseInsensitive(reportFileOf(name))))
            return name;
    }
}

// The comparison is exact. An unknown name gives 0, the first document, so the result does not
// prove a match; -1 means that the report has no documents.
int32_t TReport::IndexOfFileName(const QString& FileName) const {
    for (int32_t i = 0; i < DocReports.Count(); ++i)
        if (DocReports[i]->FileName == FileName)
            return i;
    return DocReports.Count() > 0 ? 0 : -1;
}

// ---- names and files ------------------------------------------------------------------------

QString auditReportFolder() {
    return fromStoredPath(GetAuditReportDirectory());
}

QString CheckExtension(const QString& Name) {
    // Only the part from the last dot counts: "Stock.ADT" is returned as it is, while "Stock.v2"
    // becomes "Stock.v2.adt".
    const qsizetype dot = Name.lastIndexOf(u'.');
    if (dot >= 0 && Name.mid(dot).compare(QLatin1String(".adt"), Qt::CaseInsensitive) == 0)
        return Name;
    return Name + QStringLiteral(".adt");
}

QString reportFileOf(const QString& Name) {
    // Name is joined as it stands. TAudit_IN therefore passes the names it is given through
    // accepted before it builds a path from them.
    return auditReportFolder() + u'/' + CheckExtension(Name);
}

bool isPlainReportName(const QString& Name) {
    return IsValidName(Name);
}

void RegisterReportClasses() {
    // Both classes are needed, as a report file holds the report together with its document
    // reports.
    filer::RegisterClass<TReport>();
    filer::RegisterClass<TDocReport>();
}

void UnRegisterReportClasses() {
    // Has to name the same classes as RegisterReportClasses; a class added there needs its
    // counterpart here.
    filer::UnRegisterClass(TReport::StaticClassInfo());
    filer::UnRegisterClass(TDocReport::StaticClassInfo());
}

} // namespace vantu::audit

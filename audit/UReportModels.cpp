/*
 * Saves a report under a typed name and works out what the report properties show: the lines of a
 * category and the document that is current. SaveReportAs settles the name, the overwrite question
 * and the folder before writeReport touches the report, so a refusal leaves it as it was.
 * TReportBrowser keeps a reference to the report and the document count taken at construction, so
 * the report must outlive it and keep its list of documents unchanged.
 */
#include "audit/UReportModels.h"

#include "audit/UStorageStruct.h"
#include "common/controls/FormText.h"
#include "common/zUtils.h"
#include "platform/path/Path.h"
#include "platform/ui/MessageService.h"

#include <QDir>
#include <QFileInfo>

namespace vantu::audit {

namespace {

// The file written under the name and comment typed; the report's own ones come back when
// the write fails.
void writeReport(TReport& Report, const QString& Path, const QString& Name,
                 const QString& Comment) {
    const QString oldName = Report.ReportName;
    const QString oldComment = Report.Comment;
    // SaveReport streams the report object itself, so the new name and comment have to be in it
    // before the write.
    Report.ReportName = Name;
    Report.Comment = Comment;
    try {
        TStorageStruct(Path).SaveReport(Report);
    } catch (...) {
        Report.ReportName = oldName;
        Report.Comment = oldComment;
        throw;
    }
}

} // namespace

TSaveOutcome SaveReportAs(TReport& Report, const QString& Name, const QString& Comment) {
    const QString folder = auditReportFolder();
    const bool folderOk = QFileInfo(folder).isDir() || CreatePath(folder);
    const QString fileName = CheckExtension(Name);
    int answer = mrNo;
    // The empty name is tested by itself, because CheckExtension has already made ".adt" of it. A
    // refused name leaves answer at mrNo.
    if (!Name.isEmpty() && IsValidName(fileName)) {
        // The file is opened without regard to letter case, as the report files of other
        // systems are named: a name that differs only in case is the same report.
        answer = QFileInfo::exists(resolveCaseInsensitive(folder + u'/' + fileName))
                     ? messages().messageBox(translated("File allready exist. Erase ?"), QString(),
                                             mtConfirmation, mbYesNo)
                     : mrYes;
    } else {
        messages().messageBox(translated("Incorrect file name"), QString(), mtWarning, mbOK);
    }
    if (answer != mrYes)
        return TSaveOutcome::StayOpen;
    if (!folderOk) {
        messages().messageBox(translated("Directory does not exist. See the general Option box to "
                                         "define the access path."),
                              QString(), mtError, mbOK);
        return TSaveOutcome::StayOpen;
    }
    try {
        // The file gets the extended name and the report the typed one: "Q3" is written to
        // "Q3.adt" and stays "Q3" in ReportName.
        writeReport(Report, folder + u'/' + fileName, Name, Comment);
    } catch (const std::exception& E) {
        // A file held elsewhere or a full disk: the user may choose another name.
        messages().messageBox(QString::fromLocal8Bit(E.what()), QString(), mtError, mbOK);
        return TSaveOutcome::StayOpen;
    }
    return TSaveOutcome::Saved;
}

const QStringList& CategoryList(const TDocReport& Doc, TAuditCategory Category) {
    switch (Category) {
    case acImage:
        return Doc.Image;
    case acVariable:
        return Doc.Variable;
    case acDataBase:
        return Doc.DataBase;
    case acFormat:
        return Doc.Format;
    case acPrinter:
        break;
    }
    return Doc.Printer;
}

QStringList CategoryLines(const TDocReport& Doc, TAuditCategory Category,
                          const std::optional<TDocContents>& Contents) {
    const QStringList& problems = CategoryList(Doc, Category);
    if (!Contents)
        return problems;
    // The enum values double as array indexes, so their order must stay that of TDocContents. A
    // document holding "F1" with the problem "Format (F1) not found" gives two lines, "F1" and "!
    // Format (F1) not found".
    QStringList lines = (*Contents)[size_t(Category)];
    for (const QString& problem : problems)
        lines << QStringLiteral("! ") + problem;
    return lines;
}

TReportBrowser::TReportBrowser(const TReport& Report, const QString& FileName)
    : m_report(Report), m_index(Report.IndexOfFileName(FileName)),
      m_count(Report.DocReports.Count()) {
    moveTo(m_index);
}

void TReportBrowser::GoUp() {
    if (CanGoUp())
        moveTo(m_index - 1);
}

void TReportBrowser::GoDown() {
    if (CanGoDown())
        moveTo(m_index + 1);
}

void TReportBrowser::moveTo(int32_t Index) {
    m_index = Index;
    // Index is -1 for a report without documents; the null current document then makes CanGoUp and
    // CanGoDown false.
    m_current = Index >= 0 && Index < m_count ? m_report.DocReports[Index] : nullptr;
}

} // namespace vantu::audit

#pragma once

#include "audit/UDocReport.h"

#include <QString>
#include <QStringList>

#include <array>
#include <cstdint>
#include <functional>
#include <optional>

// What the two report dialogs do, without their widgets: keeping a report under a name, and
// going through a report document by document.
namespace vantu::audit {

enum class TSaveOutcome : uint8_t {
    Saved,   // the file is written, the report carries the name and comment typed
    StayOpen // refused, declined or failed: nothing changed, the dialog stays
};

// Writes Report into the audit report folder as Name (".adt" added unless Name has it, in
// any case): the folder is made when missing, a name that is not plain is refused with
// "Incorrect file name", an existing file is replaced only when the user agrees. Questions
// and failures go through the message service. Report keeps its name and comment unless it
// was saved.
TSaveOutcome SaveReportAs(TReport& Report, const QString& Name, const QString& Comment);

// The five categories of a document report, in the dialog's order.
enum TAuditCategory : uint8_t { acImage, acVariable, acDataBase, acFormat, acPrinter };
inline constexpr int AuditCategoryCount = 5;

const QStringList& CategoryList(const TDocReport& Doc, TAuditCategory Category);

// What a document holds, by category: its pictures, its variables, the databases its variables
// read, its format and its printer.
using TDocContents = std::array<QStringList, AuditCategoryCount>;
// Reads the contents of a document of a report; none when the document cannot be read.
using TContentsReader = std::function<std::optional<TDocContents>(const TDocReport&)>;

// The lines the properties show for a category: what the document holds, then each problem of
// the report marked "! "; the problems alone when the contents are not known.
QStringList CategoryLines(const TDocReport& Doc, TAuditCategory Category,
                          const std::optional<TDocContents>& Contents);

// One report, one document at a time: opened on the document named FileName, or on the
// first one when none is named so.
class TReportBrowser {
public:
    TReportBrowser(const TReport& Report, const QString& FileName);

    int32_t Index() const { return m_index; }
    int32_t Count() const { return m_count; }
    const TDocReport* CurrentDoc() const { return m_current; }
    bool CanGoUp() const { return m_current != nullptr && m_index > 0; }
    bool CanGoDown() const { return m_current != nullptr && m_index < m_count - 1; }
    void GoUp();
    void GoDown();

private:
    void moveTo(int32_t Index);

    const TReport& m_report;
    int32_t m_index;
    int32_t m_count;
    const TDocReport* m_current = nullptr;
};

} // namespace vantu::audit

// The Audit plug-in as the program reaches it: loaded from the program folder for each call by
// GetAuditIntf, freed by ReleaseAuditIntf. This program folder holds the plug-in, the Data
// library and a stand-in format plug-in that knows the format "A4" only; the program's document
// service comes from this program's class table, as the program serves it.
#include "AuditTestSupport.h"

#include "audit/IAudit_It.h"
#include "audit/UStorageStruct.h"
#include "common/DynamicIntFactory.h"
#include "common/testing/DataLibraryEnvironment.h"
#include "common/testing/SettingsTestLog.h"
#include "common/zVntIniFile.h"
#include "platform/com/ComServer.h"
#include "platform/path/Path.h"
#include "platform/testing/Files.h"
#include "vantu/automation/RDocumentServices.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTimer>

using namespace vantu;
using namespace vantu::audit::testing;
using vantu::testing::fileBytes;
using vantu::testing::writeFile;

VANTU_PROGRAM_CLASS_TABLE_EXPORT()

namespace {

// Static initialisation registers the environment before main runs the tests, as googletest
// requires; googletest owns the object and deletes it.
const auto* const environment = ::testing::AddGlobalTestEnvironment(
    new vantu::testing::DataLibraryEnvironment("audit_plugin_tests"));

// The name the current report carries in its file and in the tables. Several tests look for its
// bytes in the raw file.
const QString Marker = QLatin1String(CurrentReportName);

// Gives each test its work tables, a report folder, a recording data object and a printer list.
// The plug-in itself is not loaded here, so that a test decides how often it is loaded and
// unloaded.
class AuditPlugin : public AuditTest {
protected:
    void SetUp() override {
        AuditTest::SetUp();
        automation::RegisterDocumentServiceClasses();
        // The tables have to exist before the plug-in is loaded, since its storage only checks for
        // them and logs a failure when one is missing.
        makeWorkTables();
        QDir().mkpath(reportFolder());
        m_data = new TRecordingData;
        // "Office" is the one printer that exists for the tests; a label made for "Zebra" is
        // reported as a problem.
        m_printer.PrinterIntf = new TListedPrinter({"Office"});
    }
    void TearDown() override {
        automation::RevokeDocumentServiceClasses();
        AuditTest::TearDown();
    }

    // One call on a freshly loaded plug-in, as the program makes each.
    template <class Call> void once(Call call) {
        ComPtr<IAudit_It> audit;
        GetAuditIntf(audit);
        // A fatal assertion leaves only the function it stands in, so a failed load skips the call
        // but the test itself runs on.
        ASSERT_TRUE(audit);
        call(*audit);
        // The release unloads the plug-in, and the unload writes the current report. What a test
        // expects in that file can therefore be checked only after once has returned.
        ReleaseAuditIntf(audit);
    }

    QString currentFile() const { return path("CurrentReport.adt"); }

    // What the plug-in logged, as "method: info".
    static QStringList logged(const QString& Unit) {
        QStringList lines;
        for (const auto& entry : vantu::testing::errorLogEntries())
            if (entry.value("Unit") == Unit)
                lines << entry.value("MethodName") + ": " + entry.value("Info");
        return lines;
    }

    // Answers the modal dialog that shows next: Work gets it, then it is closed by Button.
    static void answerDialog(std::function<void(QWidget&)> Work, const char* Button) {
        // The timer fires when an event loop next runs, which is the loop of the modal dialog. An
        // answer must therefore be queued before the call that opens the dialog. Work and Button
        // are captured by value because answerDialog has returned by then.
        QTimer::singleShot(0, [Work, Button] {
            QWidget* dialog = QApplication::activeModalWidget();
            ASSERT_NE(dialog, nullptr);
            Work(*dialog);
            // The click closes the dialog and so lets the plug-in call waiting on it return.
            dialog->findChild<QPushButton*>(Button)->click();
        });
    }

    ComPtr<TRecordingData> m_data;
    TPrinterVar m_printer;
};

TEST_F(AuditPlugin, TheCurrentReportLivesInItsFileBetweenLoads) {
    // Makes sure the file found after the first load was made by that load.
    ASSERT_FALSE(QFileInfo::exists(currentFile()));
    ComPtr<IAudit_It> audit;
    GetAuditIntf(audit);
    ASSERT_TRUE(audit);
    EXPECT_TRUE(QFileInfo::exists(currentFile())) << "the first load makes it";
    ReleaseAuditIntf(audit);

    // The unload writes the report back under the current-report name, whatever the file
    // called it.
    auto report = std::make_unique<audit::TReport>();
    report->ReportName = "Inside";
    report->AddDocReport(std::make_unique<audit::TDocReport>());
    report->DocReports[0]->FileName = "Kept.dct";
    // Removing the file first makes SaveReport start a new one, so no bytes of the earlier file
    // can bring the marker into the check that follows.
    QFile::remove(currentFile());
    audit::TStorageStruct(currentFile()).SaveReport(*report);
    ASSERT_FALSE(fileBytes(currentFile()).contains(Marker.toLatin1()));
    // Nothing is called in between: loading and unloading are enough to read the report and write
    // it back.
    once([](IAudit_It&) {});
    const QByteArray written = fileBytes(currentFile());
    EXPECT_TRUE(written.contains(Marker.toLatin1()));
    // The document survives the round trip, so the load reads the list as well as the report and
    // the unload writes both.
    EXPECT_TRUE(written.contains("Kept.dct"));
}

TEST_F(AuditPlugin, DeleteAnswersFalseOnlyAfterADeletion) {
    audit::TReport saved;
    audit::TStorageStruct(reportFolder() + "/Q3.adt").SaveReport(saved);
    // Placed one level above the report folder, exactly where "../x" with ".adt" added would lead.
    writeFile(reportFolder() + "/../x.adt", "outside");

    // No one is there to answer, so the box takes its first button, Yes.
    bool kept = false;
    // The answer tells whether the report is still kept: true when nothing was deleted, false
    // after a deletion. Starting from false shows that the call itself set true.
    once([&](IAudit_It& A) { kept = A.DeleteReport("Q4"); });
    EXPECT_TRUE(kept) << "no such report";
    once([&](IAudit_It& A) { kept = A.DeleteReport("../x"); });
    EXPECT_TRUE(kept);
    EXPECT_TRUE(QFileInfo::exists(reportFolder() + "/../x.adt"));
    once([&](IAudit_It& A) { kept = A.DeleteReport(Marker); });
    EXPECT_TRUE(kept) << "the current report is no file to delete";
    EXPECT_TRUE(QFileInfo::exists(currentFile()));
    EXPECT_TRUE(QFileInfo::exists(reportFolder() + "/Q3.adt"));

    // The one call that names an existing saved report; the answer turns from true to false and
    // the file goes.
    once([&](IAudit_It& A) { kept = A.DeleteReport("Q3"); });
    EXPECT_FALSE(kept);
    EXPECT_FALSE(QFileInfo::exists(reportFolder() + "/Q3.adt"));
    EXPECT_TRUE(rows("ReportTbl", "ReportName").isEmpty()) << "the tables follow";

    const QStringList refused = logged("UAudit_in");
    EXPECT_TRUE(refused.contains("DeleteReport: Refused report name: ../x"))
        << refused.join('\n').toStdString();
    // Each comparison adds 0 or 1. Of the four calls only "Q4" and "Q3" reach the question; "../x"
    // and the current-report name are turned away before it, while a plain name without a file is
    // still asked about.
    int asked = 0;
    for (const auto& entry : vantu::testing::errorLogEntries())
        asked += entry.value("MethodName") == "Unattended" &&
                 entry.value("Info").contains("Confirm Audit Report deletion ?");
    EXPECT_EQ(asked, 2) << "asked for Q4 and Q3 only";
}

TEST_F(AuditPlugin, AnalysisChecksSavesAndListsTheReport) {
    const QString good = path("docs/Good.dct");
    const QString bad = path("docs/Bad.dct");
    QDir().mkpath(path("docs"));
    // The printer is written "office" while the list holds "Office": the label must pass all the
    // same, so printer names are compared without regard to case.
    saveDocument(good, "A4", "office", {"Qty"});
    // One problem in each of three categories: an unknown format, an unlisted printer and a
    // picture that does not exist.
    saveDocument(bad, "F1", "Zebra", {}, {"p.bmp"});

    QString name = "unused";
    bool done = false;
    answerDialog(
        [](QWidget& Dialog) {
            EXPECT_EQ(Dialog.windowTitle(), "Audit Report");
            // The blank directly after "Report" shows that the proposed name has no counter, as
            // the report folder is still empty.
            EXPECT_TRUE(Dialog.findChild<QLineEdit*>("edName")->text().startsWith("Report "));
            Dialog.findChild<QLineEdit*>("edName")->setText("Q3");
            Dialog.findChild<QLineEdit*>("edComment")->setText("checked");
        },
        "btnYes");
    // The third path, Gone.dct, was never written. It stands for a label that disappeared between
    // the search and the analysis.
    once([&](IAudit_It& A) {
        done = A.AnalyseFiles(&m_printer, m_data.get(), {good, bad, path("docs/Gone.dct")}, name,
                              nullptr);
    });
    EXPECT_TRUE(done);
    EXPECT_EQ(name, "Q3");
    // Three paths were passed but only two reach the data object. The missing label still gets its
    // entry in the report, as the count of 3 below shows.
    EXPECT_EQ(m_data->Params.size(), 2) << "the missing document is not checked";

    std::unique_ptr<audit::TReport> saved;
    {
        bool opened = false;
        audit::TStorageStruct file(reportFolder() + "/Q3.adt", opened);
        ASSERT_TRUE(opened);
        // The loaded report is owned by the test, so it stays usable after the block has closed
        // the file.
        saved = file.LoadReport();
    }
    ASSERT_TRUE(saved);
    EXPECT_EQ(saved->Comment, "checked");
    ASSERT_EQ(saved->DocReports.Count(), 3);
    EXPECT_TRUE(saved->DocReports[0]->IsPrinterOk() && saved->DocReports[0]->IsFormatOk());
    EXPECT_EQ(saved->DocReports[1]->Format, QStringList{"Format (F1) not found"});
    EXPECT_EQ(saved->DocReports[1]->Printer, QStringList{"Printer (Zebra) not found"});
    EXPECT_EQ(saved->DocReports[1]->Image, QStringList{"Image (p.bmp) not found"});
    // A label that cannot be read has this one text where a picture problem would stand.
    EXPECT_EQ(saved->DocReports[2]->Image, QStringList{"-Read Error-"});

    const QString docs = path("docs") + '/';
    // One row only: the current report holds the same three documents but gets no row in this
    // table.
    EXPECT_EQ(rows("ReportTbl", "ReportName,Comment"), QStringList{"Q3|checked"});
    // 1 stands for an empty problem list and 0 for a filled one: Bad.dct has one Image line, so
    // its Image is 0. The same documents appear twice, once under "Q3" from the saved file and
    // once under the marker from the current report.
    EXPECT_EQ(rows("AuditReportTbl", "ReportName,FileName,Image,Format,Printer"),
              (QStringList{"Q3|Bad.dct|0|0|0", "Q3|Gone.dct|0|0|0", "Q3|Good.dct|1|1|1",
                           Marker + "|Bad.dct|0|0|0", Marker + "|Gone.dct|0|0|0",
                           Marker + "|Good.dct|1|1|1"}));

    // Kept unsaved, the report answers its generated name; no file has it.
    answerDialog([](QWidget&) {}, "btnNo");
    once([&](IAudit_It& A) {
        done = A.AnalyseFiles(&m_printer, m_data.get(), {good}, name, nullptr);
    });
    // Declining to save is no failure: the analysis was completed, so the answer is still true.
    EXPECT_TRUE(done);
    EXPECT_TRUE(name.startsWith("Report ")) << name.toStdString();
    EXPECT_FALSE(QFileInfo::exists(reportFolder() + '/' + name + ".adt"));
    // The tables are filled anew from the saved file and the current report. "Q3" keeps its three
    // rows, while the current report now holds Good.dct alone, so a new analysis replaces its
    // documents and does not add to them.
    EXPECT_EQ(rows("AuditReportTbl", "ReportName,FileName"),
              (QStringList{"Q3|Bad.dct", "Q3|Gone.dct", "Q3|Good.dct", Marker + "|Good.dct"}));
    // The stored folder ends in a separator, unlike the folder of a search result.
    EXPECT_EQ(docs, saved->DocReports[0]->Path);
}

TEST_F(AuditPlugin, AFailedAnalysisAnswersFalse) {
    const QString doc = path("Good.dct");
    saveDocument(doc, "A4", "Office", {});
    QString name = "untouched";
    // Starts as true, so that false can only come from the call.
    bool done = true;
    // Without a printer object no document can be checked.
    TPrinterVar none;
    once([&](IAudit_It& A) { done = A.AnalyseFiles(&none, m_data.get(), {doc}, name, nullptr); });
    EXPECT_FALSE(done);
    // The name is an output that a failed analysis leaves alone, so the caller still has its own
    // text.
    EXPECT_EQ(name, "untouched");
    EXPECT_TRUE(logged("UAudit_imp").contains("AnalyseFiles: FAudit_IN Error"));
    // Only the report folder has to be empty; the current report lives outside it and is written
    // at the unload regardless.
    EXPECT_TRUE(QDir(reportFolder()).entryList(QDir::Files).isEmpty());
}

TEST_F(AuditPlugin, AnAnalysisEndedMidwayKeepsTheDocumentsCheckedBeforeIt) {
    const QString first = path("First.dct");
    const QString broken = path("Broken.dct");
    const QString last = path("Last.dct");
    for (const QString& doc : {first, broken, last})
        saveDocument(doc, "A4", "Office", {});
    // The data object fails on the second of three labels, so there is one label before the
    // failure and one after it.
    m_data->FailOn = broken;
    QString name = "untouched";
    bool done = true;
    once([&](IAudit_It& A) {
        done = A.AnalyseFiles(&m_printer, m_data.get(), {first, broken, last}, name, nullptr);
    });
    EXPECT_FALSE(done);
    EXPECT_EQ(name, "untouched");
    // First.dct and Broken.dct were handed over; Last.dct was never reached.
    EXPECT_EQ(m_data->Params.size(), 2) << "the analysis ends at the failing document";
    EXPECT_TRUE(rows("AuditReportTbl", "FileName").isEmpty()) << "the tables are not updated";

    // The current report, written at unload under its marker, holds the first document only.
    bool opened = false;
    audit::TStorageStruct file(currentFile(), opened);
    ASSERT_TRUE(opened);
    const auto current = file.LoadReport();
    ASSERT_TRUE(current);
    // First.dct was added before the failure and stays. Broken.dct leaves no entry, unlike a
    // missing label, which gets one with a read error.
    ASSERT_EQ(current->DocReports.Count(), 1);
    EXPECT_EQ(current->DocReports[0]->FileName, "First.dct");
    EXPECT_TRUE(fileBytes(currentFile()).contains(Marker.toLatin1()));
}

TEST_F(AuditPlugin, PropertiesOfAnUnknownReportShowNothingAndMakeNoFile) {
    once([&](IAudit_It& A) {
        A.ReportProperties("Nothing", "A.dct", nullptr);
        // A name with a path is refused and logged, while the plain unknown name above merely
        // shows nothing. No dialog answer is queued, as neither call is to open one.
        A.ReportProperties("../Nothing", "A.dct", nullptr);
    });
    EXPECT_FALSE(QFileInfo::exists(reportFolder() + "/Nothing.adt"));
    EXPECT_FALSE(QFileInfo::exists(path("Samples/Nothing.adt")));
    EXPECT_TRUE(logged("UAudit_in").contains("ReportProperties: Refused report name: ../Nothing"));

    // A saved report opens on the document asked for.
    audit::TReport saved;
    for (const char* name : {"A.dct", "B.dct"}) {
        saved.AddDocReport(std::make_unique<audit::TDocReport>());
        // Count() - 1 is the entry added one line before: 0 for "A.dct", 1 for "B.dct".
        saved.DocReports[saved.DocReports.Count() - 1]->FileName = name;
    }
    // The report was never given a name; it is found as "Q3" through its file name.
    audit::TStorageStruct(reportFolder() + "/Q3.adt").SaveReport(saved);
    QString shown;
    answerDialog(
        [&](QWidget& Dialog) {
            shown = Dialog.windowTitle() + ": " + Dialog.findChild<QLabel*>("lblName")->text();
        },
        "btnClose");
    once([&](IAudit_It& A) { A.ReportProperties("Q3", "B.dct", nullptr); });
    // "B.dct" is the second document, so the dialog went to the name asked for and did not simply
    // open on the first one.
    EXPECT_EQ(shown, "Audit Report Properties: B.dct");
}

// Three labels found by the mask "*.dct" and checked: the properties list, category by
// category, what each label holds, read from it as it is shown, each problem of the report
// marked ("! "); a label gone since shows its problems only.
TEST_F(AuditPlugin, ThePropertiesNameWhatEachLabelHoldsWithItsProblemsMarked) {
    QDir().mkpath(path("docs"));
    const QString picture = path("docs/Logo.bmp");
    // A real picture on disk, so that Good.dct has no image problem and its Image line shows the
    // path alone.
    QImage logo(4, 4, QImage::Format_RGB32);
    logo.fill(Qt::black);
    ASSERT_TRUE(logo.save(picture, "BMP"));
    saveDocument(path("docs/Good.dct"), "A4", "Office", {"Qty"}, {picture});
    saveDocument(path("docs/Bad.dct"), "F1", "Zebra", {"Lot"}, {"p.bmp"});
    saveDocument(path("docs/Plain.dct"), "A4", "Office", {});
    // The source and the table the data object answers with; the properties join them to "Stock
    // (Items)".
    m_data->Context = {"SourceName=Stock", "LTableName=Items"};

    once([&](IAudit_It& A) { A.SearchFiles("*.dct", path("docs"), false); });
    QStringList found = rows("SearchTbl", "FileName");
    // Sorted here so that the comparison does not depend on the order of the rows.
    found.sort();
    EXPECT_EQ(found, (QStringList{"Bad.dct", "Good.dct", "Plain.dct"}));

    // Document by document, the memo of each category.
    QStringList shown;
    const auto readAll = [&](QWidget& Dialog) {
        const char* const radios[] = {"rbImage", "rbVariable", "rbDataBase", "rbFormat",
                                      "rbPrinter"};
        for (int doc = 0; doc < 3; ++doc) {
            QStringList lines{Dialog.findChild<QLabel*>("lblName")->text()};
            for (const char* radio : radios) {
                Dialog.findChild<QAbstractButton*>(radio)->click();
                // mid(2) cuts the "rb" of the button name, so "rbImage" labels its line "Image".
                // Several memo lines are joined with " | ", which keeps each category on one line.
                lines << QString(radio).mid(2) + ": " +
                             Dialog.findChild<QPlainTextEdit*>("mmInfo")->toPlainText().replace(
                                 u'\n', QStringLiteral(" | "));
            }
            shown << lines.join(u'\n');
            // The third click comes on the last document, where there is nothing further down to
            // go to.
            Dialog.findChild<QAbstractButton*>("spBtnDown")->click();
        }
    };
    // Both calls are made on one load. Each answer is queued directly before its own call, since
    // one queued too early would go to the wrong dialog.
    once([&](IAudit_It& A) {
        QString name;
        answerDialog([](QWidget& Dialog) { Dialog.findChild<QLineEdit*>("edName")->setText("Q3"); },
                     "btnYes");
        A.AnalyseFiles(&m_printer, m_data.get(),
                       {path("docs/Good.dct"), path("docs/Bad.dct"), path("docs/Plain.dct")}, name,
                       nullptr);
        ASSERT_EQ(name, "Q3");
        // Removed after the analysis but before the properties: the report still lists the label,
        // but its contents can no longer be read.
        QFile::remove(path("docs/Bad.dct"));
        answerDialog(readAll, "btnClose");
        A.ReportProperties("Q3", "Good.dct", nullptr);
    });
    // Good.dct shows what it holds in every category. For Bad.dct the contents are unknown, so
    // CategoryLines returns the problems alone, without "! ", and nothing for Variable and
    // DataBase. Plain.dct has no variable and so no database either, although the data object
    // would name one.
    EXPECT_EQ(shown,
              (QStringList{
                  "Good.dct\nImage: " + picture +
                      "\nVariable: Qty\nDataBase: Stock (Items)\nFormat: A4\nPrinter: Office",
                  "Bad.dct\nImage: Image (p.bmp) not found\nVariable: \nDataBase: \n"
                  "Format: Format (F1) not found\nPrinter: Printer (Zebra) not found",
                  "Plain.dct\nImage: \nVariable: \nDataBase: \nFormat: A4\nPrinter: Office",
              }));
}

TEST_F(AuditPlugin, SearchAndUpdateFillTheirTables) {
    // 1500 bytes of "x" are no real label. The search goes by name, size and date and does not
    // open the file, so this is enough.
    for (const char* file : {"labels/Label1.dct", "labels/sub/label1.DCT", "labels/Other.dct"})
        writeFile(path(file), QByteArray(1500, 'x'));
    once([&](IAudit_It& A) { A.SearchFiles("LABEL1", path("labels"), true); });
    // "LABEL1" equals the part before the dot of both files once that is in capitals, and the
    // extension matches in either case. Other.dct is left out. The size of 1500 is cut to "1Kb".
    EXPECT_EQ(rows("SearchTbl", "FileName,PathName,Size"),
              (QStringList{"Label1.dct|" + path("labels") + "|1Kb",
                           "label1.DCT|" + path("labels/sub") + "|1Kb"}));

    // No saved report: the rows of the current one, empty at first, only.
    once([](IAudit_It& A) { A.UpdateReportIAS(); });
    EXPECT_TRUE(rows("ReportTbl", "ReportName").isEmpty());
    // The current report adds one row per document, and with no documents that makes none.
    EXPECT_TRUE(rows("AuditReportTbl", "ReportName").isEmpty());
    once([](IAudit_It& A) { A.SetIdLanguage(1); });
    // Covers the three loads of this test together: none of the calls may have logged a failure.
    EXPECT_TRUE(logged("UAudit_imp").isEmpty()) << logged("UAudit_imp").join('\n').toStdString();
}

} // namespace

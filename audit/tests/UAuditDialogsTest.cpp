// The two report dialogs, driven offscreen on real widgets.
#include "AuditTestSupport.h"

#include "audit/UAuditDialogs.h"
#include "audit/UStorageStruct.h"
#include "common/zUtils.h"
#include "common/zVntIniFile.h"
#include "platform/testing/Files.h"
#include "platform/testing/FormFit.h"

#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QToolButton>

using namespace vantu;
using namespace vantu::audit;
using vantu::testing::fileBytes;
using vantu::testing::writeFile;

namespace {

class ReportDialogs : public vantu::audit::testing::AuditTest {
protected:
    void SetUp() override {
        AuditTest::SetUp();
        // The generated name holds today's date, so this has to follow the base SetUp, which fixes
        // the clock and the date format.
        m_report.ReportName = TReport::NewReportName();
    }

    // The save dialog shown, the name and comment typed, Yes pressed.
    void saveAs(TSaveReport_DG& Dialog, const QString& Name, const QString& Comment = {}) {
        // The click runs its handler before it returns, so a test can check result, messages and
        // files straight after this call. An answer to a question must therefore be queued
        // beforehand. Without a Comment the field is emptied.
        Dialog.show();
        Dialog.edName->setText(Name);
        Dialog.edComment->setText(Comment);
        Dialog.btnYes->click();
    }

    // The comment of the report a fresh read finds in File.
    static QString savedComment(const QString& File) {
        // Reads the file back from disk instead of trusting the report in memory. A file that does
        // not open or load fails the test and gives an empty string, so the caller's comparison
        // still runs without touching a null report.
        bool opened = false;
        TStorageStruct file(File, opened);
        EXPECT_TRUE(opened) << File.toStdString();
        const auto read = opened ? file.LoadReport() : nullptr;
        EXPECT_TRUE(read) << File.toStdString();
        return read ? read->Comment : QString();
    }

    // A report of three documents for the properties dialog.
    static void fill(TReport& Report) {
        const char* names[] = {"First.dct", "Second.dct", "Third.dct"};
        // Sizes come out as 12345, 24690 and 37035 and dates as 01/03/2024 to 03/03/2024, so each
        // document can be told from its neighbours. Only the middle one has errors, in two
        // categories, which lets a test see marks and text appear and vanish while browsing.
        for (int i = 0; i < 3; ++i) {
            auto d = std::make_unique<TDocReport>();
            d->FileName = names[i];
            d->Path = "/very/long/folder/of/labels/that/does/not/fit/in/the/dialog/at/all/" +
                      QString::number(i) + '/';
            d->Size = 12345 * (i + 1);
            d->Modified = "0" + QString::number(i + 1) + "/03/2024";
            if (i == 1) {
                d->Image = {"Image (a.bmp) not found", "Image (b.bmp) not found"};
                d->Printer = {"Printer (Zebra) not found"};
            }
            Report.AddDocReport(std::move(d));
        }
    }

    // Each page of a form at 125 % font cuts no text; the picture goes to the shots folder.
    static void expectWhole(QWidget& Form) {
        // The scale lasts until the end of this function, so both calls of cutTexts measure the
        // form with the larger font.
        vantu::testing::ScopedFontScale larger(1.25);
        EXPECT_TRUE(vantu::testing::cutTexts(Form).isEmpty())
            << vantu::testing::cutTexts(Form).join('\n').toStdString();
    }

    TReport m_report;
};

// The name and comment typed must reach three places: the report in memory, the file name and the
// file's contents. No message may appear, as no file of that name exists yet.
TEST_F(ReportDialogs, YesWritesTheReportUnderTheNameTyped) {
    TSaveReport_DG dialog(nullptr, m_report);
    dialog.show();
    EXPECT_EQ(dialog.edName->text(), "Report 16_12_2026") << "the generated name to start with";
    saveAs(dialog, "Q3", "third quarter");
    EXPECT_EQ(dialog.result(), mrYes);
    EXPECT_FALSE(dialog.isVisible());
    EXPECT_EQ(m_report.ReportName, "Q3");
    EXPECT_EQ(m_report.Comment, "third quarter");
    EXPECT_EQ(savedComment(reportFolder() + "/Q3.adt"), "third quarter");
    EXPECT_TRUE(m_messages.texts().isEmpty());

    // An extension already typed is recognised in either letter case, so "Q4.ADT" gets no second
    // ".adt", while "Q3" above became "Q3.adt".
    TSaveReport_DG upper(nullptr, m_report);
    saveAs(upper, "Q4.ADT");
    EXPECT_EQ(upper.result(), mrYes);
    EXPECT_TRUE(QFileInfo::exists(reportFolder() + "/Q4.ADT"));
    EXPECT_FALSE(QFileInfo::exists(reportFolder() + "/Q4.ADT.adt"));
    EXPECT_EQ(m_report.ReportName, "Q4.ADT") << "the name as typed";
}

// The report files of other systems differ in letter case: a name that differs only so is
// the same report, and replacing it is asked first.
TEST_F(ReportDialogs, ANameInAnotherCaseIsTheSameReport) {
    writeFile(reportFolder() + "/Q3.ADT", "old report");
    // Queued before the click, because the question is asked and answered while the click is being
    // handled.
    m_messages.queueAnswer(mrNo);
    TSaveReport_DG dialog(nullptr, m_report);
    saveAs(dialog, "q3");
    EXPECT_EQ(m_messages.texts(), QStringList{"File allready exist. Erase ?"});
    EXPECT_EQ(fileBytes(reportFolder() + "/Q3.ADT"), "old report");
    EXPECT_EQ(QDir(reportFolder()).entryList(QDir::Files), QStringList{"Q3.ADT"});

    // Erasing it replaces that file: no second one beside it under the case typed.
    m_messages.queueAnswer(mrYes);
    // The dialog is still open after No, so the same one is used again. The new comment lets the
    // read below prove that the existing file was really rewritten.
    dialog.edComment->setText("replaced");
    dialog.btnYes->click();
    EXPECT_EQ(dialog.result(), mrYes);
    EXPECT_EQ(QDir(reportFolder()).entryList(QDir::Files), QStringList{"Q3.ADT"});
    EXPECT_EQ(savedComment(reportFolder() + "/Q3.ADT"), "replaced");
}

TEST_F(ReportDialogs, ANameThatIsNotPlainIsRefused) {
    const QString generated = m_report.ReportName;
    // Covers both kinds of slash, a step up to the parent folder, a wildcard and the empty name.
    for (const char* name : {"Q3/4", "", "../x", "Q3\\4", "Q3*"}) {
        SCOPED_TRACE(name);
        // The recorder belongs to the fixture and lives through the whole loop, so without this
        // the second name would find two messages.
        m_messages.clear();
        TSaveReport_DG dialog(nullptr, m_report);
        saveAs(dialog, name);
        EXPECT_EQ(m_messages.texts(), QStringList{"Incorrect file name"});
        EXPECT_TRUE(dialog.isVisible()) << "the dialog stays";
        EXPECT_EQ(dialog.focusWidget(), dialog.edName);
        EXPECT_EQ(m_report.ReportName, generated) << "a refused name is not the report's";
    }
    // Checked once after all the names: none of them may have left a file, not even under an
    // altered name.
    EXPECT_TRUE(QDir(reportFolder()).entryList(QDir::Files).isEmpty());
}

// No must leave the dialog open with the focus on the name, so the user can type another or press
// Yes again. The second click asks again, as the old file is still there, and this time it is
// replaced.
TEST_F(ReportDialogs, NoToTheQuestionKeepsTheOldFile) {
    writeFile(reportFolder() + "/Q3.adt", "old report");
    m_messages.queueAnswer(mrNo);
    TSaveReport_DG dialog(nullptr, m_report);
    saveAs(dialog, "Q3");
    EXPECT_EQ(m_messages.texts(), QStringList{"File allready exist. Erase ?"});
    EXPECT_TRUE(dialog.isVisible());
    EXPECT_EQ(dialog.focusWidget(), dialog.edName);
    EXPECT_EQ(fileBytes(reportFolder() + "/Q3.adt"), "old report");

    m_messages.queueAnswer(mrYes);
    dialog.btnYes->click();
    EXPECT_EQ(dialog.result(), mrYes);
    EXPECT_NE(fileBytes(reportFolder() + "/Q3.adt"), "old report");
}

TEST_F(ReportDialogs, AFolderThatCannotBeMadeWritesNothing) {
    // A plain file stands where a parent folder would be needed, so the report folder cannot be
    // created, whatever rights the user running the test has.
    writeFile(path("plain-file"), "x");
    SetAuditReportDirectory(path("plain-file/Reports"));
    TSaveReport_DG dialog(nullptr, m_report);
    saveAs(dialog, "Q3");
    EXPECT_EQ(m_messages.texts(),
              QStringList{"Directory does not exist. See the general Option box to define the "
                          "access path."});
    EXPECT_EQ(m_messages.records().back().type, mtError);
    EXPECT_TRUE(dialog.isVisible());
    EXPECT_FALSE(QFileInfo::exists(path("plain-file/Reports/Q3.adt")));
}

TEST_F(ReportDialogs, NoWritesNothing) {
    const QString generated = m_report.ReportName;
    TSaveReport_DG dialog(nullptr, m_report);
    dialog.show();
    // The name is typed but not accepted: the report takes it over on Yes, so after No it still
    // has the generated one.
    dialog.edName->setText("Q3");
    dialog.btnNo->click();
    EXPECT_EQ(dialog.result(), mrNo);
    EXPECT_EQ(m_report.ReportName, generated);
    EXPECT_FALSE(QFileInfo::exists(reportFolder() + "/Q3.adt"));
}

TEST_F(ReportDialogs, TheSaveDialogStaysWhole) {
    TSaveReport_DG dialog(nullptr, m_report);
    expectWhole(dialog);
}

TEST_F(ReportDialogs, PropertiesGoDocumentByDocument) {
    fill(m_report);
    TReport_DG dialog(nullptr, "Unknown.dct", m_report);
    dialog.show();
    EXPECT_EQ(dialog.windowTitle(), "Audit Report Properties");
    // A name that is not in the report opens the first document.
    EXPECT_EQ(dialog.lblName->text(), "First.dct");
    // Sizes are cut down, not rounded up: 12345 bytes show as 12Kb, and 24690 below as 24Kb, since
    // 24690 / 1024 is about 24.1.
    EXPECT_EQ(dialog.lblSize->text(), "12Kb");
    EXPECT_EQ(dialog.lblModified->text(), "01/03/2024");
    // The folder is too long for the label, so the tooltip has to carry the full path.
    EXPECT_EQ(dialog.lblFolder->toolTip(), m_report.DocReports[0]->Path);
    EXPECT_FALSE(dialog.spBtnUp->isEnabled());
    EXPECT_TRUE(dialog.spBtnDown->isEnabled());
    EXPECT_TRUE(dialog.Radios[acImage]->isChecked());
    for (QLabel* mark : dialog.Marks)
        EXPECT_FALSE(mark->isVisible());

    dialog.spBtnDown->click();
    EXPECT_EQ(dialog.lblName->text(), "Second.dct");
    EXPECT_EQ(dialog.lblSize->text(), "24Kb");
    EXPECT_TRUE(dialog.spBtnUp->isEnabled());
    EXPECT_EQ(dialog.mmInfo->toPlainText(), "Image (a.bmp) not found\nImage (b.bmp) not found");
    // One entry per category, in the order of Marks. The second document has image and printer
    // errors, so exactly two marks show, and two image errors still give one mark. A new category
    // needs a new entry here, or the loop reads past the end.
    const bool shown[] = {true, false, false, false, true};
    for (int i = 0; i < AuditCategoryCount; ++i)
        EXPECT_EQ(dialog.Marks[size_t(i)]->isVisible(), shown[i]) << i;
    dialog.Radios[acPrinter]->click();
    EXPECT_EQ(dialog.mmInfo->toPlainText(), "Printer (Zebra) not found");
    // A category without errors must clear the text left by the printer category.
    dialog.Radios[acVariable]->click();
    EXPECT_EQ(dialog.mmInfo->toPlainText(), "");

    dialog.spBtnDown->click();
    EXPECT_EQ(dialog.lblName->text(), "Third.dct");
    EXPECT_FALSE(dialog.spBtnDown->isEnabled());
    // Two steps back from the third document reach the first. Each end disables its own button, so
    // browsing stops there and does not wrap round.
    dialog.spBtnUp->click();
    dialog.spBtnUp->click();
    EXPECT_EQ(dialog.lblName->text(), "First.dct");
    EXPECT_FALSE(dialog.spBtnUp->isEnabled());

    TReport_DG onThird(nullptr, "Third.dct", m_report);
    onThird.show();
    EXPECT_EQ(onThird.lblName->text(), "Third.dct");
}

TEST_F(ReportDialogs, AnEmptyReportShowsNoDocument) {
    TReport_DG dialog(nullptr, "First.dct", m_report);
    dialog.show();
    // With no documents the index is -1, so both buttons are off and the labels stay empty instead
    // of reading a document that is not there.
    EXPECT_EQ(dialog.Browser().Index(), -1);
    EXPECT_FALSE(dialog.spBtnUp->isEnabled());
    EXPECT_FALSE(dialog.spBtnDown->isEnabled());
    EXPECT_EQ(dialog.lblName->text(), "");
    EXPECT_EQ(dialog.mmInfo->toPlainText(), "");
    dialog.btnClose->click();
    EXPECT_EQ(dialog.result(), mrCancel);
}

TEST_F(ReportDialogs, F1OpensTheAuditHelp) {
    QStringList opened;
    // The opener records the address and returns true in place of opening a browser. It holds a
    // reference to the local list, so it must not stay installed after this test.
    const THelpOpener previous = setHelpOpener([&](const QUrl& Url) {
        opened << Url.toString();
        return true;
    });
    fill(m_report);
    TReport_DG properties(nullptr, "", m_report);
    properties.show();
    QTest::keyClick(&properties, Qt::Key_F1);
    TSaveReport_DG save(nullptr, m_report);
    save.show();
    QTest::keyClick(&save, Qt::Key_F1);
    // Put back before the ASSERT, which leaves the function when it fails and would otherwise
    // leave the opener pointing at a dead list.
    setHelpOpener(previous);
    ASSERT_EQ(opened.size(), 2);
    for (const QString& url : opened)
        EXPECT_TRUE(url.endsWith("hs7504.htm")) << url.toStdString();
}

TEST_F(ReportDialogs, ThePropertiesStayWhole) {
    fill(m_report);
    // The second document is the one with error lines, so its page has the most text that could be
    // cut.
    TReport_DG dialog(nullptr, "Second.dct", m_report);
    expectWhole(dialog);
}

} // namespace

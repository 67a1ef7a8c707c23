// Print jobs: a batch printed into files, one per printer, appended to or overwritten by name,
// listed, commented, deleted, and sent again through CUPS raw queues, bytes unchanged.
#include "WizardTestSupport.h"

#include "batch/BBatchCmd.h"
#include "batch/BJobDg.h"
#include "batch/BWizBatchCtrl.h"
#include "platform/com/ClassRegistry.h"
#include "platform/com/ComObj.h"
#include "platform/testing/FileSizeLimit.h"
#include "platform/testing/PrinterEmulator.h"
#include "platform/testing/PrivateCups.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>

using namespace vantu;
using namespace vantu::batch;
using namespace vantu::batch::testing;

namespace {

// The engine's side of a buffer file: each data session appends a line naming the printer;
// whether the file was there before is noted.
class TBufferPrinter : public TListPrinter {
public:
    QStringList Starts;
    void StartBufferFile(const QString& FileName) override {
        // The check has to run before the open below: append mode creates a missing file, so a
        // later check would find every file existing. A first session on Run0 is noted as "Run0
        // new", a second one as "Run0 existing".
        Starts << QFileInfo(FileName).fileName() +
                      (QFileInfo::exists(FileName) ? " existing" : " new");
        QFile file(FileName);
        // Append mode leaves earlier bytes in place, so the line count tells appending from
        // overwriting: two sessions on one file leave two lines, and a file deleted in between
        // holds one.
        if (file.open(QIODevice::Append))
            file.write("session on " + Current.toLatin1() + "\n");
    }
};

// The typed pointer m_buffer and the holder's PrinterIntf refer to the same printer object: the
// wizard prints through the holder while a test reads Starts through m_buffer. A test that needs a
// real printer object puts it into the holder instead.
class WizardJobs : public WizardTest {
protected:
    void SetUp() override {
        WizardTest::SetUp();
        m_buffer = new TBufferPrinter;
        m_buffer->Current = "Alpha";
        m_holder.PrinterIntf = m_buffer;
    }
    void TearDown() override {
        // The fixture drops its own reference before the base class tears down the rest.
        m_buffer = nullptr;
        WizardTest::TearDown();
    }
    // A saved document batch printing its two rows on Alpha, opened on its series page.
    void openRows(const std::function<void(TBatchDt&)>& Change = {}) {
        auto batch = documentBatch("Jobs", document("Doc.dct"));
        // Change runs before the save, so jobs added there are part of the batch file the wizard
        // opens.
        if (Change)
            Change(*batch);
        // A row is its print mark, its number of copies and its values in column order: {true, 2,
        // {"b", "2"}} prints as "Doc.dct x2 Name=b,Code=2".
        const QString path =
            save(*batch, {"Name", "Code"}, {{true, 1, {"a", "1"}}, {true, 2, {"b", "2"}}});
        open(2, path);
    }
    // Create Job with Name and Comment; Answer names the button of the question when the job
    // exists.
    void createJob(const QString& Name, const QString& Comment, const char* Answer = nullptr) {
        // The handler has to be registered before the click at the end, because that click runs
        // the modal window and does not come back until it closes. Capturing by value keeps Name
        // and Comment valid for whenever the handler runs.
        onModal("frmAddJob", [=](QWidget& Window) {
            Window.findChild<QLineEdit*>("edName")->setText(Name);
            Window.findChild<QPlainTextEdit*>("meComent")->setPlainText(Comment);
            // The question comes up from inside the click on btOk, so its handler is registered
            // first. With a null Answer none is registered, which fits a name the batch does not
            // hold yet.
            if (Answer != nullptr)
                onModal("AlertDlg", [=](QWidget& Alert) {
                    EXPECT_EQ("Job \"" + Name + "\" exists",
                              Alert.findChild<QLabel*>("lbText")->text());
                    Alert.findChild<QPushButton*>(Answer)->click();
                });
            Window.findChild<QPushButton*>("btOk")->click();
        });
        dlg().btCreateJob->click();
    }
    // The list is looked up through the controller at each call, so it belongs to the batch now
    // open. A reference kept from it does not outlive the wizard.
    TBatchJobDtList& jobs() { return dlg().Controller->Batch->Jobs; }

    ComPtr<TBufferPrinter> m_buffer;
};

TEST_F(WizardJobs, AppendKeepsOneJobWithBothCommentsAndOneFilePerPrinter) {
    openRows();
    createJob("Run", "first");
    ASSERT_EQ(1, jobs().Count());
    // This reference is held over the second createJob, so the checks after it also need appending
    // to change this very job object, not put another in its place.
    TBatchJobDt& job = *jobs().Items(0);
    EXPECT_EQ((QStringList{"Alpha"}), job.Printers);
    // A file is named after the job with the printer's position from 0 behind it, so the first
    // printer of Run gets Run0.
    EXPECT_EQ((QStringList{"Run0"}), job.Files);
    EXPECT_FALSE(job.Created.isEmpty());
    EXPECT_EQ((QStringList{"Doc.dct x1 Name=a,Code=1", "Doc.dct x2 Name=b,Code=2"}),
              callLog().Prints);
    // Two prints in quick succession could carry the same time. A marker that no print would write
    // makes the second print's new time visible.
    job.Created = "before";

    // The comment's lines become entries of their own behind the old ones: "first" plus
    // "second\nthird" gives three entries.
    createJob("Run", "second\nthird", "btAppend");
    ASSERT_EQ(1, jobs().Count());
    EXPECT_EQ((QStringList{"first", "second", "third"}), job.Comment);
    EXPECT_EQ((QStringList{"Run0"}), job.Files);
    EXPECT_NE("before", job.Created) << "the time of the second print";
    EXPECT_FALSE(job.Created.isEmpty());
    EXPECT_EQ((QStringList{"Run0 new", "Run0 existing"}), m_buffer->Starts);
    EXPECT_EQ("session on Alpha\nsession on Alpha\n", vantu::testing::fileBytes(inBatches("Run0")));
}

TEST_F(WizardJobs, OverwriteDeletesTheOldFilesFirstAndCancelChangesNothing) {
    // Run is added ahead of Other, so its move to the end shows as a change from index 0 to 1.
    // Other is there to show that overwriting touches neither another job nor its file.
    openRows([](TBatchDt& Batch) {
        for (const char* name : {"Run", "Other"}) {
            const int at = Batch.Jobs.AddJob();
            Batch.Jobs.Items(at)->Name = name;
            Batch.Jobs.Items(at)->Comment = {"old"};
            Batch.Jobs.Items(at)->Printers = {"Alpha"};
            Batch.Jobs.Items(at)->Files = {QString(name) + "0"};
        }
    });
    vantu::testing::writeFile(inBatches("Run0"), "old bytes");
    vantu::testing::writeFile(inBatches("Other0"), "other bytes");

    // Cancelling comes first because it must leave the job and its file as they are, which the
    // overwriting below then starts from.
    createJob("Run", "kept?", "btCancel");
    EXPECT_TRUE(callLog().Prints.isEmpty());
    EXPECT_EQ("old bytes", vantu::testing::fileBytes(inBatches("Run0")));
    EXPECT_EQ((QStringList{"old"}), jobs().Items(0)->Comment);

    createJob("Run", "new", "btOverwrite");
    ASSERT_EQ(2, jobs().Count());
    EXPECT_EQ("Other", jobs().Items(0)->Name);
    EXPECT_EQ("Run", jobs().Items(1)->Name) << "the new job goes to the end";
    EXPECT_EQ((QStringList{"new"}), jobs().Items(1)->Comment);
    // The note "new" proves the old file was gone before the data session began. Since the printer
    // appends, a file left behind would still start with "old bytes".
    EXPECT_EQ((QStringList{"Run0 new"}), m_buffer->Starts);
    EXPECT_EQ("session on Alpha\n", vantu::testing::fileBytes(inBatches("Run0")));
    EXPECT_EQ("other bytes", vantu::testing::fileBytes(inBatches("Other0")));
}

// A batch that cannot print, has no row marked to print or loses every row on the way (each
// names a printer that is not installed) makes no job and says why: the list, an existing
// job's creation time, comment and files, and the batch's last print stay as they were.
TEST_F(WizardJobs, ABatchThatCannotPrintMakesNoJob) {
    // Make spoils the freshly opened batch in one way; Messages are the texts expected, in order,
    // from each attempt to create a job on it.
    struct Why {
        const char* Name;
        std::function<void()> Make;
        QStringList Messages;
    };
    // The lambdas call dlg() when Make runs, not when the table is built, so each one reaches the
    // wizard opened for its own round. In the last case both rows name the missing printer, yet
    // one message about it is expected, followed by the one about the empty result.
    const Why whys[] = {
        {"no series table",
         [&] { dlg().Controller->Batch->TypeObject->SeriesTable.reset(); },
         {"The batch has no series table: nothing is printed."}},
        {"no row marked",
         [&] { menu("miUncheckAll"); },
         {"No row of the batch is printed: no job is made."}},
        {"no printer installed",
         [&] { dlg().Controller->Batch->PrinterSetup->PrinterName = "Missing"; },
         {"The printer \"Missing\" is not installed: its rows are not printed.",
          "No row of the batch is printed: no job is made."}},
    };
    for (const Why& why : whys) {
        SCOPED_TRACE(why.Name);
        // The wizard before goes first: its grid would write its rows over the new batch's.
        m_dlg.reset();
        openRows([](TBatchDt& Batch) {
            const int at = Batch.Jobs.AddJob();
            Batch.Jobs.Items(at)->Name = "Run";
            Batch.Jobs.Items(at)->Created = "made before";
            Batch.Jobs.Items(at)->Comment = {"old"};
            Batch.Jobs.Items(at)->Printers = {"Alpha"};
            Batch.Jobs.Items(at)->Files = {"Run0"};
        });
        vantu::testing::writeFile(inBatches("Run0"), "old bytes");
        why.Make();
        struct Case {
            const char* Name;
            const char* Answer; // to the question when the job exists
        };
        // The three attempts share one opened batch, since each must leave it untouched. Fresh is
        // not in the list, so no question comes up and its Answer is null; Run exists and is
        // answered both ways.
        for (const Case& c :
             {Case{"Fresh", nullptr}, Case{"Run", "btAppend"}, Case{"Run", "btOverwrite"}}) {
            SCOPED_TRACE(std::string(c.Name) + " " + (c.Answer ? c.Answer : ""));
            // Messages and recorded prints are cleared for each attempt, otherwise those of the
            // attempt before would be counted again.
            m_messages.clear();
            callLog().reset();
            const QStringList files = batchFiles();
            createJob(c.Name, "new", c.Answer);
            EXPECT_EQ(why.Messages, m_messages.texts())
                << m_messages.texts().join(u'\n').toStdString();
            EXPECT_EQ(files, batchFiles());
            ASSERT_EQ(1, jobs().Count());
            EXPECT_EQ("Run", jobs().Items(0)->Name);
            EXPECT_EQ("made before", jobs().Items(0)->Created);
            EXPECT_EQ(QStringList{"old"}, jobs().Items(0)->Comment);
            EXPECT_EQ(QStringList{"Run0"}, jobs().Items(0)->Files);
            EXPECT_EQ("old bytes", vantu::testing::fileBytes(inBatches("Run0")));
            // Fresh0 is the name the first file of a job called Fresh would get, so its absence
            // shows that no buffer file was started.
            EXPECT_FALSE(QFileInfo::exists(inBatches("Fresh0")));
            EXPECT_TRUE(callLog().Prints.isEmpty());
            EXPECT_EQ(0, dlg().Controller->Batch->LastPrint);
        }
    }
}

// Print and Create Job write the series table first: a table the disk cannot take (the disk
// full) is said, nothing is printed, no job is made, the batch and its table stay as they were
// before the click, and nothing crosses the event loop.
TEST_F(WizardJobs, PrintAndCreateJobOnAFullDiskSayWhyAndKeepTheBatch) {
    REQUIRE_PEER(VANTU_PXPEER);
    openRows();
    const QString table = inBatches("JobsTS.db");
    const QByteArray bytes = vantu::testing::fileBytes(table);
    const QStringList rows = dumpTable(table);
    // The first five lines of the dump are not rows. In a row come its number, mark, copies and
    // values, so "2|True|2|b|2" is row 2, marked, two copies, Name b, Code 2. These are the rows
    // given in openRows.
    ASSERT_EQ((QStringList{"1|True|1|a|1", "2|True|2|b|2"}), rows.mid(5));
    const QStringList batch = describe(*dlg().Controller->Batch);
    const QStringList files = batchFiles();
    for (const char* button : {"btPrint", "btCreateJob"}) {
        SCOPED_TRACE(button);
        m_messages.clear();
        callLog().reset();
        {
            // The limit is one byte below the table's present size, so writing the table again at
            // full length must fail. The enclosing braces end the limit before the files are read
            // back and compared.
            vantu::testing::TFileSizeLimit full(rlim_t(bytes.size() - 1));
            ASSERT_TRUE(full.ok());
            // Print asks for no name, so the handler is registered for Create Job alone; otherwise
            // it would be left waiting for a window that does not open.
            if (QLatin1String(button) == QLatin1String("btCreateJob"))
                onModal("frmAddJob", [](QWidget& Window) {
                    Window.findChild<QLineEdit*>("edName")->setText("Run");
                    Window.findChild<QPushButton*>("btOk")->click();
                });
            EXPECT_NO_THROW(dlg().findChild<QPushButton*>(button)->click());
        }
        EXPECT_EQ(QStringList{"The table \"" + table + "\" cannot be written"}, m_messages.texts());
        EXPECT_TRUE(callLog().Prints.isEmpty());
        EXPECT_EQ(batch, describe(*dlg().Controller->Batch));
        EXPECT_EQ(bytes, vantu::testing::fileBytes(table));
        EXPECT_EQ(rows, dumpTable(table));
        EXPECT_EQ(files, batchFiles());
        EXPECT_TRUE(dlg().isVisible());
    }
}

// A printer object that cannot be made (its class not registered) is said from the job list:
// the list stays open with its job, the job unprinted, and nothing crosses the dialog's loop.
TEST_F(WizardJobs, PrintJobWithoutAPrinterClassSaysWhyAndKeepsTheList) {
    openRows([](TBatchDt& Batch) {
        const int at = Batch.Jobs.AddJob();
        Batch.Jobs.Items(at)->Name = "Run";
        Batch.Jobs.Items(at)->Printers = {"Alpha"};
        Batch.Jobs.Items(at)->Files = {"Run0"};
    });
    vantu::testing::writeFile(inBatches("Run0"), "alpha bytes");
    // The record is copied out while the class is still registered, because it is what the
    // registration is restored from.
    const std::optional<TComClassRecord> printerClass = findComClass(CLASS_Printer);
    ASSERT_TRUE(printerClass);
    // The destructor registers the class again however the test ends, also when an ASSERT returns
    // early; without it later tests in the same process could not create a printer. It holds a
    // reference to the record, which works because printerClass is declared before it and so
    // destroyed after it.
    struct TRegisterAgain {
        const TComClassRecord& Record;
        ~TRegisterAgain() { registerComClass(Record.ClassID, Record.ClassName, Record.Library); }
    } again{*printerClass};
    unregisterComClass(CLASS_Printer);
    // With the buffer printer still in the holder, printing would use it and not try to create an
    // object of the unregistered class.
    m_holder.PrinterIntf = nullptr;
    m_messages.clear();
    // The checks on the list sit inside the handler. If the window did not open they would be
    // skipped without a failure, so the flag proves that the handler ran to its end.
    bool listed = false;
    onModal("SelectFileDlg", [&](QWidget& Window) {
        auto& select = static_cast<TSelectFileDlg&>(Window);
        // An item view takes its mouse events on the viewport, and visualItemRect gives viewport
        // coordinates, so this selects the job the way a user's click does.
        QTest::mouseClick(select.lbJobList->viewport(), Qt::LeftButton, {},
                          select.lbJobList->visualItemRect(select.lbJobList->item(0)).center());
        EXPECT_NO_THROW(select.btPrint->click());
        EXPECT_EQ(QStringList{"Class not registered"}, m_messages.texts())
            << m_messages.texts().join(u'\n').toStdString();
        EXPECT_TRUE(select.isVisible());
        EXPECT_EQ(1, select.lbJobList->count());
        EXPECT_TRUE(select.btPrint->isEnabled());
        listed = true;
        select.btQuit->click();
    });
    EXPECT_NO_THROW(dlg().btPrintJob->click());
    EXPECT_TRUE(listed);
    ASSERT_EQ(1, jobs().Count());
    EXPECT_TRUE(jobs().Items(0)->LastPrinted.isEmpty());
    EXPECT_TRUE(dlg().isVisible());
}

TEST_F(WizardJobs, AJobNameThatCannotNameAFileKeepsOkDisabled) {
    TfrmAddJob form;
    // The names are the empty one, the two directory entries, one with each kind of path
    // separator, and one with a control character.
    for (const char* name : {"", ".", "..", "a/b", "a\\b", "tab\there"}) {
        form.edName->setText(QString::fromLatin1(name));
        EXPECT_FALSE(form.btOk->isEnabled()) << name;
    }
    // A space inside a name is allowed, and OK comes back after the refusals before it.
    form.edName->setText("Run 2");
    EXPECT_TRUE(form.btOk->isEnabled());
}

// Adds a CUPS server of the test's own with two raw queues, each leading to its own printer
// emulator, so that what arrives can be compared byte by byte. A fatal failure in SetUp makes
// GoogleTest skip the test body.
class WizardPrintJobs : public WizardJobs {
protected:
    void SetUp() override {
        WizardJobs::SetUp();
        ASSERT_TRUE(m_cups.ok()) << m_cups.error().toStdString();
        ASSERT_TRUE(m_thermal.ok()) << m_thermal.error().toStdString();
        ASSERT_TRUE(m_label.ok()) << m_label.error().toStdString();
        ASSERT_TRUE(m_cups.addRawQueue("Thermal", m_thermal.deviceUri()));
        ASSERT_TRUE(m_cups.addRawQueue("Label", m_label.deviceUri()));
    }
    vantu::testing::PrivateCups m_cups;
    vantu::testing::PrinterEmulator m_thermal;
    vantu::testing::PrinterEmulator m_label;
};

// Since 37 is odd, any 256 neighbouring positions hold all 256 byte values, so zeros, line ends
// and control codes all occur; 3000 bytes go round eleven times and a bit. Seed 1 starts 1, 38, 75
// and seed 2 starts 2, 39, 76: the two files differ at every position, and swapped printers would
// show.
QByteArray everyByte(int Seed) {
    QByteArray bytes(3000, '\0');
    for (int i = 0; i < bytes.size(); ++i)
        bytes[i] = char((i * 37 + Seed) & 0xFF);
    return bytes;
}

// The printer page offers the queues installed since the printer object read its list.
TEST_F(WizardPrintJobs, ThePrinterPageOffersAQueueAddedSinceTheStart) {
    ComPtr<IPrinter_ItGe> printer = InterfaceCast<IPrinter_ItGe>(CreateComObject(CLASS_Printer));
    ASSERT_TRUE(printer);
    m_holder.PrinterIntf = printer;
    // This makes sure the printer object has read its list before Annex is added, so the page can
    // offer Annex only if the queues are read again.
    ASSERT_TRUE(printer->GetPrinters().contains("Thermal"));
    // Nothing is printed on this queue, so no printer has to listen at its address.
    ASSERT_TRUE(m_cups.addRawQueue("Annex", "socket://127.0.0.1:9"));
    // Two Nexts lead from NewPg over GeneralPg to PrintConfigPg.
    open(0);
    next();
    next();
    ASSERT_EQ("PrintConfigPg", page());
    QStringList offered;
    for (int i = 0; i < dlg().cbSelectPrinter->count(); ++i)
        offered << dlg().cbSelectPrinter->itemText(i);
    EXPECT_TRUE(offered.contains("Annex")) << offered.join('|').toStdString();
    EXPECT_TRUE(offered.contains("Thermal")) << offered.join('|').toStdString();
}

TEST_F(WizardPrintJobs, PrintJobSendsEachFileToItsPrinterUnchanged) {
    openRows([](TBatchDt& Batch) {
        for (const char* name : {"First", "Second"}) {
            const int at = Batch.Jobs.AddJob();
            Batch.Jobs.Items(at)->Name = name;
            Batch.Jobs.Items(at)->Created = QString(name) + " made";
            Batch.Jobs.Items(at)->Comment = {QString(name) + " comment"};
        }
        // Printers and Files are paired by position: Second0 goes to Thermal, Second1 to Label.
        // First gets neither, so it has nothing to send and serves for selecting and deleting.
        Batch.Jobs.Items(1)->Printers = {"Thermal", "Label"};
        Batch.Jobs.Items(1)->Files = {"Second0", "Second1"};
    });
    vantu::testing::writeFile(inBatches("Second0"), everyByte(1));
    vantu::testing::writeFile(inBatches("Second1"), everyByte(2));
    // The buffer printer from SetUp does not reach CUPS, so a real printer object takes its place
    // in the holder.
    ComPtr<IPrinter_ItGe> printer = InterfaceCast<IPrinter_ItGe>(CreateComObject(CLASS_Printer));
    ASSERT_TRUE(printer);
    m_holder.PrinterIntf = printer;

    onModal("SelectFileDlg", [this](QWidget& Window) {
        auto& select = static_cast<TSelectFileDlg&>(Window);
        const QStringList names{select.lbJobList->item(0)->text(),
                                select.lbJobList->item(1)->text()};
        EXPECT_EQ((QStringList{"First", "Second"}), names);
        EXPECT_FALSE(select.btPrint->isEnabled());
        const auto clickJob = [&](int Row) {
            QTest::mouseClick(
                select.lbJobList->viewport(), Qt::LeftButton, {},
                select.lbJobList->visualItemRect(select.lbJobList->item(Row)).center());
        };
        // Going from one job to the other makes the memo fill twice, the second time over the
        // first job's text.
        clickJob(0);
        clickJob(1);
        // Filling the memo on selection is no change of either job.
        EXPECT_EQ((QStringList{"First comment"}), jobs().Items(0)->Comment);
        EXPECT_EQ((QStringList{"Second comment"}), jobs().Items(1)->Comment);
        EXPECT_EQ("Second made", select.lbCreateOn->text());
        EXPECT_EQ("Second comment", select.meComent->toPlainText());
        EXPECT_TRUE(select.btPrint->isEnabled());
        // The cursor is moved so that the typed "!" lands behind the text and gives "Second
        // comment!".
        select.meComent->moveCursor(QTextCursor::End);
        QTest::keyClicks(select.meComent, "!");
        // Typing reaches the selected job at once, with no button pressed in between.
        EXPECT_EQ((QStringList{"Second comment!"}), jobs().Items(1)->Comment);
        select.btPrint->click();
        // Below the last job nothing is selected.
        QTest::mouseClick(select.lbJobList->viewport(), Qt::LeftButton, {},
                          QPoint(5, select.lbJobList->viewport()->height() - 2));
        EXPECT_FALSE(select.btPrint->isEnabled());
        clickJob(0);
        select.btDelete->click();
        EXPECT_EQ(1, select.lbJobList->count());
        // One job remains in the list, but none is selected after the deletion, so there is
        // nothing Delete could act on.
        EXPECT_FALSE(select.btDelete->isEnabled());
        select.btQuit->click();
    });
    dlg().btPrintJob->click();

    // CUPS delivers in the background after the click has returned, so the test waits for a job on
    // each emulator before it compares bytes.
    ASSERT_TRUE(m_thermal.waitForJobs(1)) << m_cups.log().toStdString();
    ASSERT_TRUE(m_label.waitForJobs(1)) << m_cups.log().toStdString();
    EXPECT_EQ(everyByte(1), m_thermal.job(1));
    EXPECT_EQ(everyByte(2), m_label.job(1));
    ASSERT_EQ(1, jobs().Count());
    // With First deleted, Second has moved from index 1 to 0.
    EXPECT_EQ("Second", jobs().Items(0)->Name);
    EXPECT_FALSE(jobs().Items(0)->LastPrinted.isEmpty());
}

} // namespace

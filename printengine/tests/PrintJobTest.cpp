// Print jobs from the job entry to the sheets a CUPS queue receives: the print engine creates
// its collaborators by class identifier (the fakes of PrintJobFakes stand for the libraries not
// built yet), the form script drives the job, and the PDF the queue keeps is rasterised with
// pdftoppm and read with ZXingReader; the work file is read with olefile.
#include "printengine/testing/PrintJobFixture.h"

#include "common/IniFileInterface.h"
#include "common/VantuInterface.h"
#include "common/testing/SettingsTestLog.h"
#include "design/DMContainer.h"
#include "platform/com/ClassRegistry.h"
#include "platform/com/ComObj.h"
#include "platform/testing/BarcodeReaders.h"
#include "platform/testing/Command.h"
#include "platform/testing/CompoundFilePeers.h"
#include "platform/testing/IniPeer.h"
#include "platform/testing/Peer.h"
#include "platform/testing/PermissionOverride.h"
#include "printengine/IDispatch_It.h"
#include "printengine/IInfoP_It.h"
#include "printengine/IVexo_It.h"
#include "tablestore/ITablestore_It.h"

#include <QApplication>
#include <QDir>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QProcess>
#include <QPushButton>
#include <QRegularExpression>
#include <QSettings>
#include <QSpinBox>
#include <QTest>
#include <QTimer>
#include <cmath>

using namespace vantu;
using namespace vantu::testing;

namespace {

const auto* const environment = ::testing::AddGlobalTestEnvironment(new PrintJobEnvironment);

TEST_F(PrintJob, EveryCornerAndDirectionPutsTheLabelsWhereItsScenarioSays) {
    REQUIRE_PEER("pdftoppm");
    REQUIRE_PEER("ZXingReader");
    countedLabels(25);
    int jobs = 0;
    for (uint8_t corner = 0; corner < 4; ++corner)
        for (uint8_t direction = 0; direction < 2; ++direction) {
            SCOPED_TRACE(::testing::Message()
                         << "corner " << int(corner) << " direction " << int(direction));
            const TFormatData format = pageOfTen(corner, direction);
            setFormat(format);
            printJob(25, true);
            ASSERT_TRUE(m_printed);
            ASSERT_TRUE(m_cups.waitForCompletedJobs("Page", ++jobs)) << m_cups.log().toStdString();
            ASSERT_EQ(3, pdfPages());
            for (int page = 0; page < 3; ++page) {
                QStringList expected(10, QString());
                for (int i = 0; i < 10 && page * 10 + i < 25; ++i) {
                    const QPoint cell = cellOf(i, 5, 2, corner, direction);
                    expected[cell.y() * 2 + cell.x()] = counter(page * 10 + i + 1);
                }
                EXPECT_EQ(expected, readPage(page + 1, format)) << "page " << page + 1;
            }
        }
}

TEST_F(PrintJob, TwentyFiveLabelsWithoutDataGiveTwentyFiveSymbols) {
    REQUIRE_PEER("pdftoppm");
    REQUIRE_PEER("ZXingReader");
    printJob(25, false);
    ASSERT_TRUE(m_cups.waitForCompletedJobs("Page", 1)) << m_cups.log().toStdString();
    ASSERT_EQ(3, pdfPages());
    int symbols = 0;
    for (int page = 1; page <= 3; ++page)
        for (const QString& text : readPage(page, pageOfTen()))
            symbols += text == "FIX";
    EXPECT_EQ(25, symbols);
}

TEST_F(PrintJob, TheStartLabelAndTheLastLabelPrintedGoToTheFormatsSection) {
    REQUIRE_PEER("pdftoppm");
    REQUIRE_PEER("ZXingReader");
    TFormatData format = pageOfTen();
    format.QStart = true;
    setFormat(format);
    countedLabels(7);
    // The operator types 3 in the chooser and prints.
    QTimer answer;
    QObject::connect(&answer, &QTimer::timeout, [&answer] {
        QWidget* chooser = QApplication::activeModalWidget();
        if (chooser == nullptr || chooser->objectName() != "ChooseLabelDlg")
            return;
        answer.stop();
        auto* edit = chooser->findChild<QWidget*>("spStartLab")->findChild<QLineEdit*>();
        edit->selectAll();
        QTest::keyClicks(edit, "3");
        QTest::keyClick(edit, Qt::Key_Return);
        chooser->findChild<QPushButton*>("btPrint")->click();
    });
    answer.start(0);
    printJob(7, true);
    EXPECT_FALSE(answer.isActive()) << "the chooser was there to answer";
    ASSERT_TRUE(m_cups.waitForCompletedJobs("Page", 1)) << m_cups.log().toStdString();
    EXPECT_EQ(QStringList({"", "", "N01", "N02", "N03", "N04", "N05", "N06", "N07", ""}),
              readPage(1, format));
    EXPECT_EQ("9", lastEnd("FORMAT5"));
    EXPECT_EQ("4", lastEnd("FORMAT0")) << "the section is found by its name, not its position";
}

TEST_F(PrintJob, WholeSheetsOfDataLeaveNoLastPosition) {
    setFormat(pageOfTen(), 6);
    countedLabels(30);
    printJob(30, true);
    ASSERT_TRUE(m_cups.waitForCompletedJobs("Page", 1)) << m_cups.log().toStdString();
    EXPECT_EQ(3, pdfPages());
    EXPECT_EQ("0", lastEnd("FORMAT5"));
}

TEST_F(PrintJob, CancelLeavesNoJobAndTheLastPositionAsItWas) {
    writeSettings(false); // the progress window with its Cancel button
    setFormat(pageOfTen(), 6);
    countedLabels(25);
    // Pressed once the second sheet is counted: the first has reached the printer object.
    QTimer press;
    QObject::connect(&press, &QTimer::timeout, [&press] {
        for (QWidget* window : QApplication::topLevelWidgets()) {
            auto* count = window->findChild<QLabel*>("lbNbPage");
            if (window->objectName() == "PaoDlg" && count && count->text().startsWith("20/")) {
                window->findChild<QPushButton*>("btAnnuler")->click();
                press.stop();
            }
        }
    });
    press.start(0);
    printJob(25, true);
    EXPECT_TRUE(m_printed);
    EXPECT_FALSE(press.isActive()) << "the window was there to press";
    EXPECT_EQ(0, m_cups.completedJobs("Page"));
    const QString jobs = m_cups.runTool("lpstat", {"-o", "Page"});
    EXPECT_TRUE(jobs.trimmed().isEmpty()) << jobs.toStdString();
    EXPECT_EQ("6", lastEnd("FORMAT5"));
}

TEST_F(PrintJob, ARefusedDocumentFailsThePrintAndKeepsTheLastPosition) {
    setFormat(pageOfTen(), 6);
    countedLabels(7);
    ASSERT_TRUE(m_cups.stopQueue("Page"));
    printJob(7, true);
    EXPECT_FALSE(m_printed);
    EXPECT_EQ(QStringList({"RunStandardForm", "AbortJob", "CloseForm"}), m_state->FormCalls);
    EXPECT_EQ("6", lastEnd("FORMAT5")) << "only a document the printer took moves the start";
}

// The log entries of the write-back of "Last End" from the entry First on.
QStringList lastEndEntries(qsizetype First) {
    QStringList messages;
    const auto entries = errorLogEntries();
    for (qsizetype i = First; i < entries.size(); ++i)
        if (entries[i].value("MethodName") == "WriteLastEnd")
            messages << entries[i].value("Message");
    return messages;
}

// Another program writes to the library while this process holds an old copy: it adds "Shelf"
// between two prints, and "Crate" while the second one prints (once its format is read). That
// print writes its "Last End" into the library as the disk holds it, and both stay. The print
// used to write its old copy over the file, and the formats were lost.
TEST_F(PrintJob, APrintKeepsWhatAnotherProgramWroteToTheLibrary) {
    REQUIRE_PEER("crudini");
    using vantu::testing::crudiniGet;
    using vantu::testing::crudiniSet;
    setFormat(pageOfTen(), 6);
    countedLabels(25);
    printJob(7, true);
    ASSERT_TRUE(m_printed);
    ASSERT_EQ("7", crudiniGet(m_library, "FORMAT5", "Last End"));
    ASSERT_TRUE(crudiniSet(m_library, "FORMAT6", "Type", "1"));
    ASSERT_TRUE(crudiniSet(m_library, "FORMAT6", "Name", "Shelf"));
    // The progress window shows once the job has read its format and prints its first sheet.
    writeSettings(false);
    bool wrote = false;
    QTimer meanwhile;
    QObject::connect(&meanwhile, &QTimer::timeout, [&] {
        for (QWidget* window : QApplication::topLevelWidgets())
            if (window->objectName() == "PaoDlg" && window->isVisible()) {
                meanwhile.stop();
                wrote = crudiniSet(m_library, "FORMAT7", "Type", "4") &&
                        crudiniSet(m_library, "FORMAT7", "Name", "Crate");
                return;
            }
    });
    meanwhile.start(0);
    printJob(25, true);
    ASSERT_TRUE(m_printed);
    ASSERT_TRUE(wrote) << "the other program wrote while the job printed";
    EXPECT_EQ("Shelf", crudiniGet(m_library, "FORMAT6", "Name"));
    EXPECT_EQ("Crate", crudiniGet(m_library, "FORMAT7", "Name"));
    EXPECT_EQ("5", crudiniGet(m_library, "FORMAT5", "Last End"));
    EXPECT_EQ("4", crudiniGet(m_library, "FORMAT0", "Last End"));
    EXPECT_TRUE(m_cups.waitForCompletedJobs("Page", 2)) << m_cups.log().toStdString();
}

// While another program holds the library's lock to change it, a print writes nothing over
// its change: it waits for the lock in vain and logs why; the job has printed all the same.
TEST_F(PrintJob, APrintWritesNothingIntoALibraryAnotherProgramHolds) {
    REQUIRE_PEER("crudini");
    setFormat(pageOfTen(), 6);
    countedLabels(7);
    ASSERT_TRUE(vantu::testing::crudiniSet(m_library, "FORMAT6", "Type", "1"));
    ASSERT_TRUE(vantu::testing::crudiniSet(m_library, "FORMAT6", "Name", "Shelf"));
    const QByteArray theirs = fileBytes(m_library);
    QProcess holder;
    holder.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    holder.start(VANTU_LOCK_HOLDER, {m_library});
    ASSERT_TRUE(holder.waitForReadyRead(60000));
    ASSERT_EQ("locked", holder.readLine().trimmed());
    const qsizetype logged = errorLogEntries().size();
    printJob(7, true);
    holder.closeWriteChannel();
    EXPECT_TRUE(holder.waitForFinished(60000));
    EXPECT_TRUE(m_printed);
    EXPECT_EQ(theirs, fileBytes(m_library));
    EXPECT_EQ(QStringList{"\"" + m_library + "\" is locked by another writer: nothing is written"},
              lastEndEntries(logged));
    EXPECT_TRUE(m_cups.waitForCompletedJobs("Page", 1)) << m_cups.log().toStdString();
}

TEST_F(PrintJob, APrintThenAPreviewThenAPrintOfTheSameForm) {
    countedLabels(3);
    m_state->Script = [this](TFormCall& Form) {
        Form.Info->SetQuantity(3);
        Form.Info->SetHasVariables(true);
        EXPECT_TRUE(Form.Dispatch->Print());
        EXPECT_EQ(1, m_state->InquireCalls);
        EXPECT_TRUE(Form.Dispatch->Preview());
        EXPECT_EQ(1, m_state->InquireCalls) << "the values of the print are still valid";
        Form.Info->SetWorkZoneDone(false); // the operator changed a value
        EXPECT_TRUE(Form.Dispatch->Preview());
        EXPECT_EQ(2, m_state->InquireCalls);
        EXPECT_TRUE(Form.Dispatch->Print());
        EXPECT_EQ(3, m_state->InquireCalls) << "a preview's values are computed again to print";
        Form.Dispatch->EndJob();
    };
    m_job->PrintDocument(m_document, &m_holder, m_home.filePath("Public.dat"), 0);
    EXPECT_EQ(QStringList({"RunStandardForm", "AfterPrint", "AfterPrint", "CloseForm"}),
              m_state->FormCalls);
    EXPECT_EQ(QStringList({"SetPreviewMode 0", "Prepare 3", "ShowPreview", "SetPreviewMode 0",
                           "Prepare 3", "ShowPreview"}),
              m_state->PreviewCalls);
    EXPECT_TRUE(m_cups.waitForCompletedJobs("Page", 2)) << m_cups.log().toStdString();
    EXPECT_EQ(0, m_state->LiveObjects) << "every collaborator is released with the job";
}

TEST_F(PrintJob, ACustomFormChoosesItsDocumentItself) {
    QString document;
    m_state->Script = [&](TFormCall& Form) {
        document = Form.Info->GetDocumentFile();
        Form.Info->SetDocumentFile(m_document);
        Form.Info->SetFormatName("Ten");
        Form.Info->SetQuantity(2);
        m_printed = Form.Dispatch->Print();
        Form.Dispatch->EndJob();
    };
    m_job->PrintWithForm(m_home.filePath("Order.frp"), &m_holder, m_home.filePath("Public.dat"), 0);
    EXPECT_TRUE(document.isEmpty());
    EXPECT_TRUE(m_printed);
    EXPECT_EQ(QStringList({"RunCustomForm", "AfterPrint", "CloseForm"}), m_state->FormCalls);
    EXPECT_TRUE(m_cups.waitForCompletedJobs("Page", 1)) << m_cups.log().toStdString();
}

// The Formulary library's own forms in place of the fake: Operate runs on the standard dialog
// once it shows, which is closed afterwards if still open; the flag tells whether it showed.
class LibraryForm : public PrintJob {
protected:
    void SetUp() override {
        PrintJob::SetUp();
        ASSERT_TRUE(registerRealForms());
    }
    void whenStandardFormShows(std::function<void(QWidget&)> Operate) {
        whenFormShows([](QWidget& Dialog) { return Dialog.objectName() == "FormulStdDg"; },
                      std::move(Operate));
    }
    // The custom dialog takes the name of the form it reads.
    void whenCustomFormShows(std::function<void(QWidget&)> Operate) {
        whenFormShows(
            [](QWidget& Dialog) { return Dialog.inherits("vantu::formulary::TFormulPersoDg"); },
            std::move(Operate));
    }
    void whenFormShows(std::function<bool(QWidget&)> Wanted,
                       std::function<void(QWidget&)> Operate) {
        m_shown = false;
        auto* watch = new QTimer;
        QObject::connect(watch, &QTimer::timeout, [this, watch, Operate, Wanted] {
            QWidget* dialog = QApplication::activeModalWidget();
            if (!dialog || !Wanted(*dialog))
                return;
            watch->stop();
            watch->deleteLater();
            m_shown = true;
            QPointer<QWidget> guard(dialog);
            Operate(*dialog);
            // A failed check never leaves the test waiting: the close box ends the job.
            if (guard && guard->isVisible())
                guard->close();
        });
        watch->start(10);
        m_watch = watch;
    }
    void TearDown() override {
        delete m_watch.data();
        PrintJob::TearDown();
    }
    static QPushButton* button(QWidget& Dialog, const char* Name) {
        auto* found = Dialog.findChild<QPushButton*>(Name);
        EXPECT_TRUE(found) << Name;
        return found;
    }

    bool m_shown = false;
    QPointer<QTimer> m_watch;
};

// The operator types the quantity, prints, and closes the form: the job ends with the form.
TEST_F(LibraryForm, TheStandardFormPrintsItsQuantityAndEndsTheJobOnCancel) {
    REQUIRE_PEER("pdftoppm");
    REQUIRE_PEER("ZXingReader");
    m_state->FixedText = "LIB";
    whenStandardFormShows([](QWidget& Dialog) {
        auto* quantity = Dialog.findChild<QSpinBox*>("spQuantity");
        ASSERT_TRUE(quantity);
        quantity->setValue(3);
        button(Dialog, "btnPrint")->click();
        EXPECT_EQ("RePrint", button(Dialog, "btnPrint")->text().remove('&'));
        button(Dialog, "btnCancel")->click();
    });
    EXPECT_EQ(0, m_job->PrintDocument(m_document, &m_holder, m_home.filePath("Public.dat"), 0));
    EXPECT_TRUE(m_shown);
    EXPECT_TRUE(m_state->FormCalls.isEmpty()) << "the fake form stayed away";
    EXPECT_FALSE(m_job->IsPrinting());
    EXPECT_EQ(nullptr, QApplication::activeModalWidget());
    EXPECT_EQ(0, m_state->LiveObjects) << "every collaborator is released with the job";
    ASSERT_TRUE(m_cups.waitForCompletedJobs("Page", 1)) << m_cups.log().toStdString();
    QStringList expected(10, QString());
    for (int i = 0; i < 3; ++i)
        expected[i] = "LIB";
    EXPECT_EQ(expected, readPage(1, pageOfTen()));
}

// A print the printer refuses has the library's form abort the job: the form closes itself.
TEST_F(LibraryForm, ARefusedPrintClosesTheStandardForm) {
    setFormat(pageOfTen(), 6);
    ASSERT_TRUE(m_cups.stopQueue("Page"));
    whenStandardFormShows([](QWidget& Dialog) { button(Dialog, "btnPrint")->click(); });
    EXPECT_EQ(0, m_job->PrintDocument(m_document, &m_holder, m_home.filePath("Public.dat"), 0));
    EXPECT_TRUE(m_shown);
    EXPECT_FALSE(m_job->IsPrinting());
    EXPECT_EQ(nullptr, QApplication::activeModalWidget()) << "the form closed with the job";
    EXPECT_EQ(0, m_state->LiveObjects);
    EXPECT_EQ(0, m_cups.completedJobs("Page"));
    EXPECT_EQ("6", lastEnd("FORMAT5"));
}

// The configured library cannot be read: the labels print with the document's own format, the
// job ends as printed and the form stays for the next print; that "Last End" could not be
// written is logged once, naming the library. The failed write-back used to fail the job once
// its labels were out, and the form abandoned it: the operator printed them again.
TEST_F(LibraryForm, ALibraryThatCannotBeReadStillEndsThePrintAsPrinted) {
    REQUIRE_PEER("pdftoppm");
    REQUIRE_PEER("ZXingReader");
    m_library = m_home.filePath("Private.fmt");
    writeFile(m_library, "[FORMAT0]\r\nType=3\r\nName=Ten\r\n\r\n");
    ASSERT_TRUE(QFile::setPermissions(m_library, {}));
    writeSettings(true);
    m_state->DocumentFormat = pageOfTen();
    m_state->FixedText = "DOC";
    bool stayed = false;
    whenStandardFormShows([&stayed](QWidget& Dialog) {
        auto* quantity = Dialog.findChild<QSpinBox*>("spQuantity");
        ASSERT_TRUE(quantity);
        quantity->setValue(3);
        QPointer<QWidget> form(&Dialog);
        button(Dialog, "btnPrint")->click();
        stayed = form && form->isVisible();
        if (stayed)
            button(Dialog, "btnCancel")->click();
    });
    const qsizetype logged = errorLogEntries().size();
    {
        const vantu::testing::TNoPermissionOverride asAnyUser;
        EXPECT_EQ(0, m_job->PrintDocument(m_document, &m_holder, m_home.filePath("Public.dat"), 0));
    }
    EXPECT_TRUE(m_shown);
    EXPECT_TRUE(stayed) << "a failed job closes the form";
    EXPECT_FALSE(m_job->IsPrinting());
    EXPECT_EQ(QStringList{"Cannot read the settings file \"" + m_library + "\""},
              lastEndEntries(logged));
    ASSERT_TRUE(m_cups.waitForCompletedJobs("Page", 1)) << m_cups.log().toStdString();
    QStringList expected(10, QString());
    for (int i = 0; i < 3; ++i)
        expected[i] = "DOC";
    EXPECT_EQ(expected, readPage(1, pageOfTen()));
}

// A form file that does not read ends the job without a window, logged.
TEST_F(LibraryForm, AnUnreadableCustomFormEndsTheJobWithoutAWindow) {
    const QString form = m_home.filePath("Broken.frp");
    writeFile(form, "not a form");
    whenStandardFormShows([](QWidget& Dialog) { Dialog.close(); });
    m_job->PrintWithForm(form, &m_holder, m_home.filePath("Public.dat"), 0);
    EXPECT_FALSE(m_shown);
    EXPECT_EQ(nullptr, QApplication::activeModalWidget());
    EXPECT_FALSE(m_job->IsPrinting());
    EXPECT_EQ(0, m_state->LiveObjects);
    QStringList methods;
    for (const auto& entry : errorLogEntries())
        methods << entry.value("MethodName");
    EXPECT_TRUE(methods.contains("RunCustomForm")) << methods.join('\n').toStdString();
    EXPECT_EQ(0, m_cups.completedJobs("Page"));
}

// The form designer's Run: the form being designed goes through the job to the library's
// custom dialog, which shows it as it was designed (its hidden edit hidden, its font).
TEST_F(LibraryForm, TheDesignersRunShowsTheFormAsDesigned) {
    design::TfrmContainer container(nullptr);
    container.CreateWindows();
    container.ReloadSettings();
    container.PrintParam = &m_holder;
    design::TfrmDesign& form = *container.Design();
    auto* title = static_cast<design::TLabel*>(form.CreatePaletteControl(1));
    title->SetCaption(QStringLiteral("Run"));
    title->Font()->SetStyle(design::TFont::fsItalic);
    title->show();
    auto* hidden = static_cast<design::TCustomEditor*>(form.CreatePaletteControl(2));
    hidden->move(10, 40);
    hidden->show();
    hidden->setProperty("Visible", false);
    auto* cancel = static_cast<design::TCustomButton*>(form.CreatePaletteControl(6));
    cancel->move(10, 80);
    cancel->show();
    cancel->SetButtonAction(design::TCustomButton::ba_Exit);
    bool hiddenStays = false, italic = false;
    whenCustomFormShows([&](QWidget& Dialog) {
        hiddenStays = Dialog.findChild<QWidget*>("CustomEditor1")->isHidden();
        italic = Dialog.findChild<QWidget*>("Label1")->font().italic();
        button(Dialog, "btnCancel")->click();
    });
    container.Run();
    EXPECT_TRUE(m_shown);
    EXPECT_TRUE(hiddenStays);
    EXPECT_TRUE(italic);
    EXPECT_EQ(nullptr, QApplication::activeModalWidget());
    EXPECT_TRUE(form.Engine()->Active()) << "the surface works again";
    EXPECT_EQ(0, m_state->LiveObjects);
    for (const auto& entry : errorLogEntries())
        EXPECT_NE("Run", entry.value("MethodName")) << entry.value("Message").toStdString();
}

// The user is told, not only the log: the message service (here unattended, into the log)
// shows why, and the job answers that it failed.
TEST_F(PrintJob, AJobThatCannotStartIsShownLoggedAndEnds) {
    TPrinterVar none;
    EXPECT_EQ(1, m_job->PrintDocument(m_document, &none, m_home.filePath("Public.dat"), 0));
    EXPECT_FALSE(m_job->IsPrinting());
    EXPECT_TRUE(m_state->FormCalls.isEmpty()) << "no form was opened";
    QStringList logged;
    for (const auto& entry : errorLogEntries())
        logged << entry.value("MethodName") + ": " + entry.value("Message") + entry.value("Info");
    EXPECT_TRUE(logged.contains("PrintDocument: The job has no printer"))
        << logged.join('\n').toStdString();
    EXPECT_EQ(1, logged
                     .filter(QRegularExpression("^Unattended: .*The print job failed: The job "
                                                "has no printer$"))
                     .size())
        << logged.join('\n').toStdString();
    EXPECT_EQ(0, m_state->LiveObjects);
}

// A collaborator the job cannot create is named to the user, and the job answers that it failed.
TEST_F(PrintJob, AJobWhoseCollaboratorIsMissingNamesIt) {
    unregisterComClass(CLASS_Tablestore);
    const int answer =
        m_job->PrintDocument(m_document, &m_holder, m_home.filePath("Public.dat"), 0);
    ASSERT_TRUE(reregisterPrintJobFakes());
    EXPECT_EQ(1, answer);
    EXPECT_TRUE(m_state->FormCalls.isEmpty()) << "no form was opened";
    QStringList shown;
    for (const auto& entry : errorLogEntries())
        if (entry.value("MethodName") == "Unattended")
            shown << entry.value("Info");
    ASSERT_EQ(1, shown.size());
    EXPECT_TRUE(shown[0].contains("The print job failed: The class Tablestore_It"))
        << shown[0].toStdString();
    EXPECT_EQ(0, m_state->LiveObjects);
}

TEST_F(PrintJob, AQuantityThatIsNoNumberFailsThePrintWithItsMessage) {
    m_state->VariableNames = QStringList{"Name", "@QTY"};
    m_state->Labels = {{"R1", "2"}, {"R2", "x"}};
    m_state->Script = [this](TFormCall& Form) {
        Form.Info->SetQuantity(100);
        Form.Info->SetHasVariables(true);
        Form.Info->SetHasQuantityField(true);
        Form.Info->SetQuantityIsDataField(true);
        m_printed = Form.Dispatch->Print();
        Form.Dispatch->EndJob(); // the form has done it already: nothing happens
    };
    m_job->PrintDocument(m_document, &m_holder, m_home.filePath("Public.dat"), 0);
    EXPECT_FALSE(m_printed);
    EXPECT_EQ(QStringList({"RunStandardForm", "AbortJob", "CloseForm"}), m_state->FormCalls);
    QStringList messages;
    for (const auto& entry : errorLogEntries())
        messages << entry.value("Info") + entry.value("Message");
    EXPECT_TRUE(messages.join('\n').contains("'x' is not a valid integer value"))
        << messages.join('\n').toStdString();
    EXPECT_EQ(0, m_cups.completedJobs("Page"));
}

TEST_F(PrintJob, BothSidesOfThreeCardsPrintSixPagesFrontThenBack) {
    TFormatData card;
    card.FormatType = 4;
    card.FormatName = "Card";
    card.LabWidth = 856;
    card.LabHeight = 540;
    m_state->DocumentFormat = card;
    m_state->FormatName = "Card";
    m_state->Script = [this](TFormCall& Form) {
        Form.Info->SetQuantity(3);
        Form.Info->SetSideMode(3);
        m_printed = Form.Dispatch->Print();
        Form.Dispatch->EndJob();
    };
    m_job->PrintDocument(m_document, &m_holder, m_home.filePath("Public.dat"), 0);
    ASSERT_TRUE(m_printed);
    ASSERT_TRUE(m_cups.waitForCompletedJobs("Page", 1)) << m_cups.log().toStdString();
    ASSERT_EQ(6, pdfPages());
    for (int page = 1; page <= 6; ++page) {
        const std::string text = runCommand("pdftotext -f " + std::to_string(page) + " -l " +
                                            std::to_string(page) + " " + quoted(m_output) + " -");
        EXPECT_NE(std::string::npos, text.find(page % 2 == 1 ? "Front" : "Back"))
            << "page " << page << ": " << text;
    }
}

TEST_F(PrintJob, DataOnlyWritesTheLabelValuesAndNothingElse) {
    countedLabels(4);
    QStringList files;
    m_state->Script = [&](TFormCall& Form) {
        Form.Info->SetQuantity(4);
        Form.Info->SetHasVariables(true);
        Form.Info->SetDataOnly(true);
        m_printed = Form.Dispatch->Print();
        files = QDir(Form.Info->GetWorkFolder()).entryList(QDir::Files);
        Form.Dispatch->EndJob();
    };
    m_job->PrintDocument(m_document, &m_holder, m_home.filePath("Public.dat"), 0);
    EXPECT_TRUE(m_printed);
    EXPECT_EQ(QStringList{"Label.~dat"}, files);
    EXPECT_EQ(0, m_cups.completedJobs("Page"));
}

// The streams of the work file as olefile reads them: each name, and "Offsets" as its pairs.
const char* ReadWorkFile = R"(
import olefile, sys
ole = olefile.OleFileIO(sys.argv[1])
for entry in sorted(ole.listdir()):
    name = entry[0]
    data = ole.openstream(name).read()
    if name != 'Offsets':
        print(name)
        continue
    # A component-stream list: 0x01, then integers (0x02 one byte, 0x03 two, 0x04 four, little
    # endian, signed), then 0x00.
    assert data[0] == 1 and data[-1] == 0
    values, at = [], 1
    while data[at] != 0:
        size = {2: 1, 3: 2, 4: 4}[data[at]]
        values.append(int.from_bytes(data[at + 1:at + 1 + size], 'little', signed=True))
        at += 1 + size
    print('Offsets ' + ' '.join('%d,%d' % (values[i], values[i + 1]) for i in range(0, len(values), 2)))
)";

TEST_F(PrintJob, TheWorkFileHoldsTheLastSheetAndTheWorkFolderGoesWithTheJob) {
    REQUIRE_PEER(olefileAvailable(), "python3-olefile");
    QString folder;
    QStringList streams;
    m_state->Script = [&](TFormCall& Form) {
        Form.Info->SetQuantity(25);
        m_printed = Form.Dispatch->Print();
        folder = Form.Info->GetWorkFolder();
        const QFileDevice::Permissions others = QFileDevice::ReadGroup | QFileDevice::WriteGroup |
                                                QFileDevice::ExeGroup | QFileDevice::ReadOther |
                                                QFileDevice::WriteOther | QFileDevice::ExeOther;
        EXPECT_EQ(0, int(QFile::permissions(folder) & others)) << "the job's folder is its own";
        const ProgramRun read = runOlefile(ReadWorkFile, {Form.Info->GetWorkFile()});
        streams = QString::fromLatin1(read.out).split('\n', Qt::SkipEmptyParts);
        EXPECT_TRUE(m_job->IsPrinting());
        Form.Dispatch->EndJob();
        EXPECT_FALSE(Form.Dispatch->Print()) << "the call-back no longer reaches the job";
    };
    EXPECT_FALSE(m_job->IsPrinting());
    m_job->PrintDocument(m_document, &m_holder, m_home.filePath("Public.dat"), 0);
    EXPECT_TRUE(m_printed);
    EXPECT_FALSE(m_job->IsPrinting());
    // The last sheet's five positions, row by row; no fixed fields, so no "FixedNames".
    const auto x = [](int Col) { return int(std::lround((50 + 470 * Col) * 1181 / 1000.0)); };
    const auto y = [](int Row) { return int(std::lround((50 + 280 * Row) * 1772 / 1500.0)); };
    const QString offsets = QStringLiteral("Offsets %1,%2 %3,%4 %5,%6 %7,%8 %9,%10")
                                .arg(x(0))
                                .arg(y(0))
                                .arg(x(1))
                                .arg(y(0))
                                .arg(x(0))
                                .arg(y(1))
                                .arg(x(1))
                                .arg(y(1))
                                .arg(x(0))
                                .arg(y(2));
    QStringList expected{"Lbl1", "Lbl10", "Lbl2", "Lbl3", "Lbl4", "Lbl5",
                         "Lbl6", "Lbl7",  "Lbl8", "Lbl9", offsets};
    EXPECT_EQ(expected, streams);
    EXPECT_FALSE(folder.isEmpty());
    EXPECT_FALSE(QFileInfo::exists(folder)) << "the work folder is removed with the job";
}

} // namespace

// The job dialog, the format and line-ending dialogs, the variables page and the browser,
// driven offscreen.
#include "ImportSetupTestEnv.h"

#include "common/testing/SettingsTestEnv.h"
#include "importsetup/IMSBrowserDg.h"
#include "importsetup/IMSDataLineEndingDg.h"
#include "importsetup/IMSDataModule.h"
#include "importsetup/IMSFieldsTable.h"
#include "importsetup/IMSFormatEditDg.h"
#include "importsetup/IMSJobEditDg.h"
#include "importsetup/IMSRefCodeListMemoDg.h"
#include "importsetup/IMSShowExampleFileDg.h"
#include "importsetup/IMSVariableJobDg.h"
#include "importsetup/TFJobsStorage.h"
#include "platform/testing/Command.h"
#include "platform/testing/Files.h"
#include "platform/testing/FormFit.h"
#include "platform/ui/RecordingMessageService.h"
#include "vantu/shell/workdb/MPrintingSrvIniIPA.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QSqlError>
#include <QSqlRecord>
#include <QSqlTableModel>
#include <QTabWidget>
#include <QTableWidget>
#include <QTest>

using namespace vantu;
using namespace vantu::importsetup;
using vantu::importsetup::testing::onModal;

namespace {

// Gives each test its own user folder, a fresh database and a recorder in place of message boxes.
// The order of the members matters: user is built before the constructor's body creates the
// database and outlives the destructor's body that removes it, and scoped is destroyed before the
// recorder it refers to.
class Dialogs : public ::testing::Test {
protected:
    Dialogs() {
        RegisterJobClasses();
        CreateIPADatabase();
    }
    ~Dialogs() override { RemoveIPADatabase(); }

    // A job that passes the variables and trigger checks.
    static void makeValid(TTextFileJobs& Job, const QString& Name) {
        // The fixed document, printer and quantity are marked as used, since a name with its flag
        // off fails the check. TriggerFile is left at its default "*.*".
        Job.Name = Name;
        Job.TriggerDirectory = QStringLiteral("/srv/in");
        Job.Document->NameInfo = {QStringLiteral("/labels/A.dct"), true};
        Job.Printer->NameInfo = {QStringLiteral("Office"), true};
        Job.Quantity->ValueInfo = {QStringLiteral("1"), true};
    }
    static void addField(TTextFileJobs& Job, const QString& Name, int Start, int Length) {
        // The rest keeps the defaults: text, no decimals, not used and no linked variable. Start
        // counts from 1.
        TTextFileDataField& f = Job.VariableFields->Fields.AddField();
        f.Name = Name;
        f.Start = Start;
        f.Lenght = Length;
    }

    vantu::testing::TIsolatedUser user;
    RecordingMessageService recorder;
    ScopedMessageService scoped{recorder};
};

TEST_F(Dialogs, TheJobDialogsChecksStopAtTheFirstFailureOnItsPage) {
    {
        // Puts a second job into the database, so that the name "Other" is taken when the dialog
        // checks it.
        TTxtFileJobsList others;
        others.push_back(std::make_unique<TTextFileJobs>());
        others.back()->Name = QStringLiteral("Other");
        TdmImsIPA().ExportJobs(others);
    }
    TTextFileJobs job;
    makeValid(job, QStringLiteral("Mine"));
    TfmEditJob dialog;
    dialog.SetJob(job);
    dialog.show();
    EXPECT_EQ(TfmEditJob::pgGeneral, dialog.Pages->currentIndex());

    struct Step {
        std::function<void()> change;
        QString message; // empty: accepted
        int page;
    };
    // The steps build on one another: each mends what the one before broke and then breaks the
    // next thing. They cannot be reordered or run singly. The second, for example, replaces the
    // empty name by a used one, and the third puts "Mine" back before it clears the folder.
    const std::vector<Step> steps = {
        {[&] { dialog.edName->clear(); }, "Invalid Name", TfmEditJob::pgGeneral},
        {[&] { dialog.edName->setText("Other"); }, "Job Name already used", TfmEditJob::pgGeneral},
        {[&] {
             dialog.edName->setText("Mine");
             dialog.edDirectory->clear();
             dialog.rbFileName->setChecked(true);
             // A bare file name, which needs the folder just cleared; the full path further down
             // does not.
             dialog.edFileName->setText("orders.txt");
         },
         "Enter a directory or a full path file name", TfmEditJob::pgTriggerEvent},
        {[&] {
             dialog.edDirectory->setText("/srv/in");
             dialog.rbExtension->setChecked(true);
             // The folder is back, so the empty filter is now the first thing wrong.
             dialog.cbExtension->setEditText(QString());
         },
         "Choose a filter", TfmEditJob::pgTriggerEvent},
        {[&] {
             dialog.rbFileName->setChecked(true);
             dialog.edFileName->clear();
         },
         "Enter a File name", TfmEditJob::pgTriggerEvent},
        {[&] {
             dialog.edFileName->setText("orders.txt");
             // The trigger file is now named, but the new name for renaming is empty. The message
             // is the same as in the step before although another field is meant.
             dialog.rbRenameFile->setChecked(true);
         },
         "Enter a File name", TfmEditJob::pgTriggerEvent},
        {[&] {
             dialog.rbDeleteFile->setChecked(true);
             job.Printer->NameInfo.Use = false;
             // The frame holds its own copy of the settings, so a change made in the job has to be
             // loaded again to count.
             dialog.VariablesFrame->LoadFromJob(job);
         },
         "Check variables properties", TfmEditJob::pgVariables},
    };
    for (const Step& step : steps) {
        // Starts from a page that no step expects, so the page found afterwards is one Confirm
        // switched to.
        dialog.Pages->setCurrentIndex(TfmEditJob::pgFormatFile);
        recorder.clear();
        step.change();
        EXPECT_FALSE(dialog.Confirm()) << step.message.toStdString();
        // Exactly one message: the checks after the first failure do not run.
        EXPECT_EQ(QStringList({step.message}), recorder.texts());
        EXPECT_EQ(step.page, dialog.Pages->currentIndex()) << step.message.toStdString();
    }
    // Its own name passes; a full path needs no folder.
    job.Printer->NameInfo.Use = true;
    dialog.VariablesFrame->LoadFromJob(job);
    dialog.edName->setText("Mine");
    // The folder is emptied again, this time with a full path as the file name, and the same
    // dialog now accepts it.
    dialog.edDirectory->clear();
    dialog.edFileName->setText("/srv/in/orders.txt");
    recorder.clear();
    EXPECT_TRUE(dialog.Confirm());
    EXPECT_TRUE(recorder.texts().isEmpty()) << recorder.texts().join(' ').toStdString();
    EXPECT_EQ(QStringLiteral("/srv/in/orders.txt"), job.TriggerFile);
    EXPECT_TRUE(job.FormatFile) << "a job given no field map is stored with one";
}

// A job loaded into the dialog and confirmed unchanged writes the same job file: every page
// stores what it loaded.
TEST_F(Dialogs, AJobConfirmedUnchangedStaysTheSame) {
    // Nearly all values differ from a new job's defaults. A page that failed to load or store one
    // would put the default back, and the two files would differ.
    auto full = [] {
        TTxtFileJobsList jobs;
        jobs.push_back(std::make_unique<TTextFileJobs>());
        TTextFileJobs& job = *jobs.back();
        makeValid(job, "Orders");
        job.Activate = true;
        job.Description = QStringList({"One", "Two"});
        job.TextFileName = "/srv/sample.txt";
        job.JobType = jtDelimited;
        job.CharacterSet = false;
        job.Delimiter = "\"";
        job.Separator = ";";
        job.DataLineEnding = "\\0A";
        job.TriggerFile = "*.csv";
        job.Frequence = 300;
        // Both flags are turned round from their defaults, so the choice between deleting and
        // renaming is tested as well as the new name.
        job.DeleteFile = false;
        job.RenameFile = true;
        job.NewFileName = "done.bak";
        job.FormatFile = true;
        job.LastWriteTime = "then";
        job.Document->ElType = false;
        job.Document->NameInfo.Use = false;
        job.Printer->UseIfBlank = true;
        job.Document->DirectoryInfo = {"/labels", true};
        job.Document->DataFieldInfo = {"Code", true};
        job.Document->UseRefCode = true;
        job.Document->RefCodes.AddCode("A").Info = {"/labels/A.dct", true};
        // A code with a value but switched off: the value has to survive although it is not in
        // use.
        job.Printer->RefCodes.AddCode("Z").Info = {"Zebra", false};
        job.Quantity->ValueInfo = {"12", true};
        addField(job, "Code", 1, 6);
        // Starts at 7 because the six characters of "Code" take 1 to 6.
        addField(job, "Qty", 7, 3);
        job.VariableFields->Fields.Items(0)->VarLink = "Article";
        job.VariableFields->Fields.Items(0)->Use = true;
        job.VariableFields->Fields.Items(1)->DtType = dtLongInt;
        return jobs;
    };
    const QString before = user.filePath("before.vsf"), after = user.filePath("after.vsf");
    TTxtFileJobsList jobs = full();
    // Written before the dialog sees the job, since the dialog works on this very object.
    TTxtFileJobStorage(before).WriteJobs("JOBS", jobs);
    TfmEditJob dialog;
    // The job's printer is among the names offered, and "Zebra" is the one its unused code gives.
    dialog.SetPrinters({"Office", "Zebra"});
    dialog.SetJob(*jobs[0]);
    dialog.show();
    dialog.Pages->setCurrentIndex(TfmEditJob::pgVariables);
    ASSERT_TRUE(dialog.Confirm()) << recorder.texts().join(' ').toStdString();
    // Puts the fixed text back, so that a new time stamp cannot make the files differ.
    jobs[0]->LastWriteTime = "then";
    TTxtFileJobStorage(after).WriteJobs("JOBS", jobs);
    // Compared byte for byte; the hex form keeps a failure readable.
    EXPECT_EQ(vantu::testing::fileBytes(before).toHex().toStdString(),
              vantu::testing::fileBytes(after).toHex().toStdString());
}

TEST_F(Dialogs, TheIntegrityButtonShowsTheReportOnlyWhenARuleFails) {
    // A new job names no document, printer or quantity, so the first check fails and the report
    // opens.
    TTextFileJobs job;
    TfmEditJob dialog;
    dialog.SetJob(job);
    dialog.show();
    dialog.Pages->setCurrentIndex(TfmEditJob::pgVariables);
    EXPECT_TRUE(dialog.btCheck->isVisible());
    EXPECT_FALSE(dialog.CheckVariables());
    EXPECT_TRUE(dialog.pnCheckResult->isVisible());
    // The exact number of lines is compared, so a change in the report's layout or wording over
    // several lines fails here too.
    EXPECT_EQ(12, dialog.meCheckResult->toPlainText().split('\n').size()) << "rules 1, 12, 22";
    makeValid(job, "Mine");
    // The dialog still shows the settings of the empty job; without this the second check would
    // fail like the first.
    dialog.VariablesFrame->LoadFromJob(job);
    EXPECT_TRUE(dialog.CheckVariables());
    EXPECT_FALSE(dialog.pnCheckResult->isVisible());
    dialog.Pages->setCurrentIndex(TfmEditJob::pgGeneral);
    // The button was visible on the variables page and disappears with it.
    EXPECT_FALSE(dialog.btCheck->isVisible());
}

TEST_F(Dialogs, TheTriggerFileFromTheComboOrTheName) {
    struct Case {
        const char* trigger; // loaded
        int entry;           // -1: typed text
        const char* text;
        const char* stored;
    };
    // An entry of 0 or more picks that line of the combo, -1 types the text, and -2 touches
    // nothing. The second case loads "*.*", picks entry 3 and has to store "*.csv". The last holds
    // a wildcard but is still shown as a file name, not as a filter.
    const std::vector<Case> cases = {{"*.*", 0, "", "*.*"},
                                     {"*.*", 3, "", "*.csv"},
                                     {"*.txt", 2, "", "*.txt"},
                                     {"*.*", -1, "*.lst", "*.lst"},
                                     {"order?.txt", -2, "", "order?.txt"}};
    for (const Case& c : cases) {
        TTextFileJobs job;
        makeValid(job, "Mine");
        job.TriggerFile = QString::fromLatin1(c.trigger);
        TfmEditJob dialog;
        dialog.SetJob(job);
        // Confirming without a change has to keep the loaded name, question mark included.
        if (c.entry == -2) {
            EXPECT_TRUE(dialog.rbFileName->isChecked());
            EXPECT_EQ(QString::fromLatin1(c.trigger), dialog.edFileName->text());
        } else {
            EXPECT_TRUE(dialog.rbExtension->isChecked()) << c.trigger;
            // The edited text takes over from whatever entry the loading had chosen, so "*.lst" is
            // stored although the combo has no such case above.
            if (c.entry >= 0)
                dialog.cbExtension->setCurrentIndex(c.entry);
            else
                dialog.cbExtension->setEditText(QString::fromLatin1(c.text));
        }
        EXPECT_TRUE(dialog.Confirm()) << c.stored;
        EXPECT_EQ(QString::fromLatin1(c.stored), job.TriggerFile);
    }
}

TEST_F(Dialogs, RemoveThenOkDropsTheFieldMap) {
    TTextFileJobs job;
    makeValid(job, "Mine");
    // Map, character set and line ending all differ from the defaults, so the reset at the end can
    // be seen.
    job.FormatFile = true;
    job.CharacterSet = false;
    job.DataLineEnding = QStringLiteral("\\0A");
    addField(job, "F1", 1, 20);
    TfmEditJob dialog;
    dialog.SetJob(job);
    dialog.show();
    // A job with a map can be changed or stripped of it, but a new map is offered only once the
    // old one is gone.
    EXPECT_FALSE(dialog.btNew->isEnabled());
    EXPECT_EQ(1, dialog.FieldsTable().Count());
    // The answer has to be queued before the question is put, because RemoveFormat does not return
    // until it has one.
    recorder.queueAnswer(mrYes);
    dialog.RemoveFormat();
    EXPECT_EQ(QStringList({"Confirm delete file format?"}), recorder.texts());
    EXPECT_TRUE(dialog.btNew->isEnabled());
    // One expectation for two buttons: either of them being enabled makes it fail.
    EXPECT_FALSE(dialog.btRemove->isEnabled() || dialog.btProperties->isEnabled());
    EXPECT_EQ(0, dialog.FieldsTable().Count());
    EXPECT_TRUE(dialog.Confirm());
    // OK takes more than the fields away: the character set goes back to ANSI and the line ending
    // to its default.
    EXPECT_FALSE(job.FormatFile);
    EXPECT_TRUE(job.CharacterSet);
    EXPECT_EQ(QStringLiteral("\\0D+\\0A"), job.DataLineEnding);
    EXPECT_EQ(0, job.VariableFields->Fields.Count());
}

// The sample's schema is read by configparser; it lies in a folder of its own, never beside
// the user's file.
TEST_F(Dialogs, TheSampleIsShownThroughASchemaInAPrivateFolder) {
    const QString sample = user.filePath("orders.txt");
    // The first line has 26 characters, more than the map covers; the second has 5, fewer than its
    // first field.
    vantu::testing::writeFile(sample, QByteArray("ABCDEFGHIJKLMNOPQRSTUVWXYZ\r\n12345\r\n"));
    TTextFileJobs job;
    makeValid(job, "Mine");
    job.FormatFile = true;
    addField(job, "F1", 1, 20);
    // Characters 21 to 24, right after the twenty of F1. Y and Z belong to no field.
    addField(job, "F2", 21, 4);
    TfmEditJob dialog;
    dialog.SetJob(job);
    // The missing file comes first: it gives the message and nothing else, and the same dialog
    // then has to accept a good path.
    dialog.edTextFile->setText(user.filePath("missing.txt"));
    dialog.ViewTextFile();
    EXPECT_EQ(QStringList({"Sample file doesn't exist"}), recorder.texts());

    dialog.edTextFile->setText(sample);
    dialog.ViewTextFile();
    const QString schema = dialog.SchemaFile();
    ASSERT_FALSE(schema.isEmpty());
    // Looks for the name a schema beside the sample would have had.
    EXPECT_FALSE(QFile::exists(user.filePath("orders.sch")));
    EXPECT_NE(QFileInfo(schema).absolutePath(), QFileInfo(sample).absolutePath());
    // An independent reader checks the file. Interpolation is off so that a percent sign stays
    // plain text, and optionxform=str keeps the case of the keys, which configparser would
    // otherwise lower.
    const std::string read = vantu::testing::runCommand(
        "/usr/bin/python3 -c 'import configparser,sys\n"
        "c=configparser.ConfigParser(interpolation=None)\nc.optionxform=str\n"
        "c.read(sys.argv[1])\n"
        "print(c.sections(), [k+\"=\"+v for k,v in c[\"orders\"].items()])' " +
        vantu::testing::shellQuoted(schema.toStdString()));
    // The section bears the sample's name without its extension. The last number of a field is its
    // start counted from 0: F2 starts at 21 in the job and at 20 here, with length 4 and no
    // decimals before it.
    EXPECT_EQ("['orders'] ['Filetype=FIXED', 'CHARSET=ANSIINTL', 'DELIMITER=', 'SEPARATOR=', "
              "'Field1=F1,CHAR,20,0,0', 'Field2=F2,CHAR,4,0,20']\n",
              read);
    QTableWidget* grid = dialog.ShowFileFrame->Grid;
    ASSERT_EQ(2, grid->rowCount());
    ASSERT_EQ(2, grid->columnCount());
    // Twenty letters, A to T, then U to X in the next column.
    EXPECT_EQ(QStringLiteral("ABCDEFGHIJKLMNOPQRST"), grid->item(0, 0)->text());
    EXPECT_EQ(QStringLiteral("UVWX"), grid->item(0, 1)->text());
    // A line that ends inside the first field gives what it has.
    EXPECT_EQ(QStringLiteral("12345"), grid->item(1, 0)->text());
}

TEST_F(Dialogs, ADelimitedSampleIsSplitAtItsSeparator) {
    const QString sample = user.filePath("orders.csv");
    // The first line holds the separator inside delimiters, where it must not split; the second
    // has no delimiters at all.
    vantu::testing::writeFile(sample, QByteArray("'a;b';7\r\nc;8\r\n"));
    TTextFileJobs job;
    // The job has no name, printer or document: a sample can be viewed before the job is complete.
    job.JobType = jtDelimited;
    job.Delimiter = "'";
    job.Separator = ";";
    addField(job, "Name", 1, 10);
    addField(job, "Qty", 11, 3);
    TfmEditJob dialog;
    dialog.SetJob(job);
    dialog.edTextFile->setText(sample);
    dialog.ViewTextFile();
    // Takes the first four keys, those that describe the format, and leaves the fields out.
    const std::string read = vantu::testing::runCommand(
        "/usr/bin/python3 -c 'import configparser,sys\n"
        "c=configparser.ConfigParser(interpolation=None)\nc.optionxform=str\n"
        "c.read(sys.argv[1])\n"
        "print([k+\"=\"+v for k,v in c[\"orders\"].items()][:4])' " +
        vantu::testing::shellQuoted(dialog.SchemaFile().toStdString()));
    // The double quotes round DELIMITER come from Python, which prints a string holding a single
    // quote that way; they are not in the schema.
    EXPECT_EQ("['Filetype=VARYING', 'CHARSET=ANSIINTL', \"DELIMITER='\", 'SEPARATOR=;']\n", read);
    QTableWidget* grid = dialog.ShowFileFrame->Grid;
    ASSERT_EQ(2, grid->rowCount());
    // The delimiters are gone and the separator between them is kept, so this line has two columns
    // and not three.
    EXPECT_EQ(QStringLiteral("a;b"), grid->item(0, 0)->text());
    EXPECT_EQ(QStringLiteral("7"), grid->item(0, 1)->text());
    EXPECT_EQ(QStringLiteral("c"), grid->item(1, 0)->text());
}

TEST_F(Dialogs, TheFormatDialogLoadsTheSeparators) {
    struct Case {
        const char* separator;
        int entry;
        const char* other;
    };
    // A separator with an entry of its own leaves the text field empty. The bar has none, so it
    // takes entry 3 and appears as text. The tab is in the list, at entry 2.
    for (const Case& c : std::vector<Case>{{";", 1, ""}, {"|", 3, "|"}, {"\t", 2, ""}}) {
        TTextFileJobs job;
        job.Separator = QString::fromLatin1(c.separator);
        job.Delimiter = QStringLiteral("'");
        TFieldsTable table;
        TfmFormatFile dialog;
        dialog.Layout = 1;
        dialog.Setup(false, job, table);
        EXPECT_EQ(c.entry, dialog.cbSeparator->currentIndex()) << c.separator;
        EXPECT_EQ(QString::fromLatin1(c.other), dialog.edSeparator->text());
        // The delimiter follows the same scheme: the single quote sits at entry 3 and is written
        // in its field.
        EXPECT_EQ(3, dialog.cbDelimiter->currentIndex());
        EXPECT_EQ(QStringLiteral("'"), dialog.edDelimiter->text());
    }
}

TEST_F(Dialogs, TheFormatDialogRefusesOneCharacterForBoth) {
    TTextFileJobs job;
    // A new job's separator is a comma already, so both characters are now the same.
    job.Delimiter = QStringLiteral(",");
    TFieldsTable table;
    TfmFormatFile dialog;
    int shown = 0;
    // Counts how often the dialog asks for its page to be brought forward: a refusal does so once.
    dialog.ShowFormatPage = [&] { ++shown; };
    dialog.Setup(true, job, table);
    dialog.show();
    dialog.Confirm();
    EXPECT_EQ(QStringList({"Delimitor and separator must be differents"}), recorder.texts());
    EXPECT_EQ(1, shown);
    EXPECT_TRUE(dialog.isVisible());
    recorder.clear();
    // Entry 3 takes its character from the text field, which is still empty.
    dialog.cbSeparator->setCurrentIndex(3);
    dialog.Confirm();
    EXPECT_EQ(QStringList({"A Separator must be filled"}), recorder.texts());
    // A semicolon beside the comma as delimiter passes, and OK stores it in the job.
    dialog.cbSeparator->setCurrentIndex(1);
    dialog.Confirm();
    EXPECT_FALSE(dialog.isVisible());
    EXPECT_EQ(QStringLiteral(";"), job.Separator);
}

// The work tables key a job's fields by name: a name given twice (compared exactly) is
// refused at OK, the dialog stays open on its page and the job keeps its field map.
TEST_F(Dialogs, TheFormatDialogRefusesAFieldNameGivenTwice) {
    TTextFileJobs job;
    addField(job, "Kept", 1, 4);
    TFieldsTable table;
    TfmFormatFile dialog;
    int shown = 0;
    dialog.ShowFormatPage = [&] { ++shown; };
    // With false a new map is begun, which drops "Kept" at once and not at OK.
    dialog.Setup(false, job, table);
    dialog.show();
    dialog.seFieldCount->setValue(3);
    auto* model = qobject_cast<QSqlTableModel*>(dialog.Grid->model());
    ASSERT_NE(nullptr, model);
    // Writes one name into the grid and posts it. An ASSERT inside a lambda leaves the lambda
    // only, so after a failure the test itself runs on.
    const auto name = [&](int Row, const char* Name) {
        ASSERT_TRUE(model->setData(model->index(Row, 1), QString::fromLatin1(Name)));
        ASSERT_TRUE(model->submitAll()) << model->lastError().text().toStdString();
    };
    name(0, "Code");
    // The posted rows are 1 and 3, which are not neighbours. The table takes the double name
    // because its key includes the index, so the refusal has to come from Confirm.
    name(2, "Code");
    dialog.Confirm();
    EXPECT_EQ(QStringList({"The field name \"Code\" is used more than once"}), recorder.texts());
    EXPECT_EQ(1, shown);
    EXPECT_TRUE(dialog.isVisible());
    EXPECT_EQ(0, job.VariableFields->Fields.Count()) << "a new map resets the job's fields";
    recorder.clear();
    // Differs from "Code" in case alone, which is enough to make it another name.
    name(2, "code");
    dialog.Confirm();
    EXPECT_TRUE(recorder.texts().isEmpty()) << recorder.texts().join(' ').toStdString();
    EXPECT_FALSE(dialog.isVisible());
    ASSERT_EQ(3, job.VariableFields->Fields.Count());
    // The third field keeps the small letter; no name was adjusted to the other.
    EXPECT_EQ(QStringLiteral("code"), job.VariableFields->Fields.Items(2)->Name);
}

TEST_F(Dialogs, TheNumberOfFieldsAppendsAndDropsTheLastRows) {
    TTextFileJobs job;
    job.CharacterSet = false;
    job.DataLineEnding = QStringLiteral("\\0A");
    addField(job, "Old", 1, 5);
    TFieldsTable table;
    TfmFormatFile dialog;
    dialog.Setup(false, job, table);
    EXPECT_TRUE(job.CharacterSet) << "a new field map starts over";
    EXPECT_EQ(QStringLiteral("\\0D+\\0A"), job.DataLineEnding);
    dialog.show();
    EXPECT_EQ(0, dialog.seFieldCount->value());
    dialog.seFieldCount->setValue(3);
    // Shows a row as name, start, length and type, so one comparison checks all four.
    auto starts = [&] {
        QStringList rows;
        for (const TFieldRow& row : table.Rows())
            rows << row.FieldName + ":" + QString::number(row.Start) + ":" +
                        QString::number(row.Length) + ":" + row.Type;
        return rows;
    };
    // A new row starts where the last one ends: 1, then 1 + 20 = 21, then 21 + 20 = 41.
    EXPECT_EQ(QStringList({"Field1:1:20:CHAR", "Field2:21:20:CHAR", "Field3:41:20:CHAR"}),
              starts());
    dialog.seFieldCount->setValue(5);
    // The second row is current when the number falls from 5 to 3. The last two have to go all the
    // same, not the selected one.
    dialog.Grid->selectRow(1);
    dialog.seFieldCount->setValue(3);
    EXPECT_EQ(QStringList({"Field1:1:20:CHAR", "Field2:21:20:CHAR", "Field3:41:20:CHAR"}),
              starts());
    // The grid's own commands: a row appended after the others, the current one deleted once
    // confirmed.
    QTest::keyClick(dialog.Grid, Qt::Key_Insert);
    // The spin edit follows a row added through the grid.
    EXPECT_EQ(4, dialog.seFieldCount->value());
    // Again the end of the row before, 41 + 20. value() gives an empty text when the row is
    // missing, so the comparison fails without a crash.
    EXPECT_EQ(QStringLiteral("Field4:61:20:CHAR"), starts().value(3));
    dialog.Grid->setCurrentIndex(dialog.Grid->model()->index(1, 1));
    // Cancel is answered first, and the four rows have to stay.
    recorder.queueAnswer(mrCancel);
    QTest::keyClick(dialog.Grid, Qt::Key_Delete, Qt::ControlModifier);
    EXPECT_EQ(4, table.Count());
    recorder.queueAnswer(mrOk);
    QTest::keyClick(dialog.Grid, Qt::Key_Delete, Qt::ControlModifier);
    EXPECT_EQ(QStringList({"Delete record?", "Delete record?"}), recorder.texts());
    // The second row is gone and the others keep their names and starts; the gap from 21 to 40 is
    // not closed.
    EXPECT_EQ(QStringList({"Field1:1:20:CHAR", "Field3:41:20:CHAR", "Field4:61:20:CHAR"}),
              starts());
    EXPECT_EQ(3, dialog.seFieldCount->value());
    // OK copies the rows into the job's field map.
    dialog.Confirm();
    ASSERT_EQ(3, job.VariableFields->Fields.Count());
    // The third field is now the former fourth, with its start of 61.
    EXPECT_EQ(61, job.VariableFields->Fields.Items(2)->Start);
}

// The largest field map the spin edit allows comes at once: each row starts where the ones
// before it end.
TEST_F(Dialogs, TheLargestNumberOfFieldsStartsEachRowAfterTheOthers) {
    TTextFileJobs job;
    TFieldsTable table;
    TfmFormatFile dialog;
    dialog.Setup(false, job, table);
    dialog.show();
    // The rows come in one step from 0, so a cost that grows with the square of their number would
    // show here.
    dialog.seFieldCount->setValue(65000);
    const std::vector<TFieldRow> rows = table.Rows();
    ASSERT_EQ(65000u, rows.size());
    EXPECT_EQ(1, rows.front().Start);
    // 64999 rows of 20 characters lie before the last one: 64999 * 20 + 1 = 1299981.
    EXPECT_EQ(1299981, rows.back().Start);
    EXPECT_EQ(QStringLiteral("Field65000"), rows.back().FieldName);
}

// The field map's key is the pair Index and FieldName: a row posted through the grid with a key
// already there, as a new row or by an edit, is refused with "Violation de clé" and the map
// stays as it was.
TEST_F(Dialogs, AFieldWhoseKeyIsTakenIsRefusedAndChangesNothing) {
    TTextFileJobs job;
    addField(job, "Lot", 1, 8);
    addField(job, "Weight", 9, 5);
    // The name "Lot" a second time, but with index 3 where the first has 1, so the keys differ and
    // the map loads.
    addField(job, "Lot", 14, 3);
    TFieldsTable table;
    TfmFormatFile dialog;
    // With true the job's own fields are loaded for editing.
    dialog.Setup(true, job, table);
    dialog.show();
    auto* model = qobject_cast<QSqlTableModel*>(dialog.Grid->model());
    ASSERT_NE(nullptr, model);
    const auto rows = [&] {
        QStringList r;
        for (const TFieldRow& row : table.Rows())
            r << QStringLiteral("%1:%2:%3").arg(row.Index).arg(row.FieldName).arg(row.Start);
        return r;
    };
    // Reads the grid's model, where rows reads the table behind it. A refused edit could leave the
    // table right and the grid still showing the wrong value, so both are compared.
    const auto shown = [&] {
        QStringList r;
        for (int i = 0; i < model->rowCount(); ++i)
            r << QStringLiteral("%1:%2:%3")
                     .arg(model->index(i, 0).data().toInt())
                     .arg(model->index(i, 1).data().toString())
                     .arg(model->index(i, 3).data().toInt());
        return r;
    };
    const QStringList before{"1:Lot:1", "2:Weight:9", "3:Lot:14"};
    ASSERT_EQ(before, rows());
    ASSERT_EQ(before, shown());

    // Both posts meet a key in use. The new row brings 2 and "Weight", which is the second row's
    // key; changing the third row's index from 3 to 1 gives 1 and "Lot", which is the first row's.
    const std::vector<std::pair<const char*, std::function<bool()>>> posts{
        {"a new row",
         [&] {
             QSqlRecord row = model->record();
             row.setValue(QStringLiteral("Index"), 2);
             row.setValue(QStringLiteral("FieldName"), QStringLiteral("Weight"));
             row.setValue(QStringLiteral("Start"), 30);
             // A row of -1 appends the record at the end.
             return model->insertRecord(-1, row);
         }},
        {"an edited index", [&] { return model->setData(model->index(2, 0), 1); }},
    };
    for (const auto& [name, post] : posts) {
        SCOPED_TRACE(name);
        recorder.clear();
        // The caller learns of the refusal from the result as well as from the message.
        EXPECT_FALSE(post());
        EXPECT_EQ(QStringList{QStringLiteral("Violation de clé")}, recorder.texts());
        EXPECT_EQ(before, rows());
        EXPECT_EQ(before, shown());
    }
}

TEST_F(Dialogs, CancellingANewFieldMapLeavesTheJobReset) {
    TTextFileJobs job;
    job.CharacterSet = false;
    job.DataLineEnding = QStringLiteral("\\0D");
    addField(job, "Old", 1, 5);
    TFieldsTable table;
    TfmFormatFile dialog;
    // The reset of the job happens here, before anything is shown, and Cancel does not take it
    // back.
    dialog.Setup(false, job, table);
    dialog.show();
    dialog.seFieldCount->setValue(2);
    // Undoes the two rows made in the grid, but neither the lost field "Old" nor the reset
    // character set and line ending.
    dialog.reject();
    EXPECT_EQ(0, table.Count()) << "the grid's rows are undone";
    EXPECT_EQ(0, job.VariableFields->Fields.Count());
    EXPECT_TRUE(job.CharacterSet);
    EXPECT_EQ(QStringLiteral("\\0D+\\0A"), job.DataLineEnding);
}

TEST_F(Dialogs, TheLineEndingDialogChoosesItsItemFromTheValue) {
    struct Case {
        const char* value;
        int item;
    };
    // The values are plain text, a backslash and two digits, not control characters. Three of them
    // have an item of their own; anything else, such as "\1E", goes to the fourth with its text.
    for (const Case& c :
         std::vector<Case>{{"\\0D+\\0A", 0}, {"\\0D", 1}, {"\\0A", 2}, {"\\1E", 3}}) {
        TfmDataLineEnding dialog;
        // Given before the dialog is shown, which is when the test expects the item to be chosen.
        dialog.Value = QString::fromLatin1(c.value);
        dialog.show();
        EXPECT_TRUE(dialog.Items[c.item]->isChecked()) << c.value;
        EXPECT_EQ(c.item == 3, dialog.edOther->isEnabled());
        // The text field stays empty for the three fixed items, so no stale value is left there.
        EXPECT_EQ(c.item == 3 ? QString::fromLatin1(c.value) : QString(), dialog.edOther->text());
    }
    TfmDataLineEnding dialog;
    dialog.show();
    // Chooses the free item without a text: OK refuses and the dialog stays open.
    dialog.Items[3]->setChecked(true);
    dialog.Confirm();
    EXPECT_EQ(QStringList({"A Data Line Ending must be Filled"}), recorder.texts());
    EXPECT_TRUE(dialog.isVisible());
    dialog.Items[1]->setChecked(true);
    dialog.Confirm();
    // The second item gives its own value; the empty text field no longer matters.
    EXPECT_EQ(QStringLiteral("\\0D"), dialog.Value);
    EXPECT_EQ(QDialog::Accepted, dialog.result());
}

// A code keeps the settings of the former row of exactly its code: codes differing only in
// case are different codes, as the service looks them up. A code whose letter case alone
// changed keeps those of a former row no other code took.
TEST_F(Dialogs, ReferenceCodesKeepTheirSettingsWhateverTheirCase) {
    // Lines of blanks or tabs are dropped, but the blanks round "  B2 " stay, as they are part of
    // the code.
    EXPECT_EQ(QStringList({"A1", "  B2 "}),
              TfmRefCodeMemoDg::CodesOf({"A1", "   ", "", "  B2 ", "\t"}));

    struct Case {
        const char* Name;
        QStringList Former; // code=document, "-" for a row not used
        QStringList Codes;
        QStringList Kept;
    };
    // Exact matches come before those that differ in case. With "x" as the one former row and X,
    // x, X as the new codes, the exact "x" takes it and both "X" get nothing, even the one listed
    // first. An exact code given twice may use one row twice, but where two former rows have that
    // code, they are handed out in order.
    const Case cases[] = {
        {"two codes of two cases",
         {"a=/l/A.dct", "A=/l/B.dct"},
         {"a", "A"},
         {"a=/l/A.dct", "A=/l/B.dct"}},
        {"the same, the other way round",
         {"a=/l/A.dct", "A=/l/B.dct"},
         {"A", "a"},
         {"A=/l/B.dct", "a=/l/A.dct"}},
        {"the case of one changed", {"a1=/l/A.dct", "b2=-"}, {"A1", "C3"}, {"A1=/l/A.dct", "C3="}},
        {"the exact code first", {"a=/l/A.dct", "A=/l/B.dct"}, {"a"}, {"a=/l/A.dct"}},
        {"one exact, one whose case changed",
         {"a=/l/A.dct", "b=/l/B.dct"},
         {"B", "a"},
         {"B=/l/B.dct", "a=/l/A.dct"}},
        {"each former row once", {"x=/l/X.dct"}, {"X", "x", "X"}, {"X=", "x=/l/X.dct", "X="}},
        {"a code given twice keeps its document twice",
         {"a=/l/A.dct"},
         {"a", "a"},
         {"a=/l/A.dct", "a=/l/A.dct"}},
        {"rows of one code keep theirs",
         {"a=/l/A.dct", "a=/l/B.dct"},
         {"a", "a"},
         {"a=/l/A.dct", "a=/l/B.dct"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        TTextFileJobs job;
        for (const QString& former : c.Former) {
            // Splits at the first equals sign; the rest is the document.
            TRefCode& code = job.Document->RefCodes.AddCode(former.section(u'=', 0, 0));
            const QString document = former.section(u'=', 1);
            // A "-" makes an entry that is not used and has no document.
            code.Info = {document == "-" ? QString() : document, document != "-"};
        }
        TfmVariable frame;
        frame.LoadFromJob(job);
        // The true addresses the document's codes, the ones read back below.
        frame.SetCodes(true, c.Codes);
        frame.StoreToJob(job);
        QStringList kept;
        const TRefCodeList& codes = job.Document->RefCodes;
        for (int i = 0; i < codes.Count(); ++i) {
            kept << codes.Items(i)->Code + "=" + codes.Items(i)->Info.Value;
            // A code that found no former row has to come out switched off as well as empty.
            EXPECT_EQ(!codes.Items(i)->Info.Value.isEmpty(), codes.Items(i)->Info.Use) << i;
        }
        EXPECT_EQ(c.Kept, kept);
    }
}

// Three fields give three rows; the k-th row's variable goes to the k-th field.
TEST_F(Dialogs, TheVariableRowsFollowTheFieldMap) {
    TTextFileJobs job;
    for (const char* name : {"A", "B", "C"})
        addField(job, name, 1, 1);
    TFieldsTable table;
    // The rows of the frame come from this table, so it has to be filled before RebuildFieldRows.
    table.LoadFrom(job);
    TfmVariable frame;
    frame.SetFieldsTable(&table);
    frame.LoadFromJob(job);
    frame.RebuildFieldRows();
    ASSERT_EQ(3u, frame.Fields.size());
    // The middle row is changed, so a shift by one in either direction would show.
    frame.Fields[1].setText("Second");
    frame.Fields[1].Use->setChecked(true);
    // Carries the entries to the fields table; StoreToJob then brings them into the job. Both
    // places are checked below.
    frame.StoreFieldLinks();
    frame.StoreToJob(job);
    EXPECT_EQ(QStringLiteral("Second"), job.VariableFields->Fields.Items(1)->VarLink);
    EXPECT_TRUE(job.VariableFields->Fields.Items(1)->Use);
    EXPECT_TRUE(job.VariableFields->Fields.Items(0)->VarLink.isEmpty());
    EXPECT_EQ(QStringLiteral("Second"), table.Rows()[1].VarLink);
    const QComboBox* dataFields = frame.findChild<QComboBox*>("QuantityDataField");
    ASSERT_NE(nullptr, dataFields);
    // One entry for each field and no blank one besides.
    EXPECT_EQ(3, dataFields->count());
}

TEST_F(Dialogs, TheBrowserFiltersAndSelects) {
    // The path does not exist, so it is not a file, and neither the filter nor the folders-only
    // flag turns it away.
    EXPECT_TRUE(TfmBrowser::Accepts(QFileInfo(user.filePath("x")), ".dct", true, true))
        << "anything but a file";
    const QString folder = user.filePath("labels");
    QDir().mkpath(folder + "/sub");
    // The extension is in capitals while the filter is ".dct": the comparison must ignore case.
    vantu::testing::writeFile(folder + "/A.DCT", "x");
    vantu::testing::writeFile(folder + "/b.txt", "x");
    struct Case {
        const char* file;
        bool filter, foldersOnly, shown;
    };
    // The filter hides b.txt and lets it through when off. With folders only, even a matching
    // label is hidden, while the folder stays visible.
    for (const Case& c : std::vector<Case>{{"A.DCT", true, false, true},
                                           {"b.txt", true, false, false},
                                           {"b.txt", false, false, true},
                                           {"A.DCT", true, true, false},
                                           {"sub", true, true, true}})
        EXPECT_EQ(c.shown, TfmBrowser::Accepts(QFileInfo(folder + "/" + c.file), ".dct", c.filter,
                                               c.foldersOnly))
            << c.file;

    TfmBrowser browser;
    browser.Configure(false, QString(), ".dct", true, false);
    browser.show();
    browser.SelectPath(folder + "/sub");
    ASSERT_EQ(folder + "/sub", browser.SelectedPath());
    // Choosing a folder here neither accepts nor closes the dialog; the label chosen afterwards
    // does.
    browser.Select();
    EXPECT_TRUE(browser.isVisible()) << "a folder is no label";
    browser.SelectPath(folder + "/A.DCT");
    ASSERT_EQ(folder + "/A.DCT", browser.SelectedPath());
    browser.Select();
    EXPECT_EQ(QDialog::Accepted, browser.result());

    TfmBrowser folders;
    // Set up to choose folders, so the same path that was refused above is now accepted.
    folders.Configure(true, QString(), ".dct", true, true);
    folders.show();
    folders.SelectPath(folder + "/sub");
    folders.Select();
    EXPECT_EQ(QDialog::Accepted, folders.result());
    EXPECT_EQ(folder + "/sub", folders.SelectedPath());
}

TEST_F(Dialogs, TheFormsStayWholeWithALargerFont) {
    // Comes before the forms, so that they are built with the larger font, and ends with the test.
    vantu::testing::ScopedFontScale larger(1.25);
    TTextFileJobs job;
    addField(job, "Field1", 1, 20);
    TfmEditJob edit;
    edit.SetJob(job);
    // Comparing with an empty list makes a failure name the texts that are cut, which a mere count
    // would not.
    EXPECT_EQ(QStringList(), vantu::testing::cutTexts(edit));
    TFieldsTable table;
    TfmFormatFile format;
    format.Layout = 1;
    format.Setup(true, job, table);
    EXPECT_EQ(QStringList(), vantu::testing::cutTexts(format));
    TfmDataLineEnding lineEnding;
    EXPECT_EQ(QStringList(), vantu::testing::cutTexts(lineEnding));
    TfmRefCodeMemoDg memo;
    EXPECT_EQ(QStringList(), vantu::testing::cutTexts(memo));
    TfmBrowser browser;
    EXPECT_EQ(QStringList(), vantu::testing::cutTexts(browser));
}

} // namespace

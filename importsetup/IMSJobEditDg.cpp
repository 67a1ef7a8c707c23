/*
 * Runs the tabbed dialog that edits one text file job. SetJob must come first: it keeps a pointer
 * to the job and fills the pages and the scratch table of fields, which the variables page and the
 * format dialog share. Some values reach the job along the way, such as the timer and, on leaving
 * the variables page, its contents; Confirm writes the rest after its checks. m_page records the
 * page in front, so that links still held by the variables page are stored in time. The sample
 * view works in a temporary folder owned by the dialog.
 */
#include "importsetup/IMSJobEditDg.h"

#include "common/zUtils.h"
#include "common/zVntRegistry.h"
#include "importsetup/IMSBrowserDg.h"
#include "importsetup/IMSDataModule.h"
#include "importsetup/IMSFieldsTable.h"
#include "importsetup/IMSFormatEditDg.h"
#include "importsetup/IMSShowExampleFileDg.h"
#include "importsetup/IMSVariableJobDg.h"
#include "platform/inifile/IniFile.h"
#include "platform/ui/MessageService.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QFileInfo>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QSplitter>
#include <QTabWidget>
#include <QToolButton>
#include <QVBoxLayout>

namespace vantu::importsetup {

namespace {

QString tx(const char* Text) {
    return TranslateText(QString::fromLatin1(Text));
}

QLabel* heading(const char* Text, QWidget* Parent) {
    auto* label = new QLabel(tx(Text), Parent);
    QFont font = label->font();
    font.setBold(true);
    label->setFont(font);
    return label;
}

// Drops trailing slashes, so /data/in// becomes /data/in; the size test keeps a lone slash, which
// is the root folder.
QString trimmedPath(QString Path) {
    while (Path.size() > 1 && Path.endsWith(u'/'))
        Path.chop(1);
    return Path;
}

QToolButton* browseButton(QWidget* Parent, const char* Name) {
    auto* button = new QToolButton(Parent);
    button->setObjectName(QString::fromLatin1(Name));
    button->setText(QStringLiteral("..."));
    return button;
}

} // namespace

TfmEditJob::TfmEditJob(QWidget* Parent)
    : QDialog(Parent), m_fields(std::make_unique<TFieldsTable>()) {
    setObjectName(QStringLiteral("fmEditJob"));
    setWindowTitle(tx("Text File Job Properties"));
    // Picks a path for the browse buttons and the variables page. Cancelling gives an empty
    // string, which the two browse buttons take as no change. The callers look this member up when
    // they run, so replacing it later takes effect for them.
    Browse = [this](bool FolderMode, bool FilterByExt, bool FoldersOnly) {
        TfmBrowser browser(this);
        browser.Configure(FolderMode, QString(), QStringLiteral(".dct"), FilterByExt, FoldersOnly);
        return browser.exec() == QDialog::Accepted ? browser.SelectedPath() : QString();
    };
    Pages = new QTabWidget(this);
    Pages->setObjectName(QStringLiteral("Pages"));

    // General
    auto* general = new QWidget;
    general->setObjectName(QStringLiteral("tsGeneral"));
    edName = new QLineEdit(general);
    edName->setObjectName(QStringLiteral("edName"));
    meDescription = new QPlainTextEdit(general);
    meDescription->setObjectName(QStringLiteral("meDescription"));
    cbActivate = new QCheckBox(tx("Activate this job in printing services"), general);
    cbActivate->setObjectName(QStringLiteral("cbActivate"));
    auto* generalGrid = new QGridLayout(general);
    generalGrid->addWidget(heading("Job Information ", general), 0, 0, 1, 2);
    generalGrid->addWidget(new QLabel(tx("Name : "), general), 1, 0);
    generalGrid->addWidget(edName, 1, 1);
    generalGrid->addWidget(new QLabel(tx("Description : "), general), 2, 0, Qt::AlignTop);
    generalGrid->addWidget(meDescription, 2, 1);
    generalGrid->addWidget(cbActivate, 3, 0, 1, 2);
    // The TPage values serve as tab indexes, so the tabs have to be added in the order that
    // matches them: General, Format File, Variables, Trigger Event.
    Pages->addTab(general, tx("General"));

    // Format File
    auto* format = new QWidget;
    format->setObjectName(QStringLiteral("tsFormatFile"));
    rbFixed = new QRadioButton(tx("Fixed"), format);
    rbFixed->setObjectName(QStringLiteral("rbFixed"));
    rbFixed->setChecked(true);
    rbVariable = new QRadioButton(tx("Variable"), format);
    rbVariable->setObjectName(QStringLiteral("rbVariable"));
    btNew = new QPushButton(tx("New"), format);
    btNew->setObjectName(QStringLiteral("btNew"));
    btRemove = new QPushButton(tx("Remove"), format);
    btRemove->setObjectName(QStringLiteral("btRemove"));
    btProperties = new QPushButton(tx("Properties"), format);
    btProperties->setObjectName(QStringLiteral("btProperties"));
    connect(btNew, &QPushButton::clicked, this, [this] { NewFormat(); });
    connect(btRemove, &QPushButton::clicked, this, [this] { RemoveFormat(); });
    connect(btProperties, &QPushButton::clicked, this, [this] { FormatProperties(); });
    edTextFile = new QLineEdit(format);
    edTextFile->setObjectName(QStringLiteral("edTextFile"));
    auto* browseSample = browseButton(format, "btBrowseTextFile");
    connect(browseSample, &QToolButton::clicked, this, [this] {
        const QString path = Browse(false, false, false);
        if (!path.isEmpty())
            edTextFile->setText(trimmedPath(path));
    });
    btViewTextFile = new QPushButton(tx("View Text File"), format);
    btViewTextFile->setObjectName(QStringLiteral("btViewTextFile"));
    connect(btViewTextFile, &QPushButton::clicked, this, [this] { ViewTextFile(); });
    ShowFileFrame = new TfmShowFormatFile(format);
    ShowFileFrame->hide();
    auto* formatLayout = new QVBoxLayout(format);
    formatLayout->addWidget(heading("Text File Format", format));
    auto* kinds = new QHBoxLayout;
    kinds->addWidget(rbFixed);
    kinds->addWidget(rbVariable);
    kinds->addStretch();
    kinds->addWidget(btNew);
    kinds->addWidget(btRemove);
    kinds->addWidget(btProperties);
    formatLayout->addLayout(kinds);
    formatLayout->addWidget(heading("Text File Sample", format));
    auto* sampleText =
        new QLabel(tx("Define a sample text file will be read to test your file map."), format);
    sampleText->setWordWrap(true);
    formatLayout->addWidget(sampleText);
    auto* sample = new QHBoxLayout;
    sample->addWidget(new QLabel(tx("Text File (with extension) : "), format));
    sample->addWidget(edTextFile, 1);
    sample->addWidget(browseSample);
    sample->addWidget(btViewTextFile);
    formatLayout->addLayout(sample);
    formatLayout->addWidget(ShowFileFrame, 1);
    formatLayout->addStretch();
    Pages->addTab(format, tx("Format File"));

    // Variables
    auto* variables = new QWidget;
    variables->setObjectName(QStringLiteral("tsVariables"));
    auto* splitter = new QSplitter(Qt::Vertical, variables);
    VariablesFrame = new TfmVariable(splitter);
    VariablesFrame->SetFieldsTable(m_fields.get());
    VariablesFrame->Browse = [this](bool FolderMode, const QString&) {
        return Browse(FolderMode, true, false);
    };
    pnCheckResult = new QWidget(splitter);
    pnCheckResult->setObjectName(QStringLiteral("pnCheckResult"));
    meCheckResult = new QPlainTextEdit(pnCheckResult);
    meCheckResult->setObjectName(QStringLiteral("meCheckResult"));
    meCheckResult->setReadOnly(true);
    auto* close = new QToolButton(pnCheckResult);
    close->setObjectName(QStringLiteral("btCloseCheck"));
    close->setText(QStringLiteral("x"));
    connect(close, &QToolButton::clicked, pnCheckResult, &QWidget::hide);
    auto* checkLayout = new QGridLayout(pnCheckResult);
    checkLayout->setContentsMargins(0, 0, 0, 0);
    checkLayout->addWidget(new QLabel(tx("Check Result"), pnCheckResult), 0, 0);
    checkLayout->addWidget(close, 0, 1);
    checkLayout->addWidget(meCheckResult, 1, 0, 1, 2);
    pnCheckResult->hide();
    auto* variablesLayout = new QVBoxLayout(variables);
    variablesLayout->setContentsMargins(0, 0, 0, 0);
    variablesLayout->addWidget(splitter);
    Pages->addTab(variables, tx("Variables"));

    // Trigger Event
    auto* trigger = new QWidget;
    trigger->setObjectName(QStringLiteral("tsTriggerEvent"));
    edDirectory = new QLineEdit(trigger);
    edDirectory->setObjectName(QStringLiteral("edDirectory"));
    auto* browseDirectory = browseButton(trigger, "btBrowseDirectory");
    connect(browseDirectory, &QToolButton::clicked, this, [this] {
        const QString path = Browse(true, true, true);
        if (!path.isEmpty())
            edDirectory->setText(trimmedPath(path));
    });
    rbFileName = new QRadioButton(tx("File Name"), trigger);
    rbFileName->setObjectName(QStringLiteral("rbFileName"));
    rbFileName->setChecked(true);
    edFileName = new QLineEdit(trigger);
    edFileName->setObjectName(QStringLiteral("edFileName"));
    rbExtension = new QRadioButton(tx("Extension"), trigger);
    rbExtension->setObjectName(QStringLiteral("rbExtension"));
    cbExtension = new QComboBox(trigger);
    cbExtension->setObjectName(QStringLiteral("cbExtension"));
    // Editable, so a filter outside the list can be typed. The first entry is a caption for *.*;
    // SetJob and Confirm translate between the two by its position 0.
    cbExtension->setEditable(true);
    cbExtension->addItems({tx("All Files (*.*)"), QStringLiteral("*.dat"), QStringLiteral("*.txt"),
                           QStringLiteral("*.csv")});
    // Radio buttons with the same parent exclude each other. The layouts make these two group
    // widgets the parents, so the choice of file and the choice of action stay independent;
    // directly on the page, just one of the four buttons could be checked.
    auto* fileGroup = new QWidget(trigger);
    auto* fileGrid = new QGridLayout(fileGroup);
    fileGrid->setContentsMargins(0, 0, 0, 0);
    fileGrid->addWidget(rbFileName, 0, 0);
    fileGrid->addWidget(edFileName, 0, 1);
    fileGrid->addWidget(rbExtension, 1, 0);
    fileGrid->addWidget(cbExtension, 1, 1);
    rbDeleteFile = new QRadioButton(tx("Delete File"), trigger);
    rbDeleteFile->setObjectName(QStringLiteral("rbDeleteFile"));
    rbDeleteFile->setChecked(true);
    rbRenameFile = new QRadioButton(tx("Rename File"), trigger);
    rbRenameFile->setObjectName(QStringLiteral("rbRenameFile"));
    edRenameFile = new QLineEdit(trigger);
    edRenameFile->setObjectName(QStringLiteral("edRenameFile"));
    auto* actionGroup = new QWidget(trigger);
    auto* actionGrid = new QGridLayout(actionGroup);
    actionGrid->setContentsMargins(0, 0, 0, 0);
    actionGrid->addWidget(rbDeleteFile, 0, 0);
    actionGrid->addWidget(rbRenameFile, 1, 0);
    actionGrid->addWidget(edRenameFile, 1, 1);
    seTimer = new QSpinBox(trigger);
    seTimer->setObjectName(QStringLiteral("seTimer"));
    seTimer->setRange(0, 43200);
    seTimer->setSingleStep(1);
    // The timer is written to the job as it changes, and Confirm has no step for it. The range
    // ends at 43200 seconds, twelve hours, and setValue clamps to it.
    connect(seTimer, &QSpinBox::valueChanged, this, [this](int Value) {
        if (m_job)
            m_job->Frequence = Value;
    });
    auto* triggerLayout = new QVBoxLayout(trigger);
    triggerLayout->addWidget(heading("Directory", trigger));
    auto* directoryText = new QLabel(tx("Define the directory where text file will be copied and "
                                        "which will be analysed automatically by printing agent"),
                                     trigger);
    directoryText->setWordWrap(true);
    triggerLayout->addWidget(directoryText);
    auto* directory = new QHBoxLayout;
    directory->addWidget(edDirectory, 1);
    directory->addWidget(browseDirectory);
    triggerLayout->addLayout(directory);
    triggerLayout->addWidget(heading("File Trigger", trigger));
    triggerLayout->addWidget(fileGroup);
    auto* actionText =
        new QLabel(tx("Choose action which will be used after reading file "), trigger);
    actionText->setWordWrap(true);
    triggerLayout->addWidget(actionText);
    triggerLayout->addWidget(actionGroup);
    triggerLayout->addWidget(heading("Scanning Frequence", trigger));
    auto* timer = new QHBoxLayout;
    timer->addWidget(new QLabel(tx("Timer : "), trigger));
    timer->addWidget(seTimer);
    timer->addWidget(new QLabel(tx("Seconds"), trigger));
    timer->addStretch();
    triggerLayout->addLayout(timer);
    triggerLayout->addStretch();
    Pages->addTab(trigger, tx("Trigger Event"));

    btCheck = new QPushButton(tx("Check Variables Integrity"), this);
    btCheck->setObjectName(QStringLiteral("btCheck"));
    btCheck->hide();
    connect(btCheck, &QPushButton::clicked, this, [this] { CheckVariables(); });
    auto* ok = new QPushButton(tx("Ok"), this);
    ok->setObjectName(QStringLiteral("btOk"));
    auto* cancel = new QPushButton(tx("Cancel"), this);
    cancel->setObjectName(QStringLiteral("btCancel"));
    connect(ok, &QPushButton::clicked, this, [this] { Confirm(); });
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(btCheck);
    buttons->addStretch();
    buttons->addWidget(ok);
    buttons->addWidget(cancel);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(Pages);
    layout->addLayout(buttons);
    // Connected after the pages are added: the first addTab already changes the current index, and
    // pageChanged would then run before btCheck exists.
    connect(Pages, &QTabWidget::currentChanged, this, [this](int Index) { pageChanged(Index); });
    resize(560, 520);
}

TfmEditJob::~TfmEditJob() = default;

void TfmEditJob::SetPrinters(const QStringList& Printers) {
    VariablesFrame->SetPrinters(Printers);
}

// Keeps the pointer, so the job must outlive the dialog's use. m_job is set before the controls
// because filling them can raise signals whose handlers write to the job, as the timer's does.
void TfmEditJob::SetJob(TTextFileJobs& Job) {
    m_job = &Job;
    OriginalName = Job.Name;
    edName->setText(Job.Name);
    meDescription->setPlainText(Job.Description.join(u'\n'));
    cbActivate->setChecked(Job.Activate);

    (Job.JobType != jtFixed ? rbVariable : rbFixed)->setChecked(true);
    btNew->setEnabled(!Job.FormatFile);
    btRemove->setEnabled(Job.FormatFile);
    btProperties->setEnabled(Job.FormatFile);
    edTextFile->setText(Job.TextFileName);
    // Filled before the variables page loads, since that page reads its fields from this table.
    m_fields->LoadFrom(Job);

    VariablesFrame->LoadFromJob(Job);

    edDirectory->setText(Job.TriggerDirectory);
    // Shown as an extension are *.* and the listed filters: *.txt is found at 2, *.csv at 3. Other
    // text, such as orders.txt with -1, is shown as a file name. Position 0 does not count as a
    // match, since it holds a caption and not a filter.
    const int entry = cbExtension->findText(Job.TriggerFile);
    if (Job.TriggerFile == QStringLiteral("*.*")) {
        rbExtension->setChecked(true);
        cbExtension->setCurrentIndex(0);
    } else if (entry > 0) {
        cbExtension->setCurrentIndex(entry);
        rbExtension->setChecked(true);
    } else {
        edFileName->setText(Job.TriggerFile);
        cbExtension->setCurrentIndex(-1);
        cbExtension->setEditText(QString());
        rbFileName->setChecked(true);
    }
    (Job.DeleteFile ? rbDeleteFile : rbRenameFile)->setChecked(true);
    edRenameFile->setText(Job.NewFileName);
    seTimer->setValue(Job.Frequence);
}

// The first show walks from the last tab to the first, and the changes go through pageChanged: the
// variables page rebuilds its rows on the way in and, with a job set, stores itself on the way
// out. m_shown keeps a later show from repeating this and moving the user off the current page.
void TfmEditJob::showEvent(QShowEvent* Event) {
    QDialog::showEvent(Event);
    if (m_shown)
        return;
    m_shown = true;
    // Every page is built once, General ending on top.
    for (int page : {pgTriggerEvent, pgVariables, pgFormatFile, pgGeneral})
        Pages->setCurrentIndex(page);
}

void TfmEditJob::keyPressEvent(QKeyEvent* Event) {
    if (Event->key() == Qt::Key_F1) {
        ShowHelpTopic(m_help, 0);
        return;
    }
    QDialog::keyPressEvent(Event);
}

// Index is the page now in front and m_page still the one being left, so the stores come before
// m_page is updated. They bring the job up to date, which matters because the format dialog
// refills the scratch table from it. On arrival the rows are rebuilt to match a field map edited
// meanwhile.
void TfmEditJob::pageChanged(int Index) {
    if (m_page == pgVariables && Index != pgVariables && m_job) {
        VariablesFrame->StoreFieldLinks();
        VariablesFrame->StoreToJob(*m_job);
    }
    m_page = Index;
    btCheck->setVisible(Index == pgVariables);
    if (Index == pgVariables) {
        VariablesFrame->RebuildFieldRows();
        m_help = 8924;
    } else {
        m_help = 8921;
    }
}

// Returning false lets a check in Confirm report and leave in one statement. The page change runs
// pageChanged, so leaving the variables page this way stores it too.
bool TfmEditJob::fail(const char* Message, TPage Page) {
    messages().messageBox(tx(Message), QString(), mtWarning, mbOK);
    Pages->setCurrentIndex(Page);
    return false;
}

// The tests come before the assignments through job below, so a refused Ok leaves the name,
// trigger and file action as they were. Their order decides which message is seen first and which
// page comes up.
bool TfmEditJob::Confirm() {
    if (!m_job)
        return false;
    const QString name = edName->text();
    if (name.isEmpty())
        return fail("Invalid Name", pgGeneral);
    // An unchanged name is in use by this very job, so it is tested only when it differs from the
    // one SetJob read.
    if (name != OriginalName) {
        // The job list knows every job, also those the tables miss (an export cut short);
        // the table, those the program shows.
        bool used = JobNameTaken && JobNameTaken(name);
        // The tables are asked only when the job list has not claimed the name; if they throw,
        // used stays false and the name is accepted.
        if (!used) {
            try {
                used = TdmImsIPA().JobNameUsed(name);
            } catch (const std::exception&) {
                // Without the tables the job list has answered.
            }
        }
        if (used)
            return fail("Job Name already used", pgGeneral);
    }
    // With the variables page still in front, pageChanged has not stored its links yet, so they go
    // to the table now.
    if (m_page == pgVariables)
        VariablesFrame->StoreFieldLinks();
    QStringList report;
    if (!VariablesFrame->CheckIntegrity(report))
        return fail("Check variables properties", pgVariables);
    // Either a directory or a file name with a slash says where to look: orders.txt alone fails,
    // /in/orders.txt passes. QFileInfo gives "." as the path of a bare name, so it is the slash
    // test that turns such a name away.
    const bool hasDirectory = !edDirectory->text().isEmpty();
    const bool fullPath = rbFileName->isChecked() &&
                          !QFileInfo(edFileName->text()).path().isEmpty() &&
                          edFileName->text().contains(u'/');
    if (!hasDirectory && !fullPath)
        return fail("Enter a directory or a full path file name", pgTriggerEvent);
    if (rbExtension->isChecked() && cbExtension->currentText().isEmpty())
        return fail("Choose a filter", pgTriggerEvent);
    if (rbFileName->isChecked() && edFileName->text().isEmpty())
        return fail("Enter a File name", pgTriggerEvent);
    if (rbRenameFile->isChecked() && edRenameFile->text().isEmpty())
        return fail("Enter a File name", pgTriggerEvent);

    TTextFileJobs& job = *m_job;
    // RemoveFormat empties the scratch table and leaves the job's own field list alone; that list
    // is cleared here, once the checks have passed and before the variables page writes to the
    // job.
    if (FormatRemoved) {
        job.CharacterSet = true;
        job.DataLineEnding = QStringLiteral("\\0D+\\0A");
        job.VariableFields->Fields.Clear();
    }
    job.Name = name;
    const QString description = meDescription->toPlainText();
    // Splitting an empty text would give a list of one empty line, so an empty description becomes
    // an empty list instead. SetJob joins the lines with the same character.
    job.Description = description.isEmpty() ? QStringList() : description.split(u'\n');
    job.Activate = cbActivate->isChecked();
    job.JobType = rbFixed->isChecked() ? jtFixed : jtDelimited;
    job.TextFileName = edTextFile->text();
    job.FormatFile = !FormatRemoved;
    VariablesFrame->StoreToJob(job);
    job.TriggerDirectory = edDirectory->text();
    if (rbFileName->isChecked()) {
        job.TriggerFile = edFileName->text();
    } else {
        // The text is looked up anew, since typing into the box need not move its current index.
        // The caption at 0 becomes *.*; *.txt is found at 2 and kept, and a typed *.xml gives -1
        // and is kept as well.
        const QString text = cbExtension->currentText();
        const int entry = cbExtension->findText(text);
        job.TriggerFile = entry != 0 ? text : QStringLiteral("*.*");
    }
    // DeleteFile and RenameFile are stored as opposites, and a job that deletes keeps no new file
    // name even if one was typed.
    job.DeleteFile = rbDeleteFile->isChecked();
    job.RenameFile = !job.DeleteFile;
    job.NewFileName = job.DeleteFile ? QString() : edRenameFile->text();
    accept();
    return true;
}

// When exec returns, Ok in the format dialog has already changed the job, and Cancel has refilled
// the table from the job. Layout is set before Setup because Setup reads it. The buttons change
// for a new format alone; for an edited one they are already in that state.
void TfmEditJob::openFormat(bool IsEdit) {
    if (!m_job)
        return;
    TfmFormatFile dialog(this);
    dialog.Layout = rbFixed->isChecked() ? 0 : rbVariable->isChecked() ? 1 : 2;
    dialog.ShowFormatPage = [this] { Pages->setCurrentIndex(pgFormatFile); };
    dialog.Setup(IsEdit, *m_job, *m_fields);
    if (dialog.exec() != QDialog::Accepted)
        return;
    if (!IsEdit) {
        btNew->setEnabled(false);
        btRemove->setEnabled(true);
        btProperties->setEnabled(true);
    }
    VariablesFrame->RebuildFieldRows();
}

void TfmEditJob::NewFormat() {
    FormatRemoved = false;
    openFormat(false);
}

void TfmEditJob::FormatProperties() {
    // An open sample view still describes the fields as they were, so it is closed before they can
    // change.
    ShowFileFrame->Close();
    openFormat(true);
}

void TfmEditJob::RemoveFormat() {
    // A confirmed removal empties the scratch table and the rows of the variables page at once,
    // while FormatRemoved just marks the job; Confirm then clears the job's field list.
    if (messages().messageBox(QStringLiteral("Confirm delete file format?"), QString(),
                              mtConfirmation, mbYesNo, mrNo) != mrYes)
        return;
    ShowFileFrame->Close();
    FormatRemoved = true;
    btNew->setEnabled(true);
    btRemove->setEnabled(false);
    btProperties->setEnabled(false);
    m_fields->Clear();
    VariablesFrame->FreeFieldRows();
}

// Runs the same check as Confirm but shows the whole report in the pane under the variables; a
// pass hides the pane, even if an earlier failure had opened it.
bool TfmEditJob::CheckVariables() {
    if (m_page == pgVariables)
        VariablesFrame->StoreFieldLinks();
    QStringList report;
    const bool passed = VariablesFrame->CheckIntegrity(report);
    meCheckResult->setPlainText(report.join(u'\n'));
    pnCheckResult->setVisible(!passed);
    return passed;
}

void TfmEditJob::ViewTextFile() {
    const QFileInfo sample(edTextFile->text());
    if (!sample.isFile()) {
        messages().messageBox(tx("Sample file doesn't exist"), QString(), mtWarning, mbOK);
        return;
    }
    // The schema goes beside a link to the sample in a folder of our own, never beside the
    // user's file.
    ShowFileFrame->Close();
    // Assigning the new folder deletes the previous one with its files, so the view that may be
    // using them is closed beforehand.
    m_sampleDir = std::make_unique<QTemporaryDir>();
    if (!m_sampleDir->isValid())
        return;
    // The sample's name without its last extension serves both as section and as schema file name:
    // orders.2.txt gives the section orders.2 and the file orders.2.sch.
    const QString base = sample.completeBaseName();
    const QString link = m_sampleDir->filePath(sample.fileName());
    QFile::link(sample.absoluteFilePath(), link);
    m_schemaFile = m_sampleDir->filePath(base + QStringLiteral(".sch"));
    const bool fixed = rbFixed->isChecked();
    IniFile schema(m_schemaFile);
    schema.WriteString(base, QStringLiteral("Filetype"),
                       fixed ? QStringLiteral("FIXED") : QStringLiteral("VARYING"));
    schema.WriteString(base, QStringLiteral("CHARSET"),
                       m_job && !m_job->CharacterSet ? QStringLiteral("ASCII")
                                                     : QStringLiteral("ANSIINTL"));
    // A fixed file is split by positions, so the delimiter and the separator are written empty for
    // it.
    schema.WriteString(base, QStringLiteral("DELIMITER"),
                       fixed || !m_job ? QString() : m_job->Delimiter);
    schema.WriteString(base, QStringLiteral("SEPARATOR"),
                       fixed || !m_job ? QString() : m_job->Separator);
    int n = 0;
    // Start counts from 1 in the table and from 0 in the schema. A second row named Field2, CHAR,
    // with start 21, length 20 and no decimals is written under the key Field2 as
    // Field2,CHAR,20,0,20.
    for (const TFieldRow& row : m_fields->Rows())
        schema.WriteString(base, QStringLiteral("Field%1").arg(++n),
                           QStringList({row.FieldName, row.Type, QString::number(row.Length),
                                        QString::number(row.Dec), QString::number(row.Start - 1)})
                               .join(u','));
    try {
        schema.UpdateFile();
    } catch (const std::exception&) {
        return; // an unreadable sample leaves the view empty
    }
    ShowFileFrame->SetFileName(link);
    ShowFileFrame->Open();
    ShowFileFrame->show();
}

} // namespace vantu::importsetup

#pragma once

#include "importsetup/TFJobs.h"

#include <QDialog>
#include <QTemporaryDir>

#include <functional>
#include <memory>

class QCheckBox;
class QComboBox;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QRadioButton;
class QSpinBox;
class QTabWidget;
class QWidget;

// "Text File Job Properties": creates or changes one job on four pages (General, Format File,
// Variables, Trigger Event). It edits the job object it is given; the field map lives in a
// scratch table while it is open.
namespace vantu::importsetup {

class TFieldsTable;
class TfmVariable;
class TfmShowFormatFile;

class TfmEditJob : public QDialog {
    Q_OBJECT
public:
    enum TPage { pgGeneral, pgFormatFile, pgVariables, pgTriggerEvent };

    explicit TfmEditJob(QWidget* Parent = nullptr);
    ~TfmEditJob() override;

    // The printer names the variables page offers.
    void SetPrinters(const QStringList& Printers);
    // Keeps the job and its name, and loads every page from it.
    void SetJob(TTextFileJobs& Job);
    // "Ok": checks, stores the pages into the job and closes with OK; false when a check
    // failed (the dialog stays open on the page concerned).
    bool Confirm();
    // "New", "Remove", "Properties" of the Format File page.
    void NewFormat();
    void RemoveFormat();
    void FormatProperties();
    // "View Text File": the sample through a schema written into a private folder.
    void ViewTextFile();
    // The schema the last "View Text File" wrote; empty before.
    QString SchemaFile() const { return m_schemaFile; }
    // "Check Variables Integrity": the report into the memo; false when a rule failed.
    bool CheckVariables();

    // Whether a job of the list carries the name: asked with the work table of the jobs, which
    // may miss some.
    std::function<bool(const QString&)> JobNameTaken;
    // Picks a folder or file; by default through the browser dialog.
    std::function<QString(bool FolderMode, bool FilterByExt, bool FoldersOnly)> Browse;
    // Opens the format dialog prepared by Setup; the dialog's exec() by default (tests step
    // in here).
    TFieldsTable& FieldsTable() { return *m_fields; }

    QTabWidget* Pages;
    QLineEdit* edName;
    QPlainTextEdit* meDescription;
    QCheckBox* cbActivate;
    QRadioButton* rbFixed;
    QRadioButton* rbVariable;
    QPushButton* btNew;
    QPushButton* btRemove;
    QPushButton* btProperties;
    QLineEdit* edTextFile;
    QPushButton* btViewTextFile;
    TfmVariable* VariablesFrame;
    TfmShowFormatFile* ShowFileFrame;
    QWidget* pnCheckResult;
    QPlainTextEdit* meCheckResult;
    QPushButton* btCheck;
    QLineEdit* edDirectory;
    QRadioButton* rbFileName;
    QLineEdit* edFileName;
    QRadioButton* rbExtension;
    QComboBox* cbExtension;
    QRadioButton* rbDeleteFile;
    QRadioButton* rbRenameFile;
    QLineEdit* edRenameFile;
    QSpinBox* seTimer;
    bool FormatRemoved = false;
    QString OriginalName;

protected:
    void showEvent(QShowEvent* Event) override;
    void keyPressEvent(QKeyEvent* Event) override;

private:
    void pageChanged(int Index);
    void openFormat(bool IsEdit);
    bool fail(const char* Message, TPage Page);

    TTextFileJobs* m_job = nullptr;
    std::unique_ptr<TFieldsTable> m_fields;
    std::unique_ptr<QTemporaryDir> m_sampleDir;
    QString m_schemaFile;
    int m_page = pgGeneral;
    int m_help = 8921;
    bool m_shown = false;
};

} // namespace vantu::importsetup

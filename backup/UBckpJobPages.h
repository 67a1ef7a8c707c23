#pragma once

#include "backup/UBckpJob.h"

#include <QWidget>

class QLabel;
class QLineEdit;
class QPushButton;
class QSqlTableModel;
class QTableView;

// The job list and job pages: borderless widgets shown in the host's panel.
namespace vantu::backup {

// The list of the jobs: the grid of the "BacRes" work table.
class TRoot_Dg : public QWidget {
public:
    explicit TRoot_Dg(QWidget* Parent = nullptr);
    ~TRoot_Dg() override;

    // Fills the table with a row per job file and shows it.
    void Fill();

    QTableView* dxDBBackup;
    QSqlTableModel* tbBackup;

protected:
    void showEvent(QShowEvent* Event) override;
};

// The page of one job: its archive, chosen here, and what the last backup left.
class TJobDlg : public QWidget {
public:
    explicit TJobDlg(QWidget* Parent = nullptr);

    void SetJob(const QString& JobName);
    // "Browse...": the archive of the job, an existing file or a new name in an existing
    // folder; the name picked takes the extension ".bkp".
    void BrowseForBackupFile();

    QLineEdit* edJobName;
    QLineEdit* edBckpFileName;
    QPushButton* BtnBrowseForBckFile;
    QLineEdit* edJobCreation;
    QLineEdit* edLastBackUp;
    QLineEdit* edBackUpFileSize;
    QLineEdit* edFilesNumber;

    // Whether the rows of the archive's facts show.
    bool DetailShown() const;

private:
    void showArchive();
    void showDetail(bool Shown);

    TBckpJobMediator m_jobs;
    QList<QWidget*> m_detailRows;
};

} // namespace vantu::backup

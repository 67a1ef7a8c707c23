#pragma once

#include <QDialog>

class QLabel;
class QLineEdit;
class QListWidget;
class QPlainTextEdit;
class QPushButton;

// The dialogs of the print jobs: naming a job, the question when the name exists, and the list
// of the batch's jobs to print, delete or comment.
namespace vantu::batch {

// Job files are named after the job: Ok stays disabled while the name could not name a file
// (empty, "." or "..", a "/" or "\", a control character).
class TfrmAddJob : public QDialog {
    Q_OBJECT
public:
    explicit TfrmAddJob(QWidget* Parent = nullptr);

    QLineEdit* edName;
    QPlainTextEdit* meComent;
    QPushButton* btOk;
    QPushButton* btCancel;
};

// "Job "<name>" exists": Overwrite (10), Append (11) or Cancel.
class TAlertDlg : public QDialog {
    Q_OBJECT
public:
    enum { mrOverwrite = 10, mrAppend = 11 };
    explicit TAlertDlg(const QString& JobName, QWidget* Parent = nullptr);

    QLabel* lbText;
    QPushButton* btOverwrite;
    QPushButton* btAppend;
    QPushButton* btCancel;
};

class TSelectFileDlg : public QDialog {
    Q_OBJECT
public:
    explicit TSelectFileDlg(QWidget* Parent = nullptr);

    QListWidget* lbJobList;
    QLabel* lbCreateOn;
    QLabel* lbLastPrn;
    QPlainTextEdit* meComent;
    QPushButton* btPrint;
    QPushButton* btDelete;
    QPushButton* btQuit;
    // True while the dialog itself fills the memo.
    bool Filling = false;

    // What a press at Point of the list does: selects the job under it, or none.
    void lbJobListMouseDown(const QPoint& Point);
    QString SelectedJob() const;

protected:
    bool eventFilter(QObject* Watched, QEvent* Event) override;

private:
    void FormCreate();
    void meComentChange();
    void btPrintClick();
    void btDeleteClick();
    void fillList(const QStringList& Names);

    QString m_selected;
};

} // namespace vantu::batch

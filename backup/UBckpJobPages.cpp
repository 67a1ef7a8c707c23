/*
 * Shows the backup jobs in two pages: a grid of all jobs, and the details of one job with the
 * choice of its archive. The grid page reads the work table that FillJobList has just rebuilt,
 * over a database connection that it closes itself when it goes. The job page holds no job data
 * beyond its mediator and the texts on screen, and after a change it reads the job file again.
 * Both are built empty; Fill or SetJob must follow before they show anything real.
 */
#include "backup/UBckpJobPages.h"
#include "backup/UBckpPages.h"

#include "common/controls/GridLook.h"
#include "common/controls/zUtilsGrid.h"
#include "common/zSysColors.h"
#include "common/zUtils.h"
#include "common/zVntIniFile.h"
#include "common/zWorkDatabase.h"
#include "platform/ui/MessageService.h"

#include <QFileInfo>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPushButton>
#include <QSplitter>
#include <QSqlTableModel>
#include <QStyledItemDelegate>
#include <QTableView>
#include <QVBoxLayout>

namespace vantu::backup {

namespace {

// The dotted line from a caption to its field.
class TLeader : public QWidget {
public:
    explicit TLeader(QWidget* Parent) : QWidget(Parent) {
        setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Minimum);
        // The line runs from 6 to width - 6, so at 12 it has shrunk to nothing.
        setMinimumWidth(12);
    }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        QPen pen(palette().color(QPalette::WindowText));
        pen.setStyle(Qt::DotLine);
        p.setPen(pen);
        // A third of the ascent below the middle brings the dots near the foot of the caption's
        // letters: with height 24 and ascent 12, y is 12 + 4 = 16.
        const int y = height() / 2 + fontMetrics().ascent() / 3;
        p.drawLine(6, y, width() - 6, y);
    }
};

} // namespace

// --- job list ---------------------------------------------------------------------------

TRoot_Dg::TRoot_Dg(QWidget* Parent) : QWidget(Parent) {
    setObjectName("TRoot_Dg");
    setWindowFlag(Qt::FramelessWindowHint);
    auto* layout = new QVBoxLayout(this);
    QLabel* caption = captionPanel("Backup Jobs", this);
    // At least 30 pixels, and more when a large font needs it.
    caption->setFixedHeight(std::max(30, caption->sizeHint().height()));
    layout->addWidget(caption);
    auto* split = new QSplitter(Qt::Vertical, this);
    dxDBBackup = new QTableView(split);
    dxDBBackup->setObjectName("dxDBBackup");
    auto* header = new TGradientHeader(dxDBBackup);
    header->setSectionsClickable(true);
    header->setSortIndicatorShown(true);
    // Section -1 means no sort column. Enabling sorting further down sorts at once by this
    // indicator, so without it the rows would not start in table order.
    header->setSortIndicator(-1, Qt::AscendingOrder);
    dxDBBackup->setHorizontalHeader(header);
    dxDBBackup->setItemDelegate(new TStripedRows(dxDBBackup));
    dxDBBackup->verticalHeader()->hide();
    dxDBBackup->setSelectionBehavior(QAbstractItemView::SelectRows);
    // The rows mirror the job files: they are not edited here.
    dxDBBackup->setEditTriggers(QAbstractItemView::NoEditTriggers);
    auto* below = new QWidget(split);
    below->setObjectName("Panel2");
    // The grid takes the extra height when the page grows.
    split->setStretchFactor(0, 1);
    layout->addWidget(split, 1);

    // The connection name is the one FillJobList uses, so the model reads the database just
    // filled, and the destructor knows which connection to remove.
    tbBackup = new QSqlTableModel(
        this, OpenWorkDatabase(WorkAliasIAS, QString::fromLatin1(JobListConnection)));
    tbBackup->setTable(WorkTableName("BacRes.db"));
    // With manual submit, the model writes nothing back to the table by itself.
    tbBackup->setEditStrategy(QSqlTableModel::OnManualSubmit);
    dxDBBackup->setModel(tbBackup);
    dxDBBackup->setSortingEnabled(true);
}

TRoot_Dg::~TRoot_Dg() {
    // The order matters: Qt wants no model or query on a connection when it is removed. Left to
    // its parent, the model would be deleted only after this body, too late. The plug-in's
    // ShowView closes the old page before it makes the next, so the shared name is not taken from
    // a new page.
    dxDBBackup->setModel(nullptr);
    delete tbBackup;
    tbBackup = nullptr;
    // The connection goes with the page: the plug-in may be unloaded next, and a connection it
    // made would keep texts of its image in the process's list of connections.
    QSqlDatabase::removeDatabase(QString::fromLatin1(JobListConnection));
}

void TRoot_Dg::Fill() {
    setCursor(Qt::WaitCursor);
    // The table must be rewritten before select, which otherwise loads the former rows.
    FillJobList();
    tbBackup->select();
    unsetCursor();
}

void TRoot_Dg::showEvent(QShowEvent* Event) {
    QWidget::showEvent(Event);
    // Done at showing, because the page gets its size from the host only after Fill.
    AdjustGridScrollBars(*dxDBBackup);
}

// --- job page ---------------------------------------------------------------------------

TJobDlg::TJobDlg(QWidget* Parent) : QWidget(Parent) {
    setObjectName("TJobDlg");
    setWindowFlag(Qt::FramelessWindowHint);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(captionPanel("General", this));
    auto* intro = new QLabel("Use Backup to create a file on this computer that contains all "
                             "documents, databases, personal information, configuration files "
                             "and other currently information on your system.",
                             this);
    intro->setWordWrap(true);
    layout->addWidget(intro);

    auto* fields = new QGridLayout;
    // A placeholder until SetJob puts in the real name.
    edJobName = new QLineEdit("Job1", this);
    edJobName->setObjectName("edJobName");
    // The job is renamed through its node in the host's tree.
    edJobName->setReadOnly(true);
    edBckpFileName = new QLineEdit(this);
    edBckpFileName->setObjectName("edBckpFileName");
    edBckpFileName->setEnabled(false);
    BtnBrowseForBckFile = new QPushButton("Browse...", this);
    BtnBrowseForBckFile->setObjectName("BtnBrowseForBckFile");
    fields->addWidget(new QLabel("Job Name:", this), 0, 0);
    fields->addWidget(edJobName, 0, 1, 1, 2);
    fields->addWidget(new QLabel("Back up File Name:", this), 1, 0);
    fields->addWidget(edBckpFileName, 1, 1);
    fields->addWidget(BtnBrowseForBckFile, 1, 2);
    fields->setColumnStretch(1, 1);
    layout->addLayout(fields);

    layout->addWidget(captionPanel("Detail", this));
    auto* detail = new QGridLayout;
    // Edit is a reference to the member pointer, so each call also sets the field that SetJob and
    // showArchive fill later.
    auto addRow = [&](int Row, const char* Caption, QLineEdit*& Edit, const char* Name) {
        auto* label = new QLabel(Caption, this);
        auto* leader = new TLeader(this);
        Edit = new QLineEdit(this);
        Edit->setObjectName(Name);
        Edit->setReadOnly(true);
        // Room for 13 digits and the unit, the same for each row, so that the fields line up.
        Edit->setFixedWidth(Edit->fontMetrics().horizontalAdvance("0000000000000 bytes") + 16);
        detail->addWidget(label, Row, 0);
        detail->addWidget(leader, Row, 1);
        detail->addWidget(Edit, Row, 2);
        // Row 0, the creation date, stays out of the list: it belongs to the job and is shown even
        // when there is no archive.
        if (Row > 0)
            m_detailRows << label << leader << Edit;
    };
    addRow(0, "Job Creation", edJobCreation, "edJobCreation");
    addRow(1, "Last Backup", edLastBackUp, "edLastBackUp");
    addRow(2, "Size of Backup File", edBackUpFileSize, "edBackUpFileSize");
    addRow(3, "Contained", edFilesNumber, "edFilesNumber");
    detail->setColumnStretch(1, 1);
    layout->addLayout(detail);
    layout->addStretch(1);

    connect(BtnBrowseForBckFile, &QPushButton::clicked, this, [this] { BrowseForBackupFile(); });
}

bool TJobDlg::DetailShown() const {
    // isHidden gives the state set by showDetail even while the page itself is not on screen, when
    // isVisible would be false. The first widget speaks for the rest, as they are switched
    // together.
    return !m_detailRows.isEmpty() && !m_detailRows.front()->isHidden();
}

void TJobDlg::showDetail(bool Shown) {
    for (QWidget* w : m_detailRows)
        w->setHidden(!Shown);
}

void TJobDlg::SetJob(const QString& JobName) {
    edJobName->setText(JobName);
    // Must come before the two reads below, which go through the mediator's current job.
    m_jobs.SetJob(JobName);
    showArchive();
    edJobCreation->setText(m_jobs.GetJobCreationText());
}

void TJobDlg::showArchive() {
    // This call also refreshes the archive name inside the mediator, on which the date and size
    // texts below depend.
    const QString archive = m_jobs.GetBackupFileName();
    edBckpFileName->setText(archive);
    const bool exists = !archive.isEmpty() && QFileInfo(archive).isFile();
    showDetail(exists);
    // The hidden fields keep their former texts; they are filled again before they next appear
    // with an archive.
    if (!exists)
        return;
    edLastBackUp->setText(m_jobs.GetLastBackupText());
    edBackUpFileSize->setText(m_jobs.GetBackupFileSizeText() + " bytes");
    edFilesNumber->setText(QString::number(m_jobs.GetFilesNumber()) + " files");
}

void TJobDlg::BrowseForBackupFile() {
    // The archive is made by the job's first backup: the name need not exist yet.
    const QString picked =
        messages().chooseFileName("Open", GetBackupDirectory(), "Fichiers de Sauvegarde (*.bkp)");
    // An empty name means the dialog was cancelled, and the job stays as it was.
    if (picked.isEmpty())
        return;
    try {
        m_jobs.SetBackupFileName(BackupNameOf(picked));
    } catch (const std::exception& E) {
        messages().messageBox(QString::fromStdString(E.what()), "Error", mtError, mbOK);
    }
    // Read back from the job file even after an error, so the page returns to the recorded archive
    // and not to the picked one. A new name without a file yet is shown with the detail rows
    // hidden.
    showArchive();
}

} // namespace vantu::backup

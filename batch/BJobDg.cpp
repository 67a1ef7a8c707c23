/*
 * Builds the three dialogs around print jobs and drives the job list through numbered batch
 * commands. The naming dialog and the question about an existing job run no command: they end with
 * a result code and leave their widgets public. The list dialog fills itself with command 11 when
 * built; a mouse press in the list then sets m_selected, and the print, delete and comment
 * handlers act on that name, not on the list's current row. Filling is raised while a press loads
 * a job's comment, so that the memo's change signal does not store it again.
 */
#include "batch/BJobDg.h"

#include "batch/BBatchCmd.h"
#include "batch/BBatchDt.h"
#include "common/zUtils.h"

#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace vantu::batch {

namespace {

QString tr_(const char* Text) {
    return TranslateText(QString::fromLatin1(Text));
}

// The Qt parent owns the button, so no dialog has to delete it.
QPushButton* button(QWidget* Parent, const char* Name, const char* Text) {
    auto* b = new QPushButton(tr_(Text), Parent);
    b->setObjectName(QString::fromLatin1(Name));
    return b;
}

// An empty memo gives an empty list, where split alone would give one empty string. Other empty
// lines are kept: "a", a line break and nothing more gives "a" and "".
QStringList memoLines(const QPlainTextEdit& Memo) {
    const QString text = Memo.toPlainText();
    return text.isEmpty() ? QStringList() : text.split(u'\n');
}

} // namespace

TfrmAddJob::TfrmAddJob(QWidget* Parent) : QDialog(Parent) {
    setObjectName(QStringLiteral("frmAddJob"));
    setWindowTitle(tr_("Batch"));
    setWindowFlags(Qt::Tool | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    edName = new QLineEdit(this);
    edName->setObjectName(QStringLiteral("edName"));
    meComent = new QPlainTextEdit(this);
    meComent->setObjectName(QStringLiteral("meComent"));
    btOk = button(this, "btOk", "Ok");
    btCancel = button(this, "btCancel", "Cancel");
    auto* layout = new QVBoxLayout(this);
    auto* name = new QLabel(tr_("Name :"), this);
    name->setBuddy(edName);
    layout->addWidget(name);
    layout->addWidget(edName);
    auto* comments = new QLabel(tr_("Comments:"), this);
    comments->setBuddy(meComent);
    layout->addWidget(comments);
    layout->addWidget(meComent, 1);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(btOk);
    buttons->addWidget(btCancel);
    layout->addLayout(buttons);
    resize(284, 397);
    btOk->setDefault(true);
    // The name is still empty and textChanged has not fired yet, so the first state is set by
    // hand.
    btOk->setEnabled(false);
    connect(edName, &QLineEdit::textChanged, this,
            [this](const QString& Text) { btOk->setEnabled(isPlainFileName(Text)); });
    connect(btOk, &QPushButton::clicked, this, [this] {
        if (btOk->isEnabled())
            accept();
    });
    connect(btCancel, &QPushButton::clicked, this, &QDialog::reject);
}

TAlertDlg::TAlertDlg(const QString& JobName, QWidget* Parent) : QDialog(Parent) {
    setObjectName(QStringLiteral("AlertDlg"));
    setWindowTitle(tr_("Batch"));
    // No close button is asked for in the title bar; Escape still rejects, as Cancel does.
    setWindowFlags(Qt::Tool | Qt::WindowTitleHint);
    lbText = new QLabel(
        tr_("Job") + QStringLiteral(" \"") + JobName + QStringLiteral("\" ") + tr_("exists"), this);
    lbText->setObjectName(QStringLiteral("lbText"));
    btOverwrite = button(this, "btOverwrite", "Overwrite");
    btAppend = button(this, "btAppend", "Append");
    btCancel = button(this, "btCancel", "Cancel");
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(lbText);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(btOverwrite);
    buttons->addWidget(btAppend);
    buttons->addWidget(btCancel);
    layout->addLayout(buttons);
    // The codes 10 and 11 differ from QDialog's own 0 (rejected) and 1 (accepted), so the result
    // alone tells the answers apart.
    connect(btOverwrite, &QPushButton::clicked, this, [this] { done(mrOverwrite); });
    connect(btAppend, &QPushButton::clicked, this, [this] { done(mrAppend); });
    connect(btCancel, &QPushButton::clicked, this, &QDialog::reject);
}

TSelectFileDlg::TSelectFileDlg(QWidget* Parent) : QDialog(Parent) {
    setObjectName(QStringLiteral("SelectFileDlg"));
    setWindowTitle(tr_("Batch"));
    setWindowFlags(Qt::Tool | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    auto* section = new QLabel(tr_("Select job to print"), this);
    QFont bold = section->font();
    bold.setBold(true);
    section->setFont(bold);
    lbJobList = new QListWidget(this);
    lbJobList->setObjectName(QStringLiteral("lbJobList"));
    lbCreateOn = new QLabel(this);
    lbCreateOn->setObjectName(QStringLiteral("lbCreateOn"));
    lbLastPrn = new QLabel(this);
    lbLastPrn->setObjectName(QStringLiteral("lbLastPrn"));
    meComent = new QPlainTextEdit(this);
    meComent->setObjectName(QStringLiteral("meComent"));
    btPrint = button(this, "btPrint", "Print");
    btDelete = button(this, "btDelete", "Delete");
    btQuit = button(this, "btQuit", "Quit");
    btPrint->setEnabled(false);
    btDelete->setEnabled(false);

    auto* info = new QFormLayout;
    info->addRow(tr_("Creation on :"), lbCreateOn);
    info->addRow(tr_("Last printing :"), lbLastPrn);
    auto* right = new QVBoxLayout;
    right->addLayout(info);
    right->addWidget(new QLabel(tr_("Comments:"), this));
    right->addWidget(meComent, 1);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(btPrint);
    buttons->addWidget(btDelete);
    buttons->addStretch(1);
    buttons->addWidget(btQuit);
    right->addLayout(buttons);
    auto* body = new QHBoxLayout;
    body->addWidget(lbJobList, 1);
    body->addLayout(right, 1);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(section);
    layout->addLayout(body, 1);
    resize(569, 462);

    // A list widget gets its mouse events on the viewport, so the filter sits there; the positions
    // are then in the viewport coordinates that itemAt expects.
    lbJobList->viewport()->installEventFilter(this);
    connect(meComent, &QPlainTextEdit::textChanged, this, [this] { meComentChange(); });
    connect(btPrint, &QPushButton::clicked, this, [this] { btPrintClick(); });
    connect(btDelete, &QPushButton::clicked, this, [this] { btDeleteClick(); });
    connect(btQuit, &QPushButton::clicked, this, &QDialog::accept);
    FormCreate();
}

// Replaces the rows only. m_selected and the two buttons are left to the caller, as btDeleteClick
// resets them itself.
void TSelectFileDlg::fillList(const QStringList& Names) {
    lbJobList->clear();
    lbJobList->addItems(Names);
}

void TSelectFileDlg::FormCreate() {
    Filling = false;
    QStringList names;
    // The names come back through the pointer.
    CreateBatchCmd(11)->ExecuteWith({&names});
    fillList(names);
}

// A null string, not merely an empty one, means that no job is selected; the handlers below test
// for it with isNull.
QString TSelectFileDlg::SelectedJob() const {
    return m_selected;
}

// The press is only observed: the base class result is returned, so the list still handles the
// event after lbJobListMouseDown has run.
bool TSelectFileDlg::eventFilter(QObject* Watched, QEvent* Event) {
    if (Watched == lbJobList->viewport() && Event->type() == QEvent::MouseButtonPress)
        lbJobListMouseDown(static_cast<QMouseEvent*>(Event)->position().toPoint());
    return QDialog::eventFilter(Watched, Event);
}

void TSelectFileDlg::lbJobListMouseDown(const QPoint& Point) {
    // Must be raised before the memo is filled: setPlainText emits textChanged, and meComentChange
    // would send the comment just loaded back through command 14.
    Filling = true;
    QListWidgetItem* item = lbJobList->itemAt(Point);
    m_selected = item != nullptr ? item->text() : QString();
    lbJobList->setCurrentItem(item);
    btPrint->setEnabled(item != nullptr);
    btDelete->setEnabled(item != nullptr);
    // RunGuarded catches a failing command and tells the user, so the line that lowers Filling is
    // still reached. Were it left raised, later edits of the comment would not be stored.
    if (item != nullptr)
        RunGuarded("lbJobListMouseDown", [&] {
            QStringList comment;
            CreateBatchCmd(13)->ExecuteWith({m_selected, lbCreateOn, lbLastPrn, &comment});
            meComent->setPlainText(comment.join(u'\n'));
        });
    Filling = false;
}

// Sends the whole memo at each change of its text, so there is no separate step to save a comment.
void TSelectFileDlg::meComentChange() {
    if (Filling || m_selected.isNull())
        return;
    RunGuarded("meComentChange", [&] {
        CreateBatchCmd(14)->ExecuteWith({m_selected, memoLines(*meComent)});
    });
}

void TSelectFileDlg::btPrintClick() {
    // A printer object that cannot be made (its class not registered) is said; the list stays.
    if (!m_selected.isNull())
        RunGuarded("btPrintClick", [&] { CreateBatchCmd(10)->ExecuteWith({m_selected}); });
}

void TSelectFileDlg::btDeleteClick() {
    if (m_selected.isNull())
        return;
    // The list shows the jobs the batch holds, also after a delete that failed half-way.
    QStringList names;
    // Command 12 deletes the job and hands back the names through the pointer; only when it throws
    // are they asked for again with command 11.
    if (!RunGuarded("btDeleteClick", [&] {
            CreateBatchCmd(12)->ExecuteWith({m_selected, &names});
        }))
        CreateBatchCmd(11)->ExecuteWith({&names});
    fillList(names);
    // The rebuilt list has no chosen row, so the name goes too. Otherwise typing in the memo would
    // still send comments for the deleted job.
    m_selected = QString();
    btPrint->setEnabled(false);
    btDelete->setEnabled(false);
}

} // namespace vantu::batch

// The job page on the display this process inherits, with the program's real file dialog: a
// person presses "Browse...", types a name in the dialog and presses Enter. The process prints
// the text of any box that shows, what the job then stores and whether the job's backup page
// offers "Back Up Now", and ends.
// It works on the data root it inherits (VANTU_HOME) with the per-user settings of the folder
// it is given.
//   backup_job_page_child <settings folder> <job> <typed name>
//     prints "box <text>" for each box, "stored <archive of the job>", then "backup now enabled"
//     or "backup now disabled"
#include "backup/UBckpJobPages.h"
#include "backup/UBckpPages.h"
#include "common/VantuInterface.h"
#include "platform/ui/InteractiveMessageService.h"

#include <QApplication>
#include <QFileDialog>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QSettings>
#include <QTest>
#include <QTimer>

#include <cstdio>

using namespace vantu::backup;

namespace {

void say(const QByteArray& Line) {
    std::fputs(Line.constData(), stdout);
    std::fputc('\n', stdout);
    std::fflush(stdout);
}

// The person at the dialog: types the name once and presses Enter; a box that shows is read
// out ("box <text>") and closed, and the dialog, still open after it, is cancelled.
class TPerson {
public:
    explicit TPerson(QString Typed) : m_typed(std::move(Typed)) {
        m_timer.setInterval(1);
        QObject::connect(&m_timer, &QTimer::timeout, [this] {
            QWidget* modal = QApplication::activeModalWidget();
            if (auto* box = qobject_cast<QMessageBox*>(modal)) {
                say("box " + box->text().toUtf8().replace('\n', ' '));
                box->accept();
                m_refused = true;
            } else if (auto* dialog = qobject_cast<QFileDialog*>(modal);
                       dialog && dialog->isVisible()) {
                auto* name = dialog->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
                if (m_typed.isEmpty() || m_refused || name == nullptr) {
                    dialog->reject();
                    return;
                }
                // Set rather than typed key by key: the completer's list would take the Enter.
                name->setText(m_typed);
                m_typed.clear();
                // Enter from a call of its own: a box it brings up runs a loop in which this
                // timer, still in its call, would not come again.
                QTimer::singleShot(0, name, [name] { QTest::keyClick(name, Qt::Key_Return); });
            }
        });
        m_timer.start();
    }

private:
    QString m_typed;
    bool m_refused = false;
    QTimer m_timer;
};

} // namespace

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    if (argc != 4)
        return 2;
    QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope,
                       QString::fromLocal8Bit(argv[1]));
    const QString job = QString::fromLocal8Bit(argv[2]);
    const QString typed = QString::fromLocal8Bit(argv[3]);
    vantu::InitApplicationPaths();
    RegisterBackupClasses();
    vantu::useInteractiveMessages();
    if (!vantu::hasScreenForPeople()) {
        say("no screen");
        return 3;
    }
    TJobDlg page;
    page.SetJob(job);
    page.show();
    const TPerson person(typed);
    QTimer::singleShot(0, [&] {
        page.BtnBrowseForBckFile->click();
        QString stored;
        TBckpTreeNtt(JobsFolder() + job + ".bkf").GetBackupFileName(stored);
        say("stored " + stored.toUtf8());
        TBackUpDlg backup;
        backup.SetJob(job);
        say(backup.BtBckpNow->isEnabled() ? "backup now enabled" : "backup now disabled");
        QCoreApplication::quit();
    });
    return app.exec();
}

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
#include "platform/testing/ModalWindow.h"
#include "platform/ui/InteractiveMessageService.h"

#include <QApplication>
#include <QPushButton>
#include <QSettings>
#include <QTimer>

#include <cstdio>

using namespace vantu::backup;

namespace {

void say(const QByteArray& Line) {
    std::fputs(Line.constData(), stdout);
    std::fputc('\n', stdout);
    std::fflush(stdout);
}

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
    // A name refused is said, and the dialog, still open after it, is cancelled.
    const vantu::testing::TFileDialogTypist person(typed.isEmpty() ? QStringList()
                                                                   : QStringList{typed});
    QTimer::singleShot(0, [&] {
        page.BtnBrowseForBckFile->click();
        for (const QString& box : person.Boxes)
            say("box " + box.toUtf8().replace('\n', ' '));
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

// The login dialog in a process of its own, ended by SIGKILL while it is still open, as when the
// program is killed at its login. It reads the rights file of the data root it inherits
// (VANTU_HOME) with the per-user settings of the folder it is given.
//   accesscontrol_login_child <settings folder> <user> <password>
//     offscreen: the user named types a wrong password three times; the process prints
//     "refused" and the count, and kills itself.
//   accesscontrol_login_child --at-message <settings folder> <user> <password> [<then>]
//     on the display it inherits, with the program's real message boxes: the user types the
//     password once; the process prints "shown" and the text of each message box once it is on
//     the screen, and waits at the first one to be killed. With <then>, the user closes that
//     first box and types <then> as the password; the process prints "then", whether the
//     dialog is still "open" or "closed", and whether OK is "enabled" or "disabled", and waits
//     to be killed.
//   accesscontrol_login_child --attempts <settings folder> <user> <password>...
//     offscreen, the messages recorded: the user types each password in turn; the process
//     prints for each the texts shown (joined by " | ", "-" for none), then "accepted" when the
//     dialog closed with a login, "open" when it did not, and ends at once.
#include "accesscontrol/ARRights_Mg.h"
#include "accesscontrol/ARUser.h"
#include "platform/ui/InteractiveMessageService.h"
#include "platform/ui/RecordingMessageService.h"

#include <QApplication>
#include <QLineEdit>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>
#include <QSettings>
#include <QTimer>
#include <QWindow>

#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <memory>

using namespace vantu::accesscontrol;

namespace {

// Calls Step once the login dialog is the modal window.
void onLoginDialog(const std::function<void(QWidget&)>& Step) {
    QTimer::singleShot(0, [Step] {
        QWidget* modal = QApplication::activeModalWidget();
        if (modal && modal->isVisible() && modal->objectName() == "ConnectUser_Dg")
            Step(*modal);
        else
            onLoginDialog(Step);
    });
}

void say(const QByteArray& Line) {
    std::fputs(Line.constData(), stdout);
    std::fputc('\n', stdout);
    std::fflush(stdout);
}

void login(QWidget& Dialog, const QString& Name, const QString& Password) {
    Dialog.findChild<QLineEdit*>("edUserName")->setText(Name);
    Dialog.findChild<QLineEdit*>("edtPwd")->setText(Password);
    Dialog.findChild<QPushButton*>("btnOk")->click();
}

// Each password of Passwords typed in turn, with what the person was told.
void attempt(QWidget& Dialog, vantu::RecordingMessageService& Recorder, const QString& Name,
             const QStringList& Passwords) {
    for (const QString& password : Passwords) {
        Recorder.clear();
        login(Dialog, Name, password);
        const QStringList told = Recorder.texts();
        say(told.isEmpty() ? QByteArray("-") : told.join(QStringLiteral(" | ")).toUtf8());
        if (!Dialog.isVisible()) {
            say("accepted");
            std::_Exit(0);
        }
    }
    say("open");
    std::_Exit(0);
}

} // namespace

int main(int argc, char** argv) {
    const bool display = argc > 1 && qstrcmp(argv[1], "--at-message") == 0;
    const bool attempts = argc > 1 && qstrcmp(argv[1], "--attempts") == 0;
    if (!display)
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    if (attempts ? argc < 5 : display ? argc != 5 && argc != 6 : argc != 4)
        return 2;
    char** args = argv + (display || attempts ? 2 : 1);
    QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope,
                       QString::fromLocal8Bit(args[0]));
    RegisterRightsClasses();
    vantu::RecordingMessageService recorder;
    std::unique_ptr<vantu::ScopedMessageService> recording;
    if (attempts) {
        recording = std::make_unique<vantu::ScopedMessageService>(recorder);
        QStringList passwords;
        for (int i = 4; i < argc; ++i)
            passwords << QString::fromLocal8Bit(argv[i]);
        const QString user = QString::fromLocal8Bit(args[1]);
        onLoginDialog([&recorder, user, passwords](QWidget& Dialog) {
            attempt(Dialog, recorder, user, passwords);
        });
        TRights_Mg mg;
        bool cancel = true;
        mg.ConnectNewUser(cancel);
        return 1;
    }
    const QString name = QString::fromLocal8Bit(args[1]);
    const QString password = QString::fromLocal8Bit(args[2]);
    const bool then = argc == 6;
    const QString thenPassword = then ? QString::fromLocal8Bit(args[3]) : QString();
    TRights_Mg mg;
    QTimer poll;
    QPointer<QWidget> dialog;
    QPointer<QMessageBox> seen;
    int boxes = 0;
    if (display) {
        vantu::useInteractiveMessages();
        // Each message box, once a person could read it.
        QObject::connect(&poll, &QTimer::timeout, [&] {
            auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            if (!box || box == seen || !box->isVisible() || !box->windowHandle() ||
                !box->windowHandle()->isExposed())
                return;
            seen = box;
            say("shown " + box->text().toUtf8());
            if (++boxes > 1 || !then)
                return;
            box->accept();
            // Once the box and the attempt behind it have ended.
            QTimer::singleShot(0, [&] {
                login(*dialog, name, thenPassword);
                const auto* ok = dialog ? dialog->findChild<QPushButton*>("btnOk") : nullptr;
                say(QByteArray("then ") + (dialog && dialog->isVisible() ? "open" : "closed") +
                    ", OK " + (ok && ok->isEnabled() ? "enabled" : "disabled"));
            });
        });
        poll.start(10);
        onLoginDialog([&](QWidget& Dialog) {
            dialog = &Dialog;
            login(Dialog, name, password);
        });
    } else {
        onLoginDialog([&](QWidget& Dialog) {
            int refused = 0;
            for (; refused < 3 && Dialog.isVisible(); ++refused)
                login(Dialog, name, password);
            say("refused " + QByteArray::number(refused));
            std::raise(SIGKILL);
        });
    }
    bool cancel = true;
    mg.ConnectNewUser(cancel);
    return 1;
}

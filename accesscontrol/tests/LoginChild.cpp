// The login dialog in a process of its own, killed while it is still open: the user named types
// a wrong password three times, then the process ends by SIGKILL, as when the program is killed
// at its login. It reads the rights file of the data root it inherits (VANTU_HOME) with the
// per-user settings of the folder it is given, and prints "refused" and the count before it
// dies.
//   accesscontrol_login_child <settings folder> <user> <password>
#include "accesscontrol/ARRights_Mg.h"
#include "accesscontrol/ARUser.h"

#include <QApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QSettings>
#include <QTimer>

#include <csignal>
#include <cstdio>
#include <functional>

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

} // namespace

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    if (argc != 4)
        return 2;
    QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope,
                       QString::fromLocal8Bit(argv[1]));
    RegisterRightsClasses();
    const QString name = QString::fromLocal8Bit(argv[2]);
    const QString password = QString::fromLocal8Bit(argv[3]);
    TRights_Mg mg;
    onLoginDialog([&](QWidget& Dialog) {
        int refused = 0;
        for (; refused < 3 && Dialog.isVisible(); ++refused) {
            Dialog.findChild<QLineEdit*>("edUserName")->setText(name);
            Dialog.findChild<QLineEdit*>("edtPwd")->setText(password);
            Dialog.findChild<QPushButton*>("btnOk")->click();
        }
        std::printf("refused %d\n", refused);
        std::fflush(stdout);
        std::raise(SIGKILL);
    });
    bool cancel = true;
    mg.ConnectNewUser(cancel);
    return 1;
}

/*
 * Runs the password dialog in two modes that share one form: a login, and a password change for a
 * given user. NeedsChange selects the visible panel and, with Mode, what OK does: first the
 * current password is checked, then, where needed, a new one is taken. Login attempts go through
 * TSvrUsers with a callback that records them in the rights file, and a successful login ends in
 * Connect, which sets the process's current profile. The new password is checked on other threads
 * while a local event loop keeps the dialog drawn.
 */
#include "accesscontrol/ARConnectUser_Dg.h"

#include "accesscontrol/ARCurrentProfil.h"
#include "accesscontrol/ARRights_Mg.h"
#include "accesscontrol/ARStorageStruct.h"
#include "accesscontrol/ARSvrProfils.h"
#include "accesscontrol/ARSvrUsers.h"
#include "common/controls/FormText.h"
#include "common/zUtils.h"
#include "common/zVntRegistry.h"
#include "platform/path/Path.h"
#include "platform/ui/MessageService.h"

#include <QApplication>
#include <QEventLoop>
#include <QFormLayout>
#include <QFutureWatcher>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace vantu::accesscontrol {

namespace {

constexpr int HelpContext = 7910;

QString tr_(const char* Text) {
    return TranslateText(QLatin1String(Text));
}

// The Tag property is what eventFilter reads to decide where Enter leads: 0 goes to the password,
// 1 presses OK, 2 goes to the confirmation.
QLineEdit* passwordEdit(const char* Name, int Tag) {
    auto* edit = named(new QLineEdit, Name);
    edit->setEchoMode(QLineEdit::Password);
    edit->setProperty("Tag", Tag);
    return edit;
}

} // namespace

TConnectUser_Dg::TConnectUser_Dg(QWidget* Owner, TRights_Mg& Mg)
    : QDialog(Owner), Mode(0), Mg(Mg), InitialName(TZVntRegistry().GetLastUser()) {
    build();
}

TConnectUser_Dg::TConnectUser_Dg(QWidget* Owner, const QString& UserName, TRights_Mg& Mg)
    : QDialog(Owner), Mode(1), Mg(Mg), InitialName(UserName) {
    TUser* user = Mg.Users.Find(UserName);
    // A user without a password has nothing to prove, so the dialog opens on the new-password
    // panel. An unknown name leaves NeedsChange false and is asked for a current password.
    NeedsChange = user && !user->HasPassword();
    build();
}

void TConnectUser_Dg::build() {
    setObjectName(QStringLiteral("ConnectUser_Dg"));
    setWindowTitle(tr_("Password"));
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint |
                   Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint);

    lblUserName = named(new QLabel(tr_("User Name:")), "lblUserName");
    edUserName = named(new QLineEdit, "edUserName");
    edUserName->setProperty("Tag", 0);
    lblPwd = named(new QLabel(tr_("Enter your password:")), "lblPwd");
    edtPwd = passwordEdit("edtPwd", 1);

    pnlChangePwd = named(new QWidget, "pnlChangePwd");
    lblDescription = named(new QLabel(tr_("Description")), "lblDescription");
    lblDescription->setWordWrap(true);
    lblDescription->setStyleSheet(QStringLiteral("color: red; font-weight: bold;"));
    lblNewPwd = named(new QLabel(tr_("Enter New Password:")), "lblNewPwd");
    edtNewPwd = passwordEdit("edtNewPwd", 2);
    lblConfirmPwd = named(new QLabel(tr_("Confirm New Password:")), "lblConfirmPwd");
    // Shares tag 1 with edtPwd: Enter in the last field of either panel presses OK.
    edtConfirmNewPwd = passwordEdit("edtConfirmNewPwd", 1);
    auto* panel = new QVBoxLayout(pnlChangePwd);
    panel->setContentsMargins(0, 0, 0, 0);
    panel->addWidget(lblDescription);
    panel->addWidget(lblNewPwd);
    panel->addWidget(edtNewPwd);
    panel->addWidget(lblConfirmPwd);
    panel->addWidget(edtConfirmNewPwd);
    pnlChangePwd->hide();

    btnOk = named(new QPushButton(tr_("OK")), "btnOk");
    btnCancel = named(new QPushButton(tr_("Cancel")), "btnCancel");
    // Enter moves through the edits as their tags say; no button takes it.
    for (QPushButton* button : {btnOk, btnCancel})
        button->setAutoDefault(false);
    connect(btnOk, &QPushButton::clicked, this, [this] { btnOkClick(); });
    connect(btnCancel, &QPushButton::clicked, this, &QDialog::reject);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(btnOk);
    buttons->addWidget(btnCancel);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(lblUserName);
    layout->addWidget(edUserName);
    layout->addWidget(lblPwd);
    layout->addWidget(edtPwd);
    layout->addWidget(pnlChangePwd);
    layout->addSpacing(8);
    layout->addLayout(buttons);
    // The form is as large as what it shows: smaller without the new-password panel.
    layout->setSizeConstraint(QLayout::SetFixedSize);
    edUserName->setMinimumWidth(300);

    for (QLineEdit* edit : {edUserName, edtPwd, edtNewPwd, edtConfirmNewPwd})
        edit->installEventFilter(this);
}

void TConnectUser_Dg::showEvent(QShowEvent* Event) {
    QDialog::showEvent(Event);
    // The panel is chosen at each show, from NeedsChange; for the login panel this also writes
    // InitialName into the name edit again.
    UpdateLayout();
}

void TConnectUser_Dg::keyPressEvent(QKeyEvent* Event) {
    if (Event->key() == Qt::Key_F1) {
        ShowHelpTopic(HelpContext, 0);
        return;
    }
    QDialog::keyPressEvent(Event);
}

bool TConnectUser_Dg::eventFilter(QObject* Watched, QEvent* Event) {
    if (Event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(Event)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            switch (Watched->property("Tag").toInt()) {
            case 0:
                edtPwd->setFocus();
                break;
            case 1:
                btnOk->click();
                break;
            case 2:
                edtConfirmNewPwd->setFocus();
                break;
            }
            // The key ends here, so that neither the edit nor the dialog handles the same Enter a
            // second time.
            return true;
        }
    }
    return QDialog::eventFilter(Watched, Event);
}

void TConnectUser_Dg::UpdateLayout() {
    if (NeedsChange)
        ShowChangePanel();
    else
        ShowLoginPanel();
}

void TConnectUser_Dg::ShowLoginPanel() {
    edtPwd->setReadOnly(false);
    pnlChangePwd->hide();
    edUserName->setText(InitialName);
    // The name can be typed at a login only; in change mode it stays that of the user the dialog
    // was opened for.
    edUserName->setReadOnly(Mode != 0);
    edtPwd->setFocus();
}

void TConnectUser_Dg::ShowChangePanel() {
    // CheckNewPassword and Connect read the name from this edit, so it is locked: the new password
    // must go to the account whose password was just checked. In mode 0 the text stays as typed,
    // and in mode 1 it is set from InitialName below.
    edUserName->setReadOnly(true);
    edtPwd->setReadOnly(true);
    pnlChangePwd->show();
    if (Mode == 0) {
        lblDescription->setText(
            tr_("Your password is expired. You must change now. Enter a NewPassword and Confirm."));
    } else {
        edUserName->setText(InitialName);
        lblDescription->setText(
            tr_("You can change now your password. Enter a new password and confirm."));
    }
    if (edtNewPwd->isEnabled())
        edtNewPwd->setFocus();
}

void TConnectUser_Dg::btnOkClick() {
    if (Mode == 0)
        OkLogin();
    else
        OkChange();
}

void TConnectUser_Dg::OkLogin() {
    // One press of OK runs one of the two checks. When CheckPassword finds that the password must
    // change, it sets NeedsChange and returns false; the next press then runs CheckNewPassword,
    // and Connect follows if that succeeds.
    if (NeedsChange ? CheckNewPassword() : CheckPassword())
        Connect();
}

void TConnectUser_Dg::OkChange() {
    if (NeedsChange) {
        if (CheckNewPassword())
            accept();
    } else if (CheckPassword()) {
        // He has proved his current password: now the new one.
        NeedsChange = true;
        UpdateLayout();
    }
}

void TConnectUser_Dg::reject() {
    // Cancel, Escape and the window's close button all come here. Closing during waitForCheck
    // would end the dialog while CheckNewPassword is still on the stack.
    if (!m_checking)
        QDialog::reject();
}

void TConnectUser_Dg::sayNotChecked() {
    // Nothing was compared: the person learns nothing of the password, only when to come back.
    BeepMessageDlg(
        TranslateText(QStringLiteral("The login cannot be checked now: the rights file \"%1\" is "
                                     "held by another program, or cannot be written. Try again "
                                     "in a moment."))
            .arg(resolveCaseInsensitive(RightsFileName())),
        mtError);
}

bool TConnectUser_Dg::CheckPassword() {
    // Each attempt is in the file before the password is compared, and before anything is
    // shown: ending the program at this dialog, or at its message, gives no guess back.
    bool gone = false;
    const auto check = [this, &gone] {
        return TSvrUsers::CheckLogin(
            edUserName->text(), edtPwd->text(), Mg.Users,
            [this, &gone](TUser& User, const TSvrUsers::TAccountChange& Change) {
                // gone remembers an rrGone from any call of this callback, next to the result that
                // CheckLogin itself returns.
                const TRecordResult result = Mg.RecordInFile(User, Change);
                gone = gone || result == rrGone;
                return result;
            });
    };
    TLoginResult result = check();
    if (gone) {
        // Renamed or deleted by another program since the lists were read: the name is looked
        // up again in the lists as the file holds them now.
        gone = false;
        Mg.ReadListsAgain();
        // There is one retry only: if the account is gone again, the result of this second check
        // goes to the switch as it is.
        result = check();
    }
    switch (result) {
    case lrAccepted:
        return true;
    case lrMustChange:
        // The answer is false because the login is not finished yet, and a true would make OkLogin
        // connect at once. UpdateLayout swaps the panels, and the next OK takes the new password.
        NeedsChange = true;
        messages().beep();
        UpdateLayout();
        return false;
    case lrNotChecked:
        sayNotChecked();
        // Both edits keep their text, so pressing OK again repeats the attempt.
        edtPwd->setFocus();
        return false;
    default:
        edUserName->selectAll();
        edUserName->setFocus();
        return false;
    }
}

void TConnectUser_Dg::waitForCheck(const QFuture<bool>& Check) {
    // Set before the loop starts and undone after it ends: the loop goes on handling events, and
    // without the flag and the disabled dialog a click or a close could start a second check or
    // end the dialog in the middle of this one.
    m_checking = true;
    setEnabled(false);
    QApplication::setOverrideCursor(Qt::WaitCursor);
    QEventLoop loop;
    QFutureWatcher<bool> watcher;
    // Connected before the future is set, the order QFutureWatcher needs; a finished signal sent
    // before the connection would be lost and the loop would not quit.
    connect(&watcher, &QFutureWatcher<bool>::finished, &loop, &QEventLoop::quit);
    // A check already ended still reports it, through the loop.
    watcher.setFuture(Check);
    loop.exec();
    QApplication::restoreOverrideCursor();
    setEnabled(true);
    m_checking = false;
}

bool TConnectUser_Dg::CheckNewPassword() {
    // The two entries are compared first, so texts that differ never reach ChangePassword. After
    // either failure both edits are emptied, since the hidden characters give no hint of which one
    // was mistyped.
    if (edtNewPwd->text() == edtConfirmNewPwd->text() &&
        TSvrUsers::ChangePassword(edUserName->text(), edtNewPwd->text(), Mg.Users,
                                  [this](const QFuture<bool>& Check) { waitForCheck(Check); }))
        return true;
    edtNewPwd->clear();
    edtConfirmNewPwd->clear();
    edtNewPwd->setFocus();
    return false;
}

void TConnectUser_Dg::Connect() {
    const QString typed = edUserName->text();
    // Runs only after a check has succeeded. A listed user gets the union of the actions of all
    // his profiles, under the name as the list holds it; a name that is not listed gets the
    // guest's actions.
    if (TUser* user = Mg.Users.Find(typed))
        CurrentProfil().SetProfil(user->UserName,
                                  TSvrProfils::UnionOfActions(user->Profils, Mg.Profils));
    else
        CurrentProfil().SetDefault(); // the guest
    // Stored as typed, also for the guest; the next login dialog proposes it through GetLastUser.
    TZVntRegistry().SetLastUser(typed);
    accept();
}

} // namespace vantu::accesscontrol

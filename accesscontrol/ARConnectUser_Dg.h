#pragma once

#include <QDialog>
#include <QFuture>
#include <QString>

class QLabel;
class QLineEdit;
class QPushButton;
class QWidget;

// "Password": the login, and the change of a user's password. In login mode OK means the login
// succeeded and the connected user was set; in change mode that the password was changed.
namespace vantu::accesscontrol {

class TRights_Mg;

class TConnectUser_Dg : public QDialog {
public:
    // The login, proposing the name of the last login.
    TConnectUser_Dg(QWidget* Owner, TRights_Mg& Mg);
    // The password change of UserName; a user without a password chooses one at once.
    TConnectUser_Dg(QWidget* Owner, const QString& UserName, TRights_Mg& Mg);

    int Mode; // 0 login, 1 change
    TRights_Mg& Mg;
    bool NeedsChange = false;
    QString InitialName;

    QLabel* lblUserName;
    QLineEdit* edUserName;
    QLabel* lblPwd;
    QLineEdit* edtPwd;
    QWidget* pnlChangePwd;
    QLabel* lblDescription;
    QLabel* lblNewPwd;
    QLineEdit* edtNewPwd;
    QLabel* lblConfirmPwd;
    QLineEdit* edtConfirmNewPwd;
    QPushButton* btnOk;
    QPushButton* btnCancel;

    void UpdateLayout();
    void btnOkClick();
    // Not while a new password is being checked.
    void reject() override;

protected:
    void showEvent(QShowEvent* Event) override;
    void keyPressEvent(QKeyEvent* Event) override;
    bool eventFilter(QObject* Watched, QEvent* Event) override;

private:
    void build();
    void ShowLoginPanel();
    void ShowChangePanel();
    void OkLogin();
    void OkChange();
    bool CheckPassword();
    bool CheckNewPassword();
    void Connect();
    // When an attempt could not be recorded: nothing was checked, and the person is told so.
    void sayNotChecked();
    // Keeps the dialog drawn, without input, until the check has ended.
    void waitForCheck(const QFuture<bool>& Check);

    bool m_checking = false;
};

} // namespace vantu::accesscontrol

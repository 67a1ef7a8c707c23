#pragma once

#include <QDialog>
#include <QString>

class QAction;
class QCheckBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QMenu;
class QPushButton;
class QSpinBox;
class QTabWidget;
class QWidget;

namespace vantu {
class TLabelPub;
}

// "New User" / "Modify User": the settings, password and profiles of one user, edited on the
// user object the rights manager hands over (a copy when modifying).
namespace vantu::accesscontrol {

class TRights_Mg;
class TUser;

class TUser_Dg : public QDialog {
public:
    enum TMode { dmNew = 0, dmModify = 1 };
    TUser_Dg(QWidget* Owner, TRights_Mg& Mg, TUser& User, int Mode);

    TUser& User;
    int Mode;
    TRights_Mg& Mg;
    QString OldName;

    QTabWidget* PageControl1;
    QWidget* tsGeneral;
    QWidget* tsMember;
    TLabelPub* lbpName;
    QLabel* ldbUserName;
    QLineEdit* edtUserName;
    QLabel* lblDetailName;
    QLineEdit* edtDetailName;
    QLabel* lblDesc;
    QLineEdit* edtDesc;
    TLabelPub* lbpPwd;
    QWidget* pnlPwd;
    QLabel* lblPwd;
    QLineEdit* edtPwd;
    QLabel* lblConfirmPwd;
    QLineEdit* edtConfirmPwd;
    QWidget* pnlOption;
    QCheckBox* cbMustChangePwd;
    QCheckBox* cbCanNotChangePwd;
    QCheckBox* cbUnExpiredPwd;
    QLabel* lblExpire;
    QSpinBox* spExpiredPwd;
    QLabel* lblDays;
    QCheckBox* cbUnactivate;
    QCheckBox* cbLock;
    QLabel* lblProfilsUser;
    QListWidget* lbxUserProfil;
    QMenu* pmUserProfil;
    QAction* miNewProfil;
    QLabel* lblProfilsPossible;
    QListWidget* lbxPossibleProfils;
    QPushButton* btnAddProfil;
    QPushButton* btnRemoveProfil;
    QPushButton* btnNewProfil;
    QPushButton* btnOk;
    QPushButton* btnCancel;

    void FillPossibleProfils();
    void UpdatePwdChecks();
    void AddSelectedProfils();
    void RemoveSelectedProfils();
    void btnNewProfilClick();
    void btnOkClick();

protected:
    void keyPressEvent(QKeyEvent* Event) override;
    bool eventFilter(QObject* Watched, QEvent* Event) override;

private:
    void build();
    QWidget* buildGeneral();
    QWidget* buildMember();
    void LoadFromUser();
    void SetNewMode();
    void SetModifyMode();
    void cbUnExpiredPwdClick();
    // A locked user is unlocked with a temporary password he changes at his next login: the
    // password lines show while "Account is locked out" is cleared on such a user.
    bool unlocking() const;
    void showPasswordLines();
    bool CheckUserName();
    bool CheckNewUser();
    bool checkPassword();
    void SaveToUser();
    void SaveNewUser();
    bool isFixed() const;
    void showGeneralWithFocus(QLineEdit* Edit);

    bool m_wasLocked = false;
};

} // namespace vantu::accesscontrol

#pragma once

#include <QDialog>
#include <QString>

class QAction;
class QLabel;
class QLineEdit;
class QListWidget;
class QMenu;
class QMenuBar;
class QPlainTextEdit;
class QPushButton;

namespace vantu {
class TFrameActionGrp;
}

// "Profile Management": the profiles of the rights manager's list, changed in place (the
// manager puts the list back when the dialog is cancelled): their names, descriptions and
// actions, new profiles and deletions.
namespace vantu::accesscontrol {

class TRights_Mg;
class TProfil;

class TProfils_Dg : public QDialog {
public:
    enum TMode { dmNew = 0, dmModify = 1 };
    TProfils_Dg(QWidget* Owner, TRights_Mg& Mg, const QString& Name, int Mode);
    ~TProfils_Dg() override;

    TRights_Mg& Mg;
    int Mode;
    TProfil* Selected = nullptr;
    QString InitialName;
    bool Updating = false;

    QMenuBar* MainMenu1;
    QAction* miNew;
    QAction* miDeleteProfil;
    QListWidget* lbxProfils;
    QMenu* pmProfils;
    QAction* NewProfil1;
    QAction* DeleteProfil1;
    QLineEdit* edtCurrentProfil;
    TFrameActionGrp* FrameAG;
    QLabel* lblDescription;
    QPlainTextEdit* mmDescription;
    QPushButton* btOk;
    QPushButton* btCancel;

    // The name of the selected item; empty when none.
    QString GetSelectedName() const;
    void NewProfil(const QString& Name);
    void SelectProfil(const QString& Name);
    void UpdateCurrent();
    void DeleteProfil();
    // What a press on the action tree does: the action under Position changes between granted
    // and refused, for a profile that is not built in.
    void ActionPressed(const QPoint& Position);

protected:
    void showEvent(QShowEvent* Event) override;
    void keyPressEvent(QKeyEvent* Event) override;
    bool eventFilter(QObject* Watched, QEvent* Event) override;

private:
    void build();
    void FillProfils();
    void ShowProfil();
    void edtCurrentProfilChange();
    void mmDescriptionChange();
};

} // namespace vantu::accesscontrol

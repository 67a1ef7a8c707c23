#pragma once

#include "tablestore/connection/STConnectDlg.h"
#include "tablestore/connection/STParamsDlg.h"

#include <QDialog>
#include <QList>
#include <QStringList>

#include <functional>

class QFrame;
class QLabel;
class QLineEdit;
class QPushButton;
class QScrollArea;

namespace vantu::tablestore {

// How the windows of the connection dialogs are shown: modally, or through a runner of the
// tests that gets the dialog ready to show and answers its modal result. Returns the runner
// installed before; an empty one goes back to exec().
using TConnectionDialogRunner = std::function<int(QDialog&)>;
TConnectionDialogRunner SetConnectionDialogRunner(TConnectionDialogRunner Runner);
// Shows the dialog as set above; answers QDialog::Accepted or Rejected.
int RunConnectionDialog(QDialog& Dialog);
// Whether a window may be shown: someone sits at the screen, or a test drives the windows.
bool ConnectionWindowsAvailable();

// Gives the login and parameters dialogs their windows (wherever one can be answered).
void InstallConnectionForms();

// "Database connection": the window of TFConnectDlg.
class TFConnectDlgForm : public QDialog, public IConnectDlgForm {
public:
    explicit TFConnectDlgForm(TFConnectDlg& Mediator, QWidget* Owner = nullptr);

    QString Text(const QString& Control) const override;
    void SetText(const QString& Control, const QString& Text) override;
    void SetVisible(const QString& Control, bool Visible) override;
    void SetFocus(const QString& Control) override;
    int ShowModal() override;
    void Close(int ModalResult) override;

    QFrame* Panel;
    QLabel* L_DataBase;
    QLabel* L_User;
    QLineEdit* E_User;
    QLabel* L_Password;
    QLineEdit* E_Password;
    QLabel* L_Param;
    QLineEdit* Ed_Param;
    QPushButton* BtnOk;
    QPushButton* BtnCancel;

protected:
    void showEvent(QShowEvent* Event) override;

private:
    QWidget* control(const QString& Name) const;

    TFConnectDlg& m_mediator;
    // Engine parameters come as lines, which a one-line edit would join: the text set is kept
    // until the user changes the edit.
    QString m_params;
};

// "Parameters": a label and an edit per parameter in a scroll box.
class TFParamsDlgForm : public QDialog, public IParamsDlgForm {
public:
    explicit TFParamsDlgForm(QWidget* Owner = nullptr);

    bool Ask(const QString& Statement, const QStringList& Names, QStringList& Values) override;

    // The edit of a parameter, by its name.
    QLineEdit* Edit(const QString& Name) const;

    QScrollArea* ScrollBox;
    QPushButton* BtnOk;
    QPushButton* BtnCancel;

private:
    QWidget* m_rows;
    QStringList m_names;
};

// A name edit checked when it is left, beside buttons that check what it holds anyway: whether
// its last exit was a click on one of them (or Return, when Return presses one), so that one
// attempt tells a refusal once.
class TCheckedEdit : public QObject {
public:
    TCheckedEdit(QLineEdit& Edit, QList<const QWidget*> Buttons, bool ReturnPresses);
    bool LeftForButton() const { return m_leftForButton; }

protected:
    bool eventFilter(QObject* Watched, QEvent* Event) override;

private:
    QList<const QWidget*> m_buttons;
    bool m_returnPresses;
    bool m_leftForButton = false;
};

} // namespace vantu::tablestore

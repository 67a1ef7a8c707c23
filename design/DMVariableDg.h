#pragma once

#include <QByteArray>
#include <QDialog>
#include <QPointer>
#include <QStringList>

class QLabel;
class QListWidget;
class QPushButton;

// The designer's two small dialogs: the variable a data-entry control is bound to, and the
// icon of the form being designed.
namespace vantu::design {

class TfrmDesign;

class TfrmVariable : public QDialog {
    Q_OBJECT
public:
    explicit TfrmVariable(QWidget* Parent = nullptr);

    QListWidget* lbVariables;
    QPushButton* btnOK;
    QPushButton* btnCancel;

    // Kind: 2 edit, 3 masked edit, 4 combo box.
    void Prepare(QWidget* Control, int Kind, const QStringList& Names);
    void Confirm();

private:
    QPointer<QWidget> m_control;
    int m_kind = 0;
};

// The names offered to a control of Kind: the input variables of that kind of the public store
// and of the documents attached to the form.
QStringList VariableNamesFor(TfrmDesign& Design, int Kind);
// Runs the Variable Link dialog for Control; true when its binding changed.
bool ShowVariableLink(TfrmDesign& Design, QWidget* Control, int Kind);

class TfrmIconForm : public QDialog {
    Q_OBJECT
public:
    explicit TfrmIconForm(TfrmDesign& Design, QWidget* Parent = nullptr);

    QLabel* imgIcon;
    QPushButton* btnLoad;
    QPushButton* btnOK;
    QPushButton* btnCancel;
    QPushButton* btnClear;

    void Load();
    void Clear();
    void Confirm();
    // The working copy, as an ".ico" file holds it; empty for none.
    QByteArray Working() const { return m_icon; }

private:
    void showIcon();
    TfrmDesign& m_design;
    QByteArray m_icon;
};

} // namespace vantu::design

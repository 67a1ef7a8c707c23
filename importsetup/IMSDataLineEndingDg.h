#pragma once

#include <QDialog>
#include <QString>

class QRadioButton;
class QLineEdit;

// The record terminator of a job: CR LF, CR, LF or a text of the user's own.
namespace vantu::importsetup {

class TfmDataLineEnding : public QDialog {
    Q_OBJECT
public:
    explicit TfmDataLineEnding(QWidget* Parent = nullptr);

    // Chooses the item of Value; the caller sets Value before showing the dialog.
    void LoadValue();
    // "Ok": refuses "Other : " with an empty edit, otherwise sets Value and closes with OK.
    void Confirm();

    QString Value = QStringLiteral("\\0D+\\0A");
    QRadioButton* Items[4];
    QLineEdit* edOther;

protected:
    void showEvent(QShowEvent* Event) override;
    // F1 opens the dialog's help topic.
    void keyPressEvent(QKeyEvent* Event) override;
};

} // namespace vantu::importsetup

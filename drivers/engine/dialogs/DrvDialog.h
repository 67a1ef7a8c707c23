#pragma once

#include "platform/error/EVantuError.h"

#include <QDialog>
#include <cstdint>
#include <functional>

class QAbstractButton;

namespace vantu::drvengine {
class TVirtualDrv;
}

// The base of the printer settings dialogs: a form with its pages, "OK", "Cancel" and "Help"
// buttons (object names "BitBtnOk", "BitBtnCancel", "BitBtnHelp"), its texts passed through
// the translation, help in its family's help file, and the modal showing that stays away from
// unattended runs.
namespace vantu::drvdialogs {

// The help families of the printer drivers.
enum THelpFamily : int32_t { hfTec = 1, hfZebra = 2, hfEltron = 3, hfDpl = 4 };

class TDrvDialog : public QDialog {
    Q_OBJECT

public:
    explicit TDrvDialog(QWidget* Parent = nullptr);

    // The named child of the form; a missing one is a fault of the form and raises.
    template <class T> T& control(const QString& Name) const {
        T* control = findChild<T*>(Name);
        if (control == nullptr)
            throw EVantuError("EDrvDialog",
                              QString("No control " + Name + " in the form").toStdString());
        return *control;
    }

    int32_t helpTopic() const { return m_helpTopic; }
    void setHelpTopic(int32_t Topic) { m_helpTopic = Topic; }
    // Opens the help topic of the form in its family's help file.
    void showHelp();

    // The OK button's work: true closes the dialog with OK.
    virtual bool confirm() = 0;

protected:
    // After the form is built: the buttons bound and every text translated. With
    // HelpCloses the Help button closes the dialog as Cancel does, once the help is shown.
    void bindForm(THelpFamily Family, int32_t HelpTopic, bool HelpCloses,
                  const QString& HelpButton = QStringLiteral("BitBtnHelp"));
    void keyPressEvent(QKeyEvent* Event) override;

private:
    THelpFamily m_family = hfDpl;
    int32_t m_helpTopic = 1;
};

// Passes the texts, hints, page captions and radio items of a form through TranslateText.
void translateForm(QWidget& Form);

// Whether a settings dialog may be built and shown: someone sits at the screen, or a test
// drives the dialogs. Otherwise the call is logged under Who (the model's class) and the
// caller shows nothing and changes nothing.
bool dialogsAvailable(const QString& Who);
// Shows a dialog modally and answers whether it closed with OK.
bool runModal(QDialog& Dialog);
// Tests drive the real dialogs through a runner of their own: it gets the dialog built and
// ready and answers its result (QDialog::Accepted or Rejected). Returns the one installed
// before; an empty runner goes back to the default.
using TDialogRunner = std::function<int(QDialog&)>;
TDialogRunner setDialogRunner(TDialogRunner Runner);

// What OK confirmed reaches the model's settings file at once: its SaveSettings, then the
// shared settings object written to the file. Empty when it was; otherwise the words that say
// which file could not be written and why.
QString saveSettingsFile(drvengine::TVirtualDrv& Model);

// OK's last steps in every settings dialog: the model's settings reach its settings file, then
// SaveStates writes the dialog's own states (command catalogue, kept controls) to
// "InitDlg.ini", answering false when that file could not be written. When a file was not
// written the person is told which and why, and the answer is false: the dialog stays open.
// Printer settings that did not reach their file are taken back, from the shared settings
// object and the model alike, so that a Cancel after that leaves them as they were.
bool saveConfirmed(drvengine::TVirtualDrv& Model, const std::function<bool()>& SaveStates);

// A question with Yes and No through the message service, answered true for Yes.
bool askYesNo(const QString& Text);
// A failure in a plain message box through the message service.
void showFailure(const QString& Text);

} // namespace vantu::drvdialogs

/*
 * Carries a settings dialog from its built form to its saved result. A derived dialog binds its
 * form once the controls exist, runs modally, and decides in confirm whether OK may close it.
 * Saving writes the printer settings first and the dialog's own states second, and a failure of
 * either is shown and keeps the dialog open. One process-wide runner, when installed, replaces
 * both the screen check and the modal loop.
 */
#include "drivers/engine/dialogs/DrvDialog.h"

#include "common/IniFileInterface.h"
#include "common/KeptSettings.h"
#include "common/zErrorMg.h"
#include "common/zUtils.h"
#include "common/zVntRegistry.h"
#include "drivers/engine/VirtualDrv.h"
#include "drivers/engine/dialogs/ControlStore.h"
#include "drivers/engine/dialogs/RadioGroup.h"
#include "platform/ui/InteractiveMessageService.h"
#include "platform/ui/MessageService.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QTabWidget>

namespace vantu::drvdialogs {

namespace {

// The static local is built on first use, and an empty function means that dialogs run through
// exec.
TDialogRunner& runner() {
    static TDialogRunner current;
    return current;
}

} // namespace

TDrvDialog::TDrvDialog(QWidget* Parent) : QDialog(Parent) {}

void TDrvDialog::bindForm(THelpFamily Family, int32_t HelpTopic, bool HelpCloses,
                          const QString& HelpButton) {
    m_family = Family;
    m_helpTopic = HelpTopic;
    // All three buttons are looked up before anything is connected, so a form that lacks one
    // raises with no button half bound.
    auto& ok = control<QAbstractButton>(QStringLiteral("BitBtnOk"));
    auto& cancel = control<QAbstractButton>(QStringLiteral("BitBtnCancel"));
    auto& help = control<QAbstractButton>(HelpButton);
    connect(&ok, &QAbstractButton::clicked, this, [this] {
        if (confirm())
            accept();
    });
    connect(&cancel, &QAbstractButton::clicked, this, &QDialog::reject);
    connect(&help, &QAbstractButton::clicked, this, [this, HelpCloses] {
        showHelp();
        if (HelpCloses)
            reject();
    });
    translateForm(*this);
}

void TDrvDialog::showHelp() {
    ShowHelpTopic(m_helpTopic, m_family);
}

void TDrvDialog::keyPressEvent(QKeyEvent* Event) {
    if (Event->key() == Qt::Key_F1) {
        showHelp();
        Event->accept();
        return;
    }
    // Other keys must reach QDialog, which handles Escape and Enter.
    QDialog::keyPressEvent(Event);
}

void translateForm(QWidget& Form) {
    Form.setWindowTitle(TranslateText(Form.windowTitle()));
    QList<TRadioGroup*> radios;
    for (QWidget* w : Form.findChildren<QWidget*>()) {
        if (!w->toolTip().isEmpty())
            w->setToolTip(TranslateText(w->toolTip()));
        // This test comes before the one for QGroupBox, which is the base of TRadioGroup. The
        // groups are only collected here: setting their items deletes their buttons, and those
        // buttons are still in the list this loop walks.
        if (auto* radio = qobject_cast<TRadioGroup*>(w)) {
            radios << radio;
        } else if (qobject_cast<TRadioGroup*>(w->parentWidget()) != nullptr) {
            // A radio group's own buttons come anew with its translated items.
        } else if (auto* group = qobject_cast<QGroupBox*>(w)) {
            group->setTitle(TranslateText(group->title()));
        } else if (auto* label = qobject_cast<QLabel*>(w)) {
            label->setText(TranslateText(label->text()));
        } else if (auto* button = qobject_cast<QAbstractButton*>(w)) {
            button->setText(TranslateText(button->text()));
        } else if (auto* tabs = qobject_cast<QTabWidget*>(w)) {
            for (int i = 0; i < tabs->count(); ++i)
                tabs->setTabText(i, TranslateText(tabs->tabText(i)));
        } else if (auto* combo = qobject_cast<QComboBox*>(w); combo && !combo->isEditable()) {
            for (int i = 0; i < combo->count(); ++i)
                combo->setItemText(i, TranslateText(combo->itemText(i)));
        }
    }
    // Item texts are replaced as a whole list of the same length, so the chosen index still holds
    // after the buttons are rebuilt.
    for (TRadioGroup* radio : radios) {
        QStringList items = radio->items();
        for (QString& item : items)
            item = TranslateText(item);
        radio->setItems(items);
        radio->setTitle(TranslateText(radio->title()));
    }
}

bool dialogsAvailable(const QString& Who) {
    if (runner() || hasScreenForPeople())
        return true;
    LogError(QStringLiteral("DrvDialog"), Who, QStringLiteral("ShowSettingsDialog"),
             QStringLiteral("No one can answer a printer settings dialog here; it is not shown "
                            "and the settings stay as they are."),
             nullptr, Continuable);
    return false;
}

bool runModal(QDialog& Dialog) {
    // The runner's int is compared with Accepted, so any other result counts as not confirmed.
    if (runner())
        return runner()(Dialog) == QDialog::Accepted;
    return Dialog.exec() == QDialog::Accepted;
}

TDialogRunner setDialogRunner(TDialogRunner Runner) {
    // Handing back the previous runner lets a caller install its own for a while and then restore
    // the old one.
    TDialogRunner previous = std::move(runner());
    runner() = std::move(Runner);
    return previous;
}

QString saveSettingsFile(drvengine::TVirtualDrv& Model) {
    Model.SaveSettings();
    return WriteIniFileNow(Model.GetSettingsFile());
}

bool saveConfirmed(drvengine::TVirtualDrv& Model, const std::function<bool()>& SaveStates) {
    // The stored values must be captured before SaveSettings overwrites them in the shared object,
    // or there would be nothing to go back to.
    TKeptSettings stored(Model.GetSettingsFile(), Model.GetIniSection());
    QString failure = saveSettingsFile(Model);
    if (!failure.isEmpty()) {
        // The order matters: LoadSettings reads the model back from the shared settings, so these
        // must hold the old values first. SaveStates is not called in this case.
        stored.restore();
        Model.LoadSettings();
    } else if (!SaveStates()) {
        // Asked again for the reason: the states are all in the shared object by now.
        failure = WriteIniFileNow(TControlStore::fileName());
    }
    // If SaveStates answered false but the second write succeeds, the reason is empty and the
    // confirmation counts as done.
    if (failure.isEmpty())
        return true;
    showFailure(failure);
    return false;
}

bool askYesNo(const QString& Text) {
    return messages().messageBox(Text, QString(), mtWarning, mbYesNo) == mrYes;
}

void showFailure(const QString& Text) {
    messages().ShowMessage(Text);
}

} // namespace vantu::drvdialogs

#include "platform/ui/InteractiveMessageService.h"

#include <QApplication>
#include <QCursor>
#include <QFileDialog>
#include <QFileInfo>
#include <QInputDialog>
#include <QMessageBox>
#include <QScreen>

namespace vantu {

namespace {

QMessageBox::Icon iconOf(MsgType type) {
    switch (type) {
    case mtWarning:
        return QMessageBox::Warning;
    case mtError:
        return QMessageBox::Critical;
    case mtInformation:
        return QMessageBox::Information;
    case mtConfirmation:
        return QMessageBox::Question;
    case mtCustom:
        break;
    }
    return QMessageBox::NoIcon;
}

QMessageBox::StandardButtons buttonsOf(MsgButtons buttons) {
    switch (buttons) {
    case mbOK:
        return QMessageBox::Ok;
    case mbOKCancel:
        return QMessageBox::Ok | QMessageBox::Cancel;
    case mbAbortRetryIgnore:
        return QMessageBox::Abort | QMessageBox::Retry | QMessageBox::Ignore;
    case mbYesNoCancel:
        return QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel;
    case mbYesNo:
        return QMessageBox::Yes | QMessageBox::No;
    case mbRetryCancel:
        return QMessageBox::Retry | QMessageBox::Cancel;
    }
    return QMessageBox::Ok;
}

QMessageBox::StandardButton standardButtonOf(int result) {
    switch (result) {
    case mrOk:
        return QMessageBox::Ok;
    case mrCancel:
        return QMessageBox::Cancel;
    case mrAbort:
        return QMessageBox::Abort;
    case mrRetry:
        return QMessageBox::Retry;
    case mrIgnore:
        return QMessageBox::Ignore;
    case mrYes:
        return QMessageBox::Yes;
    case mrNo:
        return QMessageBox::No;
    }
    return QMessageBox::NoButton;
}

int resultOf(QMessageBox::StandardButton button) {
    switch (button) {
    case QMessageBox::Ok:
        return mrOk;
    case QMessageBox::Cancel:
        return mrCancel;
    case QMessageBox::Abort:
        return mrAbort;
    case QMessageBox::Retry:
        return mrRetry;
    case QMessageBox::Ignore:
        return mrIgnore;
    case QMessageBox::Yes:
        return mrYes;
    case QMessageBox::No:
        return mrNo;
    default:
        return mrCancel;
    }
}

// Cancel where the box has it, otherwise the answer that does the least.
int escapeAnswer(MsgButtons buttons) {
    switch (buttons) {
    case mbOK:
        return mrOk;
    case mbYesNo:
        return mrNo;
    case mbAbortRetryIgnore:
        return mrAbort;
    case mbOKCancel:
    case mbYesNoCancel:
    case mbRetryCancel:
        break;
    }
    return mrCancel;
}

QString titleOr(const QString& caption) {
    return caption.isEmpty() ? QGuiApplication::applicationDisplayName() : caption;
}

MessageService* interactiveWhenSomeoneSees() {
    static InteractiveMessageService interactive;
    return hasScreenForPeople() ? &interactive : nullptr;
}

} // namespace

bool hasScreenForPeople() {
    if (!qobject_cast<QApplication*>(QCoreApplication::instance()))
        return false;
    const QString platform = QGuiApplication::platformName();
    if (platform == QLatin1String("offscreen") || platform == QLatin1String("minimal"))
        return false;
    return QGuiApplication::primaryScreen() != nullptr;
}

QString withDefaultExtension(const QString& fileName, const QString& defaultExt) {
    if (fileName.isEmpty() || defaultExt.isEmpty() || !QFileInfo(fileName).suffix().isEmpty())
        return fileName;
    QString ext = defaultExt;
    if (ext.startsWith(QLatin1Char('.')))
        ext.remove(0, 1);
    return fileName + QLatin1Char('.') + ext;
}

int InteractiveMessageService::messageBox(const QString& text, const QString& caption, MsgType type,
                                          MsgButtons buttons, int defaultButton) {
    QMessageBox box(iconOf(type), titleOr(caption), text, buttonsOf(buttons),
                    QApplication::activeWindow());
    // What a box says is text as it stands: a file or a form never turns it into markup.
    box.setTextFormat(Qt::PlainText);
    box.setDefaultButton(standardButtonOf(defaultAnswer(buttons, defaultButton)));
    const int escape = escapeAnswer(buttons);
    box.setEscapeButton(standardButtonOf(escape));
    box.exec();
    const auto clicked = box.standardButton(box.clickedButton());
    // Closed without a button (window closed, Escape): the escape choice.
    return clicked == QMessageBox::NoButton ? escape : resultOf(clicked);
}

void InteractiveMessageService::ShowMessage(const QString& text) {
    messageBox(text, QString(), mtCustom, mbOK, mrOk);
}

QString InteractiveMessageService::openFileName(const QString& caption, const QString& initialPath,
                                                const QString& filter) {
    return QFileDialog::getOpenFileName(QApplication::activeWindow(), caption, initialPath,
                                        dialogFilter(filter));
}

QStringList InteractiveMessageService::openFileNames(const QString& caption,
                                                     const QString& initialPath,
                                                     const QString& filter) {
    return QFileDialog::getOpenFileNames(QApplication::activeWindow(), caption, initialPath,
                                         dialogFilter(filter));
}

QString InteractiveMessageService::chooseFileName(const QString& caption,
                                                  const QString& initialPath,
                                                  const QString& filter) {
    QFileDialog dialog(QApplication::activeWindow(), caption, initialPath, dialogFilter(filter));
    // A dialog that saves takes a name no file has yet, also in the desktop's own dialog; told
    // not to ask, it takes an existing one as it stands.
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setFileMode(QFileDialog::AnyFile);
    dialog.setOption(QFileDialog::DontConfirmOverwrite);
    dialog.setLabelText(QFileDialog::Accept, QFileDialog::tr("&Open"));
    for (;;) {
        if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
            return {};
        const QString chosen = dialog.selectedFiles().constFirst();
        const QString folder = QFileInfo(chosen).absolutePath();
        if (QFileInfo(folder).isDir())
            return chosen;
        // A name typed with a folder that is not there: said, and asked again.
        messageBox(QFileDialog::tr("%1\nDirectory not found.\nPlease verify the "
                                   "correct directory name was given.")
                       .arg(folder),
                   caption, mtWarning, mbOK);
    }
}

QString InteractiveMessageService::saveFileName(const QString& caption, const QString& initialPath,
                                                const QString& filter, const QString& defaultExt) {
    return withDefaultExtension(QFileDialog::getSaveFileName(QApplication::activeWindow(), caption,
                                                             initialPath, dialogFilter(filter)),
                                defaultExt);
}

QString InteractiveMessageService::selectDirectory(const QString& caption,
                                                   const QString& initialDir) {
    return QFileDialog::getExistingDirectory(QApplication::activeWindow(), caption, initialDir);
}

bool InteractiveMessageService::inputQuery(const QString& caption, const QString& prompt,
                                           QString& value) {
    bool ok = false;
    const QString text = QInputDialog::getText(QApplication::activeWindow(), titleOr(caption),
                                               prompt, QLineEdit::Normal, value, &ok);
    if (ok)
        value = text;
    return ok;
}

void InteractiveMessageService::beep() {
    QApplication::beep();
}

void InteractiveMessageService::busy(bool waiting) {
    if (waiting)
        QApplication::setOverrideCursor(QCursor(Qt::WaitCursor));
    else
        QApplication::restoreOverrideCursor();
}

void useInteractiveMessages() {
    setInteractiveMessageSource(&interactiveWhenSomeoneSees);
}

} // namespace vantu

#pragma once

#include <QString>
#include <QStringList>

#include <functional>

// Every message box, file dialog and input prompt of the libraries goes through the current
// message service, so that unattended runs never block on a window and tests can see and
// answer each one.
namespace vantu {

enum MsgType { mtWarning, mtError, mtInformation, mtConfirmation, mtCustom };

// The button groups of a message box.
enum MsgButtons { mbOK, mbOKCancel, mbAbortRetryIgnore, mbYesNoCancel, mbYesNo, mbRetryCancel };

// Modal results: the answer of a box, by the button chosen.
enum ModalResult {
    mrNone = 0,
    mrOk = 1,
    mrCancel = 2,
    mrAbort = 3,
    mrRetry = 4,
    mrIgnore = 5,
    mrYes = 6,
    mrNo = 7,
    mrAll = 8,
    mrNoToAll = 9,
    mrYesToAll = 10
};

// The answer an unattended run takes: defaultButton when the group holds it, otherwise the
// group's first button (the one a box focuses when no default is named).
int defaultAnswer(MsgButtons buttons, int defaultButton);

// Filters may come in the "Text files|*.txt|All files|*.*" form that stored settings use, or
// in the "Text files (*.txt);;All files (*)" form of the dialogs; the result is the latter.
QString dialogFilter(const QString& filter);

class MessageService {
public:
    virtual ~MessageService() = default;

    // defaultButton is a modal result (mrYes …); mrNone names the group's first button.
    // Returns the modal result of the button chosen.
    virtual int messageBox(const QString& text, const QString& caption, MsgType type,
                           MsgButtons buttons, int defaultButton = mrNone) = 0;
    // An information box with an OK button and the application's title.
    virtual void ShowMessage(const QString& text) = 0;
    // The chosen path, empty when cancelled. initialPath is a folder or a file to start from.
    virtual QString openFileName(const QString& caption, const QString& initialPath,
                                 const QString& filter) = 0;
    // Several files chosen at once, empty when cancelled; one file where only one can be asked.
    virtual QStringList openFileNames(const QString& caption, const QString& initialPath,
                                      const QString& filter);
    // A file to take or to make: one that exists or a new name, in a folder that exists, taken
    // without the question whether to replace it. Empty when cancelled.
    virtual QString chooseFileName(const QString& caption, const QString& initialPath,
                                   const QString& filter) = 0;
    // defaultExt (without the dot) is added to a chosen name that has no extension.
    virtual QString saveFileName(const QString& caption, const QString& initialPath,
                                 const QString& filter, const QString& defaultExt = {}) = 0;
    virtual QString selectDirectory(const QString& caption, const QString& initialDir) = 0;
    // True when the user accepted; value holds the text then, and is left alone otherwise.
    virtual bool inputQuery(const QString& caption, const QString& prompt, QString& value) = 0;
    // The system's default beep, where someone can hear it; silent otherwise.
    virtual void beep() {}
    // While the person waits for the program (a long opening, another process holding a file),
    // the wait cursor where someone can see it: true when the wait begins, false when it ends.
    // Waits may nest.
    virtual void busy(bool waiting) { (void)waiting; }
};

// The service in use: the one installed by setMessageService, otherwise the interactive one
// when a widget program has made it available and people sit in front of a real screen,
// otherwise the unattended one.
MessageService& messages();

// How messages() finds the interactive service: the widget part of this layer gives one
// (useInteractiveMessages), which answers nullptr while no one can see a window. This part
// knows no widgets, so headless programs never link them.
using InteractiveMessageSource = MessageService* (*)();
// Returns the source installed before; nullptr leaves every run unattended.
InteractiveMessageSource setInteractiveMessageSource(InteractiveMessageSource source);

// Installs a service the caller keeps alive; nullptr goes back to the automatic choice.
// Returns the service installed before (nullptr for the automatic choice).
MessageService* setMessageService(MessageService* service);

// Installs a service for the lifetime of the guard (tests).
class ScopedMessageService {
public:
    explicit ScopedMessageService(MessageService& service)
        : m_previous(setMessageService(&service)) {}
    ~ScopedMessageService() { setMessageService(m_previous); }
    ScopedMessageService(const ScopedMessageService&) = delete;
    ScopedMessageService& operator=(const ScopedMessageService&) = delete;

private:
    MessageService* m_previous;
};

// Where the unattended service writes what it would have shown; the error log installs
// itself here. Until then the text goes to standard error.
using LogSink = std::function<void(const QString& unit, const QString& text)>;
// Returns the sink installed before; an empty sink restores the standard-error one.
LogSink setUnattendedLogSink(LogSink sink);

} // namespace vantu

#pragma once

#include "platform/ui/MessageService.h"

namespace vantu {

// Shows real boxes and dialogs over the active window. Only for a running widget application
// with a screen; messages() chooses it then, once the program has called
// useInteractiveMessages.
class InteractiveMessageService : public MessageService {
public:
    int messageBox(const QString& text, const QString& caption, MsgType type, MsgButtons buttons,
                   int defaultButton = mrNone) override;
    void ShowMessage(const QString& text) override;
    QStringList openFileNames(const QString& caption, const QString& initialPath,
                              const QString& filter) override;
    QString openFileName(const QString& caption, const QString& initialPath,
                         const QString& filter) override;
    QString chooseFileName(const QString& caption, const QString& initialPath,
                           const QString& filter) override;
    QString saveFileName(const QString& caption, const QString& initialPath, const QString& filter,
                         const QString& defaultExt = {}) override;
    QString selectDirectory(const QString& caption, const QString& initialDir) override;
    bool inputQuery(const QString& caption, const QString& prompt, QString& value) override;
    void beep() override;
    void busy(bool waiting) override;
};

// True when a widget application runs on a screen with someone in front of it; offscreen and
// minimal platforms (tests, servers) have nobody to answer a window.
bool hasScreenForPeople();

// A widget program calls this once at start: from then on messages() shows real boxes while a
// widget application runs on a screen for people (not on the offscreen or minimal platform),
// and stays unattended otherwise.
void useInteractiveMessages();

// A chosen file name without an extension receives defaultExt, as the save dialogs of the
// system do; an empty name (cancelled) stays empty.
QString withDefaultExtension(const QString& fileName, const QString& defaultExt);

} // namespace vantu

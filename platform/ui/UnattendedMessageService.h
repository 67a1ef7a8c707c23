#pragma once

#include "platform/ui/MessageService.h"

namespace vantu {

// For automation, the import service and tests: nothing is shown. Each box goes to the log
// sink and takes the default answer; file dialogs and prompts count as cancelled, since no
// one is there to choose.
class UnattendedMessageService : public MessageService {
public:
    int messageBox(const QString& text, const QString& caption, MsgType type, MsgButtons buttons,
                   int defaultButton = mrNone) override;
    void ShowMessage(const QString& text) override;
    QString openFileName(const QString& caption, const QString& initialPath,
                         const QString& filter) override;
    QString chooseFileName(const QString& caption, const QString& initialPath,
                           const QString& filter) override;
    QString saveFileName(const QString& caption, const QString& initialPath, const QString& filter,
                         const QString& defaultExt = {}) override;
    QString selectDirectory(const QString& caption, const QString& initialDir) override;
    bool inputQuery(const QString& caption, const QString& prompt, QString& value) override;
};

} // namespace vantu

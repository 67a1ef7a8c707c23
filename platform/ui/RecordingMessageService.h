#pragma once

#include "platform/ui/MessageService.h"

#include <QStringList>

#include <deque>
#include <vector>

namespace vantu {

// For tests: keeps every call with its exact texts and answers from a scripted queue, in the
// order the calls come; with the queue empty it answers as an unattended run would.
class RecordingMessageService : public MessageService {
public:
    enum class Call {
        MessageBox,
        ShowMessage,
        OpenFileName,
        OpenFileNames,
        SaveFileName,
        SelectDirectory,
        InputQuery,
        ChooseFileName
    };

    struct Record {
        Call call = Call::MessageBox;
        QString text; // the message, or the prompt of inputQuery
        QString caption;
        MsgType type = mtInformation;
        MsgButtons buttons = mbOK;
        int defaultButton = mrNone;
        QString path;   // initial path or folder; the value inputQuery was given
        QString filter; // as the caller passed it
        QString defaultExt;
        int result = mrNone; // the answer given: a modal result (mrOk/mrCancel for dialogs)
        QString answer;      // the path or text given
    };

    // The next messageBox answers with this modal result.
    void queueAnswer(int modalResult);
    // The next file dialog chooses this path (empty: cancelled).
    void queueText(const QString& text);
    // The next dialog of several files chooses these (none: cancelled).
    void queueTexts(const QStringList& texts);
    // The next inputQuery is accepted with this text, or cancelled.
    void queueInput(bool accepted, const QString& text = {});

    const std::vector<Record>& records() const { return m_records; }
    // The text of every call, in order.
    QStringList texts() const;
    std::size_t pendingAnswers() const { return m_answers.size(); }
    // Every busy() call, in order: true as a wait began, false as it ended.
    const std::vector<bool>& busyCalls() const { return m_busy; }
    void clear();

    int messageBox(const QString& text, const QString& caption, MsgType type, MsgButtons buttons,
                   int defaultButton = mrNone) override;
    void ShowMessage(const QString& text) override;
    QString openFileName(const QString& caption, const QString& initialPath,
                         const QString& filter) override;
    // Recorded with the chosen paths joined by line feeds.
    QStringList openFileNames(const QString& caption, const QString& initialPath,
                              const QString& filter) override;
    QString chooseFileName(const QString& caption, const QString& initialPath,
                           const QString& filter) override;
    QString saveFileName(const QString& caption, const QString& initialPath, const QString& filter,
                         const QString& defaultExt = {}) override;
    QString selectDirectory(const QString& caption, const QString& initialDir) override;
    bool inputQuery(const QString& caption, const QString& prompt, QString& value) override;
    void busy(bool waiting) override { m_busy.push_back(waiting); }

private:
    struct Answer {
        int result;
        QString text;
    };
    bool takeAnswer(Answer& answer);
    QString fileDialog(Call call, const QString& caption, const QString& initialPath,
                       const QString& filter, const QString& defaultExt);

    std::deque<Answer> m_answers;
    std::vector<Record> m_records;
    std::vector<bool> m_busy;
};

} // namespace vantu

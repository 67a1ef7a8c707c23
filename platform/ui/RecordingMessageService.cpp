#include "platform/ui/RecordingMessageService.h"

namespace vantu {

void RecordingMessageService::queueAnswer(int modalResult) {
    m_answers.push_back({modalResult, {}});
}

void RecordingMessageService::queueText(const QString& text) {
    m_answers.push_back({text.isEmpty() ? int(mrCancel) : int(mrOk), text});
}

void RecordingMessageService::queueTexts(const QStringList& texts) {
    queueText(texts.join(QLatin1Char('\n')));
}

void RecordingMessageService::queueInput(bool accepted, const QString& text) {
    m_answers.push_back({accepted ? int(mrOk) : int(mrCancel), text});
}

QStringList RecordingMessageService::texts() const {
    QStringList out;
    for (const Record& r : m_records)
        out.append(r.text);
    return out;
}

void RecordingMessageService::clear() {
    m_answers.clear();
    m_records.clear();
    m_busy.clear();
}

bool RecordingMessageService::takeAnswer(Answer& answer) {
    if (m_answers.empty())
        return false;
    answer = m_answers.front();
    m_answers.pop_front();
    return true;
}

int RecordingMessageService::messageBox(const QString& text, const QString& caption, MsgType type,
                                        MsgButtons buttons, int defaultButton) {
    Record r;
    r.call = Call::MessageBox;
    r.text = text;
    r.caption = caption;
    r.type = type;
    r.buttons = buttons;
    r.defaultButton = defaultButton;
    Answer a;
    r.result = takeAnswer(a) ? a.result : defaultAnswer(buttons, defaultButton);
    m_records.push_back(r);
    return r.result;
}

void RecordingMessageService::ShowMessage(const QString& text) {
    Record r;
    r.call = Call::ShowMessage;
    r.text = text;
    r.result = mrOk;
    m_records.push_back(r);
}

QString RecordingMessageService::fileDialog(Call call, const QString& caption,
                                            const QString& initialPath, const QString& filter,
                                            const QString& defaultExt) {
    Record r;
    r.call = call;
    r.caption = caption;
    r.text = caption;
    r.path = initialPath;
    r.filter = filter;
    r.defaultExt = defaultExt;
    Answer a{int(mrCancel), {}};
    takeAnswer(a);
    r.answer = a.result == mrOk ? a.text : QString();
    r.result = r.answer.isEmpty() ? int(mrCancel) : int(mrOk);
    m_records.push_back(r);
    return r.answer;
}

QString RecordingMessageService::openFileName(const QString& caption, const QString& initialPath,
                                              const QString& filter) {
    return fileDialog(Call::OpenFileName, caption, initialPath, filter, {});
}

QStringList RecordingMessageService::openFileNames(const QString& caption,
                                                   const QString& initialPath,
                                                   const QString& filter) {
    const QString chosen = fileDialog(Call::OpenFileNames, caption, initialPath, filter, {});
    return chosen.isEmpty() ? QStringList() : chosen.split(QLatin1Char('\n'));
}

QString RecordingMessageService::chooseFileName(const QString& caption, const QString& initialPath,
                                                const QString& filter) {
    return fileDialog(Call::ChooseFileName, caption, initialPath, filter, {});
}

QString RecordingMessageService::saveFileName(const QString& caption, const QString& initialPath,
                                              const QString& filter, const QString& defaultExt) {
    return fileDialog(Call::SaveFileName, caption, initialPath, filter, defaultExt);
}

QString RecordingMessageService::selectDirectory(const QString& caption,
                                                 const QString& initialDir) {
    return fileDialog(Call::SelectDirectory, caption, initialDir, {}, {});
}

bool RecordingMessageService::inputQuery(const QString& caption, const QString& prompt,
                                         QString& value) {
    Record r;
    r.call = Call::InputQuery;
    r.text = prompt;
    r.caption = caption;
    r.path = value;
    Answer a{int(mrCancel), {}};
    takeAnswer(a);
    r.result = a.result == mrOk ? int(mrOk) : int(mrCancel);
    if (r.result == mrOk) {
        r.answer = a.text;
        value = a.text;
    }
    m_records.push_back(r);
    return r.result == mrOk;
}

} // namespace vantu

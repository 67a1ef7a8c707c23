#include "platform/ui/UnattendedMessageService.h"

#include <QStringList>

#include <cstdio>
#include <mutex>

namespace vantu {

namespace {

const QString kUnit = QStringLiteral("MessageService");

std::mutex g_sinkMutex;

void writeToStandardError(const QString& unit, const QString& text) {
    std::fprintf(stderr, "%s: %s\n", unit.toLocal8Bit().constData(),
                 text.toLocal8Bit().constData());
}

LogSink& currentSink() {
    static LogSink sink = writeToStandardError;
    return sink;
}

void log(const QString& text) {
    LogSink sink;
    {
        std::lock_guard lock(g_sinkMutex);
        sink = currentSink();
    }
    sink(kUnit, text);
}

QString answerName(int result) {
    static const char* const names[] = {"None", "OK", "Cancel", "Abort",   "Retry",   "Ignore",
                                        "Yes",  "No", "All",    "NoToAll", "YesToAll"};
    return result >= 0 && result <= mrYesToAll ? QString::fromLatin1(names[result])
                                               : QString::number(result);
}

QString withCaption(const QString& caption, const QString& text) {
    return caption.isEmpty() ? text : caption + QStringLiteral(": ") + text;
}

} // namespace

LogSink setUnattendedLogSink(LogSink sink) {
    std::lock_guard lock(g_sinkMutex);
    LogSink previous = std::move(currentSink());
    currentSink() = sink ? std::move(sink) : LogSink(writeToStandardError);
    return previous;
}

int UnattendedMessageService::messageBox(const QString& text, const QString& caption, MsgType type,
                                         MsgButtons buttons, int defaultButton) {
    const int answer = defaultAnswer(buttons, defaultButton);
    QString line = withCaption(caption, text);
    if (buttons != mbOK)
        line += QStringLiteral(" [answered ") + answerName(answer) + QLatin1Char(']');
    log(line);
    return answer;
}

void UnattendedMessageService::ShowMessage(const QString& text) {
    log(text);
}

QString UnattendedMessageService::openFileName(const QString& caption, const QString&,
                                               const QString&) {
    log(withCaption(caption, QStringLiteral("file to open not chosen (unattended)")));
    return {};
}

QString UnattendedMessageService::chooseFileName(const QString& caption, const QString&,
                                                 const QString&) {
    log(withCaption(caption, QStringLiteral("file not chosen (unattended)")));
    return {};
}

QString UnattendedMessageService::saveFileName(const QString& caption, const QString&,
                                               const QString&, const QString&) {
    log(withCaption(caption, QStringLiteral("file to save not chosen (unattended)")));
    return {};
}

QString UnattendedMessageService::selectDirectory(const QString& caption, const QString&) {
    log(withCaption(caption, QStringLiteral("folder not chosen (unattended)")));
    return {};
}

bool UnattendedMessageService::inputQuery(const QString& caption, const QString& prompt, QString&) {
    log(withCaption(caption, prompt + QStringLiteral(" [cancelled, unattended]")));
    return false;
}

} // namespace vantu

#include "platform/ui/MessageService.h"

#include "platform/ui/UnattendedMessageService.h"

#include <QStringList>

#include <atomic>
#include <vector>

namespace vantu {

namespace {

std::vector<int> groupButtons(MsgButtons buttons) {
    switch (buttons) {
    case mbOK:
        return {mrOk};
    case mbOKCancel:
        return {mrOk, mrCancel};
    case mbAbortRetryIgnore:
        return {mrAbort, mrRetry, mrIgnore};
    case mbYesNoCancel:
        return {mrYes, mrNo, mrCancel};
    case mbYesNo:
        return {mrYes, mrNo};
    case mbRetryCancel:
        return {mrRetry, mrCancel};
    }
    return {mrOk};
}

std::atomic<MessageService*> g_installed{nullptr};
std::atomic<InteractiveMessageSource> g_interactive{nullptr};

} // namespace

QStringList MessageService::openFileNames(const QString& caption, const QString& initialPath,
                                          const QString& filter) {
    const QString one = openFileName(caption, initialPath, filter);
    return one.isEmpty() ? QStringList() : QStringList{one};
}

int defaultAnswer(MsgButtons buttons, int defaultButton) {
    const auto group = groupButtons(buttons);
    for (int b : group)
        if (b == defaultButton)
            return b;
    return group.front();
}

QString dialogFilter(const QString& filter) {
    if (!filter.contains(QLatin1Char('|')))
        return filter;
    const QStringList parts = filter.split(QLatin1Char('|'));
    QStringList out;
    for (qsizetype i = 0; i + 1 < parts.size(); i += 2) {
        QStringList patterns = parts[i + 1].split(QLatin1Char(';'), Qt::SkipEmptyParts);
        for (QString& p : patterns) {
            p = p.trimmed();
            if (p == QLatin1String("*.*"))
                p = QStringLiteral("*");
        }
        const QString description = parts[i].trimmed();
        const QString list = patterns.join(QLatin1Char(' '));
        // Descriptions often show their patterns already: "Text files (*.txt)".
        if (description.endsWith(QLatin1Char(')')) && description.contains(QLatin1Char('(')))
            out.append(description.left(description.lastIndexOf(QLatin1Char('('))).trimmed() +
                       QStringLiteral(" (") + list + QLatin1Char(')'));
        else
            out.append(description + QStringLiteral(" (") + list + QLatin1Char(')'));
    }
    return out.join(QStringLiteral(";;"));
}

MessageService& messages() {
    if (MessageService* installed = g_installed.load())
        return *installed;
    if (InteractiveMessageSource source = g_interactive.load())
        if (MessageService* interactive = source())
            return *interactive;
    static UnattendedMessageService unattended;
    return unattended;
}

InteractiveMessageSource setInteractiveMessageSource(InteractiveMessageSource source) {
    return g_interactive.exchange(source);
}

MessageService* setMessageService(MessageService* service) {
    return g_installed.exchange(service);
}

} // namespace vantu

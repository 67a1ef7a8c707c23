#pragma once

// The independent client of the automation service (print_server_client.py, on GLib's D-Bus
// library), run by the tests with the steps it takes.
#include "platform/testing/TempHome.h"

#include <QByteArray>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QProcessEnvironment>

#include <initializer_list>

#include <gtest/gtest.h>

namespace vantu::testing {

// The answers of the client to Steps, one per step; Environment names its session bus.
inline QList<QJsonObject> runPrintServerClient(
    const QJsonArray& Steps, int WaitMs,
    const QProcessEnvironment& Environment = QProcessEnvironment::systemEnvironment()) {
    QProcess process;
    process.setProcessEnvironment(Environment);
    process.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    process.start("/usr/bin/python3",
                  {sourceDir() + "/vantu/automation/tests/print_server_client.py",
                   QString::fromUtf8(QJsonDocument(Steps).toJson(QJsonDocument::Compact))});
    EXPECT_TRUE(process.waitForFinished(WaitMs));
    EXPECT_EQ(0, process.exitCode());
    QList<QJsonObject> answers;
    for (const QByteArray& line : process.readAllStandardOutput().split('\n'))
        if (!line.trimmed().isEmpty())
            answers << QJsonDocument::fromJson(line).object();
    EXPECT_EQ(Steps.size(), answers.size());
    return answers;
}

// The step in which client Client calls Member on the object client Object created.
inline QJsonArray printServerCall(int Client, int Object, const char* Member, const char* Signature,
                                  const QJsonArray& Args = {}) {
    QJsonArray step{"call", Client, Object, Member, Signature};
    for (const QJsonValue& arg : Args)
        step.append(arg);
    return step;
}

// The steps of a client that has the bus start the service, creates an object, opens Doc and
// makes it the active document (the answers from the fourth), takes Steps on the object (the
// answers from the sixth) and releases it.
inline QJsonArray documentSession(const QString& Doc, std::initializer_list<QJsonArray> Steps) {
    QJsonArray steps{QJsonArray{"connect"}, QJsonArray{"start", 0}, QJsonArray{"create", 0},
                     printServerCall(0, 0, "OpenDocument", "s", {Doc}),
                     printServerCall(0, 0, "SetActiveDocument", "s", {Doc})};
    for (const QJsonArray& step : Steps)
        steps.append(step);
    steps.append(QJsonArray{"release", 0});
    return steps;
}

} // namespace vantu::testing

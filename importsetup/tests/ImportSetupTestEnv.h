#pragma once

// What the import setup's tests share: the IPA tables as sqlite3 reads them, and a step run on
// a modal dialog once it shows.
#include "common/zWorkDatabase.h"

#include <QApplication>
#include <QProcess>
#include <QStandardPaths>
#include <QTimer>
#include <QWidget>

#include <gtest/gtest.h>

#include <functional>

namespace vantu::importsetup::testing {

// The rows of an SQL query on the IPA database, as sqlite3 prints them ("a|b" a row).
inline QStringList ipaRows(const QString& Sql) {
    if (QStandardPaths::findExecutable(QStringLiteral("sqlite3")).isEmpty()) {
        ADD_FAILURE() << "sqlite3 is missing";
        return {};
    }
    QProcess p;
    p.start(QStringLiteral("sqlite3"),
            {QStringLiteral("-batch"), WorkDatabaseFile(QString::fromLatin1(WorkAliasIPA)), Sql});
    if (!p.waitForFinished(30000))
        return {QStringLiteral("<sqlite3 did not finish>")};
    const QString out = QString::fromUtf8(p.readAllStandardOutput());
    QStringList rows = out.split(u'\n');
    if (!rows.isEmpty() && rows.last().isEmpty())
        rows.removeLast();
    return rows;
}

// Runs Step on the modal window of that object name once it shows (dialogs are shown with
// exec(); the one that opens when another closes is waited for).
inline void onModal(const QString& ObjectName, std::function<void(QWidget&)> Step,
                    int Tries = 100) {
    QTimer::singleShot(0, [=] {
        QWidget* modal = QApplication::activeModalWidget();
        if (!modal || !modal->isVisible() || modal->objectName() != ObjectName) {
            if (Tries > 0)
                onModal(ObjectName, Step, Tries - 1);
            else
                ADD_FAILURE() << "the window " << ObjectName.toStdString() << " did not open";
            return;
        }
        Step(*modal);
    });
}

template <class W> W* child(QWidget& Parent, const char* Name) {
    W* widget = Parent.findChild<W*>(QString::fromLatin1(Name));
    EXPECT_NE(nullptr, widget) << Name;
    return widget;
}

} // namespace vantu::importsetup::testing

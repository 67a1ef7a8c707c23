#pragma once

// What the import setup's tests share: the IPA tables as sqlite3 reads them, and a step run on
// a modal dialog once it shows.
#include "common/zWorkDatabase.h"
#include "testing/PrinterStubs.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QProcess>
#include <QPushButton>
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

// The printers the tests' printer holders offer, the second one the dialogs pick.
class TTwoPrinters : public vantu::testing::TPrinterStub<IPrinter_It> {
public:
    QStringList GetPrinters() override { return {"Zebra 1", "Office"}; }
};

// Fills the job dialog with a job of that name that passes its checks (the second printer
// offered), then presses Ok; with Cancel, presses Cancel when the dialog stays open.
inline std::function<void(QWidget&)> fillAndConfirm(const QString& Name, bool Cancel = false) {
    return [Name, Cancel](QWidget& dialog) {
        child<QLineEdit>(dialog, "edName")->setText(Name);
        child<QLineEdit>(dialog, "edDirectory")->setText(QStringLiteral("/srv/in"));
        child<QCheckBox>(dialog, "DocumentNameUse")->setChecked(true);
        child<QWidget>(dialog, "DocumentName")->findChild<QLineEdit*>()->setText("/l/A.dct");
        child<QCheckBox>(dialog, "PrinterNameUse")->setChecked(true);
        child<QComboBox>(dialog, "PrinterName")->setCurrentIndex(1);
        child<QCheckBox>(dialog, "QuantityValueUse")->setChecked(true);
        child<QPushButton>(dialog, "btOk")->click();
        if (Cancel && dialog.isVisible())
            child<QPushButton>(dialog, "btCancel")->click();
    };
}

} // namespace vantu::importsetup::testing

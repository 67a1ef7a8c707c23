#pragma once

#include "drivers/engine/dialogs/DrvDialog.h"

#include <QStringList>
#include <gtest/gtest.h>
#include <memory>

class QApplication;

// Test support of the settings dialogs: an application on the offscreen platform, a runner
// that drives the real dialogs, and settings files read back by an outside reader.
namespace vantu::drvdialogs::testing {

// One widget application for the test program. Register it before any environment that needs
// it.
class TApplicationEnvironment : public ::testing::Environment {
public:
    TApplicationEnvironment();
    ~TApplicationEnvironment() override;
    void SetUp() override;
    void TearDown() override;

private:
    std::unique_ptr<QApplication> m_app;
};

// Drives every settings dialog shown while it lives: Drive gets the dialog ready to show and
// answers its result.
class ScopedDialogRunner {
public:
    explicit ScopedDialogRunner(TDialogRunner Drive);
    ~ScopedDialogRunner();
    ScopedDialogRunner(const ScopedDialogRunner&) = delete;
    ScopedDialogRunner& operator=(const ScopedDialogRunner&) = delete;
    // How many dialogs it drove.
    int count() const { return *m_count; }

private:
    TDialogRunner m_previous;
    std::shared_ptr<int> m_count;
};

// Shows the dialog, clicks the named button and answers the result it closed with (Rejected
// when it stayed open).
int press(QDialog& Dialog, const QString& Button);

// "key=value" lines of a section of a settings file as Python's configparser reads it, keys
// spelled as written, in file order; empty when the section or file is missing.
QStringList iniSection(const QString& File, const QString& Section);

// The dialog's pages written as PNG files into VANTU_FORM_SHOTS, when it names a folder.
void shootPages(QDialog& Dialog);

} // namespace vantu::drvdialogs::testing

#pragma once

#include "drivers/engine/dialogs/DrvDialog.h"
#include "platform/ui/RecordingMessageService.h"

#include <QStringList>
#include <gtest/gtest.h>
#include <memory>
#include <stdexcept>
#include <string>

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

// Opens the settings dialog of the model for the printer through a driver interface (anything
// with SelectModel and ShowSettingsDialog); Drive works on the real dialog and answers how it
// closes. False when no dialog came.
template <class Driver>
bool openSettingsDialog(Driver& Interface, const QString& Model, int32_t Printer,
                        const TDialogRunner& Drive) {
    Interface.SelectModel(Model, Printer);
    ScopedDialogRunner runner(Drive);
    Interface.ShowSettingsDialog();
    return runner.count() == 1;
}

// The named control of a dialog; a missing one raises.
template <class T> T& child(QDialog& Dialog, const char* Name) {
    T* control = Dialog.findChild<T*>(QLatin1String(Name));
    if (control == nullptr)
        throw std::runtime_error(std::string("no control ") + Name);
    return *control;
}
// The items of a named list or radio group.
QStringList listItems(QDialog& Dialog, const char* Name);
// The value of a key in "key=value" lines; "<missing>" without it.
QString valueOf(const QStringList& Lines, const QString& Key);

// Shows the dialog, clicks the named button and answers the result it closed with (Rejected
// when it stayed open).
int press(QDialog& Dialog, const QString& Button);

// "key=value" lines of a section of a settings file as Python's configparser reads it, keys
// spelled as written, in file order; empty when the section or file is missing.
QStringList iniSection(const QString& File, const QString& Section);

// The dialog's pages written as PNG files into VANTU_FORM_SHOTS, when it names a folder.
void shootPages(QDialog& Dialog);

// A settings dialog whose OK writes a spin edit's value under a key of the printer's section
// "PRINTER #1" of the model's settings file.
struct TSavingRoad {
    // Opens the dialog of the model for printer 1; Drive works on it and answers how it closes.
    std::function<bool(const TDialogRunner& Drive)> Open;
    QString SettingsFile;
    const char* Control;
    const char* Key;
    int32_t Value;
};

// OK of the dialog with each way its files fail to be written, then with none: the data root
// read-only, the disk full, and "InitDlg.ini" alone unwritable (a folder in its place). A failing
// OK says which file could not be written and why, in one message, the last it shows, and keeps the
// dialog open; Cancel then leaves the printer's settings as they were, in the file and in the
// shared settings object alike. "InitDlg.ini" alone failing finds the printer's settings written.
// OK with nothing in the way says nothing of files, closes, and crudini reads the value in the
// file.
void checkSavingRoad(const TSavingRoad& Road, RecordingMessageService& Messages);

} // namespace vantu::drvdialogs::testing

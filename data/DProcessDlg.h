#pragma once

#include <QString>

#include <memory>

// The "Data Status" window: a small tool window on top of the others that counts the labels
// while a job's values are computed. Jobs run through automation (silent) show none.
namespace vantu::data {

class TProcessDlg {
public:
    virtual ~TProcessDlg() = default;
    // One more label: the new number is shown and painted at once.
    virtual void StepLabel() = 0;
    virtual void EndLabel() {}
    virtual int labelNumber() const = 0;
    // What the window shows: "Write Label :" and the number.
    virtual QString text() const = 0;
};

// A window with no owner, centred on the screen and shown; null in a program without windows.
// The form lives with the variable dialogs (data/dialogs).
std::unique_ptr<TProcessDlg> CreateProcessDlg();

// The window of the run in progress, which the strategies tell of every label; null when none.
TProcessDlg* processDlg();
void setProcessDlg(TProcessDlg* Dlg);

} // namespace vantu::data

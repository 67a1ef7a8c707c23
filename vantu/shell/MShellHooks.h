#pragma once

#include <QString>
#include <QStringList>

#include <cstdint>
#include <functional>

// What the start-up and the general commands hand to other parts of the program: the work
// databases and their data modules, and the dialogs of the options, printer administration
// and about commands. The base does nothing (and a dialog answers Cancel); the program plugs
// in the parts it holds (TProgramHooks), tests a recorder.
namespace vantu::shell {

class TShellHooks {
public:
    virtual ~TShellHooks() = default;

    // Start-up: the work databases are re-created empty before the data modules open them
    // (AdvanceProgress moves the splash on), and removed after the message loop.
    virtual void CreateWorkDatabases(const std::function<void()>& AdvanceProgress) {}
    virtual void RemoveWorkDatabases() {}
    // The data modules over the work databases (before the main window) and the common data
    // module (after it).
    virtual void createDataModules() {}
    virtual void createCommonsDM() {}
    // Every start serves the automation object from the end of the start-up until after the
    // message loop, an automation start or not (a failure ends only an automation start); the
    // last object freed ends the loop while the main window is hidden. False, with the reason
    // in Error, when it cannot be served; true when it is served already.
    virtual bool startAutomation(QString& Error) { return true; }
    virtual void stopAutomation() {}
    // Appends the name of every variable field of the work catalogue.
    virtual void GetVariableNames(QStringList& Names) {}

    // The Options dialog, modal; true on OK, with the number of recent documents to show.
    virtual bool showOptions(int32_t& VisibleLastOpened) { return false; }
    // The public variables of the variable-fields folder become current after the options.
    virtual void OpenPublicFields() {}
    // The printer administration dialog, modal.
    virtual void showPrinterManager() {}
    // The About dialog, modal.
    virtual void showAbout() {}
};

} // namespace vantu::shell

#pragma once

#include <QStringList>

#include <cstdint>

// What the main program hands to parts of it that are built later: the work databases and
// their data modules, and the dialogs of the options, printer administration and about
// commands. Each operation does nothing (and a dialog answers Cancel) until its part plugs in
// a descendant.
namespace vantu::shell {

class TShellHooks {
public:
    virtual ~TShellHooks() = default;

    // Start-up: the work databases are re-created empty before the data modules open them,
    // and removed after the message loop.
    virtual void CreateWorkDatabases() {}
    virtual void RemoveWorkDatabases() {}
    // The data modules over the work databases (before the main window) and the common data
    // module (after it).
    virtual void createDataModules() {}
    virtual void createCommonsDM() {}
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

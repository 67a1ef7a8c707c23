#pragma once

#include "common/VantuInterface.h"

#include <QString>
#include <QStringList>

#include <functional>
#include <memory>

// The program's start and end: the single-instance rule, the registration of the component
// libraries, the general initialisation, the core objects, the windows and the message loop,
// and the exit sequence after it.
namespace vantu {
class TDictionary;
}

namespace vantu::shell {

class TInstanceServer;
class TShellHooks;

// What the command line asks for.
struct TStartOptions {
    // Started to serve the automation object: no splash, a hidden window until a desktop start
    // asks for it; it ends with its last automation object while the window is hidden.
    bool automation = false;
    // The document paths, in order.
    QStringList documents;

    // Arguments without the program's own name. "--automation" is the automation start; every
    // other argument is a document path.
    static TStartOptions parse(const QStringList& Arguments);
};

// The libraries and core classes this build holds: the start-up registers and creates only
// those, until every component library exists.
struct TServedComponents {
    QStringList libraries; // by the system's names, "Data.dll"
    TCoreClasses coreClasses = 0;
    // The names of the classes a print needs that cannot be created, asked once the libraries
    // are registered; each is named in a start-up message. None asked when unset.
    std::function<QStringList()> uncreatableClasses;
    // Where the libraries are; the program folder when empty.
    QString libraryFolder;
};
// The list this build was configured with.
TServedComponents servedComponents();

// The windows of the start-up; the program gives widgets, tests a recorder.
class IStartupUi {
public:
    virtual ~IStartupUi() = default;
    virtual void createSplash(bool Visible) = 0;
    virtual void NextStep() = 0;
    virtual void AdvanceProgress() = 0;
    // Later calls of NextStep and AdvanceProgress do nothing.
    virtual void freeSplash() = 0;
    virtual void createMainForm(const TStartOptions& Options, TShellHooks& Hooks) = 0;
    virtual void hideMainForm() = 0;
    // Runs until the main window has closed; the forwarded paths reach the main window.
    virtual int runMessageLoop() = 0;
    // The main window and every other window the program made.
    virtual void destroyForms() = 0;
    // A desktop start handed over its path (empty: none): the main window shows, also where it
    // was hidden for automation, and opens the path once it exists.
    virtual void pathForwarded(const QString& Path) = 0;
    // The windows show their texts again, in the program's language of now.
    virtual void translateForms() = 0;
};

// The program's own dictionary ("VantuDico") for the time of a run, in the user's interface
// language: the language chosen in the Options switches it, and the windows follow.
class TProgramDictionary {
public:
    explicit TProgramDictionary(IStartupUi& Ui);
    ~TProgramDictionary();
    TProgramDictionary(const TProgramDictionary&) = delete;
    TProgramDictionary& operator=(const TProgramDictionary&) = delete;

private:
    std::unique_ptr<TDictionary> m_dictionary;
};

// Exit codes.
enum TStartResult : int {
    srOk = 0,           // also a second start that ended after its hand-over
    srStartUpFailed = 1 // a library is missing, the instance socket cannot be made, or a step
                        // raised: a message told why
};

class TVantuStartup {
public:
    TVantuStartup(IStartupUi& Ui, TShellHooks& Hooks, TStartOptions Options,
                  TServedComponents Served = servedComponents());
    ~TVantuStartup();

    // The program entry: the running instance gets the path, or this one starts.
    int StartProgram();
    // Dictionary, instance socket, splash, registration; then InitializeAndRun.
    int StartFirstInstance();
    // General initialisation to the exit sequence.
    int InitializeAndRun();

    // How long a start for automation waits for the running instance to serve the object:
    // less than the bus waits for the start.
    static constexpr int ServeTimeoutMs = 100000;

private:
    // Serves the automation object (once); a failure is logged.
    bool serveAutomation();

    IStartupUi& m_ui;
    TShellHooks& m_hooks;
    TStartOptions m_options;
    TServedComponents m_served;
    // Listens while this instance runs.
    std::unique_ptr<TInstanceServer> m_server;
};

} // namespace vantu::shell

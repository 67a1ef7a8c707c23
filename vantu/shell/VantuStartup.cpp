#include "vantu/shell/VantuStartup.h"

#include "common/DynamicIntFactory.h"
#include "common/IniFileInterface.h"
#include "common/zDictionary.h"
#include "common/zErrorMg.h"
#include "common/zInit.h"
#include "common/zPrinterFonts.h"
#include "common/zUtils.h"
#include "platform/com/Plugin.h"
#include "platform/error/EVantuError.h"
#include "platform/path/Path.h"
#include "platform/ui/MessageService.h"
#include "vantu/document/gTextFactory.h"
#include "vantu/shell/MShellHooks.h"
#include "vantu/shell/MSingleInstance.h"
#include "vantu/shell/VntRegCom.h"
#include "vantu/shell/VntServed.h"
#include "vantu/shell/options/MLanguage.h"

#include <QFileInfo>

namespace vantu::shell {

TStartOptions TStartOptions::parse(const QStringList& Arguments) {
    TStartOptions options;
    for (const QString& argument : Arguments) {
        if (argument == QLatin1String("--automation"))
            options.automation = true;
        else
            options.documents.append(argument);
    }
    return options;
}

TServedComponents servedComponents() {
    return {served::libraries(), served::coreClasses};
}

TProgramDictionary::TProgramDictionary(IStartupUi& Ui)
    : m_dictionary(InitLanguage(QStringLiteral("AllVantu.mld"), QStringLiteral("VantuDico"))) {
    languageSwitch().SwitchProgramLanguage = [&Ui, Dictionary = m_dictionary.get()](int32_t Code) {
        Dictionary->setLanguage(Code);
        Ui.translateForms();
    };
}

TProgramDictionary::~TProgramDictionary() {
    languageSwitch().SwitchProgramLanguage = nullptr;
}

TVantuStartup::TVantuStartup(IStartupUi& Ui, TShellHooks& Hooks, TStartOptions Options,
                             TServedComponents Served)
    : m_ui(Ui), m_hooks(Hooks), m_options(std::move(Options)), m_served(std::move(Served)) {}

TVantuStartup::~TVantuStartup() = default;

int TVantuStartup::StartProgram() {
    // An instance that was ending when it was asked is gone at the next look.
    for (int look = 0; look < 3; ++look) {
        TInstanceLock lock;
        TForwardResult running = TForwardResult::NoInstance;
        if (m_options.automation) {
            // The bus starts this one when nobody serves the automation object: a running
            // instance serves it then itself, and the bus hands it the call. Until it says so,
            // this start keeps the bus waiting.
            running = AskRunningInstanceToServe(ServeTimeoutMs);
            if (running == TForwardResult::Failed) {
                LogError(QStringLiteral("VantuStartup"), QStringLiteral("TVantuStartup"),
                         QStringLiteral("StartProgram"),
                         QStringLiteral("The running instance does not serve the automation "
                                        "object."),
                         nullptr, Continuable);
                return srStartUpFailed;
            }
        } else {
            // The running instance shows its window (also when it runs hidden for automation)
            // and opens the document.
            // The running instance started elsewhere: a name relative to this start's folder
            // goes there whole.
            running = ForwardToRunningInstance(
                m_options.documents.isEmpty()
                    ? QString()
                    : QFileInfo(m_options.documents.first()).absoluteFilePath());
            if (running == TForwardResult::Failed)
                return srOk;
        }
        if (running == TForwardResult::Forwarded)
            return srOk;
        if (running == TForwardResult::Ended)
            continue;
        m_server = std::make_unique<TInstanceServer>(
            [this](const QString& Path) { m_ui.pathForwarded(Path); },
            [this] { return serveAutomation(); });
        if (!m_server->listen()) {
            // Another start was quicker: it is the running instance.
            if (m_server->otherInstanceAnswered())
                return srOk;
            // Without its socket this instance could not keep the rule of one per user.
            messages().messageBox(
                TranslateText(QStringLiteral("Cannot create the instance socket ")) +
                    instanceServerName() + QStringLiteral(" : ") + m_server->errorString(),
                programState().ProductTitle, mtError, mbOK);
            return srStartUpFailed;
        }
        break;
    }
    if (!m_server)
        return srOk;
    return StartFirstInstance();
}

int TVantuStartup::StartFirstInstance() {
    const TProgramDictionary dictionary(m_ui);
    m_ui.createSplash(!m_options.automation);
    m_ui.NextStep();
    TVntRegCom registration(m_served.libraryFolder.isEmpty() ? programDir()
                                                             : m_served.libraryFolder,
                            m_served.libraries);
    if (!registration.RegisterAll()) {
        m_ui.freeSplash();
        messages().messageBox(TranslateText(QStringLiteral("Library not found : ")) +
                                  registration.failedFile,
                              programState().ProductTitle, mtError, mbOK);
        return srStartUpFailed;
    }
    // The settings-file server answers from now on, before the data object exists.
    const TLibraryHandle data = LoadPluginLibrary(QStringLiteral("Data.dll"));
    const int result = InitializeAndRun();
    // Unloading the library writes the shared settings files.
    FinalizeIniFileInterface();
    FreePluginLibrary(data);
    return result;
}

int TVantuStartup::InitializeAndRun() {
    std::unique_ptr<document::TTextFactory> textFactory;
    int result = srOk;
    bool started = false;
    try {
        m_ui.AdvanceProgress();
        m_ui.NextStep();
        textFactory = std::make_unique<document::TTextFactory>();
        m_ui.AdvanceProgress();
        programState().PrinterFontList.clear();
        programState().PrinterFontsStale = true;
        document::SetTextFactory(textFactory.get());
        m_ui.NextStep();
        GeneralInit();
        m_ui.AdvanceProgress();
        m_hooks.CreateWorkDatabases([this] { m_ui.AdvanceProgress(); });
        m_ui.NextStep();
        m_ui.AdvanceProgress();
        CreateCoreIntfs([this] { m_ui.AdvanceProgress(); }, m_served.coreClasses);
        m_ui.NextStep();
        ConnectCoreIntfs();
        m_hooks.createDataModules();
        m_ui.NextStep();
        m_ui.createMainForm(m_options, m_hooks);
        m_ui.NextStep();
        m_hooks.createCommonsDM();
        // The program still designs without them, but no print can run: said now, not at the
        // first print.
        if (m_served.uncreatableClasses)
            if (const QStringList missing = m_served.uncreatableClasses(); !missing.isEmpty())
                messages().messageBox(
                    TranslateText(QStringLiteral("Printing is not possible: these classes cannot "
                                                 "be created from the program folder:")) +
                        u' ' + missing.join(QStringLiteral(", ")),
                    programState().ProductTitle, mtWarning, mbOK);
        if (m_options.automation) {
            m_ui.hideMainForm();
            QString error;
            if (!m_hooks.startAutomation(error))
                throw EVantuError(error.toLocal8Bit().toStdString());
        } else {
            // Outside programs print through the open program, which is the one instance.
            serveAutomation();
        }
        m_ui.freeSplash();
        started = true;
    } catch (const std::exception& e) {
        m_ui.freeSplash();
        messages().messageBox(QString::fromLocal8Bit(e.what()), programState().ProductTitle,
                              mtError, mbOK);
        result = srStartUpFailed;
    }
    if (started)
        result = m_ui.runMessageLoop();

    m_hooks.stopAutomation();
    m_hooks.RemoveWorkDatabases();
    // A start from now on makes an instance of its own: this one no longer answers.
    if (m_server)
        m_server->close();
    document::SetTextFactory(nullptr);
    textFactory.reset();
    programState().PrinterFontList.clear();
    ReleaseCoreIntfs();
    FinalizeDynamicIntFactory();
    m_ui.destroyForms();
    return result;
}

bool TVantuStartup::serveAutomation() {
    QString error;
    if (m_hooks.startAutomation(error))
        return true;
    LogError(QStringLiteral("VantuStartup"), QStringLiteral("TVantuStartup"),
             QStringLiteral("StartAutomation"),
             QStringLiteral("The automation object is not served: ") + error, nullptr, Continuable);
    return false;
}

} // namespace vantu::shell

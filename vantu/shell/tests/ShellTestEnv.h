#pragma once

// Surroundings of the main window's tests: one application on the offscreen platform, a
// fresh data root, the user's registry, runtime folder and class registry in temporary
// folders, the settings-file server loaded as the program loads it, and a recorder in place
// of the message boxes.
#include "accesscontrol/IRights_IT.h"
#include "platform/com/InterfacedObject.h"
#include "platform/ui/RecordingMessageService.h"
#include "testing/RightsStub.h"
#include "vantu/shell/MShellHooks.h"
#include "vantu/shell/MainFormModel.h"

#include <QString>
#include <QStringList>

#include <functional>
#include <ostream>
#include <set>

// Readable texts in the test messages.
inline void PrintTo(const QString& Text, std::ostream* Out) {
    *Out << '"' << Text.toStdString() << '"';
}
inline void PrintTo(const QStringList& List, std::ostream* Out) {
    *Out << '{';
    for (qsizetype i = 0; i < List.size(); ++i)
        *Out << (i ? ", \"" : "\"") << List[i].toStdString() << '"';
    *Out << '}';
}

namespace vantu::shell::testing {

// The data root of the running tests.
QString dataRoot();
// A folder of the build tree where the tests leave pictures of the windows to look at.
QString picturesDir();
// The recorder every test starts with (emptied before each test).
RecordingMessageService& recorder();
// The error log's text; empty when there is none. ClearErrorLog starts it afresh.
QString errorLog();
void clearErrorLog();
// Program settings and the registry start afresh: Vantu.ini and DlgDesktop.Ini of the data
// root and the user's settings store are emptied, and the shared settings objects forget
// what they held.
void freshSettings();

// A window without widgets for the model: it records what the model asks of it.
class TFakeView : public IMainFormView {
public:
    void lockWindowUpdate() override {
        Calls << "Lock";
        Locked = true;
    }
    void unlockWindowUpdate() override {
        Calls << "Unlock";
        Locked = false;
    }
    bool windowVisible() const override { return Visible; }
    WId nativeHandle() const override { return 0x77; }
    void setModulePanelVisible(bool V) override { ModulePanel = V; }
    bool modulePanelVisible() const override { return ModulePanel; }
    void SelectSideItem(int Module) override { SelectedSide = Module; }
    void setSideItemEnabled(int Module, bool Enabled) override { SideEnabled[Module] = Enabled; }
    void setFormPanelVisible(bool V) override { FormPanel = V; }
    void customizeBars() override { Calls << "Customize"; }
    void closeWindow() override { Calls << "Close"; }
    void postPrivateMessage(int WParam) override { Calls << QStringLiteral("Post %1").arg(WParam); }
    bool clipboardHasFormats() const override { return ClipboardFull; }
    void RefreshAllChildren() override { Calls << "Refresh"; }
    void popupEanMenu(bool Checked, int32_t X, int32_t Y) override {
        Calls << QStringLiteral("Popup %1 %2 %3").arg(Checked).arg(X).arg(Y);
    }

    QStringList Calls;
    bool Locked = false;
    bool Visible = true;
    bool ModulePanel = true;
    bool FormPanel = true;
    int SelectedSide = -1;
    bool SideEnabled[ModuleCount] = {true, true, true, true, true, true, true};
    bool ClipboardFull = false;
};

// Hooks that record their calls and answer as a test sets them.
class TRecordingHooks : public TShellHooks {
public:
    void CreateWorkDatabases(const std::function<void()>& AdvanceProgress) override {
        Calls << "CreateWorkDatabases";
        if (AdvanceProgress)
            AdvanceProgress();
    }
    void RemoveWorkDatabases() override { Calls << "RemoveWorkDatabases"; }
    void createDataModules() override { Calls << "createDataModules"; }
    void createCommonsDM() override { Calls << "createCommonsDM"; }
    void GetVariableNames(QStringList& Names) override { Names << VariableNames; }
    bool showOptions(int32_t& VisibleLastOpened) override {
        Calls << "showOptions";
        if (OnOptions)
            OnOptions();
        if (OptionsAccepted)
            VisibleLastOpened = OptionsVisibleLastOpened;
        return OptionsAccepted;
    }
    void OpenPublicFields() override { Calls << "OpenPublicFields"; }
    void showPrinterManager() override { Calls << "showPrinterManager"; }
    void showAbout() override { Calls << "showAbout"; }
    bool startAutomation(QString& Error) override {
        Calls << "startAutomation";
        Error = AutomationError;
        return AutomationError.isEmpty();
    }
    void stopAutomation() override { Calls << "stopAutomation"; }

    QStringList Calls;
    // Empty: the automation service starts.
    QString AutomationError;
    QStringList VariableNames;
    bool OptionsAccepted = false;
    // What the person changes in the options dialog, before it closes.
    std::function<void()> OnOptions;
    int32_t OptionsVisibleLastOpened = 4;
};

// Mediators whose every command writes "m<module> <identifier> <sender>" into Log when it runs;
// OnCommand, when set, runs inside the command (it may raise). Activation and deactivation
// are written as "activate m<module>" and "deactivate m<module>".
struct TCommandLog {
    QStringList Log;
    std::function<void(int Module, uint16_t CommandId)> OnCommand;
};
TMediatorFactory recordingMediators(TCommandLog& Log,
                                    std::set<int> Modules = {modDesign, modPrint, modDataSource,
                                                             modFormulary, modAdministration,
                                                             modPrintingService});

// The rights of the connected user: every right but the denied ones; profile security as set.
class TTestRights : public vantu::testing::TRightsStub {
public:
    bool IsAuthorize(int32_t Action) override { return !Denied.contains(Action); }
    bool IsActivate() override { return Active; }
    void DeconnectCurrentUser(bool& Cancel) override {
        Calls << "Deconnect";
        Cancel = false;
    }
    void ConnectNewUser(bool& Cancel, WId Parent) override {
        Calls << QStringLiteral("Connect %1").arg(Parent);
        Cancel = true;
    }
    void ChangePwd(WId Parent) override { Calls << QStringLiteral("ChangePwd %1").arg(Parent); }
    void GetConnectUser(QString& Name) override { Name = User; }
    bool CanChangePwd() override { return MayChangePwd; }

    std::set<int32_t> Denied;
    bool Active = false;
    bool MayChangePwd = false;
    QString User = QStringLiteral("Anna");
    QStringList Calls;
};

// Puts a rights object in place for the lifetime of the guard (none before and after).
class TRightsGuard {
public:
    TRightsGuard();
    ~TRightsGuard();
    TTestRights& operator*() const { return *m_rights; }
    TTestRights* operator->() const { return m_rights; }

private:
    TTestRights* m_rights;
};

} // namespace vantu::shell::testing

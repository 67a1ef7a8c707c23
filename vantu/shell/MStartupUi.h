#pragma once

#include "vantu/shell/MainFormModel.h"
#include "vantu/shell/VantuStartup.h"

#include <QPointer>
#include <QStringList>

#include <memory>

// The windows of the start-up on a running widget application: the splash, the main window
// and the message loop.
namespace vantu::shell {

class TMBeginDlg;
class TVantuMainForm;

class TStartupUi : public IStartupUi {
public:
    explicit TStartupUi(TMediatorFactory Mediators = createBaseMediator);
    ~TStartupUi() override;

    void createSplash(bool Visible) override;
    void NextStep() override;
    void AdvanceProgress() override;
    void freeSplash() override;
    void createMainForm(const TStartOptions& Options, TShellHooks& Hooks) override;
    void hideMainForm() override;
    int runMessageLoop() override;
    void destroyForms() override;
    void pathForwarded(const QString& Path) override;
    void translateForms() override;

    TMBeginDlg* splash() const { return m_splash.get(); }
    TVantuMainForm* mainForm() const { return m_mainForm.get(); }

private:
    void deliver(const QString& Path);
    void showMainForm();

    TMediatorFactory m_mediators;
    std::unique_ptr<TMBeginDlg> m_splash;
    std::unique_ptr<TVantuMainForm> m_mainForm;
    bool m_showMainForm = true;
    // A desktop start asked for the window before the loop ran.
    bool m_showRequested = false;
    bool m_running = false;
    // Paths handed over before the main window could take them.
    QStringList m_pending;
};

} // namespace vantu::shell

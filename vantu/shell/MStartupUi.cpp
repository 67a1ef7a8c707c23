#include "vantu/shell/MStartupUi.h"

#include "common/VantuInterface.h"
#include "vantu/shell/MBegin_Dg.h"
#include "vantu/shell/MIcons.h"
#include "vantu/shell/Main.h"

#include <QApplication>

namespace vantu::shell {

TStartupUi::TStartupUi(TMediatorFactory Mediators) : m_mediators(std::move(Mediators)) {}

TStartupUi::~TStartupUi() {
    destroyForms();
}

void TStartupUi::createSplash(bool Visible) {
    // The branding's icon stands for the program from its first window on.
    QApplication::setWindowIcon(brandedIcon());
    m_splash = std::make_unique<TMBeginDlg>();
    if (!Visible)
        return;
    m_splash->show();
    m_splash->repaint();
    QCoreApplication::processEvents();
}

void TStartupUi::NextStep() {
    if (m_splash)
        m_splash->NextStep();
}

void TStartupUi::AdvanceProgress() {
    if (m_splash)
        m_splash->AdvanceProgress();
}

void TStartupUi::freeSplash() {
    m_splash.reset();
}

void TStartupUi::createMainForm(const TStartOptions& Options, TShellHooks& Hooks) {
    // The product's name, which message boxes without a caption of their own show; no display
    // name, which the desktop would add to every window title after the window's own.
    QCoreApplication::setApplicationName(programState().ProductTitle);
    m_mainForm = std::make_unique<TVantuMainForm>(Hooks, Options.documents, m_mediators);
}

void TStartupUi::hideMainForm() {
    m_showMainForm = false;
    if (m_mainForm)
        m_mainForm->hide();
}

int TStartupUi::runMessageLoop() {
    if (!m_mainForm)
        return 0;
    if (m_showMainForm || m_showRequested) {
        showMainForm();
    } else {
        // Served for automation: no window ends the loop, the automation server does.
        QGuiApplication::setQuitOnLastWindowClosed(false);
    }
    m_running = true;
    for (const QString& path : std::exchange(m_pending, {}))
        deliver(path);
    const int result = QApplication::exec();
    m_running = false;
    return result;
}

void TStartupUi::destroyForms() {
    m_splash.reset();
    m_mainForm.reset();
}

void TStartupUi::deliver(const QString& Path) {
    QCoreApplication::postEvent(m_mainForm.get(), new TOpenFileEvent(Path));
}

void TStartupUi::translateForms() {
    // As when a translator is installed: every window hears that the language changed.
    for (QWidget* Window : QApplication::topLevelWidgets()) {
        QEvent Changed(QEvent::LanguageChange);
        QCoreApplication::sendEvent(Window, &Changed);
    }
}

void TStartupUi::showMainForm() {
    m_showMainForm = true;
    // From now on the window ends the program, also one started for automation.
    QGuiApplication::setQuitOnLastWindowClosed(true);
    if (m_mainForm->isHidden())
        m_mainForm->showMaximized();
    else if (m_mainForm->isMinimized())
        m_mainForm->showNormal();
    m_mainForm->raise();
    m_mainForm->activateWindow();
}

void TStartupUi::pathForwarded(const QString& Path) {
    if (!m_running || !m_mainForm) {
        m_showRequested = true;
        if (!Path.isEmpty())
            m_pending.append(Path);
        return;
    }
    showMainForm();
    if (!Path.isEmpty())
        deliver(Path);
}

} // namespace vantu::shell

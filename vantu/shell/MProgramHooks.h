#pragma once

#include "vantu/shell/MShellHooks.h"

#include <functional>

class QWidget;

// The parts of the program that the start-up and the general commands reach: the work
// databases, the Options and About dialogs and the printer administration. The data modules
// and the variable names of the work catalogue come with the module explorer.
namespace vantu::shell {

class TProgramHooks : public TShellHooks {
public:
    // Window gives the main window the dialogs open over (null before it exists).
    explicit TProgramHooks(std::function<QWidget*()> Window) : m_window(std::move(Window)) {}

    void CreateWorkDatabases(const std::function<void()>& AdvanceProgress) override;
    void RemoveWorkDatabases() override;
    bool showOptions(int32_t& VisibleLastOpened) override;
    void showPrinterManager() override;
    void showAbout() override;

protected:
    // The main window; null before it exists.
    QWidget* window() const { return m_window ? m_window() : nullptr; }

private:
    std::function<QWidget*()> m_window;
};

} // namespace vantu::shell

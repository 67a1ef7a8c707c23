#pragma once

#include "vantu/shell/MProgramHooks.h"

#include <memory>

namespace vantu {

class TPrintServerHost;

// The program's hooks with the automation service: the automation object served on the
// session bus over the program's printer holder, by the program with its window open as by an
// automation start; its last object freed ends the message loop while the window is hidden.
class TAutomationHooks : public shell::TProgramHooks {
public:
    explicit TAutomationHooks(std::function<QWidget*()> Window);
    ~TAutomationHooks() override;

    // The program's read-only data module, on a database layer object of its own.
    void createCommonsDM() override;
    bool startAutomation(QString& Error) override;
    void stopAutomation() override;
    // The variables of the work catalogue and the public store, through the data-source module.
    void GetVariableNames(QStringList& Names) override;
    void OpenPublicFields() override;

private:
    std::unique_ptr<TPrintServerHost> m_automation;
};

} // namespace vantu

#pragma once

#include "vantu/shell/MIhmMediator_Ge.h"

#include <QSize>
#include <QtGui/qwindowdefs.h>

#include <functional>

// The Form design module: the main window lends the form designer a window and its bar
// buttons, and every command of the module runs one designer operation. A plain module: it
// does not use the explorer.
namespace vantu::modules {

// The module's window as the state sees it; the widget window implements it.
class IFormularyHost {
public:
    virtual ~IFormularyHost() = default;
    // Into the main window's form panel, filling it, shown.
    virtual void showHost() = 0;
    virtual void hideHost() = 0;
    // The window the designer's container lives in.
    virtual WId containerHandle() const = 0;
    // The size of the main window's form panel.
    virtual QSize panelSize() const = 0;
    // The state's answer to a new size of the window, while the state lives.
    std::function<void(int32_t Width, int32_t Height)> OnResize;
};

class TFormularyStates;

class TFormularyMediator : public shell::TIhmMediator_Ge {
public:
    // Host: the module window, owned by the caller and outliving the mediator; null in a build
    // without one (the designer is then never started).
    TFormularyMediator(shell::TMainFormModel& MainForm, IFormularyHost* Host);
    TFormularyStates& FormularyState() const;
    // The form options dialog (command 120); none without a window.
    std::function<void()> ShowFormOptions;
};

class TFormularyStates : public shell::TIhmState_Ge {
public:
    TFormularyStates(shell::TMainFormModel& MainForm, TFormularyMediator& Mediator,
                     IFormularyHost* Host);
    ~TFormularyStates() override;

    void ShowCommonItems() override;
    void HideAllBars() override;
    void OnActivate() override;
    void OnDeactivate() override;
    void ApplyRights() override;
    // Makes the designer on the first entry, shows it again on the next ones.
    void StartDesigner();
    // The module window changed size.
    void FormResize(int32_t Width, int32_t Height);

    bool DesignerStarted = false;
    // The enabled states of the Lock, Copy, Paste, Cut and Delete buttons while the module is
    // left.
    bool SavedEnabled[5] = {false, false, false, false, false};

private:
    TFormularyMediator& m_mediator;
    IFormularyHost* m_host;
};

} // namespace vantu::modules

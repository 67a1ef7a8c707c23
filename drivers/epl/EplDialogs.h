#pragma once

#include "drivers/engine/dialogs/CommandList.h"
#include "drivers/engine/dialogs/ControlStore.h"
#include "drivers/engine/dialogs/DrvDialog.h"
#include "drivers/engine/dialogs/RotationPicker.h"

#include <memory>

namespace Ui {
class TDLG_COMP;
} // namespace Ui

// The settings dialogs of the EPL2 families. Each edits the printer data of its model and the
// engine's tag rotation; its controls start from the dialog's own store, kept per model and
// printer, while the command catalogue is one per form.
namespace vantu::epl {

class TEplModel;

class TDLG_COMP : public drvdialogs::TDrvDialog {
    Q_OBJECT

public:
    explicit TDLG_COMP(TEplModel& Model);
    ~TDLG_COMP() override;
    bool confirm() override;

private:
    TEplModel& m_model;
    std::unique_ptr<Ui::TDLG_COMP> m_ui;
    drvdialogs::TControlStore m_store;
    drvdialogs::TControlStore m_commandStore;
    drvdialogs::TCommandList* m_commands = nullptr;
    drvdialogs::TRotationPicker* m_rotation = nullptr;
};

// The direct command OK stores: a text of fewer than two characters is none.
QString eplDirectCommand(const QString& Text);

} // namespace vantu::epl
